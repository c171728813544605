/*
 * Sends the ultrasound appointment look-ups and writes to stored procedures, one call per
 * function. Free text typed by the user goes through typedText, which trims it and then backticks
 * it. The search name is backticked but not trimmed, and the section, status and number are passed
 * as given.
 */
#include "AppointmentQueries.h"

#include <db/db.h>
#include <platform/backtick.h>

namespace intake {

namespace {
QString typedText(const QString& text) { return platform::Backticked(text.trimmed()); }
} // namespace

db::Recordset AppointmentsToAttend(const QString& revenueID) {
    return db::call(QStringLiteral("Vizivedur..spUltra_GetAppointment"), {revenueID});
}

db::Recordset SearchAppointments(const QString& name, const QString& revenueID) {
    return db::call(QStringLiteral("Vizivedur..spUltra_SearchAppointment"), {platform::Backticked(name), revenueID});
}

void SaveAppointment(const AppointmentEntry& e, const QString& actingEmployee, const QString& revenueID,
                     const QString& number) {
    // The procedure takes positional arguments in this order. The date goes month first with a
    // four-digit year, while the time and number are only trimmed, not backticked.
    db::call(QStringLiteral("Vizivedur..spUltra_Appointment"),
             {typedText(e.patientName), typedText(e.procedure), typedText(e.doctor),
              e.date.toString(QStringLiteral("MM/dd/yyyy")), e.time.trimmed(), typedText(e.contactNo), actingEmployee,
              revenueID, number.trimmed()});
}

void SetAppointmentStatus(const QString& status, const QString& number) {
    db::call(QStringLiteral("Vizivedur..spUltra_AppointmentStatus"), {status, number});
}

} // namespace intake
