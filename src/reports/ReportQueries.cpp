#include "ReportQueries.h"

#include <db/db.h>

namespace reports {

void PrepareDailyWaste(const QString& startDate, const QString& userCode, const QString& endDate) {
    db::call(QStringLiteral("spRadio_InOutDailyRep_Waste"), {startDate, userCode, endDate});
}

} // namespace reports
