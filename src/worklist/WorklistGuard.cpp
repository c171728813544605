/*
 * Runs the kit's guarded action under the department's title with a warning icon.
 */
#include "WorklistGuard.h"

#include <platform/kit.h>
#include <platform/uihost.h>

namespace worklist {

bool RunGuarded(const std::function<void()>& body, const QString& prefix) {
    return ui::guardAs(QLatin1String(ui::kMsgTitle), ui::vbExclamation, prefix, {}, body);
}

} // namespace worklist
