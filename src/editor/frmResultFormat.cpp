/*
 * Lists the result formats in a row-selecting grid and, on a double click, makes the user's own
 * revenue section with that row's section number the current department. Form_Load binds the rows
 * and collapses every column but the format text. The double-click handler reads the hidden
 * section number from column 1, reloads the session's sections and passes the first match to the
 * department selection.
 */
#include "frmResultFormat.h"

#include "EditorQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <platform/grid/flexgrid.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QVBoxLayout>

namespace editor {

frmResultFormat::frmResultFormat() : Form(QStringLiteral("frmResultFormat"), QStringLiteral("Result Format")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmResultFormat::Show() { ui::host().showModal(this); }

void frmResultFormat::build() {
    auto* root = new QVBoxLayout(this);
    grdResultFormat = ui::make<grid::FlexGrid>(this, QStringLiteral("grdResultFormat"));
    grdResultFormat->setSelectionMode(grid::flexSelectionByRow);
    root->addWidget(grdResultFormat, 1);
    resize(platform::px(5200), platform::px(4000));
    on(grdResultFormat, &grid::FlexGrid::DblClick, [this] { grdResultFormat_DblClick(); });
}

void frmResultFormat::Form_Load() {
    const auto r = ResultFormatList();
    // With no rows the grid stays unbound and no widths are set.
    if (r.isEmpty()) return;
    common::BindRecordset(*grdResultFormat, r);
    // Only the format text shows: the section number and headings are collapsed.
    const int widths[] = {1, 1, 4500};
    // The loop is bounded by the grid's column count too, so a two-column recordset only gets the
    // widths 1 and 1.
    for (int c = 0; c < grdResultFormat->Cols() && c < 3; ++c) grdResultFormat->setColWidth(c, widths[c]);
    // A height of 1 collapses the heading row.
    grdResultFormat->setRowHeight(0, 1);
}

void frmResultFormat::grdResultFormat_DblClick() {
    if (!common::OnDataRow(*grdResultFormat)) return;
    const QString gtype = grdResultFormat->TextMatrix(grdResultFormat->Row(), 1).trimmed();
    if (gtype.isEmpty()) return;
    // The user's own section of that number becomes the current department.
    common::LoadRevenueSections(true);
    const Session& s = session();
    // Slots 1 to 20 are searched in order; the first with this section number and a non-empty
    // revenue code wins, and a slot with an empty code is passed over.
    for (int i = 1; i <= 20; ++i) {
        if (s.RevenueSections[i].Gtype == gtype && !s.RevenueSections[i].RevenueID.isEmpty()) {
            common::SelectDepartment(s.RevenueSections[i].RevenueID);
            return;
        }
    }
    // Reached only when no slot matched, so the department stays as it was.
    ui::MsgBox(QStringLiteral("Section ") + gtype + QStringLiteral(" is not assigned to your account."),
               ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
}

} // namespace editor
