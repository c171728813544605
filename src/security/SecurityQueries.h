#pragma once
// The statements the security windows send, one named function each, so that
// no window holds SQL. Each runs on the session's connection and throws db::Error.
#include <db/recordset.h>
#include <platform/devices/fingerprint.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace security {

// The employee's verifier row when the code and scrambled password are valid
// for the department (no row otherwise); VerifyName when the server gives it.
db::Recordset CheckIfCanVerify(const QString& revenueID, const QString& employeeCode, const QString& scrambled);

// The hospital's shared out-patient password; null when none is stored.
QVariant OutpatientPassword();
// The same password as text (empty when null); none when the hospital has no row.
std::optional<QString> OutpatientPasswordText();

// Every section (GType, Description, RevenueID) by revenue code.
db::Recordset SectionsByRevenueCode();
// The verification rights row of an employee of the rights table (Access
// null when none); no row when the employee has no rights row.
db::Recordset VerifyRightsOf(const QString& employeeID);
// Saves an employee's verification rights and the audit line, in one transaction.
void SaveVerifyRights(const QString& employeeID, const QString& access, const QString& actingUser,
                      const QString& deptForm);

// ---- User logs ----------------------------------------------------------------------------
// The log search of the user-log window: mode "1" lists the logs of the searched
// user (or all) between the dates, mode "2" reads one user's session; `section`
// is the revenue code, "COMMU_MOD" or empty (every department).
db::Recordset SearchUserLogs(const QString& mode, const QString& search, const QString& startDate,
                             const QString& endDate, const QString& user, const QString& section);

// ---- User rights ----------------------------------------------------------------------------
// The active rights (ItemID, Description, ...) by description.
db::Recordset ActiveUserSettings();
// The active radiology sections (RadioSectionID, RadioSection, ...) by section code.
db::Recordset ActiveRadioSections();
// The rights row of an employee (EmployeeRights, RadioSectionID, ...); no row when none.
db::Recordset UserRightsOf(const QString& employeeID);
// Saves an employee's rights and sections and the audit line, in one transaction.
void SaveUserRights(const QString& employeeID, const QString& rights, const QString& sections,
                    const QString& actingUser, const QString& deptForm);

// ---- Program access settings ------------------------------------------------------------------
// The access items whose description matches the search text.
db::Recordset SearchProgramAccess(const QString& searchText);
// Adds (mode "A", code "0") or changes (mode "B") an access item.
void SaveProgramSettings(const QString& mode, const QString& code, const QString& description, const QString& status);

// ---- Fingerprints ---------------------------------------------------------------------------------
// The radiology users of the department matching the typed code or name
// (code, name, position).
db::Recordset SearchRadioUsersOfDept(const QString& revenueID, const QString& typed);
// The finger codes ("LT", "RI", ...) the employee has a stored template of;
// none when the read failed.
std::optional<QStringList> EnrolledFingers(const QString& empnum);
// Replaces the employee's template of one finger (the old one goes only when
// the new one is stored); false when it could not be stored.
bool StoreFingerTemplate(const QString& empnum, const QString& finger, const QByteArray& fingerprint);
// Reads every stored template of the employee into `templates`; false when
// the read failed, with the failure's description in `failure`.
bool ReadFingerTemplates(const QString& empnum, QList<QByteArray>* templates, QString* failure = nullptr);
// The employee's stored templates the reader can read, for a scan to be
// compared with; none when the read failed (the comparison reads the rows
// again and reports the failure).
QList<devices::FingerprintTemplate> EnrolledTemplates(const QString& empnum);

} // namespace security
