#pragma once
// Statements the report dialogs send themselves (the templates read their
// own rows through the report procedures of server/procedures/reports.cpp).
#include <QString>

namespace reports {

// Prepares the user's daily waste rows (films wasted, requests without a
// verified result) for the days, read afterwards by RadioDaily.rpt and
// RadioCanceledRequests.rpt. Dates "mm/dd/yyyy". Throws db::Error.
void PrepareDailyWaste(const QString& startDate, const QString& userCode, const QString& endDate);

} // namespace reports
