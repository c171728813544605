// Writes a picture of the ward-request inbox on the demo day (1200x760) when
// VIZIVEDUR_SCREENSHOT names a folder; docs/ward-request-inbox.png comes from here.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <platform/uihost.h>
#include <session/session.h>
#include <intake/frmNursingRequest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

class TstInboxScreenshot : public QObject {
    Q_OBJECT
private slots:
    // The X-ray section's open ward requests, the STAT request of an admission picked.
    void inboxOnTheDemoDay() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("TECH01", "tech01");
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        s.CurrentSectionName = "X-RAY";
        s.AutoLoadPendingRequest = true;
        ui::ScriptedUiHost host;
        auto& w = intake::frmNursingRequest::instance();
        w.setWindowTitle("X-RAY PENDING REQUESTS ");
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() > 1);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(1);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(1);
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->Click();
        w.resize(1200, 760);
        w.show();
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(folder + "/ward-request-inbox.png"));
        intake::frmNursingRequest::Unload();
    }
};

RIS_TEST(TstInboxScreenshot)
#include "tst_inboxscreenshot.moc"
