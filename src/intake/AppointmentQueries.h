#pragma once
// Statements of the ultrasound appointments. Database errors are db::Error.
#include <db/recordset.h>

#include <QDate>
#include <QString>

namespace intake {

// An appointment as the entry window sends it; the date is sent "mm/dd/yyyy".
struct AppointmentEntry {
    QString patientName, procedure, doctor, time, contactNo;
    QDate date;
};

// The section's appointments to attend to (PatientNo, PatientName,
// Procedure, Doctor, AppDate, Time, ContactNo); no row when none.
db::Recordset AppointmentsToAttend(const QString& revenueID);
// The section's appointments whose patient name holds the text (the same
// columns with AppointmentDate for AppDate, and Recordedby).
db::Recordset SearchAppointments(const QString& name, const QString& revenueID);
// Books a new appointment (empty number) or corrects the open appointment
// with that number; typed texts are trimmed, apostrophes become backticks.
void SaveAppointment(const AppointmentEntry& entry, const QString& actingEmployee, const QString& revenueID,
                     const QString& number);
// Marks an open appointment present ("P") or revoked ("R").
void SetAppointmentStatus(const QString& status, const QString& number);

} // namespace intake
