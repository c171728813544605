// The requesting doctor on the papers of the windows that charge (out-patient,
// in-patient, receivable, cash assessment), each opened from the main window
// on the demo and saved with Save&Print: with the patient's own doctor (the
// visit's or the admission's) and with a doctor whose code was typed and
// looked up, every paper printed names the doctor the window showed in one
// form, the printed result's ("FIRST MIDDLE LAST", from the doctor master),
// and the saved rows keep the name as the window showed it.
#include "charging/outpatientfixture.h"
#include "shellfixture.h"
#include "support/pdftext.h"
#include "support/testclock.h"
#include "support/testrunner.h"

#include <charging/chargegrid.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// What a paper says after "Doctor:", blanks made single.
QString doctorOnPaper(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (const int at = line.indexOf(QLatin1String("Doctor:")); at >= 0) return line.mid(at + 7).simplified();
    return QStringLiteral("(no Doctor: line)");
}

} // namespace

class TstPaperDoctors : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QString pdfFolder_;

    QStringList pdfs() const { return QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private slots:
    void initTestCase() { ui::setHost(&host_); }
    void init() {
        shelltest::prepare();
        optest::assessmentCounterRow();
        tst::fixClock();
        pdfFolder_ = shelltest::printToPdfFolder();
        QDir(pdfFolder_).removeRecursively();
    }
    void cleanup() { shelltest::finish(); }
    void cleanupTestCase() {
        platform::print::resetInstalledPrinters();
        ui::setHost(nullptr);
    }

    void everyPaperNamesTheDoctorShown_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed"); // the code typed and looked up; empty: the patient's doctor
        QTest::addColumn<QString>("shown"); // the name box's text
        QTest::addColumn<QString>("printed");
        QTest::newRow("out-patient, the visit's doctor") << "out-patient"
                                                         << ""
                                                         << "SANTOS, MARIA LOPEZ"
                                                         << "MARIA LOPEZ SANTOS";
        QTest::newRow("out-patient, a doctor typed") << "out-patient"
                                                     << "LD03"
                                                     << "DELA SANTA, ROSA M"
                                                     << "ROSA M DELA SANTA";
        QTest::newRow("in-patient, the admission's doctor") << "in-patient"
                                                            << ""
                                                            << "SANTIAGO, PEDRO"
                                                            << "PEDRO SANTIAGO";
        QTest::newRow("in-patient, a doctor typed") << "in-patient"
                                                    << "LD03"
                                                    << "DELA SANTA, ROSA M"
                                                    << "ROSA M DELA SANTA";
        QTest::newRow("receivable, the admission's doctor") << "receivable"
                                                            << ""
                                                            << "SANTIAGO, PEDRO"
                                                            << "PEDRO SANTIAGO";
        QTest::newRow("receivable, a doctor typed") << "receivable"
                                                    << "LD03"
                                                    << "DELA SANTA, ROSA M"
                                                    << "ROSA M DELA SANTA";
        QTest::newRow("assessment, a doctor typed") << "assessment"
                                                    << "LD03"
                                                    << "DR. DELA SANTA,ROSA M"
                                                    << "ROSA M DELA SANTA";
    }
    void everyPaperNamesTheDoctorShown() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, printed);
        const QString visit = window == "in-patient" ? "9200001" : window == "receivable" ? "9200007" : "910010B";
        QString nameShown;
        QVERIFY(shelltest::inChargingWindow(host_, window, [&](QDialog& w) {
            if (!typed.isEmpty()) {
                auto* code = tst::ctl<QLineEdit>(w, "txtDoctorID");
                code->setFocus();
                code->selectAll();
                QTest::keyClicks(code, typed);
                QTest::keyClick(code, Qt::Key_Return);
            }
            nameShown = tst::ctl<QLineEdit>(w, "txtDoctor")->text();
            // One X-ray exam; its cells confirmed with Enter to the next line.
            auto& cg = *w.findChild<charging::ChargeGrid*>();
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
            cg.setCell(1, 1);
            cg.enterCell();
            shelltest::typeInLine(cg, QStringLiteral("XR"));
            shelltest::typeInLine(cg, QStringLiteral("OXR01"));
            for (int i = 0; i < 3 && g->Row() == 1; ++i) QTest::keyClick(cg.entry(), Qt::Key_Return);
            QCOMPARE(g->TextMatrix(1, 2), QString("OXR01"));
            host_.clear();
            tst::ctl<QPushButton>(w, "cmdPrint")->click();
        }));
        QCOMPARE(nameShown, shown);
        // Each paper printed names the doctor in the printed result's form.
        const QStringList papers = pdfs();
        QVERIFY2(!papers.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        for (const QString& f : papers)
            QCOMPARE(f + ": " + doctorOnPaper(tst::pdfText(pdfFolder_ + '/' + f)), f + ": " + printed);
        // The saved rows keep the name the window showed.
        if (window == QLatin1String("assessment")) {
            QCOMPARE(
                db::open("SELECT RequestDoctorName FROM tbCashAssessment WHERE IdNum = ? AND ItemID = 'OXR01'", {visit})
                    .text(0),
                shown);
        } else {
            for (const char* table : {"tbRadioCharges", "tbVizivedurRequests"})
                QCOMPARE(QString(table) + ": " +
                             db::open(QStringLiteral("SELECT RequestDoctorCode, RequestDoctorName FROM %1 "
                                                     "WHERE IdNum = ? AND ItemID = 'OXR01'")
                                          .arg(QLatin1String(table)),
                                      {visit})
                                 .text(1),
                         QString(table) + ": " + shown);
        }
    }
};

RIS_TEST(TstPaperDoctors)
#include "tst_paperdoctors.moc"
