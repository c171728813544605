#pragma once
// The statements of the department set-up: the set-up row of a section, the
// workstation's module access, the numbered settings and the main window's
// background picture.
#include <db/recordset.h>
#include <session/shellstate.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace setup {

// A set-up row as text per column (server/procedures/setuprow.h); a null
// column reads as empty text.
using SetupValues = QMap<QString, QString>;

// The department's row (Sp_RadioSetup '1'); nullopt when it has none.
std::optional<SetupValues> ReadSetupRow(const QString& revenueID);

// Stores the department's whole row in one transaction: the write call
// (Sp_RadioSetup '2', the 86 values by the row's definition, with the acting
// employee), UnifiedSections on every department's row and AllowZeroOnHand
// on this one. values["Department"] names the department. Nothing is stored
// when any statement fails (db::Error).
void SaveSetupRow(const SetupValues& values, const QString& actingEmployee);

// The module access of the operating-system user's workstation, as the log-in
// and the set-up window read it (Sp_RadioAccess '2'): each flag on when its
// column is "1"; a workstation never registered is allowed everything.
UnitAccessRow WorkstationAccess(const QString& windowsUser);
// Sp_RadioAccess '1': stores the three flags of the user.
void RegisterWorkstation(const QString& windowsUser, const UnitAccessRow& access);

// The numbered settings (tbRissettings), by SettingID.
db::Recordset LoadRisSettings();
// Stores the value of one numbered setting.
void SaveRisSetting(const QString& settingID, const QString& value);

// Stores the main window's background picture: the bytes replace those of
// the first row of tbRadBG (its userid stays), or make the first row with
// the given employee code when there is none. The bytes' SHA-256 is stored
// with them (BGHash), so that every workstation's cached copy gives way.
void StoreBackgroundPicture(const QByteArray& bytes, const QString& employeeCode);

} // namespace setup
