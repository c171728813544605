// The walk-in master file: a search lists the walk-in patients, Edit loads
// one (sex other than "M" as female, no civil status as single, no birth
// date as an empty picker), Save corrects him with the audit row and empties
// the edit tab with Save disabled; leaving the birth date updates the age
// by the birthday.
#include "worklist/worklisttest.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <intake/NullableDateEdit.h>
#include <platform/forms.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <intake/WalkInQueries.h>
#include <intake/frmWalkInUpdate.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

using tst::TestDb;
using namespace intake;

namespace {
// Searches by last name and opens the first row in the edit tab.
void searchAndEdit(QDialog* d, const QString& text) {
    // tst::ctl looks the control up by object name.
    auto* search = tst::ctl<QLineEdit>(*d, "txtSearch");
    search->setText(text);
    search->setFocus();
    // Return in the search box runs the search and fills grdTable.
    QTest::keyClick(search, Qt::Key_Return);
    auto* grid = tst::ctl<grid::FlexGrid>(*d, "grdTable");
    grid->setRow(1);
    // Edit loads the selected row. When the search finds nothing it is disabled, which
    // correctionSaved relies on.
    tst::ctl<QPushButton>(*d, "cmdEdit")->click();
}
} // namespace

// Each test starts from a fresh demo database holding one registered walk-in, ZABALA NORA,
// numbered W1.
class TstWalkInUpdate : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        db::execute("DELETE FROM tbLastWalkInNum");
        // The counter is reset to W0 so the RegisterWalkIn call below takes W1.
        db::execute("INSERT INTO tbLastWalkInNum (lastopd, transnum) VALUES ('W0', '0')");
        // The server clock is fixed at 2026-06-15, the date the age checks are computed against.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        Session& s = session();
        s.CurrentDeptForm = "XRAY";
        s.DeptSetup.LoginID = false;
        WalkInEntry e;
        e.lastName = "ZABALA";
        e.firstName = "NORA";
        e.middleName = "P";
        e.birthDate = "12/31/2000";
        // Civil status "2" is the value that loads as MARRIED in correctionSaved.
        e.civilStatus = "2";
        e.age = "25";
        e.sex = "M";
        e.houseStreet = "12 RIZAL ST";
        e.barangay = "SAN ROQUE";
        // The returned number is not kept; the tests address the patient as W1.
        RegisterWalkIn(e, "RAD01", "XRAY"); // W1
        delete host;
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        ui::unloadAllForms();
        delete host;
        host = nullptr;
        db::Connection::setServerNowForTests({});
    }

    // Search, Edit, correct, Save: the patient corrected with the audit row,
    // the list searched again, the edit tab empty and Save disabled.
    void correctionSaved() {
        host->onModal([&](QDialog* d) {
            searchAndEdit(d, "ZAB");
            // Each check block is an immediately invoked lambda. A failing QCOMPARE then returns
            // from the lambda only, so the handler still closes the window and returns.
            [&] {
                // Tab 1 is the edit tab; Edit switches to it.
                QCOMPARE(tst::ctl<QTabWidget>(*d, "ssWalkIn")->currentIndex(), 1);
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtHospNum")->text(), QString("W1"));
                QCOMPARE(tst::ctl<QComboBox>(*d, "cmbSex")->currentText(), QString("MALE"));
                QCOMPARE(tst::ctl<QComboBox>(*d, "cmbCivil")->currentText(), QString("MARRIED"));
                QCOMPARE(tst::ctl<intake::NullableDateEdit>(*d, "dtpBirthDate")->value(),
                         std::optional(QDate(2000, 12, 31)));
            }();
            tst::ctl<QLineEdit>(*d, "txtLastName")->setText("ZAVALA");
            // Index 1 is saved as "F", as checked below.
            tst::ctl<QComboBox>(*d, "cmbSex")->setCurrentIndex(1);
            // Clearing the picker stores BirthDate as NULL.
            tst::ctl<intake::NullableDateEdit>(*d, "dtpBirthDate")->setValue(std::nullopt);
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            [&] {
                QCOMPARE(host->lastText(), QString("Patient's information has been updated."));
                // After Save the form is back on tab 0 with the edit fields emptied.
                QCOMPARE(tst::ctl<QTabWidget>(*d, "ssWalkIn")->currentIndex(), 0);
                QVERIFY(tst::ctl<QLineEdit>(*d, "txtHospNum")->text().isEmpty());
                QVERIFY(!tst::ctl<QPushButton>(*d, "cmdSave")->isEnabled());
                // "ZAB" no longer matches ZAVALA: the list was searched again.
                QVERIFY(!tst::ctl<QPushButton>(*d, "cmdEdit")->isEnabled());
            }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        // Open shows the window modally and returns after the handler closes it.
        frmWalkInUpdate::Open();
        const db::Recordset r =
            db::open("SELECT LastName, Sex, BirthDate, CivilStatus FROM tbCashPatient WHERE Hospnum = 'W1'");
        QCOMPARE(r.text("LastName"), QString("ZAVALA"));
        QCOMPARE(r.text("Sex"), QString("F"));
        QVERIFY(r.isNull("BirthDate"));
        // Civil status was not touched and stays "2".
        QCOMPARE(r.text("CivilStatus"), QString("2"));
        // tbMaster is corrected along with tbCashPatient.
        QCOMPARE(wt::scalar("SELECT LastName FROM tbMaster WHERE HospNum = 'W1'"), QString("ZAVALA"));
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = ?",
                            {"SAVE EDITED WALK-IN DATA; WALKINNUM:W1"}),
                 QString("1"));
    }

    // A name longer than its column is refused with a message that names
    // the field, on both backends; nothing is changed.
    void anOverlongNameIsRefusedNamingTheField() {
        // 7 + 53 = 60 characters, ten more than the column holds.
        const QString longName = QString("ZAVALA-") + QString(53, QChar('Y')); // 60 characters
        host->onModal([&](QDialog* d) {
            searchAndEdit(d, "ZAB");
            tst::ctl<QLineEdit>(*d, "txtLastName")->setText(longName);
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            [&] {
                QVERIFY2(host->lastText().contains("The text for LastName is too long: 60 characters where "
                                                   "tbCashPatient.LastName holds at most 50."),
                         qPrintable(host->lastText()));
                // The message must not carry the database's own type wording.
                QVERIFY(!host->lastText().contains("character varying"));
            }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        frmWalkInUpdate::Open();
        // Both tables still hold ZABALA and no audit row exists, so the refusal came before any
        // write.
        QCOMPARE(wt::scalar("SELECT LastName FROM tbCashPatient WHERE Hospnum = 'W1'"), QString("ZABALA"));
        QCOMPARE(wt::scalar("SELECT LastName FROM tbMaster WHERE HospNum = 'W1'"), QString("ZABALA"));
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = ?",
                            {"SAVE EDITED WALK-IN DATA; WALKINNUM:W1"}),
                 QString("0"));
    }

    // What a stored row loads as, and is saved back with.
    void loadedAsStored_data() {
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QVariant>("civil");
        QTest::addColumn<QString>("sexShown");
        QTest::addColumn<QString>("civilShown");
        QTest::addColumn<QString>("sexSaved");
        QTest::addColumn<QString>("civilSaved");
        // A null QVariant of string type binds as SQL NULL rather than an empty string.
        const QVariant nullText(QMetaType::fromType<QString>());
        // Only an upper-case "M" loads as MALE, so "m" shows and saves as female. Civil "0" shows
        // as CHILD and is saved back unchanged.
        QTest::newRow("lower-case m") << QVariant("m") << QVariant("0") << "FEMALE"
                                      << "CHILD"
                                      << "F"
                                      << "0";
        // A NULL sex loads as FEMALE, and a NULL civil status loads as SINGLE and saves as "1".
        QTest::newRow("null sex and civil") << nullText << nullText << "FEMALE"
                                            << "SINGLE"
                                            << "F"
                                            << "1";
        QTest::newRow("empty civil") << QVariant("M") << QVariant("") << "MALE"
                                     << "SINGLE"
                                     << "M"
                                     << "1";
    }
    void loadedAsStored() {
        QFETCH(QVariant, sex);
        QFETCH(QVariant, civil);
        QFETCH(QString, sexShown);
        QFETCH(QString, civilShown);
        QFETCH(QString, sexSaved);
        QFETCH(QString, civilSaved);
        // BirthDate is set to NULL too, so every row also checks that an empty picker is saved
        // back as NULL.
        db::execute("UPDATE tbCashPatient SET Sex = ?, CivilStatus = ?, BirthDate = NULL WHERE "
                    "Hospnum = 'W1'",
                    {sex, civil});
        host->onModal([&](QDialog* d) {
            searchAndEdit(d, "ZABALA");
            [&] {
                QCOMPARE(tst::ctl<QComboBox>(*d, "cmbSex")->currentText(), sexShown);
                QCOMPARE(tst::ctl<QComboBox>(*d, "cmbCivil")->currentText(), civilShown);
                QVERIFY(!tst::ctl<intake::NullableDateEdit>(*d, "dtpBirthDate")->value());
            }();
            // Save is clicked without changes, so the stored row shows exactly what the load
            // produced.
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        frmWalkInUpdate::Open();
        const db::Recordset r = db::open("SELECT Sex, CivilStatus, BirthDate FROM tbCashPatient WHERE Hospnum = 'W1'");
        QCOMPARE(r.text("Sex"), sexSaved);
        QCOMPARE(r.text("CivilStatus"), civilSaved);
        QVERIFY(r.isNull("BirthDate"));
    }

    // The zip-code look-up: Enter looks the typed text up (a zip code, or a
    // town that only one address holds), the button offers every address;
    // the address found shows its town and province and its zip code is
    // saved; a text the listing does not know stays as typed.
    void theZipCodeLookUp_data() {
        QTest::addColumn<QString>("typed"); // empty: the button
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("master");
        // Enter on a known zip code fills the town and province of that address.
        QTest::newRow("Enter on a zip code") << "4217"
                                             << ""
                                             << "4217"
                                             << "LIPA, BATANGAS"
                                             << "LIPA|BATANGAS";
        // CALAMBA is held by a single address, so Enter on it yields that address's zip 4027.
        QTest::newRow("Enter on a town") << "CALAMBA"
                                         << ""
                                         << "4027"
                                         << "CALAMBA, LAGUNA"
                                         << "CALAMBA|LAGUNA";
        QTest::newRow("button") << ""
                                << "4000"
                                << "4000"
                                << "SAN PABLO, LAGUNA"
                                << "SAN PABLO|LAGUNA";
        // An unknown zip code stays typed and is saved, while the address and the tbMaster town
        // and province stay empty.
        QTest::newRow("unknown zip code") << "9999"
                                          << ""
                                          << "9999"
                                          << ""
                                          << "|";
    }
    void theZipCodeLookUp() {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, zip);
        QFETCH(QString, address);
        QFETCH(QString, master);
        // For the Enter rows picked is empty, so any picker the look-up opened would be cancelled;
        // those rows pass only through the direct look-up.
        suite::clsCodeSearch::setPicker([&](const QString&, const db::Recordset&) -> std::optional<QString> {
            if (picked.isEmpty()) return std::nullopt;
            return picked;
        });
        const auto restore = qScopeGuard([] { suite::clsCodeSearch::setPicker({}); });
        host->onModal([&](QDialog* d) {
            searchAndEdit(d, "ZABALA");
            auto* box = tst::ctl<QLineEdit>(*d, "txtZipCode");
            // An empty typed value means the row tests the button, which offers every address to
            // the stub picker.
            if (typed.isEmpty()) {
                tst::ctl<QPushButton>(*d, "cmdZipCode")->click();
            } else {
                box->setText(typed);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
            }
            [&] {
                QCOMPARE(box->text(), zip);
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtAddress3")->text(), address);
            }();
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        frmWalkInUpdate::Open();
        QCOMPARE(wt::scalar("SELECT ZipCode FROM tbCashPatient WHERE Hospnum = 'W1'"), zip);
        QCOMPARE(wt::scalar("SELECT COALESCE(Town, '') || '|' || COALESCE(Province, '') FROM tbMaster "
                            "WHERE HospNum = 'W1'"),
                 master);
    }

    // Leaving the birth date sets the age by the birthday (server date
    // 06/15/2026); an age that already agrees brings no message.
    void ageFollowsTheBirthDate_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("age");
        QTest::newRow("birthday still to come") << QDate(2000, 12, 31) << "The patient's age will be updated to 25."
                                                << "25";
        QTest::newRow("birthday passed") << QDate(2000, 3, 1) << "The patient's age will be updated to 26."
                                         << "26";
    }
    void ageFollowsTheBirthDate() {
        QFETCH(QDate, birth);
        QFETCH(QString, message);
        QFETCH(QString, age);
        // Age 40 disagrees with both birth dates, so the first leave must bring the message.
        db::execute("UPDATE tbCashPatient SET Age = '40' WHERE Hospnum = 'W1'");
        host->onModal([&](QDialog* d) {
            searchAndEdit(d, "ZABALA");
            auto* picker = tst::ctl<intake::NullableDateEdit>(*d, "dtpBirthDate");
            picker->setValue(birth);
            // left is emitted by hand, standing in for focus leaving the picker.
            emit picker->left();
            [&] {
                QCOMPARE(host->lastText(), message);
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtAge")->text(), age);
            }();
            // The recorded messages are cleared, then the picker is left again with the age now in
            // agreement.
            host->clear();
            emit picker->left();
            // The second leave showed nothing, because the age already matched the birth date.
            [&] { QVERIFY(host->shown.isEmpty()); }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        frmWalkInUpdate::Open();
    }
};

RIS_TEST(TstWalkInUpdate)
#include "tst_walkinupdate.moc"
