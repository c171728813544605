/*
 * Shows the quantitative measurement rows in a grid and lets the user type into cells through one
 * line edit moved over whichever cell becomes current. Entering a cell loads the box from that
 * cell and places it there. Each change typed goes straight into the current cell, and leaving the
 * cell hides the box.
 */
#include "frmResultTables.h"

#include "EditorQueries.h"

#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/twips.h>
#include <platform/uihost.h>

#include <QLineEdit>
#include <QVBoxLayout>

namespace editor {

frmResultTables::frmResultTables() : Form(QStringLiteral("frmResultTables"), QStringLiteral("Result Tables")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmResultTables::build() {
    auto* root = new QVBoxLayout(this);
    grdTable = ui::make<grid::FlexGrid>(this, QStringLiteral("grdTable"));
    root->addWidget(grdTable, 1);
    txtEntry = ui::make<QLineEdit>(this, QStringLiteral("txtEntry"), QStringLiteral("Entry"));
    txtEntry->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    txtEntry->hide();
    resize(platform::px(9000), platform::px(5000));

    on(grdTable, &grid::FlexGrid::EnterCell, [this] { grdTable_EnterCell(); });
    on(grdTable, &grid::FlexGrid::LeaveCell, [this] { txtEntry->hide(); });
    // placing_ is set while the box is loaded from the cell, so only the user's typing writes back
    // into the grid.
    on(txtEntry, &QLineEdit::textChanged, [this] {
        if (!placing_) grdTable->setText(txtEntry->text());
    });
}

void frmResultTables::Form_Load() {
    common::BindRecordset(*grdTable, QuantitativeMeasurements());
    const QString headings[6] = {QStringLiteral(" "), QStringLiteral("Value"), QStringLiteral("Normal Values"),
                                 QStringLiteral(" "), QStringLiteral("Value"), QStringLiteral("Normal Values")};
    // Headings start at the first non-fixed column and stop at the last column: with one fixed
    // column and five columns in all, only the first four headings are written.
    for (int c = 0; c < 6 && grdTable->FixedCols() + c < grdTable->Cols(); ++c)
        grdTable->setTextMatrix(0, grdTable->FixedCols() + c, headings[c]);
}

void frmResultTables::grdTable_EnterCell() {
    // Pending events run before the cell's text and position are read.
    ui::host().doEvents();
    placing_ = true;
    txtEntry->setText(grdTable->Text());
    placing_ = false;
    // The box is a child of the window, not the grid, so the cell's offsets are added to the
    // grid's origin in window coordinates.
    const QPoint at = grdTable->mapTo(this, QPoint(0, 0));
    // A negative cell width keeps the box's current width.
    const int width = grdTable->CellWidth() < 0 ? txtEntry->width() : platform::px(grdTable->CellWidth());
    txtEntry->setGeometry(at.x() + platform::px(grdTable->CellLeft()), at.y() + platform::px(grdTable->CellTop()),
                          width, platform::px(grdTable->CellHeight()));
    txtEntry->show();
    txtEntry->raise();
    if (txtEntry->isVisible() && txtEntry->isEnabled()) txtEntry->setFocus();
}

} // namespace editor
