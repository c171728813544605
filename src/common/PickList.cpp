/*
 * Builds and drives the pick-list window. build() lays out the band, search row, list and button
 * row from the PickListLayout, calling the window's build hooks in that order, and wires keys,
 * clicks and typing to searching and picking. Search() shows the first page of rowsFrom at once;
 * when that page is full, fetchLater asks for the following pages as the event loop runs. Each
 * scheduled page carries the fill number it was started under, and stopFill bumps fill_, so pages
 * of an earlier search or of a hidden window are dropped. typedSinceSearch_ records whether the
 * list still matches the typed text, so Down can search first when it does not.
 */
#include "PickList.h"

#include "NoneFound.h"
#include "gridbind.h"

#include <platform/controls.h>
#include <platform/grid/flexgrid.h>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPalette>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace common {

namespace {
// The list's current cell is highlighted whenever the list gets the focus.
class FocusEmphasis : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false so the focus event still reaches the grid; the filter only adds the highlight
    // on top.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* g = qobject_cast<grid::FlexGrid*>(o)) PickList::EmphasizeCell(*g, true);
        return false;
    }
};
} // namespace

PickList::PickList(const QString& name, const QString& caption, PickListLayout layout)
    : Form(name, caption), layout_(std::move(layout)) {}

void PickList::build() {
    root_ = new QVBoxLayout(this);
    // The list exists before any hook runs, so every hook may use list().
    auto* listFrame = ui::make<QGroupBox>(this, layout_.gridFrameName, layout_.gridFrame);
    auto* listLayout = new QVBoxLayout(listFrame);
    grid_ = ui::make<grid::FlexGrid>(listFrame, layout_.gridName);
    grid_->setSelectionMode(grid::flexSelectionByRow);
    listLayout->addWidget(grid_);
    // Without a band row, band and lblTitle stay null; setScheme is still given them.
    if (layout_.bandRow) {
        band = ui::make<QFrame>(this, layout_.bandName);
        band->setAutoFillBackground(true);
        auto* bandRow = new QHBoxLayout(band);
        lblTitle = ui::make<QLabel>(band, layout_.titleName, layout_.title);
        bandRow->addWidget(lblTitle, 1);
        buildBand(bandRow);
        root_->addWidget(band);
    }

    if (layout_.searchRow) {
        QHBoxLayout* search = nullptr;
        if (!layout_.searchFrame.isEmpty()) {
            auto* frame = ui::make<QGroupBox>(this, QStringLiteral("fraSearch"), layout_.searchFrame);
            search = new QHBoxLayout(frame);
            root_->addWidget(frame);
        } else {
            search = new QHBoxLayout;
            root_->addLayout(search);
        }
        buildSearchRow(search);
        // The box is added after buildSearchRow, so the window's own controls sit left of it and
        // buildAfterSearch's sit right of it.
        txtSearch = ui::make<QLineEdit>(this, layout_.searchName);
        search->addWidget(txtSearch, 1);
        // Installed first, so that the window's own key handlers see each key before it is upper-cased.
        if (layout_.upperCase) ui::upperCaseTyping(txtSearch);
        if (layout_.searchButton) {
            cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), layout_.searchCaption);
            search->addWidget(cmdSearch);
            onClick(cmdSearch, [this] { searchPressed(); });
        }
        buildAfterSearch(search);
    }

    buildAboveList(root_);
    root_->addWidget(listFrame, 1);

    auto* buttons = new QHBoxLayout;
    if (layout_.totalLabel) {
        lblTotal = ui::make<QLabel>(this, QStringLiteral("lblTotal"));
        buttons->addWidget(lblTotal, 1);
        // The total shows 0 before any search has run.
        setTotal(0);
    } else {
        buttons->addStretch(1);
    }
    buildButtonRow(buttons);
    if (layout_.selectButton) {
        cmdSelect = ui::make<QPushButton>(this, layout_.selectName, layout_.selectCaption);
        cmdSelect->setToolTip(layout_.selectTip);
        buttons->addWidget(cmdSelect);
        onClick(cmdSelect, [this] { selectClicked(); });
    }
    if (!layout_.closeName.isEmpty()) {
        cmdClose = ui::make<QPushButton>(this, layout_.closeName, layout_.closeCaption);
        cmdClose->setToolTip(layout_.closeTip);
        buttons->addWidget(cmdClose);
        ui::setCancelButton(this, cmdClose);
        onClick(cmdClose, [this] { closeList(); });
    }
    root_->addLayout(buttons);
    resize(layout_.width, layout_.height);
    setScheme({band}, {lblTitle});

    on(grid_, &grid::FlexGrid::DblClick, [this] { choose(); });
    // Enter on the list is consumed (k = 0) so the grid does nothing more with it, and the pick
    // runs guarded through action.
    connect(grid_, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k != ui::vbKeyReturn) return;
        k = 0;
        action([this] { choose(); });
    });
    if (layout_.emphasizeCell) {
        on(grid_, &grid::FlexGrid::EnterCell, [this] { EmphasizeCell(*grid_, true); });
        on(grid_, &grid::FlexGrid::LeaveCell, [this] { EmphasizeCell(*grid_, false); });
        grid_->installEventFilter(new FocusEmphasis(grid_));
    }
    if (txtSearch) {
        ui::onEnter(txtSearch, [this] { searchPressed(); });
        ui::onDown(txtSearch, [this] {
            if (typedSinceSearch_) searchTyped();
            // A list that still does not match the text is not gone into.
            if (!typedSinceSearch_) searchDown();
        });
        // Only the user's edits: text the window puts into the box searches
        // (or not) by the window's own steps.
        on(txtSearch, &QLineEdit::textEdited, [this] {
            typedSinceSearch_ = true;
            if (searchesAsTyped()) searchTyped();
        });
    }
    // Starts with headings only, Select disabled and listChanged(0), as after an empty search.
    clearList();
}

void PickList::searchDown() {
    // Moves to the first data row only when there is one; the focus goes to the list either way.
    if (dataRows() > 0) grid_->setRow(grid_->FixedRows());
    grid_->setFocus();
}

QString PickList::SearchText() const { return txtSearch ? txtSearch->text() : QString(); }

bool PickList::Search() {
    // Cleared before the query runs and set back below when action reports failure, because the
    // earlier list then stays on screen.
    typedSinceSearch_ = false;
    const bool ran = action([this] {
        // Bumps fill_ first, so a page of the earlier search still waiting on the event loop finds
        // its number stale and is dropped.
        stopFill();
        const Rows rs = rowsFrom(0, kFirstPage);
        showList(rs);
        // A full first page of 100 rows schedules rows 100 to 499 (count 400); a later full page
        // asks for min(count * 4, 20000) more.
        if (rs.rowCount() == kFirstPage) fetchLater(fill_, kFirstPage, kFirstPage * 4);
    });
    // A failed search left the earlier list: it does not match the text.
    if (!ran) typedSinceSearch_ = true;
    return ran;
}

bool PickList::SearchAsked() {
    const bool ran = Search();
    // Says nothing when the query failed (action already reported it) or when rows came back.
    if (ran && dataRows() == 0 && !layout_.noneFound.isEmpty())
        SayNoneFound(layout_.noneFound, SearchText(), messageTitle());
    return ran;
}

void PickList::stopFill() {
    ++fill_;
    filling_ = false;
}

// Fetches the rest synchronously from where the scheduled fill would have gone on. For example,
// with next_ 500 and nextCount_ 1600, a full 1600-row page is followed by pages of 20000 rows from
// row 2100 until a short page ends the loop.
void PickList::FinishFill() {
    if (!filling_) return;
    stopFill();
    int from = next_, count = nextCount_;
    action([&] {
        for (;;) {
            const Rows rs = rowsFrom(from, count);
            appendList(rs);
            if (rs.rowCount() < count) break;
            from += count;
            count = kLargestPage;
        }
    });
}

void PickList::fetchLater(int fill, int first, int count) {
    filling_ = true;
    next_ = first;
    nextCount_ = count;
    // The captured fill is compared once the event loop runs; a search or hide in between has
    // changed fill_, and the page is not fetched.
    QTimer::singleShot(0, this, [this, fill, first, count] {
        if (fill != fill_) return;
        // Cleared before the fetch; the nested fetchLater sets it again, with next_ and
        // nextCount_, only when this page came back full.
        filling_ = false;
        action([&] {
            const Rows rs = rowsFrom(first, count);
            // A full page may have more behind it.
            if (rs.rowCount() == count) fetchLater(fill, first + count, std::min(count * 4, kLargestPage));
            appendList(rs);
        });
    });
}

void PickList::appendList(const Rows& rs) {
    if (rs.isEmpty()) return;
    grid_->setRedraw(false);
    // Fields the window cut off the list after the first page stay off.
    const int base = grid_->Rows(), fixedCols = grid_->FixedCols();
    // Only as many fields as the grid still has columns for are written; for example, 8 fields
    // over 5 data columns writes 5.
    const int fields = std::min(rs.fieldCount(), grid_->Cols() - fixedCols);
    grid_->setRows(base + rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int f = 0; f < fields; ++f)
            grid_->setTextMatrix(base + r, fixedCols + f, db::Recordset::textOf(rs.valueAt(r, f)));
    formatList();
    grid_->setRedraw(true);
    // The total counts every data row now in the list, so it rises with each page.
    setTotal(dataRows());
    listChanged(dataRows());
}

void PickList::hideEvent(QHideEvent* e) {
    // Hiding stops the fill, so no scheduled page lands in a window that is no longer shown.
    stopFill();
    Form::hideEvent(e);
}

void PickList::showList(const Rows& rs) {
    // An empty result still runs formatList, and clearList has already disabled Select.
    if (rs.isEmpty()) {
        // The headings and widths stay, so an empty list looks like a full one.
        grid_->setRedraw(false);
        clearList();
        formatList();
        grid_->setRedraw(true);
        return;
    }
    grid_->setRedraw(false);
    BindRecordset(*grid_, rs);
    formatList();
    grid_->setRedraw(true);
    setTotal(rs.rowCount());
    // Select is enabled here only because rs has rows; clearList disables it again.
    if (cmdSelect) cmdSelect->setEnabled(true);
    listChanged(dataRows());
}

void PickList::clearList() {
    stopFill();
    grid_->Clear();
    // Keeps only the fixed rows, so the headings remain after Clear.
    grid_->setRows(grid_->FixedRows());
    setTotal(0);
    if (cmdSelect) cmdSelect->setEnabled(false);
    listChanged(0);
}

// Fixed heading rows are not data; for example, 1 fixed row and 11 rows gives 10.
int PickList::dataRows() const { return grid_->Rows() - grid_->FixedRows(); }

bool PickList::onDataRow() const { return dataRows() > 0 && grid_->Row() >= grid_->FixedRows(); }

void PickList::choose() {
    // Only a data row is a pick; an empty list picks nothing.
    if (onDataRow()) pick(grid_->Row());
}

void PickList::EmphasizeCell(grid::FlexGrid& g, bool on) {
    // Does nothing without data rows, on a heading row, or without a current column.
    if (g.Rows() <= g.FixedRows() || g.Row() < g.FixedRows() || g.Col() < 0) return;
    const QPalette pal = QApplication::palette();
    // The palette's tooltip background marks the cell, and the base colour restores it; the text
    // colour is set to the normal text colour either way.
    g.setCellBackColor(g.Row(), g.Col(), on ? pal.color(QPalette::ToolTipBase) : pal.color(QPalette::Base));
    g.setCellForeColor(g.Row(), g.Col(), pal.color(QPalette::Text));
}

void PickList::setTotal(int n) {
    // Nothing is shown when the layout has no total label.
    if (lblTotal) lblTotal->setText(QStringLiteral("Total Records Listed :  ") + QString::number(n));
}

} // namespace common
