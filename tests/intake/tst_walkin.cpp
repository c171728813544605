// Walk-in registration: each saved registration takes the next walk-in
// number (past numbers already held), a refused or closed one takes none; the
// birth date is stored as a date whatever form was typed, the age follows the
// birthday; the cash patient picker's "Add Walkin" hands the new patient
// back, and the cash-assessment listing finds him.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsAssessInfo.h>
#include <lookup/frmPatientList.h>
#include <platform/forms.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <intake/WalkInQueries.h>
#include <intake/frmWalkIn.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using tst::TestDb;
using namespace intake;

namespace wi {
inline QString wiScalar(const QString& sql, const QVariantList& params = {}) {
    const db::Recordset r = db::open(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}
// Concatenates the argument straight into the SQL, so a caller may pass "table WHERE ..." (as
// missingCounterRefused does) and count only matching rows.
inline int wiCount(const QString& table) { return db::open("SELECT COUNT(*) FROM " + table).text(0).toInt(); }

// The values typed into the registration window; the defaults alone make a registration that
// saves, as theAddressLookUpSavesTheZipCode shows with WiForm{}.
struct WiForm {
    // The age is left null by default, so the window's own age field is not touched unless a test
    // sets one.
    QString last = "DELA CRUZ", first = "JUAN", birth = "12/31/2000", age;
    bool female = false;
    // Picks the radio button optCivil_<civil>; in twoRegistrationsTakeDistinctNumbers civil 2 is
    // stored as "2".
    int civil = 1;
};

// Fills the open registration window as a user would and clicks Save.
inline int wiFillAndSave(QDialog* d, const WiForm& f) {
    d->findChild<QLineEdit*>("txtSname")->setText(f.last);
    d->findChild<QLineEdit*>("txtFname")->setText(f.first);
    d->findChild<QLineEdit*>("txtBirth")->setText(f.birth);
    // Only a non-null age is typed; a default QString is null, so the field keeps whatever the
    // window put there.
    if (!f.age.isNull()) d->findChild<QLineEdit*>("txtAge")->setText(f.age);
    // female chooses optSex_1, otherwise optSex_0; the saved row then holds "F" for the female
    // patient in twoRegistrationsTakeDistinctNumbers.
    d->findChild<QRadioButton*>(f.female ? "optSex_1" : "optSex_0")->setChecked(true);
    d->findChild<QRadioButton*>(QStringLiteral("optCivil_%1").arg(f.civil))->setChecked(true);
    // Clicking Save is the last step; the 0 returned is what the modal handler hands back to the
    // host.
    d->findChild<QPushButton*>("cmdSave")->click();
    return 0;
}
} // namespace wi

using namespace wi;

// Each test starts from a fresh demo database with the walk-in counter at W0; the scripted host
// answers the modal windows and records every message shown.
class TstWalkIn : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    // Counted before any test writes, so the refusal tests can check that no tbCashPatient row was
    // added.
    int demoWalkIns_ = 0; // the walk-ins the demo registers

    // Registers through the window; the number given, or empty when none.
    QString registerThroughWindow(const WiForm& f) {
        // The counter is read before and after the registration so that a refused save which still
        // moved the counter can be told apart from one that took nothing.
        const QString before = wiScalar("SELECT lastopd FROM tbLastWalkInNum");
        // The handler runs when Register opens its modal window, filling it and clicking Save.
        host->onModal([&](QDialog* d) { return wiFillAndSave(d, f); });
        const bool saved = frmWalkIn::Register(false);
        const QString after = wiScalar("SELECT lastopd FROM tbLastWalkInNum");
        // Saved: the new counter value, e.g. "W42". Not saved and counter unchanged: an empty
        // string. Not saved but counter moved: "<consumed>", which makes a failing comparison show
        // that a number was lost.
        return saved ? after : (after == before ? QString() : QStringLiteral("<consumed>"));
    }

private slots:
    // The demo walk-ins are counted after loadDemo and before any test registration, giving the
    // baseline used by the refusal tests.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        demoWalkIns_ = wiCount("tbCashPatient");
        TestDb::loginAs("RAD01", "rad01");
        // The counter row as a new database has it (emptied with the tables between tests).
        db::execute("DELETE FROM tbLastWalkInNum");
        // With the counter at W0/0, the first registration in a test takes W1, which
        // birthDateForms and the address test read back.
        db::execute("INSERT INTO tbLastWalkInNum (lastopd, transnum) VALUES ('W0', '0')");
        // The server clock is fixed at 2026-06-15 10:00, so every age in these tests is computed
        // against that date.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        Session& s = session();
        s.CurrentDeptForm = "XRAY";
        s.UserEmployeeCode = "RAD01";
        s.DeptSetup.LoginID = false;
        // Deleting first keeps init safe if a host is still alive; after cleanup it is nullptr and
        // the delete does nothing.
        delete host;
        host = new ui::ScriptedUiHost;
    }
    // Forms are unloaded before the host that answered them is deleted, and the clock override is
    // cleared with an empty QDateTime.
    void cleanup() {
        ui::unloadAllForms();
        delete host;
        host = nullptr;
        db::Connection::setServerNowForTests({});
    }

    void twoRegistrationsTakeDistinctNumbers() {
        // Counter set to W41/41: the two saves must take W42 and then W43, and transnum must
        // follow to 43.
        db::execute("UPDATE tbLastWalkInNum SET lastopd = 'W41', transnum = '41'");
        WiForm f;
        f.age = "25";
        // The first patient is male, civil 1, age 25; the second changes last name, sex and civil
        // status, keeping the age.
        const QString first = registerThroughWindow(f);
        f.last = "SANTOS";
        f.female = true;
        f.civil = 2;
        const QString second = registerThroughWindow(f);
        QCOMPARE(first, QString("W42"));
        QCOMPARE(second, QString("W43"));
        QCOMPARE(wiScalar("SELECT transnum FROM tbLastWalkInNum"), QString("43"));
        const db::Recordset r =
            db::open("SELECT LastName, Sex, CivilStatus, Age FROM tbCashPatient WHERE Hospnum = 'W43'");
        QCOMPARE(r.text("LastName"), QString("SANTOS"));
        QCOMPARE(r.text("Sex"), QString("F"));
        QCOMPARE(r.text("CivilStatus"), QString("2"));
        QCOMPARE(r.text("Age"), QString("25"));
        // Exactly one audit row carries the first number, logged under the session's employee and
        // form.
        QCOMPARE(wiScalar("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID = 'RAD01' "
                          "AND Form = 'XRAY' "
                          "AND Remarks = ?",
                          {"SAVE WALK-IN MASTERFILE; WALKINNUM:W42"}),
                 QString("1"));
        // No message box appeared during either save.
        QCOMPARE(host->shown.size(), 0);
    }

    // The counter's last number and the numbers already held give the next.
    void nextNumber_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("expected");
        // digits is the expected transnum, the numeric part of the new number without its prefix.
        QTest::addColumn<QString>("digits");
        // "W007": the digits 007 read as 7, plus one gives 8, and leading zeros are not kept, so
        // W8.
        QTest::newRow("leading zeros") << "W007" << QStringList{} << "W8"
                                       << "8";
        // A prefix with no digits counts from 0, giving W1.
        QTest::newRow("prefix only") << "W" << QStringList{} << "W1"
                                     << "1";
        // When the text after the prefix does not start with a digit, the count restarts at 1 and
        // the trailing 5 is ignored.
        QTest::newRow("no leading digit") << "WX5" << QStringList{} << "W1"
                                          << "1";
        // A blank prefix is dropped: " 12" becomes 13, not " 13".
        QTest::newRow("blank prefix") << " 12" << QStringList{} << "13"
                                      << "13";
        // W4 and W5 already exist in tbCashPatient, so both are skipped and W6 is given.
        QTest::newRow("next two held") << "W3" << QStringList{"W4", "W5"} << "W6"
                                       << "6";
    }
    void nextNumber() {
        QFETCH(QString, last);
        QFETCH(QStringList, held);
        QFETCH(QString, expected);
        QFETCH(QString, digits);
        // Only lastopd is changed; transnum stays "0" from init, so the expected digits can come
        // only from lastopd.
        db::execute("UPDATE tbLastWalkInNum SET lastopd = ?", {last});
        for (const QString& h : held) db::execute("INSERT INTO tbCashPatient (Hospnum) VALUES (?)", {h});
        // An empty entry still registers and returns a non-empty result.
        QCOMPARE(RegisterWalkIn({}, "RAD01", "XRAY").isEmpty(), false);
        QCOMPARE(wiScalar("SELECT lastopd FROM tbLastWalkInNum"), expected);
        QCOMPARE(wiScalar("SELECT transnum FROM tbLastWalkInNum"), digits);
        // The registration also creates exactly one tbMaster row under the new number.
        QCOMPARE(wiScalar("SELECT COUNT(*) FROM tbMaster WHERE HospNum = ?", {expected}), QString("1"));
    }

    // A birth date that is no date is refused before a number is taken; so
    // is a registration closed without saving.
    void refusedSaveTakesNoNumber_data() {
        QTest::addColumn<QString>("birth");
        // Read as month/day, 31/12 has no month 31, so it is not a date.
        QTest::newRow("day first") << "31/12/2000";
        QTest::newRow("empty") << "";
        QTest::newRow("time only") << "10:30";
        QTest::newRow("words") << "DEC 31 2000";
    }
    void refusedSaveTakesNoNumber() {
        QFETCH(QString, birth);
        WiForm f;
        f.birth = birth;
        // Save is refused and the window stays open, so the handler closes it itself; Register
        // then returns false.
        host->onModal([&](QDialog* d) {
            wiFillAndSave(d, f);
            d->findChild<QPushButton*>("cmdClose")->click();
            return 0;
        });
        QVERIFY(!frmWalkIn::Register(false));
        // Exactly one message, the date warning, with its title.
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown.first().text, QString("Pls enter a valid date to proceed.."));
        QCOMPARE(host->shown.first().title, QString("Message"));
        // The counter is still W0, so the date check runs before a number is taken.
        QCOMPARE(wiScalar("SELECT lastopd FROM tbLastWalkInNum"), QString("W0"));
        QCOMPARE(wiCount("tbCashPatient"), demoWalkIns_);
    }

    // Without a counter row the save stops with a message and writes nothing.
    void missingCounterRefused() {
        // With no counter row there is nothing to number from.
        db::execute("DELETE FROM tbLastWalkInNum");
        WiForm f;
        f.last = "XYLOWALK";
        host->onModal([&](QDialog* d) {
            wiFillAndSave(d, f);
            d->findChild<QPushButton*>("cmdClose")->click();
            return 0;
        });
        QVERIFY(!frmWalkIn::Register(false));
        QCOMPARE(host->lastText(), QString("The walk-in number counter is not set up."));
        QCOMPARE(wiCount("tbCashPatient"), demoWalkIns_);
        // No tbMaster row was written either; the WHERE clause rides along through wiCount.
        QCOMPARE(wiCount("tbMaster WHERE LastName = 'XYLOWALK'"), 0);
    }

    // The accepted forms store the same date; Enter in the birth date fills the age.
    void birthDateForms_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("mm/dd/yyyy") << "12/31/2000";
        QTest::newRow("m/d/yyyy") << "2/3/2001";
        QTest::newRow("yyyy-mm-dd") << "2000-12-31";
    }
    void birthDateForms() {
        QFETCH(QString, typed);
        // The expected date comes from the same parser the window uses, so the test checks
        // storage, not the parsing rules.
        const QDate expected = BirthDateOf(typed).value();
        QString age;
        host->onModal([&](QDialog* d) {
            auto* birth = d->findChild<QLineEdit*>("txtBirth");
            birth->setText(typed);
            // Focus and Return in the birth box is what fills the age; it is read before Save.
            birth->setFocus();
            QTest::keyClick(birth, Qt::Key_Return);
            age = d->findChild<QLineEdit*>("txtAge")->text();
            d->findChild<QPushButton*>("cmdSave")->click();
            return 0;
        });
        // Register returns true on a completed save, and the patient is W1 because the counter was
        // reset.
        QVERIFY(frmWalkIn::Register(false));
        const QDateTime stored =
            db::open("SELECT BirthDate FROM tbCashPatient WHERE Hospnum = 'W1'").value(0).toDateTime();
        QCOMPARE(stored.date(), expected);
        QCOMPARE(db::open("SELECT BirthDate FROM tbMaster WHERE HospNum = 'W1'").value(0).toDateTime().date(),
                 expected);
        // For example, 12/31/2000 against 2026-06-15 gives 25.
        QCOMPARE(age, QString::number(AgeInYears(expected, QDate(2026, 6, 15))));
    }

    void age_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("years");
        // 2026 - 2000 = 26, less one because Dec 31 has not come yet on Dec 30.
        QTest::newRow("birthday tomorrow") << QDate(2000, 12, 31) << QDate(2026, 12, 30) << 25;
        QTest::newRow("birthday today") << QDate(2000, 12, 31) << QDate(2026, 12, 31) << 26;
        // Jan 1 is before the Dec 31 birthday, so still 25.
        QTest::newRow("new year's day") << QDate(2000, 12, 31) << QDate(2026, 1, 1) << 25;
        QTest::newRow("birthday passed") << QDate(2000, 3, 1) << QDate(2026, 6, 15) << 26;
        // Born on 2004-02-29: on 2026-02-28 the birthday does not count yet, so 22 - 1 = 21.
        QTest::newRow("leap day, not yet") << QDate(2004, 2, 29) << QDate(2026, 2, 28) << 21;
        // Born on the day itself gives 0, not -1.
        QTest::newRow("born today") << QDate(2026, 6, 15) << QDate(2026, 6, 15) << 0;
    }
    void age() {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(int, years);
        QCOMPARE(AgeInYears(birth, today), years);
    }

    // "..." lists the addresses of the code search; the one picked shows its
    // town and province, and its zip code is saved with the patient, whose
    // master record takes the town and province. A cancelled pick changes
    // nothing.
    void theAddressLookUpSavesTheZipCode_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("master");
        QTest::newRow("picked") << "4027"
                                << "CALAMBA, LAGUNA"
                                << "4027"
                                << "CALAMBA|LAGUNA";
        // On a cancelled pick nothing is shown or stored, and the COALESCE join in tbMaster gives
        // just "|".
        QTest::newRow("cancelled") << ""
                                   << ""
                                   << ""
                                   << "|";
    }
    void theAddressLookUpSavesTheZipCode() {
        QFETCH(QString, picked);
        QFETCH(QString, town);
        QFETCH(QString, zip);
        QFETCH(QString, master);
        QString caption;
        int listed = 0;
        // The stub picker records the caption and how many rows it was offered; an empty picked
        // value returns nullopt, which stands for a cancelled pick.
        suite::clsCodeSearch::setPicker([&](const QString& c, const db::Recordset& list) -> std::optional<QString> {
            caption = c;
            listed = list.rowCount();
            if (picked.isEmpty()) return std::nullopt;
            return picked;
        });
        // The guard restores the default picker even when a QCOMPARE returns early, so later tests
        // do not inherit the stub.
        const auto restore = qScopeGuard([] { suite::clsCodeSearch::setPicker({}); });
        QString shown;
        host->onModal([&](QDialog* d) {
            // The address button is clicked before the form is filled, and the town box is read
            // right after the pick.
            d->findChild<QPushButton*>("cmdAddress")->click();
            shown = d->findChild<QLineEdit*>("txtTown")->text();
            return wiFillAndSave(d, WiForm{});
        });
        QVERIFY(frmWalkIn::Register(false));
        QCOMPARE(caption, QString("Addresses"));
        // The picker was offered every row of tbCoAddress, not a filtered list.
        QCOMPARE(listed, wiCount("tbCoAddress"));
        QCOMPARE(shown, town);
        QCOMPARE(wiScalar("SELECT COALESCE(ZipCode, '') FROM tbCashPatient WHERE Hospnum = 'W1'"), zip);
        QCOMPARE(wiScalar("SELECT COALESCE(Town, '') || '|' || COALESCE(Province, '') FROM tbMaster "
                          "WHERE HospNum = 'W1'"),
                 master);
    }

    // "Add Walkin" closes the picker as cancelled, the registration hands its
    // number back, and the cash-assessment listing finds the new patient.
    void pickerAddWalkInHandsPatientBack() {
        // The picker's Add Walkin is wired to the registration window; setAddWalkInOpener({})
        // removes it again below.
        frmWalkIn::InstallPickerOpener();
        session().DeptSetup.WalkIn = true;
        // The picker is a single shared instance, so the fields set here persist and are cleared
        // at the end.
        auto& p = lookup::frmPatientList::instance();
        p.ListOption = 1;
        p.SearchField = 3;
        // The search text is the last name the new patient gets, so the listing below can find him
        // by it.
        p.SearchString = "XYLOWALK";
        // The first modal is the picker. Clicking Add Walkin closes it, and its result is passed
        // back.
        host->onModal([&](QDialog* d) {
            d->findChild<QPushButton*>("cmdAddWalkIn")->click();
            return d->result();
        });
        WiForm f;
        f.last = "XYLOWALK";
        // The second modal is the registration window that Add Walkin opens.
        host->onModal([&](QDialog* d) { return wiFillAndSave(d, f); });
        p.Show();
        // Cleared before the checks so a failing comparison cannot leave the opener installed on
        // the shared picker.
        lookup::frmPatientList::setAddWalkInOpener({});
        QCOMPARE(p.Idnumber, QString("W1"));
        QCOMPARE(p.HospNumber, QString("W1"));
        // The picker reports a cancel, yet the new number is handed back in Idnumber and
        // HospNumber.
        QVERIFY(p.isCancel);
        QVERIFY(frmWalkIn::NewEntry());
        lookup::clsAssessInfo& info = lookup::AssessInfo();
        QVERIFY(info.PatientInformationFound(1, 2, "W1"));
        const auto listed = info.PatientList(1, 3, "XYLOWALK");
        // The listing returned an optional result; it must exist and have rows.
        QVERIFY(listed && !listed->isEmpty());
        QCOMPARE(listed->text("HospNum"), QString("W1"));
        // The new patient appears as W1 with the id number "CASH".
        QCOMPARE(listed->text("IdNum"), QString("CASH"));
    }
};

// Q_OBJECT is declared in this .cpp, so the moc output is included here for the class to link.
RIS_TEST(TstWalkIn)
#include "tst_walkin.moc"
