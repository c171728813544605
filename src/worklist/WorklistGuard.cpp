#include "WorklistGuard.h"

#include <db/error.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

namespace worklist {

bool RunGuarded(const std::function<void()>& body, const QString& prefix) {
    QString description;
    try {
        body();
        return true;
    } catch (const db::Error& e) {
        description = e.description();
    } catch (const grid::GridError& e) {
        description = e.description();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    }
    ui::MsgBox(prefix + description, ui::vbExclamation, QLatin1String(ui::kMsgTitle));
    return false;
}

} // namespace worklist
