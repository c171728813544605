#pragma once
// The work-list's print list: the requests the filters select, stored under
// a key of this print only, shown through the monitoring report, and
// removed again when the viewer closes.
#include "WorklistQuery.h"

#include <QString>

namespace worklist {

// 1 date ascending, 2 date descending, 3 name ascending, 4 name descending.
int PrintOrderCode(int orderField, bool descending);

// Stores the print rows of the filter's requests under `key` in one
// transaction; returns how many. Throws db::Error (nothing is then stored).
int StorePrintRows(const QString& key, const WorklistFilter& f);
// Removes the rows of a print.
void RemovePrintRows(const QString& key);

// The whole print list: rows, report, viewer, clean-up. A failure is
// reported by the caller (db::Error, report errors).
void PrintList(const WorklistFilter& f, int orderCode, const QString& title);

inline const QString kPrintReport = QStringLiteral("RISPatientsMonitoringList.rpt");
inline const QString kPrintCaption = QStringLiteral("Patients Monitoring Print List");

} // namespace worklist
