/*
 * Reads and writes the department set-up row, workstation access, numbered settings and the
 * background picture through Sp_RadioSetup, Sp_RadioAccess and plain SQL. The set-up row moves
 * between the procedure and a map from column name to text, using the row definition in
 * server::kSetupColumns. Reading copies each column's text by name; writing puts each value at its
 * argument position. Writers that run more than one statement do so in one db::Transaction
 * committed at the end.
 */
#include "SetupQueries.h"

#include <db/db.h>
#include <server/procedures/setuprow.h>

#include <QCryptographicHash>

namespace setup {

std::optional<SetupValues> ReadSetupRow(const QString& revenueID) {
    const db::Recordset r = db::call(QStringLiteral("Sp_RadioSetup"), {QStringLiteral("1"), revenueID});
    // An empty result means the department has no set-up row.
    if (r.isEmpty()) return std::nullopt;
    SetupValues v;
    for (const server::SetupColumn& c : server::kSetupColumns) {
        const QString name = server::columnName(c);
        v.insert(name, r.text(name));
    }
    return v;
}

void SaveSetupRow(const SetupValues& values, const QString& actingEmployee) {
    // There is one slot per write position plus slot 0 for the mode; any slot not set below stays
    // an empty string.
    QStringList args(server::kSetupWriteCount + 1);
    args[0] = QStringLiteral("2");
    args[server::kSetupActingEmployeePosition] = actingEmployee;
    // These three slots get fixed texts before the column loop, so a column whose position is one
    // of them would replace its fixed text.
    args[82] = QStringLiteral("1");
    args[83] = QStringLiteral("0");
    args[84] = QStringLiteral("0");
    // Columns with position 0 or less are not sent.
    for (const server::SetupColumn& c : server::kSetupColumns)
        if (c.position > 0) args[c.position] = values.value(server::columnName(c));
    const QString department = values.value(QStringLiteral("Department"));
    // Only exactly "1" writes "1"; any other text, "True" included, writes "0".
    auto flag = [&](const char* column) {
        return values.value(QLatin1String(column)) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    };
    db::Transaction t(db::connection());
    db::call(QStringLiteral("Sp_RadioSetup"), args);
    // With no WHERE clause, UnifiedSections is set on every row of tbRadioSetup, while the next
    // statement limits AllowZeroOnHand to this department.
    db::execute(QStringLiteral("UPDATE tbRadioSetup SET UnifiedSections = ?"), {flag("UnifiedSections")});
    db::execute(QStringLiteral("UPDATE tbRadioSetup SET AllowZeroOnHand = ? WHERE Department = ?"),
                {flag("AllowZeroOnHand"), department});
    t.commit();
}

UnitAccessRow WorkstationAccess(const QString& windowsUser) {
    const db::Recordset r = db::call(QStringLiteral("Sp_RadioAccess"), {QStringLiteral("2"), windowsUser});
    // An empty result is a workstation never registered, which gets all three modules.
    if (r.isEmpty()) return UnitAccessRow{true, true, true};
    UnitAccessRow a;
    // Each flag needs exactly "1"; any other text is off.
    a.ResultEntry = r.text("ResultEntry") == QLatin1String("1");
    a.Charging = r.text("Charging") == QLatin1String("1");
    a.PrevResults = r.text("PrevResults") == QLatin1String("1");
    return a;
}

void RegisterWorkstation(const QString& windowsUser, const UnitAccessRow& access) {
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    db::call(QStringLiteral("Sp_RadioAccess"), {QStringLiteral("1"), windowsUser, flag(access.ResultEntry),
                                                flag(access.Charging), flag(access.PrevResults)});
}

db::Recordset LoadRisSettings() {
    return db::open(
        QStringLiteral("SELECT SettingID, SettingName, SettingValue FROM tbRissettings ORDER BY SettingID"));
}

void SaveRisSetting(const QString& settingID, const QString& value) {
    // A database kept by the other departmental clients may lack the row:
    // the setting is then added, never dropped without a word.
    const qlonglong id = settingID.trimmed().toLongLong();
    db::Transaction t(db::connection());
    if (db::execute(QStringLiteral("UPDATE tbRissettings SET SettingValue = ? WHERE SettingID = ?"), {value, id}) == 0)
        db::execute(QStringLiteral("INSERT INTO tbRissettings (SettingID, SettingValue) VALUES (?, ?)"), {id, value});
    t.commit();
}

void StoreBackgroundPicture(const QByteArray& bytes, const QString& employeeCode) {
    db::Transaction t(db::connection());
    // The first-row check runs inside the transaction, before the write it chooses.
    const db::Recordset first = db::open(QStringLiteral("SELECT userid FROM tbRadBG LIMIT 1"));
    // The SHA-256 is taken as hex text before either branch, so the insert and the update store
    // the same stamp for the same bytes.
    const QString stamp = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    if (first.isEmpty()) {
        db::execute(QStringLiteral("INSERT INTO tbRadBG (userid, BGImage, BGHash) VALUES (?, ?, ?)"),
                    {employeeCode, bytes, stamp});
    } else {
        // The table keeps one picture; every row holds it, the first one counts.
        db::execute(QStringLiteral("UPDATE tbRadBG SET BGImage = ?, BGHash = ?"), {bytes, stamp});
    }
    t.commit();
}

} // namespace setup
