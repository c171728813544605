// Films released, recorded from the result window's "Films Released": a new
// release starts at the server's time with the logged-in user, the receiver's
// apostrophe is stored as a backtick, and once a receiver is recorded the
// release's date and time are locked; nothing is required, the receiver neither.
#include "support/controls.h"
#include "filmstest.h"
#include "results/resultstest.h"
#include "support/testrunner.h"

#include <films/FilmOpeners.h>
#include <films/frmFilmsReleased.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace films;

class TstFilmsReleased : public QObject {
    Q_OBJECT
    results::frmResultEntry* result = nullptr;

    void release(ui::ScriptedUiHost& host, std::function<void(frmFilmsReleased&)> act) {
        host.onModal([act](QDialog* d) {
            act(*static_cast<frmFilmsReleased*>(d));
            return 0;
        });
        // The result window's button opens frmFilmsReleased modally, and the handler registered
        // just above runs inside that window.
        tst::ctl<QPushButton>(*result, "cmdFilmsReleased")->click();
    }

private slots:
    void init() {
        rt::fresh();
        // The server time is pinned to ft::kNow, so a new release's default date and time, and the
        // stored FilmsReleased, can be compared exactly.
        db::Connection::setServerNowForTests(ft::kNow);
        session().RisSettings.Setting26 = true;
        // RAD01 is what a new release shows in txtRadCode and stores in filmsusercode.
        session().UserEmployeeCode = "RAD01";
        common::OpenLoginSession("RAD01");
        // The main window installs the films-released window so.
        results::frmResultEntry::setFilmWindows(ResultWindowFilms());
    }
    void cleanup() {
        delete result;
        result = nullptr;
        // The film windows installed in init are cleared again so the static setting on
        // frmResultEntry does not carry over into later tests.
        results::frmResultEntry::setFilmWindows({});
        ui::unloadAllForms();
    }

    void recordedFromTheResultWindowThenLocked() {
        ui::ScriptedUiHost host;
        result = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(result);
        QVERIFY(tst::ctl<QPushButton>(*result, "cmdFilmsReleased")->isVisibleTo(result));
        release(host, [](frmFilmsReleased& w) {
            QCOMPARE(w.lblRequest->text(), QString("R1002"));
            // A new release defaults to the server's date and time; the date stays editable
            // because no receiver is recorded yet.
            QCOMPARE(tst::ctl<QDateEdit>(w, "dtFilmsDate")->date(), ft::kNow.date());
            QCOMPARE(tst::ctl<QTimeEdit>(w, "dtFilmsTime")->time(), ft::kNow.time());
            QCOMPARE(w.txtRadCode->text(), QString("RAD01"));
            QVERIFY(tst::ctl<QDateEdit>(w, "dtFilmsDate")->isEnabled());
            tst::ctl<QLineEdit>(w, "txtReceivedBy")->setText("O'NEIL, MARIA");
            tst::ctl<QCheckBox>(w, "chkFilmOnly")->setChecked(true);
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        const db::Recordset r =
            db::open("SELECT FilmsReleased, filmsusercode, FilmsReceivedBy, FilmOnly, ResultOnly, "
                     "FilmResult FROM tbRadioFilmsReleased WHERE RequestNum = 'R1002' AND GType = '2'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.toDateTime("FilmsReleased"), ft::kNow);
        QCOMPARE(r.text("filmsusercode"), QString("RAD01"));
        QCOMPARE(r.text("FilmsReceivedBy"), QString("O`NEIL, MARIA"));
        // The three flags FilmOnly, ResultOnly and FilmResult are read as one string; "100" means
        // only FilmOnly is set.
        QCOMPARE(r.text("FilmOnly") + r.text("ResultOnly") + r.text("FilmResult"), QString("100"));
        QVERIFY(ft::activity().contains("Open Film Released Form; Click Save and Exit Film Released Form; "
                                        "Exit Film Released Form; "));

        // A day later the release is shown as recorded, its date and time locked;
        // what was released can still be changed.
        db::Connection::setServerNowForTests(ft::kNow.addDays(1));
        release(host, [](frmFilmsReleased& w) {
            // The date shown is the recorded one, not the server time that is now a day later.
            QCOMPARE(tst::ctl<QDateEdit>(w, "dtFilmsDate")->date(), ft::kNow.date());
            QVERIFY(!tst::ctl<QDateEdit>(w, "dtFilmsDate")->isEnabled());
            QVERIFY(!tst::ctl<QTimeEdit>(w, "dtFilmsTime")->isEnabled());
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtReceivedBy")->text(), QString("O`NEIL, MARIA"));
            QVERIFY(tst::ctl<QCheckBox>(w, "chkFilmOnly")->isChecked());
            // FilmResult is checked while FilmOnly stays checked, so both flags are stored set, as
            // "101" below shows.
            tst::ctl<QCheckBox>(w, "chkFilmResult")->setChecked(true);
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QCOMPARE(ft::scalar("SELECT FilmOnly || ResultOnly || FilmResult FROM tbRadioFilmsReleased"), QString("101"));
        // Saving again keeps the recorded FilmsReleased and does not restamp it with the later
        // server time.
        QCOMPARE(db::open("SELECT FilmsReleased FROM tbRadioFilmsReleased").toDateTime("FilmsReleased"), ft::kNow);
    }

    // Nothing is required: a release without a receiver (nor technologist
    // nor kind) is recorded as it stands, with no word, and the window closes.
    void releaseWithoutAReceiverIsStored_data() {
        QTest::addColumn<QString>("receiver");
        QTest::newRow("nothing filled") << "";
        QTest::newRow("blanks only") << "   ";
    }
    void releaseWithoutAReceiverIsStored() {
        QFETCH(QString, receiver);
        ui::ScriptedUiHost host;
        result = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(result);
        bool stayedOpen = true;
        release(host, [&](frmFilmsReleased& w) {
            // The title is compared exactly, trailing blank included.
            QCOMPARE(w.windowTitle(), QString("Film Inventory "));
            tst::ctl<QLineEdit>(w, "txtReceivedBy")->setText(receiver);
            // The technologist code is cleared as well, so nothing at all is filled in.
            tst::ctl<QLineEdit>(w, "txtRadCode")->clear();
            tst::ctl<QPushButton>(w, "cmdSave")->click();
            // isLoaded after Save tells whether the save closed the window; Close runs only if it
            // did not, so the modal loop always ends.
            stayedOpen = frmFilmsReleased::isLoaded();
            if (stayedOpen) tst::ctl<QPushButton>(w, "cmdClose")->click();
        });
        QVERIFY(!stayedOpen);
        QCOMPARE(host.shown.size(), 0);
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioFilmsReleased WHERE RequestNum = 'R1002'"), QString("1"));
        // COALESCE and trimmed accept NULL, empty or blank receivers alike, since a blanks-only
        // receiver may be stored as it stands.
        QCOMPARE(ft::scalar("SELECT COALESCE(FilmsReceivedBy, '') FROM tbRadioFilmsReleased").trimmed(), QString());
    }

    void refusedOverrideSavesNothing() {
        // With LoginID on, Save opens a second modal dialog for the override; the handlers run in
        // order, the second one rejecting it.
        session().DeptSetup.LoginID = true;
        ui::ScriptedUiHost host;
        result = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(result);
        host.onModal([](QDialog* d) {
            auto* w = static_cast<frmFilmsReleased*>(d);
            tst::ctl<QLineEdit>(*w, "txtReceivedBy")->setText("REYES, ANTONIO");
            tst::ctl<QPushButton>(*w, "cmdSave")->click(); // the override is refused below
            // After the refused override the window is still open, so Close is clicked to end its
            // modal loop.
            tst::ctl<QPushButton>(*w, "cmdClose")->click();
            return 0;
        });
        host.onModal([](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*result, "cmdFilmsReleased")->click();
        // The refusal ends in the "Access denied!" message, and no release row is written.
        QCOMPARE(host.lastText(), QString("Access denied!"));
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioFilmsReleased"), QString("0"));
    }
};

RIS_TEST(TstFilmsReleased)
#include "tst_filmsreleased.moc"
