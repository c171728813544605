#pragma once
// Saving a cash assessment of the assessment window: the entry checks, then
// the assessment number, the patient's e-mail addresses, one row per coded
// line, the reader's fee rows and the audit row, all in one transaction, so
// that a failure leaves nothing for the cashier to collect and gives the
// number back.
#include <QString>
#include <QStringList>
#include <QVector>

namespace charging {

struct AssessSaveLine {
    QString Department, Code, Particular, Quantity, Amount; // grid columns 1, 2, 3, 5, 6
    QStringList Films; // columns 13 to 19 (seven texts)
    QString ReaderID, ReaderFee; // columns 26 and 28
};

struct AssessSaveEntry {
    QString LastName, FirstName, MiddleName, IdNum, HospNum;
    QString DoctorID = QStringLiteral("0"), DoctorName;
    QString Reason, BriefHistory, Remarks;
    QString RadTechID; // the performing technologist (sites VX and DROMEK)
    bool OutPatient = false; // the out-patients' type (site NUVOL's numbering)
    QStringList Emails; // the three e-mail boxes, main address first
    QVector<AssessSaveLine> Lines;
};

// Why an entry cannot be saved.
enum class AssessRefusal { None, NoName, NoEntries, UnknownDoctor, NoQuantity, NoFee, EmailRequired };

struct AssessCheck {
    AssessRefusal refusal = AssessRefusal::None;
    QString message;
    int line = -1; // the line refused (NoQuantity, NoFee), index into Lines
    explicit operator bool() const { return refusal == AssessRefusal::None; }
};

// The doctor-fee departments: their lines carry the typed fee as 1 x fee.
bool IsDoctorFeeDepartment(const QString& dept);

// The checks in order: a name, at least one coded line (the lines the save
// writes), a known requesting doctor ("0" for none), a positive quantity and
// amount on every coded line (NoQuantity; NoFee for a doctor-fee line), and, while e-mail details
// are on, a main address when a line is an e-mail charge. Reads the doctor
// list and the e-mail charge flags (db::Error on failure).
AssessCheck CheckAssessment(const AssessSaveEntry& entry);

// Whether any coded line is an e-mail service charge (only while the e-mail
// details setting is on).
bool HasEmailCharge(const AssessSaveEntry& entry);

// Checks the entry (nothing is written when it is refused: the refusal comes
// back in `check` and the result is empty), then writes the assessment and
// returns its number. A line's reader's fee gets its own row when the line
// has a reader (not empty, not "0") and the fee is above 0; otherwise it is
// not charged.
// With unified sections each line's department is made
// current before its row; the department the save began in is current again
// afterwards (also on failure), and the audit row names it. db::Error reaches the caller
// with everything rolled back.
QString SaveAssessment(const AssessSaveEntry& entry, AssessCheck* check = nullptr);

} // namespace charging
