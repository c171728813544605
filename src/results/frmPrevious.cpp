/*
 * Shows one patient's earlier results in a grid filtered by section, with the chosen result's text
 * beside it. The opener sets HospNum and PatientName, then Open builds the controls and runs
 * Form_Load. If loading succeeds the window is shown modeless; otherwise it is scheduled for
 * deletion. Every option click and the initial load go through ShowPrevious, which refills the
 * grid. A double-click fetches one result's interpretation using the value in grid column 18.
 */
#include "frmPrevious.h"
#include "departmentoptions.h"

#include "ResultQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/gridbind.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace results {

frmPrevious::frmPrevious(QWidget* owner) : Form(QStringLiteral("frmPrevious"), QString()) {
    // Passing the current window flags keeps it a separate top-level window while making the
    // opener its parent.
    if (owner) setParent(owner, windowFlags());
    setAttribute(Qt::WA_DeleteOnClose);
    setCloseOnEscape();
}

// The controls are made when the window opens (the opener has set the patient).
void frmPrevious::build() {
    auto* root = new QVBoxLayout(this);
    lblViewResult = new QLabel(QStringLiteral("Previous Results"), this);
    lblViewResult->setObjectName(QStringLiteral("lblViewResult"));
    root->addWidget(lblViewResult);
    auto* opts = new QHBoxLayout;
    optDepartment = makeDepartmentOptions(this, opts);
    // Index 0 of optDepartment is null, so clicks are wired from 1, and each handler captures its
    // own index.
    for (int i = 1; i <= kDepartmentOptions; ++i)
        on(optDepartment[i], &QRadioButton::clicked, [this, i] { optDepartment_Click(i); });
    root->addLayout(opts);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    grdList = new grid::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionMode(grid::flexSelectionByRow);
    left->addWidget(grdList, 1);
    lblNumRows = new QLabel(this);
    lblNumRows->setObjectName(QStringLiteral("lblNumRows"));
    left->addWidget(lblNumRows);
    body->addLayout(left, 1);
    txtInterpretation = new richtext::RichTextBox(this);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    body->addWidget(txtInterpretation, 1);
    root->addLayout(body, 1);
    resize(1100, 600);
    on(grdList, &grid::FlexGrid::DblClick, [this] { grdList_DblClick(); });
}

// A list that cannot be read is reported and the window goes.
void frmPrevious::Open() {
    build();
    applyScheme();
    if (action([this] { Form_Load(); })) ui::host().showModeless(this);
    else deleteLater();
}

void frmPrevious::Form_Load() {
    // The section of the current group type is chosen first; the option only
    // filters this list, the session's department stays.
    if (const std::optional<int> index = showDepartmentOptions(optDepartment); index && *index >= 1) {
        optDepartment[*index]->setChecked(true);
        PreviousSection = ui::Tag(optDepartment[*index]);
    }
    setWindowTitle(QStringLiteral("Previous Results ( ") + PatientName + QStringLiteral(" )"));
    txtInterpretation->setLocked(true);
    ShowPrevious();
}

void frmPrevious::ShowPrevious() {
    const auto r = ListPreviousResults(PreviousSection, HospNum);
    if (r.isEmpty()) {
        grdList->Clear();
        grdList->setRows(2);
    } else {
        common::BindRecordset(*grdList, r);
    }
    txtInterpretation->setTextRTF(QString());
    // Every column is hidden first, then only the listed columns get widths. A listed column
    // beyond the grid's count is skipped, for example column 17 of a 12-column grid.
    for (int c = 0; c < grdList->Cols(); ++c) grdList->setColWidth(c, 0);
    const std::pair<int, int> widths[] = {{1, 1000}, {2, 2500},  {3, 2500}, {4, 2000},
                                          {5, 1500}, {10, 1500}, {17, 1500}};
    for (auto [c, w] : widths)
        if (c < grdList->Cols()) grdList->setColWidth(c, w);
    // The count comes from the recordset's rows, not the grid's, so an empty list shows 0 even
    // though the grid keeps two rows.
    lblNumRows->setText(QString::number(r.rowCount()) + QStringLiteral(" record(s)"));
}

void frmPrevious::optDepartment_Click(int index) {
    PreviousSection = ui::Tag(optDepartment[index]);
    ShowPrevious();
}

void frmPrevious::grdList_DblClick() {
    const int row = grdList->Row();
    // Row 0 is the header, and column 18 supplies the value passed to PreviousResult, so a grid of
    // 18 or fewer columns is ignored.
    if (row < 1 || grdList->Cols() <= 18) return;
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(12);
    txtInterpretation->setFont(f);
    const auto r =
        PreviousResult(PreviousSection, HospNum, QStringLiteral("N"), grdList->TextMatrix(row, 18).trimmed());
    // An empty result leaves the text box as the last double-click or ShowPrevious left it.
    if (r.isEmpty()) return;
    txtInterpretation->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
}

} // namespace results
