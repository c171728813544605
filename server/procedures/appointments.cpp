// Server procedures of the ultrasound appointments: booking (and correcting)
// an appointment, the section's appointments to attend to, the search by
// patient name, and marking an appointment present or revoked.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>

#include <algorithm>
#include <numeric>

namespace server {

using db::Connection;
using db::Recordset;

namespace {

[[noreturn]] void appointmentRefused(const QString& text) { throw db::Error(db::Error::Statement, text); }

const char* kAppointmentColumns =
    "SELECT AppointmentID, PatientName, ProcedureName, Doctor, AppointmentDate, AppointmentTime, "
    "ContactNo, RecordedBy FROM tbUltraAppointment ";

// An appointment's time as typed ("hh:mm AM/PM") as the seconds of its day,
// for the order of a day's appointments; a text that is no time comes after
// the day's times.
int appointmentSeconds(const QString& time) {
    if (!platform::IsDate(time)) return 24 * 3600;
    return platform::CDate(time).time().msecsSinceStartOfDay() / 1000;
}

// The rows as the lists read them: every value a text, the date "mm/dd/yyyy".
// `r` comes by date and number; a day's appointments are put in the order of
// their times (the stored text does not sort so: "01:30 PM" < "08:00 AM").
Recordset appointmentRows(const Recordset& r, const QString& dateColumn, bool withRecorder) {
    QStringList fields{QStringLiteral("PatientNo"),
                       QStringLiteral("PatientName"),
                       QStringLiteral("Procedure"),
                       QStringLiteral("Doctor"),
                       dateColumn,
                       QStringLiteral("Time"),
                       QStringLiteral("ContactNo")};
    if (withRecorder) fields << QStringLiteral("Recordedby");
    QList<std::pair<QDate, int>> keys;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QVariant date = r.valueAt(i, 4);
        keys.append({date.isNull() ? QDate() : date.toDateTime().date(),
                     appointmentSeconds(r.textAt(i, QStringLiteral("AppointmentTime")))});
    }
    QList<int> order(r.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    QList<QVariantList> rows;
    for (const int i : order) {
        const QVariant date = r.valueAt(i, 4);
        QVariantList row{r.textAt(i, QStringLiteral("AppointmentID")),
                         r.textAt(i, QStringLiteral("PatientName")),
                         r.textAt(i, QStringLiteral("ProcedureName")),
                         r.textAt(i, QStringLiteral("Doctor")),
                         date.isNull() ? QString() : date.toDateTime().date().toString(QStringLiteral("MM/dd/yyyy")),
                         r.textAt(i, QStringLiteral("AppointmentTime")),
                         r.textAt(i, QStringLiteral("ContactNo"))};
        if (withRecorder) row << r.textAt(i, QStringLiteral("RecordedBy"));
        rows << row;
    }
    return Recordset(fields, rows);
}

// spUltra_GetAppointment(revenue code): the section's open appointments
// from today on, soonest first.
Recordset getAppointment(Connection& c, const QStringList& a) {
    const QDate today = c.serverNow().date();
    return appointmentRows(
        c.open(QLatin1String(kAppointmentColumns) + QStringLiteral("WHERE RevenueID = ? AND COALESCE(Status, '') = '' "
                                                                   "AND AppointmentDate >= ? ORDER BY AppointmentDate, "
                                                                   "AppointmentTime, AppointmentID"),
               {a.value(0).trimmed(), QDateTime(today, QTime(0, 0))}),
        QStringLiteral("AppDate"), false);
}

// spUltra_SearchAppointment(name, revenue code): the section's open
// appointments whose patient name holds the text (every open one for an
// empty text), by date.
Recordset searchAppointment(Connection& c, const QStringList& a) {
    return appointmentRows(c.open(QLatin1String(kAppointmentColumns) +
                                      QStringLiteral("WHERE RevenueID = ? AND COALESCE(Status, '') = '' AND ") +
                                      likeColumn(QStringLiteral("PatientName")) +
                                      QStringLiteral(" ORDER BY AppointmentDate, AppointmentID"),
                                  {a.value(1).trimmed(), containsPattern(a.value(0).trimmed())}),
                           QStringLiteral("AppointmentDate"), true);
}

// spUltra_Appointment(name, procedure, doctor, date mm/dd/yyyy, time,
// contact, employee, revenue code[, appointment number]): books a new
// appointment, or corrects the open appointment whose number is given.
Recordset saveAppointment(Connection& c, const QStringList& a) {
    const QString name = a.value(0).trimmed();
    if (name.isEmpty()) appointmentRefused(QStringLiteral("An appointment needs the patient's name."));
    const std::optional<QDate> date = dateArg(a.value(3));
    if (!date) appointmentRefused(QStringLiteral("An appointment needs its date."));
    const QVariant when = QDateTime(*date, QTime(0, 0));
    const QString number = a.value(8).trimmed();
    if (number.isEmpty()) {
        c.execute(QStringLiteral("INSERT INTO tbUltraAppointment (RevenueID, PatientName, ProcedureName, Doctor, "
                                 "AppointmentDate, AppointmentTime, ContactNo, RecordedBy) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {a.value(7).trimmed(), name, a.value(1).trimmed(), a.value(2).trimmed(), when, a.value(4).trimmed(),
                   a.value(5).trimmed(), a.value(6).trimmed()});
        return {};
    }
    const int changed =
        c.execute(QStringLiteral("UPDATE tbUltraAppointment SET PatientName = ?, ProcedureName = ?, "
                                 "Doctor = ?, AppointmentDate = ?, AppointmentTime = ?, ContactNo = ?, "
                                 "RecordedBy = ? WHERE AppointmentID = ? AND RevenueID = ? "
                                 "AND COALESCE(Status, '') = ''"),
                  {name, a.value(1).trimmed(), a.value(2).trimmed(), when, a.value(4).trimmed(), a.value(5).trimmed(),
                   a.value(6).trimmed(), number.toLongLong(), a.value(7).trimmed()});
    if (changed != 1) appointmentRefused(QStringLiteral("Appointment %1 is no longer open.").arg(number));
    return {};
}

// spUltra_AppointmentStatus(status "P" or "R", appointment number): the
// patient came, or the appointment was revoked. Only an open appointment changes.
Recordset appointmentStatus(Connection& c, const QStringList& a) {
    const QString status = a.value(0).trimmed().toUpper();
    if (status != QLatin1String("P") && status != QLatin1String("R"))
        appointmentRefused(QStringLiteral("Unknown appointment status \"%1\".").arg(a.value(0)));
    const int changed = c.execute(QStringLiteral("UPDATE tbUltraAppointment SET Status = ? WHERE AppointmentID = ? "
                                                 "AND COALESCE(Status, '') = ''"),
                                  {status, a.value(1).trimmed().toLongLong()});
    if (changed != 1) appointmentRefused(QStringLiteral("Appointment %1 is no longer open.").arg(a.value(1).trimmed()));
    return {};
}

} // namespace

void registerAppointmentProcedures() {
    db::procedures::add(QStringLiteral("spUltra_GetAppointment"), getAppointment);
    db::procedures::add(QStringLiteral("spUltra_SearchAppointment"), searchAppointment);
    db::procedures::add(QStringLiteral("spUltra_Appointment"), saveAppointment);
    db::procedures::add(QStringLiteral("spUltra_AppointmentStatus"), appointmentStatus);
}

} // namespace server
