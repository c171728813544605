#pragma once
// The rules every charge window and its save share about a line's
// department: which departments are doctors' fees, and what kind of line the
// save makes of a line (an exam of the current section, a doctor's fee, a
// supply, or nothing it can charge).
#include "ChargeLines.h"

#include <calls/feedepartments.h>

#include <QString>

namespace charging {

// The doctor-fee departments (calls::FeeDepartments, blanks around the code
// ignored): their lines carry the typed fee as 1 x fee.
using calls::IsDoctorFeeDepartment;

// The kind of a line by its department, with the current section's revenue
// code: the section's own exam, a doctor's fee, a supply (a line with a stock
// location), or none of these.
enum class LineKind { Exam, DoctorFee, Supply, None };
LineKind KindOf(const ChargeLine& line, const QString& currentRevenueID);

} // namespace charging
