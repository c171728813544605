#include "frmUserRights.h"
#include "frmProgSettings.h"
#include "frmRegFingerPrint.h"
#include "SecurityQueries.h"
#include "modRightsEditors.h"
#include "modUserRights.h"
#include "modSecurity.h"

#include <common/clsFunction.h>
#include <platform/kit.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using security::logRemark;
} // namespace

frmUserRights::frmUserRights() {
    setObjectName("frmUserRights");
    setWindowTitle(QStringLiteral("Add/ Edit User Rights "));

    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    Frame1->setObjectName("Frame1");
    txtEmployeeID = new QLineEdit(Frame1);
    txtEmployeeID->setObjectName("txtEmployeeID");
    txtEmployeeID->setMaxLength(20);
    txtEmployee = new QLineEdit(Frame1);
    txtEmployee->setObjectName("txtEmployee");
    txtEmployee->setReadOnly(true);
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame1);
    cmdSearch->setObjectName("cmdSearch");
    cmdSearch->setAutoDefault(false);
    auto* l1 = new QGridLayout(Frame1);
    l1->addWidget(new QLabel(QStringLiteral("Employee Code"), Frame1), 0, 0);
    l1->addWidget(txtEmployeeID, 0, 1);
    l1->addWidget(cmdSearch, 0, 2);
    l1->addWidget(new QLabel(QStringLiteral("Employee Name"), Frame1), 1, 0);
    l1->addWidget(txtEmployee, 1, 1, 1, 2);

    fmeUsers = new QGroupBox(QStringLiteral("User"), this);
    fmeUsers->setObjectName("fmeUsers");
    grdUsers = new grid::FlexGrid(fmeUsers);
    grdUsers->setObjectName("grdUsers");
    grdUsers->setCols(4);
    grdUsers->setFixedCols(1);
    grdUsers->setSelectionMode(grid::flexSelectionByRow);
    auto* lu = new QVBoxLayout(fmeUsers);
    lu->addWidget(grdUsers);
    fmeUsers->setVisible(false);

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    Frame2->setObjectName("Frame2");
    lstRights = new QListWidget(Frame2);
    lstRights->setObjectName("lstRights");
    lstRights->setSelectionMode(QAbstractItemView::MultiSelection);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    chkSelectAll->setObjectName("chkSelectAll");
    auto* l2 = new QVBoxLayout(Frame2);
    l2->addWidget(lstRights);
    l2->addWidget(chkSelectAll);

    Frame3 = new QGroupBox(QStringLiteral("3. Search Section"), this);
    Frame3->setObjectName("Frame3");
    lstSection = new QListWidget(Frame3);
    lstSection->setObjectName("lstSection");
    lstSection->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* l3 = new QVBoxLayout(Frame3);
    l3->addWidget(lstSection);

    auto* lblShortcut = new QLabel(QStringLiteral("Shortcut keys"), this);
    lblShortcut->setObjectName("Label4");
    Label5 = new QLabel(QStringLiteral("F12 - Add Rights  |   F2 - Setup  |   F10 - Build Form Formats   |  F3 - Register Finger Print"), this);
    Label5->setObjectName("Label5");
    Label5->setVisible(false);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(Frame2, 3);
    lists->addWidget(Frame3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers);
    layout->addLayout(lists);
    layout->addWidget(lblShortcut);
    layout->addWidget(Label5);
    layout->addLayout(buttons);
    resize(720, 520);

    txtEmployeeID->installEventFilter(this);
    ui::onKeyPress(txtEmployeeID, [this](int& key) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            cmdSearch_Click();
        }
    });
    // Editing the code after a pick withdraws the pick: the rights shown
    // belong to the picked employee, not to the code now typed.
    connect(txtEmployeeID, &QLineEdit::textEdited, this, [this] {
        if (picked_.isEmpty()) return;
        picked_.clear();
        txtEmployee->clear();
        Frame2->setEnabled(false);
        cmdSave->setEnabled(false);
    });
    ui::connectGuarded(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(grdUsers, &grid::FlexGrid::DblClick, this, &frmUserRights::grdUsers_Pick);
    connect(grdUsers, &grid::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            grdUsers_Pick();
        }
    });
    ui::onClick(chkSelectAll, [this] {
        const bool all = chkSelectAll->isChecked();
        for (int i = 0; i < lstRights->count(); ++i) lstRights->item(i)->setSelected(all);
    });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmUserRights::Form_Load() {
    security::ApplyColorScheme(this, nullptr, nullptr);
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] {
        LoadRights();
        LoadSections();
    });
    logRemark(QStringLiteral("Open User Rights Form; "));
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::LoadRights() {
    lstRights->clear();
    const auto r = security::ActiveUserSettings();
    for (int i = 0; i < r.rowCount(); ++i) {
        auto* item = new QListWidgetItem(r.textAt(i, QStringLiteral("Description")), lstRights);
        item->setData(Qt::UserRole, platform::Trim(r.textAt(i, QStringLiteral("ItemID"))));
    }
}

void frmUserRights::LoadSections() {
    lstSection->clear();
    const auto r = security::ActiveRadioSections();
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString id = r.textAt(i, QStringLiteral("RadioSectionID"));
        auto* item = new QListWidgetItem(id + QStringLiteral(": ") + r.textAt(i, QStringLiteral("RadioSection")), lstSection);
        item->setData(Qt::UserRole, platform::Trim(id));
    }
}

bool frmUserRights::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtEmployeeID) {
        if (e->type() == QEvent::FocusIn) {
            ui::setBackColor(txtEmployeeID, QColor(255, 255, 192));
            Label5->setVisible(true);
        } else if (e->type() == QEvent::FocusOut) {
            ui::setBackColor(txtEmployeeID, Qt::white);
            Label5->setVisible(false);
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmUserRights::cmdSearch_Click() {
    fmeUsers->setVisible(true);
    bool single = false;
    const bool found = ui::guard(QString::fromLatin1(ui::kMsgTitle), [&] {
        const auto users = security::SearchRadioUsers(txtEmployeeID->text());
        if (users.isEmpty()) return;
        security::FillUsersGrid(*grdUsers, users);
        grdUsers->setEnabled(true);
        if (users.rowCount() == 1) {
            grdUsers->setRow(1);
            single = true;
        }
    });
    if (!found) return;
    if (single) {
        grdUsers_Pick();
        return;
    }
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    if (grdUsers->Cols() > 1) grdUsers->setCol(1);
}

void frmUserRights::grdUsers_Pick() {
    const int row = grdUsers->Row();
    if (row < grdUsers->FixedRows() || row >= grdUsers->Rows()) return;
    const QString code = grdUsers->TextMatrix(row, 1);
    if (platform::Trim(code).isEmpty()) return;
    txtEmployeeID->setText(code);
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    picked_ = platform::Trim(code);
    // The marks shown are the picked employee's only.
    chkSelectAll->setChecked(false);
    lstRights->clearSelection();
    lstSection->clearSelection();
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] { LoadUserRights(picked_); });
    fmeUsers->setVisible(false);
    Frame2->setEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserRights::LoadUserRights(const QString& employee) {
    const auto r = security::UserRightsOf(employee);
    if (r.isEmpty()) return;
    security::SelectCodes(*lstRights, security::SplitCodes(r.text("EmployeeRights")));
    security::SelectCodes(*lstSection, security::SplitCodes(r.text("RadioSectionID")));
}

void frmUserRights::cmdSave_Click() {
    if (picked_.isEmpty()) return;   // Save is only enabled after a pick
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    const QString rights = security::JoinCodes(security::SelectedCodes(*lstRights));
    const QString sections = security::JoinCodes(security::SelectedCodes(*lstSection));
    const bool saved = ui::guard(
        QString::fromLatin1(ui::kMsgTitle),
        [&] { security::SaveUserRights(picked_, rights, sections, acting, session().CurrentDeptForm); },
        QStringLiteral("Unable to save the user rights"));
    if (!saved) return;
    logRemark(QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::MsgBox(QStringLiteral("User Rights Updated"), ui::vbInformation, QStringLiteral("Message"));
    security::ApplyUserRights();
    unloadForm();
}

void frmUserRights::cmdClose_Click() {
    logRemark(QStringLiteral("Exit User Rights Form; "));
    unloadForm();
}

void frmUserRights::unloadForm() {
    logRemark(QStringLiteral("Exit User Rights Form; "));
    done(QDialog::Accepted);
    Unload();
}

void frmUserRights::reject() { unloadForm(); }

void frmUserRights::openInstead(const std::function<void()>& show) {
    hide();
    show();
    unloadForm();
}

void frmUserRights::functionKey(int keyCode) {
    auto& l = security::links();
    switch (keyCode) {
    case Qt::Key_F12:
        openInstead([] { ui::host().showModal(&frmProgSettings::instance()); });
        break;
    case Qt::Key_F10:
        if (l.showBuildFormFormats) openInstead(l.showBuildFormFormats);
        break;
    case Qt::Key_F2:
        if (l.showSetup) openInstead(l.showSetup);
        break;
    case Qt::Key_F3:
        if (txtEmployeeID->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter employee ID."), ui::vbInformation, QLatin1String(ui::kMsgTitle));
            txtEmployeeID->setFocus();
        } else {
            openInstead([] { ui::host().showModal(&frmRegFingerPrint::instance()); });
        }
        break;
    default:
        break;
    }
}

void frmUserRights::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if ((k == Qt::Key_F12 || k == Qt::Key_F10 || k == Qt::Key_F2 || k == Qt::Key_F3) && !e->isAutoRepeat()) {
        functionKey(k);
        return;
    }
    QDialog::keyPressEvent(e);
}
