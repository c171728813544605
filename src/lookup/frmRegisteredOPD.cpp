#include "frmRegisteredOPD.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <common/modConfirm.h>
#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmRegisteredOPD::frmRegisteredOPD() { setObjectName(QStringLiteral("frmRegisteredOPD")); }

Statement frmRegisteredOPD::spOutpatient(const QString& current, const QString& field, const QString& criteria) {
    return Statement(QStringLiteral("VIZIVEDUR..spGlobal_RegisteredOPD"), {current, field, criteria});
}

void frmRegisteredOPD::Form_Load() {
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    auto* root = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("Registered Outpatients "), Shape2);
    Label6->setObjectName(QStringLiteral("Label6"));
    band->addWidget(Label6);
    root->addWidget(Shape2);

    auto* row = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Search"), this);
    lbl->setObjectName(QStringLiteral("lblLabel"));
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    chkCurrent->setChecked(true);
    row->addWidget(lbl);
    row->addWidget(cmbSearch);
    row->addWidget(txtSearch, 1);
    row->addWidget(chkCurrent);
    root->addLayout(row);

    auto* fra = new QGroupBox(QStringLiteral("Patient List"), this);
    auto* fl = new QVBoxLayout(fra);
    grdTable = new grid::FlexGrid(fra);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdTable);
    root->addWidget(fra, 1);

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
    resize(760, 460);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    ui::onClick(chkCurrent, [this] {
        if (isVisible()) Search();
    });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            Search();
        } else if (key == ui::vbKeyDown) {
            key = 0;
            if (DataRows(*grdTable) > 0) grdTable->setRow(1);
            grdTable->setFocus();
        }
    });
    connect(grdTable, &grid::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled()) select();
    });
    connect(grdTable, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            if (cmdSelect->isEnabled()) select();
        }
    });
}

void frmRegisteredOPD::Show() {
    ApplyColorScheme(this, Shape2, Label6);
    resultCode_.clear();
    valid_ = false;
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    txtSearch->setText(patientRecord_);
    Search();
    txtSearch->setFocus();
    ui::host().showModal(this);
}

void frmRegisteredOPD::Search() {
    ui::host().setBusy(true);
    try {
        const db::Recordset rs = spOutpatient(chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                              QString::number(cmbSearch->currentIndex()), platform::Trim(txtSearch->text()))
                                     .run();
        if (rs.isEmpty()) {
            grdTable->Clear();
            grdTable->setRows(2);
            layoutGrid();
            cmdSelect->setEnabled(false);
        } else {
            grdTable->setRedraw(false);
            Bind(*grdTable, rs);
            layoutGrid();
            grdTable->setRedraw(true);
            cmdSelect->setEnabled(true);
        }
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    ui::host().setBusy(false);
}

void frmRegisteredOPD::layoutGrid() {
    grdTable->setCols(6);
    static const int widths[6] = {200, 1000, 2000, 2000, 2000, 1500};
    static const char* heads[6] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    for (int c = 0; c < 6; ++c) {
        grdTable->setColWidth(c, widths[c]);
        grdTable->setTextMatrix(0, c, QLatin1String(heads[c]));
    }
}

void frmRegisteredOPD::select() {
    if (!OnDataRow(*grdTable)) return;
    valid_ = true;
    resultCode_ = grdTable->TextMatrix(grdTable->Row(), 1);
    try {
        // The chosen registration's hospital number is read again by its admission number.
        const db::Recordset r = spOutpatient(QStringLiteral("0"), QStringLiteral("1"), resultCode_).run();
        if (!r.isEmpty()) common::ShowOldAccounts(r.text(QStringLiteral("HospNum")));
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    accept();
}

} // namespace lookup
