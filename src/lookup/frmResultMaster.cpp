#include "frmResultMaster.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmResultMaster::frmResultMaster() { setObjectName(QStringLiteral("frmResultMaster")); }

void frmResultMaster::Form_Load() {
    setWindowTitle(QStringLiteral("Result Inquiry"));
    auto* root = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape1);
    lblBand = new QLabel(QStringLiteral("Result Master File "), Shape1);
    band->addWidget(lblBand);
    root->addWidget(Shape1);
    auto* row = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("Search"), this);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lblSearch->setAutoFillBackground(true);
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("Hosp #"), QStringLiteral("File #")});
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    row->addWidget(lblSearch);
    row->addWidget(cmbSearch);
    row->addWidget(txtSearch, 1);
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
    resize(720, 460);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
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
    connect(grdTable, &grid::FlexGrid::DblClick, this, [this] { select(); });
    connect(grdTable, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            select();
        }
    });
}

void frmResultMaster::Show() {
    ApplyColorScheme(nullptr, Shape1, lblBand);
    resultCode_.clear();
    valid_ = false;
    cmbSearch->setCurrentIndex(1);
    grdTable->setRows(1);
    cmdSelect->setEnabled(false);
    txtSearch->setFocus();
    ui::host().showModal(this);
}

void frmResultMaster::Search() {
    ui::host().setBusy(true);
    try {
        const db::Recordset rs = Statement(QStringLiteral("VIZIVEDUR..spRadio_ResultMaster"),
                                           {QString::number(cmbSearch->currentIndex()), session().CurrentRevenueID,
                                            platform::Trim(txtSearch->text())})
                                     .run();
        if (rs.isEmpty()) {
            grdTable->setRows(1);
        } else {
            grdTable->setRedraw(false);
            Bind(*grdTable, rs);
            grdTable->setRedraw(true);
            cmdSelect->setEnabled(true);
        }
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    ui::host().setBusy(false);
}

void frmResultMaster::select() {
    if (!OnDataRow(*grdTable) || grdTable->Cols() < 5) return;
    const int r = grdTable->Row();
    valid_ = true;
    resultCode_ = grdTable->TextMatrix(r, 1);
    recordName_ = platform::RTrim(grdTable->TextMatrix(r, 2) + QStringLiteral(", ") + grdTable->TextMatrix(r, 3) +
                                  QStringLiteral(" ") + grdTable->TextMatrix(r, 4));
    accept();
}

} // namespace lookup
