/*
 * Lets an administrator find one employee, mark which rights items and which radio sections that
 * employee has, and save both lists. A code search fills the user grid; a single match is picked
 * at once, several wait for a double click or Enter, and a pick loads the employee's saved marks
 * and enables the rights group and Save. Save asks for a confirming user, writes the selected
 * codes with that user and the current department form, reapplies rights and closes. F12, F10, F2
 * and F3 close this window in favour of another screen.
 */
#include "frmUserRights.h"
#include "frmProgSettings.h"
#include "frmRegFingerPrint.h"
#include "SecurityQueries.h"
#include "modRightsEditors.h"
#include "modUserRights.h"
#include "modSecurity.h"

#include <common/NoneFound.h>
#include <common/clsFunction.h>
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

frmUserRights::frmUserRights() : Form(QStringLiteral("frmUserRights"), QStringLiteral("Add/ Edit User Rights ")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setActivityName(QStringLiteral("User Rights Form"));
}

void frmUserRights::build() {
    // Must run first: it sets Frame1 through chkSelectAll, which the layout and every hookup below
    // use.
    security::MakeUserPickControls(
        this, {Frame1, txtEmployeeID, txtEmployee, cmdSearch, fmeUsers, grdUsers, Frame2, lstRights, chkSelectAll});

    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("3. Search Section"));
    lstSection = ui::make<QListWidget>(Frame3, QStringLiteral("lstSection"));
    // MultiSelection toggles each clicked section on or off without modifier keys, so several
    // sections can be marked.
    lstSection->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* l3 = new QVBoxLayout(Frame3);
    l3->addWidget(lstSection);

    auto* lblShortcut = ui::make<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Shortcut keys"));
    Label5 = ui::make<QLabel>(
        this, QStringLiteral("Label5"),
        QStringLiteral(
            "F12 - Add Rights  |   F2 - Setup  |   F10 - Build Form Formats   |  F3 - Register Finger Print"));
    // The shortcut line shows only while the code box has focus; see eventFilter.
    Label5->setVisible(false);

    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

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
    setScheme({}, {});

    // The filter drives the focus colour and the shortcut line.
    txtEmployeeID->installEventFilter(this);
    ui::onEnter(txtEmployeeID, [this] { action([this] { cmdSearch_Click(); }); });
    // Editing the code after a pick withdraws the pick: the rights shown
    // belong to the picked employee, not to the code now typed.
    on(txtEmployeeID, &QLineEdit::textEdited, [this] {
        if (picked_.isEmpty()) return;
        picked_.clear();
        txtEmployee->clear();
        Frame2->setEnabled(false);
        cmdSave->setEnabled(false);
    });
    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    on(grdUsers, &grid::FlexGrid::DblClick, [this] { grdUsers_Pick(); });
    ui::onEnter(grdUsers, [this] { action([this] { grdUsers_Pick(); }); });
    // Select all marks or unmarks every rights item; it leaves the sections alone.
    onClick(chkSelectAll, [this] {
        const bool all = chkSelectAll->isChecked();
        for (int i = 0; i < lstRights->count(); ++i) lstRights->item(i)->setSelected(all);
    });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmUserRights::Form_Load() {
    action([this] {
        LoadRights();
        LoadSections();
    });
    // The rights group and Save stay disabled until grdUsers_Pick succeeds.
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::LoadRights() {
    lstRights->clear();
    const auto r = security::ActiveUserSettings();
    for (int i = 0; i < r.rowCount(); ++i) {
        auto* item = new QListWidgetItem(r.textAt(i, QStringLiteral("Description")), lstRights);
        // The visible text is the description; the trimmed ItemID travels as item data.
        item->setData(Qt::UserRole, platform::Trim(r.textAt(i, QStringLiteral("ItemID"))));
    }
}

void frmUserRights::LoadSections() {
    lstSection->clear();
    const auto r = security::ActiveRadioSections();
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString id = r.textAt(i, QStringLiteral("RadioSectionID"));
        // Shown as "ID: section", with the trimmed ID as item data.
        auto* item =
            new QListWidgetItem(id + QStringLiteral(": ") + r.textAt(i, QStringLiteral("RadioSection")), lstSection);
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
    // The event is always passed on, so focus handling goes on as usual.
    return QDialog::eventFilter(watched, e);
}

void frmUserRights::cmdSearch_Click() {
    fmeUsers->setVisible(true);
    bool single = false, none = false;
    // action's result tells whether the lookup ran without failure; on failure nothing below runs
    // and the list stays as it is.
    const bool found = action([&] {
        const auto users = security::SearchRadioUsers(txtEmployeeID->text());
        none = users.isEmpty();
        if (none) return;
        security::FillUsersGrid(*grdUsers, users);
        grdUsers->setEnabled(true);
        // Exactly one match is picked at once; zero matches reset the window through
        // noEmployeeFound.
        if (users.rowCount() == 1) {
            grdUsers->setRow(1);
            single = true;
        }
    });
    if (!found) return;
    if (none) {
        noEmployeeFound();
        return;
    }
    if (single) {
        grdUsers_Pick();
        return;
    }
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    // With several matches the grid waits on column 1, the code column, for a double click or
    // Enter.
    if (grdUsers->Cols() > 1) grdUsers->setCol(1);
}

// A search that finds nothing shows no list and no earlier employee: the
// window is as it opened, with the typed code left to mend.
void frmUserRights::noEmployeeFound() {
    fmeUsers->setVisible(false);
    picked_.clear();
    txtEmployee->clear();
    chkSelectAll->setChecked(false);
    lstRights->clearSelection();
    lstSection->clearSelection();
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
    common::SayNoneFound(QStringLiteral("employee"), txtEmployeeID->text(), messageTitle());
    txtEmployeeID->setFocus();
    txtEmployeeID->selectAll();
}

void frmUserRights::grdUsers_Pick() {
    const int row = grdUsers->Row();
    // Header rows, rows past the end and rows with a blank code are ignored, so no pick happens.
    if (row < grdUsers->FixedRows() || row >= grdUsers->Rows()) return;
    const QString code = grdUsers->TextMatrix(row, 1);
    if (platform::Trim(code).isEmpty()) return;
    // setText does not emit textEdited, so filling the code box here does not withdraw the pick
    // being made.
    txtEmployeeID->setText(code);
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    picked_ = platform::Trim(code);
    // The marks shown are the picked employee's only.
    chkSelectAll->setChecked(false);
    lstRights->clearSelection();
    lstSection->clearSelection();
    // An employee with no saved row gets no marks, since LoadUserRights returns early and the
    // lists were just cleared.
    action([this] { LoadUserRights(picked_); });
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
    if (picked_.isEmpty()) return; // Save is only enabled after a pick
    QString acting;
    // Nothing is saved unless ConfirmProtectedAction succeeds; the confirming user it returns is
    // saved with the rights.
    if (!security::ConfirmProtectedAction(&acting)) return;
    const QString rights = security::JoinCodes(security::SelectedCodes(*lstRights));
    const QString sections = security::JoinCodes(security::SelectedCodes(*lstSection));
    // A failed save is reported by guard and the window stays open with the marks intact.
    const bool saved = ui::guard(
        messageTitle(), [&] { security::SaveUserRights(picked_, rights, sections, acting, session().CurrentDeptForm); },
        QStringLiteral("Unable to save the user rights"));
    if (!saved) return;
    logRemark(QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::MsgBox(QStringLiteral("User Rights Updated"), ui::vbInformation, QStringLiteral("Message"));
    // Rights are reapplied only after a successful save, just before the window closes.
    security::ApplyUserRights();
    closeForm();
}

void frmUserRights::cmdClose_Click() {
    logRemark(QStringLiteral("Exit User Rights Form; "));
    closeForm();
}

// Escape and the close box reach here through reject, so every close ends as Accepted and unloads
// the form.
void frmUserRights::closeForm() {
    done(QDialog::Accepted);
    unloadForm();
}

void frmUserRights::reject() { closeForm(); }

// Hides this window, runs the other screen, then closes this one once show returns.
void frmUserRights::openInstead(const std::function<void()>& show) {
    hide();
    show();
    closeForm();
}

void frmUserRights::functionKey(int keyCode) {
    auto& l = security::links();
    switch (keyCode) {
    case Qt::Key_F12: openInstead([] { ui::host().showModal(&frmProgSettings::instance()); }); break;
    case Qt::Key_F10:
        // F10 and F2 do nothing when links() has no callback set; F3 needs a typed code first.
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
    default: break;
    }
}

void frmUserRights::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    // Held keys are ignored so one press opens one screen; all other keys go to QDialog, where
    // Escape ends in reject.
    if ((k == Qt::Key_F12 || k == Qt::Key_F10 || k == Qt::Key_F2 || k == Qt::Key_F3) && !e->isAutoRepeat()) {
        action([this, k] { functionKey(k); });
        return;
    }
    QDialog::keyPressEvent(e);
}
