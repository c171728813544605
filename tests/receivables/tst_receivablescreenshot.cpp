// Writes a picture of the receivable entry on the demo database (a billed
// admission with an X-ray exam entered) when VIZIVEDUR_SCREENSHOT names a
// folder; docs/receivable-entry.png comes from here.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <charging/chargegrid.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <receivables/ReceivableQueries.h>
#include <receivables/frmReceivableEntry.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

// Test class whose one slot renders the receivable entry window with a charge entered and saves it
// as a PNG.
class TstReceivableScreenshot : public QObject {
    Q_OBJECT
private slots:
    // The scripted host stands in for message boxes, so any message the entry raises is recorded
    // rather than blocking, and the check further down can fail on it.
    void receivableEntry() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        // With no folder named, the test is skipped before any database or window work is done.
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        // The database is rebuilt from scratch and the demo data loaded before login, so the
        // billed admission searched below exists.
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("ADMIN", "admin");
        ui::ScriptedUiHost host;
        // The host is a local object, so it is detached again before the method returns to leave
        // no dangling pointer behind.
        ui::setHost(&host);
        Session& s = session();
        // The department must be selectable, since the radiology setup is loaded for whatever
        // revenue ID the selection left on the session.
        QVERIFY(common::SelectDepartment("XR"));
        common::LoadRadioSetup(s.CurrentRevenueID);
        // Fresh code-search and drug objects are put on the session before the window opens.
        s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
        s.DrugInfo = std::make_shared<suite::clsDrug>();

        // The demo's billed admission, as the search lists it.
        const db::Recordset r = receivables::BilledPatients("9200006");
        // Exactly one billed patient must match the number, or the fields read below would belong
        // to an arbitrary row.
        QCOMPARE(r.rowCount(), 1);
        receivables::BilledPatient p;
        p.HospNo = r.text("HospNum");
        p.OPDNo = r.text("IdNum");
        p.LastName = r.text("LastName");
        p.FirstName = r.text("FirstName");
        p.MiddleName = r.text("MiddleName");
        p.RoomNo = r.text("RoomID");
        p.Account = r.text("AccountNum");
        // The window is a single shared instance that receives the patient through HandOver before
        // it is shown.
        auto& w = receivables::frmReceivableEntry::instance();
        w.HandOver(p);
        // A fixed size keeps the saved picture the same size from run to run.
        w.resize(1100, 820);
        w.show();
        // Pending events are processed so the shown window is laid out before the grid is driven.
        QApplication::processEvents();
        charging::ChargeGrid& g = w.chargeGrid();
        // Row 1, column 1 is the first data cell, and entering it opens the cell editor.
        g.setCell(1, 1);
        g.enterCell();
        // The department code is entered first and then the exam code, each confirmed with Return
        // in the same editor, which must still be visible before each one.
        for (const char* text : {"XR", "OXR01"}) {
            QVERIFY(g.entry()->isVisible());
            // Selecting all and deleting clears whatever the editor held from the previous step.
            g.entry()->selectAll();
            g.entry()->del();
            QTest::keyClicks(g.entry(), text);
            QTest::keyClick(g.entry(), Qt::Key_Return);
        }
        // No message may have been shown, and if one was, its text becomes the failure message.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        // A non-empty column 6 on row 1 of the table shows that the exam actually reached the
        // charge table.
        QVERIFY(!tst::ctl<FlexGrid>(w, "grdTable")->TextMatrix(1, 6).isEmpty());
        // The window is processed once more so the grab below captures the painted result.
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(folder + "/receivable-entry.png"));
        // Forms are unloaded and the host detached so no later test sees this window or this local
        // host.
        ui::unloadAllForms();
        ui::setHost(nullptr);
    }
};

RIS_TEST(TstReceivableScreenshot)
#include "tst_receivablescreenshot.moc"
