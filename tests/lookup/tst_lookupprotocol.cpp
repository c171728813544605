// The look-up protocol on every look-up class: an exact code, several
// partial matches picked in the search dialog, a cancelled dialog, nothing.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsNucmed.h>
#include <lookup/clsRadioRevenueCode.h>
#include <lookup/clsRadiologist.h>
#include <lookup/clsResidentDoctors.h>
#include <lookup/clsSonologist.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLabel>
#include <QTest>

using tst::TestDb;

namespace {

// One look-up operation with its found code, as the callers read it.
struct Op {
    // Runs the look-up on the typed text; true means a row was taken and the object's properties
    // now hold it.
    std::function<bool(const QString&)> run;
    // Reads the code held by the same object that run changed, so it is only meaningful after a
    // call to run.
    std::function<QString()> code;
};

// Each call builds a new object of every look-up class. Each returned lambda keeps its object
// alive through the captured shared_ptr, and run and code capture the same one, which is how code
// sees what run found. Any name not matched below, "RevenueCode" among them, falls through to the
// revenue look-up.
Op op(const QString& name) {
    using namespace lookup;
    auto rad = std::make_shared<clsRadiologist>();
    auto nuc = std::make_shared<clsNucmed>();
    auto res = std::make_shared<clsResidentDoctors>();
    auto son = std::make_shared<clsSonologist>();
    auto rev = std::make_shared<clsRadioRevenueCode>();
    if (name == "Validate")
        return {[rad](const QString& c) { return rad->Validate(c); }, [rad] { return rad->DoctorID; }};
    if (name == "ValidateResident")
        return {[rad](const QString& c) { return rad->ValidateResident(c); }, [rad] { return rad->DoctorID; }};
    if (name == "ValidateCardio")
        return {[rad](const QString& c) { return rad->ValidateCardio(c); }, [rad] { return rad->DoctorID; }};
    if (name == "ValidateVascular")
        return {[rad](const QString& c) { return rad->ValidateVascular(c); }, [rad] { return rad->DoctorID; }};
    // The Validate of clsNucmed, named apart from the radiologist's Validate of the first branch.
    if (name == "NucmedValidate")
        return {[nuc](const QString& c) { return nuc->Validate(c); }, [nuc] { return nuc->DoctorID; }};
    if (name == "ValidateNucTech")
        return {[nuc](const QString& c) { return nuc->ValidateNucTech(c); }, [nuc] { return nuc->DoctorID; }};
    if (name == "ResidentDoctors")
        return {[res](const QString& c) { return res->Validate(c); }, [res] { return res->DoctorID; }};
    if (name == "Sonologist")
        return {[son](const QString& c) { return son->Validate(c); }, [son] { return son->DoctorID; }};
    // The revenue look-up exposes its code through the RevenueID() method rather than a DoctorID
    // field.
    return {[rev](const QString& c) { return rev->Validate(c); }, [rev] { return rev->RevenueID(); }};
}

} // namespace

class TstLookupProtocol : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each starts on a freshly loaded demo database, logged in
    // as ADMIN.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        // The revenue look-up sends this section code as its first argument ("XR" in the statement
        // checks below).
        session().CurrentRevenueID = "XR";
        // Second doctors of each kind so that a name part matches several.
        TestDb::exec(
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, cardiologist) VALUES ('LC02', 'MENDOZA', 'CLARA', 'Y');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, vascular) VALUES ('LV02', 'VILLANUEVA', 'ANA', 'Y');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, nucmed) VALUES ('LN02', 'AQUINO', 'MARK', 'Y');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, sonologist) VALUES ('LS02', 'CASTRO', 'IDA', 'Y');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, resident) VALUES ('LR20', 'BAUTISTA', 'NOEL', 'Y');\n"
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment) VALUES ('LNT02', 'RAMOS', 'BEN', 'IMG');\n"
            "INSERT INTO tbRadTechnologist (EmployeeID, NucMed) VALUES ('LNT02', 'Y');\n");
    }

    // Each row drives one run of cases: an exact code, a partial text that must list at least two
    // rows, the code to pick among them, and the caption the dialog must show.
    void cases_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("exactCode");
        QTest::addColumn<QString>("partial"); // matches several
        QTest::addColumn<QString>("pick"); // code picked in the dialog
        QTest::addColumn<QString>("caption");
        // For example "SANT" lists the demo radiologists whose names contain it, LD02 and LD03
        // among them, and the dialog takes LD03.
        QTest::newRow("radiologist") << "Validate"
                                     << "LD02"
                                     << "SANT"
                                     << "LD03"
                                     << "Doctors";
        QTest::newRow("resident") << "ValidateResident"
                                  << "LR12"
                                  << "BAUTISTA"
                                  << "LR12"
                                  << "Resident Doctors";
        QTest::newRow("cardiologist") << "ValidateCardio"
                                      << "LC01"
                                      << "MENDOZA"
                                      << "LC02"
                                      << "Doctors";
        QTest::newRow("vascular") << "ValidateVascular"
                                  << "LV01"
                                  << "VILLA"
                                  << "LV02"
                                  << "Doctors";
        QTest::newRow("nuclear physician") << "NucmedValidate"
                                           << "LN01"
                                           << "AQUINO"
                                           << "LN02"
                                           << "Doctors";
        QTest::newRow("nuclear technologist") << "ValidateNucTech"
                                              << "LNT01"
                                              << "RAMOS"
                                              << "LNT02"
                                              << "Doctors";
        QTest::newRow("resident class") << "ResidentDoctors"
                                        << "LR112"
                                        << "BAUTISTA"
                                        << "LR20"
                                        << "Resident Doctors";
        QTest::newRow("sonologist") << "Sonologist"
                                    << "LS01"
                                    << "CASTRO"
                                    << "LS02"
                                    << "Radiologists";
        QTest::newRow("revenue code") << "RevenueCode"
                                      << "LXR10"
                                      << "CHEST"
                                      << "LXR02"
                                      << "Revenue Codes";
    }

    // The four steps share one Op and one host, so their order matters: the cancelled and empty
    // steps expect the code the partial step picked to be still held.
    void cases() {
        QFETCH(QString, operation);
        QFETCH(QString, exactCode);
        QFETCH(QString, partial);
        QFETCH(QString, pick);
        QFETCH(QString, caption);
        ui::ScriptedUiHost host;
        Op o = op(operation);

        // Exact: no dialog, no message.
        QVERIFY(o.run(exactCode.toLower()));
        QCOMPARE(o.code(), exactCode);
        QVERIFY(host.shown.isEmpty());

        // Several partial matches: the dialog lists them; the pick is read again.
        QStringList listed;
        QString shownCaption;
        // Runs when the look-up opens its dialog: it records the caption and column 2 of the grid,
        // then selects the row of the wanted code and clicks Select.
        host.onModal([&](QDialog* d) {
            shownCaption = d->findChild<QLabel*>("lblSTitle")->text();
            auto* g = lt::gridOf(d, "grdDispWindow");
            listed = lt::column(*g, 2);
            const int r = lt::findRow(*g, 2, pick);
            // A missing pick rejects the dialog, so run answers false and the test fails on the
            // next check.
            if (r < 0) return int(QDialog::Rejected);
            g->setRow(r);
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        QVERIFY(o.run(partial));
        QCOMPARE(shownCaption, caption);
        QVERIFY2(listed.size() >= 2, qPrintable(listed.join(",")));
        QVERIFY(listed.contains(pick));
        QCOMPARE(o.code(), pick);
        QVERIFY(host.shown.isEmpty());

        // Cancelled: False without a message; the earlier pick stays.
        host.onModal([](QDialog* d) {
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        // The same partial text lists the same rows, but Cancel makes run false without a message.
        QVERIFY(!o.run(partial));
        QCOMPARE(o.code(), pick);
        QVERIFY(host.shown.isEmpty());

        // Nothing: the message, False, properties unchanged.
        QVERIFY(!o.run("ZZNOTHING"));
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Item does not exists."));
        QCOMPARE(host.shown[0].icon(), int(ui::vbExclamation));
        QCOMPARE(o.code(), pick);
    }

    // A resident picked from a list in which another code starts with the
    // picked one is the resident returned.
    void residentPickIsReadExactly() {
        ui::ScriptedUiHost host;
        lookup::clsRadiologist rad;
        host.onModal([](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            // The demo data also holds LR112, whose code begins with LR12; the FirstName check
            // proves the row of LR12 itself was read back.
            g->setRow(lt::findRow(*g, 2, "LR12"));
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        QVERIFY(rad.ValidateResident("BAUTISTA"));
        QCOMPARE(rad.DoctorID, QString("LR12"));
        QCOMPARE(rad.FirstName, QString("CARLO"));
    }

    // A pick whose re-read finds nothing (the row went away meanwhile) is no success.
    void requeryWithoutRowFails() {
        ui::ScriptedUiHost host;
        lookup::clsRadiologist rad;
        // Gives the object a known state, so the failed pick below can be shown to leave it
        // untouched.
        QVERIFY(rad.Validate("LD01"));
        host.onModal([](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            g->setRow(lt::findRow(*g, 2, "LD02"));
            // The row is deleted after it is chosen but before Select, so the re-read after the
            // dialog finds nothing.
            db::execute("DELETE FROM tbCoDoctor WHERE DoctorID = 'LD02'");
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        QVERIFY(!rad.Validate("SANT"));
        // Both DoctorID and LastName still come from LD01 (SANTOS), the earlier exact look-up.
        QCOMPARE(rad.DoctorID, QString("LD01"));
        QCOMPARE(rad.LastName, QString("SANTOS"));
    }

    void nullMiddleNameReadsEmpty() {
        ui::ScriptedUiHost host;
        lookup::clsRadiologist rad;
        // A non-empty start value shows that the look-up overwrote it, so a null column is read as
        // an empty string.
        rad.MiddleName = "X";
        QVERIFY(rad.Validate("LD02"));
        QCOMPARE(rad.MiddleName, QString());
    }

    // The revenue look-up sends the statements of the set-up switch.
    void revenueStatementsFollowTheUnifiedSwitch() {
        ui::ScriptedUiHost host;
        lookup::clsRadioRevenueCode rev;
        // Recording keeps every statement sent on the shared connection; clearSent drops the ones
        // sent by init.
        auto& c = db::connection();
        c.setRecording(true);
        c.clearSent();
        QVERIFY(rev.Validate("LXR01"));
        QList<db::Sent> calls;
        // Only entries of kind Call count, so plain queries do not change the count of one.
        for (const auto& s : c.sent())
            if (s.kind == db::Sent::Call) calls << s;
        QCOMPARE(calls.size(), 1);
        // The arguments are the section code from init, "1" and the typed code.
        QCOMPARE(c.sent()[0].text, QString("vizivedur..spRadio_SearchRevenueCodes"));
        QCOMPARE(c.sent()[0].args, (QVariantList{"XR", "1", "LXR01"}));
        QCOMPARE(rev.Revenue(), QString("CHEST PA"));
        QVERIFY(rev.CashCommunication());
        QVERIFY(!rev.SearchInventory());

        // With unified sections the look-up calls the _AllSecs procedure and adds the logged-in
        // user as a fourth argument, so a code of another section (LCT01) is found.
        session().DeptSetup.UnifiedSections = true;
        c.clearSent();
        QVERIFY(rev.Validate("LCT01")); // another section of the employee
        QCOMPARE(c.sent()[0].text, QString("vizivedur..spRadio_SearchRevenueCodes_AllSecs"));
        QCOMPARE(c.sent()[0].args, (QVariantList{"XR", "1", "LCT01", "ADMIN"}));
        QCOMPARE(rev.RevenueID(), QString("LCT01"));
        // The user ID goes only into the procedure's arguments, not into the text SearchQuery()
        // returns.
        QVERIFY(!rev.SearchQuery().contains("ADMIN"));
        c.setRecording(false);
    }

    void revenueApostropheBecomesBacktick() {
        ui::ScriptedUiHost host;
        lookup::clsRadioRevenueCode rev;
        auto& c = db::connection();
        c.setRecording(true);
        c.clearSent();
        // "O'X" matches nothing, but the statement is still sent, with the apostrophe already
        // turned into a backtick in the third argument.
        QVERIFY(!rev.Validate("O'X"));
        QCOMPARE(c.sent()[0].args.value(2).toString(), QString("O`X"));
        c.setRecording(false);
    }

    void fillUpPropertyKeepsInventoryCode() {
        ui::ScriptedUiHost host;
        lookup::clsRadioRevenueCode rev;
        // LFILM1 is a demo code that carries both an inventory code and a location.
        QVERIFY(rev.Validate("LFILM1"));
        QCOMPARE(rev.InventoryCode(), QString("INV-F1417"));
        QCOMPARE(rev.LocationID(), QString("LOC1"));
        // FillUpProperty with a known code replaces RevenueID and clears LocationID, but
        // InventoryCode keeps the value of the earlier look-up.
        rev.FillUpProperty("LXR01");
        QCOMPARE(rev.RevenueID(), QString("LXR01"));
        QCOMPARE(rev.LocationID(), QString());
        QCOMPARE(rev.InventoryCode(), QString("INV-F1417"));
        // An unknown code leaves the properties from the previous call as they were.
        rev.FillUpProperty("NOSUCH");
        QCOMPARE(rev.RevenueID(), QString("LXR01"));
    }
};

RIS_TEST(TstLookupProtocol)
#include "tst_lookupprotocol.moc"
