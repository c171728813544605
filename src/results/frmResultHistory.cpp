/*
 * Shows a modal list of a patient's stored results for one request, and puts the interpretation of
 * a double-clicked row into a locked rich-text box. build creates the controls, then Open loads
 * the window and shows it modally. Form_Load checks the department option whose tag matches
 * RevenueID, sets the titles from DraftVerified and PatientName, and fills the list. ShowPrevious
 * queries by RevenueID, HospNum, DraftVerified and RequestNum and rebinds the grid. Each
 * department option click replaces RevenueID and calls ShowPrevious again.
 */
#include "frmResultHistory.h"
#include "departmentoptions.h"

#include "ResultQueries.h"

#include <platform/kit.h>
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace results {

frmResultHistory::frmResultHistory(QWidget* owner) : Form(QStringLiteral("frmResultHistory"), QString()) {
    if (owner) setParent(owner, windowFlags());
}

// The controls are made when the window opens (the opener has set the properties).
void frmResultHistory::build() {
    auto* root = new QVBoxLayout(this);
    lblViewResult = new QLabel(QStringLiteral("Result History"), this);
    lblViewResult->setObjectName(QStringLiteral("lblViewResult"));
    root->addWidget(lblViewResult);
    auto* opts = new QHBoxLayout;
    optDepartment = makeDepartmentOptions(this, opts);
    // The options are indexed from 1 up to kDepartmentOptions, matching optDepartment, whose index
    // 0 is unused.
    for (int i = 1; i <= kDepartmentOptions; ++i) {
        QRadioButton* o = optDepartment[i];
        on(o, &QRadioButton::clicked, [this, o] {
            // The clicked option's tag becomes the list's department, so the reload that follows
            // queries that department.
            RevenueID = ui::Tag(o);
            ShowPrevious();
        });
    }
    root->addLayout(opts);
    auto* body = new QHBoxLayout;
    grdList = new grid::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionMode(grid::flexSelectionByRow);
    body->addWidget(grdList, 1);
    txtInterpretation = new richtext::RichTextBox(this);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    body->addWidget(txtInterpretation, 1);
    root->addLayout(body, 1);
    auto* close = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    root->addWidget(close, 0, Qt::AlignRight);
    ui::setCancelButton(this, close); // Esc closes the window
    onClick(close, [this] { reject(); });
    on(grdList, &grid::FlexGrid::DblClick, [this] { grdList_DblClick(); });
    resize(1000, 560);
}

void frmResultHistory::Open() {
    kitLoad();
    ui::host().showModal(this);
}

void frmResultHistory::Form_Load() {
    // An option is checked only when the options are shown, and only a visible one whose tag
    // equals RevenueID; with no match, none is checked.
    if (showDepartmentOptions(optDepartment))
        for (int i = 1; i <= kDepartmentOptions; ++i)
            if (!optDepartment[i]->isHidden() && ui::Tag(optDepartment[i]) == RevenueID)
                optDepartment[i]->setChecked(true);
    setWindowTitle(DraftVerified + QStringLiteral(" Result History ( ") + PatientName + QStringLiteral(" )"));
    lblViewResult->setText(DraftVerified + QStringLiteral(" Result History "));
    txtInterpretation->setLocked(true);
    ShowPrevious();
}

void frmResultHistory::ShowPrevious() {
    const auto r = ResultHistory(RevenueID, HospNum, DraftVerified, RequestNum);
    // An empty result clears the grid down to a single row, so no row from 1 up exists for the
    // double-click handler to read.
    if (r.isEmpty()) {
        grdList->Clear();
        grdList->setRows(1);
    } else {
        common::BindRecordset(*grdList, r);
    }
    // The interpretation shown belonged to a row of the previous list, so it is cleared on every
    // reload.
    txtInterpretation->setTextRTF(QString());
    // Every column is first hidden by zero width; then only columns 1, 2, 4, 10 and 17 get 800 and
    // column 5 gets 2000. The bound checks skip columns that a narrower recordset lacks.
    for (int c = 0; c < grdList->Cols(); ++c) grdList->setColWidth(c, 0);
    for (int c : {1, 2, 4, 10, 17})
        if (c < grdList->Cols()) grdList->setColWidth(c, 800);
    if (grdList->Cols() > 5) grdList->setColWidth(5, 2000);
}

void frmResultHistory::grdList_DblClick() {
    const int row = grdList->Row();
    // Needs a data row (1 to Rows()-1) and at least 13 columns, because column 12 is read.
    if (row < 1 || row >= grdList->Rows() || grdList->Cols() <= 12) return;
    // The trimmed texts of columns 12 and 2 of the row are the keys passed with the department and
    // hospital number.
    const auto r = ResultHistoryEntry(RevenueID, HospNum, grdList->TextMatrix(row, 12).trimmed(),
                                      grdList->TextMatrix(row, 2).trimmed());
    if (r.isEmpty()) return;
    txtInterpretation->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
}

} // namespace results
