#include "opaction.h"

#include <db/error.h>
#include <platform/convert.h>
#include <platform/uihost.h>

namespace charging {

void runAction(const std::function<void()>& body) {
    try {
        body();
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
    }
}

} // namespace charging
