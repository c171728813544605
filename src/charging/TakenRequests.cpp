/*
 * Takes ward-request lines, bookings and receipt lines for one save, each with a single database
 * call. A line that was already taken throws SaveRefused carrying a TakenMeanwhile refusal and the
 * row index. A RequestTaker lasts one save. Its two sets remember the ward and receipt keys it
 * already handled, so the same item on a second row is not refused.
 */
#include "TakenRequests.h"

#include "SaveRefusal.h"

#include <db/db.h>
#include <platform/convert.h>

namespace charging {

namespace {
// An exam without a name is identified by its trimmed code in refusal messages.
QString takenExamName(const RequestItem& l) {
    const QString exam = platform::Trim(l.Exam);
    return exam.isEmpty() ? platform::Trim(l.Code) : exam;
}
} // namespace

void RequestTaker::refuseWardLine(const QString& requestNum, const RequestItem& l, int line) {
    throw SaveRefused{Refuse(SaveRefusal::TakenMeanwhile,
                             QStringLiteral("Ward request ") + requestNum + QStringLiteral(" (") + takenExamName(l) +
                                 QStringLiteral(") was already charged or sent for payment from another "
                                                "workstation. Nothing was saved."),
                             line)};
}

void RequestTaker::refuseBooking(const RequestItem& l, int line) {
    throw SaveRefused{Refuse(SaveRefusal::TakenMeanwhile,
                             QStringLiteral("The booking of ") + takenExamName(l) +
                                 QStringLiteral(" was already charged from another workstation. Nothing was saved."),
                             line)};
}

void RequestTaker::refuseReceiptLine(const QString& receipt, const RequestItem& l, int line) {
    throw SaveRefused{Refuse(SaveRefusal::TakenMeanwhile,
                             QStringLiteral("The payment of ") + takenExamName(l) + QStringLiteral(" under receipt ") +
                                 receipt +
                                 QStringLiteral(" was already charged from another workstation. Nothing was saved."),
                             line)};
}

void RequestTaker::wardLine(const ChargeHeader& h, const RequestItem& l, int line, const QString& revenueID,
                            const QString& requestNum, bool mustBeOpen) {
    // The parts are joined by the 0x1F control character, so code A1 with revenue 2 cannot collide
    // with code A with revenue 12.
    const QString key = platform::Trim(l.Code) + QLatin1Char('\x1f') + revenueID + QLatin1Char('\x1f') + requestNum;
    if (closed_.contains(key)) return;
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR..spRadio_InNurseUpdate"),
                                     {h.HospNum, h.IdNum, l.Code, revenueID, requestNum});
    // An empty result counts as 0 closed. A positive Closed records the key; otherwise only a
    // mustBeOpen line refuses.
    const int closed = r.isEmpty() ? 0 : r.toInt(QStringLiteral("Closed"));
    if (closed > 0) closed_.insert(key);
    else if (mustBeOpen) refuseWardLine(requestNum, l, line);
}

void RequestTaker::receiptLine(const ChargeHeader& h, const RequestItem& l, int line, const QString& revenueID) {
    // The receipt goes as typed; the procedure trims it.
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR..spRadio_CashUpdate"), {h.Receipt, l.Code, revenueID});
    const QString key = platform::Trim(l.Code) + QLatin1Char('\x1f') + revenueID;
    if (paid_.contains(key)) return;
    // A refusal needs a returned row with Taken 0 and Charged above 0. An empty result, as for an
    // item not on the receipt, passes and the key is recorded.
    if (!r.isEmpty() && r.toInt(QStringLiteral("Taken")) == 0 && r.toInt(QStringLiteral("Charged")) > 0)
        refuseReceiptLine(platform::Trim(h.Receipt), l, line);
    paid_.insert(key);
}

void RequestTaker::booking(const ChargeHeader& h, const RequestItem& l, int line) {
    const QString ref = platform::Trim(l.Reference);
    // Only references starting with S are bookings. For example, "S42" matches ScheduleID 42
    // through its text form. Zero affected rows, meaning the booking is already X or C or absent,
    // refuses.
    if (!ref.startsWith(QLatin1Char('S'))) return;
    if (db::execute(
            QStringLiteral("UPDATE tbRadioSchedule SET Status = 'X' WHERE IDNum = ? "
                           "AND CAST(ScheduleID AS VARCHAR(20)) = ? AND COALESCE(Status, '') NOT IN ('X', 'C')"),
            {platform::Trim(h.IdNum), ref.mid(1)}) == 0)
        refuseBooking(l, line);
}

void RequestTaker::earliestBooking(const ChargeHeader& h, const RequestItem& l, int line, bool mustBeOpen) {
    // The outer condition re-checks the status on the chosen row, so a row already set to X or C
    // counts as zero affected rows.
    const int taken = db::execute(
        QStringLiteral("UPDATE tbRadioSchedule SET Status = 'X' WHERE ScheduleID = (SELECT MIN(ScheduleID) "
                       "FROM tbRadioSchedule WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? "
                       "AND COALESCE(Status, '') NOT IN ('X', 'C')) AND COALESCE(Status, '') NOT IN ('X', 'C')"),
        {platform::Trim(h.IdNum), l.Department, l.Code});
    // Without mustBeOpen, finding no open booking is accepted without a refusal.
    if (taken == 0 && mustBeOpen) refuseBooking(l, line);
}

} // namespace charging
