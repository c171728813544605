// The billing-adjustment entries of the main window: request cancellation
// (the button and its menu entry, F8) and the credit memo.
#include "frmMain.h"

#include <billing/Cancellation.h>
#include <billing/frmCancellation.h>
#include <billing/frmCreditMemo.h>
#include <lookup/clsRequestSearch.h>
#include <lookup/frmSearchRequest.h>
#include <platform/convert.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QAction>
#include <QToolButton>

void frmMain::connectBilling() {
    wire(btnCancellation, [this] { CancelRequest(); });
    connect(mnuRequestCancellation, &QAction::triggered, this,
            [this] { ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] { CancelRequest(); }); });
    connect(mnuCreditMemo, &QAction::triggered, this, [] {
        ui::guard(QString::fromLatin1(ui::kMsgTitle), [] { billing::frmCreditMemo::Show(); });
    });
}

// Picks a cancellable request of the department and hands it to the
// cancellation window, unless the patient's account is billed or discharged.
void frmMain::CancelRequest() {
    const Session& s = session();
    lookup::clsRequestSearch search;
    search.RevenueID = s.CurrentRevenueID;
    search.CancelMode = true;
    if (!search.Validate(QString()))
        return;
    using billing::frmCancellation;
    const QString requestNumbers = lookup::frmSearchRequest::instance().RequestNumbers();
    frmCancellation::RequestNum = search.RequestNum();
    frmCancellation::chargeslip = search.RefNum();
    frmCancellation::RequestNums = requestNumbers;
    if (frmCancellation::CheckDeptCodeisSet(s.CurrentRevenueID))
        billing::SetDeptCode(s.CurrentRevenueID);
    if (!frmCancellation::CanCancelBilled(platform::Trim(search.IdNum()))) {
        ui::MsgBox(QStringLiteral("Cannot be cancelled patient is already billed/discharged"),
                   ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    frmCancellation::CancelRefNum = search.RefNum();
    frmCancellation::CancelItemKey = requestNumbers;
    frmCancellation::Show();
}
