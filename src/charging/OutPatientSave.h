#pragma once
// Saving an out-patient request: the charge slip number, the request,
// charge and doctor-fee rows of every line, the cash, ward-request and
// schedule updates, stock-out movements, sponsor-fund postings, the result
// e-mail addresses and the section's file number, all in ONE transaction.
// A failure rolls everything back (counters included), restores the
// session's department and reaches the caller as db::Error; nothing of the
// request stays behind, so the user can save again.
#include <platform/money.h>

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace charging {

// One line of the charge grid: its cells by column number (0 to 42).
struct SaveLine {
    QStringList cells;
    QString operator[](int col) const { return cells.value(col); }
};

// A supply of the supplies grid, tied to its exam's charge-grid row.
struct SaveSupply {
    QString RevenueID, ItemID, Quantity, Location, InventoryCode, ExamCode;
    int ExamRow = 0;
};

struct OutPatientSaveInput {
    // Window boxes, as typed.
    QString ORNo, HospNo, OPDNo, DoctorID, Doctor, RoomNo, LastName, FirstName, MiddleName, AccountNum;
    QString RadTechID, PReason, FileNumber;
    QString Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution, Reason, BriefHistory;
    bool Portable = false, Stat = false;
    std::array<QString, 3> EmailAdd;
    bool NursingRequest = false, SchedRequest = false;
    // The file number in the box is the series' proposal ("*New") that was
    // not stored yet: the save takes the series' next number atomically.
    bool FileNumberProposed = false;
    QVector<SaveLine> Lines; // charge-grid rows 1 to Rows-1
    QVector<SaveSupply> Supplies; // supplies-grid rows with an item code
};

struct OutPatientSaveResult {
    enum Status { Saved, NoEntries, NoQuantity, NoEmailAddress, InvalidEmailAddress, NotChargeable };
    Status status = Saved;
    int line = 0; // NoQuantity, NotChargeable: the charge-grid row at fault
    int emailBox = 0; // InvalidEmailAddress: the e-mail box at fault (0 to 2)
    QString exam; // NoQuantity, NotChargeable: its exam text (trimmed column 3)
    QString SlipNo; // the slip (or official receipt) number of the save
    QString ReaderSlipNo; // the separate reader-fee slip, when one was used
    QString FileNumber; // the file number stored, empty when none
};

// A paid request: the official-receipt number starts with "OR". Its slip is
// the receipt, and no reader's or professional fee is charged with it.
bool IsORSave(const QString& orNo);

// What the save charges for one line: its amount (column 6) and, on an exam
// line of a section outside a paid request, the reader's and professional
// fees it writes (each only to a named doctor and only above 0). The
// window's total is the sum of these over its lines, so it is what the
// charge slip(s) of the save list.
platform::Money ChargedAmount(const SaveLine& l, bool orSave);

// The checks before anything is written (entries, quantities, the e-mail
// address an e-mail charge needs, every address typed valid); Saved when the
// request may be saved.
OutPatientSaveResult CheckOutPatientSave(const OutPatientSaveInput& in);

// Checks, then saves in one transaction. Each exam line is charged under its
// own section (whichever section was current in the window), all lines of the
// save under one slip number; the session's department is given back after. Refusals come back as a status,
// with nothing written; database failures are thrown as db::Error after the
// rollback.
OutPatientSaveResult SaveOutPatientRequest(const OutPatientSaveInput& in);

} // namespace charging
