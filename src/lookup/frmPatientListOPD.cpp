#include "frmPatientListOPD.h"

#include "LookupProtocol.h"
#include "lookupui.h"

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

QString& PatientListRevenueID() {
    static QString id;
    return id;
}

frmPatientListOPD::frmPatientListOPD() { setObjectName(QStringLiteral("frmPatientListOPD")); }

Statement frmPatientListOPD::spPatientList(const QString& current, const QString& type, const QString& criteria) const {
    return PatientQuery.replaced(QStringLiteral("#1"), current).replaced(QStringLiteral("#2"), type).replaced(QStringLiteral("#3"), criteria);
}

void frmPatientListOPD::Form_Load() {
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    auto* root = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape1);
    Label6 = new QLabel(QStringLiteral("Registered Outpatients"), Shape1);
    Label6->setObjectName(QStringLiteral("Label6"));
    band->addWidget(Label6);
    root->addWidget(Shape1);
    auto* row = new QHBoxLayout;
    lblSearch = new QLabel(this);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    row->addWidget(lblSearch);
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
    auto* legend = new QGroupBox(QStringLiteral("Legend"), this);
    auto* ll = new QHBoxLayout(legend);
    auto* open = new QLabel(QStringLiteral("- Open"), legend);
    ui::setForeColor(open, Qt::darkGray);
    auto* closed = new QLabel(QStringLiteral("- Closed"), legend);
    ui::setForeColor(closed, QColor(0, 0, 255));
    ll->addWidget(open);
    ll->addWidget(closed);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(legend);
    buttons->addStretch(1);
    cmdRegister = new QPushButton(QStringLiteral("Register New Patient"), this);
    cmdRegister->setObjectName(QStringLiteral("cmdRegister"));
    cmdRegister->setAutoDefault(false);
    // Registration belongs to the outside registration library, which this
    // program does not carry: the button has no action here.
    cmdRegister->setEnabled(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdRegister);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(820, 480);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    connect(chkCurrent, &QCheckBox::clicked, this, [this] { Search(); });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            Search();
        } else if (key == ui::vbKeyDown) {
            key = 0;
            if (DataRows(*grdTable) > 0) grdTable->setRow(1);
            if (grdTable->isVisible()) grdTable->setFocus();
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

void frmPatientListOPD::Show() {
    ApplyColorScheme(this, Shape1, Label6);
    resultCode_.clear();
    valid_ = false;
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    setWindowTitle(ListCaption);
    lblSearch->setText(QStringLiteral("    ") + ListCaption);
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    if (!CurrentCaption.isEmpty()) chkCurrent->setText(CurrentCaption);
    else chkCurrent->setChecked(false);
    txtSearch->setText(patientRecord_);
    Search();
    cmdRegister->setVisible(ListCaption != QLatin1String("Confined Patients"));
    ui::host().showModal(this);
}

void frmPatientListOPD::Search() {
    ui::host().setBusy(true);
    const QString current = chkCurrent->isVisible() || !CurrentCaption.isEmpty()
                                ? (chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                : QStringLiteral("0");
    try {
        const db::Recordset rs =
            spPatientList(current, QString::number(cmbSearch->currentIndex()), platform::Trim(Backticked(txtSearch->text()))).run();
        if (rs.isEmpty()) {
            grdTable->Clear();
            grdTable->setRows(2);
            layoutGrid();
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

void frmPatientListOPD::layoutGrid() {
    grdTable->setCols(10);
    static const int widths[10] = {200, 1000, 2000, 2000, 2000, 1500, 1, 1, 1, 1};
    for (int c = 0; c < 10; ++c) grdTable->setColWidth(c, widths[c]);
    static const QStringList colouring{"XR", "MI", "US", "WC", "MM", "NU", "CT"};
    if (colouring.contains(PatientListRevenueID()))
        for (int r = 1; r < grdTable->Rows(); ++r)
            if (!grdTable->TextMatrix(r, 6).isEmpty())
                for (int c = 1; c <= 9; ++c) grdTable->setCellForeColor(r, c, QColor(0, 0, 255));
    cmdSelect->setEnabled(false);
}

void frmPatientListOPD::select() {
    if (!OnDataRow(*grdTable)) return;
    valid_ = true;
    resultCode_ = grdTable->TextMatrix(grdTable->Row(), 1);
    accept();
}

} // namespace lookup
