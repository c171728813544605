// The count cells of the two films-used windows, reached from the main
// window ("Film Inventory" and "Film Adjustment" > "Adjust Films Used?" Yes)
// for the first request of patient L0001: a cell takes digits only, up to what a count holds;
// anything else is refused in the cell with a word saying what is wanted,
// and a save then stores nothing. No count is required: a filmless exam is
// recorded with its technologist, location and remarks.
#include "shell/shellfixture.h"
#include "filmstest.h"
#include "support/testrunner.h"

#include <films/FilmCountEntry.h>
#include <films/FilmSlots.h>
#include <films/frmFilmInventory.h>
#include <shell/Main.h>

#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const char* const kInventory = "btnWaste";
const char* const kAdjustment = "btnAdjust";

// The request picked in the request list.
QString& picked() {
    static QString r;
    return r;
}

// Opens a films window from the main window's button and runs `act` in it.
void inFilmsWindow(ui::ScriptedUiHost& host, frmMain& main, const char* button,
                   const std::function<void(QDialog&)>& act) {
    shelltest::pickRequest(host, "DELA CRUZ", "L0001", {}, &picked());
    if (QLatin1String(button) == QLatin1String(kAdjustment)) host.answer(ui::vbYes); // "Adjust Films Used?"
    host.onModal([act](QDialog* d) {
        act(*d);
        if (films::frmFilmInventory::isLoaded() || films::frmFilmsUsedEntry::isLoaded())
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
        return 0;
    });
    auto* b = tst::ctl<QAbstractButton>(main, button);
    b->setEnabled(true);
    b->click();
}

// The department's identity check of a save, answered as the user would.
void answerIdentityCheck(ui::ScriptedUiHost& host) {
    host.onModal([](QDialog* d) {
        if (d->objectName() != QLatin1String("frmDeletePassword")) return int(QDialog::Rejected);
        tst::ctl<QLineEdit>(*d, "txtUserid")->setText("ADMIN");
        tst::ctl<QLineEdit>(*d, "txtPassword")->setText("admin");
        tst::ctl<QPushButton>(*d, "cmdEnter")->click();
        return d->result();
    });
}

// Types into the first count cell through the cell editor and presses Enter.
void typeCount(QDialog& d, const QString& text) {
    auto* g = tst::ctl<grid::FlexGrid>(d, "grdTable");
    auto* entry = tst::ctl<QLineEdit>(d, "txtEntry");
    g->setRow(1);
    g->setCol(2);
    emit g->Click();
    entry->selectAll();
    entry->del();
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
}

QString usedFilm1() {
    return ft::scalar("SELECT Film1 FROM tbRadioFilms WHERE RequestNum = ? AND Kind = 'U'", {picked()});
}

} // namespace

class TstFilmCountCells : public QObject {
    Q_OBJECT

    // The administrator's session on the demo, started as the program starts.
    static frmMain* startAsAdministrator(ui::ScriptedUiHost& host) {
        shelltest::prepare();
        shell::InstallResultWindows(); // as the program's start does
        frmMain* main = shelltest::start(host, "ADMIN", "admin");
        if (!main) return nullptr;
        main->show();
        host.clear();
        return main;
    }

private slots:
    void cleanup() { shelltest::finish(); }

    void aCountCellTakesDigitsOnly_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "<none>": refused, nothing stored
        for (const char* button : {kInventory, kAdjustment}) {
            const QString w = QLatin1String(button) == QLatin1String(kInventory) ? "Film Inventory: " : "Adjustment: ";
            for (const char* typed : {"-5", "1,000", "1d2", "12abc", "3.7", "abc", "1e9", "40000"})
                QTest::newRow(qPrintable(w + typed)) << button << typed << "<none>";
            QTest::newRow(qPrintable(w + "7")) << button << "7"
                                               << "7";
            QTest::newRow(qPrintable(w + "32767")) << button << "32767"
                                                   << "32767";
        }
    }
    void aCountCellTakesDigitsOnly() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ui::ScriptedUiHost host;
        frmMain* main = startAsAdministrator(host);
        QVERIFY(main);
        const bool refused = stored == "<none>";
        picked().clear();
        int rowAfterEnter = -1;
        QString cellAfterEnter;
        QStringList said;
        bool stayedOpen = false;
        inFilmsWindow(host, *main, qPrintable(button), [&](QDialog& d) {
            const int before = host.shown.size();
            typeCount(d, typed);
            auto* g = tst::ctl<grid::FlexGrid>(d, "grdTable");
            rowAfterEnter = g->Row();
            cellAfterEnter = g->TextMatrix(1, 2);
            if (!refused) answerIdentityCheck(host);
            tst::ctl<QPushButton>(d, "cmdSave")->click();
            stayedOpen = films::frmFilmInventory::isLoaded() || films::frmFilmsUsedEntry::isLoaded();
            for (int i = before; i < host.shown.size(); ++i) said << host.shown[i].text;
        });
        QVERIFY(!picked().isEmpty());
        if (refused) {
            // Refused in the cell (the editor stays on it), and again by Save.
            QCOMPARE(rowAfterEnter, 1);
            QCOMPARE(cellAfterEnter, typed);
            QCOMPARE(said, QStringList({films::CountWanted(), films::CountWanted()}));
            QVERIFY(stayedOpen);
        } else {
            QVERIFY(!said.contains(films::CountWanted()));
        }
        QCOMPARE(usedFilm1(), stored);
    }

    // No count is required, in either window: a filmless exam is stored.
    void aFilmlessExamIsStored_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Film Inventory") << kInventory;
        QTest::newRow("Film Adjustment > Films Used Editing") << kAdjustment;
    }
    void aFilmlessExamIsStored() {
        QFETCH(QString, button);
        ui::ScriptedUiHost host;
        frmMain* main = startAsAdministrator(host);
        QVERIFY(main);
        const bool inventory = button == kInventory;
        int said = -1;
        inFilmsWindow(host, *main, qPrintable(button), [&](QDialog& d) {
            const int before = host.shown.size();
            auto* g = tst::ctl<grid::FlexGrid>(d, "grdTable");
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 2; c < g->Cols(); ++c) g->setTextMatrix(r, c, "");
            if (inventory) {
                tst::ctl<QLineEdit>(d, "txtRadCode")->setText("TECH01");
                tst::ctl<QRadioButton>(d, "optLocation_3")->click();
                tst::ctl<QPlainTextEdit>(d, "txtRemarks")->setPlainText("digital exam, no film");
            }
            answerIdentityCheck(host);
            tst::ctl<QPushButton>(d, "cmdSave")->click();
            said = host.shown.size() - before;
        });
        QCOMPARE(said, 0);
        QCOMPARE(usedFilm1(), QString("0"));
        if (inventory) {
            const db::Recordset r = db::open("SELECT RadTechCode, Location, WastageCause FROM tbRadioFilmInventory "
                                             "WHERE RequestNum = ?",
                                             {picked()});
            QVERIFY(!r.isEmpty());
            QCOMPARE(r.text("RadTechCode"), QString("TECH01"));
            QCOMPARE(r.text("Location"), QString("F"));
            QCOMPARE(r.text("WastageCause"), QString("digital exam, no film"));
        }
    }
};

RIS_TEST(TstFilmCountCells)
#include "tst_filmcountcells.moc"
