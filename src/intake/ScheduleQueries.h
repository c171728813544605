#pragma once
// Statements of the exam schedule: bookings written, listed and cancelled.
#include <db/recordset.h>

#include <QDate>
#include <QString>

namespace intake::schedule {

// Books one exam (day "MM/DD/YYYY", time "hh:mm:ss") for the patient.
void SaveBooking(const QString& day, const QString& time, const QString& hospNum, const QString& idNum,
                 const QString& examID, const QString& employee, const QString& revenueID, const QString& doctorID);

// The department's open bookings of the days from .. to (spRadio_GetSchedule;
// its columns by position: see ScheduleColumn).
db::Recordset Bookings(const QString& revenueID, const QDate& from, const QDate& to);

enum ScheduleColumn {
    scHospNum = 3,
    scIdNum = 4,
    scItemID = 8,
    scSequence = 9,
    scAge = 11,
    scLastName = 12,
    scFirstName = 13,
    scMiddleName = 14,
    scBirthDate = 15,
    scDoctorID = 16,
    scGender = 17,
    scHouse = 18,
    scTown = 19,
    scCivilStatus = 20,
    scBarangay = 21
};

// Cancels one booking of the department (status "C"); the number of bookings cancelled.
int CancelBooking(const QString& sequence, const QString& revenueID);

} // namespace intake::schedule
