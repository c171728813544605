// The report menu: every report button hands its code to the report dialog,
// whose OK renders the report with rows of the demo database; the panels a
// site sees; the left buttons the rights enable; the description box and
// the department row.
#include "reportstest.h"
#include "support/testrunner.h"

#include <common/ModFunc_Dept.h>
#include <reports/frmReportBrowser.h>
#include <security/modUserRights.h>

#include <QDir>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>

using reports::frmReportBrowser;
using reports::Opens;
using reports::ReportButton;

namespace {

// The report buttons of a panel the user sees: shown and above the panel's end.
QStringList seen(frmReportBrowser& w, const char* panelName) {
    auto* panel = rpt::child(&w, panelName);
    QStringList names;
    if (!panel->isVisibleTo(&w)) return names;
    for (const ReportButton& b : reports::ReportButtons()) {
        auto* button = rpt::child<QPushButton>(&w, b.name);
        if (button->parentWidget() == panel && button->isVisibleTo(panel) && button->y() < panel->height())
            names << b.name;
    }
    return names;
}

frmReportBrowser& browserAt(const QString& site) {
    session().HospitalInfo.ClientName = site;
    auto& w = frmReportBrowser::instance();
    w.ApplySiteSettings(); // what the start-up does once the site is known
    w.show();
    return w;
}

} // namespace

class TstReportBrowser : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    // Each button of the dialog opens it with its own code and sub-code; OK
    // renders that code's report with rows; a button's company criteria and
    // revenue code reach the dialog.
    void everyReportButtonRunsItsReport() {
        QStringList failures;
        int run = 0;
        for (const ReportButton& b : reports::ReportButtons()) {
            if (b.opens != Opens::DateRange && b.opens != Opens::DateRangeCompany && b.opens != Opens::DateRangeRevenue)
                continue;
            auto& w = browserAt("DEMO");
            const reports::CatalogueRow* row = reports::catalogueRow(QString(b.code).toUpper(), "DEMO");
            QString why;
            if (!row) why = "no catalogue row";
            host->clear();
            rpt::Shown shown;
            host->onModal([&](QDialog* d) {
                const auto& st = reports::frmDateRange::state();
                if (d->objectName() != "frmDateRange") why = "opened " + d->objectName();
                else if (st.ReportCode != b.code || st.ReportSubCode != b.subCode)
                    why = "code " + st.ReportCode + "/" + st.ReportSubCode;
                else if (b.opens == Opens::DateRangeCompany && !st.criteria) why = "no company criteria";
                else if (b.opens == Opens::DateRangeRevenue && st.RevID != session().CurrentRevenueID)
                    why = "revenue " + st.RevID;
                // The user closes the dialog when done, which forgets the presets.
                const auto close = qScopeGuard([d] { rpt::child<QPushButton>(d, "cmdCancel")->click(); });
                if (!why.isEmpty() || !row) return 0;
                shown = rpt::pressOk(*host, d, "11/02/2026", "11/30/2026",
                                     [&](QWidget* dlg) { rpt::answerFor(*row, *host, dlg); });
                if (row->launch == reports::Launch::Panel) {
                    host->onModal([&](QDialog* v) {
                        rpt::capture(v, shown);
                        v->close();
                        return 0;
                    });
                    rpt::child<QRadioButton>(d, "optPatientType_0")->click();
                }
                return 0;
            });
            rpt::child<QPushButton>(&w, b.name)->click();
            if (why.isEmpty() && !shown.report) why = "no report shown " + host->lastText();
            else if (why.isEmpty() && shown.rows <= 0) why = "no rows";
            else if (why.isEmpty() && shown.pdf.isEmpty()) why = "no PDF text";
            if (!why.isEmpty()) failures << QString(b.name) + " " + b.code + ": " + why;
            ++run;
            ui::unloadAllForms();
            QCoreApplication::processEvents();
            suite::clsCodeSearch::setPicker({});
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
        QVERIFY(run >= 45);
    }

    // The films lending buttons open their dialogs.
    void filmReportButtonsOpenTheirDialogs() {
        auto& w = browserAt("DEMO");
        QStringList opened;
        for (int i = 0; i < 2; ++i)
            host->onModal([&](QDialog* d) {
                opened << d->objectName();
                return 0;
            });
        rpt::child<QPushButton>(&w, "cmdBorrowReport")->click();
        rpt::child<QPushButton>(&w, "cmdReturnReport")->click();
        QCOMPARE(opened, (QStringList{"frmBorrowReport", "frmReturnReport"}));
    }

    // What a site sees of the panel of one left button.
    void panelsBySite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("buttons");
        const QStringList financial{"cmdRadReport_12", "cmdRadReport_13", "cmdRadReport_14", "cmdRadReport_18",
                                    "cmdRadReport_17"};
        QTest::newRow("financial elsewhere") << "DEMO" << 3 << "pctFinancialReport" << financial;
        QTest::newRow("financial at GALDO: no efficiency")
            << "GALDO" << 3 << "pctFinancialReport" << financial.mid(0, 4);
        QTest::newRow("financial at DROMEK: referral fee and rebate")
            << "DROMEK" << 3 << "pctFinancialReport" << financial + QStringList{"cmdRadReport_21", "cmdRadReport_22"};
        QTest::newRow("financial at QIV: referral, portable, summary")
            << "QIV" << 3 << "pctFinancialReport"
            << financial + QStringList{"cmdRadReport_21", "cmdRadReport_19", "cmdRadReport_20"};
        QTest::newRow("census elsewhere: three")
            << "DEMO" << 1 << "pctDailyCensus" << QStringList{"cmdInDaily", "cmdOutDaily", "mnuCen"};
        QTest::newRow("census at HOBRIN: six")
            << "HOBRIN" << 1 << "pctDailyCensus"
            << QStringList{"cmdInDaily", "cmdOutDaily", "mnuCen", "cmdOutpatientCensus", "mnuCenSec", "mnuCensusDaily"};
        const QStringList radiology{"cmdRadReport_0", "cmdRadReport_1",  "cmdRadReport_2", "cmdRadReport_7",
                                    "cmdRadReport_3", "cmdBorrowReport", "cmdReturnReport"};
        QTest::newRow("radiology elsewhere") << "DEMO" << 0 << "mnuOtherReports" << radiology;
        QTest::newRow("radiology at SULVA: the 24-hour film report")
            << "SULVA" << 0 << "mnuOtherReports"
            << QStringList{"cmdRadReport_0", "cmdRadReport_1", "cmdRadReport_2",  "cmdRadReport_7",
                           "cmdRadReport_3", "cmdRadReport_9", "cmdBorrowReport", "cmdReturnReport"};
        QTest::newRow("inventory elsewhere")
            << "DEMO" << 4 << "pctInventory" << QStringList{"cmdInvDet", "cmdNonConsign"};
        QTest::newRow("cardiology at QIV")
            << "QIV" << 4 << "pctCardio"
            << QStringList{"cmdCardioLogBook", "cmbCardioIncomeReport", "Command4", "Command5", "Command6"};
        QTest::newRow("statistics at ARLO: the other statistics button")
            << "ARLO" << 2 << "pctVizivedurReport"
            << QStringList{"cmdProcedureReport", "cmdMosProcReport",     "cmdStatiscalReports", "Command1",
                           "Command2",           "cmdStatisticalbyDoc",  "cmdStatistical",      "cmdTopTen",
                           "cmdToptenDoc",       "cmdStatisticalReports"};
    }
    void panelsBySite() {
        QFETCH(QString, site);
        QFETCH(int, menu);
        QFETCH(QString, panel);
        QFETCH(QStringList, buttons);
        auto& w = browserAt(site);
        rpt::child<QToolButton>(&w, qPrintable("btnMenu1_" + QString::number(menu)))->click();
        QCOMPARE(seen(w, qPrintable(panel)), buttons);
        // Every other report panel is closed.
        for (QWidget* p : rpt::child(&w, "Picture1")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (p->objectName() != panel) QVERIFY2(!p->isVisibleTo(&w), qPrintable(p->objectName()));
    }

    // The rights reset disables the first five left buttons; each right
    // enables its own; the sixth is never disabled.
    void leftButtonsByRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QList<int>>("enabled");
        QTest::newRow("none") << "" << QList<int>{5};
        QTest::newRow("9: census") << "|9|" << QList<int>{1, 5};
        QTest::newRow("10: radiology and statistics") << "|10|" << QList<int>{0, 2, 5};
        QTest::newRow("31: financial") << "|31|" << QList<int>{3, 5};
        QTest::newRow("49: inventory") << "|49|" << QList<int>{4, 5};
    }
    void leftButtonsByRight() {
        QFETCH(QString, rights);
        QFETCH(QList<int>, enabled);
        auto& w = browserAt("DEMO");
        tst::TestDb::connection().execute("UPDATE tbRadioUserRights SET EmployeeRights = ? WHERE EmployeeID = ?",
                                          {rights, "RAD01"});
        security::ApplyUserRights();
        for (int i = 0; i < 6; ++i)
            QVERIFY2(rpt::child(&w, qPrintable("btnMenu1_" + QString::number(i)))->isEnabled() == enabled.contains(i),
                     qPrintable(QString::number(i)));
    }

    // Pressing the open panel's button again keeps its second-level panel;
    // another left button closes it and the description.
    void leftButtonsAndDescription() {
        auto& w = browserAt("DEMO");
        rpt::child<QToolButton>(&w, "btnMenu1_3")->click();
        rpt::child<QPushButton>(&w, "cmdRadReport_12")->click();
        QVERIFY(rpt::child(&w, "pctAssessmentReport")->isVisibleTo(&w));
        rpt::child<QToolButton>(&w, "btnMenu1_3")->click();
        QVERIFY(rpt::child(&w, "pctAssessmentReport")->isVisibleTo(&w));

        rpt::child<QToolButton>(&w, "btnMenu1_0")->click();
        QVERIFY(!rpt::child(&w, "pctAssessmentReport")->isVisibleTo(&w));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rpt::child(&w, "cmdRadReport_7"), &move);
        const QString text = rpt::child<QTextEdit>(&w, "txtDescription")->toPlainText();
        QVERIFY(text.startsWith("Radiologist Patient List\nDetermines which patient"));
        QVERIFY(text.endsWith("filtered by radiologists and given date range."));
        rpt::child<QToolButton>(&w, "btnMenu1_1")->click();
        QCOMPARE(rpt::child<QTextEdit>(&w, "txtDescription")->toPlainText(), QString());
    }

    // Unified sections: the row shows the user's sections and marks the
    // current one without switching; a click switches the session's
    // department and names it.
    void departmentRowSwitchesOnlyOnAClick() {
        session().DeptSetup.UnifiedSections = true;
        auto& w = browserAt("DEMO");
        w.resize(w.width() + 10, w.height());
        QCoreApplication::processEvents();
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        QRadioButton* other = nullptr;
        for (int i = 1; i <= 11; ++i) {
            auto* o = rpt::child<QRadioButton>(&w, qPrintable("optDepartment_" + QString::number(i)));
            if (o->isVisibleTo(&w) && o->text() == "XR") QVERIFY(o->isChecked());
            else if (o->isVisibleTo(&w) && !other) other = o;
        }
        QVERIFY(other);
        other->click();
        QCOMPARE(session().CurrentRevenueID, other->text());
        QCOMPARE(rpt::child<QLabel>(&w, "lblLabel_11")->text(), "(" + session().CurrentSectionName + ")");
    }

    // Without the department row the band still names the current section
    // (never a placeholder), and the window takes the screen's available
    // area itself, so it fits the screen also where no window manager
    // maximizes it (a bare X server).
    void bandAndSizeWithoutAWindowManager() {
        session().DeptSetup.UnifiedSections = false;
        auto& w = frmReportBrowser::instance();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.geometry(), w.screen()->availableGeometry());
        // Made before the session knew its hospital and section, as at start-up.
        const QString hospital = session().HospitalInfo.Company;
        session().HospitalInfo.Company = "Elsewhere Hospital";
        w.show();
        QVERIFY(!session().CurrentSectionName.isEmpty());
        QCOMPARE(rpt::child<QLabel>(&w, "lblLabel_11")->text(), "(" + session().CurrentSectionName + ")");
        QCOMPARE(w.windowTitle(), "Elsewhere Hospital -  Report Browser");
        session().HospitalInfo.Company = hospital;
    }

    // A picture of the menu with the statistics panel and its second level
    // open when VIZIVEDUR_SCREENSHOT names a folder; docs/report-menu.png
    // comes from here.
    void screenshot() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        session().DeptSetup.UnifiedSections = true;
        auto& w = browserAt("ARLO");
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 800);
        rpt::child<QToolButton>(&w, "btnMenu1_2")->click();
        rpt::child<QPushButton>(&w, "cmdStatisticalReports")->click();
        QCoreApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(folder + "/report-menu.png"));
    }
};

RIS_TEST(TstReportBrowser)
#include "tst_reportbrowser.moc"
