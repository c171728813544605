// The department's day on a fresh demo database, through the real windows as
// each user works them: the receptionist charges an out-patient's two exams of
// two sections and a supply with Save&Print; the radiologist finds the request
// pending on the work-list, writes it from a template, spell-checks it, drafts,
// reopens, verifies under his password, prints it and e-mails it; the
// receptionist charges an admission, the cashier assesses a walk-in; the
// cashier's cancelled receipt of the demo gets its credit memo; a management report is
// shown with its rows and exported to .xlsx; the set-up window saves the
// department's row; the verified result is cancelled and the request is open
// again; a ward's request in the inbox becomes a charge; the admission's
// charge is cancelled with its reversal; the technologist records the films
// used and the film inventory shows them. The steps run in order on one
// database; each checks what the users see and what was stored.
#include "support/controls.h"
#include "lookup/lookuptest.h"
#include "shell/shellfixture.h"
#include "support/localsmtp.h"
#include "support/testrunner.h"
#include "report/reporttestutil.h"
#include "roadfixture.h"

#include <charging/frmAssess.h>
#include <charging/frmInPatient.h>
#include <charging/ChargeColumns.h>
#include <charging/frmOutPatient.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <setup/frmSetup.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <results/frmRequestNumEntry.h>
#include <results/frmResultEntry.h>
#include <security/frmDeletePassword.h>
#include <server/wordlist/demodictionary.h>
#include <session/session.h>
#include <shell/Main.h>
#include <shell/frmMain.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using charging::frmAssess;
using charging::frmInPatient;
using charging::frmOutPatient;
using OutCol = charging::OutPatientColumn;
using results::frmResultEntry;

namespace daytst {

const QDateTime kDay(QDate(2026, 12, 12), QTime(10, 0));

QString pdfText(const QString& file, bool layout) {
    QProcess p;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    p.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString scalar(const QString& sql, const db::Params& p = {}) {
    const db::Recordset r = db::open(sql, p);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}

int numberOf(const QString& sql, const db::Params& p = {}) { return db::open(sql, p).valueAt(0, 0).toInt(); }

QString money(const QString& text) { return QString(text).remove(QLatin1Char(',')).trimmed(); }

// The findings of the long result: more lines than the result page's first
// page holds, each a sentence of dictionary words.
QStringList findings() {
    QStringList out;
    const QStringList parts{QStringLiteral("frontal"), QStringLiteral("parietal"), QStringLiteral("temporal"),
                            QStringLiteral("occipital")};
    for (int i = 0; i < 48; ++i)
        out << QStringLiteral("Finding %1: the %2 region shows no bleed and no mass.").arg(i + 1).arg(parts[i % 4]);
    return out;
}

} // namespace daytst
using namespace daytst;

class TstDepartmentsDay : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QString pdfFolder_, inbox_, python_;
    QProcess smtp_;
    QString ctRequest_, xrRequest_; // the out-patient's two requests
    QString feeRequest_; // the request line of the e-mail service fee
    QString printedPdf_, mailedPdf_;

    // The main window of a user, as the login dialog lets him in.
    frmMain* startAs(const QString& user) { return road::startAs(host_, user); }

    // The work-list from the main window's "Results", every section of the
    // user ticked and searched.
    frmStatusPatientList& worklistWindow(frmMain& main) { return road::worklistWindow(main); }
    // The section boxes the list shows (unified sections), by their captions.
    static QMap<QString, QCheckBox*> sectionBoxes(const frmStatusPatientList& w) {
        QMap<QString, QCheckBox*> out;
        for (QCheckBox* b : w.findChildren<QCheckBox*>())
            if (b->objectName().startsWith(QLatin1String("chkRevenues")) && b->isVisibleTo(&w))
                out.insert(b->text(), b);
        return out;
    }

    // The work-list row of a request; -1 when it is not listed.
    static int listed(const frmStatusPatientList& w, const QString& requestNum) { return road::listed(w, requestNum); }
    static QString letterOf(const frmStatusPatientList& w, const QString& requestNum) {
        const int r = listed(w, requestNum);
        return r < 0 ? QStringLiteral("<not listed>")
                     : tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(r, worklist::colStatusLetter);
    }

    // Opens the request's result window by double-clicking its row.
    frmResultEntry* openFromWorklist(frmStatusPatientList& w, const QString& requestNum) {
        const int r = listed(w, requestNum);
        if (r < 0) return nullptr;
        for (frmResultEntry* e : frmResultEntry::openWindows()) delete e;
        lt::doubleClickCell(tst::ctl<grid::FlexGrid>(w, "grdRequest"), r, worklist::colPatient);
        const auto open = frmResultEntry::openWindows();
        return open.isEmpty() ? nullptr : open.first();
    }

    // The newest PDF the printers wrote since `before`.
    QString newPdf(const QStringList& before) {
        const QStringList now = QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        for (const QString& f : now)
            if (!before.contains(f)) return pdfFolder_ + QLatin1Char('/') + f;
        return {};
    }
    QStringList pdfs() const { return QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // A window's picture for the documentation, when asked for
    // (VIZIVEDUR_SCREENSHOT names the folder).
    static void screenshot(QWidget* w, const QString& name) {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) return;
        QApplication::processEvents();
        QVERIFY(w->grab().save(folder + QLatin1Char('/') + name));
    }

    // Types into a charge grid's line editor and presses Enter.
    static void type(charging::ChargeGrid& cg, const QString& text) {
        cg.entry()->selectAll();
        cg.entry()->del();
        QTest::keyClicks(cg.entry(), text);
        QTest::keyClick(cg.entry(), Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        python_ = tst::smtpPython();
        QVERIFY2(!python_.isEmpty(), "python3 with aiosmtpd (Debian python3-aiosmtpd) is needed for the result e-mail");
        shelltest::prepare();
        // What a new demo database gets besides the demo files: the dictionary.
        QVERIFY(server::loadDemoDictionary(tst::TestDb::connection()) > 1000);
        // The shared assessment counter, which the schema step inserts (a
        // PostgreSQL test database is emptied between tests).
        if (numberOf(QStringLiteral("SELECT COUNT(*) FROM tbAssessmentNum")) == 0)
            db::execute(QStringLiteral("INSERT INTO tbAssessmentNum (AssessmentNum) VALUES (1)"));
        db::Connection::setServerNowForTests(kDay);
        // The report templates in the program folder, prints to the PDF printer.
        pdfFolder_ = shelltest::printToPdfFolder();
        // The radiologist's workstation prints results without the viewer.
        platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                              QStringLiteral("DIRECTRESULTPRINTING"), QStringLiteral("1"));
        // The work-list opens a request in a new result window, as the program does.
        shell::InstallResultWindows();
        ui::setHost(&host_);
    }
    void cleanupTestCase() { road::endDay(smtp_); }

    // The receptionist picks REYES by typing the name, enters a CT exam, an
    // X-ray exam and a syringe, and saves with Save&Print: one slip whose
    // lines and total are the window's.
    void receptionistChargesAnOutPatient() {
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
        QString picked;
        QStringList header; // birth date, civil status, address
        QStringList windowLines;
        QString windowTotal;
        bool panelOpaque = false;
        QString panelProblem;
        host_.onModal([](QDialog* d) {
            auto* search = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            if (!search) return int(QDialog::Rejected);
            QApplication::setActiveWindow(d);
            search->setFocus();
            QTest::keyClicks(search, QStringLiteral("REYES"));
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : search, Qt::Key_Return);
            return d->result();
        });
        host_.onModal([&](QDialog* d) {
            auto* op = qobject_cast<frmOutPatient*>(d);
            if (!op) return int(QDialog::Rejected);
            picked = tst::ctl<QLineEdit>(*op, "txtOPDNo")->text();
            header = {tst::ctl<QLineEdit>(*op, "txtBirth")->text(), tst::ctl<QLineEdit>(*op, "txtCivil")->text(),
                      tst::ctl<QLineEdit>(*op, "txtAddress")->text()};
            auto& cg = op->chargeGrid();
            // The patient pays for the e-mailed result: the fee's line, and his
            // address in the "E-Mail Details" panel, which opens over the window
            // opaque, with every box of it in sight.
            tst::ctl<QPushButton>(*op, "cmdEmailDetails")->click();
            auto* panel = tst::ctl<QGroupBox>(*op, "fraEmail");
            panelOpaque = panel->isVisible() && panel->autoFillBackground();
            if (!panelOpaque)
                panelProblem =
                    QStringLiteral("visible %1, filled %2").arg(panel->isVisible()).arg(panel->autoFillBackground());
            for (QWidget* c : panel->findChildren<QWidget*>())
                if (c->isVisibleTo(panel) && !panel->rect().contains(QRect(c->mapTo(panel, QPoint()), c->size()))) {
                    panelOpaque = false;
                    panelProblem += QLatin1Char(' ') + c->objectName();
                }
            tst::ctl<QLineEdit>(*op, "txtEmailAdd_0")->setText(QStringLiteral("antonio.reyes@example.org"));
            tst::ctl<QPushButton>(*op, "cmdOkEmailAdds")->click();
            const QList<QStringList> lines{
                {"CT", "OCT01", "1"}, {"XR", "OXR01", "1"}, {"CS", "5002", "1"}, {"XR", "OEM01", "1"}};
            int row = 0;
            for (const QStringList& l : lines) {
                cg.setCell(++row, 1);
                cg.enterCell();
                type(cg, l[0]);
                type(cg, l[1]);
                if (tst::ctl<grid::FlexGrid>(*op, "grdTable")->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
                type(cg, l[2]);
                // A line of the window's section offers its reader and its
                // professional-fee doctor: Enter on each "0" names nobody.
                for (auto* g = tst::ctl<grid::FlexGrid>(*op, "grdTable");
                     g->Row() == row && (g->Col() == OutCol::Reader || g->Col() == OutCol::PF);)
                    QTest::keyClick(cg.entry(), Qt::Key_Return);
            }
            for (int r = 1; r < tst::ctl<grid::FlexGrid>(*op, "grdTable")->Rows(); ++r)
                if (!tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(r, 2).isEmpty())
                    windowLines << tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(r, 3) + QLatin1Char('|') +
                                       money(tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(r, 6));
            windowTotal = money(tst::ctl<QLineEdit>(*op, "txtTotal")->text());
            tst::ctl<QPushButton>(*op, "cmdPrint")->click();
            return d->result();
        });
        const QStringList before = pdfs();
        tst::ctl<QPushButton>(*main, "cmdCharge")->click();
        QCOMPARE(picked, QString("910010B"));
        // The picked patient's header shows who he is.
        QCOMPARE(header.value(0), QString("04/18/1975"));
        QCOMPARE(header.value(1), QString("Married"));
        QVERIFY2(header.value(2).startsWith(QLatin1String("45 MABINI ST.")), qPrintable(header.value(2)));
        QVERIFY2(panelOpaque,
                 qPrintable("the e-mail panel lets the window show through or hides its boxes:" + panelProblem));
        QCOMPARE(windowLines.size(), 4);
        // The e-mail service fee is charged at its price-list price.
        QVERIFY2(windowLines.contains("E-MAIL OF RESULT|100.00"), qPrintable(windowLines.join(',')));
        // Every line the window priced is saved under one slip.
        const db::Recordset charges = db::open(
            QStringLiteral("SELECT ItemID, RefNum FROM tbRadioCharges WHERE IdNum = '910010B' ORDER BY ItemID"));
        QStringList items;
        for (int i = 0; i < charges.rowCount(); ++i) items << charges.textAt(i, "ItemID");
        QCOMPARE(items, (QStringList{"5002", "OCT01", "OEM01", "OXR01"}));
        feeRequest_ = scalar(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE IdNum "
                                            "= '910010B' AND ItemID = 'OEM01'"));
        ctRequest_ = scalar(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE IdNum "
                                           "= '910010B' AND ItemID = 'OCT01'"));
        xrRequest_ = scalar(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE IdNum "
                                           "= '910010B' AND ItemID = 'OXR01'"));
        QVERIFY(ctRequest_ != "<none>" && xrRequest_ != "<none>");
        // Save&Print printed the slip by itself: its lines and total are the window's.
        QString slip;
        for (const QString& f : QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!before.contains(f) && pdfText(pdfFolder_ + '/' + f, true).contains(QLatin1String("CHARGE SLIP")))
                slip = money(pdfText(pdfFolder_ + '/' + f, true));
        QVERIFY2(!slip.isEmpty(), "no charge slip was printed");
        for (const QString& l : windowLines) {
            const QString description = l.section('|', 0, 0), amount = l.section('|', 1);
            bool found = false;
            for (const QString& line : slip.split('\n'))
                found = found || (line.contains(description) && line.contains(amount));
            QVERIFY2(found, qPrintable(l + " not on the slip:\n" + slip));
        }
        const QString totalLine = slip.mid(slip.indexOf(QLatin1String("TOTAL"))).section('\n', 0, 0);
        QVERIFY2(totalLine.endsWith(" " + windowTotal),
                 qPrintable("window total " + windowTotal + ", slip: " + totalLine));
        // The request form printed with it counts the two exams, not the
        // syringe and the e-mail fee it lists with them.
        QString form;
        for (const QString& f : QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!before.contains(f) && pdfText(pdfFolder_ + '/' + f, true).contains(QLatin1String("REQUEST FORM")))
                form = pdfText(pdfFolder_ + '/' + f, true);
        QVERIFY2(!form.isEmpty(), "no request form was printed");
        QVERIFY2(form.contains(QLatin1String("Examinations requested: 2")), qPrintable(form));
    }

    // The radiologist of X-ray and CT finds both requests pending.
    void theRequestIsPendingOnTheWorklist() {
        frmMain* main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = worklistWindow(*main);
        // Both sections he reads are offered, and each request is listed pending.
        const QStringList offered = sectionBoxes(w).keys();
        QVERIFY2(offered.contains("CT") && offered.contains("XR"), qPrintable(offered.join(',')));
        QCOMPARE(letterOf(w, ctRequest_), QString("X"));
        QCOMPARE(letterOf(w, xrRequest_), QString("X"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(listed(w, ctRequest_), worklist::colStatusText),
                 QString("Pending"));
        // The e-mail service fee is no exam to read.
        QVERIFY(feeRequest_ != "<none>");
        QCOMPARE(listed(w, feeRequest_), -1);
    }

    // Template, spell check, draft; the work-list shows the draft.
    void radiologistDraftsTheResult() {
        frmMain* main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = worklistWindow(*main);
        frmResultEntry* r = openFromWorklist(w, ctRequest_);
        QVERIFY2(r, qPrintable(host_.lastText()));
        QVERIFY(tst::ctl<QPushButton>(*r, "Spellcheck")->isVisibleTo(r));
        // The brain CT's one normal template goes straight into the result.
        tst::ctl<QPushButton>(*r, "cmdNormalTemp")->click();
        QVERIFY2(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")
                     ->Text()
                     .startsWith(QLatin1String("Normal CT of the brain.")),
                 qPrintable(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->Text()));
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")
            ->setText(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->Text() +
                      QStringLiteral("\nThe ventricles are normall."));
        // The spell check asks about the misspelt word and changes it; other words are ignored.
        QStringList asked;
        auto answer = std::make_shared<std::function<int(QDialog*)>>();
        *answer = [&, answer](QDialog* d) {
            auto* lbl = d->findChild<QLabel*>(QStringLiteral("lblSugg"));
            if (lbl && !QTest::qWaitFor([lbl] { return lbl->text() == QLatin1String("Suggestions:"); }))
                qWarning("the suggestions were never shown");
            const QString word = d->findChild<QLineEdit*>(QStringLiteral("txtBadWord"))->text();
            asked << word;
            host_.onModal(*answer);
            if (word == QLatin1String("normall")) {
                d->findChild<QLineEdit*>(QStringLiteral("txtReplace"))->setText(QStringLiteral("normal"));
                d->findChild<QPushButton*>(QStringLiteral("cmdChange"))->click();
            } else d->findChild<QPushButton*>(QStringLiteral("cmdIgnore"))->click();
            if (lbl) lbl->setText(QStringLiteral("Loading Suggestions. please wait."));
            return int(QDialog::Accepted);
        };
        host_.onModal(*answer);
        tst::ctl<QPushButton>(*r, "Spellcheck")->click();
        QVERIFY(QTest::qWaitFor([r] {
            return tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")
                ->Text()
                .contains(QLatin1String("The ventricles are normal."));
        }));
        host_.clear();
        QVERIFY2(asked.contains("normall"), qPrintable(asked.join(',')));
        tst::ctl<QPushButton>(*r, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(letterOf(w, ctRequest_), QString("Y")); // the list follows the save
    }

    // Reopened, the draft is there; verified under the password and printed;
    // listed verified.
    void radiologistVerifiesUnderHisPassword() {
        frmMain* main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = worklistWindow(*main);
        frmResultEntry* r = openFromWorklist(w, ctRequest_);
        QVERIFY2(r, qPrintable(host_.lastText()));
        QCOMPARE(r->PropRequestStatus, QString("Y"));
        QVERIFY2(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")
                     ->Text()
                     .contains(QLatin1String("The ventricles are normal.")),
                 qPrintable(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->Text()));
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")
            ->setText(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->Text() + QLatin1Char('\n') +
                      findings().join('\n') + QStringLiteral("\nIMPRESSION: Normal CT of the head."));
        tst::ctl<QLineEdit>(*r, "txtRadTechID")->setText(QStringLiteral("TECH01"));
        tst::ctl<QLineEdit>(*r, "txtRadTech")->setText(QStringLiteral("REYES, JUAN"));
        bool asked = false;
        host_.onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmDeletePassword*>(d);
            if (!f) return int(QDialog::Rejected);
            asked = true;
            f->findChild<QLineEdit*>(QStringLiteral("txtUserid"))->setText(QStringLiteral("RAD01"));
            f->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("rad01"));
            f->cmdEnter_Click();
            return d->result();
        });
        // "Verify & Print": verified under the password, then printed.
        const QStringList before = pdfs();
        tst::ctl<QPushButton>(*r, "cmdPrintVerify")->click();
        printedPdf_ = newPdf(before);
        QVERIFY(asked);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(scalar(QStringLiteral("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = ?"), {ctRequest_}),
                 QString("RAD01"));
        QCOMPARE(letterOf(w, ctRequest_), QString("V"));
    }

    // The printed result has the whole text in order, the end mark and the
    // signature after it, nothing printed over anything.
    void theVerifiedResultIsPrinted() {
        QVERIFY2(!printedPdf_.isEmpty(), "Verify & Print printed nothing");
        const QString flow = pdfText(printedPdf_, false);
        int at = flow.indexOf(QLatin1String("Normal CT of the brain."));
        QVERIFY2(at >= 0, qPrintable(flow));
        QStringList expected{QStringLiteral("The ventricles are normal.")};
        expected << findings()
                 << QStringLiteral("IMPRESSION: Normal CT of the head.")
                 // pdftotext joins a word ending in "-" at a line's end to the
                 // next line's first word, so the mark's last hyphen is not looked for.
                 << QStringLiteral("-END OF REPORT");
        for (const QString& line : expected) {
            const int next = flow.indexOf(line, at);
            QVERIFY2(next > at, qPrintable(line + " missing or out of order in:\n" + flow));
            at = next;
        }
        QVERIFY2(flow.indexOf(QLatin1String("MARIA"), at) > at, "the signature is not after the end mark");
        // Laid out as printed, each finding stands alone on its line.
        const QString layout = pdfText(printedPdf_, true);
        for (const QString& line : findings())
            QVERIFY2(
                layout.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") + QRegularExpression::escape(line) +
                                                   QStringLiteral("\\s*(\\n|$)"))),
                qPrintable(line + " overprinted in:\n" + layout));
    }

    // E-mailed from the work-list: the message with the PDF arrives, released.
    void theResultIsEmailed() {
        inbox_ = road::startMailServer(smtp_, python_);
        QVERIFY(!inbox_.isEmpty());

        frmMain* main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = worklistWindow(*main);
        const int row = listed(w, ctRequest_);
        QVERIFY(row > 0);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(row);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(row);
        host_.clear();
        tst::ctl<QPushButton>(w, "cmdESend")->click();
        // The request carries the e-mail charge: no notice of a missing one;
        // the send is confirmed and the row shows it at once.
        QStringList said;
        for (const auto& m : host_.shown) said << m.text;
        QCOMPARE(said, QStringList{"The result has been sent by e-mail."});
        QCOMPARE(letterOf(w, ctRequest_), QString("Re"));
        QFile json(inbox_ + QStringLiteral("/1.json"));
        QVERIFY2(json.open(QIODevice::ReadOnly), qPrintable("no message arrived: " + host_.lastText()));
        const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(m["to"].toVariant().toStringList(), QStringList({"antonio.reyes@example.org"}));
        const QStringList files = m["files"].toVariant().toStringList();
        QCOMPARE(files.size(), 1);
        const QString mailed = pdfText(inbox_ + QStringLiteral("/1_") + files.first(), false);
        QVERIFY2(mailed.contains(QLatin1String("The ventricles are normal.")) && mailed.contains(findings().last()),
                 qPrintable(mailed));
        // The e-mailed PDF is the printed result, line for line, but for the
        // time it was printed.
        mailedPdf_ = inbox_ + QStringLiteral("/1_") + files.first();
        const auto withoutPrintTime = [](const QString& text) {
            QStringList out;
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (!line.contains(QLatin1String("Printed "))) out << line;
            return out;
        };
        QCOMPARE(withoutPrintTime(pdfText(mailedPdf_, true)), withoutPrintTime(pdfText(printedPdf_, true)));
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        QCOMPARE(letterOf(w, ctRequest_), QString("Re"));
    }

    // The receptionist charges an admission's exam; the cashier a walk-in's.
    void anAdmissionIsCharged() {
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
        host_.onModal([&](QDialog* d) {
            auto* ip = qobject_cast<frmInPatient*>(d);
            if (!ip) return int(QDialog::Rejected);
            QApplication::setActiveWindow(ip);
            // The patient box (the one the receptionist types in) takes the
            // admission number; Enter loads the admission.
            tst::ctl<QLineEdit>(*ip, "txtSname")->setFocus();
            QTest::keyClicks(tst::ctl<QLineEdit>(*ip, "txtSname"), QStringLiteral("9200001"));
            QTest::keyClick(tst::ctl<QLineEdit>(*ip, "txtSname"), Qt::Key_Return);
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
        QCOMPARE(numberOf(QStringLiteral("SELECT COUNT(*) FROM tbRadioCharges WHERE IdNum = "
                                         "'9200001' AND ItemID = 'OXR01'")),
                 1);
        QCOMPARE(numberOf(QStringLiteral("SELECT COUNT(*) FROM tbVizivedurRequests WHERE IdNum = "
                                         "'9200001' AND ItemID = 'OXR01'")),
                 1);
    }

    void aWalkInIsAssessed() {
        frmMain* main = startAs(QStringLiteral("CASH01"));
        QVERIFY(main);
        host_.onModal([&](QDialog* d) {
            auto* a = qobject_cast<frmAssess*>(d);
            if (!a) return int(QDialog::Rejected);
            auto* walkIn = a->findChild<QRadioButton*>(QStringLiteral("optWalkin"));
            if (!walkIn || !walkIn->isVisible()) return int(QDialog::Rejected);
            QTest::mouseClick(walkIn, Qt::LeftButton);
            a->findChild<QLineEdit*>(QStringLiteral("txtSname"))->setText(QStringLiteral("MAGPAYO"));
            QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
            a->findChild<QLineEdit*>(QStringLiteral("txtDoctor"))->setText(QStringLiteral("WALK-IN"));
            auto& cg = a->chargeGrid();
            cg.setCell(1, 1);
            cg.enterCell();
            // The exam line is complete with its code (quantity 1); the cursor goes on to the next
            // line.
            for (const char* t : {"XR", "OXR01"}) type(cg, QLatin1String(t));
            a->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*main, "btnAssessment")->click();
        QCOMPARE(numberOf(QStringLiteral("SELECT COUNT(*) FROM tbCashAssessment WHERE HospNum = "
                                         "'D0020' AND ItemID = 'OXR01'")),
                 1);
    }

    // A walk-in without a record: the picker's "Add Walkin" registers him
    // under the next walk-in number, the assessment loads him and saves his
    // exam for the cashier.
    void aNewWalkInIsRegisteredAndAssessed() {
        frmMain* main = startAs(QStringLiteral("CASH01"));
        QVERIFY(main);
        const QString number = scalar(QStringLiteral("SELECT lastopd FROM tbLastWalkInNum"), {});
        QString loaded;
        host_.onModal([&](QDialog* d) {
            auto* a = qobject_cast<frmAssess*>(d);
            if (!a) return int(QDialog::Rejected);
            QTest::mouseClick(a->findChild<QRadioButton*>(QStringLiteral("optWalkin")), Qt::LeftButton);
            a->findChild<QLineEdit*>(QStringLiteral("txtSname"))->setText(QStringLiteral("QUINTOS"));
            // The picker finds nobody: "Add Walkin", then the registration.
            host_.onModal([](QDialog* picker) {
                picker->findChild<QPushButton*>(QStringLiteral("cmdAddWalkIn"))->click();
                return picker->result();
            });
            host_.onModal([](QDialog* w) {
                w->findChild<QLineEdit*>(QStringLiteral("txtSname"))->setText(QStringLiteral("QUINTOS"));
                w->findChild<QLineEdit*>(QStringLiteral("txtFname"))->setText(QStringLiteral("ELENA"));
                w->findChild<QLineEdit*>(QStringLiteral("txtBirth"))->setText(QStringLiteral("03/09/1991"));
                w->findChild<QLineEdit*>(QStringLiteral("txtAge"))->setText(QStringLiteral("35"));
                w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
                return 0;
            });
            QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
            loaded = a->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->text();
            a->findChild<QLineEdit*>(QStringLiteral("txtDoctor"))->setText(QStringLiteral("WALK-IN"));
            auto& cg = a->chargeGrid();
            cg.setCell(1, 1);
            cg.enterCell();
            for (const char* t : {"XR", "OXR02"}) type(cg, QLatin1String(t));
            a->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*main, "btnAssessment")->click();
        const QString registered =
            scalar(QStringLiteral("SELECT Hospnum FROM tbCashPatient WHERE LastName = 'QUINTOS'"), {});
        QVERIFY2(registered != number && !registered.isEmpty(), qPrintable(registered));
        QCOMPARE(loaded, registered);
        QCOMPARE(scalar(QStringLiteral("SELECT lastopd FROM tbLastWalkInNum"), {}), registered);
        QCOMPARE(
            numberOf(QStringLiteral("SELECT COUNT(*) FROM tbCashAssessment WHERE HospNum = ? AND ItemID = 'OXR02'"),
                     {registered}),
            1);
    }

    // The cashier's cancelled receipt of the demo, OR300001: the credit memo
    // lists its line, issues the advice and prints the refund form.
    void theCancelledReceiptGetsItsCreditMemo() {
        frmMain* main = startAs(QStringLiteral("ADMIN"));
        QVERIFY(main);
        QString refund;
        int lines = -1;
        host_.onModal([&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtCSlip");
            box->setText(QStringLiteral("OR300001"));
            QTest::keyClick(box, Qt::Key_Return);
            auto* g = d->findChild<grid::FlexGrid*>("grdExams");
            lines = g->Rows() - 1;
            if (lines < 1) return int(QDialog::Rejected);
            g->setRow(1);
            g->setCol(1);
            emit g->DblClick();
            // The refund form's viewer: its text is kept.
            host_.onModal([&](QDialog* v) {
                const QString file = tst::TestDb::tempDir() + QStringLiteral("/refund.pdf");
                if (common::CrystalReport) common::CrystalReport->exportPdf(file);
                refund = pdfText(file, false);
                v->close();
                return int(QDialog::Accepted);
            });
            d->findChild<QPushButton*>("cmdSave")->click();
            return int(QDialog::Accepted);
        });
        main->findChild<QAction*>("mnuCreditMemo")->trigger();
        QCOMPARE(lines, 1);
        QCOMPARE(numberOf(QStringLiteral("SELECT COUNT(*) FROM tbCashCreditAdvise WHERE ORNumber = 'OR300001' AND "
                                         "ItemID = 'OXR02'")),
                 1);
        QCOMPARE(scalar(QStringLiteral("SELECT RecordStatus FROM tbCashCommunicationFile WHERE ORNum = 'OR300001'")),
                 QString("M"));
        for (const char* shown : {"REFUND FORM", "OR300001", "VILLAR, LIZA M", "380.50"})
            QVERIFY2(refund.contains(QLatin1String(shown)), qPrintable(QString("%1 not in:\n%2").arg(shown, refund)));
    }

    // The census report of the day from the report menu: it lists the day's
    // requests, and its workbook holds the same rows.
    void aManagementReportWithItsWorkbook() {
        frmMain* main = startAs(QStringLiteral("ADMIN"));
        QVERIFY(main);
        tst::ctl<QPushButton>(*main, "cmdMain_3")->click();
        QVERIFY(!host_.modeless.isEmpty());
        QWidget* menu = host_.modeless.last();
        const QString workbook = tst::TestDb::tempDir() + QStringLiteral("/census.xlsx");
        QFile::remove(workbook);
        int rows = -1;
        QString listed;
        host_.onModal([&](QDialog* range) {
            range->findChild<QLineEdit*>("mskRange1")->setText(QStringLiteral("12/12/2026"));
            range->findChild<QLineEdit*>("mskRange2")->setText(QStringLiteral("12/12/2026"));
            host_.onModal([&](QDialog* v) {
                auto* viewer = qobject_cast<frmReport*>(v);
                if (!viewer || !viewer->reportSource()) return 0;
                rows = viewer->reportSource()->compute().rows.size();
                for (int p = 0; p < viewer->pageCount(); ++p) listed += viewer->pageText(p);
                viewer->dlgOpen = [&](const QString&, const QString&) { return workbook; };
                tst::ctl<QPushButton>(*viewer, "cmdExport")->click();
                v->close();
                return 0;
            });
            range->findChild<QPushButton*>("cmdOk")->click();
            range->findChild<QPushButton*>("cmdCancel")->click();
            return 0;
        });
        // The census reports' panel, then its "Census Report".
        tst::ctl<QAbstractButton>(*menu, "btnMenu1_1")->click();
        screenshot(menu, QStringLiteral("report-browser.png"));
        tst::ctl<QPushButton>(*menu, "mnuCen")->click();
        QVERIFY2(rows > 0, qPrintable(host_.lastText()));
        QVERIFY2(listed.contains(QLatin1String("REYES")), qPrintable(listed));
        QVERIFY(QFile::exists(workbook));
        const QList<QStringList> sheet = rtst::xlsxRows(workbook);
        QCOMPARE(sheet.size() - 1, rows);
    }

    // "Vizivedur Setup" (F12): the administrator changes the X-ray section's
    // rules and saves; the row holds them.
    void theSetupWindowSavesTheSection() {
        frmMain* main = startAs(QStringLiteral("ADMIN"));
        QVERIFY(main);
        const QString before = scalar(QStringLiteral("SELECT ResultEdit FROM tbRadioSetup WHERE Department = 'XR'"));
        bool fits = false;
        host_.onModal([&](QDialog* d) {
            auto* w = qobject_cast<setup::frmSetup*>(d);
            if (!w) return int(QDialog::Rejected);
            fits = w->screen()->availableGeometry().contains(w->frameGeometry());
            for (QRadioButton* o : w->findChildren<QRadioButton*>())
                if (o->objectName().startsWith(QLatin1String("optDepartment_")) && o->text() == QLatin1String("XR"))
                    o->click();
            auto* edits = w->findChild<QLineEdit*>("txtResultEdit");
            if (!edits) return int(QDialog::Rejected);
            edits->setText(QStringLiteral("7"));
            host_.answer(ui::vbOK);
            tst::ctl<QPushButton>(*w, "Command1")->click();
            return int(QDialog::Accepted);
        });
        main->findChild<QAction*>("mnuSetup")->trigger();
        QVERIFY2(fits, "the set-up window is larger than the screen");
        QVERIFY2(before != "7", qPrintable(before));
        QCOMPARE(scalar(QStringLiteral("SELECT ResultEdit FROM tbRadioSetup WHERE Department = 'XR'")), QString("7"));
    }

    // The verified result is cancelled: the request is open again.
    void theVerifiedResultIsCancelled() {
        frmMain* main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        QCOMPARE(scalar(QStringLiteral("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = ?"), {ctRequest_}),
                 QString("RAD01"));
        auto& c = results::frmRequestNumEntry::instance();
        tst::ctl<QLineEdit>(c, "txtRequestNum")->setText(ctRequest_);
        tst::ctl<QLineEdit>(c, "txtHospNum")->setText(QStringLiteral("D0010"));
        c.cmdRetrieve_Click();
        tst::ctl<QLineEdit>(c, "txtCancelReason")->setText(QStringLiteral("read on the wrong series"));
        host_.answer(ui::vbYes);
        tst::ctl<QPushButton>(c, "cmdDelete")->click();
        QCOMPARE(host_.lastText(), QString("Request already updated. You can now enter new result."));
        QCOMPARE(numberOf(QStringLiteral("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = ?"), {ctRequest_}),
                 0);
        frmStatusPatientList& w = worklistWindow(*main);
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        QCOMPARE(letterOf(w, ctRequest_), QString("X"));
        frmResultEntry* r = openFromWorklist(w, ctRequest_);
        QVERIFY2(r, qPrintable(host_.lastText()));
        QVERIFY(tst::ctl<QPushButton>(*r, "cmdSaveVerify")->isEnabled());
    }

    // The ward's CT request of the demo day (CT260001, admission 9200003)
    // from the main window's "Pending Requests": the receptionist takes it
    // into the in-patient window and saves it; the ward line is closed and
    // the exam is charged.
    void aWardRequestBecomesACharge() {
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
        bool listed = false, charged = false;
        QString said;
        host_.onModal([&](QDialog* d) {
            auto* inbox = d->findChild<grid::FlexGrid*>(QStringLiteral("grdRequest"));
            if (!inbox) return int(QDialog::Rejected);
            for (QRadioButton* o : d->findChildren<QRadioButton*>())
                if (o->objectName().startsWith(QLatin1String("optDepartment")) && o->isVisibleTo(d) &&
                    o->text() == QLatin1String("CT"))
                    o->click();
            // The patient's name, then "Find".
            d->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("CASTRO"));
            d->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click();
            int row = -1;
            for (int r = 1; r < inbox->Rows(); ++r)
                if (inbox->TextMatrix(r, 24) == QLatin1String("CT260001") &&
                    inbox->TextMatrix(r, 6) == QLatin1String("DCT01"))
                    row = r;
            listed = row > 0;
            if (!listed) return int(QDialog::Rejected);
            host_.onModal([&](QDialog* w) {
                auto* ip = qobject_cast<frmInPatient*>(w);
                if (!ip) return int(QDialog::Rejected);
                charged = tst::ctl<grid::FlexGrid>(*ip, "grdTable")->TextMatrix(1, 2) == QLatin1String("DCT01");
                host_.clear();
                tst::ctl<QPushButton>(*ip, "cmdSave")->click();
                for (const auto& m : host_.shown) said += m.text + QLatin1Char(' ');
                return w->result();
            });
            lt::clickCell(inbox, row, 3);
            tst::ctl<QPushButton>(*d, "cmdProcess")->click();
            if (d->isVisible()) tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return int(QDialog::Accepted);
        });
        tst::ctl<QPushButton>(*main, "cmdPendingReq")->click();
        QVERIFY2(listed, "the ward's CT request is not in the inbox");
        QVERIFY2(charged, "the in-patient window did not load the ward's line");
        QVERIFY2(said.trimmed().isEmpty(), qPrintable(said));
        QCOMPARE(numberOf(QStringLiteral("SELECT COUNT(*) FROM tbRadioCharges WHERE IdNum = '9200003' AND ItemID = "
                                         "'DCT01' AND LineKind = 'C'")),
                 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM tbNurseCommunicationFile WHERE "
                                       "RequestNum = 'CT260001' AND ItemID = 'DCT01'")),
                 QString("X"));
    }

    // The admission's X-ray charge of the day is cancelled from the main
    // window: the request search finds its slip, the line is picked, and
    // "&Proceed Cancel" reverses it; the request is no longer open.
    void aChargeIsCancelledWithItsReversal() {
        frmMain* main = startAs(QStringLiteral("ADMIN"));
        QVERIFY(main);
        const QString slip = scalar(QStringLiteral("SELECT RefNum FROM tbRadioCharges WHERE IdNum = '9200001' AND "
                                                   "ItemID = 'OXR01' AND LineKind = 'C'"));
        const QString request =
            scalar(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE IdNum = '9200001' AND "
                                  "ItemID = 'OXR01'"));
        QVERIFY(slip != "<none>" && request != "<none>");
        const double charged = db::open(QStringLiteral("SELECT SUM(Amount) FROM tbRadioCharges WHERE RefNum = ? AND "
                                                       "ItemID = 'OXR01'"),
                                        {slip})
                                   .valueAt(0, 0)
                                   .toDouble();
        int found = -1;
        QString said;
        bool cancelling = false;
        host_.onModal([&](QDialog* d) {
            for (QRadioButton* o : d->findChildren<QRadioButton*>())
                if (o->objectName().startsWith(QLatin1String("optDepartment")) && o->isVisibleTo(d) &&
                    o->text() == QLatin1String("XR"))
                    o->click();
            d->findChild<QComboBox*>(QStringLiteral("cmbSearch"))->setCurrentIndex(1); // ChargeSlip #
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            QTest::keyClicks(box, slip);
            QTest::keyClick(box, Qt::Key_Return);
            auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
            found = lt::findRow(*g, 1, request);
            if (found < 0) return int(QDialog::Rejected);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(found, 4)).center());
            host_.clear();
            host_.onModal([&](QDialog* c) {
                auto* exams = c->findChild<grid::FlexGrid*>(QStringLiteral("grdExams"));
                if (!exams) return int(QDialog::Rejected);
                cancelling = true;
                const int line = lt::findRow(*exams, 1, QStringLiteral("OXR01"));
                if (line > 0) lt::clickCell(exams, line, 2);
                c->findChild<QLineEdit*>(QStringLiteral("txtReason"))->setText(QStringLiteral("ordered twice"));
                host_.answer(ui::vbYes);
                host_.clear();
                c->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
                for (const auto& m : host_.shown) said += m.text + QLatin1Char(' ');
                return c->result();
            });
            d->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
            if (!cancelling) said = host_.lastText();
            return d->result();
        });
        tst::ctl<QToolButton>(*main, "btnCancellation")->click();
        QVERIFY2(found > 0, qPrintable("the slip " + slip + " is not listed"));
        QVERIFY2(cancelling, qPrintable("the cancellation window did not open: " + said));
        QVERIFY2(said.contains(QLatin1String("Record Successfully Cancelled.")), qPrintable(said));
        // The charge and its reversal leave nothing to pay; the request is cancelled.
        QCOMPARE(
            db::open(QStringLiteral("SELECT SUM(Amount) FROM tbRadioCharges WHERE RefNum = ? AND ItemID = 'OXR01'"),
                     {slip})
                .valueAt(0, 0)
                .toDouble(),
            0.0);
        QVERIFY(charged > 0);
        QCOMPARE(scalar(QStringLiteral("SELECT swfin FROM tbVizivedurRequests WHERE RequestNum = ?"), {request}),
                 QString("C"));
    }

    // The technologist records the films used for a request he took (the
    // first of DELA CRUZ's requests the requests list offers) with "Film
    // Adjustment"; "Film Inventory" shows them for the request.
    void filmsUsedAndTheFilmInventory() {
        frmMain* main = startAs(QStringLiteral("TECH01"));
        QVERIFY(main);
        QString taken;
        // The request is picked in the requests list, then in the patient's requests.
        const auto pickRequest = [&] {
            host_.onModal([&](QDialog* d) {
                auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
                QTest::keyClicks(box, QStringLiteral("DELA CRUZ"));
                QTest::keyClick(box, Qt::Key_Return);
                auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
                if (g->Rows() < 2) return int(QDialog::Rejected);
                if (taken.isEmpty()) taken = g->TextMatrix(1, 5);
                const int r = lt::findRow(*g, 5, taken);
                if (r < 0) return int(QDialog::Rejected);
                g->setRow(r);
                d->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
                return d->result();
            });
            host_.onModal([&](QDialog* d) {
                auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
                const int r = lt::findRow(*g, 1, taken);
                if (r < 0) return int(QDialog::Rejected);
                g->setRow(r);
                QTest::keyClick(g, Qt::Key_Return);
                return d->result();
            });
        };
        // "Adjust Films Used?" Yes: two films of the first size.
        QString usedAtOpen = QStringLiteral("<not opened>");
        pickRequest();
        host_.answer(ui::vbYes);
        host_.onModal([&](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
            auto* entry = d->findChild<QLineEdit*>(QStringLiteral("txtEntry"));
            if (!g || !entry) return int(QDialog::Rejected);
            usedAtOpen = g->TextMatrix(1, 2);
            lt::clickCell(g, 1, 2);
            entry->selectAll();
            QTest::keyClicks(entry, QStringLiteral("2"));
            d->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
            return d->result();
        });
        tst::ctl<QAbstractButton>(*main, "btnAdjust")->click();
        QVERIFY2(!taken.isEmpty(), "the requests list offered no request");
        QVERIFY2(usedAtOpen.isEmpty() || usedAtOpen == "0", qPrintable(usedAtOpen + " " + host_.lastText()));
        QCOMPARE(scalar(QStringLiteral("SELECT Film1 FROM tbRadioFilms WHERE RequestNum = ? AND Kind = 'U'"), {taken})
                     .toInt(),
                 2);
        // The film inventory of the request opens with the films used.
        QString shown = QStringLiteral("<not opened>");
        pickRequest();
        host_.onModal([&](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
            if (!g) return int(QDialog::Rejected);
            shown = g->TextMatrix(1, 2);
            d->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            return d->result();
        });
        tst::ctl<QAbstractButton>(*main, "btnWaste")->click();
        QCOMPARE(shown, QString("2"));
    }

    // The work-list after the day, for the documentation (when asked for).
    void worklistAfterTheDay() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) return;
        frmMain* main = startAs(QStringLiteral("RAD01"));
        QVERIFY(main);
        frmStatusPatientList& w = worklistWindow(*main);
        w.resize(1280, 720);
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        QVERIFY(w.grab().save(folder + QStringLiteral("/worklist-after-the-day.png")));
        if (!printedPdf_.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), printedPdf_,
                               folder + QStringLiteral("/printed-long-result")});
        // The first page of the printed and of the e-mailed result, side by side.
        if (!printedPdf_.isEmpty() && !mailedPdf_.isEmpty()) {
            const QString tmp = tst::TestDb::tempDir() + QStringLiteral("/side");
            QList<QImage> pages;
            for (const QString& pdf : {printedPdf_, mailedPdf_}) {
                QFile::remove(tmp + QStringLiteral(".png"));
                QProcess::execute(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                   QStringLiteral("-singlefile"), pdf, tmp});
                pages << QImage(tmp + QStringLiteral(".png"));
            }
            QVERIFY(!pages[0].isNull() && !pages[1].isNull());
            const int caption = 28, gap = 24;
            QImage both(pages[0].width() + gap + pages[1].width(), caption + qMax(pages[0].height(), pages[1].height()),
                        QImage::Format_RGB32);
            both.fill(Qt::white);
            QPainter p(&both);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
            p.drawText(QRect(0, 0, pages[0].width(), caption), Qt::AlignCenter, QStringLiteral("Printed"));
            p.drawText(QRect(pages[0].width() + gap, 0, pages[1].width(), caption), Qt::AlignCenter,
                       QStringLiteral("E-mailed"));
            p.drawImage(0, caption, pages[0]);
            p.drawImage(pages[0].width() + gap, caption, pages[1]);
            p.setPen(Qt::gray);
            p.drawRect(0, caption, pages[0].width() - 1, pages[0].height() - 1);
            p.drawRect(pages[0].width() + gap, caption, pages[1].width() - 1, pages[1].height() - 1);
            p.end();
            QVERIFY(both.save(folder + QStringLiteral("/printed-and-emailed-result.png")));
        }
    }
};

RIS_TEST(TstDepartmentsDay)
#include "tst_departmentsday.moc"
