// The search facade over the radiology classes library: a look-up through a
// library object with the common search list, the patient list, and the
// library objects shared by the facade instances.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsInterpretation.h>
#include <lookup/clsRadioSearch.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tst::TestDb;

class TstFacade : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        session().CurrentRevenueID = "XR";
    }

    void searchListingThroughTheCommonList() {
        ui::ScriptedUiHost host;
        lookup::clsRadioSearch f;
        f.Initialize_Classes();
        f.RevenueID = "XR";
        // ViewMode 0 never opens a window.
        QVERIFY(!f.SearchListing("RAY", 202, 0));
        QVERIFY(f.SearchListing("xr", 202, 0));
        QCOMPARE(f.Section()->Description, QString("X-RAY"));
        QString caption;
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            g->setRow(lt::findRow(*g, 2, "US"));
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        QVERIFY(f.SearchListing("SOUND", 202, 1));
        QCOMPARE(f.Section()->Code, QString("US"));
        // No match: False without a message.
        QVERIFY(!f.SearchListing("NOTHING", 202, 1));
        QVERIFY(host.shown.isEmpty());
        QVERIFY(!f.SearchListing("X", 999, 1));
    }

    void patientListingWithBacktickedText() {
        ui::ScriptedUiHost host;
        lookup::clsRadioSearch f;
        f.Initialize_Classes();
        f.RevenueID = "XR";
        auto& c = db::connection();
        QString sentText;
        bool currentVisible = false;
        host.onModal([&](QDialog* d) {
            currentVisible = d->findChild<QCheckBox*>("chkCurrent")->isVisible();
            c.setRecording(true);
            c.clearSent();
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            box->setText("O'NE");
            QTest::keyClick(box, Qt::Key_Return);
            sentText = c.sent().value(0).args.value(3).toString();
            c.setRecording(false);
            auto* g = lt::gridOf(d, "grdTable");
            lt::doubleClickCell(g, 1, 2);
            return d->result();
        });
        QVERIFY(f.PatientListing("", 204, 1));
        QVERIFY(currentVisible);
        QCOMPARE(sentText, QString("O`NE"));
        QCOMPARE(f.Outpatient()->HospNum, QString("L0003"));
        QCOMPARE(f.Outpatient()->IdNum, QString("810002B"));
    }

    // One facade going away leaves the library objects of another in place.
    void libraryObjectsOutliveAnyOneFacade() {
        lookup::clsRadioSearch keeper;
        keeper.Initialize_Classes();
        {
            lookup::clsRadioSearch other;
            QVERIFY(other.FileNumFound("X-000101"));
        }
        QVERIFY(keeper.FileNum() != nullptr);
        QVERIFY(keeper.FileNumFound("X-000101"));
        QVERIFY(!keeper.FileNumFound("X-999"));
    }

    void interpretationLooksUpRadiologists() {
        ui::ScriptedUiHost host;
        QString caption;
        host.onModal([&](QDialog* d) {
            caption = d->findChild<QLabel*>("lblSTitle")->text();
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        lookup::clsInterpretation i;
        QVERIFY(i.Validate("LD01"));
        QCOMPARE(i.LastName, QString("SANTOS"));
        QVERIFY(!i.Validate("SANT"));
        QCOMPARE(caption, QString("Radiologists"));
        QCOMPARE(i.Code(), QString());
    }
};

RIS_TEST(TstFacade)
#include "tst_facade.moc"
