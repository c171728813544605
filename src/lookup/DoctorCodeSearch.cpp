#include "DoctorCodeSearch.h"

#include <platform/convert.h>
#include <platform/uihost.h>
#include <suite/clsCodeSearch.h>

namespace lookup {

bool SearchDoctorOfCodeBox(suite::clsCodeSearch& search, const QString& boxText) {
    QString code = platform::Trim(boxText);
    if (code == QLatin1String("0")) code.clear();
    search.SearchMode = true;
    return search.SearchListing(code, suite::ListDoctors);
}

void SayNotOnFile(const QString& what, const QString& text) {
    const QString typed = platform::Trim(text);
    ui::MsgBox(typed.isEmpty() ? QStringLiteral("No %1 on file.").arg(what.toLower())
                               : QStringLiteral("%1 %2 not found on file.").arg(what, typed),
               ui::vbInformation);
}

} // namespace lookup
