/*
 * Gives the charging windows one guarded runner whose failure reports carry the system's message
 * title.
 */
#include "opaction.h"

#include <platform/kit.h>
#include <platform/uihost.h>

namespace charging {

void runAction(const std::function<void()>& body) { ui::guard(QString::fromLatin1(ui::kMsgTitle), body); }

} // namespace charging
