/*
 * Takes a new charge-slip number for the current revenue department in a small modal window. It
 * saves the number only after these checks pass in order: the box is not empty, the number is
 * free, and, when the department setup has LoginID on, an administrator confirms. Enter in the box
 * only moves the focus to Save, which runs the checks and the insert. A successful insert records
 * the typed text in the session and unloads the window; each refusal leaves the window open with
 * the focus back in the box.
 */
#include "frmChargeSlip.h"

#include "RequestStatusQueries.h"

#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace worklist {

frmChargeSlip::frmChargeSlip() : Form(QStringLiteral("frmChargeSlip"), QString()) { setUnloadOnClose(true); }

void frmChargeSlip::Show() {
    // Unloading on both sides of the modal show means a number typed in one showing is not left
    // over for the next.
    Unload();
    ui::host().showModal(&instance());
    Unload();
}

void frmChargeSlip::build() {
    auto* Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("CHARGESLIP"));
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label1->setFont(f);
    imgControl = ui::make<QToolButton>(this, QStringLiteral("imgControl"));
    imgControl->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    imgControl->setAutoRaise(true);
    auto* frame = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* Shape2 = ui::make<QFrame>(frame, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* Label3 = ui::make<QLabel>(Shape2, QStringLiteral("Label3"), QStringLiteral("  NEW CHARGESLIP NUMBER"));
    auto* sb = new QHBoxLayout(Shape2);
    sb->addWidget(Label3);
    txtNewCSlip = ui::make<QLineEdit>(frame, QStringLiteral("txtNewCSlip"));
    txtNewCSlip->setMaxLength(10);
    txtNewCSlip->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background-color: rgb(224, 224, 224);"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(Shape2);
    fl->addWidget(txtNewCSlip);
    const QString note = QStringLiteral("Please use the number in your chargeslip  as your reference number");
    auto* Label4 = ui::make<QLabel>(this, QStringLiteral("Label4"), note);
    auto* Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), note);
    Label2->hide(); // the shadow of Label4 in the original layout
    Label4->setWordWrap(true);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch();
    top->addWidget(imgControl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addWidget(Label4);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    setScheme({Shape2}, {});

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    onClick(imgControl, [this] { unloadForm(); });
    // Enter saves nothing; the user still presses Save, which runs every check.
    ui::onEnter(txtNewCSlip, [this] { cmdSave->setFocus(); });
}

void frmChargeSlip::Form_Load() { txtNewCSlip->setFocus(); }

void frmChargeSlip::cmdSave_Click() {
    const QString typed = txtNewCSlip->text();
    // Only an empty string counts as blank: spaces are passed on to the checks exactly as typed.
    if (typed.isEmpty()) {
        ui::MsgBox(QStringLiteral("Cannot save a blank chargelip number."), ui::vbInformation,
                   QStringLiteral("NOTICE"));
        txtNewCSlip->setFocus();
        return;
    }
    // One refusal serves both the early check and a failed insert, so the user sees the same
    // message whichever step found the number taken.
    auto refuseUsed = [this] {
        ui::MsgBox(QStringLiteral("Chargeslip number already used."), ui::vbInformation | ui::vbCritical,
                   QStringLiteral("ERROR"));
        txtNewCSlip->setFocus();
    };
    if (!ChargeSlipNumberFree(typed)) {
        refuseUsed();
        return;
    }
    Session& s = session();
    // A refused administrator check returns without a message and leaves the box as typed.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const QString acting = s.actingEmployeeCode();
    // The server refuses a number another workstation took since the check.
    if (!InsertChargeSlipNumber(s.CurrentRevenueID, typed, acting)) {
        refuseUsed();
        return;
    }
    ui::MsgBox(QStringLiteral("New chargeslip number is saved."), ui::vbInformation | ui::vbExclamation,
               QStringLiteral("SUCCESS"));
    // Stored untrimmed, exactly as typed, and only after the server accepted it.
    s.LastSlipCounter = typed;
    unloadForm();
}

// Close does not close the window: it only warns and refocuses the box. The title-bar icon,
// imgControl, is the way out without saving.
void frmChargeSlip::cmdClose_Click() {
    ui::MsgBox(QStringLiteral("Unable to proceed if Chargeslip number is blank."), ui::vbInformation,
               QStringLiteral("ERROR"));
    txtNewCSlip->setFocus();
}

} // namespace worklist
