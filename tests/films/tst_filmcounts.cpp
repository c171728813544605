// The films-used and films-wasted dialogs: the counts saved for a request,
// read back into the dialog, and at site YAZ the film stock moved by exactly
// those counts in the same transaction (a correction by the difference); an
// unreadable count writes nothing; a refused override writes nothing.
#include "filmstest.h"
#include "support/testrunner.h"

#include <films/FilmCountEntry.h>
#include <platform/grid/flexgrid.h>

#include <QPushButton>
#include <QTest>

using namespace films;

namespace {
double onHand(const QString& item) {
    return ft::scalar("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = '165'", {item}).toDouble();
}
int movements(const QString& type) {
    return ft::scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE TransType = ?", {type}).toInt();
}
QString usedRow() {
    const db::Recordset r = db::open("SELECT Film1, Film2, Film3, Film8 FROM tbRadioFilms WHERE "
                                     "RequestNum = 'R1002' AND Kind = 'U'");
    return r.isEmpty() ? QString("<none>") : QStringList{r.text(0), r.text(1), r.text(2), r.text(3)}.join(',');
}

// Shows a films dialog for R1002, types the counts (row -> text) and saves;
// returns what the grid showed when it opened (rows 1 to 3) through `shown`.
template <class Dialog>
bool enter(ui::ScriptedUiHost& host, const QMap<int, QString>& cells, QStringList* shown = nullptr,
           bool closeAfter = false) {
    host.onModal([&](QDialog* d) {
        auto* f = static_cast<Dialog*>(d);
        if (shown)
            for (int r = 1; r <= 3; ++r) *shown << f->grdTable->TextMatrix(r, 2);
        for (auto it = cells.begin(); it != cells.end(); ++it) f->grdTable->setTextMatrix(it.key(), 2, it.value());
        f->cmdSave->click();
        if (closeAfter && Dialog::isLoaded()) f->cmdClose->click();
        return 0;
    });
    auto& w = Dialog::instance();
    w.RequestNum = "R1002";
    return w.Show();
}
} // namespace

class TstFilmCounts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAllForms(); }

    void usedAndWastedMoveTheStock() {
        ft::fresh("YAZ");
        for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8"})
            db::execute("INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES (?, '165', 100)", {QString(item)});
        ui::ScriptedUiHost host;

        QStringList shown;
        QVERIFY(enter<frmFilmsUsedEntry>(host, {{1, "3"}, {2, "1"}}, &shown));
        QCOMPARE(shown, QStringList({"", "", ""})); // nothing recorded yet
        QCOMPARE(usedRow(), QString("3,1,0,0"));
        QCOMPARE(onHand("1"), 97.0);
        QCOMPARE(onHand("2"), 99.0);
        QCOMPARE(onHand("3"), 100.0);
        QCOMPARE(movements("CS"), 8); // one per slot row, empty rows included

        // Reopened, the dialog shows the recorded counts; correcting one slot
        // keeps the other and moves the stock by the difference only.
        shown.clear();
        QVERIFY(enter<frmFilmsUsedEntry>(host, {{1, "2"}}, &shown));
        QCOMPARE(shown, QStringList({"3", "1", "0"}));
        QCOMPARE(usedRow(), QString("2,1,0,0"));
        QCOMPARE(onHand("1"), 98.0);
        QCOMPARE(onHand("2"), 99.0);

        // Films wasted: the stock goes down by the counts; the request's
        // used counts stay as they are.
        QVERIFY(enter<frmFilmsWasteEntry>(host, {{1, "2"}, {8, "1"}}));
        QCOMPARE(onHand("1"), 96.0);
        QCOMPARE(onHand("8"), 99.0);
        QCOMPARE(movements("CC"), 8);
        QCOMPARE(usedRow(), QString("2,1,0,0"));
        QCOMPARE(ft::scalar("SELECT RefNum FROM tbInvStockCard WHERE TransType = 'CC' AND ItemID = '1'"),
                 QString("C200002X"));
    }

    // The stock a request's slot has given never turns into a return of
    // films it did not take: a correction of counts recorded without a stock
    // movement (the film inventory records them so) moves only what the
    // request took; a negative count is no count: refused, nothing moves.
    void aSlotNeverGivesBackFilmsItDidNotTake_data() {
        QTest::addColumn<QString>("recorded"); // slot 1 recorded before, without a movement; empty: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("usedCount");
        QTest::newRow("recorded 3 elsewhere, corrected to 1") << "3"
                                                              << "1" << 99.0 << "1";
        QTest::newRow("negative count") << ""
                                        << "-2" << 100.0 << "<none>";
    }
    void aSlotNeverGivesBackFilmsItDidNotTake() {
        QFETCH(QString, recorded);
        QFETCH(QString, typed);
        QFETCH(double, stock);
        QFETCH(QString, usedCount);
        ft::fresh("YAZ");
        db::execute("INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('1', '165', 100)");
        if (!recorded.isEmpty())
            db::execute("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1) VALUES ('R1002', '2', 'U', ?)",
                        {recorded.toInt()});
        ui::ScriptedUiHost host;
        QCOMPARE(enter<frmFilmsUsedEntry>(host, {{1, typed}}, nullptr, true), usedCount != "<none>");
        QCOMPARE(usedRow().section(',', 0, 0), usedCount);
        QCOMPARE(onHand("1"), stock);
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE TransType = 'CS' AND Quantity < 0"),
                 QString("0"));
        // Corrected again to 2: one more film leaves the stock.
        QVERIFY(enter<frmFilmsUsedEntry>(host, {{1, "2"}}));
        QCOMPARE(onHand("1"), 98.0);
    }

    void unreadableCountWritesNothing() {
        ft::fresh("YAZ");
        ui::ScriptedUiHost host;
        QVERIFY(!enter<frmFilmsUsedEntry>(host, {{1, "3"}, {2, "40000"}}, nullptr, true));
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(movements("CS"), 0);
        QCOMPARE(usedRow(), QString("<none>"));
    }

    void wastedElsewhereOnlyReturnsTheCounts() {
        ft::fresh();
        ui::ScriptedUiHost host;
        auto& w = frmFilmsWasteEntry::instance();
        QVERIFY(enter<frmFilmsWasteEntry>(host, {{2, "4"}}));
        QCOMPARE(w.counts(), (FilmCounts{0, 4, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(movements("CC"), 0);
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioFilms WHERE RequestNum = 'R1002'"), QString("0"));
        QVERIFY(ft::activity().contains("Open Films Waste Entry Form; Click Save and Exit Films Waste Entry Form; "
                                        "Exit Films Waste Entry Form; "));
    }

    void refusedOverrideWritesNothing() {
        ft::fresh("YAZ");
        session().DeptSetup.LoginID = true;
        ui::ScriptedUiHost host;
        auto& w = frmFilmsUsedEntry::instance();
        bool stayedOpen = false;
        host.onModal([&](QDialog* d) {
            auto* f = static_cast<frmFilmsUsedEntry*>(d);
            f->grdTable->setTextMatrix(1, 2, "3");
            f->cmdSave->click(); // the override dialog is refused below
            stayedOpen = frmFilmsUsedEntry::isLoaded();
            f->cmdClose->click();
            return 0;
        });
        host.onModal([](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        });
        w.RequestNum = "R1002";
        QVERIFY(!w.Show());
        QVERIFY(stayedOpen);
        QCOMPARE(host.lastText(), QString("Access denied!"));
        QCOMPARE(usedRow(), QString("<none>"));
        QCOMPARE(movements("CS"), 0);
        // The Close button and the unloading each log the exit.
        QVERIFY(ft::activity().endsWith("Exit Films Used Entry Form; Exit Films Used Entry Form; "));
    }

    // At site OKU the CT-scan section counts one dry film.
    void okuCtScanCountsOneFilm() {
        ft::fresh("OKU", "CTSCAN");
        db::execute("UPDATE tbVizivedurRequests SET RevenueID = 'CT' WHERE RequestNum = 'R1002'");
        ui::ScriptedUiHost host;
        auto& w = frmFilmsUsedEntry::instance();
        QStringList seen;
        host.onModal([&](QDialog* d) {
            auto* f = static_cast<frmFilmsUsedEntry*>(d);
            seen << QString::number(f->grdTable->Rows()) << f->grdTable->TextMatrix(1, 1) << f->lblExam->text();
            f->grdTable->setTextMatrix(1, 2, "2");
            f->cmdSave->click();
            return 0;
        });
        w.RequestNum = "R1002";
        QVERIFY(w.Show());
        QCOMPARE(seen, QStringList({"2", "KODAK DRYFILM", "CHEST PA AND LATERAL"}));
        QCOMPARE(usedRow(), QString("2,0,0,0"));
    }
};

RIS_TEST(TstFilmCounts)
#include "tst_filmcounts.moc"
