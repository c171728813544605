// An admitted patient's result on paper and by e-mail, on the demo: the
// receptionist charges the admission's X-ray, the radiologist writes it in a
// new result window, verifies it under his password and prints it, then
// e-mails it from the work-list. The printed and the e-mailed PDF are one
// document: the room with its ward, and each doctor named in one form.
#include "lookup/lookuptest.h"
#include "shell/shellfixture.h"
#include "support/controls.h"
#include "support/localsmtp.h"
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

QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines of a printed result but for the time it was printed.
QStringList withoutPrintTime(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.contains(QLatin1String("Printed "))) out << line;
    return out;
}

void type(charging::ChargeGrid& cg, const QString& text) {
    cg.entry()->selectAll();
    cg.entry()->del();
    QTest::keyClicks(cg.entry(), text);
    QTest::keyClick(cg.entry(), Qt::Key_Return);
}

} // namespace admittedtst
using namespace admittedtst;

class TstAdmittedResult : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QString pdfFolder_, inbox_, python_;
    QProcess smtp_;

    frmMain* startAs(const QString& user) {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        host_.clear();
        frmMain* w = shelltest::start(host_, user, user.toLower());
        if (w) w->show();
        host_.clear();
        return w;
    }
    frmStatusPatientList& worklistWindow(frmMain& main) {
        if (!frmStatusPatientList::isLoaded()) tst::ctl<QPushButton>(main, "cmdMain_0")->click();
        frmStatusPatientList& w = frmStatusPatientList::instance();
        for (QCheckBox* b : w.findChildren<QCheckBox*>())
            if (b->objectName().startsWith(QLatin1String("chkRevenues")) && b->isVisibleTo(&w)) b->setChecked(true);
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        return w;
    }
    static int listed(const frmStatusPatientList& w, const QString& requestNum) {
        return lt::findRow(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), worklist::colRequestNum, requestNum);
    }
    QStringList pdfs() const { return QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private slots:
    void initTestCase() {
        python_ = tst::smtpPython();
        QVERIFY2(!python_.isEmpty(), "python3 with aiosmtpd (Debian python3-aiosmtpd) is needed for the result e-mail");
        shelltest::prepare();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        pdfFolder_ = shelltest::printToPdfFolder();
        platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                              QStringLiteral("DIRECTRESULTPRINTING"), QStringLiteral("1"));
        shell::InstallResultWindows();
        ui::setHost(&host_);
        inbox_ = tst::TestDb::tempDir() + QStringLiteral("/inbox");
        QDir().mkpath(inbox_);
        const int port = tst::freeLocalPort();
        QVERIFY(tst::startLocalSmtp(smtp_, python_, tst::TestDb::tempDir() + QStringLiteral("/smtp.py"), inbox_, port));
        QVERIFY(tst::useLocalSmtp(tst::TestDb::tempDir() + QStringLiteral("/vizivedur.ini"), port,
                                  QStringLiteral("Sender=results@demo-hospital.example\n")));
    }
    void cleanupTestCase() {
        tst::stopLocalSmtp(smtp_);
        qunsetenv("VIZIVEDUR_CONFIG");
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        worklist::setResultWindowOpener({});
        shelltest::finish();
        ui::setHost(nullptr);
    }

    void printedAndEmailedAlike_data() {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("room");
        QTest::newRow("AQUINO") << "9200001" << "I0001" << "IP-A101 / NS1";
        QTest::newRow("BAUTISTA") << "9200002" << "I0002" << "IP-C201 / NS2";
    }
    void printedAndEmailedAlike() {
        QFETCH(QString, admission);
        QFETCH(QString, hospNum);
        QFETCH(QString, room);
        // The receptionist charges the admission's chest X-ray.
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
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
            type(cg, QStringLiteral("XR"));
            type(cg, QStringLiteral("OXR01"));
            if (tst::ctl<grid::FlexGrid>(*ip, "grdTable")->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
            type(cg, QStringLiteral("1"));
            tst::ctl<QPushButton>(*ip, "cmdSave")->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*main, "btnInRequest")->click();
        const db::Recordset q = db::open(
            QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE IdNum = ? AND ItemID = 'OXR01'"),
            {admission});
        QVERIFY2(!q.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        const QString request = q.text(0);
        db::execute(QStringLiteral("INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) "
                                   "VALUES (?, 'family@example.org', 1)"),
                    {hospNum});

        // The radiologist writes it in a new result window, verifies and prints.
        main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = worklistWindow(*main);
        const int row = listed(w, request);
        QVERIFY(row > 0);
        lt::doubleClickCell(tst::ctl<grid::FlexGrid>(w, "grdRequest"), row, worklist::colPatient);
        QVERIFY(!frmResultEntry::openWindows().isEmpty());
        frmResultEntry* r = frmResultEntry::openWindows().first();
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->setText(QStringLiteral("The lungs are clear."));
        tst::ctl<QLineEdit>(*r, "txtRadTechID")->setText(QStringLiteral("TECH01"));
        tst::ctl<QLineEdit>(*r, "txtRadTech")->setText(QStringLiteral("REYES, JUAN"));
        host_.onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmDeletePassword*>(d);
            if (!f) return int(QDialog::Rejected);
            f->findChild<QLineEdit*>(QStringLiteral("txtUserid"))->setText(QStringLiteral("RAD01"));
            f->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("rad01"));
            f->cmdEnter_Click();
            return d->result();
        });
        QStringList before = pdfs();
        tst::ctl<QPushButton>(*r, "cmdPrintVerify")->click();
        QString printed;
        for (const QString& f : pdfs())
            if (!before.contains(f)) printed = pdfFolder_ + QLatin1Char('/') + f;
        QVERIFY2(!printed.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        host_.clear();

        // E-mailed from the work-list.
        const int messages = QDir(inbox_).entryList({QStringLiteral("*.json")}).size();
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        const int sendRow = listed(w, request);
        QVERIFY(sendRow > 0);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(sendRow);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(sendRow);
        tst::ctl<QPushButton>(w, "cmdESend")->click();
        QVERIFY2(shelltest::shownMessages(host_).contains(QLatin1String("The result has been sent by e-mail.")),
                 qPrintable(shelltest::shownMessages(host_)));
        QFile json(inbox_ + QStringLiteral("/%1.json").arg(messages + 1));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QStringList files =
            QJsonDocument::fromJson(json.readAll()).object()["files"].toVariant().toStringList();
        QCOMPARE(files.size(), 1);
        const QString mailed = inbox_ + QStringLiteral("/%1_").arg(messages + 1) + files.first();

        const QString paper = pdfText(printed), mail = pdfText(mailed);
        // The room with its ward, on both.
        for (const QString& text : {paper, mail}) {
            const QString roomLine =
                text.mid(text.indexOf(QLatin1String("ROOM NO."))).section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(roomLine.contains(room), qPrintable(roomLine));
            // The radiologist in one form: his name as the doctor master holds it.
            QVERIFY2(text.contains(QLatin1String("MARIA LOPEZ SANTOS")), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("SANTOS, MARIA")), qPrintable(text));
        }
        QCOMPARE(withoutPrintTime(mail), withoutPrintTime(paper));
    }
};

RIS_TEST(TstAdmittedResult)
#include "tst_admittedresult.moc"
