// An admitted patient's result on paper and by e-mail, on the demo: the
// receptionist charges the admission's X-ray, the radiologist writes it in a
// new result window, verifies it under his password and prints it, then
// e-mails it from the work-list. The printed and the e-mailed PDF are one
// document: the room with its ward, and each doctor named in one form.
#include "roadfixture.h"
#include "support/controls.h"
#include "support/localsmtp.h"
#include "support/pdftext.h"
#include "support/testrunner.h"

#include <charging/frmInPatient.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <results/frmResultEntry.h>
#include <security/frmDeletePassword.h>
#include <shell/Main.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

using results::frmResultEntry;

namespace admittedtst {

// The lines of a printed result but for the time it was printed.
QStringList withoutPrintTime(const QString& text) {
    // Drops every line that contains "Printed " and keeps the rest in order, so a PDF printed at
    // verification and one built later for the e-mail compare equal when only their print time
    // differs.
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.contains(QLatin1String("Printed "))) out << line;
    return out;
}

} // namespace admittedtst
using namespace admittedtst;

// Drives the demo program through a scripted UI host. One test case starts a local mail server,
// and each data row charges, verifies, prints and e-mails one admission's X-ray. The row then
// compares the two PDFs.
class TstAdmittedResult : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // pdfFolder_ is where printing writes PDFs, inbox_ is where the local mail server stores
    // received messages, and python_ runs that server.
    QString pdfFolder_, inbox_, python_;
    QProcess smtp_;

    frmMain* startAs(const QString& user) { return road::startAs(host_, user); }
    // Returns bare file names, not paths, so a listing taken before printing can be compared with
    // one taken after.
    QStringList pdfs() const { return QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private slots:
    // Pins the server clock to one day at 10:00, so every row runs against the same date. It also
    // turns on direct result printing and starts the mail server before any row runs.
    void initTestCase() {
        python_ = tst::smtpPython();
        QVERIFY2(!python_.isEmpty(), "python3 with aiosmtpd (Debian python3-aiosmtpd) is needed for the result e-mail");
        shelltest::prepare();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        pdfFolder_ = shelltest::printToPdfFolder();
        // The test depends on this setting: with it, clicking cmdPrintVerify is expected to leave
        // a new PDF in pdfFolder_.
        platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                              QStringLiteral("DIRECTRESULTPRINTING"), QStringLiteral("1"));
        shell::InstallResultWindows();
        ui::setHost(&host_);
        // An empty inbox path means the mail server did not start, and the case stops here.
        inbox_ = road::startMailServer(smtp_, python_);
        QVERIFY(!inbox_.isEmpty());
    }
    void cleanupTestCase() { road::endDay(smtp_); }

    // Each row gives the admission number to charge, the patient's hospital number for the e-mail
    // address row, and the text expected on the ROOM NO. line.
    void printedAndEmailedAlike_data() {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("room");
        QTest::newRow("AQUINO") << "9200001"
                                << "I0001"
                                << "IP-A101 / NS1";
        QTest::newRow("BAUTISTA") << "9200002"
                                  << "I0002"
                                  << "IP-C201 / NS2";
    }
    void printedAndEmailedAlike() {
        QFETCH(QString, admission);
        QFETCH(QString, hospNum);
        QFETCH(QString, room);
        // The receptionist charges the admission's chest X-ray.
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
        // Any modal other than the in-patient window is rejected. In that window the admission
        // number is typed and Return loads the admission.
        host_.onModal([&](QDialog* d) {
            auto* ip = qobject_cast<charging::frmInPatient*>(d);
            if (!ip) return int(QDialog::Rejected);
            QApplication::setActiveWindow(ip);
            tst::ctl<QLineEdit>(*ip, "txtSname")->setFocus();
            QTest::keyClicks(tst::ctl<QLineEdit>(*ip, "txtSname"), admission);
            QTest::keyClick(tst::ctl<QLineEdit>(*ip, "txtSname"), Qt::Key_Return);
            // An admission without an attending doctor: the requesting doctor named.
            if (tst::ctl<QLineEdit>(*ip, "txtDoctor")->text().trimmed().isEmpty()) {
                tst::ctl<QLineEdit>(*ip, "txtDoctorID")->setText(QStringLiteral("PD02"));
                tst::ctl<QLineEdit>(*ip, "txtDoctor")->setText(QStringLiteral("REYES, ANA L"));
            }
            auto& cg = ip->chargeGrid();
            cg.setCell(1, 1);
            cg.enterCell();
            shelltest::typeInLine(cg, QStringLiteral("XR"));
            shelltest::typeInLine(cg, QStringLiteral("OXR01"));
            if (tst::ctl<grid::FlexGrid>(*ip, "grdTable")->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
            shelltest::typeInLine(cg, QStringLiteral("1"));
            tst::ctl<QPushButton>(*ip, "cmdSave")->click();
            // The dialog's own result becomes the modal's result, so a failed save shows up as the
            // missing request below.
            return d->result();
        });
        // The click opens the in-patient window, and the handler above runs inside it before the
        // click returns.
        tst::ctl<QPushButton>(*main, "btnInRequest")->click();
        const db::Recordset q =
            db::open(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE IdNum = ? AND ItemID = 'OXR01'"),
                     {admission});
        // If no request row exists, the messages the program showed become the failure text.
        QVERIFY2(!q.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        const QString request = q.text(0);
        // Gives the patient an e-mail recipient. Without it the work-list's e-mail command has
        // nowhere to send.
        db::execute(QStringLiteral("INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) "
                                   "VALUES (?, 'family@example.org', 1)"),
                    {hospNum});

        // The radiologist writes it in a new result window, verifies and prints.
        main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = road::worklistWindow(*main);
        // A row above zero means the request is on the work-list.
        const int row = road::listed(w, request);
        QVERIFY(row > 0);
        // Double-clicking the patient cell opens a result window, and the first open one is taken
        // as the new window.
        lt::doubleClickCell(tst::ctl<grid::FlexGrid>(w, "grdRequest"), row, worklist::colPatient);
        QVERIFY(!frmResultEntry::openWindows().isEmpty());
        frmResultEntry* r = frmResultEntry::openWindows().first();
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->setText(QStringLiteral("The lungs are clear."));
        tst::ctl<QLineEdit>(*r, "txtRadTechID")->setText(QStringLiteral("TECH01"));
        tst::ctl<QLineEdit>(*r, "txtRadTech")->setText(QStringLiteral("REYES, JUAN"));
        // Answers the password prompt that verification raises with RAD01's user ID and password,
        // then presses Enter in code.
        host_.onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmDeletePassword*>(d);
            if (!f) return int(QDialog::Rejected);
            f->findChild<QLineEdit*>(QStringLiteral("txtUserid"))->setText(QStringLiteral("RAD01"));
            f->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("rad01"));
            f->cmdEnter_Click();
            return d->result();
        });
        // Any PDF not in this snapshot after the click is the printed result. If several appear,
        // the last one listed is used.
        QStringList before = pdfs();
        tst::ctl<QPushButton>(*r, "cmdPrintVerify")->click();
        QString printed;
        for (const QString& f : pdfs())
            if (!before.contains(f)) printed = pdfFolder_ + QLatin1Char('/') + f;
        QVERIFY2(!printed.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        // Clears the host, so the check for the e-mail message sees only messages shown after this
        // point.
        host_.clear();

        // E-mailed from the work-list.
        const int messages = QDir(inbox_).entryList({QStringLiteral("*.json")}).size();
        // Searches again so the work-list reflects the verified request, and its row is looked up
        // afresh.
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        const int sendRow = road::listed(w, request);
        QVERIFY(sendRow > 0);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(sendRow);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(sendRow);
        tst::ctl<QPushButton>(w, "cmdESend")->click();
        QVERIFY2(shelltest::shownMessages(host_).contains(QLatin1String("The result has been sent by e-mail.")),
                 qPrintable(shelltest::shownMessages(host_)));
        QFile json(inbox_ + QStringLiteral("/%1.json").arg(messages + 1));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QStringList files = QJsonDocument::fromJson(json.readAll()).object()["files"].toVariant().toStringList();
        QCOMPARE(files.size(), 1);
        const QString mailed = inbox_ + QStringLiteral("/%1_").arg(messages + 1) + files.first();

        const QString paper = tst::pdfText(printed), mail = tst::pdfText(mailed);
        // The room with its ward, on both.
        for (const QString& text : {paper, mail}) {
            // Takes the text from "ROOM NO." to the end of that line. The room and its ward must
            // both appear there, for example "IP-A101 / NS1".
            const QString roomLine = text.mid(text.indexOf(QLatin1String("ROOM NO."))).section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(roomLine.contains(room), qPrintable(roomLine));
            // The radiologist in one form: his name as the doctor master holds it.
            QVERIFY2(text.contains(QLatin1String("MARIA LOPEZ SANTOS")), qPrintable(text));
            // The surname-first form must not appear anywhere, so the radiologist is named one way
            // throughout.
            QVERIFY2(!text.contains(QLatin1String("SANTOS, MARIA")), qPrintable(text));
        }
        // Apart from print-time lines, the e-mailed PDF must match the printed one line for line.
        QCOMPARE(withoutPrintTime(mail), withoutPrintTime(paper));
    }
};

RIS_TEST(TstAdmittedResult)
#include "tst_admittedresult.moc"
