#pragma once
// The out-patient save variant: the charge slip number, the request, charge
// and doctor-fee rows of every line, the cash, ward-request and schedule
// updates, stock-out movements, sponsor-fund postings, the result e-mail
// addresses and the section's file number. The pipeline (ChargeSave.h) runs
// it in one transaction; a failure rolls everything back (counters
// included) and gives the session its department back. A ward-request line
// or a booking taken meanwhile refuses the save (TakenRequests.h).
#include "ChargeRequest.h"

#include <platform/money.h>

namespace charging {

// A paid request: the official-receipt number starts with "OR". Its slip is
// the receipt, and no reader's or professional fee is charged with it.
bool IsORSave(const QString& orNo);

// What the save charges for one line: its amount and, on an exam line of a
// section outside a paid request, the reader's and professional fees it
// writes (each only to a named doctor and only above 0). The window's total
// is the sum of these over its lines, so it is what the charge slip(s) of
// the save list.
platform::Money ChargedAmount(const ChargeLine& l, bool orSave);

} // namespace charging
