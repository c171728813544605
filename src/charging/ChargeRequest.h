#pragma once
// A charge request as every charging window saves it: one header (the
// patient, the visit, the doctors, the reason, the e-mail addresses and the
// request's flags) and its typed lines. The windows fill it from their boxes
// and grids; the save pipeline (ChargeSave.h) writes it.
#include "ChargeLines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace charging {

// A standard supply of a line, issued from stock when the line is charged.
struct LineSupply {
    QString RevenueID, ItemID, Quantity, Location, InventoryCode;
};

// A line of the request: the grid's charge line, the grid row it came from
// (for the window to point at a refused line) and its supplies.
struct RequestItem : ChargeLine {
    int Row = 0;
    QList<LineSupply> Supplies;
};

struct ChargeHeader {
    QString Receipt; // the official receipt of a paid request ("OR..."), else a reference or empty
    QString HospNum, IdNum, RoomID, AccountNum;
    QString LastName, FirstName, MiddleName;
    QString DoctorID, DoctorName; // the requesting doctor ("0": none)
    QString RadTechID, PerformReason;
    QString Reason, BriefHistory, Remarks;
    QString Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution;
    std::array<QString, 3> Emails; // the result e-mail addresses, main first
    QString FileNumber;
    QString ActingUser; // who saves: the confirmed employee where one is asked, else the logged-in user
    QString WardRequest; // the ward request loaded into the window (a line's own is its Reference)
    // A window opened with bookings: the exam code of each booking it was
    // opened with (a code twice for two bookings of the exam).
    QStringList BookedItems;
};

struct ChargeFlags {
    bool Portable = false, Stat = false;
    bool NursingRequest = false, SchedRequest = false; // the lines came from a ward request or a booking
    // A line's Reference is the ward request it came from: the save takes
    // that request's open line of the exam, and is refused when it is no
    // longer open (charged or sent for payment meanwhile).
    bool WardLines = false;
    // The file number is the series' proposal, taken from the series when saved.
    bool FileNumberProposed = false;
    // The window offers the e-mail boxes: the addresses typed replace the stored ones.
    bool EmailsOffered = false;
    // The out-patients' type is chosen (site NUVOL numbers assessments by it).
    bool OutPatientType = false;
};

struct ChargeRequest {
    ChargeHeader Header;
    ChargeFlags Flags;
    QVector<RequestItem> Lines;

    // The patient's name as the rows keep it: "LAST, FIRST MIDDLE".
    QString patientName() const;
    bool anyCoded() const;
};

} // namespace charging
