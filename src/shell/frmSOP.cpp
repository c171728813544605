/*
 * Lists the current section's standard operating procedures in a grid and reloads them on every
 * change of the search text. Load_SOP queries shell::SOPsOfSection with the session's revenue ID
 * and the box's text, and fills one grid row per result below the heading row. Select, a double
 * click or Enter in the grid hands the current row to the shared frmSOPDetails window and shows it
 * modally. When that window has set session().SOPCloseAll, this window closes as well.
 */
#include "frmSOP.h"
#include "frmSOPDetails.h"
#include "ShellQueries.h"

#include <platform/kit.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmSOP::frmSOP() : Form(QStringLiteral("frmSOP"), QStringLiteral("Search Standard Operating Procedure")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSOP::build() {
    auto* layout = new QGridLayout(this);
    auto* label = ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("Search:"));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    grid1 = ui::make<grid::FlexGrid>(this, QStringLiteral("grid1"));
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addWidget(label, 0, 0);
    layout->addWidget(txtSearch, 0, 1);
    layout->addWidget(grid1, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 2, 0, 1, 2);
    resize(620, 420);
    setScheme({}, {});

    // Load_SOP reports its own failure with the program's title.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { Load_SOP(); });
    // Down arrow in the search box moves to the grid and, when at least one procedure is listed
    // (more rows than the heading), to the first one.
    ui::onDown(txtSearch, [this] {
        grid1->setFocus();
        if (grid1->Rows() > 1) grid1->setRow(1);
    });
    on(grid1, &grid::FlexGrid::DblClick, [this] { cmdSelect_Click(); });
    ui::onEnter(grid1, [this] { action([this] { cmdSelect_Click(); }); });
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(cmdClose, [this] { closeForm(); });
}

// Six columns: column 0 is unused and 1 and 2 show title and code. Columns 3 to 5 have zero width
// but still hold the QP number, description and department that cmdSelect_Click reads.
void frmSOP::Form_Load() {
    grid1->Clear();
    grid1->setRows(1);
    grid1->setCols(6);
    grid1->setFixedRows(1);
    grid1->setFixedCols(0);
    grid1->setFormatString(QStringLiteral(" |^SOP Title |^SOP Code "));
    grid1->setCols(6);
    const int widths[6] = {0, 6000, 1800, 0, 0, 0};
    for (int c = 0; c < 6; ++c) grid1->setColWidth(c, widths[c]);
    grid1->setColAlignment(1, grid::flexAlignLeftCenter);
    grid1->setColAlignment(2, grid::flexAlignLeftBottom);
    grid1->setSelectionMode(grid::flexSelectionByRow);
    Load_SOP();
}

// The search text goes to the server as a bound value, apostrophes and all.
void frmSOP::Load_SOP() {
    // Kept before the query runs, so department() reports this load's values even when the query
    // fails.
    department_ = session().CurrentRevenueIDCopy;
    search_ = txtSearch->text();
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] {
        const auto r = shell::SOPsOfSection(department_, search_);
        // One grid row per result plus the heading: three results make four rows, filled as grid
        // rows 1 to 3 from result rows 0 to 2.
        grid1->setRows(r.rowCount() + 1);
        for (int i = 1; i <= r.rowCount(); ++i) {
            const int row = i - 1;
            grid1->setTextMatrix(i, 1, r.textAt(row, QStringLiteral("SOPTitle")));
            grid1->setTextMatrix(i, 2, r.textAt(row, QStringLiteral("SOPCode")));
            grid1->setTextMatrix(i, 3, r.textAt(row, QStringLiteral("QPNumber")));
            grid1->setTextMatrix(i, 4, r.textAt(row, QStringLiteral("SOPDescription")));
            grid1->setTextMatrix(i, 5, r.textAt(row, QStringLiteral("Department")));
            grid1->setRow(i);
        }
    });
}

// With no procedure listed the current row is the heading: nothing to show.
void frmSOP::cmdSelect_Click() {
    const int row = grid1->Row();
    if (row < 1 || row >= grid1->Rows()) return;
    frmSOPDetails& d = frmSOPDetails::instance();
    d.setProcedure(grid1->TextMatrix(row, 2), grid1->TextMatrix(row, 3), grid1->TextMatrix(row, 1),
                   grid1->TextMatrix(row, 4));
    // Cleared before showing, so a value left from an earlier details window cannot close this
    // one; only that window's Close or Print and Close set it again.
    session().SOPCloseAll = false;
    ui::host().showModal(&d);
    if (session().SOPCloseAll) closeForm();
}

void frmSOP::closeForm() {
    done(QDialog::Rejected);
    Unload();
}
