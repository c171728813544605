// Procedures of the management report templates. Each report family has one
// statement here, shared by every template of the family; the templates
// choose the rows (section, dates, filters) and the grouping through the
// arguments:
//
//   spRadio_RptRequests    the requests: census, statistics, logbooks, results,
//                          cancellations, referrals, doctors' contributions
//   spRadio_RptCharges     the charge lines: income, supplies, daily charges
//   spRadio_RptDoctorFees  the readers' and professional fees, commissions
//   spRadio_RptTurnaround  verified requests against their turnaround targets
//   spRadio_RptAuditLog    the section's audit trail (audit rows and request events)
//   spRadio_RptFilms       films used and wasted per request
//   spRadio_RptAssessments the cash assessments, paid or waiting
//   spRadio_InOutDailyRep_Waste / spRadio_RptDailyWaste
//                          the daily waste work rows a user prepares, then prints
//
// Dates are the dialog's texts ("mm/dd/yyyy"); both days are included. An
// empty start date means the first day of the end date's month. An empty
// revenue code means every section; a section keyword ("XRAY") names its
// section too. Every family adds GroupKey and SubKey columns, the labels of
// the grouping the `order` argument names, and returns its rows ordered by
// them, then by date, so that a template groups by GroupKey (and SubKey).
// The families stream (db::RowStream): the database computes the two keys and
// sorts by them, and the report engine reads the rows forward into its spool.
#include "procargs.h"
#include "registrations.h"
#include "streamrows.h"

#include <calls/reportargs.h>
#include <db/connection.h>
#include <db/db.h>
#include <db/error.h>
#include <db/procedures.h>

#include <QHash>
#include <algorithm>

namespace server {
// Named, so that the unity build keeps these helpers apart from other files'.
namespace report_families {
namespace {

using db::Connection;
using db::Recordset;

struct Range {
    QDate from, to; // both included
};

Range rangeArgs(const QString& start, const QString& end) {
    const auto e = dateArg(end);
    if (!e) throw db::Error(db::Error::Statement, QStringLiteral("The ending date \"%1\" is not valid.").arg(end));
    const auto s = dateArg(start);
    return Range{s ? *s : QDate(e->year(), e->month(), 1), *e};
}

// A revenue code, or the revenue code of a section keyword; empty: every section.
QString revenueArg(Connection& c, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const Recordset r = c.open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues "
                                              "WHERE UPPER(RevenueID) = UPPER(?) OR UPPER(Form) = UPPER(?) "
                                              "ORDER BY CASE WHEN UPPER(RevenueID) = UPPER(?) THEN 0 ELSE 1 END"),
                               {t, t, t});
    return r.isEmpty() ? t : r.text(0);
}

QString dayText(const QVariant& v) { return Recordset::textOf(v).left(10); }

// "I" for an admission number ending in a digit, "O" otherwise.
QString patientTypeOf(const QString& idNum) {
    const QString id = idNum.trimmed();
    return !id.isEmpty() && id.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
}
QString patientTypeName(const QString& type) {
    return type == QLatin1String("I") ? QStringLiteral("IN-PATIENT") : QStringLiteral("OUT-PATIENT");
}
QString statusText(const QString& status, const QString& released) {
    if (status == QLatin1String("R")) return QStringLiteral("CANCELLED");
    if (released == QLatin1String("1")) return QStringLiteral("RELEASED");
    if (status == QLatin1String("V")) return QStringLiteral("VERIFIED");
    if (status == QLatin1String("Y")) return QStringLiteral("RESULT DRAFTED");
    return QStringLiteral("PENDING");
}

// "DAY/ITEM" -> ("DAY", "ITEM"); "1"/"0" (a template's section-grouping flag) -> ITEM / DAY.
QPair<QString, QString> groupings(const QString& order) {
    QString o = order.trimmed().toUpper();
    if (o == QLatin1String("1")) o = QStringLiteral("ITEM");
    else if (o == QLatin1String("0") || o.isEmpty()) o = QStringLiteral("DAY");
    const int slash = o.indexOf(QLatin1Char('/'));
    return slash < 0 ? qMakePair(o, QString()) : qMakePair(o.left(slash), o.mid(slash + 1));
}

// The day and the month of a date-time column, as the rows' texts give them.
QString daySql(Connection& c, const QString& column) {
    return QStringLiteral("SUBSTR(%1, 1, 10)").arg(c.dialect().dateTimeText(column));
}
QString monthSql(Connection& c, const QString& column) {
    return QStringLiteral("SUBSTR(%1, 1, 7)").arg(c.dialect().dateTimeText(column));
}
QString patientTypeNameSql(const QString& idNum) {
    return QStringLiteral("(CASE WHEN %1 = 'I' THEN 'IN-PATIENT' ELSE 'OUT-PATIENT' END)").arg(patientTypeSql(idNum));
}
// A text, or `instead` when it is empty.
QString orSql(const QString& text, const char* instead) {
    return QStringLiteral("(CASE WHEN COALESCE(%1, '') = '' THEN '%2' ELSE %1 END)").arg(text, QLatin1String(instead));
}
// The patient-type filter of the families: "I" in-patients, "O"/"OC" out-patients, anything else none.
QString patientTypeFilter(const QString& filter, const QString& idNum) {
    const QString f = filter.trimmed().toUpper();
    if (f == QLatin1String("I")) return QStringLiteral("AND %1 = 'I' ").arg(patientTypeSql(idNum));
    if (f == QLatin1String("O") || f == QLatin1String("OC"))
        return QStringLiteral("AND %1 = 'O' ").arg(patientTypeSql(idNum));
    return {};
}
// The name an employee or a doctor code reads in the staff groupings: the
// employee's where both have the code.
QString staffNameSql(const QString& code) {
    return QStringLiteral("COALESCE((SELECT COALESCE(ne.LastName, '') || ', ' || COALESCE(ne.FirstName, '') "
                          "FROM tbPasswordMain ne WHERE UPPER(ne.EmployeeID) = UPPER(%1) LIMIT 1), "
                          "(SELECT COALESCE(nd.LastName, '') || ', ' || COALESCE(nd.FirstName, '') "
                          "FROM tbCoDoctor nd WHERE UPPER(nd.DoctorID) = UPPER(%1) LIMIT 1), '')")
        .arg(code);
}

QString person(const QString& code, const QString& name) {
    const QString n = name.trimmed();
    if (code.trimmed().isEmpty()) return QStringLiteral("(NONE)");
    return n.isEmpty() || n == QLatin1String(",") ? code.trimmed() : n;
}

const char* kDoctorName = "COALESCE(%1.LastName, '') || ', ' || COALESCE(%1.FirstName, '')";
QString doctorName(const char* alias) { return QString::fromLatin1(kDoctorName).arg(QLatin1String(alias)); }

// ---- Requests -----------------------------------------------------------------------------

// The status letter of request r as the reports count it: a cancellation
// marks the request itself (swfin "C") and keeps the result state it had, so
// a cancelled request reads "R" whatever its status column says, as on the
// work-list.
const char* kStatus = "(CASE WHEN COALESCE(r.swfin, '') = 'C' THEN 'R' ELSE r.Status END)";
// Requests that are requests: the e-mail service fee is charged under a
// request of its own, which no report counts as an exam.
const char* kNotEmailFee = "AND NOT EXISTS (SELECT 1 FROM tbBillExamListing fee WHERE fee.RevenueID = r.RevenueID "
                           "AND fee.ItemID = r.ItemID AND fee.isEmailCharge = '1') ";
QString statusIs(const char* test) {
    return QStringLiteral("COALESCE(%1, '') %2").arg(QLatin1String(kStatus), QLatin1String(test));
}

const char* kTechnologist = "(SELECT MAX(ch.RadTechID) FROM tbRadioCharges ch WHERE ch.RequestNum = r.RequestNum)";
const char* kReceptionist = "(SELECT MAX(ch.UserID) FROM tbRadioCharges ch WHERE ch.RequestNum = r.RequestNum)";
const char* kPortable = "(SELECT MAX(ch.isPortable) FROM tbRadioCharges ch WHERE ch.RequestNum = r.RequestNum)";
const char* kRadiologist = "COALESCE(r.RadCode, res.RadiologistID, '')";

// Which staff member a staff grouping reads: the report menu's sub-codes
// "1" receptionist, "2" technologist, "3" resident, "4" consultant, or the
// user-type letters A consultant, B resident, C technologist, D typist,
// E receptionist, F referring doctor; anything else the consultant. The
// column of the rows and its expression in the statement.
QPair<QString, QString> staffColumn(const QString& kind) {
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("1") || k == QLatin1String("E"))
        return {QStringLiteral("ReceptionistID"), QLatin1String(kReceptionist)};
    if (k == QLatin1String("2") || k == QLatin1String("C"))
        return {QStringLiteral("TechnologistID"), QLatin1String(kTechnologist)};
    if (k == QLatin1String("3") || k == QLatin1String("B")) return {QStringLiteral("Resident"), "r.Resident"};
    if (k == QLatin1String("D")) return {QStringLiteral("TranscribedBy"), "r.TranscribedBy"};
    if (k == QLatin1String("F")) return {QStringLiteral("RequestDoctorCode"), "r.RequestDoctorCode"};
    return {QStringLiteral("RadiologistID"), QLatin1String(kRadiologist)};
}

// spRadio_RptRequests (calls::RequestReportArgs): the section's requests of
// the days.
//   order: DAY, MONTH, SECTION, ITEM, ROOMCLASS, PATIENTTYPE, CLASSIFICATION,
//          COMPANY, RADIOLOGIST, DOCTOR (requesting), SPECIALTY, SEX, STATUS,
//          RESULTCODE, STAFF (the staff kind in `sub`), SUBCODE (1 patient
//          type, 2 classification, 3 company, by `sub`), NONE; two joined by "/".
//   patient type "I" / "O" / other; company (an account code), exam and
//   doctor (the reader) when not empty (a doctor "0" is none);
//   which: DONE (default: all but cancelled), CANCELLED, PENDING (no verified
//   result yet), VERIFIED, RELEASED, PORTABLE, ALL.
// Amount is the request's own charge lines (fees excepted).
db::RowStream rptRequests(Connection& c, const QStringList& args) {
    const calls::RequestReportArgs a = calls::RequestReportArgs::fromArgs(args);
    const QString revenue = revenueArg(c, a.RevenueID);
    const Range range = rangeArgs(a.FirstDay, a.LastDay);
    const QString order = a.Order, sub = a.Sub;
    const QString company = a.Company.trimmed(), item = a.ItemID.trimmed();
    QString doctor = a.DoctorID.trimmed();
    if (doctor == QLatin1String("0")) doctor.clear();
    const QString which = a.Which.trimmed().toUpper();
    const QPair<QString, QString> staffCol = staffColumn(sub);
    const QString staffSql = staffCol.second;

    // The label of a grouping, computed by the database.
    const auto label = [&](const QString& g) -> QString {
        const QString companyLabel = orSql(QStringLiteral("co.Company"), "PERSONAL");
        if (g == QLatin1String("MONTH")) return monthSql(c, QStringLiteral("r.TransDate"));
        if (g == QLatin1String("SECTION")) return QStringLiteral("COALESCE(v.SectionName, r.RevenueID, '')");
        if (g == QLatin1String("ITEM")) return QStringLiteral("COALESCE(r.Description, '')");
        if (g == QLatin1String("ROOMCLASS")) return QStringLiteral("COALESCE(rm.RoomClassID, 'OPD')");
        if (g == QLatin1String("PATIENTTYPE")) return patientTypeNameSql(QStringLiteral("r.IdNum"));
        if (g == QLatin1String("CLASSIFICATION")) return QStringLiteral("COALESCE(r.MSSClassification, '')");
        if (g == QLatin1String("COMPANY")) return companyLabel;
        if (g == QLatin1String("RADIOLOGIST"))
            return personSql(QLatin1String(kRadiologist), staffNameSql(QLatin1String(kRadiologist)));
        if (g == QLatin1String("DOCTOR")) return personSql(QStringLiteral("r.RequestDoctorCode"), doctorName("rd"));
        if (g == QLatin1String("SPECIALTY")) return orSql(QStringLiteral("rd.Position"), "GENERAL");
        if (g == QLatin1String("SEX")) return orSql(QStringLiteral("m.Sex"), "-");
        if (g == QLatin1String("STATUS"))
            return QStringLiteral("(CASE WHEN %1 = 'R' THEN 'CANCELLED' WHEN r.isReleased = '1' THEN 'RELEASED' "
                                  "WHEN %1 = 'V' THEN 'VERIFIED' WHEN %1 = 'Y' THEN 'RESULT DRAFTED' "
                                  "ELSE 'PENDING' END)")
                .arg(QLatin1String(kStatus));
        if (g == QLatin1String("RESULTCODE")) return orSql(QStringLiteral("res.interpretationcode"), "UNCLASSIFIED");
        if (g == QLatin1String("STAFF")) return personSql(staffSql, staffNameSql(staffSql));
        if (g == QLatin1String("SUBCODE")) {
            const QString s = sub.trimmed();
            if (s == QLatin1String("2")) return QStringLiteral("COALESCE(r.MSSClassification, '')");
            if (s == QLatin1String("3")) return companyLabel;
            return patientTypeNameSql(QStringLiteral("r.IdNum"));
        }
        if (g == QLatin1String("NONE")) return QString();
        return daySql(c, QStringLiteral("r.TransDate"));
    };
    const QPair<QString, QString> keys = groupings(order);
    const QString group = keys.first, subGroup = keys.second;

    QString sql =
        QStringLiteral("SELECT r.RequestNum, r.TransDate, r.HospNum, r.IdNum, "
                       "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName, m.Sex, "
                       "r.RevenueID, COALESCE(v.SectionName, r.RevenueID) AS SectionName, r.ItemID, "
                       "r.Description, "
                       "%7 AS Status, r.isReleased, r.RoomID, COALESCE(rm.RoomClassID, 'OPD') AS RoomClass, "
                       "COALESCE(p.AccountNum, o.AccountNum, '') AS Company, COALESCE(co.Company, '') AS "
                       "CompanyName, "
                       "COALESCE(r.MSSClassification, '') AS Classification, "
                       "r.RequestDoctorCode, %1 AS RequestDoctorName, COALESCE(rd.Position, '') AS Specialty, "
                       "%2 AS RadiologistID, r.Resident, "
                       "r.TranscribedBy, r.VerifiedBy, "
                       "COALESCE(r.VerifyDate, res.VerifyDate) AS VerifyDate, "
                       "COALESCE(res.interpretationcode, '') AS ResultCode, "
                       "r.CancelReason, "
                       "%3 AS TechnologistID, %4 AS ReceptionistID, %5 AS isPortable, "
                       "COALESCE((SELECT %8 FROM tbRadioCharges ch WHERE ch.RequestNum = "
                       "r.RequestNum "
                       "AND ch.LineKind <> 'F'), 0) AS Amount, %6 "
                       "FROM tbVizivedurRequests r "
                       "LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = r.RevenueID "
                       "LEFT JOIN tbMaster m ON m.HospNum = r.HospNum "
                       "LEFT JOIN tbPatient p ON p.IdNum = r.IdNum "
                       "LEFT JOIN tbOutPatient o ON o.IdNum = r.IdNum "
                       "LEFT JOIN tbCoCompany co ON co.AccountNum = COALESCE(p.AccountNum, o.AccountNum) "
                       "LEFT JOIN tbCoRoom rm ON rm.RoomID = r.RoomID "
                       "LEFT JOIN tbCoDoctor rd ON rd.DoctorID = r.RequestDoctorCode "
                       "LEFT JOIN tbVizivedurResults res ON res.RequestNum = r.RequestNum "
                       "WHERE r.TransDate >= ? AND r.TransDate < ? ")
            .arg(doctorName("rd"), QLatin1String(kRadiologist), QLatin1String(kTechnologist),
                 QLatin1String(kReceptionist), QLatin1String(kPortable),
                 sortKeys(c, label(group), subGroup.isEmpty() ? QString() : label(subGroup)), QLatin1String(kStatus),
                 c.dialect().moneySum(QStringLiteral("ch.Amount"))) +
        QLatin1String(kNotEmailFee);
    QVariantList params{range.from, range.to.addDays(1)};
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND r.RevenueID = ? ");
        params << revenue;
    }
    if (!item.isEmpty()) {
        sql += QStringLiteral("AND UPPER(r.ItemID) = UPPER(?) ");
        params << item;
    }
    if (!company.isEmpty()) {
        // Only an account code filters: a site's logbook passes other texts in that place.
        sql += QStringLiteral("AND (UPPER(COALESCE(p.AccountNum, o.AccountNum, '')) = UPPER(?) "
                              "OR NOT EXISTS (SELECT 1 FROM tbCoCompany k WHERE UPPER(k.AccountNum) = UPPER(?))) ");
        params << company << company;
    }
    if (!doctor.isEmpty()) {
        sql += QStringLiteral("AND UPPER(COALESCE(r.RadCode, res.RadiologistID, '')) = UPPER(?) ");
        params << doctor;
    }
    if (which == QLatin1String("CANCELLED")) sql += QStringLiteral("AND %1 ").arg(statusIs("= 'R'"));
    else if (which == QLatin1String("PENDING"))
        sql += QStringLiteral("AND %1 AND COALESCE(r.isReleased, '') <> '1' ").arg(statusIs("NOT IN ('R', 'V')"));
    else if (which == QLatin1String("VERIFIED"))
        sql +=
            QStringLiteral("AND %1 AND (r.Status = 'V' OR COALESCE(r.isReleased, '') = '1') ").arg(statusIs("<> 'R'"));
    else if (which == QLatin1String("RELEASED"))
        sql += QStringLiteral("AND %1 AND COALESCE(r.isReleased, '') = '1' ").arg(statusIs("<> 'R'"));
    else if (which != QLatin1String("ALL")) sql += QStringLiteral("AND %1 ").arg(statusIs("<> 'R'"));
    if (which == QLatin1String("PORTABLE")) sql += QStringLiteral("AND %1 = '1' ").arg(QLatin1String(kPortable));
    sql += patientTypeFilter(a.PatientType, QStringLiteral("r.IdNum"));
    sql += QStringLiteral("ORDER BY GroupKey, SubKey, r.TransDate, r.RequestNum");

    // Doctors' and users' names for the staff columns (small tables, read before the rows).
    auto names = std::make_shared<QHash<QString, QString>>();
    for (const Recordset& n :
         {c.open(QStringLiteral("SELECT DoctorID, %1 FROM tbCoDoctor d").arg(doctorName("d"))),
          c.open(QStringLiteral("SELECT EmployeeID, COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') "
                                "FROM tbPasswordMain"))})
        for (int i = 0; i < n.rowCount(); ++i)
            names->insert(n.textAt(i, n.fieldName(0)).toUpper(), n.textAt(i, n.fieldName(1)));

    const QByteArray staff = staffCol.first.toLatin1();
    return keyedStream(sql, params,
                       {"TransDay", "PatientType", "PatientTypeName", "StatusText", "RadiologistName", "StaffID",
                        "StaffName", "GroupKey", "SubKey"},
                       [names, staff](StreamRow& row) {
                           const QString type = patientTypeOf(row.text("IdNum"));
                           const QString radiologist = row.text("RadiologistID");
                           const QString who = row.value(staff.constData()).toString();
                           row.out("TransDay") = dayText(row.value("TransDate"));
                           row.out("PatientType") = type;
                           row.out("PatientTypeName") = patientTypeName(type);
                           row.out("StatusText") = statusText(row.text("Status"), row.text("isReleased"));
                           row.out("RadiologistName") = person(radiologist, names->value(radiologist.toUpper()));
                           row.out("StaffID") = who;
                           row.out("StaffName") = person(who, names->value(who.toUpper()));
                           return true;
                       });
}

// ---- Charges --------------------------------------------------------------------------------

// spRadio_RptCharges(revenue, start, end, order, line kinds, patient type,
// item): the charge lines of the section's slips of the days (of one item
// when given). Line kinds: the
// letters kept ("C" exams, "R" supplies and other lines, "F" fees); empty:
// every line but fees. order: DAY, SECTION, ITEM, PATIENTTYPE, USER, DOCTOR,
// READER, KIND, NONE, or "1"/"0" (by exam / by day).
db::RowStream rptCharges(Connection& c, const QStringList& a) {
    const QString revenue = revenueArg(c, a.value(0));
    const Range range = rangeArgs(a.value(1), a.value(2));
    const QString order = a.value(3), ptype = a.value(5), item = a.value(6).trimmed();
    QString kinds = a.value(4).trimmed().toUpper();
    if (kinds.isEmpty()) kinds = QStringLiteral("CR");

    const QString kindName = QStringLiteral("(CASE WHEN ch.LineKind = 'C' THEN 'EXAMINATIONS' WHEN ch.LineKind = 'F' "
                                            "THEN 'READERS'' FEES' ELSE 'SUPPLIES AND OTHERS' END)");
    const auto label = [&](const QString& g) -> QString {
        if (g == QLatin1String("SECTION")) return QStringLiteral("COALESCE(v.SectionName, ch.RevenueID, '')");
        if (g == QLatin1String("ITEM")) return QStringLiteral("COALESCE(ch.Description, '')");
        if (g == QLatin1String("PATIENTTYPE")) return patientTypeNameSql(QStringLiteral("ch.IdNum"));
        if (g == QLatin1String("USER")) return QStringLiteral("COALESCE(ch.UserID, '')");
        if (g == QLatin1String("DOCTOR")) return orSql(QStringLiteral("ch.RequestDoctorName"), "(NONE)");
        if (g == QLatin1String("READER")) return personSql(QStringLiteral("ch.ReaderID"), doctorName("d"));
        if (g == QLatin1String("KIND")) return kindName;
        if (g == QLatin1String("ROOMCLASS")) return QStringLiteral("COALESCE(rm.RoomClassID, 'OPD')");
        if (g == QLatin1String("MONTH")) return monthSql(c, QStringLiteral("ch.TransDate"));
        if (g == QLatin1String("NONE")) return QString();
        return daySql(c, QStringLiteral("ch.TransDate"));
    };
    const QPair<QString, QString> keys = groupings(order);

    QString sql =
        QStringLiteral("SELECT ch.ChargeID, ch.RefNum, ch.TransDate, ch.HospNum, ch.IdNum, "
                       "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName, "
                       "ch.LineKind, ch.RevenueID, COALESCE(v.SectionName, ch.RevenueID) AS SectionName, "
                       "ch.ItemID, "
                       "ch.Description, COALESCE(ch.Quantity, 0) AS Quantity, COALESCE(ch.Amount, 0) AS "
                       "Amount, ch.UserID, "
                       "COALESCE(ch.RequestDoctorName, '') AS RequestDoctorName, COALESCE(ch.ReaderID, '') AS "
                       "ReaderID, "
                       "%1 AS ReaderName, COALESCE(ch.isPortable, '') AS isPortable, COALESCE(rm.RoomClassID, "
                       "'OPD') AS RoomClass, %2 "
                       "FROM tbRadioCharges ch "
                       "LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = ch.RevenueID "
                       "LEFT JOIN tbMaster m ON m.HospNum = ch.HospNum "
                       "LEFT JOIN tbCoDoctor d ON d.DoctorID = ch.ReaderID "
                       "LEFT JOIN tbCoRoom rm ON rm.RoomID = ch.RoomID "
                       "WHERE ch.TransDate >= ? AND ch.TransDate < ? ")
            .arg(doctorName("d"),
                 sortKeys(c, label(keys.first), keys.second.isEmpty() ? QString() : label(keys.second)));
    QVariantList params{range.from, range.to.addDays(1)};
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND ch.RevenueID = ? ");
        params << revenue;
    }
    if (!item.isEmpty()) {
        sql += QStringLiteral("AND UPPER(ch.ItemID) = UPPER(?) ");
        params << item;
    }
    // A line is kept when its kind, upper-cased, is a part of the kinds'
    // letters (an empty kind always is).
    QStringList parts{QString()};
    for (int from = 0; from < kinds.size(); ++from)
        for (int n = 1; from + n <= kinds.size(); ++n)
            if (!parts.contains(kinds.mid(from, n))) parts << kinds.mid(from, n);
    sql += QStringLiteral("AND UPPER(COALESCE(ch.LineKind, '')) IN (%1) ").arg(db::placeholders(int(parts.size())));
    for (const QString& p : parts) params << p;
    sql += patientTypeFilter(ptype, QStringLiteral("ch.IdNum"));
    sql += QStringLiteral("ORDER BY GroupKey, SubKey, ch.TransDate, ch.ChargeID");

    return keyedStream(sql, params,
                       {"TransDay", "PatientType", "PatientTypeName", "LineKindName", "GroupKey", "SubKey"},
                       [](StreamRow& row) {
                           const QString type = patientTypeOf(row.text("IdNum"));
                           const QString kind = row.text("LineKind");
                           row.out("TransDay") = dayText(row.value("TransDate"));
                           row.out("PatientType") = type;
                           row.out("PatientTypeName") = patientTypeName(type);
                           row.out("LineKindName") = kind == QLatin1String("C") ? QStringLiteral("EXAMINATIONS")
                                                     : kind == QLatin1String("F")
                                                         ? QStringLiteral("READERS' FEES")
                                                         : QStringLiteral("SUPPLIES AND OTHERS");
                           return true;
                       });
}

// ---- Doctors' fees --------------------------------------------------------------------------

// spRadio_RptDoctorFees(revenue, start, end, doctor, order, paid): the
// readers' and professional fees of the section's slips of the days. A
// doctor "0" or empty is every doctor. paid: "P" the fees whose slip the
// cashier was paid for (a paid assessment under the slip's number), "U" the
// others, anything else all. order: DOCTOR (default), DAY, PATIENTTYPE,
// SECTION, NONE; two joined by "/".
db::RowStream rptDoctorFees(Connection& c, const QStringList& a) {
    const QString revenue = revenueArg(c, a.value(0));
    const Range range = rangeArgs(a.value(1), a.value(2));
    QString doctor = a.value(3).trimmed();
    if (doctor == QLatin1String("0")) doctor.clear();
    QString order = a.value(4).trimmed();
    if (order.isEmpty()) order = QStringLiteral("DOCTOR");
    const QString paid = a.value(5).trimmed().toUpper();

    const auto label = [&](const QString& g) -> QString {
        if (g == QLatin1String("DAY")) return daySql(c, QStringLiteral("f.TransDate"));
        if (g == QLatin1String("PATIENTTYPE")) return patientTypeNameSql(QStringLiteral("f.IdNum"));
        if (g == QLatin1String("SECTION")) return QStringLiteral("COALESCE(v.SectionName, f.RevenueID, '')");
        if (g == QLatin1String("NONE")) return QString();
        return personSql(QStringLiteral("f.DoctorID"), doctorName("d"));
    };
    const QPair<QString, QString> keys = groupings(order);
    const QString paidStatus = QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM tbCashAssessment ca WHERE ca.RefNum = "
                                              "f.RefNum AND ca.RecordStatus = '1') THEN 'PAID' ELSE 'UNPAID' END)");
    QString sql = QStringLiteral("SELECT f.FeeID, f.RefNum, f.TransDate, f.HospNum, f.IdNum, "
                                 "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName, "
                                 "f.DoctorID, %1 AS DoctorName, COALESCE(f.Amount, 0) AS Amount, f.RevenueID, "
                                 "COALESCE(v.SectionName, f.RevenueID) AS SectionName, f.UserID, "
                                 "%2 AS PaidStatus, %3 "
                                 "FROM tbRadioDoctorFees f "
                                 "LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = f.RevenueID "
                                 "LEFT JOIN tbMaster m ON m.HospNum = f.HospNum "
                                 "LEFT JOIN tbCoDoctor d ON d.DoctorID = f.DoctorID "
                                 "WHERE f.TransDate >= ? AND f.TransDate < ? ")
                      .arg(doctorName("d"), paidStatus,
                           sortKeys(c, label(keys.first), keys.second.isEmpty() ? QString() : label(keys.second)));
    QVariantList params{range.from, range.to.addDays(1)};
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND f.RevenueID = ? ");
        params << revenue;
    }
    if (!doctor.isEmpty()) {
        sql += QStringLiteral("AND UPPER(f.DoctorID) = UPPER(?) ");
        params << doctor;
    }
    if (paid == QLatin1String("P")) sql += QStringLiteral("AND %1 = 'PAID' ").arg(paidStatus);
    else if (paid == QLatin1String("U")) sql += QStringLiteral("AND %1 = 'UNPAID' ").arg(paidStatus);
    sql += QStringLiteral("ORDER BY GroupKey, SubKey, f.TransDate, f.FeeID");

    return keyedStream(sql, params, {"TransDay", "PatientType", "PatientTypeName", "GroupKey", "SubKey"},
                       [](StreamRow& row) {
                           const QString type = patientTypeOf(row.text("IdNum"));
                           row.out("TransDay") = dayText(row.value("TransDate"));
                           row.out("PatientType") = type;
                           row.out("PatientTypeName") = patientTypeName(type);
                           return true;
                       });
}

// ---- Turnaround -------------------------------------------------------------------------------

// spRadio_RptTurnaround(revenue, start, end, which): the section's requests
// of the days with a verified result, the minutes from the request to the
// verification, and the exam's uncomplicated-case target of tbBuildTAT (an
// active row of the exam and section). Timing: "ON TIME" within the target,
// "LATE" beyond it, "NO TARGET" without an active target. which: "L" the late
// ones, "O" those on time, anything else all. Grouped by section, then exam.
db::RowStream rptTurnaround(Connection& c, const QStringList& a) {
    const QString revenue = revenueArg(c, a.value(0));
    const Range range = rangeArgs(a.value(1), a.value(2));
    const QString which = a.value(3).trimmed().toUpper();
    QString sql =
        QStringLiteral("SELECT r.RequestNum, r.TransDate, r.HospNum, "
                       "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName, "
                       "r.RevenueID, "
                       "COALESCE(v.SectionName, r.RevenueID) AS SectionName, r.ItemID, r.Description, "
                       "COALESCE(r.VerifyDate, res.VerifyDate) AS VerifyDate, "
                       "(SELECT MAX(COALESCE(t.OutHours, 0) * 60 + COALESCE(t.OutMinutes, 0)) FROM tbBuildTAT t "
                       "WHERE UPPER(t.itemid) = UPPER(r.ItemID) AND t.revenueid = r.RevenueID AND t.Active = '1') "
                       "AS TargetMinutes, %1 "
                       "FROM tbVizivedurRequests r "
                       "LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = r.RevenueID "
                       "LEFT JOIN tbMaster m ON m.HospNum = r.HospNum "
                       "LEFT JOIN tbVizivedurResults res ON res.RequestNum = r.RequestNum "
                       "WHERE r.TransDate >= ? AND r.TransDate < ? AND %2 "
                       "AND COALESCE(r.VerifyDate, res.VerifyDate) IS NOT NULL ")
            .arg(sortKeys(c, QStringLiteral("COALESCE(v.SectionName, r.RevenueID, '')"),
                          QStringLiteral("COALESCE(r.Description, '')")),
                 statusIs("<> 'R'")) +
        QLatin1String(kNotEmailFee);
    QVariantList params{range.from, range.to.addDays(1)};
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND r.RevenueID = ? ");
        params << revenue;
    }
    sql += QStringLiteral("ORDER BY GroupKey, SubKey, r.TransDate, r.RequestNum");
    return keyedStream(
        sql, params, {"Minutes", "Timing", "OnTime", "Late", "GroupKey", "SubKey"}, [which](StreamRow& row) {
            const QDateTime from = QDateTime::fromString(row.text("TransDate"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const QDateTime to = QDateTime::fromString(row.text("VerifyDate"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const qint64 minutes = from.isValid() && to.isValid() ? from.secsTo(to) / 60 : 0;
            const QString target = row.text("TargetMinutes");
            const bool hasTarget = !target.isEmpty() && target.toLongLong() > 0;
            const bool late = hasTarget && minutes > target.toLongLong();
            const QString timing = !hasTarget ? QStringLiteral("NO TARGET")
                                   : late     ? QStringLiteral("LATE")
                                              : QStringLiteral("ON TIME");
            if (which == QLatin1String("L") && timing != QLatin1String("LATE")) return false;
            if (which == QLatin1String("O") && timing != QLatin1String("ON TIME")) return false;
            row.out("Minutes") = minutes;
            row.out("Timing") = timing;
            row.out("OnTime") = hasTarget && !late ? 1 : 0;
            row.out("Late") = late ? 1 : 0;
            return true;
        });
}

// ---- Audit log --------------------------------------------------------------------------------

// spRadio_RptAuditLog(revenue, start, end): the section's audit trail of the
// days, by day and time: the audit rows written for the section (its
// keyword), with the events its requests record themselves: each request
// taken (by the user who charged it), each result verified (by its
// verifier) and each cancellation (with its reason). At one time the audit
// rows come first, as written, then the requests' events in the requests'
// order, a request's taking before its cancellation or verification.
db::RowStream rptAuditLog(Connection& c, const QStringList& a) {
    const QString revenue = revenueArg(c, a.value(0));
    const Range range = rangeArgs(a.value(1), a.value(2));
    const db::RowStream requests = rptRequests(c, {revenue, a.value(1), a.value(2), QStringLiteral("NONE"), QString(),
                                                   QString(), QString(), QString(), QString(), QStringLiteral("ALL")});
    const auto text = [&](const char* column) {
        return QStringLiteral("COALESCE(%1, '')").arg(c.dialect().dateTimeText(QLatin1String(column)));
    };
    // Each event: its time, who, the section, the remark, then what orders
    // the events of one time (the audit rows by their key, the requests' in
    // their order, each request's steps).
    QString sql =
        QStringLiteral("WITH q AS (%1) "
                       "SELECT e.LogDate, e.EmployeeID, e.Form, e.Remarks, "
                       "COALESCE((SELECT COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') "
                       "FROM tbPasswordMain p WHERE UPPER(p.EmployeeID) = UPPER(e.EmployeeID) LIMIT 1), '') "
                       "AS EmployeeName, SUBSTR(%2, 1, 10) AS LogDay, SUBSTR(%2, 1, 10) AS GroupKey, NULL AS SubKey "
                       "FROM (SELECT l.LogDate, l.EmployeeID, l.Form, l.Remarks, 0 AS Source, l.LogID AS AuditID, "
                       "NULL AS TakenAt, NULL AS RequestNum, 0 AS Step FROM tbBuildUserUpdateLog l "
                       "WHERE l.LogDate >= ? AND l.LogDate < ? ")
            .arg(requests.sql, text("e.LogDate"));
    QVariantList params = requests.params;
    params << range.from << range.to.addDays(1);
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND UPPER(l.Form) IN (SELECT UPPER(Form) FROM tbVizivedurRevenues "
                              "WHERE RevenueID = ?) ");
        params << revenue;
    }
    const QString request = QStringLiteral("COALESCE(q.RequestNum, '')");
    const QString step = QStringLiteral("1 AS Source, 0 AS AuditID, q.TransDate AS TakenAt, q.RequestNum");
    sql += QStringLiteral("UNION ALL SELECT q.TransDate, COALESCE(q.ReceptionistID, ''), COALESCE(q.RevenueID, ''), "
                          "'Requested ' || COALESCE(q.Description, '') || ' (' || %1 || ')', %2, 0 FROM q "
                          "UNION ALL SELECT q.TransDate, COALESCE(q.ReceptionistID, ''), COALESCE(q.RevenueID, ''), "
                          "'Cancelled ' || %1 || ': ' || COALESCE(q.CancelReason, ''), %2, 1 FROM q "
                          "WHERE q.Status = 'R' "
                          "UNION ALL SELECT q.VerifyDate, COALESCE(q.VerifiedBy, ''), COALESCE(q.RevenueID, ''), "
                          "'Verified the result of ' || %1, %2, 1 FROM q "
                          "WHERE COALESCE(q.Status, '') <> 'R' AND %3 <> '') e "
                          "ORDER BY %4%5, e.Source, e.AuditID, e.TakenAt, e.RequestNum, e.Step")
               .arg(request, step, text("q.VerifyDate"), text("e.LogDate"), c.dialect().bytewiseCollation());
    // The fields as the templates name them (PostgreSQL gives its names in small letters).
    return db::RowStream{sql,
                         params,
                         [](const QStringList&) {
                             return QStringList{"LogDate",      "EmployeeID", "Form",     "Remarks",
                                                "EmployeeName", "LogDay",     "GroupKey", "SubKey"};
                         },
                         {}};
}

// ---- Films ------------------------------------------------------------------------------------

// spRadio_RptFilms(revenue, start, end, kind): the films of the section's
// requests of the days: kind "U" used, "W" wasted, anything else both. Films
// is the sum of the eight film-size slots. Grouped by kind, then day.
db::RowStream rptFilms(Connection& c, const QStringList& a) {
    const QString revenue = revenueArg(c, a.value(0));
    const Range range = rangeArgs(a.value(1), a.value(2));
    const QString kind = a.value(3).trimmed().toUpper();
    QString sql =
        QStringLiteral("SELECT f.RequestNum, r.TransDate, r.HospNum, "
                       "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName, "
                       "r.RevenueID, "
                       "COALESCE(v.SectionName, r.RevenueID) AS SectionName, r.Description, f.Kind, "
                       "COALESCE(f.Film1, 0) AS Film1, COALESCE(f.Film2, 0) AS Film2, COALESCE(f.Film3, 0) AS "
                       "Film3, "
                       "COALESCE(f.Film4, 0) AS Film4, COALESCE(f.Film5, 0) AS Film5, COALESCE(f.Film6, 0) AS "
                       "Film6, "
                       "COALESCE(f.Film7, 0) AS Film7, COALESCE(f.Film8, 0) AS Film8, "
                       "COALESCE(f.Film1, 0) + COALESCE(f.Film2, 0) + COALESCE(f.Film3, 0) + COALESCE(f.Film4, 0) "
                       "+ "
                       "COALESCE(f.Film5, 0) + COALESCE(f.Film6, 0) + COALESCE(f.Film7, 0) + COALESCE(f.Film8, 0) "
                       "AS Films, "
                       "f.UpdatedBy, %1 FROM tbRadioFilms f JOIN tbVizivedurRequests r ON r.RequestNum = f.RequestNum "
                       "LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = r.RevenueID "
                       "LEFT JOIN tbMaster m ON m.HospNum = r.HospNum "
                       "WHERE r.TransDate >= ? AND r.TransDate < ? ")
            .arg(sortKeys(c, QStringLiteral("(CASE WHEN f.Kind = 'W' THEN 'WASTED' ELSE 'USED' END)"),
                          daySql(c, QStringLiteral("r.TransDate"))));
    QVariantList params{range.from, range.to.addDays(1)};
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND r.RevenueID = ? ");
        params << revenue;
    }
    if (kind == QLatin1String("U") || kind == QLatin1String("W")) {
        sql += QStringLiteral("AND f.Kind = ? ");
        params << kind;
    }
    sql += QStringLiteral("ORDER BY GroupKey, SubKey, r.TransDate, f.RequestNum");
    return keyedStream(sql, params, {"TransDay", "KindName", "GroupKey", "SubKey"}, [](StreamRow& row) {
        row.out("TransDay") = dayText(row.value("TransDate"));
        row.out("KindName") =
            row.text("Kind") == QLatin1String("W") ? QStringLiteral("WASTED") : QStringLiteral("USED");
        return true;
    });
}

// ---- Assessments ------------------------------------------------------------------------------

// spRadio_RptAssessments(status, start, end, revenue): the section's cash
// assessment lines of the days: status "1" the paid ones, "X" those waiting
// at the cashier, anything else both; revoked lines ("R") never. By number.
db::RowStream rptAssessments(Connection& c, const QStringList& a) {
    const QString status = a.value(0).trimmed().toUpper();
    const Range range = rangeArgs(a.value(1), a.value(2));
    const QString revenue = revenueArg(c, a.value(3));
    QString sql = QStringLiteral("SELECT a.AssessID, a.RefNum, a.TransDate, a.PatientName, a.RevenueID, a.ItemID, "
                                 "COALESCE(a.Quantity, 0) AS Quantity, COALESCE(a.Amount, 0) AS Amount, "
                                 "COALESCE(a.ReaderFee, 0) AS ReaderFee, "
                                 "a.UserID, COALESCE(a.ORNumber, '') AS ORNumber, COALESCE(a.RecordStatus, '') AS "
                                 "RecordStatus, "
                                 "CASE WHEN a.RecordStatus = '1' THEN 'PAID' ELSE 'UNPAID' END AS PaidStatus, %1 "
                                 "FROM tbCashAssessment a WHERE a.TransDate >= ? AND a.TransDate < ? AND "
                                 "COALESCE(a.RecordStatus, '') <> 'R' ")
                      .arg(sortKeys(c, QStringLiteral("COALESCE(a.RefNum, '')"), QString()));
    QVariantList params{range.from, range.to.addDays(1)};
    if (!revenue.isEmpty()) {
        sql += QStringLiteral("AND a.RevenueID = ? ");
        params << revenue;
    }
    if (status == QLatin1String("1")) sql += QStringLiteral("AND a.RecordStatus = '1' ");
    else if (status == QLatin1String("X")) sql += QStringLiteral("AND COALESCE(a.RecordStatus, '') = '' ");
    sql += QStringLiteral("ORDER BY GroupKey, SubKey, a.TransDate, a.RefNum, a.AssessID");
    return keyedStream(sql, params, {"TransDay", "GroupKey", "SubKey"}, [](StreamRow& row) {
        row.out("TransDay") = dayText(row.value("TransDate"));
        return true;
    });
}

// ---- Daily waste work rows --------------------------------------------------------------------

// spRadio_InOutDailyRep_Waste(start, user, end): prepares the user's daily
// waste rows in tbRadioDailyWaste: the films wasted ("W") and the requests
// still without a verified result ("N") of the days, every section. The
// user's earlier rows are replaced, in one transaction.
Recordset prepareDailyWaste(Connection& c, const QStringList& a) {
    const QString user = a.value(1).trimmed();
    const db::RowStream films = rptFilms(c, {QString(), a.value(0), a.value(2), QStringLiteral("W")});
    const db::RowStream pending =
        rptRequests(c, {QString(), a.value(0), a.value(2), QStringLiteral("SECTION"), QString(), QString(), QString(),
                        QString(), QString(), QStringLiteral("PENDING")});
    const QString into = QStringLiteral("tbRadioDailyWaste (UserID, Kind, RequestNum, TransDate, HospNum, "
                                        "PatientName, SectionName, Description, Quantity, PreparedAt)");
    const QString values = QStringLiteral("?, ?, COALESCE(s.RequestNum, ''), s.TransDate, COALESCE(s.HospNum, ''), "
                                          "COALESCE(s.PatientName, ''), COALESCE(s.SectionName, ''), "
                                          "COALESCE(s.Description, ''), %1, ?");
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioDailyWaste WHERE UserID = ?"), {user});
    insertFromStream(c, into, values.arg(QStringLiteral("s.Films")), {user, QStringLiteral("W"), now}, films);
    insertFromStream(c, into, values.arg(QStringLiteral("1")), {user, QStringLiteral("N"), now}, pending);
    t.commit();
    return {};
}

// spRadio_RptDailyWaste(user, kind): the rows the user prepared last, of one
// kind ("W" films wasted, "N" requests without results, "U" films used), by
// section and date; an empty kind gives the films, wasted or used, that the
// last preparation wrote.
db::RowStream rptDailyWaste(Connection&, const QStringList& a) {
    const QString kind = a.value(1).trimmed().toUpper();
    return db::RowStream{
        QStringLiteral("SELECT Kind, RequestNum, TransDate, HospNum, PatientName, SectionName, Description, "
                       "Quantity, SectionName AS GroupKey FROM tbRadioDailyWaste "
                       "WHERE UserID = ? AND (Kind = ? OR (? = '' AND Kind IN ('W', 'U'))) "
                       "ORDER BY SectionName, TransDate, RequestNum"),
        {a.value(0).trimmed(), kind, kind},
        {},
        {}};
}

} // namespace
} // namespace report_families

void registerReportFamilyProcedures() {
    using namespace report_families;
    db::procedures::addStream(QStringLiteral("spRadio_RptRequests"), rptRequests);
    db::procedures::addStream(QStringLiteral("spRadio_RptCharges"), rptCharges);
    db::procedures::addStream(QStringLiteral("spRadio_RptDoctorFees"), rptDoctorFees);
    db::procedures::addStream(QStringLiteral("spRadio_RptTurnaround"), rptTurnaround);
    db::procedures::addStream(QStringLiteral("spRadio_RptAuditLog"), rptAuditLog);
    db::procedures::addStream(QStringLiteral("spRadio_RptFilms"), rptFilms);
    db::procedures::addStream(QStringLiteral("spRadio_RptAssessments"), rptAssessments);
    db::procedures::add(QStringLiteral("spRadio_InOutDailyRep_Waste"), prepareDailyWaste);
    db::procedures::addStream(QStringLiteral("spRadio_RptDailyWaste"), rptDailyWaste);
}

} // namespace server
