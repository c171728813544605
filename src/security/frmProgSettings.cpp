#include "frmProgSettings.h"
#include "SecurityQueries.h"
#include "modSecurity.h"

#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <platform/kit.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using security::logRemark;
} // namespace

frmProgSettings::frmProgSettings() {
    setObjectName("frmProgSettings");
    setWindowTitle(QStringLiteral("Add/ Edit Program Settings"));
    auto* title = new QLabel(QStringLiteral("Add/ Edit Program Settings"), this);
    title->setObjectName("lblTitle");

    txtSearchText = new QLineEdit(this);
    txtSearchText->setObjectName("txtSearchText");
    txtSearchText->setMaxLength(100);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName("cmdSearch");
    cmdSearch->setAutoDefault(false);
    grdAccess = new grid::FlexGrid(this);
    grdAccess->setObjectName("grdAccess");
    grdAccess->setCols(4);
    grdAccess->setFixedCols(1);
    grdAccess->setSelectionMode(grid::flexSelectionByRow);

    fmeProperties = new QGroupBox(this);
    fmeProperties->setObjectName("fmeProperties");
    txtCode = new QLineEdit(fmeProperties);
    txtCode->setObjectName("txtCode");
    txtCode->setMaxLength(10);
    txtDescription = new QLineEdit(fmeProperties);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setMaxLength(100);
    chkStatus = new QCheckBox(QStringLiteral("&Active"), fmeProperties);
    chkStatus->setObjectName("chkStatus");
    auto* form = new QFormLayout(fmeProperties);
    form->addRow(QStringLiteral(" Code : "), txtCode);
    form->addRow(QStringLiteral(" Description :"), txtDescription);
    form->addRow(QString(), chkStatus);

    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName("cmdAdd");
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdEdit->setObjectName("cmdEdit");
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName("cmdClose");
    for (QPushButton* b : {cmdSearch, cmdAdd, cmdEdit, cmdSave, cmdClose}) b->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral(" Search Text : "), this));
    search->addWidget(txtSearchText, 1);
    search->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdSave, cmdClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(search);
    layout->addWidget(grdAccess, 1);
    layout->addWidget(fmeProperties);
    layout->addLayout(buttons);
    resize(620, 480);

    ui::connectGuarded(cmdSearch, &QPushButton::clicked, this, [this] { SearchProgramAccess(); });
    connect(grdAccess, &grid::FlexGrid::Click, this, &frmProgSettings::ShowCurrentRow);
    connect(grdAccess, &grid::FlexGrid::KeyDown, this, [this](int&, int) { ShowCurrentRow(); });
    connect(grdAccess, &grid::FlexGrid::KeyUp, this, [this](int&, int) { ShowCurrentRow(); });
    ui::connectGuarded(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    ui::connectGuarded(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    security::ApplyColorScheme(this, nullptr, title);
}

void frmProgSettings::Form_Load() {
    SearchProgramAccess();
    cmdSave->setEnabled(false);
    fmeProperties->setEnabled(false);
    logRemark(QStringLiteral("Open Access Settings Form; "));
}

void frmProgSettings::InitAccessGrid() {
    const int widths[] = {200, 800, 4500, 800};
    for (int c = 0; c < grdAccess->Cols() && c < 4; ++c) grdAccess->setColWidth(c, widths[c]);
}

void frmProgSettings::SearchProgramAccess() {
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] {
        const auto r = security::SearchProgramAccess(platform::Trim(txtSearchText->text()));
        if (r.isEmpty()) return;   // the previous list stays
        grdAccess->Clear();
        common::BindRecordset(*grdAccess, r);
        InitAccessGrid();
    });
}

bool frmProgSettings::editing() const { return cmdSave->isEnabled(); }

void frmProgSettings::ShowCurrentRow() {
    // While adding or editing, the item being edited stays as it is.
    if (editing()) return;
    const int row = grdAccess->Row();
    if (row < grdAccess->FixedRows() || row >= grdAccess->Rows() || grdAccess->Cols() < 4) return;
    txtCode->setText(platform::Trim(grdAccess->TextMatrix(row, 1)));
    txtDescription->setText(grdAccess->TextMatrix(row, 2));
    chkStatus->setChecked(platform::Trim(grdAccess->TextMatrix(row, 3)) == QLatin1String("A"));
}

void frmProgSettings::ClearItemFields() {
    txtCode->clear();
    txtDescription->clear();
    chkStatus->setChecked(true);
}

void frmProgSettings::cmdAdd_Click() {
    ClearItemFields();
    fmeProperties->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    txtCode->setText(QStringLiteral("(NEW)"));
}

void frmProgSettings::cmdEdit_Click() {
    logRemark(QStringLiteral("Click Edit; "));
    fmeProperties->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
}

void frmProgSettings::cmdSave_Click() {
    if (!security::ConfirmProtectedAction(nullptr)) return;
    const bool change = platform::IsNumeric(platform::Trim(txtCode->text()));
    const QString mode = change ? QStringLiteral("B") : QStringLiteral("A");
    const QString code = change ? txtCode->text() : QStringLiteral("0");
    const QString status = chkStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const bool saved = ui::guard(
        QString::fromLatin1(ui::kMsgTitle),
        [&] { security::SaveProgramSettings(mode, code, txtDescription->text(), status); },
        QStringLiteral("Unable to save the item"));
    if (!saved) return;
    ui::MsgBox(QStringLiteral("Record Successfully Added"), ui::vbInformation);
    logRemark(QStringLiteral("Click Save; "));
    SearchProgramAccess();
    cmdSave->setEnabled(false);
    cmdEdit->setEnabled(true);
    cmdAdd->setEnabled(true);
}

void frmProgSettings::cmdClose_Click() {
    logRemark(QStringLiteral("Exit VIZIVEDUR: Access Settings Form; "));
    unloadForm();
}

void frmProgSettings::unloadForm() {
    logRemark(QStringLiteral("Exit Access Settings Form; "));
    done(QDialog::Accepted);
    Unload();
}

void frmProgSettings::reject() { unloadForm(); }
