#include "DoctorCodeSearch.h"

#include <platform/convert.h>
#include <suite/clsCodeSearch.h>

namespace lookup {

bool SearchDoctorOfCodeBox(suite::clsCodeSearch& search, const QString& boxText) {
    QString code = platform::Trim(boxText);
    if (code == QLatin1String("0")) code.clear();
    search.SearchMode = true;
    return search.SearchListing(code, suite::ListDoctors);
}

} // namespace lookup
