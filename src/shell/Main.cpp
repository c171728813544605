#include "Main.h"
#include "frmMain.h"

#include <platform/uihost.h>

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

} // namespace shell
