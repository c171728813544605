// The demo database walks the department's day: each role logs in and finds
// its commands enabled, the radiologists reach their sections, the settings
// and set-up rows the road needs are on, supplies are priced, the demo
// out-patients have e-mail addresses, and no drafted or verified request is
// without its stored result.
#include "shell/shellfixture.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QTest>

namespace demotst {

int count(const QString& sql, const db::Params& p = {}) { return db::open(sql, p).valueAt(0, 0).toInt(); }

bool enabled(const QObject& window, const QString& name) {
    const QObject* o = window.findChild<QObject*>(name);
    if (!o) qFatal("%s has no control %s", qPrintable(window.objectName()), qPrintable(name));
    return o->property("enabled").toBool();
}

} // namespace demotst
using demotst::count;
using demotst::enabled;

class TstDemoDatabase : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { shelltest::finish(); }

    // Each demo user logs in with the password README gives and finds the
    // commands of the role enabled, and not those of another role.
    void eachRoleHasTheCommandsItNeeds_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("withheld");
        QTest::newRow("receptionist") << "REC01"
                                      << QStringList{"cmdCharge", "btnInRequest", "btnAssessment", "btnRequestStatus"}
                                      << QStringList{"cmdMain_0", "mnuCancelResult", "cmdSlip"};
        QTest::newRow("cashier") << "CASH01" << QStringList{"btnAssessment", "btnAssessmentStatus", "cmdSlip"}
                                 << QStringList{"cmdCharge", "cmdMain_0"};
        QTest::newRow("radiologist of X-ray and CT")
            << "RAD01" << QStringList{"cmdMain_0", "btnInterpretation", "mnuCancelResult"}
            << QStringList{"cmdCharge", "btnAssessment"};
        QTest::newRow("radiologist of the other sections")
            << "RAD02" << QStringList{"cmdMain_0", "mnuCancelResult"} << QStringList{"cmdCharge"};
        QTest::newRow("technologist") << "TECH01" << QStringList{"cmdCharge", "btnInRequest", "btnRequestStatus"}
                                      << QStringList{"mnuCancelResult"};
        QTest::newRow("administrator") << "ADMIN"
                                       << QStringList{"cmdCharge", "cmdMain_0", "btnAssessment", "cmdUserlogs"}
                                       << QStringList{};
    }
    void eachRoleHasTheCommandsItNeeds() {
        QFETCH(QString, user);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, withheld);
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, user, user.toLower());
        QVERIFY2(w, qPrintable(host.lastText()));
        for (const QString& c : granted) QVERIFY2(enabled(*w, c), qPrintable(user + " lacks " + c));
        for (const QString& c : withheld) QVERIFY2(!enabled(*w, c), qPrintable(user + " has " + c));
    }

    // What the radiologists need beyond the main window's commands: result
    // verification, e-mail and printing of results, the dictionary, the
    // verification rights of their sections and their doctor rows.
    void radiologistsReachTheirSections_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("RAD01") << "RAD01"
                               << "LD01" << QStringList{"XR", "CT"};
        QTest::newRow("RAD02") << "RAD02"
                               << "LD02" << QStringList{"US", "MR", "MM", "OB", "NU"};
    }
    void radiologistsReachTheirSections() {
        QFETCH(QString, user);
        QFETCH(QString, doctor);
        QFETCH(QStringList, sections);
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        const db::Recordset r =
            db::open("SELECT EmployeeRights, RadioSectionID FROM tbRadioUserRights WHERE EmployeeID = ?", {user});
        QCOMPARE(r.rowCount(), 1);
        for (const char* right : {"|4|", "|6|", "|35|", "|39|", "|41|"})
            QVERIFY2(r.text("EmployeeRights").contains(QLatin1String(right)), right);
        QCOMPARE(r.text("RadioSectionID"), "|" + sections.join('|') + "|");
        QCOMPARE(db::open("SELECT DoctorID FROM tbCoDoctor WHERE userid = ?", {user}).text(0), doctor);
        const QString verify = db::open("SELECT Access FROM tbVerifyRights WHERE EmployeeId = ?", {user}).text(0);
        for (const QString& s : sections) {
            const QString gtype = db::open("SELECT Gtype FROM tbVizivedurRevenues WHERE RevenueID = ?", {s}).text(0);
            QVERIFY2(("|" + verify + "|").contains("|" + gtype + "|"), qPrintable(s));
            // A section a radiologist reads is reached from the list windows.
            QCOMPARE(db::open("SELECT UnifiedSections FROM tbRadioSetup WHERE Department = ?", {s}).text(0),
                     QString("1"));
        }
        // The demo day's results of other radiologists' sections are not his.
        QCOMPARE(
            count("SELECT COUNT(*) FROM tbVizivedurRequests WHERE VerifiedBy = ? AND RadCode <> ?", {user, doctor}), 0);
        QVERIFY(count("SELECT COUNT(*) FROM tbVizivedurRequests WHERE VerifiedBy = ?", {user}) > 0);
    }

    // The settings and set-up rows of the road: spell check and tables in the
    // result window, e-mail details, verification by password, request forms
    // printed with the slip, walk-ins, in every section.
    void settingsAndSetUpRowsOfTheRoad() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        for (int id : {2, 4, 21, 43, 44})
            QCOMPARE(db::open("SELECT SettingValue FROM tbrissettings WHERE SettingID = ?", {id}).text(0),
                     QString("1"));
        // Result e-mails go out from a sender of the demo's own.
        QCOMPARE(db::open("SELECT SettingValue FROM tbrissettings WHERE SettingID = 18").text(0),
                 QString("results@demo-hospital.example"));
        const int sections = count("SELECT COUNT(*) FROM tbVizivedurRevenues");
        QCOMPARE(sections, 7);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioSetup WHERE VerifyByPassword = '1' AND "
                       "OPDRequestForm = '1' "
                       "AND CashRequestForm = '1' AND AdmRequestForm = '1' AND AutoPrintForms = "
                       "'1' AND WalkIn = '1'"),
                 sections);
        QCOMPARE(db::open("SELECT IsAllowWalkInEntry FROM tbHospitalInfo").text(0), QString("1"));
        // Case numbers at the X-ray section, unique within it.
        QVERIFY(count("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'XR' AND "
                      "AccessNum IS NOT NULL") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM (SELECT AccessNum FROM tbVizivedurRequests WHERE "
                       "AccessNum IS NOT NULL "
                       "GROUP BY RevenueID, AccessNum HAVING COUNT(*) > 1) d"),
                 0);
    }

    // Every supply in stock has a selling price for admissions and
    // out-patients; the central supply's syringe is charged at 15.00.
    void suppliesArePriced() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        QVERIFY(count("SELECT COUNT(*) FROM tbInvent") >= 2);
        QCOMPARE(count("SELECT COUNT(*) FROM tbInvent WHERE COALESCE(SellingPriceIn, 0) <= 0 OR "
                       "COALESCE(SellingPriceOut, 0) <= 0"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBillExamListing b JOIN tbInvent i ON i.LocationID = "
                       "b.LocationID "
                       "WHERE b.ItemID = 'CS' AND i.ItemID = '5002' AND i.SellingPriceOut = 15"),
                 1);
    }

    // With unified sections a code typed on a charge line is looked up in
    // every section's price list: each code is there once, so it is found
    // without the search dialog.
    void eachPriceListCodeIsFoundOnce() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        QCOMPARE(count("SELECT COUNT(*) FROM (SELECT ItemID FROM tbBillExamListing GROUP BY ItemID "
                       "HAVING COUNT(*) > 1) d"),
                 0);
        for (const char* code : {"XR", "CT", "US", "MD", "CS", "OXR01", "OCT01", "OEM01"})
            QCOMPARE(count("SELECT COUNT(*) FROM tbBillExamListing WHERE ItemID = ?", {QString::fromLatin1(code)}), 1);
    }

    // The demo out-patients README names, with open visits and e-mail
    // addresses; the e-mail service fee; the walk-in patient.
    void patientsOfTheRoad_data() {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("visit");
        QTest::newRow("REYES") << "REYES"
                               << "ANTONIO"
                               << "910010B";
        QTest::newRow("VILLAR") << "VILLAR"
                                << "LIZA"
                                << "910011E";
    }
    void patientsOfTheRoad() {
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        QFETCH(QString, visit);
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        const db::Recordset m =
            db::open("SELECT m.HospNum FROM tbMaster m JOIN tbOutPatient o ON o.HospNum = m.HospNum "
                     "WHERE m.LastName = ? AND m.FirstName = ? AND o.IdNum = ? AND o.DcrDate IS NULL",
                     {lastName, firstName, visit});
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbMaster WHERE LastName = ?", {lastName}),
                 1); // typed, found alone
        QCOMPARE(count("SELECT COUNT(*) FROM tbRISPatientEmailAddresses WHERE HospNum = ? AND "
                       "EmailAddress LIKE '%@%'",
                       {m.text(0)}),
                 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBillExamListing WHERE isEmailCharge = '1' AND RateA > 0"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbMaster m WHERE m.LastName = 'MAGPAYO' AND NOT EXISTS "
                       "(SELECT 1 FROM tbOutPatient o WHERE o.HospNum = m.HospNum)"),
                 1);
    }

    // No request is drafted or verified without its stored result in its
    // section's result table and its row among the results; a verified one's
    // result names its verifier.
    void noResultStatusWithoutItsResult() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        const db::Recordset sections =
            db::open("SELECT RevenueID, resultTableName FROM tbVizivedurRevenues ORDER BY RevenueID");
        QCOMPARE(sections.rowCount(), 7);
        int checked = 0;
        for (int i = 0; i < sections.rowCount(); ++i) {
            const QString revenue = sections.textAt(i, "RevenueID"), table = sections.textAt(i, "resultTableName");
            const int withStatus = count("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID "
                                         "= ? AND Status IN ('V', 'Y')",
                                         {revenue});
            QVERIFY2(withStatus > 0, qPrintable(revenue));
            checked += withStatus;
            QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurRequests q WHERE q.RevenueID = ? AND "
                           "q.Status IN ('V', 'Y') "
                           "AND NOT EXISTS (SELECT 1 FROM " +
                               table +
                               " r WHERE r.RequestNum = q.RequestNum "
                               "AND COALESCE(r.Interpretation, '') <> '')",
                           {revenue}),
                     0);
            QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurRequests q WHERE q.RevenueID = ? AND "
                           "q.Status = 'V' "
                           "AND NOT EXISTS (SELECT 1 FROM " +
                               table +
                               " r WHERE r.RequestNum = q.RequestNum "
                               "AND COALESCE(r.VerifyByID, '') <> '')",
                           {revenue}),
                     0);
        }
        QVERIFY(checked > 100);
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurRequests q WHERE q.Status IN ('V', 'Y') "
                       "AND NOT EXISTS "
                       "(SELECT 1 FROM tbVizivedurResults r WHERE r.RequestNum = q.RequestNum AND "
                       "r.RevenueID = q.RevenueID)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurRequests q WHERE q.Status = 'V' AND NOT EXISTS "
                       "(SELECT 1 FROM tbVizivedurResults r WHERE r.RequestNum = q.RequestNum AND "
                       "r.VerifyDate IS NOT NULL)"),
                 0);
    }
};

RIS_TEST(TstDemoDatabase)
#include "tst_demodatabase.moc"
