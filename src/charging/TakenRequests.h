#pragma once
// What a save of charges takes that another save may take first: the open
// line of a ward request, a booking, the paid line of an official receipt. Each is closed by one conditional
// statement inside the save's transaction, which reads it under the
// database's lock (a second workstation's statement waits for the first's
// transaction, then finds the line closed). A line that the save must take
// and finds no longer open refuses the save whole: SaveRefused, which the
// save runner turns into its refusal after rolling everything back. So two
// workstations handing over the same request charge it once, whichever
// goes first.
#include "ChargeRequest.h"

#include <QSet>
#include <QString>

namespace charging {

class RequestTaker {
public:
    // Closes the open line of the item in the ward request `requestNum`
    // (spRadio_InNurseUpdate). With `mustBeOpen` (the line came from that
    // ward request) a line no longer open refuses the save. A line already
    // closed by this save (the same item on two rows) is not closed again.
    void wardLine(const ChargeHeader& h, const RequestItem& l, int line, const QString& revenueID,
                  const QString& requestNum, bool mustBeOpen);
    // Closes the booking a line came from (its reference "S" and the
    // booking's number); one no longer open refuses the save.
    void booking(const ChargeHeader& h, const RequestItem& l, int line);
    // Closes the patient's earliest open booking of the line's exam. With
    // `mustBeOpen` (the window was opened with a booking of the exam) none
    // left open refuses the save.
    void earliestBooking(const ChargeHeader& h, const RequestItem& l, int line, bool mustBeOpen);
    // Marks the receipt's paid line of the item charged (spRadio_CashUpdate);
    // one that another save charged meanwhile refuses the save (an item not
    // on the receipt is charged as before). The same item on a second row
    // finds its line marked by this save, which is no refusal.
    void receiptLine(const ChargeHeader& h, const RequestItem& l, int line, const QString& revenueID);

    // The refusal of a save whose ward-request line or booking was taken meanwhile.
    [[noreturn]] static void refuseWardLine(const QString& requestNum, const RequestItem& l, int line);
    [[noreturn]] static void refuseBooking(const RequestItem& l, int line);
    [[noreturn]] static void refuseReceiptLine(const QString& receipt, const RequestItem& l, int line);

private:
    QSet<QString> closed_; // the ward lines this save closed
    QSet<QString> paid_; // the receipt's lines this save marked
};

} // namespace charging
