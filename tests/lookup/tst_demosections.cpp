// The demo department as the program reads it: each section under its
// standard section number, the cash-basis clearance of the demo patients for
// X-ray and CT items, and a nuclear-medicine exam found in its own tables.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <db/db.h>
#include <lookup/clsLoadExam.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using tst::TestDb;

// Each test gets a fresh database with the demo data, a login as ADMIN and its own scripted UI
// host, and reads the section state from session() after common::SelectDepartment. A test's
// session changes, such as Setting49 or UserEmployeeCode, are made again by every test that relies
// on them.
class TstDemoSections : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        // The host is made per test and deleted in cleanup, so a modal handler set in one test
        // never answers a window of the next.
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        delete host;
        host = nullptr;
    }

    // Each row pairs a revenue code with its expected section number and form name. For example,
    // "NU" must give 7 from GetRevenuetype, and after selection CurrentGtype must be "7" and
    // CurrentDeptForm "NUCLEAR".
    void sectionNumbers_data() {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("form");
        QTest::newRow("CT scan") << "CT" << 1 << "CTSCAN";
        QTest::newRow("X-ray") << "XR" << 2 << "XRAY";
        QTest::newRow("ultrasound") << "US" << 3 << "ULTRA";
        QTest::newRow("MRI") << "MR" << 4 << "MRI";
        QTest::newRow("mammography") << "MM" << 5 << "MAMMO";
        QTest::newRow("OB ultrasound") << "OB" << 6 << "OBULTRA";
        QTest::newRow("nuclear medicine") << "NU" << 7 << "NUCLEAR";
    }
    void sectionNumbers() {
        QFETCH(QString, revenue);
        QFETCH(int, number);
        QFETCH(QString, form);
        // The number from GetRevenuetype must match the one SelectDepartment stores as text in
        // CurrentGtype, so both ways of reading a section agree.
        QCOMPARE(common::GetRevenuetype(revenue, true), number);
        QVERIFY(common::SelectDepartment(revenue));
        QCOMPARE(session().CurrentRevenueID, revenue);
        QCOMPARE(session().CurrentGtype, QString::number(number));
        QCOMPARE(session().CurrentDeptForm, form);
    }

    // With the cash-basis rule on, the ICU patient 9100002 (under cash basis
    // for X-ray, cleared for CT) may have unrestricted X-ray items only and
    // any CT item, whichever section is current.
    void clearanceOfTheDemoPatients_data() {
        // The current section is selected before the check, while the revenue is the item's own
        // section. The rows can therefore test an item from a section that is not current.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("X-ray, unrestricted item") << "XR"
                                                  << "XR"
                                                  << "DXR01"
                                                  << "9100002" << true;
        QTest::newRow("X-ray, restricted item") << "XR"
                                                << "XR"
                                                << "DXR02"
                                                << "9100002" << false;
        // The CT row with an X-ray item still refuses DXR02, the same as the row where X-ray is
        // current. The refusal follows the item's section, not the current one.
        QTest::newRow("X-ray item while CT is current") << "CT"
                                                        << "XR"
                                                        << "DXR02"
                                                        << "9100002" << false;
        QTest::newRow("CT, restricted item, cleared") << "CT"
                                                      << "CT"
                                                      << "DCT01"
                                                      << "9100002" << true;
        QTest::newRow("CT item while X-ray is current") << "XR"
                                                        << "CT"
                                                        << "DCT01"
                                                        << "9100002" << true;
        // 9100001 and 910001B get the restricted DXR02, so the refusal depends on the patient as
        // well as the item.
        QTest::newRow("X-ray, patient without flags") << "XR"
                                                      << "XR"
                                                      << "DXR02"
                                                      << "9100001" << true;
        QTest::newRow("X-ray, out-patient") << "XR"
                                            << "XR"
                                            << "DXR02"
                                            << "910001B" << true;
        // An item code that is not in the demo data is refused, not allowed.
        QTest::newRow("X-ray, unknown item") << "XR"
                                             << "XR"
                                             << "NOSUCH"
                                             << "9100002" << false;
    }
    void clearanceOfTheDemoPatients() {
        QFETCH(QString, current);
        QFETCH(QString, revenue);
        QFETCH(QString, item);
        QFETCH(QString, idNum);
        QFETCH(bool, allowed);
        QVERIFY(common::SelectDepartment(current));
        // Setting49 set to "1" switches on the cash-basis rule that every row's expectation
        // assumes.
        session().RisSettings.Setting49 = "1";
        QCOMPARE(common::IsExamAllowed(revenue, item, idNum), allowed);
    }

    // A nuclear-medicine exam is looked up in the nuclear tables: the price
    // list of "NU", the nuclear exam master for its fixed rate, ICU rate and
    // clearance.
    void nuclearMedicineExam() {
        // NU must be current before LoadExam, since the exam is looked up in that section's
        // tables.
        QVERIFY(common::SelectDepartment("NU"));
        lookup::clsLoadExam exam;
        exam.LoadExam("DNU01");
        QVERIFY(exam.Found());
        QCOMPARE(exam.Exam(), QString("THYROID SCAN (DEMO)"));
        QCOMPARE(exam.Section(), QString("NUCLEAR MEDICINE"));
        QCOMPARE(exam.RateB(), platform::Money::whole(4300));
        QCOMPARE(exam.Classification(), QString("B"));
        QVERIFY(!exam.FixRate());
        // ISExamFixRate takes the revenue and code itself, and for DNU01 it agrees with FixRate()
        // of the loaded exam.
        QVERIFY(!exam.ISExamFixRate("NU", "DNU01"));
        QVERIFY(exam.ISExamFixRate("NU", "DXR01")); // not a nuclear exam: found nowhere
        // The same exam has a different ICU rate for "S" and "P" (5000 and 4800) and a third rate,
        // RateI, of 4600. Each must be read from its own column.
        QCOMPARE(common::GetICURate("DNU01", "ICURate", "S"), platform::Money::fromDouble(5000.0));
        QCOMPARE(common::GetICURate("DNU01", "ICURate", "P"), platform::Money::fromDouble(4800.0));
        QCOMPARE(common::GetRateI("DNU01", "RateI"), platform::Money::fromDouble(4600.0));

        // The cash-basis rule is switched on only after the rates are checked, and just before the
        // clearance checks.
        session().RisSettings.Setting49 = "1";
        QString nu = "NU";
        // 9100002 has no nuclear flag (cleared); 8100001 is under cash basis for nuclear medicine.
        QVERIFY(common::IsExamAllowed(nu, "DNU01", "9100002"));
        QVERIFY(!common::IsExamAllowed(nu, "DNU01", "8100001"));
    }

    // Every section names request and result tables that exist, so the
    // being-typed mark and the result-body search work on the demo database.
    void sectionTablesExist() {
        // The rows are ordered by RevenueID, so a failure names the first section in code order.
        db::Recordset r =
            db::open("SELECT RevenueID, RequestTableName, resultTableName FROM tbVizivedurRevenues ORDER BY RevenueID");
        // A non-empty result means the loop checks at least one section; an empty table would
        // otherwise pass.
        QVERIFY(!r.isEmpty());
        for (; !r.eof(); r.moveNext()) {
            for (const char* column : {"RequestTableName", "resultTableName"}) {
                const QString table = r.text(column);
                // "WHERE 1 = 0" counts no rows, so the result is "0" only if the statement ran
                // against the named table. The message names the revenue and the table that
                // failed.
                QVERIFY2(db::open("SELECT COUNT(*) AS n FROM " + table + " WHERE 1 = 0").text("n") == "0",
                         qPrintable(r.text("RevenueID") + ": " + table));
            }
        }
    }

    // The employee code is stored on the request as its being-typed mark. Clearing it with an
    // empty code makes isRequestOngoing answer "N".
    void beingTypedMarkRoundTrip() {
        session().UserEmployeeCode = "RAD01";
        clsFunction f;
        f.UpdateRequestAsOngoingResult("L9001", "L0001", "XR", "RAD01");
        QCOMPARE(db::open("SELECT isResultOngoing FROM tbVizivedurRequests WHERE RequestNum = 'L9001'").text(0),
                 QString("RAD01"));
        QCOMPARE(f.isRequestOngoing("L9001", "L0001", "XR", "RAD01"), QString("RAD01"));
        f.UpdateRequestAsOngoingResult("L9001", "L0001", "XR", QString());
        QCOMPARE(f.isRequestOngoing("L9001", "L0001", "XR", "RAD01"), QString("N"));
        // COALESCE treats a NULL mark the same as an empty one, so the count finds only requests
        // that still carry a mark after clearing.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurRequests WHERE COALESCE(isResultOngoing, '') <> ''")
                     .text("n"),
                 QString("0"));
    }
};

RIS_TEST(TstDemoSections)
#include "tst_demosections.moc"
