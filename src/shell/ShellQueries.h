#pragma once
// The statements the shell's windows send, one named function each, so that
// no window holds SQL. Each runs on the session's connection and throws
// db::Error; the windows run them through the guarded action.
#include <db/recordset.h>

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace shell {

// The standard operating procedures of a section matching the search text
// (SOPTitle, SOPCode, QPNumber, SOPDescription, Department), in the server's order.
db::Recordset SOPsOfSection(const QString& department, const QString& search);

// Makes `c` the connection the statements run on (null: none).
void UseConnection(db::Connection* c);

// The institution's row (ClientName, Company, Address1, IsAllowWalkInEntry and
// the switches, '0' where null); no row when none is set.
db::Recordset HospitalInfoRows();
// The numbered program settings (SettingID, SettingName, SettingValue) by SettingID.
db::Recordset RISSettingRows();
// The holiday of a day (HolidayName); one row exactly when the day is one.
db::Recordset HolidaysOn(const QDate& day);
// The employee's rights row (EmployeeRights, codes split by '|'); no row when none.
db::Recordset EmployeeRightsOf(const QString& employeeID);

// The stored background picture's stamp, without its bytes: BGHash (the
// SHA-256 of the bytes, null for a picture stored without one) and BGSize
// (the bytes' length, null when no picture is stored); no row when none.
db::Recordset BackgroundPictureStamp();

// The section's pending requests (TotalPending) and the server's time of
// the count (ServerNow); no row when none.
db::Recordset PendingRequestCount();
// The pending ward package requests (TotalRequests).
db::Recordset PendingNurseRequestCount();
// The section's discharge notices (RecCount).
db::Recordset DischargeNoticeCount(const QString& revenueID);
// The section's appointments due; no row when none.
db::Recordset AppointmentsDue(const QString& revenueID);

} // namespace shell
