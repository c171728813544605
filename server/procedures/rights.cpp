// Procedures of users and rights: the employee search of the rights editors,
// the saves of user rights, verification rights and rights items, the
// password check of a verifier and the activity-log search of the user-logs
// viewer.
#include "procargs.h"
#include <db/like.h>
#include "registrations.h"

#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {

namespace {

// A LIKE pattern that matches texts beginning with `text` (upper-cased),
// its wildcards taken literally.
QString upperPrefix(const QString& text) { return db::likePattern(platform::Trim(text).toUpper()); }

const char* kEmployeeName = "TRIM(COALESCE(p.LastName, '') || CASE WHEN TRIM(COALESCE(p.FirstName, '')) = '' THEN '' "
                            "ELSE ', ' || p.FirstName END || ' ' || COALESCE(p.MiddleName, ''))";

// spRadio_SearcRadioUsers(revenue code, search text): the employees of the
// section's department (and of department "00") whose code, last name or
// first name begins with the text (any case); all of them for an empty
// text. Columns: EmployeeCode, EmployeeName, Position (the position of the
// doctor record that names the employee as its user, if any).
db::Recordset searchRadioUsers(db::Connection& c, const QStringList& a) {
    const QString pattern = upperPrefix(a.value(1));
    return c.open(QStringLiteral("SELECT p.EmployeeID AS EmployeeCode, %1 AS EmployeeName, "
                                 "COALESCE((SELECT MAX(d.Position) FROM tbCoDoctor d "
                                 "WHERE UPPER(d.userid) = UPPER(p.EmployeeID)), '') AS Position "
                                 "FROM tbPasswordMain p "
                                 "WHERE (p.OriginalDepartment = '00' OR p.OriginalDepartment IN "
                                 "(SELECT DeptNum FROM tbVizivedurRevenues WHERE UPPER(RevenueID) = UPPER(?))) "
                                 "AND (UPPER(p.EmployeeID) LIKE ? " VIZIVEDUR_LIKE_ESCAPE
                                 " OR UPPER(p.LastName) LIKE ? " VIZIVEDUR_LIKE_ESCAPE " "
                                 "OR UPPER(p.FirstName) LIKE ? " VIZIVEDUR_LIKE_ESCAPE ") "
                                 "ORDER BY p.EmployeeID")
                      .arg(QLatin1String(kEmployeeName)),
                  {platform::Trim(a.value(0)), pattern, pattern, pattern});
}

QString requiredEmployee(const QString& code) {
    const QString e = platform::Trim(code);
    if (e.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("No employee code was given."));
    return e;
}

// spRadio_SaveUserRights(employee, rights codes, section codes, acting
// employee): stores the employee's rights and sections, creating the row
// (active) when the employee has none.
db::Recordset saveUserRights(db::Connection& c, const QStringList& a) {
    const QString employee = requiredEmployee(a.value(0));
    db::Transaction t(c);
    const QDateTime now = c.serverNow();
    const int n = c.execute(QStringLiteral("UPDATE tbRadioUserRights SET EmployeeRights = ?, RadioSectionID = ?, "
                                           "isActive = COALESCE(isActive, '1'), UpdatedBy = ?, DateUpdated = ? "
                                           "WHERE UPPER(EmployeeID) = UPPER(?)"),
                            {a.value(1), a.value(2), a.value(3), now, employee});
    if (n == 0)
        c.execute(QStringLiteral("INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID, "
                                 "isActive, UpdatedBy, DateUpdated) VALUES (?, ?, ?, '1', ?, ?)"),
                  {employee, a.value(1), a.value(2), a.value(3), now});
    t.commit();
    return {};
}

// spRadio_SaveVerify(employee, access text, acting employee): one
// tbVerifyRights row per employee, created or replaced.
db::Recordset saveVerify(db::Connection& c, const QStringList& a) {
    const QString employee = requiredEmployee(a.value(0));
    db::Transaction t(c);
    const QDateTime now = c.serverNow();
    const int n = c.execute(QStringLiteral("UPDATE tbVerifyRights SET Access = ?, UpdatedBy = ?, DateUpdated = ? "
                                           "WHERE UPPER(EmployeeId) = UPPER(?)"),
                            {a.value(1), a.value(2), now, employee});
    if (n == 0)
        c.execute(QStringLiteral("INSERT INTO tbVerifyRights (EmployeeId, Access, UpdatedBy, DateUpdated) "
                                 "VALUES (?, ?, ?, ?)"),
                  {employee, a.value(1), a.value(2), now});
    t.commit();
    return {};
}

// spRadio_SearchProgramAccess(text): the rights items whose description
// contains the text (any case) or whose code is the text; all for an empty
// text. Columns: Code, Description, Status.
db::Recordset searchProgramAccess(db::Connection& c, const QStringList& a) {
    const QString text = platform::Trim(a.value(0));
    const QString contains = db::likePattern(text.toUpper(), db::LikeMatch::Contains);
    bool isNumber = false;
    const int code = text.toInt(&isNumber);
    return c.open(QStringLiteral("SELECT ItemID AS Code, Description, Status FROM tbRadioUserSettings "
                                 "WHERE UPPER(COALESCE(Description, '')) LIKE ? " VIZIVEDUR_LIKE_ESCAPE
                                 " OR ItemID = ? "
                                 "ORDER BY ItemID"),
                  {contains, isNumber ? code : -1});
}

// spRadio_SaveProgramSettings(mode, code, description, status): mode "A"
// adds an item with the next free code; mode "B" changes the description
// and status of the item with the given code (an unknown code is an error).
db::Recordset saveProgramSettings(db::Connection& c, const QStringList& a) {
    const QString mode = platform::Trim(a.value(0)).toUpper();
    const QString status =
        platform::Trim(a.value(3)).toUpper() == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I");
    if (mode == QLatin1String("B")) {
        bool ok = false;
        const int code = platform::Trim(a.value(1)).toInt(&ok);
        if (!ok) throw db::Error(db::Error::Statement, QStringLiteral("The item code is not a number."));
        if (c.execute(QStringLiteral("UPDATE tbRadioUserSettings SET Description = ?, Status = ? WHERE ItemID = ?"),
                      {a.value(2), status, code}) == 0)
            throw db::Error(db::Error::Statement, QStringLiteral("There is no item with the code %1.").arg(code));
        return {};
    }
    if (mode != QLatin1String("A"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("spRadio_SaveProgramSettings: mode %1 is not supported.").arg(mode));
    db::Transaction t(c);
    const qlonglong next =
        c.nextKey(QStringLiteral("UserSettingItem"), QStringLiteral("tbRadioUserSettings"), QStringLiteral("ItemID"));
    c.execute(QStringLiteral("INSERT INTO tbRadioUserSettings (ItemID, Description, Status) VALUES (?, ?, ?)"),
              {next, a.value(2), status});
    t.commit();
    return db::singleValue(QStringLiteral("ItemID"), next);
}

// spRadio_CheckIfCanVerify(revenue code, employee, scrambled password): a
// row (VerifyName) when the employee's stored password is the scrambled one
// and the employee belongs to the section's department (or to "00").
db::Recordset checkIfCanVerify(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT p.EmployeeID, %1 AS VerifyName FROM tbPasswordMain p "
                                 "WHERE UPPER(p.EmployeeID) = UPPER(?) AND p.Password = ? "
                                 "AND (p.OriginalDepartment = '00' OR p.OriginalDepartment IN "
                                 "(SELECT DeptNum FROM tbVizivedurRevenues WHERE UPPER(RevenueID) = UPPER(?)))")
                      .arg(QLatin1String(kEmployeeName)),
                  {platform::Trim(a.value(1)), a.value(2), platform::Trim(a.value(0))});
}

QString dateText(const QVariant& v) {
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? platform::Format(dt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")) : QString();
}

// sp_Vizivedur_Search_User(mode, user ID, start date, end date, session key,
// section filter). The login-session rows of this system carry no section,
// so a revenue code and the empty filter both list this system's sessions;
// "COMMU_MOD" lists the communication module's sessions (LoginText
// "COMMU_MOD"). Mode '1' lists sessions of the users whose ID begins with
// the given one (every user for an empty ID) that began between the two dates, both days included (an empty
// date leaves that end open), newest first, with the columns
// SessionKey, UserID, UserName, LoginDate, LogoutDate, Activities (with the
// communication filter: SessionKey, UserID, LoginText, UserName, Filler,
// Activities). The session key is the user ID (upper case), "-" and the
// row's LogID, so that the viewer can locate a user's sessions by typing
// the user ID. Mode '2' returns the one session with the given key when it
// also meets the other conditions.
db::Recordset searchUser(db::Connection& c, const QStringList& a) {
    const QString mode = platform::Trim(a.value(0));
    if (mode != QLatin1String("1") && mode != QLatin1String("2"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("sp_Vizivedur_Search_User: mode %1 is not supported.").arg(mode));
    const bool commu = platform::Trim(a.value(5)).toUpper() == QLatin1String("COMMU_MOD");
    QString sql = QStringLiteral("SELECT u.LogID, u.EmployeeID, %1 AS UserName, u.LogInDate, u.LogOutDate, "
                                 "u.Remarks, u.LoginText FROM tbVizivedur_UserLogin u "
                                 "LEFT JOIN tbPasswordMain p ON UPPER(p.EmployeeID) = UPPER(u.EmployeeID) WHERE ")
                      .arg(QLatin1String(kEmployeeName));
    db::Params params;
    sql += commu ? QStringLiteral("u.LoginText = 'COMMU_MOD'")
                 : QStringLiteral("(u.LoginText IS NULL OR u.LoginText <> 'COMMU_MOD')");
    // Mode '1' lists the users whose ID begins with the typed text (the
    // viewer searches at every key); mode '2' names one user exactly.
    const QString user = platform::Trim(a.value(1));
    if (!user.isEmpty() && mode == QLatin1String("1")) {
        sql += QStringLiteral(" AND UPPER(u.EmployeeID) LIKE ? " VIZIVEDUR_LIKE_ESCAPE);
        params << upperPrefix(user);
    } else if (!user.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(u.EmployeeID) = UPPER(?)");
        params << user;
    }
    if (const auto from = dateArg(a.value(2))) {
        sql += QStringLiteral(" AND u.LogInDate >= ?");
        params << QDateTime(*from, QTime(0, 0));
    }
    if (const auto to = dateArg(a.value(3))) {
        sql += QStringLiteral(" AND u.LogInDate < ?");
        params << QDateTime(to->addDays(1), QTime(0, 0));
    }
    if (mode == QLatin1String("2")) {
        bool ok = false;
        const QString keyText = platform::Trim(a.value(4));
        const qlonglong key = keyText.mid(keyText.lastIndexOf(QLatin1Char('-')) + 1).toLongLong(&ok);
        if (!ok) return {};
        sql += QStringLiteral(" AND u.LogID = ?");
        params << key;
    }
    sql += QStringLiteral(" ORDER BY u.LogInDate DESC, u.LogID DESC");
    const db::Recordset r = c.open(sql, params);

    QStringList fields = commu
                             ? QStringList{"SessionKey", "UserID", "LoginText", "UserName", "Filler", "Activities"}
                             : QStringList{"SessionKey", "UserID", "UserName", "LoginDate", "LogoutDate", "Activities"};
    QList<QVariantList> rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString id = db::Recordset::textOf(r.valueAt(i, 1));
        const QString key = id.toUpper() + QLatin1Char('-') + db::Recordset::textOf(r.valueAt(i, 0));
        const QString name = db::Recordset::textOf(r.valueAt(i, 2));
        const QString remarks = db::Recordset::textOf(r.valueAt(i, 5));
        if (commu) rows.append({key, id, db::Recordset::textOf(r.valueAt(i, 6)), name, QString(), remarks});
        else rows.append({key, id, name, dateText(r.valueAt(i, 3)), dateText(r.valueAt(i, 4)), remarks});
    }
    return db::Recordset(fields, rows);
}

} // namespace

void registerRightsProcedures() {
    db::procedures::add(QStringLiteral("spRadio_SearcRadioUsers"), searchRadioUsers);
    db::procedures::add(QStringLiteral("spRadio_SaveUserRights"), saveUserRights);
    db::procedures::add(QStringLiteral("spRadio_SaveVerify"), saveVerify);
    db::procedures::add(QStringLiteral("spRadio_SearchProgramAccess"), searchProgramAccess);
    db::procedures::add(QStringLiteral("spRadio_SaveProgramSettings"), saveProgramSettings);
    db::procedures::add(QStringLiteral("spRadio_CheckIfCanVerify"), checkIfCanVerify);
    db::procedures::add(QStringLiteral("sp_Vizivedur_Search_User"), searchUser);
}

} // namespace server
