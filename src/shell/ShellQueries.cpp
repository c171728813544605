/*
 * One function per shell statement, each a thin call on the db layer. Stored procedures go through
 * db::call with their parameters in order, plain SELECTs go through db::open with bound values,
 * and UseConnection picks the connection they all run on.
 */
#include "ShellQueries.h"

#include <common/StoredProcs.h>
#include <db/db.h>

namespace shell {

db::Recordset SOPsOfSection(const QString& department, const QString& search) {
    // The third parameter is always the text "1".
    return db::call(QStringLiteral("spRadio_LoadSOP"), {department, search, QStringLiteral("1")});
}

void UseConnection(db::Connection* c) { db::setConnection(c); }

db::Recordset HospitalInfoRows() {
    // COALESCE turns a null switch into '0', so each switch column has a value.
    return db::open(QStringLiteral(
        "SELECT ClientName, Company, Address1, IsAllowWalkInEntry, "
        "COALESCE(enableRISPrintCSlipCashOnRequest, '0') AS enableRISPrintCSlipCashOnRequest, "
        "COALESCE(RISIdleTimeLock, '0') AS RISIdleTimeLock, COALESCE(PDAF, '0') AS PDAF FROM tbHospitalInfo"));
}

db::Recordset BackgroundPictureStamp() {
    // LENGTH gives the picture's size without fetching its bytes, and LIMIT 1 keeps at most one
    // row.
    return db::open(QStringLiteral("SELECT BGHash, LENGTH(BGImage) AS BGSize FROM tbRadBG LIMIT 1"));
}

db::Recordset RISSettingRows() {
    return db::open(
        QStringLiteral("SELECT SettingID, SettingName, SettingValue FROM tbrissettings ORDER BY SettingID ASC"));
}

db::Recordset HolidaysOn(const QDate& day) {
    // The day goes to the procedure as month/day/year text with two-digit month and day.
    return db::call(QStringLiteral("CheckIfHoliday"), {day.toString(QStringLiteral("MM/dd/yyyy"))});
}

db::Recordset EmployeeRightsOf(const QString& employeeID) {
    // The ID is bound to the placeholder, not pasted into the SQL text.
    return db::open(QStringLiteral("SELECT EmployeeRights FROM tbRadioUserRights WHERE EmployeeID = ?"), {employeeID});
}

// Runs a statement object from common rather than SQL text.
db::Recordset PendingRequestCount() { return common::GetCheckPendingSQL().run(); }

db::Recordset PendingNurseRequestCount() { return db::open(common::GetPendingNurseRequestsSQL()); }

db::Recordset DischargeNoticeCount(const QString& revenueID) {
    return db::call(QStringLiteral("spRadio_LoadDischargeNoticeCount"), {revenueID});
}

db::Recordset AppointmentsDue(const QString& revenueID) {
    return db::call(QStringLiteral("spUltra_GetAppointment"), {revenueID});
}

} // namespace shell
