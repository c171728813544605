#pragma once
// Statements of the cash patients and the fill of the out-patient request
// window as a paid cash request. Database errors are db::Error.
#include <db/recordset.h>

#include <QString>

namespace intake {

// The section's paid items still to be taken into a request (ORNumber,
// PatientName, ItemID, ItemDescription, Amount) whose patient name starts
// with the filter.
db::Recordset CashList(const QString& sectionNumber, const QString& filter);
// The walk-in patients whose last name starts with the text, in the columns
// the cash patient window reads by position (number, registration number,
// last, first and middle name, house and street, barangay, town, birth
// date, age, civil status, sex).
db::Recordset CashWalkInPatients(const QString& name);
// The receipt's paid items in the section (Code, Description, Price,
// Quantity, Amount).
db::Recordset ReceiptExams(const QString& orNumber, const QString& sectionNumber);
// The picked patient of an admission or visit: master record, age, room and
// attending doctor (AttendingDrID, AttendingDr); no row when unknown.
db::Recordset CashPatientRecord(const QString& idNum);

// A patient as a cash request takes him.
struct CashPatient {
    QString idNum, hospNum, lastName, firstName, middleName, roomNo, birthDate, age, sex, civilStatus, house, barangay,
        town, doctorID, doctor;
    bool admitted = false; // the caption reads "In-Patient Cash Request Entry"
};

// Fills the out-patient request window (loading it afresh) with the patient
// and the receipt's paid exams, as a cash request under the receipt's
// number; the caller then shows it. A receipt without exams in the section
// or a patient without a number is refused with a message, and the window
// is not left loaded: a paid patient is never charged again as an ordinary
// out-patient. Returns whether the window was filled.
bool FillCashRequest(const CashPatient& patient, const QString& orNumber);

} // namespace intake
