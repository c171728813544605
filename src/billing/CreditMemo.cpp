#include "CreditMemo.h"

#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/money.h>
#include <suite/clsCurrentUser.h>

#include <QSet>
#include <optional>

namespace billing {

using platform::Money;
using platform::Trim;

db::Recordset CancelledRequests(const QString& orNum) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_SearchRequestCancel_CM"), {Trim(orNum)});
}

EarlierIssue EarlierCreditMemo(const QString& orNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT m.CsNum, m.UserID, v.AdviseNo, p.FirstName, p.MiddleName, p.LastName "
                                "FROM tbRadCreditMemo m LEFT OUTER JOIN tbCashCreditAdvise v ON m.OrNum = v.ORNumber "
                                "LEFT OUTER JOIN tbPasswordMain p ON p.EmployeeID = m.UserID WHERE m.OrNum = ?"),
                 {orNum});
    EarlierIssue e;
    e.found = !r.isEmpty();
    if (e.found) {
        e.AdviseNo = r.text(QStringLiteral("AdviseNo"));
        e.UserID = r.text(QStringLiteral("UserID"));
        e.UserName = suite::EmployeeName(r.text(QStringLiteral("FirstName")), r.text(QStringLiteral("MiddleName")),
                                         r.text(QStringLiteral("LastName")));
    }
    return e;
}

namespace {
// The first line whose item already has an advice for the receipt, checked
// for every line in one statement.
std::optional<QString> firstCredited(const QString& orNum, const QVector<CreditLine>& lines) {
    QStringList marks;
    db::Params args{Trim(orNum)};
    for (const CreditLine& l : lines) {
        marks << QStringLiteral("?");
        args << Trim(l.ItemID);
    }
    const db::Recordset r = db::open(QStringLiteral("SELECT DISTINCT ItemID FROM tbCashCreditAdvise WHERE ORNumber = ? "
                                                    "AND ItemID IN (") +
                                         marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                     args);
    QSet<QString> credited;
    for (int i = 0; i < r.RecordCount(); ++i) credited.insert(r.valueAt(i, 0).toString().trimmed());
    for (const CreditLine& l : lines)
        if (credited.contains(Trim(l.ItemID))) return Trim(l.ItemID);
    return std::nullopt;
}

// Clears the receipt's print rows and the user's earlier ones.
void clearMemoRows(db::Connection& c, const QString& orNum, const QString& userID) {
    c.execute(QStringLiteral("DELETE FROM tbRadCreditMemo WHERE OrNum = ? OR UserID = ?"), {orNum, userID});
}

// The print rows of the lines, held with the save's other rows.
void appendMemoRows(db::Connection& c, const QString& orNum, const QString& userID, const QVector<CreditLine>& lines) {
    for (const CreditLine& l : lines)
        c.appendRow(QStringLiteral("INSERT INTO tbRadCreditMemo (UserID, CsNum, ItemID, "
                                   "Itemdesc, RevenueID, Amount, "
                                   "Quantity, OrNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {userID, l.CsNum, l.ItemID, l.Description, l.RevenueID, Money::fromText(l.Amount).toVariant(),
                     Money::fromText(l.Quantity).toVariant(), orNum});
}

// Replaces the receipt's print rows and the user's earlier ones by the lines.
void writeMemoRows(db::Connection& c, const QString& orNum, const QString& userID, const QVector<CreditLine>& lines) {
    clearMemoRows(c, orNum, userID);
    appendMemoRows(c, orNum, userID, lines);
}
} // namespace

report::WorkRowsFill RefundFormRows(const QString& orNum, const QString& userID, const QVector<CreditLine>& lines) {
    return {{QStringLiteral("tbRadCreditMemo")},
            [orNum, userID, lines] { writeMemoRows(db::connection(), orNum, userID, lines); }};
}

CreditMemoResult IssueCreditMemo(const QString& orNum, const QString& patientName, const QVector<CreditLine>& lines,
                                 const QString& userID) {
    CreditMemoResult r;
    if (lines.isEmpty()) {
        r.status = CreditMemoResult::NothingMarked;
        return r;
    }
    try {
        db::Connection& c = db::connection();
        db::Transaction t(c);
        // Every advice carries the one time of the issue (read with the
        // advice number), and the rows are written together (one statement a
        // table) before the receipt's lines are marked credited.
        db::SaveScope scope(c);
        QStringList credited;
        try {
            const db::Recordset n = db::call(QStringLiteral("BILLING..spCash_TakeCMAdviseNum"), QStringList());
            if (n.isEmpty())
                throw db::Error(db::Error::Statement,
                                QStringLiteral("There is no credit memo counter in the billing database."));
            const QString counter = Trim(n.text(QStringLiteral("CMAdvisenum")));
            // Cleared before the advice, whose rows are then held: the memo's
            // rows go with them, in the same statement where the server
            // writes several tables in one.
            clearMemoRows(c, orNum, userID);
            QStringList advices;
            for (const CreditLine& l : lines) {
                r.AdviseNo = l.RevenueID + counter;
                const Money amount = Money::fromText(l.Amount);
                advices << QStringList{l.RevenueID,      r.AdviseNo,        Trim(orNum),
                                       patientName,      Trim(l.ItemID),    amount.toString(),
                                       Trim(l.Quantity), amount.toString(), userID};
                // Each section's lines of a slip are marked once, after every advice.
                const QStringList pair{l.RevenueID, l.CsNum};
                bool seen = false;
                for (int i = 0; i + 1 < credited.size() && !seen; i += 2)
                    seen = credited[i] == pair[0] && credited[i + 1] == pair[1];
                if (!seen) credited << pair;
            }
            // The advice procedure checks every line against the advice stored
            // (after the counter's row is locked, so that no other workstation's
            // advice comes between the check and the rows) and refuses before
            // writing anything.
            db::call(QStringLiteral("BILLING..spCash_SaveCMAdvise"), advices);
        } catch (const db::Error& e) {
            // A refusal (no statement failed, the transaction still reads): a
            // line credited earlier answers first, naming the first such line,
            // whatever else was refused.
            if (e.kind() != db::Error::Statement || !e.statement().isEmpty()) throw;
            if (const auto item = firstCredited(orNum, lines)) {
                r.status = CreditMemoResult::Duplicate;
                r.ItemID = *item;
                r.AdviseNo.clear();
                return r;
            }
            throw;
        }
        appendMemoRows(c, orNum, userID, lines);
        db::call(QStringLiteral("VIZIVEDUR..spRadio_CancelCMProcedure"), credited);
        t.commit();
    } catch (const db::Error& e) {
        r.status = CreditMemoResult::Failed;
        r.AdviseNo.clear();
        r.message = e.description();
    }
    return r;
}

} // namespace billing
