#pragma once
// A section's file-number series (counter and prefix of the set-up row) and
// the patients' stored numbers. Database errors are db::Error.
#include <QString>

namespace charging {

// The series prefix and the counter plus one, with no codes in front; empty
// when the section has no series. A counter that is not a number is an error.
QString NextNumberOfSeries(const QString& revenueID);

// Takes the series' next number atomically (two workstations never get the
// same one), skipping numbers already stored for another patient of the
// section; formed as the panel's proposal is formed (codes, prefix, number). Must run inside the
// caller's transaction so that a failed save gives the number back.
QString TakeFileNumber(const QString& revenueID, const QString& idNum, const QString& hospNum);

// Stores the patient's number of the section (trimmed values). Must run inside
// the caller's transaction: the section's file numbers are locked, and a
// number another patient of the section holds by now is refused with a
// db::Error (the caller's save rolls back whole). The patient's own number,
// kept as it is, always passes, even where old data gave it to two patients.
void StoreFileNumber(const QString& revenueID, const QString& fileNum, const QString& hospNum, const QString& lastName,
                     const QString& firstName, const QString& middleName);

// The audit row of a request window's save (BUILD_FILE's user-update log):
// the acting employee, the current department's form and the remark.
void LogRequestSave(const QString& actingUser, const QString& remark);

// Stores the patient's number and moves the section's counter on, in one
// transaction.
void StoreFileNumberAndAdvance(const QString& revenueID, const QString& fileNum, const QString& hospNum,
                               const QString& lastName, const QString& firstName, const QString& middleName);

// The patient a number of the section is stored for, and the running control
// number the register gave the number when it was stored (0 for none).
struct FileNumberOwner {
    bool found = false;
    QString HospNum, LastName, FirstName, MiddleName;
    qlonglong ControlNum = 0;
};
FileNumberOwner FindFileNumber(const QString& revenueID, const QString& fileNum);

// The number offered in place of another patient's: the owner's control
// number plus one in at least ten digits, zeros in front, with no codes.
QString ComputerGeneratedFileNumber(const FileNumberOwner& owner);

// The codes put in front of a number of the series for the patient of visit
// `idNum`: the foundation code for a foundation patient, then the HMO code
// for an HMO visit.
QString FileNumberCodes(const QString& idNum);
// The patient's stored number of the section; empty when none.
QString PatientFileNumber(const QString& revenueID, const QString& hospNum);

} // namespace charging
