// The result window's panels: previous results (only the patient's own), the
// staff pickers and the supplies grid with bad input, the posting of
// supplies, templates and the PACS address.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <results/ResultAction.h>
#include <results/ResultQueries.h>
#include <results/frmPrevious.h>
#include <results/frmResultHistory.h>
#include <suite/clsDrug.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using results::frmResultEntry;

namespace {
// Collects one column's text from every data row, from FixedRows() up to Rows() - 1. With one
// heading row and three rows in all, rows 1 and 2 are read; a grid of headings only gives an empty
// list.
QStringList column(const grid::FlexGrid* g, int col) {
    QStringList out;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
}
// Sends Return, not the keypad Enter, to the widget with no modifiers.
void pressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
} // namespace

// Tests of the panels inside the result window and of the windows and dialogs they open, all
// driven through a scripted UI host.
class TstResultPanels : public QObject {
    Q_OBJECT
private slots:
    void init() { rt::fresh(); }
    // Result windows are deleted first; previous-results windows are separate top-level widgets
    // outside openWindows, so they are found by object name and deleted too.
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPrevious")) delete w;
        // The URL opener is reset because the PACS test installs a lambda that captures a local
        // list by reference, and that lambda must not outlive the test.
        results::setUrlOpener({});
    }

    void previousResultsAreThePatientsOwn() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The button opens the previous-results window modelessly; the scripted host records it in
        // host.modeless instead of leaving it on screen.
        tst::ctl<QPushButton>(*w, "cmdPreviousresult")->click();
        // More than one modeless window has been recorded by now; the last one recorded is taken
        // as the previous-results list.
        QCOMPARE(host.modeless.size() > 1, true);
        auto* prev = qobject_cast<results::frmPrevious*>(host.modeless.last());
        QVERIFY(prev);
        QCOMPARE(prev->windowTitle(), QString("Previous Results ( DELA CRUZ, JUAN SANTOS )"));
        // In the list, column 18 holds the request key and column 11 the patient's hospital
        // number.
        const QStringList keys = column(tst::ctl<grid::FlexGrid>(*prev, "grdList"), 18);
        QVERIFY(keys.contains("R1002"));
        QVERIFY(keys.contains("R1003")); // another section, same patient
        QVERIFY(!keys.contains("R1007")); // another patient
        // Every row of the first list belongs to L0001, so a result of another patient cannot slip
        // in under a matching section.
        for (const QString& h : column(tst::ctl<grid::FlexGrid>(*prev, "grdList"), 11)) QCOMPARE(h, QString("L0001"));
        // A second window on another patient lists that patient only.
        frmResultEntry* other = rt::open("R1007", "CT", "1", "L0003", "Y");
        QVERIFY(other);
        tst::ctl<QPushButton>(*other, "cmdPreviousresult")->click();
        auto* prev2 = qobject_cast<results::frmPrevious*>(host.modeless.last());
        const QStringList keys2 = column(tst::ctl<grid::FlexGrid>(*prev2, "grdList"), 18);
        QVERIFY(keys2.contains("R1007"));
        QVERIFY(!keys2.contains("R1002"));
        for (const QString& h : column(tst::ctl<grid::FlexGrid>(*prev2, "grdList"), 11)) QCOMPARE(h, QString("L0003"));
        // A key of another patient gives nothing, even asked for directly.
        QVERIFY(results::PreviousResult(QString(), "L0001", "N", "R1007").isEmpty());
        QVERIFY(!results::PreviousResult(QString(), "L0003", "N", "R1007").isEmpty());
    }

    // A click into the entry area, its header or the report closes the
    // verified-versions panel; the previous-results list's first tab is named.
    void clickIntoTheEntryClosesTheVersions_data() {
        // The three places a click must close the versions panel from: the entry frame, the header
        // picture and the report box.
        QTest::addColumn<QString>("target");
        QTest::newRow("entry area") << "pctEntry";
        QTest::newRow("header") << "Picture2";
        QTest::newRow("report") << "txtInterpretation";
    }
    void clickIntoTheEntryClosesTheVersions() {
        QFETCH(QString, target);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The tab title can only be read once the panel's controls exist, and they are made the
        // first time it is shown.
        tst::ctl<QFrame>(*w, "pctPreviousResults")->show(); // its controls are made when it is first shown
        QCOMPARE(tst::ctl<QTabWidget>(*w, "SSTab1")->tabText(0), QString("List of Exams"));
        tst::ctl<QFrame>(*w, "pctPreviousResults")->hide();
        // The versions panel is put into its open state by hand: the frame is shown and the view
        // button reads "Hide Versions".
        tst::ctl<QFrame>(*w, "pctPrevious")->show();
        tst::ctl<QPushButton>(*w, "cmdView")->setText("Hide Versions");
        // For the report the click goes to the box's viewport, because a scroll area takes its
        // mouse events there and not on the box itself.
        QWidget* at = target == "pctEntry"   ? tst::ctl<QWidget>(*w, "pctEntry")
                      : target == "Picture2" ? tst::ctl<QWidget>(*w, "Picture2")
                                             : tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->viewport();
        // A left click near the top-left corner lands inside the target without hitting any child
        // control.
        QTest::mouseClick(at, Qt::LeftButton, {}, QPoint(2, 2));
        // After the click the versions panel is hidden, the button caption is back to "View
        // Versions" and the entry area is usable.
        QVERIFY(tst::ctl<QFrame>(*w, "pctPrevious")->isHidden());
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdView")->text(), QString("View Versions"));
        QVERIFY(tst::ctl<QWidget>(*w, "pctEntry")->isEnabled());
    }

    // A double click shows the chosen result's text and narrows the list to
    // that result until the list is filled again.
    void previousResultsPanelShowsTheChosenText() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        w->show();
        // The panel's controls are made when it is first shown; its options show it again.
        tst::ctl<QFrame>(*w, "pctPreviousResults")->show();
        tst::ctl<QFrame>(*w, "pctPreviousResults")->hide();
        // Clicking the All option fills the list and shows the panel again.
        tst::ctl<QRadioButton>(*w, "optAll")->click();
        QVERIFY(tst::ctl<QFrame>(*w, "pctPreviousResults")->isVisible());
        auto* list = tst::ctl<grid::FlexGrid>(*w, "grdList");
        QVERIFY(column(list, 18).size() >= 2);
        // column() skips the heading rows, so the list position plus FixedRows() gives the grid
        // row: position 0 with one heading row is grid row 1.
        const int row = column(list, 18).indexOf("R1003") + list->FixedRows();
        // If R1003 is missing, indexOf gives -1, which becomes row 0 with one heading row and
        // fails here.
        QVERIFY(row >= 1);
        list->setRow(row);
        // The grid's own DblClick signal is emitted directly, so the window's double-click handler
        // runs on the current row.
        emit list->DblClick();
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtViewPrevInterpret")->Text().contains("Pulmonary nodule"));
        // The chosen result's text is shown on the second tab, index 1.
        QCOMPARE(tst::ctl<QTabWidget>(*w, "SSTab1")->currentIndex(), 1);
        // After the double click the list holds only the chosen result.
        QCOMPARE(column(list, 18), QStringList{"R1003"});
        QCOMPARE(column(list, 3), QStringList{"CT"}); // the list's own columns
        // Column 18 has width 0, so the key column is kept for lookups but not shown, while column
        // 4 stays visible.
        QVERIFY(list->ColWidth(4) > 0 && list->ColWidth(18) == 0);
        QVERIFY(!tst::ctl<QLineEdit>(*w, "txtResultDate1")->text().isEmpty());
        // Going back to the first tab fills the list again, so both results are listed once more.
        tst::ctl<QTabWidget>(*w, "SSTab1")->setCurrentIndex(0);
        QVERIFY(column(list, 18).contains("R1002"));
        QVERIFY(column(list, 18).contains("R1003"));
        QCOMPARE(w->propRevenueID, QString("XR")); // the filter never changes the window's section
        // A section without results says so.
        tst::ctl<QRadioButton>(*w, "optMammo")->click();
        QCOMPARE(host.lastText(), QString("No data found!"));
    }

    // The previous-results list of the panel brings up the previous-results
    // window of the result window's own patient: after patient A's were
    // viewed, patient B's double click never shows A's.
    void previousResultsWindowIsTheWindowsOwnPatients() {
        ui::ScriptedUiHost host;
        frmResultEntry* a = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(a);
        a->show();
        tst::ctl<QPushButton>(*a, "cmdPreviousresult")->click();
        // Patient A's previous-results window is opened first, so the later check can show that
        // B's window is a new one.
        auto* prevA = qobject_cast<results::frmPrevious*>(host.modeless.last());
        QVERIFY(prevA && prevA->HospNum == "L0001");
        frmResultEntry* b = rt::open("R1007", "CT", "1", "L0003", "Y");
        QVERIFY(b);
        b->show();
        // The modeless count is taken before B's double click, so only windows opened by that
        // click are examined.
        const qsizetype before = host.modeless.size();
        tst::ctl<QFrame>(*b, "pctPreviousResults")->show();
        tst::ctl<QRadioButton>(*b, "optAll")->click();
        auto* list = tst::ctl<grid::FlexGrid>(*b, "grdList");
        // The row of B's own request is picked; column() skips the headings, hence the added
        // FixedRows().
        list->setRow(column(list, 18).indexOf("R1007") + list->FixedRows());
        emit list->DblClick();
        const QList<QWidget*> shown = host.modeless.mid(before);
        // Exactly one new modeless window appears for the double click.
        QCOMPARE(shown.size(), 1); // one window, not one a refresh
        auto* prevB = qobject_cast<results::frmPrevious*>(shown.first());
        // B gets a new window for L0003 with B's patient name in its title; A's window is neither
        // reused nor refreshed.
        QVERIFY(prevB && prevB != prevA);
        QCOMPARE(prevB->HospNum, QString("L0003"));
        QCOMPARE(prevB->windowTitle(),
                 "Previous Results ( " + tst::ctl<QLineEdit>(*b, "txtPatientName")->text() + " )");
        const QStringList keys = column(tst::ctl<grid::FlexGrid>(*prevB, "grdList"), 18);
        QVERIFY(keys.contains("R1007"));
        // B's window lists none of patient A's requests, from either section.
        QVERIFY(!keys.contains("R1002") && !keys.contains("R1003"));
        QVERIFY(tst::ctl<richtext::RichTextBox>(*b, "txtViewPrevInterpret")->Text().size() > 0);
    }

    void technologistListWithUnknownTextChangesNothing() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The stored technologist code is TECH01 before the search.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTechID")->text(), QString("TECH01"));
        tst::ctl<QLineEdit>(*w, "txtRadTech")->setText("NO SUCH`NAME"); // a typed apostrophe arrives as a backtick
        // Enter in the name box runs the technologist search with the typed text.
        pressEnter(tst::ctl<QLineEdit>(*w, "txtRadTech"));
        // The shared doctors panel is titled for technologists, showing which search filled it.
        QCOMPARE(tst::ctl<QLabel>(*w, "lblDoctors")->text(), QString("Technologists"));
        // The unknown name gives a list with headings only and no message box.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->Rows() -
                     tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->FixedRows(),
                 0);
        QVERIFY(host.shown.isEmpty());
        pressEnter(tst::ctl<grid::FlexGrid>(*w, "grdDoctors")); // Enter on an empty list chooses nothing
        // Enter on the empty list leaves the stored technologist code as it was and hides the
        // panel.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTechID")->text(), QString("TECH01"));
        QVERIFY(tst::ctl<QFrame>(*w, "pctDoctors")->isHidden());
    }

    void technologistChosenFromAShortList() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The code is cleared first, so TECH01 can only come back through the choice from the
        // list.
        tst::ctl<QLineEdit>(*w, "txtRadTechID")->clear();
        tst::ctl<QLineEdit>(*w, "txtRadTech")->setText("REY");
        pressEnter(tst::ctl<QLineEdit>(*w, "txtRadTech"));
        // "REY" matches one technologist: two rows, the heading and that match.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->Rows(), 2);
        tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->setRow(1);
        emit tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->Click(); // fewer than 8 rows: one click chooses
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTechID")->text(), QString("TECH01"));
        QVERIFY(tst::ctl<QFrame>(*w, "pctDoctors")->isHidden());
    }

    // A doctor search given up leaves the slot as it was: the doctor shown
    // is the doctor a save stores.
    void cancelledDoctorSearchKeepsTheSlot() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // Slot 4 is filled by hand with a doctor's code and name before the search.
        tst::ctl<QLineEdit>(*w, "txtRadioID4")->setText("LD03");
        tst::ctl<QLineEdit>(*w, "txtRadio4")->setText("ROSA M DELA SANTA");
        // Every modal dialog from here on is rejected, which gives up the doctor search.
        host.onModal([](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        });
        // The button opens the search dialog; when it is rejected, both boxes of the slot keep
        // their values.
        tst::ctl<QPushButton>(*w, "cmdRadio4")->click();
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID4")->text(), QString("LD03"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadio4")->text(), QString("ROSA M DELA SANTA"));
    }

    void emptiedNameClearsTheStoredCode() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID2")->text(), QString("LR12"));
        tst::ctl<QLineEdit>(*w, "txtRadio2")->setText(QString());
        // setText does not emit editingFinished, so the signal is emitted by hand to run the
        // window's handler for a finished edit.
        emit tst::ctl<QLineEdit>(*w, "txtRadio2")->editingFinished();
        // Emptying the name also clears the doctor code beside it, so no code is stored without a
        // name.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID2")->text(), QString());
    }

    void standardSuppliesAreListed() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // The new request's exam has two standard supplies, loaded when the window opens.
        QCOMPARE(w->LoadedSupplyRows(), 2);
        // Column 2 holds the supply code, column 7 the exam item and column 8 the flag; standard
        // supplies carry S there.
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdSupplies"), 2), (QStringList{"5001", "5002"}));
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdSupplies"), 8), (QStringList{"S", "S"}));
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdSupplies"), 7), (QStringList{"LXR01", "LXR01"}));
        // R1002's exam has no supplies, so this window loads none.
        frmResultEntry* none = rt::open("R1002", "XR", "2", "L0001", "Y"); // an exam without supplies
        QCOMPARE(none->LoadedSupplyRows(), 0);
        tst::ctl<QPushButton>(*none, "cmdSupplies")->click(); // the panel shows the headings alone
        QVERIFY(tst::ctl<QFrame>(*none, "picSupplies")->isVisible());
        // The panel opens with only the heading row, whose column 2 reads "Code".
        QCOMPARE(tst::ctl<grid::FlexGrid>(*none, "grdSupplies")->Rows(), 1);
        QCOMPARE(tst::ctl<grid::FlexGrid>(*none, "grdSupplies")->TextMatrix(0, 2), QString("Code"));
        // The description column keeps its width of 3000 even with no data rows.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*none, "grdSupplies")->ColWidth(3), 3000);
    }

    void badSupplyInputGetsItsMessageAndChangesNothing_data() {
        // col is the supplies grid column being edited: 1 for the revenue code, 2 for the item;
        // message is the text of the one box expected.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown revenue code") << 1 << "ZZ9"
                                              << "Item does not exists.";
        QTest::newRow("unknown item code") << 2 << "99999"
                                           << "Supply not found on file.";
        // A name in the item column opens a pick list; with no modal script the list ends without
        // a choice, and the name gets the same message as an unknown code.
        QTest::newRow("item name, pick list closed") << 2 << "GAUZE"
                                                     << "Supply not found on file.";
    }
    void badSupplyInputGetsItsMessageAndChangesNothing() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        w->show();
        tst::ctl<QPushButton>(*w, "cmdSupplies")->click();
        QVERIFY(tst::ctl<QFrame>(*w, "picSupplies")->isVisible());
        // The codes of all rows are saved so the test can show afterwards that only the edited row
        // changed.
        const QStringList before = column(tst::ctl<grid::FlexGrid>(*w, "grdSupplies"), 2);
        // Row and column are set and the grid's Click is emitted, which opens the cell editor
        // txtEntry over that cell.
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setRow(1);
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setCol(col);
        emit tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->Click();
        QVERIFY(tst::ctl<QLineEdit>(*w, "txtEntry")->isVisible());
        tst::ctl<QLineEdit>(*w, "txtEntry")->clear();
        // The text is typed key by key, so the editor's key handling runs just as it does for a
        // user.
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtEntry"), typed);
        pressEnter(tst::ctl<QLineEdit>(*w, "txtEntry"));
        QCOMPARE(host.lastText(), message);
        // The editor stays on the cell with the typed text; no other row changed.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->Col(), col);
        QVERIFY(tst::ctl<QLineEdit>(*w, "txtEntry")->isVisible());
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, col), typed);
        // mid(1) drops row 1, the edited row, and compares the others with the saved codes.
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdSupplies"), 2).mid(1), before.mid(1));
        // The edited row keeps its S flag, so a failed entry does not turn a standard supply into
        // a window-chosen one.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, 8), QString("S"));
        // No stock card row is written for a failed entry.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbInvStockCard").text("n"), QString("0"));
    }

    // A supply typed by name opens the pick list of the row's location, found
    // by the name; the item picked fills the row as chosen in the window.
    void supplyTypedByNameIsPickedFromTheList() {
        ui::ScriptedUiHost host;
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        w->show();
        tst::ctl<QPushButton>(*w, "cmdSupplies")->click();
        // Row 2 is edited; the search should be made under that row's location.
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setRow(2);
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setCol(2);
        emit tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->Click();
        tst::ctl<QLineEdit>(*w, "txtEntry")->clear();
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtEntry"), "syr");
        QStringList listed;
        // The pick list script records column 1 of each data row, selects the first data row and
        // clicks cmdSelect, then passes back the dialog's own result; a dialog without grdSelect
        // stops the run with qFatal.
        host.onModal([&](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>("grdSelect");
            if (!g) qFatal("no list in %s", qPrintable(d->objectName()));
            for (int r = g->FixedRows(); r < g->Rows(); ++r) listed << g->TextMatrix(r, 1);
            g->setRow(g->FixedRows());
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        pressEnter(tst::ctl<QLineEdit>(*w, "txtEntry"));
        // Only item 5002 matches "syr" at the row's location.
        QCOMPARE(listed, QStringList{"5002"});
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(2, 2), QString("5002"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(2, 3), QString("SYRINGE 10CC"));
        // A supply picked in the window loses the S flag, so it is told apart from the exam's
        // standard supplies.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(2, 8), QString());
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    void quantityTakesDigitsOnly() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        w->show();
        tst::ctl<QPushButton>(*w, "cmdSupplies")->click();
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setRow(1);
        // Column 4 is the quantity.
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setCol(4);
        emit tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->Click();
        tst::ctl<QLineEdit>(*w, "txtEntry")->clear();
        // Letters are dropped while typing; digits and the decimal point are kept, so "a2b.5"
        // becomes "2.5".
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtEntry"), "a2b.5");
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtEntry")->text(), QString("2.5"));
        tst::ctl<QLineEdit>(*w, "txtEntry")->clear();
        // "x" is dropped, which leaves the box empty when Enter is pressed.
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtEntry"), "x");
        pressEnter(tst::ctl<QLineEdit>(*w, "txtEntry")); // blank quantity becomes 1
        // An empty quantity is stored as 1.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, 4), QString("1"));
    }

    void verifiedSuppliesArePostedOnceUnderTheirItem() {
        ui::ScriptedUiHost host;
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // Row 1 chosen in the window (flag cleared), row 2 a standard supply.
        tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->setTextMatrix(1, 8, QString());
        // The request is still new (X), so charging writes no stock card row.
        w->ChargeSupplies("C200001X", "LXR01"); // not verified yet: nothing
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbInvStockCard").text("n"), QString("0"));
        // Once PropRequestStatus is V, ChargeSupplies posts.
        w->PropRequestStatus = "V";
        w->ChargeSupplies("C200001X", "LXR01");
        // The call runs twice, but the table ends up with one row, so supplies already posted are
        // not posted again.
        w->ChargeSupplies("C200001X", "LXR01"); // a second verification posts nothing more
        const db::Recordset r = db::open("SELECT ItemID, RefNum, HospNum, LocationID FROM tbInvStockCard");
        // Only row 1, the one chosen in the window, is posted: item 5001 under the charge
        // reference, the patient and location 21; the standard supply in row 2 is not posted.
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("ItemID"), QString("5001"));
        QCOMPARE(r.text("RefNum"), QString("C200001X"));
        QCOMPARE(r.text("HospNum"), QString("L0001"));
        QCOMPARE(r.text("LocationID"), QString("21"));
    }

    void templateReplacesTheTextFromTheSectionsOwnList_data() {
        QTest::addColumn<bool>("byEnter");
        // The same choice is made once by double click and once by Enter; both must give the same
        // result.
        QTest::newRow("double click") << false;
        QTest::newRow("Enter") << true;
    }
    void templateReplacesTheTextFromTheSectionsOwnList() {
        QFETCH(bool, byEnter);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QPushButton>(*w, "cmdNormalTemp")->click();
        // Normal Temp. lists only the X-ray section's normal templates, N1 and N2, in column 2.
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), 2), (QStringList{"N1", "N2"}));
        // Row 1 is N1, the first data row.
        tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->setRow(1);
        if (byEnter) pressEnter(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"));
        else emit tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->DblClick();
        // The X-ray section's N1, as rich text (the CT section has an N1 too).
        const QString text = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        QVERIFY2(text.startsWith("The lungs are clear. The heart is not enlarged."), qPrintable(text));
        QVERIFY(text.contains("IMPRESSION: Normal chest."));
        // The chosen template replaces the whole text instead of being added to the stored draft.
        QVERIFY(!text.contains("No active chest disease")); // the whole text was replaced
        // A template chosen from the list sets the code box and closes the panel.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text(), QString("N1"));
        QVERIFY(tst::ctl<QFrame>(*w, "pctInterpretations")->isHidden());
        tst::ctl<QPushButton>(*w, "cmdCodedTemp")->click();
        // Coded Temp. lists the section's normal and coded templates, adding P1.
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), 2), (QStringList{"N1", "N2", "P1"}));
    }

    // "Normal Temp." with exactly one fitting template puts it into the
    // result at once; with none it does nothing.
    void oneNormalTemplateGoesStraightIn_data() {
        QTest::addColumn<QString>("normalCodes");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("one fits") << "N1"
                                  << "The lungs are clear.";
        QTest::newRow("none fits") << ""
                                   << "";
    }
    void oneNormalTemplateGoesStraightIn() {
        QFETCH(QString, normalCodes);
        QFETCH(QString, startsWith);
        // Every X-ray template except the row's code loses its Normal flag; with an empty code
        // every template with a code loses it, so none fits.
        db::execute("UPDATE tbRadInterpretations SET Normal = '0' WHERE RevenueID = 'XR' AND code <> ?", {normalCodes});
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The text and code box are saved, so the test can show that nothing changes when no
        // template fits.
        const QString before = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        const QString codeBefore = tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text();
        tst::ctl<QPushButton>(*w, "cmdNormalTemp")->click();
        // With one fitting template or none, the panel is never shown.
        QVERIFY(tst::ctl<QFrame>(*w, "pctInterpretations")->isHidden());
        if (startsWith.isEmpty()) QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text(), before);
        else
            QVERIFY2(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().startsWith(startsWith),
                     qPrintable(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text()));
        // A template put in straight away leaves the code box as it was, unlike a choice from the
        // list.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text(), codeBefore);
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // "Normal Temp." offers only the templates that fit the request's exam
    // (R1002 is LXR02): one for no exam, the exam's own, or one linked to it;
    // another exam's template is never put into the result.
    void normalTemplatesFitTheExam_data() {
        QTest::addColumn<QString>("examN1");
        QTest::addColumn<QString>("linkN1");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("for no exam") << ""
                                     << ""
                                     << "The lungs are clear.";
        QTest::newRow("the exam's own") << "LXR02"
                                        << ""
                                        << "The lungs are clear.";
        QTest::newRow("linked to the exam") << "LXR01"
                                            << "LXR02"
                                            << "The lungs are clear.";
        QTest::newRow("another exam's") << "LXR01"
                                        << ""
                                        << "";
    }
    void normalTemplatesFitTheExam() {
        QFETCH(QString, examN1);
        QFETCH(QString, linkN1);
        QFETCH(QString, startsWith);
        // N1's exam is set per row; an empty value makes N1 a template for no exam.
        db::execute("UPDATE tbRadInterpretations SET ExamCode = ? WHERE RevenueID = 'XR' AND code = 'N1'", {examN1});
        // N2 is moved to an exam that is not the request's, so N1 is the only candidate and, if it
        // fits, goes straight in.
        db::execute("UPDATE tbRadInterpretations SET ExamCode = 'LXR10' WHERE RevenueID = 'XR' AND code = 'N2'");
        // The link row ties N1 to the row's item, so the "linked" row fits through the link table
        // although N1's own exam is LXR01.
        if (!linkN1.isEmpty())
            db::execute("INSERT INTO tbBuildInterpretExamCode (ItemID, Description, InterpretCode, RevenueID) "
                        "VALUES (?, 'CHEST PA AND LATERAL', 'N1', 'XR')",
                        {linkN1});
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        auto* box = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation");
        const QString before = box->Text();
        tst::ctl<QPushButton>(*w, "cmdNormalTemp")->click();
        QVERIFY(tst::ctl<QFrame>(*w, "pctInterpretations")->isHidden());
        if (startsWith.isEmpty()) QCOMPARE(box->Text(), before);
        else QVERIFY2(box->Text().startsWith(startsWith), qPrintable(box->Text()));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // The template list's layout; typing narrows the coded list by the text,
    // and it fits the exam and the radiologist; Down goes to the list.
    void templateListFormatAndSearch() {
        // P1 is given an exam that does not exist, so the coded list leaves it out.
        db::execute("UPDATE tbRadInterpretations SET ExamCode = 'NOSUCH' WHERE RevenueID = 'XR' AND code = 'P1'");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        w->show();
        tst::ctl<QPushButton>(*w, "cmdNormalTemp")->click();
        // The normal list gives the description column 3 a width of 4500.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->ColWidth(3), 4500);
        tst::ctl<QPushButton>(*w, "cmdCodedTemp")->click();
        grid::FlexGrid* g = tst::ctl<grid::FlexGrid>(*w, "grdInterpretations");
        QCOMPARE(column(g, 2), (QStringList{"N1", "N2"})); // P1 is another exam's
        // The coded list has a narrow column 0, the description 4500 wide in column 1 and the code
        // 1000 wide in column 2.
        QCOMPARE(g->ColWidth(0), 200);
        QCOMPARE(g->ColWidth(1), 4500);
        QCOMPARE(g->ColWidth(2), 1000);
        // The description heading is bold, and the cursor starts on the first data row in the
        // description column.
        QVERIFY(g->CellFontBold(0, 1));
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(tst::ctl<QLabel>(*w, "lblInterpretTitle")->text(), QString("Coded Interpretations/Templates"));
        // "sku" is typed key by key, so the list is narrowed while typing, down to N2 alone.
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtInterpretSearch"), "sku");
        QCOMPARE(column(g, 2), QStringList{"N2"});
        tst::ctl<QLineEdit>(*w, "txtInterpretSearch")->clear();
        // N2 is tied to another radiologist after the window opened; the next search lists N1
        // alone.
        db::execute("UPDATE tbRadInterpretations SET RadiologistID = 'NOBODY' WHERE RevenueID = 'XR' AND code = 'N2'");
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtInterpretSearch"), "normal");
        QCOMPARE(column(g, 2), QStringList{"N1"});
        // The window has to be active for focus and the Down key to reach the search box.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        tst::ctl<QLineEdit>(*w, "txtInterpretSearch")->setFocus();
        // Down in the search box moves focus to the list.
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtInterpretSearch"), Qt::Key_Down);
        QVERIFY(g->hasFocus());
    }

    // Escape closes the template panel from its search box and from its list
    // alike, whichever command opened it; the window stays open.
    void escapeClosesTheTemplatePanel_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focus");
        // Each row opens the panel with its command and gives focus to the named control before
        // pressing Escape.
        QTest::newRow("coded, search box") << "cmdCodedTemp"
                                           << "txtInterpretSearch";
        QTest::newRow("coded, list") << "cmdCodedTemp"
                                     << "grdInterpretations";
        QTest::newRow("normal, list") << "cmdNormalTemp"
                                      << "grdInterpretations";
    }
    void escapeClosesTheTemplatePanel() {
        QFETCH(QString, command);
        QFETCH(QString, focus);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The command name is turned into Latin-1 because the control lookup takes a const char*
        // object name.
        tst::ctl<QPushButton>(*w, command.toLatin1().constData())->click();
        auto* panel = tst::ctl<QFrame>(*w, "pctInterpretations");
        QVERIFY(!panel->isHidden());
        QWidget* box = tst::ctl<QWidget>(*w, focus.toLatin1().constData());
        box->setFocus();
        // The focus check makes sure Escape goes to the control under test and not elsewhere.
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(panel->isHidden());
        // Escape closes only the panel; the window stays visible and no message box appears.
        QVERIFY(w->isVisible());
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // The arrows move through the template list and the preview shows the
    // row moved to, never the row left.
    void arrowsPreviewTheRowMovedTo() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        w->show();
        tst::ctl<QPushButton>(*w, "cmdCodedTemp")->click();
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), 2), (QStringList{"N1", "N2", "P1"}));
        // The list starts on row 1 with focus, so the arrow keys go to the grid.
        tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->setRow(1);
        tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->setFocus();
        // Down moves to row 2, N2, and the preview shows N2's text, not N1's.
        QTest::keyClick(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), Qt::Key_Down);
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->Row(), 2);
        QVERIFY2(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretPreview")
                     ->Text()
                     .startsWith("No fracture. The sella is normal."),
                 qPrintable(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretPreview")->Text()));
        // One more Down goes to P1, and the preview follows it.
        QTest::keyClick(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), Qt::Key_Down);
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretPreview")->Text().startsWith("Patchy infiltrates"));
        // Two Ups go back to row 1, and the preview shows N1 again.
        QTest::keyClick(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), Qt::Key_Up);
        QTest::keyClick(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), Qt::Key_Up);
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->Row(), 1);
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretPreview")->Text().startsWith("The lungs are clear."));
        QVERIFY(!tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
                     ->Text()
                     .contains("IMPRESSION: Normal chest.")); // previewed, not inserted
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // A template for no particular sex ("N", empty or none) fits every patient;
    // one for the other sex never shows (the demo patient L0001 is male).
    void normalTemplatesFitThePatientsSex_data() {
        // The sexes of N1 and N2 are QVariants, so a missing value (invalid) can be told apart
        // from an empty string; N3 is always inserted with the row's sex.
        QTest::addColumn<QVariant>("sexN1");
        QTest::addColumn<QVariant>("sexN2");
        QTest::addColumn<QString>("sexN3");
        QTest::addColumn<QStringList>("listed");
        // N1 for no sex and N2 with NULL are listed for the male patient; N3 for females is left
        // out.
        QTest::newRow("no data, none, female") << QVariant("N") << QVariant() << "F" << QStringList{"N1", "N2"};
        QTest::newRow("male, no data, female") << QVariant("M") << QVariant("N") << "F" << QStringList{"N1", "N2"};
        // N3 made male is listed too, placed between N1 and N2, so the order is not by code.
        QTest::newRow("no data, empty, male") << QVariant("N") << QVariant("") << "M" << QStringList{"N1", "N3", "N2"};
    }
    void normalTemplatesFitThePatientsSex() {
        QFETCH(QVariant, sexN1);
        QFETCH(QVariant, sexN2);
        QFETCH(QString, sexN3);
        QFETCH(QStringList, listed);
        db::execute("INSERT INTO tbRadInterpretations (code, RevenueID, Description, Interpretation, Normal, Sex) "
                    "VALUES ('N3', 'XR', 'NORMAL RIBS', 'No fracture.', '1', ?)",
                    {sexN3});
        // A null QVariant of type QString is bound as SQL NULL, not as an empty string, for rows
        // whose sex is missing.
        const auto null = QVariant(QMetaType::fromType<QString>());
        db::execute("UPDATE tbRadInterpretations SET Sex = ? WHERE code = 'N1' AND RevenueID = 'XR'",
                    {sexN1.isValid() ? sexN1 : null});
        db::execute("UPDATE tbRadInterpretations SET Sex = ? WHERE code = 'N2' AND RevenueID = 'XR'",
                    {sexN2.isValid() ? sexN2 : null});
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QPushButton>(*w, "cmdNormalTemp")->click();
        QCOMPARE(column(tst::ctl<grid::FlexGrid>(*w, "grdInterpretations"), 2), listed);
    }

    void draftHistoryListsTheRequestsDrafts() {
        ui::ScriptedUiHost host;
        frmResultEntry* off = rt::open("R1002", "XR", "2", "L0001", "Y");
        // This window was opened before Setting09 was turned on and has the command off.
        QVERIFY(!tst::ctl<QPushButton>(*off, "cmdDraftHistory")->isEnabled()); // numbered setting 9 off
        session().RisSettings.Setting09 = true;
        // A window opened after the setting is on has the draft history command enabled.
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdDraftHistory")->isEnabled());
        QStringList entries;
        QString title, text;
        // The modal script records the title and column 1 of the history list, double clicks row 2
        // to show that draft's text, reads it and then rejects the dialog.
        host.onModal([&](QDialog* d) {
            auto* h = qobject_cast<results::frmResultHistory*>(d);
            title = h->windowTitle();
            entries = column(tst::ctl<grid::FlexGrid>(*h, "grdList"), 1);
            tst::ctl<grid::FlexGrid>(*h, "grdList")->setRow(2);
            emit tst::ctl<grid::FlexGrid>(*h, "grdList")->DblClick();
            text = tst::ctl<richtext::RichTextBox>(*h, "txtInterpretation")->Text();
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*w, "cmdDraftHistory")->click();
        // The title keeps two blanks between "Draft" and "Result" and ends with the patient's name
        // in parentheses.
        QCOMPARE(title, QString("Draft  Result History ( DELA CRUZ, JUAN SANTOS )"));
        // The request has two drafts, numbered 1 and 2 in column 1.
        QCOMPARE(entries, (QStringList{"1", "2"}));
        QVERIFY(text.contains("The patient's heart"));
        // Showing the history leaves the session's department on X-ray.
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
    }

    // The reader panel (hidden by the layout): Enter takes the hospital's
    // out-patient password; with no verification pending it stores nothing
    // and the window stays open. F2 and the close image hide the panel.
    void readerPanelTakesTheOutPatientPassword_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Only text equal to the hospital's stored password is accepted.
        QTest::newRow("the password") << "opd123"
                                      << "opd123" << true;
        QTest::newRow("another text") << "opd123"
                                      << "opd12" << false;
        // With no stored password, even empty input is refused, so an empty password never unlocks
        // the panel.
        QTest::newRow("no password stored") << ""
                                            << "" << false;
    }
    void readerPanelTakesTheOutPatientPassword() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ui::ScriptedUiHost host;
        // The hospital's OPDPassword is set for the row before the window opens.
        db::execute("UPDATE tbHospitalInfo SET OPDPassword = ?", {stored});
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        auto* panel = tst::ctl<QFrame>(*w, "pctFingerPrint");
        QVERIFY(panel->isHidden());
        QCOMPARE(tst::ctl<QLabel>(*w, "lblEvents")->text(),
                 QString("Input your Employee Code then Scan your Finger Print to verify the result."));
        // The panel is hidden by the layout, so it is shown by hand before typing.
        panel->show();
        auto* code = tst::ctl<QLineEdit>(*w, "txtUserid");
        code->setText(typed);
        QTest::keyClick(code, Qt::Key_Return);
        // The panel hides only when the password is accepted; the code box is then cleared, and on
        // refusal it keeps the typed text.
        QCOMPARE(panel->isHidden(), accepted);
        QCOMPARE(code->text(), accepted ? QString() : typed);
        QCOMPARE(host.shown.isEmpty(), accepted);
        // A refusal shows "Invalid Password." and acceptance shows nothing.
        if (!accepted) QCOMPARE(host.lastText(), QString("Invalid Password."));
        // With no verification pending, acceptance neither closes the window nor changes the
        // status from draft.
        QVERIFY(frmResultEntry::openWindows().contains(w));
        QCOMPARE(w->PropRequestStatus, QString("Y"));
        // No result row of the request gets a verifier code, whether or not the password was
        // accepted.
        QCOMPARE(
            db::open("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID IS NOT NULL "
                     "AND VerifyByID <> ''")
                .value(0)
                .toInt(),
            0);
    }
    void readerPanelHidesOnF2AndClose() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        auto* panel = tst::ctl<QFrame>(*w, "pctFingerPrint");
        panel->show();
        // F2 in the employee code box hides the panel.
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtUserid"), Qt::Key_F2);
        QVERIFY(panel->isHidden());
        panel->show();
        // The Image1 tool button, the panel's close image, hides it too.
        tst::ctl<QToolButton>(*w, "Image1")->click();
        QVERIFY(panel->isHidden());
    }

    // Enter on a panel's focused close button closes the panel, as a click does.
    void enterOnAPanelsCloseButtonClosesIt_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("button");
        // Each row pairs a panel frame with the close button inside it.
        QTest::newRow("options") << "pctOptions"
                                 << "imgCloseOptions";
        QTest::newRow("supplies") << "picSupplies"
                                  << "Image11";
        QTest::newRow("templates") << "pctInterpretations"
                                   << "Image8";
        QTest::newRow("previous results") << "pctPreviousResults"
                                          << "Image9";
        QTest::newRow("doctors") << "pctDoctors"
                                 << "Image7";
    }
    void enterOnAPanelsCloseButtonClosesIt() {
        QFETCH(QString, panel);
        QFETCH(QString, button);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        w->show();
        auto* frame = tst::ctl<QWidget>(*w, panel.toLatin1().constData());
        frame->show();
        // The button is looked up inside its own frame, so a button of the same name elsewhere
        // cannot be hit.
        auto* close = tst::ctl<QPushButton>(*frame, button.toLatin1().constData());
        // A QPushButton that is neither default nor auto-default does not click on Return, so
        // hiding the panel here depends on how the window handles Enter.
        QTest::keyClick(close, Qt::Key_Return);
        QVERIFY(frame->isHidden());
    }

    // The password check of the window trims the code and the password.
    void passwordCheck_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("as stored") << "RAD01"
                                   << "rad01" << true;
        // Blanks around the code and the password are trimmed before they are compared, so padded
        // input still matches.
        QTest::newRow("surrounded by blanks") << "  RAD01 "
                                              << " rad01  " << true;
        QTest::newRow("wrong password") << "RAD01"
                                        << "rad02" << false;
    }
    void passwordCheck() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, valid);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        QCOMPARE(w->GetPassword(code, password), valid);
    }

    // The "PACS LogIn" panel (hidden by the layout): Enter in a typed user
    // name goes on to the password; Cancel hides the panel.
    // A picture that cannot be inserted says so with its error number under
    // its own title; a cancelled choice says nothing; nothing is inserted.
    void pictureThatCannotBeInsertedIsReported_data() {
        // message is the text of the single box expected, made of the error number and its
        // description.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.gif"
                                      << "53 File not found";
        QTest::newRow("not a picture") << "broken.gif"
                                       << "481 Invalid picture";
        // The chooser returns an empty path, which stands for a cancelled choice.
        QTest::newRow("cancelled") << ""
                                   << "";
    }
    void pictureThatCannotBeInsertedIsReported() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString dir = tst::TestDb::tempDir();
        // A file that exists and starts with a GIF header but has no picture data, so it is found
        // but cannot be read as a picture.
        QFile broken(dir + "/broken.gif");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("GIF89a, but no picture after it");
        broken.close();
        // Rows with a file name get a full path in the temporary directory; the cancelled row gets
        // an empty path.
        const QString path = file.isEmpty() ? QString() : dir + "/" + file;
        session().RisSettings.Setting45 = true;
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        auto* box = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation");
        // The RTF is saved before the insert, so the test can show afterwards that nothing was
        // added.
        const QString before = box->TextRTF();
        // Messages from opening are cleared, so only boxes raised by the insert are counted.
        host.clear();
        // The chooser returns the row's path, and it is reset right after the click so no later
        // test gets this path.
        results::setPictureChooser([path] { return path; });
        tst::ctl<QPushButton>(*w, "cmdInsertImage")->click();
        results::setPictureChooser({});
        if (message.isEmpty()) {
            QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        } else {
            // A failed insert shows exactly one critical box with its own picture-error title.
            QCOMPARE(host.shown.size(), 1);
            QCOMPARE(host.shown.first().text, message);
            QCOMPARE(host.shown.first().title, QString("iQ Picture Error!"));
            QCOMPARE(host.shown.first().icon(), int(ui::vbCritical));
        }
        // In every row, error or cancel, the report's RTF is unchanged.
        QCOMPARE(box->TextRTF(), before);
    }

    void pacsLogInPanel() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        auto* panel = tst::ctl<QFrame>(*w, "picPACSLogIn");
        // The PACS login panel is hidden by the layout; it is shown by hand once the window is
        // shown and active.
        QVERIFY(panel->isHidden());
        QCOMPARE(tst::ctl<QLabel>(*w, "lblPACSLogIn")->text(), QString("PACS LogIn"));
        w->show();
        // Making the window active gives focusWidget a meaning for the checks below.
        QApplication::setActiveWindow(w);
        panel->show();
        auto* user = tst::ctl<QLineEdit>(*w, "txtUserNamePACS");
        user->setFocus();
        QTest::keyClick(user, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(user)); // empty: stays
        user->setText("someone");
        QTest::keyClick(user, Qt::Key_Return);
        // Enter with a user name typed moves focus to the PACS password box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tst::ctl<QLineEdit>(*w, "txtPasswordPACS")));
        // Cancel hides the panel.
        tst::ctl<QPushButton>(*w, "cmdCancelPACS")->click();
        QVERIFY(panel->isHidden());
    }

    void pacsAddressCarriesNoCredential() {
        ui::ScriptedUiHost host;
        QStringList opened;
        // Addresses are collected instead of being opened, so the test can read the exact address
        // built.
        results::setUrlOpener([&](const QString& u) { opened << u; });
        // A base viewer address is stored, and PACS is switched on with the URL provider before
        // the window opens.
        tst::TestDb::exec("INSERT INTO tbRadioPACS (BaseURL) VALUES ('https://pacs.example/viewer');\n");
        session().DeptSetup.Pacs = true;
        session().DeptSetup.PACSProvider = "URL";
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // With PACS on, the view images command is enabled.
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdViewImages")->isEnabled());
        tst::ctl<QPushButton>(*w, "cmdViewImages")->click();
        // The address is the base plus accession, patient, action and study; no user name or
        // password is added.
        QCOMPARE(opened,
                 QStringList{
                     "https://pacs.example/viewer?accession=R1001&patient=L0001&action=OEM_LOAD&study=1.2.840.1001"});
        // The automation-object viewer has no counterpart here: the user is told.
        session().DeptSetup.PACSProvider = "QUORRA";
        frmResultEntry* q = rt::open("R1001", "XR", "2", "L0001", "X");
        tst::ctl<QPushButton>(*q, "cmdViewImages")->click();
        QVERIFY(host.lastText().startsWith("[QUORRA] Image Viewer is not installed ("));
    }
};

RIS_TEST(TstResultPanels)
#include "tst_resultpanels.moc"
