#include "Main.h"
#include "frmMain.h"

#include <platform/uihost.h>
#include <results/frmRequestFile.h>
#include <results/frmResultEntry.h>
#include <worklist/WorklistOpen.h>
#include <intake/frmWalkIn.h>

namespace shell {

bool AnotherCopyRunning(platform::os::SingleInstance& lock) {
    if (lock.tryAcquire()) return false;
    ui::MsgBox(QStringLiteral("Another instance of an application is already running.\r\n"
                              "Check on machine's application list."),
               ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
    return true;
}

bool Main() {
    frmMain& w = frmMain::instance();
    if (!frmMain::isLoaded()) return false;
    ui::host().showModeless(&w);
    return true;
}

void InstallResultWindows() {
    results::RegisterWindows();
    worklist::setResultWindowOpener([](const worklist::OpenRequest& r) {
        auto* w = new results::frmResultEntry;
        w->propRequestnum = r.requestNum;
        w->propRevenueID = r.revenueID;
        w->propGType = r.gType;
        w->PropHospNum = r.hospNum;
        w->PropRequestStatus = r.status;
        w->PropProcedureDate = r.procedureDate;
        return w->OpenRequest();
    });
    // The cash patient picker's "Add Walkin" registers a walk-in patient.
    intake::frmWalkIn::InstallPickerOpener();
}

} // namespace shell
