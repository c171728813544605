#pragma once
// The in-patient save variant: every charged line of the request under one
// new charge-slip number. Section exams become charge lines (with their
// reader's and professional fees), doctor's-fee lines doctors' fees,
// supplies outgoing stock-card movements; charged lines of a ward request
// mark it processed and a booked exam takes its booking (one taken
// meanwhile refuses the save, see TakenRequests.h); the patient's file
// number is kept. The pipeline
// (ChargeSave.h) runs it in one transaction: a failure leaves nothing
// written, no slip number used.
#include "ChargeLines.h"

#include <QString>
#include <QStringList>

namespace charging::inpatient {

// What the save charges for row `row` of the in-patient grid (read through
// its column map): the amount of a coded line and, on an exam line, the fees the department
// charges per item (only to a named doctor and above 0). The window's total
// is the sum of these.
platform::Money ChargedAmount(const ChargeLines& lines, int row);

// The quantity a coded line is charged for: the number at the start of its
// Quantity cell (0 when none). A line whose quantity is 0 cannot be saved.
double ChargedQuantity(const ChargeLine& line);

// The audit row of a save: "<what>HOSPNUM:<hospital number>; IDNUM:<admission>".
void LogInPatientSave(const QString& actingUser, const QString& what, const QString& hospNum, const QString& idNum);

} // namespace charging::inpatient
