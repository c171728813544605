// Procedures of the daily report dialog, the in-patient census and the
// procedure and doctor's-fee dialogs. The preparing procedures write work
// rows that the templates then read through a procedure of their own:
//
//   spRadio_DailyIn / spRadio_DailyOut        a section's in- or out-patient
//   spRadio_MonthlyIn / spRadio_MonthlyOut    requests of a day (a month) for
//                                             one user -> spRadio_RptDailyCensus
//   spRadio_InOutDailyRep                     the films used of a day for one
//                                             user -> spRadio_RptDailyWaste
//   sp_adm_censusallpatient / sp_adm_censusbystation / sp_Adm_DailyDischarges
//                                             the patients in the house on a
//                                             day (discharged that day) ->
//                                             spAdm_RptCensus
//
// and read the report families of reports.cpp through their registered names:
//
//   spRadio_RptDailyProfFees       the readers' fees of a day (or of the
//                                  patients discharged that day)
//   spRadio_RptAccountTypeSummary  a section's requests of a day by account type
//   spRadio_RptRadOnco             the radiation-oncology procedures
#include "procargs.h"
#include "registrations.h"
#include "streamrows.h"

#include <calls/reportargs.h>
#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>

#include <QSet>

namespace server {
namespace daily_reports {
namespace {

using db::Connection;
using db::Recordset;

// A date box's "mm/dd/yyyy", or the census's "yyyy/mm/dd".
QDate requiredDate(const QString& text) {
    const QDate census = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (census.isValid()) return census;
    const auto d = dateArg(text);
    if (!d) throw db::Error(db::Error::Statement, QStringLiteral("The date \"%1\" is not valid.").arg(text));
    return *d;
}

QString usText(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// The revenue code of a section number; the number itself when no section
// has it, so that nothing matches (an empty code would mean every section).
QString revenueOfGtype(Connection& c, const QString& gtype) {
    const Recordset r = c.open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues WHERE Gtype = ? "
                                              "ORDER BY RevenueID"),
                               {gtype.trimmed()});
    return r.isEmpty() ? QStringLiteral("?") + gtype.trimmed() : r.text(0);
}

// ---- Census of the section ------------------------------------------------------------------

// Replaces the user's census rows of one patient type with the section's
// requests of the days (cancelled ones excepted), as the requests' report
// selects them, with the nursing station of each request's room: one
// statement in the database, whatever the rows.
void prepareCensus(Connection& c, const QString& type, const QString& gtype, const QDate& from, const QDate& to,
                   const QString& user) {
    calls::RequestReportArgs q;
    q.RevenueID = revenueOfGtype(c, gtype);
    q.FirstDay = usText(from);
    q.LastDay = usText(to);
    q.Order = QStringLiteral("NONE");
    q.PatientType = type;
    const db::RowStream requests = streamOf(c, QStringLiteral("spRadio_RptRequests"), q.toArgs());
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioDailyCensus WHERE UserID = ? AND PatientType = ?"), {user, type});
    insertFromStream(c,
                     QStringLiteral("tbRadioDailyCensus (UserID, PatientType, RequestNum, TransDate, HospNum, IdNum, "
                                    "PatientName, RoomID, StationID, SectionName, ItemID, Description, DoctorName, "
                                    "Amount, PreparedAt)"),
                     QStringLiteral("?, ?, COALESCE(s.RequestNum, ''), s.TransDate, COALESCE(s.HospNum, ''), "
                                    "COALESCE(s.IdNum, ''), COALESCE(s.PatientName, ''), COALESCE(s.RoomID, ''), "
                                    "COALESCE(st.StationID, ''), COALESCE(s.SectionName, ''), COALESCE(s.ItemID, ''), "
                                    "COALESCE(s.Description, ''), COALESCE(s.RequestDoctorName, ''), s.Amount, ?"),
                     {user, type, now}, requests,
                     QStringLiteral("LEFT JOIN tbCoRoom st ON st.RoomID = COALESCE(s.RoomID, '')"));
    t.commit();
}

// spRadio_DailyIn / spRadio_DailyOut(section number, day, user).
Recordset dailyIn(Connection& c, const QStringList& a) {
    const QDate day = requiredDate(a.value(1));
    prepareCensus(c, QStringLiteral("I"), a.value(0), day, day, a.value(2).trimmed());
    return {};
}
Recordset dailyOut(Connection& c, const QStringList& a) {
    const QDate day = requiredDate(a.value(1));
    prepareCensus(c, QStringLiteral("O"), a.value(0), day, day, a.value(2).trimmed());
    return {};
}
// spRadio_MonthlyIn / spRadio_MonthlyOut(section number, start, end, user).
Recordset monthlyIn(Connection& c, const QStringList& a) {
    prepareCensus(c, QStringLiteral("I"), a.value(0), requiredDate(a.value(1)), requiredDate(a.value(2)),
                  a.value(3).trimmed());
    return {};
}
Recordset monthlyOut(Connection& c, const QStringList& a) {
    prepareCensus(c, QStringLiteral("O"), a.value(0), requiredDate(a.value(1)), requiredDate(a.value(2)),
                  a.value(3).trimmed());
    return {};
}

// spRadio_RptDailyCensus(user, patient type, order): the census rows the
// user prepared last. order "2" groups by exam, "STATION" by nursing
// station then requesting doctor, anything else by day.
db::RowStream rptDailyCensus(Connection& c, const QStringList& a) {
    const QString order = a.value(2).trimmed().toUpper();
    QString keys;
    if (order == QLatin1String("2")) keys = sortKeys(c, QStringLiteral("COALESCE(Description, '')"), QString());
    else if (order == QLatin1String("STATION"))
        keys = sortKeys(
            c, QStringLiteral("(CASE WHEN COALESCE(StationID, '') = '' THEN '(NO STATION)' ELSE StationID END)"),
            QStringLiteral("(CASE WHEN COALESCE(DoctorName, '') = '' THEN '(NO DOCTOR)' ELSE DoctorName END)"));
    else keys = sortKeys(c, QStringLiteral("SUBSTR(%1, 1, 10)").arg(c.dialect().dateTimeText("TransDate")), QString());
    return keyedStream(QStringLiteral("SELECT RequestNum, TransDate, HospNum, IdNum, PatientName, RoomID, "
                                      "StationID, SectionName, ItemID, Description, DoctorName, Amount, %1 "
                                      "FROM tbRadioDailyCensus WHERE UserID = ? AND PatientType = ? "
                                      "ORDER BY GroupKey, SubKey, TransDate, RequestNum")
                           .arg(keys),
                       {a.value(0).trimmed(), a.value(1).trimmed().toUpper()}, {"GroupKey", "SubKey"},
                       [](StreamRow&) { return true; });
}

// ---- Film consumption -----------------------------------------------------------------------

// spRadio_InOutDailyRep(day, user): replaces the user's daily film rows with
// the films used ("U") of the day, every section, as the films' report
// selects them.
Recordset prepareFilmConsumption(Connection& c, const QStringList& a) {
    const QDate day = requiredDate(a.value(0));
    const QString user = a.value(1).trimmed();
    const db::RowStream films =
        streamOf(c, QStringLiteral("spRadio_RptFilms"), {QString(), usText(day), usText(day), QStringLiteral("U")});
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioDailyWaste WHERE UserID = ?"), {user});
    insertFromStream(c,
                     QStringLiteral("tbRadioDailyWaste (UserID, Kind, RequestNum, TransDate, HospNum, PatientName, "
                                    "SectionName, Description, Quantity, PreparedAt)"),
                     QStringLiteral("?, 'U', COALESCE(s.RequestNum, ''), s.TransDate, COALESCE(s.HospNum, ''), "
                                    "COALESCE(s.PatientName, ''), COALESCE(s.SectionName, ''), "
                                    "COALESCE(s.Description, ''), s.Films, ?"),
                     {user, now}, films);
    t.commit();
    return {};
}

// ---- Admissions: census and discharges ------------------------------------------------------

// Replaces the day's rows of one kind: "A" and "S" the admissions in the
// house on the day (admitted by its end, not discharged before its end),
// "D" the admissions discharged that day. One statement in the database.
void prepareAdmissions(Connection& c, const QDate& day, const QString& kind) {
    const QDate next = day.addDays(1);
    const QString dayKey = day.toString(Qt::ISODate);
    const QDateTime now = c.serverNow();
    const QString doctor = QStringLiteral("COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')");
    QString sql = QStringLiteral("INSERT INTO tbAdmCensus (CensusDay, Kind, IdNum, HospNum, PatientName, Sex, RoomID, "
                                 "RoomClass, StationID, AdmDate, DcrDate, DoctorName, PreparedAt) "
                                 "SELECT ?, ?, COALESCE(p.IdNum, ''), COALESCE(p.HospNum, ''), "
                                 "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, ''), COALESCE(m.Sex, ''), "
                                 "COALESCE(p.RoomID, ''), COALESCE(rm.RoomClassID, ''), COALESCE(rm.StationID, ''), "
                                 "p.AdmDate, p.DcrDate, CASE WHEN %1 = ', ' THEN '' ELSE %1 END, ? "
                                 "FROM tbPatient p LEFT JOIN tbMaster m ON m.HospNum = p.HospNum "
                                 "LEFT JOIN tbCoRoom rm ON rm.RoomID = p.RoomID "
                                 "LEFT JOIN tbCoDoctor d ON d.DoctorID = p.AttendingDR1 ")
                      .arg(doctor);
    QVariantList params{dayKey, kind, now};
    if (kind == QLatin1String("D")) {
        sql += QStringLiteral("WHERE p.DcrDate >= ? AND p.DcrDate < ?");
        params << day << next;
    } else {
        sql += QStringLiteral("WHERE p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?)");
        params << next << next;
    }
    db::Transaction t(c);
    // The day's rows are every workstation's: a second preparation of the
    // day waits for the first's rows and replaces them (it would not see
    // them before their commit, and the report would read both sets).
    c.lockTable(QStringLiteral("tbAdmCensus"));
    c.execute(QStringLiteral("DELETE FROM tbAdmCensus WHERE CensusDay = ? AND Kind = ?"), {dayKey, kind});
    c.execute(sql, params);
    t.commit();
}

// sp_adm_censusallpatient / sp_adm_censusbystation(day, unused).
Recordset censusAll(Connection& c, const QStringList& a) {
    prepareAdmissions(c, requiredDate(a.value(0)), QStringLiteral("A"));
    return {};
}
Recordset censusByStation(Connection& c, const QStringList& a) {
    prepareAdmissions(c, requiredDate(a.value(0)), QStringLiteral("S"));
    return {};
}
// sp_Adm_DailyDischarges(day).
Recordset dailyDischarges(Connection& c, const QStringList& a) {
    prepareAdmissions(c, requiredDate(a.value(0)), QStringLiteral("D"));
    return {};
}

// spAdm_RptCensus(day, kind): the day's prepared rows of the kind; "S"
// grouped by station, the others by patient name.
db::RowStream rptAdmCensus(Connection& c, const QStringList& a) {
    const QString kind = a.value(1).trimmed().toUpper();
    const QString keys =
        sortKeys(c,
                 kind == QLatin1String("S")
                     ? QStringLiteral("(CASE WHEN COALESCE(StationID, '') = '' THEN '(NO STATION)' ELSE StationID END)")
                     : QString(),
                 QString());
    return keyedStream(QStringLiteral("SELECT IdNum, HospNum, PatientName, Sex, RoomID, RoomClass, StationID, "
                                      "AdmDate, DcrDate, DoctorName, %1 FROM tbAdmCensus "
                                      "WHERE CensusDay = ? AND Kind = ? ORDER BY GroupKey, SubKey, PatientName, IdNum")
                           .arg(keys),
                       {requiredDate(a.value(0)).toString(Qt::ISODate), kind}, {"GroupKey", "SubKey"},
                       [](StreamRow&) { return true; });
}

// ---- Fees, account types, radiation oncology ------------------------------------------------

// spRadio_RptDailyProfFees(day, include, discharged): the readers' fee lines
// charged on the day, every section, by reader; with include "1" the exam
// lines of the same day too. With discharged "1" instead the fee (and exam)
// lines of the admissions discharged that day, whenever charged.
db::RowStream rptDailyProfFees(Connection& c, const QStringList& a) {
    const QDate day = requiredDate(a.value(0));
    const QString kinds = a.value(1).trimmed() == QLatin1String("1") ? QStringLiteral("CF") : QStringLiteral("F");
    const bool discharged = a.value(2).trimmed() == QLatin1String("1");
    db::RowStream fees = streamOf(c, QStringLiteral("spRadio_RptCharges"),
                                  {QString(), discharged ? QStringLiteral("01/01/1900") : usText(day), usText(day),
                                   QStringLiteral("READER"), kinds, QString(), QString()});
    if (!discharged) return fees;
    // The admissions discharged that day (read before the rows).
    auto ids = std::make_shared<QSet<QString>>();
    const Recordset out =
        c.open(QStringLiteral("SELECT IdNum FROM tbPatient WHERE DcrDate >= ? AND DcrDate < ?"), {day, day.addDays(1)});
    for (int i = 0; i < out.rowCount(); ++i) ids->insert(out.textAt(i, "IdNum"));
    return kept(std::move(fees), [ids](FieldIndex& f, const QVariantList& row) {
        return ids->contains(Recordset::textOf(row[f("IdNum")]));
    });
}

// spRadio_RptAccountTypeSummary(revenue, day, account type): the section's
// requests of the day whose patients' accounts are of the type: "A" HMOs
// (company class "P"), "B" sponsor funds (class "F"), "C" corporate
// accounts (class "C"). By account, then exam.
db::RowStream rptAccountTypeSummary(Connection& c, const QStringList& a) {
    const QDate day = requiredDate(a.value(1));
    const QString letter = a.value(2).trimmed().toUpper();
    const QString cls = letter == QLatin1String("A")   ? QStringLiteral("P")
                        : letter == QLatin1String("B") ? QStringLiteral("F")
                        : letter == QLatin1String("C") ? QStringLiteral("C")
                                                       : QString();
    calls::RequestReportArgs q;
    q.RevenueID = a.value(0);
    q.FirstDay = usText(day);
    q.LastDay = usText(day);
    q.Order = QStringLiteral("COMPANY/ITEM");
    auto accounts = std::make_shared<QSet<QString>>();
    const Recordset co = c.open(QStringLiteral("SELECT AccountNum FROM tbCoCompany WHERE CompanyClass = ?"), {cls});
    for (int i = 0; i < co.rowCount(); ++i) accounts->insert(co.textAt(i, "AccountNum").toUpper());
    return kept(streamOf(c, QStringLiteral("spRadio_RptRequests"), q.toArgs()),
                [accounts](FieldIndex& f, const QVariantList& row) {
                    return accounts->contains(Recordset::textOf(row[f("Company")]).toUpper());
                });
}

// spRadio_RptRadOnco(start, end, procedure group, in-patients, order): the
// requests of the days of the radiation-oncology section (keyword, or
// revenue code where no section row names it, "RADONCO"). A procedure group other
// than "All Procedures" keeps the procedures whose name begins with it
// ("DAILY TREATMENT - ..."). in-patients: true ("True", "1", "-1") the
// admissions, false ("False", "0") the out-patients, empty both.
db::RowStream rptRadOnco(Connection& c, const QStringList& a) {
    const QString flag = a.value(3).trimmed().toUpper();
    QString type;
    if (flag == QLatin1String("TRUE") || flag == QLatin1String("1") || flag == QLatin1String("-1"))
        type = QStringLiteral("I");
    else if (flag == QLatin1String("FALSE") || flag == QLatin1String("0")) type = QStringLiteral("O");
    const QString group = a.value(2).trimmed().toUpper();
    calls::RequestReportArgs q;
    q.RevenueID = QStringLiteral("RADONCO");
    q.FirstDay = a.value(0);
    q.LastDay = a.value(1);
    q.Order = a.value(4);
    q.PatientType = type;
    db::RowStream r = streamOf(c, QStringLiteral("spRadio_RptRequests"), q.toArgs());
    if (group.isEmpty() || group == QLatin1String("ALL PROCEDURES")) return r;
    return kept(std::move(r), [group](FieldIndex& f, const QVariantList& row) {
        return Recordset::textOf(row[f("Description")]).trimmed().toUpper().startsWith(group);
    });
}

} // namespace
} // namespace daily_reports

void registerDailyReportProcedures() {
    using namespace daily_reports;
    db::procedures::add(QStringLiteral("spRadio_DailyIn"), dailyIn);
    db::procedures::add(QStringLiteral("spRadio_DailyOut"), dailyOut);
    db::procedures::add(QStringLiteral("spRadio_MonthlyIn"), monthlyIn);
    db::procedures::add(QStringLiteral("spRadio_MonthlyOut"), monthlyOut);
    db::procedures::addStream(QStringLiteral("spRadio_RptDailyCensus"), rptDailyCensus);
    db::procedures::add(QStringLiteral("spRadio_InOutDailyRep"), prepareFilmConsumption);
    db::procedures::add(QStringLiteral("sp_adm_censusallpatient"), censusAll);
    db::procedures::add(QStringLiteral("sp_adm_censusbystation"), censusByStation);
    db::procedures::add(QStringLiteral("sp_Adm_DailyDischarges"), dailyDischarges);
    db::procedures::addStream(QStringLiteral("spAdm_RptCensus"), rptAdmCensus);
    db::procedures::addStream(QStringLiteral("spRadio_RptDailyProfFees"), rptDailyProfFees);
    db::procedures::addStream(QStringLiteral("spRadio_RptAccountTypeSummary"), rptAccountTypeSummary);
    db::procedures::addStream(QStringLiteral("spRadio_RptRadOnco"), rptRadOnco);
}

} // namespace server
