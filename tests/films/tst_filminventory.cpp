// The film inventory dialog: the request's used counts and its inventory
// record read in, saved in one transaction and read back; the CT-scan
// layout; a request that is not found cannot be saved; a record of no films
// is.
#include "support/controls.h"
#include "filmstest.h"
#include "support/testrunner.h"

#include <films/frmFilmInventory.h>
#include <platform/grid/flexgrid.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

using namespace films;

class TstFilmInventory : public QObject {
    Q_OBJECT

    bool show(ui::ScriptedUiHost& host, const QString& request, std::function<void(frmFilmInventory&)> act) {
        // The handler is registered before Show because Show blocks in the modal loop, and the
        // handler is where the test acts on the window; Show's result tells whether the request
        // was found, and it is false for an unknown request.
        host.onModal([act](QDialog* d) {
            act(*static_cast<frmFilmInventory*>(d));
            return 0;
        });
        auto& w = frmFilmInventory::instance();
        // RequestNum is set before Show because the window loads the request's exam, counts and
        // record when it opens.
        w.RequestNum = request;
        return w.Show();
    }

private slots:
    // Unloading every form after each test means the window returned by instance() starts unloaded
    // and loads its request afresh in the next test.
    void cleanup() { ui::unloadAllForms(); }

    void savedAndReadBack() {
        ft::fresh();
        // Slot 3 is stored as NULL so the test can check how a null count is shown; the other
        // slots hold plain numbers.
        db::execute("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film2, Film3, "
                    "Film4, Film5, Film6, Film7, "
                    "Film8) VALUES ('R1002', '2', 'U', 2, 1, NULL, 0, 0, 0, 0, 0)");
        ui::ScriptedUiHost host;
        QStringList used;
        QString spoiledHeader;
        const bool valid = show(host, "R1002", [&](frmFilmInventory& w) {
            // The used column of rows 1 to 3 is read before anything is typed, so `used` holds
            // what was loaded from the table, not the edits.
            for (int r = 1; r <= 3; ++r) used << tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(r, 2);
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(0, 2), QString("Used"));
            // Row 8's caption SCF is the last slot of the standard nine-row layout: one header row
            // and eight slots.
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(8, 1), QString("SCF"));
            spoiledHeader = tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(0, 3);
            QCOMPARE(w.lblExamID->text(), QString("LXR02"));
            // With no inventory record yet, the date shown is the request's date rather than a
            // recorded DateDone.
            QCOMPARE(tst::ctl<QDateEdit>(w, "dtDateDone")->date(),
                     QDate(2026, 12, 10)); // the request's date: nothing recorded yet
            tst::ctl<grid::FlexGrid>(w, "grdTable")->setTextMatrix(1, 2, "3");
            // The spoiled count for slot 2 is typed with blanks around it; the count rule ignores
            // them, so 2 is stored and comes back without the blanks.
            tst::ctl<grid::FlexGrid>(w, "grdTable")->setTextMatrix(2, 3, " 2 ");
            w.txtRadCode->setText("TECH01");
            // This location button is stored as Location "RR".
            tst::ctl<QRadioButton>(w, "optLocation_1")->click();
            // The apostrophe is stored as a backtick in WastageCause, as the record check below
            // shows.
            tst::ctl<QPlainTextEdit>(w, "txtRemarks")->setPlainText("patient's movement");
            tst::ctl<QDateEdit>(w, "dtDateDone")->setDate(QDate(2026, 12, 11));
            tst::ctl<QTimeEdit>(w, "dtTimeDone")->setTime(QTime(15, 5, 9));
            // Save writes both the used row (Kind 'U') and the spoiled row (Kind 'W') together
            // with the inventory record, then closes the window.
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QVERIFY(valid);
        // Slot 3 was NULL in the table and is shown as 0.
        QCOMPARE(used, QStringList({"2", "1", "0"})); // a null count shows 0
        QCOMPARE(spoiledHeader, QString("Spoiled"));
        QCOMPARE(ft::scalar("SELECT Film1 || ',' || Film2 FROM tbRadioFilms WHERE RequestNum = "
                            "'R1002' AND Kind = 'U'"),
                 QString("3,1"));
        // The spoiled row exists even though only slot 2 got a count; slot 1's empty spoiled cell
        // is stored as 0.
        QCOMPARE(ft::scalar("SELECT Film1 || ',' || Film2 FROM tbRadioFilms WHERE RequestNum = "
                            "'R1002' AND Kind = 'W'"),
                 QString("0,2"));
        const db::Recordset rec = db::open("SELECT ExamCode, WastageCause, Location, RadTechCode, DateDone, EmployeeID "
                                           "FROM tbRadioFilmInventory WHERE RequestNum = 'R1002' AND GType = '2'");
        QCOMPARE(rec.text("ExamCode"), QString("LXR02"));
        QCOMPARE(rec.text("WastageCause"), QString("patient`s movement"));
        QCOMPARE(rec.text("Location"), QString("RR"));
        QCOMPARE(rec.text("RadTechCode"), QString("TECH01"));
        // The separate date and time edits are combined into the single DateDone value.
        QCOMPARE(rec.toDateTime("DateDone"), QDateTime(QDate(2026, 12, 11), QTime(15, 5, 9)));
        QCOMPARE(rec.text("EmployeeID"), QString("RAD01"));
        QVERIFY(ft::activity().contains("Open Film Inventory Form; Click Save and Exit Film Inventory Form; "
                                        "Exit Film Inventory Form; "));

        // Reopened: the record comes back into the window.
        show(host, "R1002", [&](frmFilmInventory& w) {
            // Reopening reads back the saved row: slot 1 shows the corrected 3, not the 2 recorded
            // before.
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(1, 2), QString("3"));
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(2, 3), QString("2"));
            QVERIFY(tst::ctl<QRadioButton>(w, "optLocation_1")->isChecked());
            QCOMPARE(w.txtRadCode->text(), QString("TECH01"));
            // After loading, the technologist label holds something other than its empty or
            // default caption, filled from the loaded code.
            QVERIFY(!w.lblRadTech->text().isEmpty() && w.lblRadTech->text() != "Rad. Tech");
            QCOMPARE(tst::ctl<QDateEdit>(w, "dtDateDone")->date(), QDate(2026, 12, 11));
            QCOMPARE(tst::ctl<QTimeEdit>(w, "dtTimeDone")->time(), QTime(15, 5, 9));
            tst::ctl<QPushButton>(w, "cmdClose")->click();
        });
    }

    void ctScanHasOneRow() {
        // Section CTSCAN together with revenue CT gives a layout of one header row and a single
        // dry-film slot.
        ft::fresh({}, "CTSCAN");
        db::execute("UPDATE tbVizivedurRequests SET RevenueID = 'CT' WHERE RequestNum = 'R1002'");
        ui::ScriptedUiHost host;
        QVERIFY(show(host, "R1002", [&](frmFilmInventory& w) {
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->Rows(), 2);
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(0, 1), QString("Film Used"));
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(1, 1), QString("KODAK DRYFILM"));
            tst::ctl<grid::FlexGrid>(w, "grdTable")->setTextMatrix(1, 2, "1");
            tst::ctl<grid::FlexGrid>(w, "grdTable")->setTextMatrix(1, 3, "1");
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        }));
        // The single CT slot maps to Film1, so its spoiled count 1 lands in Film1 and Film2 stays
        // 0.
        QCOMPARE(ft::scalar("SELECT Film1 || ',' || Film2 FROM tbRadioFilms WHERE RequestNum = "
                            "'R1002' AND Kind = 'W'"),
                 QString("1,0"));
    }

    // A request without recorded films still shows its "Used" column headed,
    // with no counts in it.
    void theUsedColumnIsHeadedBeforeAnyCount() {
        ft::fresh();
        ui::ScriptedUiHost host;
        QString heading, first;
        show(host, "R1002", [&](frmFilmInventory& w) {
            heading = tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(0, 2);
            // The first slot's used cell is empty, not "0": the 0 shown for a null count appears
            // only when a used row exists.
            first = tst::ctl<grid::FlexGrid>(w, "grdTable")->TextMatrix(1, 2);
            tst::ctl<QPushButton>(w, "cmdClose")->click();
        });
        QCOMPARE(heading, QString("Used"));
        QCOMPARE(first, QString());
    }

    // No field is required: with no film counted (nothing recorded yet, or
    // counts recorded before cleared), the save goes through with no word.
    void saveWithoutAnyCountIsStored_data() {
        // When true, a used row with Film1 = 2 exists before the dialog opens.
        QTest::addColumn<bool>("recorded");
        QTest::newRow("nothing recorded yet") << false;
        QTest::newRow("counts recorded before") << true;
    }
    void saveWithoutAnyCountIsStored() {
        QFETCH(bool, recorded);
        ft::fresh();
        if (recorded)
            db::execute("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film2, Film3, Film4, Film5, Film6, "
                        "Film7, Film8) VALUES ('R1002', '2', 'U', 2, 0, 0, 0, 0, 0, 0, 0)");
        ui::ScriptedUiHost host;
        bool stayedOpen = true;
        const bool valid = show(host, "R1002", [&](frmFilmInventory& w) {
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
            for (int r = 1; r < g->Rows(); ++r) {
                // When counts were recorded before, each used cell is cleared to "0"; otherwise it
                // is left empty. Spoiled cells are emptied in both cases.
                g->setTextMatrix(r, 2, recorded ? "0" : "");
                g->setTextMatrix(r, 3, "");
            }
            tst::ctl<QPushButton>(w, "cmdSave")->click();
            // isLoaded after Save tells whether the save closed the window; Close is clicked only
            // if it did not, so the modal loop always ends.
            stayedOpen = frmFilmInventory::isLoaded();
            if (stayedOpen) tst::ctl<QPushButton>(w, "cmdClose")->click();
        });
        QVERIFY(valid);
        QVERIFY(!stayedOpen);
        QCOMPARE(host.shown.size(), 0);
        // Both cases end with a used row whose Film1 is 0, so empty cells are saved as zero counts
        // rather than skipped.
        QCOMPARE(ft::scalar("SELECT Film1 FROM tbRadioFilms WHERE RequestNum = 'R1002' AND Kind = 'U'"), QString("0"));
        // Exactly one inventory record is written, even with no film counted.
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioFilmInventory"), QString("1"));
    }

    void unknownRequestCannotBeSaved() {
        ft::fresh();
        ui::ScriptedUiHost host;
        // Show returns false for a request that is not found, and the window still opens with Save
        // disabled.
        QVERIFY(!show(host, "NOSUCH", [&](frmFilmInventory& w) {
            QVERIFY(!tst::ctl<QPushButton>(w, "cmdSave")->isEnabled());
            // The exam label shows "99999" for the request that is not found.
            QCOMPARE(w.lblExamID->text(), QString("99999"));
            tst::ctl<QPushButton>(w, "cmdClose")->click();
        }));
        // Closing without saving leaves no inventory record.
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioFilmInventory"), QString("0"));
    }
};

RIS_TEST(TstFilmInventory)
#include "tst_filminventory.moc"
