/*
 * Lists one patient's requests in the session's current revenue department in a row-select grid
 * and returns the chosen row's column-1 text as the picked code. Show resets the outcome, fills
 * the grid and opens the window modally. Select, a double-click or Return on the grid store the
 * code and accept; Close clears the outcome and rejects. RegisterWindows gives the look-ups a
 * callback that sets the patient fields, shows the window, reads Valid and ResultCode afterwards
 * and unloads it, returning an empty string when nothing was picked.
 */
#include "frmRequestFile.h"

#include "ResultQueries.h"
#include "frmResultEntry.h"

#include <common/gridbind.h>
#include <common/modColorLookup.h>
#include <lookup/modSearchFiles.h>
#include <platform/controls.h>
#include <platform/kit.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <printing/ResultPrint.h>
#include <session/session.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

frmRequestFile::frmRequestFile() : Form(QStringLiteral("frmRequestFile"), QStringLiteral("Requests File")) {}

void frmRequestFile::build() {
    auto* root = new QVBoxLayout(this);
    lblName = ui::make<QLabel>(this, QStringLiteral("lblName"), QStringLiteral("Patient's Name"));
    root->addWidget(lblName);
    auto* frame = ui::make<QGroupBox>(this, QStringLiteral("fraExams"), QStringLiteral("Exams"));
    auto* fl = new QVBoxLayout(frame);
    grdTable = new grid::FlexGrid(frame);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdTable);
    root->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(640, 360);
    ui::setCancelButton(this, cmdClose);
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(cmdClose, [this] {
        valid_ = false;
        reject();
    });
    // A double-click picks only when Select is enabled, the same gate the button has, so an empty
    // list never picks.
    on(grdTable, &grid::FlexGrid::DblClick, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    connect(grdTable, &grid::FlexGrid::KeyDown, this, [this](int& k, int) {
        if (k != ui::vbKeyReturn) return;
        // The key code is zeroed through the reference so that Return counts as handled here.
        k = 0;
        if (cmdSelect->isEnabled()) action([this] { cmdSelect_Click(); });
    });
}

void frmRequestFile::fill() {
    lblName->setText(PatientName);
    // The grid is cut back to one row before binding, so rows from an earlier patient never stay
    // when the new query returns fewer or none.
    grdTable->setRows(1);
    common::BindRecordset(*grdTable, RequestFile(HospNum, session().CurrentRevenueID));
    // Widths are set only for columns that exist: with three bound columns only 300, 1100 and 1500
    // are applied.
    const int widths[5] = {300, 1100, 1500, 1500, 4000};
    for (int c = 0; c < 5 && c < grdTable->Cols(); ++c) grdTable->setColWidth(c, widths[c]);
    // One request is enough to pick from.
    cmdSelect->setEnabled(grdTable->Rows() - grdTable->FixedRows() >= 1);
}

void frmRequestFile::Show() {
    valid_ = false;
    resultCode_.clear();
    // When the fill does not succeed, Select is disabled but the window still opens.
    if (!action([this] { fill(); })) cmdSelect->setEnabled(false);
    ui::host().showModal(this);
}

void frmRequestFile::cmdSelect_Click() {
    const int row = grdTable->Row();
    // Rows below FixedRows are headers; with one fixed row and row 0 current nothing is picked and
    // the window stays open.
    if (row < grdTable->FixedRows() || row >= grdTable->Rows()) return;
    resultCode_ = grdTable->TextMatrix(row, 1);
    valid_ = true;
    accept();
}

void RegisterWindows() {
    printing::setResultFormLoader(&frmResultEntry::StoredForm);
    lookup::SetRequestFileWindow([](const QString& hospNum, const QString& patientName) {
        frmRequestFile& w = frmRequestFile::instance();
        w.HospNum = hospNum;
        w.PatientName = patientName;
        w.Show();
        // A closed or rejected window yields an empty QString.
        const QString picked = w.Valid() ? w.ResultCode() : QString();
        // The window is unloaded only after its outcome has been copied out.
        w.unloadForm();
        return picked;
    });
}

} // namespace results
