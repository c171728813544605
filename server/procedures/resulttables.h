#pragma once
// The per-section result tables, chosen by a section keyword (the Form column
// of tbVizivedurRevenues: "XRAY", "CTSCAN", ...). Any other keyword uses the
// general table tbResultMaster. Requests of every section are rows of
// tbVizivedurRequests.
#include <QString>

namespace server {

QString resultTable(const QString& keyword);

} // namespace server
