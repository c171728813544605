/*
 * Lists, numbers, searches and saves the rows of the section table, and reads and stores exam
 * turnaround targets. Reads go straight to the procedures or tables. SaveSection alone opens a
 * transaction, because it may pair the section save with a department-code update.
 */
#include "SectionQueries.h"

#include <calls/setupargs.h>
#include <db/db.h>
#include <db/like.h>
#include <platform/backtick.h>

namespace setup {

db::Recordset ListSections() { return db::call(QStringLiteral("Vizivedur..Vizivedur_GetRevenues")); }

QString NextSectionTypeID() {
    // Read as numbers: a textual maximum would put "9" above "10".
    qlonglong highest = 0;
    // Every Gtype is scanned; text that is not a whole number is skipped, and the count starts at
    // 0. For example, "9", "10" and "x" give 11, and an empty table gives 1.
    db::Recordset r = db::open(QStringLiteral("SELECT Gtype FROM tbVizivedurRevenues"));
    for (; !r.eof(); r.moveNext()) {
        bool ok = false;
        const qlonglong v = r.text(0).trimmed().toLongLong(&ok);
        if (ok && v > highest) highest = v;
    }
    return QString::number(highest + 1);
}

db::Recordset SearchSectionRevenueCodes(const QString& text) {
    // The text is backticked and upper-cased so it compares with UPPER of the stored columns. The
    // name gets a contains pattern and the code gets likePattern's default one, each followed by
    // the escape clause.
    const QString t = platform::Backticked(text).toUpper();
    return db::open(QStringLiteral("SELECT RevenueID, ItemName, LocationID FROM tbCoRevenueCode "
                                   "WHERE RecordStatus = 'A' AND "
                                   "(UPPER(COALESCE(ItemName, '')) LIKE ? %1 OR UPPER(RevenueID) "
                                   "LIKE ? %1) ORDER BY RevenueID")
                        .arg(QLatin1String(db::kLikeEscape)),
                    {db::likePattern(t, db::LikeMatch::Contains), db::likePattern(t)});
}

void SaveSection(const SectionRow& s, bool updateDepartmentCode) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    db::Transaction t(db::connection());
    // Revenue ID, form and suffix are upper-cased before sending, and the two booleans go as
    // "1"/"0".
    const calls::SectionArgs a{.TypeID = s.typeID,
                               .Description = s.description,
                               .RevenueID = s.revenueID.toUpper(),
                               .Form = s.form.toUpper(),
                               .DepartmentCode = s.departmentCode,
                               .SectionName = s.sectionName,
                               .Suffix = s.suffix.toUpper(),
                               .Active = flag(s.active),
                               .Common = flag(s.common),
                               .LocationID = s.locationID};
    db::call(QStringLiteral("Vizivedur..Vizivedur_SaveRevenues"), a.toArgs());
    // The same upper-cased revenue ID fills both parameters, so the revenue code's DepartmentCode
    // becomes its own RevenueID.
    if (updateDepartmentCode)
        db::execute(QStringLiteral("UPDATE tbCoRevenueCode SET DepartmentCode = ? WHERE RevenueID = ?"),
                    {s.revenueID.toUpper(), s.revenueID.toUpper()});
    t.commit();
}

db::Recordset ReadTurnaroundTarget(const QString& revenueID, const QString& examID) {
    // The parameters follow the WHERE order: the exam first, then the section.
    return db::open(QStringLiteral("SELECT InHours, InMinutes, OutHours, OutMinutes FROM "
                                   "tbBuildTAT WHERE itemid = ? AND revenueid = ?"),
                    {examID, revenueID});
}

void SaveTurnaroundTarget(const QString& revenueID, const QString& examID, const QStringList& times, bool active,
                          const QString& actingEmployee) {
    // Sends the section, the exam, each entry of times in order, the active flag as "1"/"0", then
    // the acting employee, as one call with no transaction.
    db::call(QStringLiteral("Vizivedur..Radio_Save_TAT"),
             QStringList{revenueID, examID} + times +
                 QStringList{active ? QStringLiteral("1") : QStringLiteral("0"), actingEmployee});
}

} // namespace setup
