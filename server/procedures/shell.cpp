// Procedures of the application shell: holidays, the pending-work polls
// and the SOP list.
#include "procargs.h"
#include <db/like.h>
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {
// CheckIfHoliday(day): the holidays (HolidayName) of the day ("mm/dd/yyyy"),
// the server's date when none is given.
db::Recordset checkIfHoliday(db::Connection& c, const QStringList& a) {
    const std::optional<QDate> day = dateArg(a.value(0));
    const QDate today = day ? *day : c.serverNow().date();
    return c.open(QStringLiteral("SELECT HolidayName FROM tbRadioHolidays WHERE HolidayDate >= ? AND HolidayDate < ? "
                                 "ORDER BY HolidayName"),
                  {QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))});
}

// spRadio_CheckPending(revenue code): the ward requests of a section with a
// line still pending, unmarked (TotalPending); a line whose request form was
// printed ('P') is still listed by the inbox but is no longer new. With the
// server's time of the count (ServerNow), so that the poll reads the clock
// with it. spRadio_CheckPending_AllSecs(): those of every active section.
db::Recordset checkPending(db::Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT COUNT(DISTINCT RequestNum) AS TotalPending, %1 AS ServerNow "
                       "FROM tbNurseCommunicationFile WHERE RevenueID = ? AND COALESCE(RecordStatus, '') = ''")
            .arg(c.dialect().nowExpression()),
        {a.value(0)});
}
db::Recordset checkPendingAllSecs(db::Connection& c, const QStringList&) {
    return c.open(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) AS TotalPending, %1 AS ServerNow "
                                 "FROM tbNurseCommunicationFile "
                                 "WHERE RevenueID IN (SELECT RevenueID FROM tbVizivedurRevenues WHERE Active = '1') "
                                 "AND COALESCE(RecordStatus, '') = ''")
                      .arg(c.dialect().nowExpression()));
}

// spRadio_LoadDischargeNoticeCount(revenue code): discharge notices of the
// patients with a ward request of the section that the section has not
// cleared yet (RecCount).
db::Recordset dischargeNoticeCount(db::Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT COUNT(*) AS RecCount FROM tbNurseDischargeNotice N WHERE EXISTS "
                       "(SELECT 1 FROM tbNurseCommunicationFile R WHERE R.IdNum = N.IdNum AND R.RevenueID = ?) "
                       "AND NOT EXISTS (SELECT 1 FROM tbRadioDischargeClearance K WHERE K.IdNum = N.IdNum "
                       "AND K.RevenueID = ?)"),
        {a.value(0), a.value(0)});
}

// spRadio_LoadSOP(department, search text, mode): the department's standard
// operating procedures whose title or code contains the text (mode '1').
db::Recordset loadSOP(db::Connection& c, const QStringList& a) {
    const QString pattern = db::likePattern(a.value(1).toUpper(), db::LikeMatch::Contains);
    return c.open(QStringLiteral("SELECT SOPTitle, SOPCode, QPNumber, SOPDescription, Department FROM tbRadioSOP "
                                 "WHERE Department = ? AND (UPPER(SOPTitle) LIKE ? " VIZIVEDUR_LIKE_ESCAPE " "
                                 "OR UPPER(SOPCode) LIKE ? " VIZIVEDUR_LIKE_ESCAPE ") ORDER BY SOPTitle, SOPCode"),
                  {a.value(0), pattern, pattern});
}
} // namespace

void registerShellProcedures() {
    db::procedures::add(QStringLiteral("CheckIfHoliday"), checkIfHoliday);
    db::procedures::add(QStringLiteral("spRadio_CheckPending"), checkPending);
    db::procedures::add(QStringLiteral("spRadio_CheckPending_AllSecs"), checkPendingAllSecs);
    db::procedures::add(QStringLiteral("spRadio_LoadDischargeNoticeCount"), dischargeNoticeCount);
    db::procedures::add(QStringLiteral("spRadio_LoadSOP"), loadSOP);
}

} // namespace server
