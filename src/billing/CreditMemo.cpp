#include "CreditMemo.h"

#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/money.h>

namespace billing {

using platform::Money;
using platform::Trim;

db::Recordset CancelledRequests(const QString& orNum) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_SearchRequestCancel_CM"), {Trim(orNum)});
}

EarlierIssue EarlierCreditMemo(const QString& orNum) {
    const db::Recordset r = db::open(QStringLiteral("SELECT m.CsNum, v.AdviseNo FROM tbRadCreditMemo m LEFT OUTER JOIN "
                                                    "tbCashCreditAdvise v ON m.OrNum = v.ORNumber WHERE m.OrNum = ?"),
                                     {orNum});
    EarlierIssue e;
    e.found = !r.isEmpty();
    if (e.found) e.AdviseNo = r.text(QStringLiteral("AdviseNo"));
    return e;
}

namespace {
bool alreadyCredited(const QString& orNum, const QString& itemID) {
    return db::open(QStringLiteral("SELECT COUNT(*) FROM tbCashCreditAdvise WHERE ORNumber = ? AND ItemID = ?"),
                    {Trim(orNum), Trim(itemID)})
               .valueAt(0, 0)
               .toInt() > 0;
}
} // namespace

CreditMemoResult IssueCreditMemo(const QString& orNum, const QString& patientName, const QVector<CreditLine>& lines,
                                 const QString& userID) {
    CreditMemoResult r;
    if (lines.isEmpty()) {
        r.status = CreditMemoResult::NothingMarked;
        return r;
    }
    for (const CreditLine& l : lines)
        if (alreadyCredited(orNum, l.ItemID)) {
            r.status = CreditMemoResult::Duplicate;
            r.ItemID = Trim(l.ItemID);
            return r;
        }
    try {
        db::Transaction t(db::connection());
        const db::Recordset n = db::call(QStringLiteral("BILLING..spCash_TakeCMAdviseNum"), QStringList());
        if (n.isEmpty())
            throw db::Error(db::Error::Statement,
                            QStringLiteral("There is no credit memo counter in the billing database."));
        const QString counter = Trim(n.text(QStringLiteral("CMAdvisenum")));
        db::execute(QStringLiteral("DELETE FROM tbRadCreditMemo WHERE OrNum = ?"), {orNum});
        db::execute(QStringLiteral("DELETE FROM tbRadCreditMemo WHERE UserID = ?"), {userID});
        for (const CreditLine& l : lines) {
            r.AdviseNo = l.RevenueID + counter;
            const Money amount = Money::fromText(l.Amount);
            db::call(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                     {l.RevenueID, r.AdviseNo, Trim(orNum), patientName, Trim(l.ItemID), amount.toString(),
                      Trim(l.Quantity), amount.toString(), userID});
            db::call(QStringLiteral("VIZIVEDUR..spRadio_CancelCMProcedure"), {l.RevenueID, l.CsNum});
            db::execute(QStringLiteral("INSERT INTO tbRadCreditMemo (UserID, CsNum, ItemID, "
                                       "Itemdesc, RevenueID, Amount, "
                                       "Quantity, OrNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {userID, l.CsNum, l.ItemID, l.Description, l.RevenueID, amount.toVariant(),
                         Money::fromText(l.Quantity).toVariant(), orNum});
        }
        t.commit();
    } catch (const db::Error& e) {
        r.status = CreditMemoResult::Failed;
        r.AdviseNo.clear();
        r.message = e.description();
    }
    return r;
}

} // namespace billing
