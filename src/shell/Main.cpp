/*
 * Starts and ends the shell's program: a single-copy check, the main window's showing, the
 * result-window opener the work-list uses, and a teardown that closes windows before releasing
 * what they use. EndSession first removes the opener that InstallResultWindows set.
 */
#include "Main.h"
#include "frmMain.h"

#include <platform/forms.h>
#include <platform/processstate.h>
#include <platform/uihost.h>
#include <results/frmRequestFile.h>
#include <results/frmResultEntry.h>
#include <worklist/WorklistOpen.h>
#include <intake/frmWalkIn.h>
#include <session/session.h>

#include <QApplication>
#include <QPointer>

namespace shell {

bool AnotherCopyRunning(platform::os::SingleInstance& lock) {
    // Acquiring the lock means no other copy holds it, so no message is shown.
    if (lock.tryAcquire()) return false;
    ui::MsgBox(QStringLiteral("Another instance of an application is already running.\r\n"
                              "Check on machine's application list."),
               ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
    return true;
}

bool Main() {
    frmMain& w = frmMain::instance();
    // When the login is given up, the load leaves the window unloaded and nothing is shown.
    if (!frmMain::isLoaded()) return false;
    ui::host().showModeless(&w);
    return true;
}

void InstallResultWindows() {
    results::RegisterWindows();
    worklist::setResultWindowOpener([](const worklist::OpenRequest& r) {
        // Each opened request gets its own new window carrying the request's fields, and the
        // opener returns whatever OpenRequest returns.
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

void EndSession() {
    // Cleared first, so no request can open a new result window while the rest is torn down.
    worklist::setResultWindowOpener({});
    ui::unloadAllForms();
    // The result windows belong to no shared form: each is its own window.
    QList<QPointer<QWidget>> windows;
    // QPointer handles are all taken before any delete. A window destroyed by an earlier delete
    // then reads as null, and deleting null does nothing.
    for (results::frmResultEntry* w : results::frmResultEntry::openWindows()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    // Runs the deleteLater deletions the closing windows scheduled before the session is reset.
    // The second flush does the same for objects released by the resets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSession();
    platform::resetProcessState();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace shell
