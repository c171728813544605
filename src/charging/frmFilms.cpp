/*
 * Runs the film-count dialog. Show() calls Form_Activate, which copies the opener's Film1 to Film8
 * into callerCounts_, lists the department's film sizes in a grid and opens a line editor over the
 * first "Films Used" cell. Typing mirrors the editor's text into that cell, and Up, Down and Enter
 * move between rows. OK checks each count row with FilmCountOf, needs one count above 0 and writes
 * the grid back into the Film fields; Cancel, Escape and the close box go through restoreCounts,
 * so the opener gets its own counts back. closing_ lets the reject and close events that follow a
 * button's decision pass unchecked.
 */
#include "frmFilms.h"

#include "FilmCounts.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charging {

namespace {
// Columns 0 and 1 are fixed (code and description), so the count column is the only one the editor
// opens on.
constexpr int kCountCol = 2;
// One grid row per Film field: rows 1 to 8 sit under the heading row, which is why the grid gets 9
// rows.
constexpr int kSlots = 8;
} // namespace

frmFilms::frmFilms() : Form(QStringLiteral("frmFilms"), QStringLiteral("Films Entry")) {}

void frmFilms::build() {
    auto* root = new QVBoxLayout(this);
    grdTable = ui::make<grid::FlexGrid>(this, QStringLiteral("grdTable"));
    root->addWidget(grdTable, 1);
    txtEntry = ui::make<QLineEdit>(grdTable->viewport(), QStringLiteral("txtEntry"));
    txtEntry->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&OK"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(420, 300);
    setScheme({}, {});

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    on(grdTable, &grid::FlexGrid::EnterCell, [this] { grdTable_EnterCell(); });
    on(grdTable, &grid::FlexGrid::Click, [this] { grdTable_EnterCell(); });
    on(grdTable, &grid::FlexGrid::LeaveCell, [this] { grdTable_LeaveCell(); });
    on(txtEntry, &QLineEdit::textEdited, [this] { txtEntry_Change(); });
    ui::onKeyDown(txtEntry, [this](int& key, int) { txtEntry_KeyDown(key); });
}

// Maps slots 1 to 8 to the addresses of Film1 to Film8 and any other slot to nullptr; each caller
// here loops only from 1 to kSlots, so the result is dereferenced without a check.
int* frmFilms::film(int slot) {
    int* all[kSlots] = {&Film1, &Film2, &Film3, &Film4, &Film5, &Film6, &Film7, &Film8};
    return slot >= 1 && slot <= kSlots ? all[slot - 1] : nullptr;
}

void frmFilms::Form_Activate() {
    applyScheme();
    // The copy is taken before the grid is touched, so restoreCounts later hands back exactly what
    // the opener set, whatever was typed since.
    for (int i = 1; i <= kSlots; ++i) callerCounts_[i - 1] = *film(i);
    loadFailed_ = false;
    closing_ = false;
    cmdSave->setEnabled(true);
    txtEntry->hide();
    grdTable->Clear();
    grdTable->setCols(3);
    grdTable->setRows(9);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(2);

    const QList<FilmSize> sizes = LoadFilmSizes(session().CurrentRevenueID);
    // With no sizes the window stays open with OK disabled; loadFailed_ then lets Cancel and the
    // close box through without the site's must-enter rule.
    if (sizes.isEmpty()) {
        ui::MsgBox(QStringLiteral("Error loading film build file. Unable to proceed."), ui::vbOKOnly);
        loadFailed_ = true;
        cmdSave->setEnabled(false);
        return;
    }
    grdTable->setTextMatrix(0, 0, QStringLiteral("Code"));
    grdTable->setTextMatrix(0, 1, QStringLiteral("Description"));
    grdTable->setTextMatrix(0, kCountCol, QStringLiteral("Films Used"));
    for (int i = 0; i < sizes.size(); ++i) {
        grdTable->setTextMatrix(i + 1, 0, sizes[i].Code);
        grdTable->setTextMatrix(i + 1, 1, sizes[i].Description);
    }
    // Only slots 1 to 7 get the opener's counts written into the grid.
    for (int i = 1; i <= 7; ++i) grdTable->setTextMatrix(i, kCountCol, QString::number(*film(i)));
    grdTable->setColWidth(0, 1000);
    grdTable->setColWidth(1, 2800);
    grdTable->setColWidth(2, 1200);
    grdTable->setRow(1);
    grdTable->setCol(kCountCol);
    grdTable_EnterCell(); // the editor opens on the first count
}

int frmFilms::Show() {
    Form_Activate();
    return ui::host().showModal(this);
}

// A row counts only if its text parses and is above 0: counts "3", "0" and "x" give 1.
int frmFilms::enteredRows() const {
    int n = 0;
    for (int r = 1; r <= kSlots; ++r) {
        const std::optional<int> c = FilmCountOf(grdTable->TextMatrix(r, kCountCol));
        if (c && *c > 0) ++n;
    }
    return n;
}

// True only when the site rule asks for films on each line and no row has a count above 0.
bool frmFilms::mustEnterAtSite() const { return siteRules().filmsRequiredPerLine && enteredRows() == 0; }

void frmFilms::storeCounts() {
    // Text that does not parse is stored as 0; on the OK path cmdSave_Click has already checked
    // every row.
    for (int r = 1; r <= kSlots; ++r) *film(r) = FilmCountOf(grdTable->TextMatrix(r, kCountCol)).value_or(0);
}

void frmFilms::restoreCounts() {
    for (int i = 1; i <= kSlots; ++i) *film(i) = callerCounts_[i - 1];
}

void frmFilms::cmdSave_Click() {
    for (int r = 1; r <= kSlots; ++r) {
        // The first row that fails stops the save and becomes the current row.
        if (!FilmCountOf(grdTable->TextMatrix(r, kCountCol))) {
            ui::MsgBox(QString::fromLatin1(kBadFilmCount), ui::vbExclamation);
            grdTable->setRow(r);
            return;
        }
    }
    if (enteredRows() == 0) {
        ui::MsgBox(QString::fromLatin1(kEnterFilmSizes), ui::vbCritical);
        return;
    }
    storeCounts();
    // Set before accept so that the close and reject that follow neither rerun the Cancel rules
    // nor restore the counts just stored.
    closing_ = true;
    accept();
}

void frmFilms::cmdClose_Click() {
    // Cancel is refused while the site requires films and none is entered, unless the sizes failed
    // to load.
    if (!loadFailed_ && mustEnterAtSite()) {
        ui::MsgBox(QString::fromLatin1(kEnterFilmSizes), ui::vbCritical);
        return;
    }
    restoreCounts();
    closing_ = true;
    // The base reject is called directly, because the override would route back into
    // cmdClose_Click.
    QDialog::reject();
}

// Escape and the window's close box count as Cancel.
void frmFilms::reject() {
    // A button has already decided, so the dialog just closes.
    if (closing_) {
        QDialog::reject();
        return;
    }
    cmdClose_Click();
}

void frmFilms::closeEvent(QCloseEvent* e) {
    // After a failed load the close goes through, restoring the opener's counts when no button ran
    // first.
    if (closing_ || loadFailed_) {
        if (!closing_) restoreCounts();
        Form::closeEvent(e);
        return;
    }
    // When closeAllowed refuses, the event is ignored and the window stays open with its counts
    // untouched.
    if (!closeAllowed()) {
        e->ignore();
        return;
    }
    restoreCounts();
    Form::closeEvent(e);
}

bool frmFilms::QueryClose() {
    // Closing is allowed after a button, after a failed load, or when the site's per-line rule is
    // not broken; otherwise the message is shown and the close refused.
    if (closing_ || loadFailed_ || !mustEnterAtSite()) return true;
    ui::MsgBox(QString::fromLatin1(kEnterFilmSizes), ui::vbCritical);
    return false;
}

void frmFilms::grdTable_EnterCell() {
    // The heading row and the code and description columns hide the editor instead of opening it.
    if (grdTable->Row() < 1 || grdTable->Col() != kCountCol) {
        txtEntry->hide();
        return;
    }
    // The editor is a child of the grid's viewport, so the cell's visual rectangle is already in
    // its coordinates.
    const QRect cell = grdTable->visualRect(grdTable->model()->index(grdTable->Row(), grdTable->Col()));
    txtEntry->setGeometry(cell);
    txtEntry->setText(grdTable->TextMatrix(grdTable->Row(), kCountCol));
    txtEntry->show();
    txtEntry->setFocus();
    txtEntry->selectAll();
}

void frmFilms::grdTable_LeaveCell() { txtEntry->hide(); }

void frmFilms::txtEntry_Change() {
    // textEdited fires only on typing, so the setText in grdTable_EnterCell does not write back
    // into the grid.
    if (grdTable->Row() >= 1) grdTable->setTextMatrix(grdTable->Row(), kCountCol, txtEntry->text());
}

void frmFilms::txtEntry_KeyDown(int& keyCode) {
    const int row = grdTable->Row();
    if (keyCode == ui::vbKeyUp) {
        // Setting keyCode to 0 swallows the key; Up stops at row 1, and Down or Enter stops at row
        // 8.
        keyCode = 0;
        if (row > 1) grdTable->setRow(row - 1);
    } else if (keyCode == ui::vbKeyDown || keyCode == ui::vbKeyReturn) {
        keyCode = 0;
        if (row < kSlots) grdTable->setRow(row + 1);
    }
}

} // namespace charging
