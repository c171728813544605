// Procedures of the section table editor (the department's sections with
// what the editor keeps beside them, the save of one section) and of the
// turnaround-time targets.
#include "registrations.h"
#include "resulttables.h"

#include <calls/setupargs.h>
#include <db/connection.h>
#include <db/procedures.h>

#include <QHash>

namespace server {

namespace sectiontable {

// Vizivedur_GetRevenues(): every section with its type ID, description,
// form, revenue ID, department code, section name, request table, suffix,
// active and common marks and location, by type ID.
db::Recordset getRevenues(db::Connection& c, const QStringList&) {
    return c.open(QStringLiteral("SELECT r.Gtype AS TypeID, d.Description, r.Form, r.RevenueID, "
                                 "r.DeptNum AS DepartmentCode, "
                                 "r.SectionName, r.RequestTableName, r.RefNumSuffix AS Suffix, "
                                 "r.Active, d.Common, d.LocationID "
                                 "FROM tbVizivedurRevenues r LEFT OUTER JOIN "
                                 "tbVizivedurRevenueDetails d ON d.RevenueID = r.RevenueID "
                                 "ORDER BY LENGTH(r.Gtype), r.Gtype, r.RevenueID"));
}

// Vizivedur_SaveRevenues (calls::SectionArgs): a type ID that a section has
// changes that section (its revenue ID included); any other adds a section,
// with its result table chosen by the form and its charge-slip counter. A
// revenue ID that another section has is refused.
db::Recordset saveRevenues(db::Connection& c, const QStringList& args) {
    const calls::SectionArgs a = calls::SectionArgs::fromArgs(args);
    const QString typeID = a.TypeID.trimmed(), description = a.Description, revenueID = a.RevenueID.trimmed().toUpper();
    const QString form = a.Form.trimmed().toUpper(), deptCode = a.DepartmentCode, sectionName = a.SectionName;
    const QString suffix = a.Suffix.trimmed().toUpper(), active = a.Active.trimmed(), common = a.Common.trimmed();
    const QString location = a.LocationID;
    if (typeID.isEmpty() || revenueID.isEmpty())
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Vizivedur_SaveRevenues: the type ID and the revenue ID are required."));
    db::Transaction t(c);
    if (!c.open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues WHERE UPPER(RevenueID) = "
                               "? AND Gtype <> ?"),
                {revenueID, typeID})
             .isEmpty())
        throw db::Error(db::Error::Statement, revenueID + QStringLiteral(" is already added in the Revenue List."));
    const db::Recordset old =
        c.open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues WHERE Gtype = ?"), {typeID});
    if (!old.isEmpty()) {
        c.execute(QStringLiteral("UPDATE tbVizivedurRevenues SET RevenueID = ?, Form = ?, "
                                 "SectionName = ?, RefNumSuffix = ?, "
                                 "Active = ?, DeptNum = ? WHERE Gtype = ?"),
                  {revenueID, form, sectionName, suffix, active, deptCode, typeID});
        c.execute(QStringLiteral("DELETE FROM tbVizivedurRevenueDetails WHERE RevenueID = ?"), {old.text(0)});
    } else {
        c.execute(QStringLiteral("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, "
                                 "RefNumSuffix, RequestTableName, "
                                 "resultTableName, Active, DeptNum) VALUES (?, ?, ?, ?, ?, "
                                 "'tbVizivedurRequests', ?, ?, ?)"),
                  {revenueID, form, typeID, sectionName, suffix, resultTable(form), active, deptCode});
    }
    c.execute(QStringLiteral("DELETE FROM tbVizivedurRevenueDetails WHERE RevenueID = ?"), {revenueID});
    c.execute(QStringLiteral("INSERT INTO tbVizivedurRevenueDetails (RevenueID, Description, "
                             "Common, LocationID) VALUES (?, ?, ?, ?)"),
              {revenueID, description, common, location});
    if (c.open(QStringLiteral("SELECT RevenueID FROM tbradiologyrevenues WHERE RevenueID = ?"), {revenueID}).isEmpty())
        c.execute(QStringLiteral("INSERT INTO tbradiologyrevenues (RevenueID, ChargeSlipNum) VALUES (?, 1)"),
                  {revenueID});
    // The slip counter its form keyword numbers its charge slips with,
    // started when no section of that form has used it yet.
    static const QHash<QString, std::pair<const char*, const char*>> kSlipCounters{
        {QStringLiteral("CTSCAN"), {"tbCTOpd", "CSlip"}},        {QStringLiteral("XRAY"), {"tbXROpd", "CSlip"}},
        {QStringLiteral("ULTRA"), {"tbULOpd", "CSlip"}},         {QStringLiteral("MRI"), {"tbmriopd", "CSlip"}},
        {QStringLiteral("MAMMO"), {"tbMammoSlip", "RefNum"}},    {QStringLiteral("OBULTRA"), {"tbOBULOPD", "CSlip"}},
        {QStringLiteral("NUCLEAR"), {"tbNucSlip", "ChargeSlip"}}};
    if (const auto it = kSlipCounters.constFind(form); it != kSlipCounters.cend()) {
        const QString table = QLatin1String(it->first), column = QLatin1String(it->second);
        if (c.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).valueAt(0, 0).toInt() == 0)
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(table, column));
    }
    // The section's own revenue code is an item of its price list: the
    // charging windows take a line's department from there.
    if (c.open(QStringLiteral("SELECT ItemID FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
               {revenueID, revenueID})
            .isEmpty())
        c.execute(QStringLiteral("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, "
                                 "Status) VALUES (?, ?, ?, 'A')"),
                  {revenueID, revenueID, sectionName});
    t.commit();
    return {};
}

// Radio_Save_TAT(revenue ID, exam code, complicated hours, minutes,
// uncomplicated hours, minutes, active, acting user): stores the exam's
// target, added when it has none and replaced otherwise.
db::Recordset saveTAT(db::Connection& c, const QStringList& a) {
    const QString revenueID = a.value(0).trimmed(), exam = a.value(1).trimmed();
    db::Params times;
    for (int i = 2; i < 6; ++i) {
        bool ok = false;
        const int v = a.value(i).trimmed().isEmpty() ? 0 : a.value(i).trimmed().toInt(&ok);
        if (!ok && !a.value(i).trimmed().isEmpty())
            throw db::Error(
                db::Error::Statement,
                QStringLiteral("Radio_Save_TAT: \"%1\" is not a number of hours or minutes.").arg(a.value(i)));
        times << v;
    }
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbBuildTAT WHERE revenueid = ? AND itemid = ?"), {revenueID, exam});
    c.execute(QStringLiteral("INSERT INTO tbBuildTAT (revenueid, itemid, InHours, InMinutes, "
                             "OutHours, OutMinutes, Active, UserID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              db::Params{revenueID, exam} + times + db::Params{a.value(6), a.value(7)});
    t.commit();
    return {};
}

} // namespace sectiontable

void registerSectionTableProcedures() {
    db::procedures::add(QStringLiteral("Vizivedur_GetRevenues"), sectiontable::getRevenues);
    db::procedures::add(QStringLiteral("Vizivedur_SaveRevenues"), sectiontable::saveRevenues);
    db::procedures::add(QStringLiteral("Radio_Save_TAT"), sectiontable::saveTAT);
}

} // namespace server
