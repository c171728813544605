// The billing-adjustment entries of the main window: request cancellation
// (the button and its menu entry, F8), the credit memo and the doctors'
// professional fees.
#include "frmMain.h"

#include <billing/Cancellation.h>
#include <billing/frmCancellation.h>
#include <billing/frmCreditMemo.h>
#include <billing/frmDoctorPF.h>
#include <billing/frmPFStat.h>
#include <lookup/clsRequestSearch.h>
#include <platform/convert.h>
#include <security/frmDeletePassword.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>

void frmMain::connectBilling() {
    wire(btnCancellation, [this] { CancelRequest(); });
    const auto act = [this](QAction* a, std::function<void()> action) {
        connect(a, &QAction::triggered, this, [action] { ui::guard(QString::fromLatin1(ui::kMsgTitle), action); });
    };
    act(mnuRequestCancellation, [this] { CancelRequest(); });
    act(mnuCreditMemo, [] { billing::frmCreditMemo::Show(); });
    act(DoctorPF, [] { billing::frmDoctorPF::Show(); });
    act(mnuPFStat, [this] { mnuPFStat_Click(); });
}

// "Professional Fee Status": a confirmed user, and the logged-in user's right 1.
void frmMain::mnuPFStat_Click() {
    frmDeletePassword& check = frmDeletePassword::instance();
    check.setRemarks(QStringLiteral("User Login Information needed."));
    ui::host().showModal(&check);
    if (!frmDeletePassword::OKProceed() || !session().Right01) {
        ui::MsgBox(QStringLiteral("Insufficient User Rights."), ui::vbOKOnly);
        return;
    }
    billing::frmPFStat::Show();
}

// Picks a cancellable request of the department and hands it to the
// cancellation window, unless the patient's account is billed or discharged.
void frmMain::CancelRequest() {
    const Session& s = session();
    lookup::clsRequestSearch search;
    search.RevenueID = s.CurrentRevenueID;
    search.CancelMode = true;
    if (!search.Validate(QString())) return;
    using billing::frmCancellation;
    // The requests marked in the pick dialog; when the search found the
    // request without opening it, the request found (never the numbers a
    // pick of an earlier search left in the dialog).
    const QString picked = search.PickedRequestNumbers();
    const QString requestNumbers = picked.isEmpty() ? search.RequestNum() : picked;
    frmCancellation::RequestNum = search.RequestNum();
    frmCancellation::chargeslip = search.RefNum();
    frmCancellation::RequestNums = requestNumbers;
    if (frmCancellation::CheckDeptCodeisSet(s.CurrentRevenueID)) billing::SetDeptCode(s.CurrentRevenueID);
    if (!frmCancellation::CanCancelBilled(platform::Trim(search.IdNum()))) {
        ui::MsgBox(QStringLiteral("Cannot be cancelled patient is already billed/discharged"), ui::vbCritical,
                   QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    frmCancellation::CancelRefNum = search.RefNum();
    frmCancellation::CancelItemKey = requestNumbers;
    frmCancellation::Show();
}
