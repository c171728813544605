#pragma once
// Saving an in-patient request: every charged line of the request under one
// new charge-slip number, in one transaction. Section exams become charge
// lines (with their reader's and professional fees), doctor's-fee lines
// doctors' fees, supplies outgoing stock-card movements; charged lines of a
// ward request mark it processed; the patient's file number is kept.
//
// The window reads its controls and grid into an InPatientRequest, makes its
// checks, then calls SaveInPatientRequest. A failure throws db::Error and
// leaves nothing written: no charge line, no stock movement, no slip number
// used (the counter is taken inside the same transaction).
#include "ChargeLines.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace charging::inpatient {

// A standard supply of a line, issued from stock when the line is charged.
struct LineSupply {
    QString RevenueID, ItemID, Quantity, Location, InventoryCode;
};

struct RequestLine {
    QString Department, Code, Exam, Quantity, Amount, Classification, RegularPrice, Location, InventoryCode, RequestNum,
        Reader, ReaderFee, PF, PFFee, Priority;
    std::array<QString, 7> Films;
    QList<LineSupply> Supplies;
};

struct InPatientRequest {
    QString HospNum, IdNum, RoomID, LastName, FirstName, MiddleName, FileNumber;
    // The file number is the series' proposal, taken from the series when saved.
    bool FileNumberProposed = false;
    QString DoctorID, DoctorName, RadTechID;
    QString Reason, BriefHistory, PReason;
    QString Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution;
    bool Portable = false, Stat = false;
    bool NursingRequest = false, SchedRequest = false;
    // The patient's result e-mail addresses (positions 0 to 2) when the
    // window offers them: they replace the stored ones. Unset: untouched.
    std::optional<QStringList> EmailAddresses;
    QString ActingUser; // the confirmed employee when the department asks for one, else the logged-in user
    QList<RequestLine> Lines;
};

// The kind of a line by its department, with the current section's revenue code.
enum class LineKind { Exam, DoctorFee, Supply, None };
LineKind KindOf(const RequestLine& line, const QString& currentRevenueID);

// What the save charges for row `row` of the in-patient grid (read through
// its column map): the amount of a coded line and, on an exam line, the fees the department
// charges per item (only to a named doctor and above 0). The window's total
// is the sum of these.
platform::Money ChargedAmount(const ChargeLines& lines, int row);

// The quantity a coded line is charged for: the number at the start of its
// Quantity cell (0 when none). A line whose quantity is 0 cannot be saved.
double ChargedQuantity(const RequestLine& line);

// Writes the request; returns the charge-slip number. With unified sections
// each line's section becomes current for its line (and stays so after).
QString SaveInPatientRequest(const InPatientRequest& request);

// The patient's stored e-mail addresses in their order (three texts, empty where none).
QStringList StoredEmailAddresses(const QString& hospNum);

// The audit row of a save: "<what>HOSPNUM:<hospital number>; IDNUM:<admission>".
void LogInPatientSave(const QString& actingUser, const QString& what, const QString& hospNum, const QString& idNum);

} // namespace charging::inpatient
