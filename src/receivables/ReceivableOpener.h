#pragma once
// The main window's opener of the receivable entry: for a user whose rights
// include "A" or "S", the billed-patient search, modally; any other user is
// told "Unauthorized Access.".
namespace receivables {

void OpenReceivableEntry();

} // namespace receivables
