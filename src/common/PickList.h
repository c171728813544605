#pragma once
// The pick-list base of the window kit: a look-up window with a band and its
// title, a search row, a list and Select / Close. Derive from it, say in the
// constructor what the list is called, and give the query and the pick:
//
//   frmSearchRadTech::frmSearchRadTech()
//       : PickList("frmSearchRadTech", "Search Radiographer", {.title = "Search Radiographer (Rad.Tech.)  ",
//                  .searchFrame = "Search", .searchButton = true, .totalLabel = true}) {}
//   frmSearchRadTech::Rows frmSearchRadTech::rows() { return SelectRadTechs(SearchText()); }
//   void frmSearchRadTech::formatList() { list().setColWidth(1, 1000); ... }
//   void frmSearchRadTech::pick(int row) { ...; accept(); }
//
// The base wires the keys: the list follows what is typed (each change the
// user makes to the search box searches at once), Enter in the search box
// searches, Down moves to the first row of the list that matches the typed
// text (searching first when it does not yet); Enter or a double click on the
// list, or Select, picks the current row (only a data row: an empty list
// picks nothing); Close or Escape closes. So Down, Enter after typing a name
// never picks a row of an earlier search. Select is enabled only while the list has data rows. Search() binds the rows the query gives, or empties the list when it
// gives none, so Select can never pick a row of an earlier search. It runs
// guarded: a database error is shown with the window's title and the list stays.
//
// A list that can be long (thousands of patients for one typed letter) gives
// its rows in pages too (rowsFrom): Search() then shows the first page at
// once and the list fills with the following pages as the event loop runs,
// the total counting up with them; a new search or hiding the window stops
// the fill of the earlier one.
#include "Form.h"

#include <db/recordset.h>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QFrame;
namespace grid {
class FlexGrid;
}

namespace common {

struct PickListLayout {
    QString title = {}; // the band's text
    bool bandRow = true; // a band with the title at the top
    QString bandName = QStringLiteral("Shape1"); // the band's control name
    QString titleName = QStringLiteral("lblTitle"); // the band label's control name
    bool searchRow = true; // a search row at all
    QString searchName = QStringLiteral("txtSearch");
    QString searchFrame = {}; // group-box caption around the search row; empty: none
    bool searchButton = false; // a Search button (cmdSearch) after the box
    QString searchCaption = QStringLiteral("Search");
    QString gridName = QStringLiteral("grdSelect");
    QString gridFrame = QStringLiteral("Records List");
    QString gridFrameName = QStringLiteral("fraList");
    bool selectButton = true; // Select (a list only to look at has none)
    QString selectName = QStringLiteral("cmdSelect");
    QString selectCaption = QStringLiteral("&Select");
    QString selectTip = {}; // Select's tool tip; empty: none
    QString closeName = QStringLiteral("cmdClose"); // empty: no Close button
    QString closeCaption = QStringLiteral("&Close");
    QString closeTip = {}; // Close's tool tip; empty: none
    bool totalLabel = false; // lblTotal, "Total Records Listed :  N"
    bool upperCase = false; // typed letters become capitals
    bool emphasizeCell = false; // the current cell of the list is highlighted
    // What the list lists ("request"): a search the user asked for (Enter,
    // Search) that finds nothing says "No request found for <text>."
    // (SayNoneFound); empty: such a search says nothing.
    QString noneFound = {};
    int width = 520, height = 420; // pixels
};

class PickList : public Form {
    Q_OBJECT

public:
    using Rows = db::Recordset;

    // The typed search text.
    QString SearchText() const;
    // Runs the query and shows its rows (guarded); true when it ran.
    bool Search();
    // Search() as the user asks for it: a search that ran and found nothing
    // says so where the layout names what the list lists.
    bool SearchAsked();
    // True while later pages of the current search are still to come.
    bool Filling() const { return filling_; }
    // Fetches the pages still to come now (guarded), e.g. before the list is
    // sorted, so that no row arrives after.
    void FinishFill();
    // Rows in the first page of a paged list, and the most in a later one.
    static constexpr int kFirstPage = 100;
    static constexpr int kLargestPage = 20000;
    // Highlights (or restores) the current cell of a list's data row.
    static void EmphasizeCell(grid::FlexGrid& grid, bool on);

protected:
    PickList(const QString& name, const QString& caption, PickListLayout layout);

    // ---- Given by the window --------------------------------------------------------------
    // Controls in the band after its title, added to `row`.
    virtual void buildBand(QHBoxLayout* row) {}
    // Controls before the search box (combos, labels), added to `row`.
    virtual void buildSearchRow(QHBoxLayout* row) {}
    // Controls after the search box (and its Search button), added to `row`.
    virtual void buildAfterSearch(QHBoxLayout* row) {}
    // Controls between the search row and the list, added to `root`.
    virtual void buildAboveList(QVBoxLayout* root) {}
    // Controls below the list (left of the buttons), added to `row`.
    virtual void buildButtonRow(QHBoxLayout* row) {}
    // The rows for the current search (a named query function of the subsystem).
    virtual Rows rows() = 0;
    // Rows [first, first + count) of the current search in the list's order.
    // A window whose list can be long gives pages here; the default gives
    // every row (rows()) as the first page and none after it.
    virtual Rows rowsFrom(int first, int count) { return first == 0 ? rows() : Rows{}; }
    // Headings, widths and colours after the rows are bound, also over an
    // empty list (default: none).
    virtual void formatList() {}
    // The user picked data row `row` of the list (default: nothing).
    virtual void pick(int row) {}
    // Select pressed (default: pick the current data row).
    virtual void selectClicked() { choose(); }
    // Enter in the search box or the Search button (default: SearchAsked()).
    virtual void searchPressed() { SearchAsked(); }
    // Down in the search box (default: to the list's first row). The list
    // already matches the typed text when it is called.
    virtual void searchDown();
    // The user changed the search text (typed, deleted, pasted): the list
    // follows it (default: Search()). A window whose search takes the text
    // through its own steps gives them here.
    virtual void searchTyped() { Search(); }
    // False while a window's own switch (an "Auto search" box) leaves the
    // typed text to Enter; Down still searches first then.
    virtual bool searchesAsTyped() const { return true; }
    // The list was filled or emptied; `rows` data rows.
    virtual void listChanged(int rows) {}
    // Close pressed (default: reject()).
    virtual void closeList() { reject(); }

    // ---- For the window --------------------------------------------------------------------
    grid::FlexGrid& list() const { return *grid_; }
    bool onDataRow() const;
    int dataRows() const;
    // Empties the list (headings only) and the total.
    void clearList();
    // Binds rows to the list (headings from the field names), formats it and
    // updates the total and Select; an empty recordset empties the list.
    void showList(const Rows& rs);
    QVBoxLayout* rootLayout() const { return root_; }

    QFrame* band = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // Picks the current row when it is a data row.
    void choose();

    void hideEvent(QHideEvent* e) override;

private:
    void build() final;
    void setTotal(int n);
    // Fetches the page [first, first + count) of fill `fill` once the event
    // loop runs, appends it and asks for the next while pages come full.
    void fetchLater(int fill, int first, int count);
    int next_ = 0, nextCount_ = 0; // the page the fill asks for next
    void appendList(const Rows& rs);
    void stopFill();

    PickListLayout layout_;
    grid::FlexGrid* grid_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    int fill_ = 0; // the current search's number: a page of an earlier one is dropped
    bool filling_ = false;
    bool typedSinceSearch_ = false; // the user changed the search text after the list was searched
};

} // namespace common
