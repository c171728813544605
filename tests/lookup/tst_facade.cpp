// The search facade over the radiology classes library: a look-up through a
// library object with the common search list, the patient list, and the
// library objects shared by the facade instances.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsInterpretation.h>
#include <lookup/clsRadioSearch.h>
#include <platform/processstate.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/RegistrationLibrary.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

using tst::TestDb;

namespace {

// A registration library as a workstation may install it: it records what it
// was given, or refuses the connection or its start.
struct FakeRegistration : suite::RegistrationLibrary {
    enum Mode { Works, RefusesConnection, FailsToStart };
    static inline Mode mode = Works;
    static inline QString criteria, user;
    static inline int started = 0;
    void setInitDLLConnection(db::Connection&) override {
        if (mode == RefusesConnection) throw std::runtime_error("Class not registered");
    }
    void initsetup() override {
        if (mode == FailsToStart) throw std::runtime_error("The registration window could not open.");
        criteria = SearchCriteria;
        user = UserID;
        ++started;
    }
};

} // namespace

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
        // No match: False, and the user is told.
        QVERIFY(!f.SearchListing("NOTHING", 202, 1));
        QCOMPARE(host.lastText(), QString("Item does not exists."));
        QCOMPARE(host.shown.size(), 1);
        QVERIFY(!f.SearchListing("X", 999, 1));
    }

    // The employee object's record names the employee found.
    void employeeRecordNamesTheEmployee() {
        lookup::clsRadioSearch f;
        QVERIFY(f.SearchListing("tech01", 203, 0));
        const suite::RadioLibraryObject* e = f.Employee();
        QCOMPARE(QStringList({e->Code, e->LastName, e->FirstName, e->MiddleName}),
                 QStringList({"TECH01", "REYES", "JUAN", "CRUZ"}));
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

    // "Register New Patient" of the out-patient list starts the registration
    // library with the search text; without the library (or when it refuses
    // the connection) the user is told it is not installed, and a failure of
    // its start shows its description. The list stays open.
    void registerNewPatient_data() {
        QTest::addColumn<int>("library"); // -1: none installed
        QTest::addColumn<QString>("message");
        QTest::newRow("not installed") << -1 << "Quellin DLL is not properly installed.";
        QTest::newRow("connection refused")
            << int(FakeRegistration::RefusesConnection) << "Quellin DLL is not properly installed.";
        QTest::newRow("installed") << int(FakeRegistration::Works) << "";
        QTest::newRow("start fails") << int(FakeRegistration::FailsToStart)
                                     << "The registration window could not open.";
    }
    void registerNewPatient() {
        QFETCH(int, library);
        QFETCH(QString, message);
        FakeRegistration::criteria.clear();
        FakeRegistration::user = "SOMEONE";
        FakeRegistration::started = 0;
        if (library < 0) suite::InstallRegistrationLibrary({});
        else {
            FakeRegistration::mode = FakeRegistration::Mode(library);
            suite::InstallRegistrationLibrary([] { return std::make_unique<FakeRegistration>(); });
        }
        auto uninstall = qScopeGuard([] { suite::InstallRegistrationLibrary({}); });
        ui::ScriptedUiHost host;
        lookup::clsRadioSearch f;
        f.Initialize_Classes();
        f.RevenueID = "XR";
        bool visible = false, stayedOpen = false;
        host.onModal([&](QDialog* d) {
            d->findChild<QLineEdit*>("txtSearch")->setText("SANTOS");
            auto* cmd = d->findChild<QPushButton*>("cmdRegister");
            visible = cmd->isVisible() && cmd->isEnabled();
            cmd->click();
            stayedOpen = d->result() == 0 && d->findChild<QLineEdit*>("txtSearch")->text() == "SANTOS";
            d->findChild<QPushButton*>("cmdClose")->click();
            return d->result();
        });
        QVERIFY(!f.PatientListing("", 204, 1));
        QVERIFY(visible);
        QVERIFY(stayedOpen);
        QCOMPARE(host.lastText(), message);
        if (!message.isEmpty()) {
            QCOMPARE(host.shown.last().title, QString("Vizivedur"));
            QCOMPARE(host.shown.last().style, int(ui::vbOKOnly));
        }
        const bool started = library == int(FakeRegistration::Works);
        QCOMPARE(FakeRegistration::started, started ? 1 : 0);
        if (started) {
            QCOMPARE(FakeRegistration::criteria, QString("SANTOS"));
            QCOMPARE(FakeRegistration::user, QString());
        }
    }

    // A search object made where it is needed (a window's "..." or Enter)
    // finds with the library's objects, made by the first search object:
    // the exam build window's section, a file number, an employee.
    void aNewSearchObjectFindsWithoutBeingPrepared_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("code");
        QTest::newRow("section") << 202 << "CT"
                                 << "CT";
        QTest::newRow("employee") << 203 << "RAD01"
                                  << "RAD01";
    }
    void aNewSearchObjectFindsWithoutBeingPrepared() {
        QFETCH(int, kind);
        QFETCH(QString, criteria);
        QFETCH(QString, code);
        lookup::clsRadioSearch f;
        f.RevenueID = "XR";
        QVERIFY(f.SearchListing(criteria, kind, 1));
        QCOMPARE((kind == 202 ? f.Section() : f.Employee())->Code, code);
        QVERIFY(f.FileNumFound("X-000101"));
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

    // The library objects are the facades' own: the process releasing its
    // process-wide objects first (as its end does, in whatever order) takes
    // nothing from a facade that still lives, and that facade goes cleanly.
    void libraryObjectsLiveWithTheirFacadeWhateverTheProcessReleasesFirst() {
        auto keeper = std::make_unique<lookup::clsRadioSearch>();
        platform::resetProcessState();
        QVERIFY(keeper->FileNum() != nullptr);
        QVERIFY(keeper->FileNumFound("X-000101"));
        keeper.reset();
        // A facade made afterwards has the objects again.
        lookup::clsRadioSearch next;
        QVERIFY(next.FileNum() != nullptr);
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
