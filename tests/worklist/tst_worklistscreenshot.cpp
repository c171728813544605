// Writes a picture of the work-list on the demo day (1400x820) when
// VIZIVEDUR_SCREENSHOT names a folder; docs/worklist.png comes from here.
#include "support/controls.h"
#include <platform/controls.h>
#include "worklisttest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <worklist/frmRequestStatus.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTest>

// Each test saves a grab of one form as a PNG into the folder named by VIZIVEDUR_SCREENSHOT, and
// is skipped when that variable is unset.
class TstWorklistScreenshot : public QObject {
    Q_OBJECT
private slots:
    void worklistOnTheDemoDay() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        // Skipping instead of failing keeps ordinary runs from writing files or reporting an
        // error.
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("RAD01", "rad01");
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.DeptSetup.UnifiedSections = true;
        s.UnitAccess.PrevResults = true;
        s.Right38 = true;
        s.SearchAllDate = true;
        // The stored setting is written before the form is fetched, so the picture does not depend
        // on what an earlier run left behind.
        platform::SaveSetting("QUORRAVIZIVEDUR", "FRMSTATUSPATIENTLIST", "ORDERFIELDS", "0");
        // The scripted host lives on the stack until the test returns, which is after Unload.
        ui::ScriptedUiHost host;
        auto& w = frmStatusPatientList::instance();
        // The section boxes form a control array indexed 1 to 4, and all four are checked.
        for (int i = 1; i <= 4; ++i) tst::ctl<QCheckBox>(w, ui::arrayName("chkRevenues", i))->setChecked(true);
        // Going back five days from the end date gives a six-day range: an end of 12 Dec gives a
        // start of 7 Dec.
        tst::ctl<QDateEdit>(w, "dtSearchStartDate")
            ->setDate(tst::ctl<QDateEdit>(w, "dtSearchEndDate")->date().addDays(-5));
        // Search runs before show, so the grid is already filled when it is painted.
        w.Search();
        w.resize(1400, 820);
        w.show();
        // Processing events lets the resize and the first paint happen before grab() renders the
        // form.
        QApplication::processEvents();
        // mkpath creates any missing parent folders and also succeeds when the folder already
        // exists.
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(folder + "/worklist.png"));
        // Unloading drops the single instance, so a later test fetches a fresh form.
        frmStatusPatientList::Unload();
    }

    // docs/request-status.png: the X-ray requests of the demo week, a processed row picked.
    void requestStatusOnTheDemoDay() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("RAD01", "rad01");
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        ui::ScriptedUiHost host;
        auto& w = worklist::frmRequestStatus::instance();
        // Six days back from the end date gives a seven-day range of requests.
        tst::ctl<QDateEdit>(w, "dtStartDate")->setDate(tst::ctl<QDateEdit>(w, "DTEndDate")->date().addDays(-6));
        w.LoadPendingRequests();
        // The loop starts at row 1 and stops at the first row whose status is "X"; selecting that
        // row and emitting Click stands in for the user's click.
        for (int r = 1; r < tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows(); ++r)
            if (tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(r, worklist::rsStatus) == "X") {
                tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(r);
                tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(r);
                emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->Click();
                break;
            }
        w.resize(1300, 760);
        w.show();
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(folder + "/request-status.png"));
        worklist::frmRequestStatus::Unload();
    }
};

RIS_TEST(TstWorklistScreenshot)
#include "tst_worklistscreenshot.moc"
