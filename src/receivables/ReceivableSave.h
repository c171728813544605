#pragma once
// Saving a receivable entry: the checked lines of a billed patient's late
// charges under one document number, in ONE transaction: the charge rows
// (an admitted patient's as in-patient charges, any other visit's as
// out-patient charges, a paid batch under its official receipt), the
// doctors' fees, the request-only rows and stock-out movements of supplies,
// the standard supplies of each exam, and the account's receivable record.
// A failure rolls everything back, the counter included, and reaches the
// caller as db::Error; refusals come back as a status with nothing written.
#include <charging/ChargeColumns.h>
#include <charging/SaveRefusal.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace receivables {

// A standard supply of an exam line (the supplies grid).
struct ReceivableSupply {
    QString RevenueID, ItemID, Quantity, Location, InventoryCode, ExamCode;
    int ExamRow = 0; // the request-grid row of its exam
};

struct ReceivableEntry {
    // The window's boxes, as typed.
    QString ORNo, OPDNo, AdmNo, HospNo, RoomNo, DoctorID, Doctor, LastName, FirstName, MiddleName, AccountNum;
    QString Reason, BriefHistory;
    QString Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution;
    bool Portable = false, Stat = false;
    // The result e-mail addresses, main first; offered: the window shows its
    // e-mail panel (a save charging the e-mail fee then needs an address).
    std::array<QString, 3> Emails;
    bool EmailsOffered = false;
    QList<QStringList> Lines; // request-grid rows 1 .. last, cells by ReceivableColumn
    QList<ReceivableSupply> Supplies;
};

struct ReceivableSaveResult {
    enum Status { Saved, NoEntries, NoQuantity, NotChargeable, Refused };
    Status status = Saved;
    int line = 0; // NoQuantity, NotChargeable, Refused: the grid row at fault (0: none)
    QString message; // Refused: the charging save's own refusal
    charging::SaveRefusal refusal; // Refused: the refusal itself (its kind, the e-mail box at fault)
    QString exam; // its exam text, trimmed
    QString SlipNo; // the document number of the save
};

// An admitted patient: the visit number (trimmed) ends in a digit.
bool IsAdmitted(const QString& opdNo);

// The checks before anything is written: a line to save (a coded line; a
// code of blanks is none), every coded line's amount above 0 (outside a paid
// batch) and every coded line chargeable by its department.
ReceivableSaveResult CheckReceivableSave(const ReceivableEntry& e);

// Checks, then saves; the session's department is given back after.
ReceivableSaveResult SaveReceivable(const ReceivableEntry& e);

} // namespace receivables
