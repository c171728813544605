#pragma once
// The cash assessment save variant: the entry checks, then the assessment
// number, the patient's e-mail addresses, one row per coded line, the
// reader's fee rows and the audit row. The pipeline (ChargeSave.h) runs it
// in one transaction, so that a failure leaves nothing for the cashier to
// collect and gives the number back.
//
// The checks in order: a name, at least one coded line (the lines the save
// writes), a known requesting doctor ("0" for none), a positive quantity and
// amount on every coded line (NoQuantity; NoFee for a doctor-fee line), and,
// while e-mail details are on, a main address when a line is an e-mail
// charge (NoEmailAddress). A line's reader's fee gets its own row when the
// line has a reader (not empty, not "0") and the fee is above 0; otherwise it
// is not charged. With unified sections each line's department is made
// current before its row; the audit row names the department the save began
// in.
#include <QString>

namespace charging {

// The doctor-fee departments: their lines carry the typed fee as 1 x fee.
bool IsDoctorFeeDepartment(const QString& dept);

} // namespace charging
