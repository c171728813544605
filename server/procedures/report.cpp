// Procedures of the report windows and templates: the users' audit rows and
// the rows of the user-activity log report.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {

namespace {
// spBuild_LogUserUpdate(employee code, section keyword, remarks): one audit
// row naming the acting employee, the section and the action, at server time.
db::Recordset logUserUpdate(db::Connection& c, const QStringList& a) {
    c.appendRow(QStringLiteral("INSERT INTO tbBuildUserUpdateLog (EmployeeID, Form, Remarks, LogDate) "
                               "VALUES (?, ?, ?, ?)"),
                {a.value(0), a.value(1), a.value(2), c.serverNow()});
    return {};
}

// A date the report cannot do without.
QDate requiredDate(const QString& text) {
    if (const auto d = dateArg(text)) return *d;
    throw db::Error(db::Error::Statement, QStringLiteral("The date \"%1\" is not valid.").arg(text));
}

// spRadio_ReportUserLogs(report code, user ID, start date, end date, module,
// unused): the login sessions the user-activity log report prints, ordered
// by user and login time. Code "3": every user's sessions; code "1": the
// sessions of one user (compared without regard to case) that began between
// the two dates ("mm/dd/yyyy"), both days included; code "2": the one session
// of that user whose key ("<user>-<LogID>", as the viewer lists it) is the
// sixth argument.
db::RowStream reportUserLogs(db::Connection&, const QStringList& a) {
    QString sql = QStringLiteral(
        "SELECT u.EmployeeID, COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') AS EmployeeName, "
        "u.LogInDate, u.LogOutDate, u.Remarks "
        "FROM tbVizivedur_UserLogin u LEFT JOIN tbPasswordMain p ON p.EmployeeID = u.EmployeeID ");
    db::Params params;
    if (a.value(0).trimmed() == QLatin1String("1")) {
        sql += QStringLiteral("WHERE UPPER(u.EmployeeID) = UPPER(?) AND u.LogInDate >= ? AND u.LogInDate < ? ");
        params << a.value(1).trimmed() << requiredDate(a.value(2)) << requiredDate(a.value(3)).addDays(1);
    } else if (a.value(0).trimmed() == QLatin1String("2")) {
        const QString key = a.value(5).trimmed();
        bool ok = false;
        const qlonglong logId = key.mid(key.lastIndexOf(QLatin1Char('-')) + 1).toLongLong(&ok);
        sql += QStringLiteral("WHERE UPPER(u.EmployeeID) = UPPER(?) AND u.LogID = ? ");
        params << a.value(1).trimmed() << (ok ? logId : -1);
    }
    sql += QStringLiteral("ORDER BY u.EmployeeID, u.LogInDate");
    return db::RowStream{sql, params, {}, {}};
}
} // namespace

void registerReportProcedures() {
    db::procedures::add(QStringLiteral("spBuild_LogUserUpdate"), logUserUpdate);
    db::procedures::addStream(QStringLiteral("spRadio_ReportUserLogs"), reportUserLogs);
}

} // namespace server
