#pragma once
// The per-section result tables, chosen by a section keyword (the Form column
// of tbVizivedurRevenues: "XRAY", "CTSCAN", ...). Any other keyword uses the
// general table tbResultMaster. Requests of every section are rows of
// tbVizivedurRequests.
#include <QString>

namespace server {

QString resultTable(const QString& keyword);

// The SQL of a value read from the request's row in its section's result
// table, the table chosen by the section keyword `keywordSql` (an SQL
// expression): `what` is the expression over the row's alias "t" (its first
// row; null when the table holds none), `requestSql` the request number's
// expression. The general table's rows are keyed by the revenue code too
// (`revenueSql`).
QString sectionRowValue(const QString& keywordSql, const QString& what, const QString& requestSql,
                        const QString& revenueSql);

} // namespace server
