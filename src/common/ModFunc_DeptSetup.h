#pragma once
// The current section's set-up row in the session (DeptSetup).
#include <db/recordset.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace common {

// Reads the set-up row of a revenue code (Sp_RadioSetup mode '1') into
// session().DeptSetup. The row is converted whole into a new record that
// replaces DeptSetup only when every column converted, so the session never
// runs on a mix of two sections' rules; a null or empty switch reads as off.
// A section without a row, or with several, gets the defined defaults (every
// switch off, company "3"). Then the appointment-timer hook runs and
// DeptSetupLoaded is set. Throws db::Error (nothing changed) on a database
// error or a column that does not convert.
void LoadRadioSetup(const QString& revenueID);
// The same from the section's rows, read already (ReadSetupRows).
void LoadRadioSetupFrom(const db::Recordset& rows, const QString& revenueID);
// LoadRadioSetup for a department typed on a charge line: one without any
// set-up row (the central supply, the pharmacy: stores, not sections) leaves
// DeptSetup as it was, so the sections' rules (unified sections) still hold
// for the lines after it. Returns whether a row was loaded.
bool LoadLineDepartmentSetup(const QString& revenueID);
// What switching to each of several revenue codes reads, in one statement:
// the section number of each active code (a code that is no active section
// is left out) and its set-up row (an empty record set when it has none).
struct SectionsRead {
    QHash<QString, int> gtypes;
    QHash<QString, db::Recordset> setups;
};
SectionsRead ReadSections(const QStringList& revenueIDs);
// ReadSections' statement for this many codes. It pads the codes to a
// multiple of kSectionsReadAtOnce, so that one statement serves the saves
// of one to that many sections (the log-in prepares it ahead:
// shell/LogInStatements.h).
QString ReadSectionsSql(int codes);
constexpr int kSectionsReadAtOnce = 4;

// The login loader of CurrentRevenueID's row (fewer columns; company,
// AllowICURate, AllowZeroOnHand, AllowERRate and SchedPerExam keep their
// values) and of the section options row (EnableRadioPF). A missing row (or
// several) shows "Please contact IT department." with the revenue code; for a
// user who may not edit system settings it then shows "System Settings Access
// Denied." and returns false: the program must end. A user who may opens the
// set-up window (setSetupWindowOpener); the row it saved is then read, and
// without one the section works on the defined defaults. Throws db::Error.
// With no section at all (a new database) the message is kNoSectionYet.
bool LoadLoginRadioSetup();
inline constexpr const char* kNoSectionYet =
    "Please contact IT department.\nThis database has no imaging section yet: add one in \"Vizivedur Setup\", "
    "tab \"Workstation\", \"Update Imaging Department  Settings\".";

// DeptCashBasis = CashBasis of a department's set-up row ("2" when it has none).
void LoadDeptMarkUp(const QString& revenueID);

// Runs after every LoadRadioSetup (the main window switches its appointment
// timer on there).
void setDeptSetupLoadedHook(std::function<void()> hook);

// Shows the set-up window (frmSetup) modally; set by the main window.
void setSetupWindowOpener(std::function<void()> open);

} // namespace common
