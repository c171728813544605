/*
 * Shows the information message for a user-asked search that found nothing, naming the typed text
 * only when its trimmed form is not empty.
 */
#include "NoneFound.h"

#include <platform/convert.h>
#include <platform/uihost.h>

namespace common {

void SayNoneFound(const QString& what, const QString& text, const QString& title) {
    const QString typed = platform::Trim(text);
    ui::MsgBox(typed.isEmpty() ? QStringLiteral("No %1 found.").arg(what)
                               : QStringLiteral("No %1 found for %2.").arg(what, typed),
               ui::vbInformation, title);
}

} // namespace common
