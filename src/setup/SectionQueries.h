#pragma once
// The statements of the section table editor and the turnaround targets. Each runs on the session's
// connection and throws db::Error.
#include <db/recordset.h>

#include <QString>
#include <QStringList>

namespace setup {

// Every section (Vizivedur_GetRevenues): type ID, description, form, revenue
// ID, department code, section name, request table, suffix, active, common,
// location ID.
db::Recordset ListSections();
// The highest type ID of the whole table, read as a number, plus one (1 for
// an empty table).
QString NextSectionTypeID();
// Active revenue codes whose name holds the text or whose code starts with
// it (RevenueID, ItemName, LocationID).
db::Recordset SearchSectionRevenueCodes(const QString& text);

// A section as the editor saves it.
struct SectionRow {
    QString typeID, description, revenueID, form, departmentCode, sectionName, suffix, locationID;
    bool active = true, common = false;
};
// Stores the section and, with updateDepartmentCode, makes its revenue ID the
// department code of its revenue code, in one transaction.
void SaveSection(const SectionRow& row, bool updateDepartmentCode);

// The exam's turnaround-time target in the section (InHours, InMinutes,
// OutHours, OutMinutes); no row when it has none.
db::Recordset ReadTurnaroundTarget(const QString& revenueID, const QString& examID);
// Stores the exam's target (Radio_Save_TAT) with the acting user.
void SaveTurnaroundTarget(const QString& revenueID, const QString& examID, const QStringList& times, bool active,
                          const QString& actingEmployee);

} // namespace setup
