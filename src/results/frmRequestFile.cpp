#include "frmRequestFile.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <common/gridbind.h>
#include <common/modColorLookup.h>
#include <lookup/modSearchFiles.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

frmRequestFile::frmRequestFile() {
    setObjectName(QStringLiteral("frmRequestFile"));
    setWindowTitle(QStringLiteral("Requests File"));
    auto* root = new QVBoxLayout(this);
    lblName = new QLabel(QStringLiteral("Patient's Name"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    root->addWidget(lblName);
    auto* frame = new QGroupBox(QStringLiteral("Exams"), this);
    auto* fl = new QVBoxLayout(frame);
    grdTable = new grid::FlexGrid(frame);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdTable);
    root->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(640, 360);
    ui::setCancelButton(this, cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    connect(grdTable, &grid::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    connect(grdTable, &grid::FlexGrid::KeyDown, this, [this](int& k, int) {
        if (k != ui::vbKeyReturn) return;
        k = 0;
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
}

void frmRequestFile::Form_Load() {
    lblName->setText(PatientName);
    grdTable->setRows(1);
    common::BindRecordset(*grdTable, RequestFile(HospNum, session().CurrentRevenueID));
    const int widths[5] = {300, 1100, 1500, 1500, 4000};
    for (int c = 0; c < 5 && c < grdTable->Cols(); ++c) grdTable->setColWidth(c, widths[c]);
    // One request is enough to pick from.
    cmdSelect->setEnabled(grdTable->Rows() - grdTable->FixedRows() >= 1);
}

void frmRequestFile::Show() {
    valid_ = false;
    resultCode_.clear();
    if (!Guarded([&] { Form_Load(); })) cmdSelect->setEnabled(false);
    ui::host().showModal(this);
}

void frmRequestFile::cmdSelect_Click() {
    const int row = grdTable->Row();
    if (row < grdTable->FixedRows() || row >= grdTable->Rows()) return;
    resultCode_ = grdTable->TextMatrix(row, 1);
    valid_ = true;
    accept();
}

void RegisterWindows() {
    lookup::SetRequestFileWindow([](const QString& hospNum, const QString& patientName) {
        frmRequestFile w;
        w.HospNum = hospNum;
        w.PatientName = patientName;
        w.Show();
        return w.Valid() ? w.ResultCode() : QString();
    });
}

} // namespace results
