#pragma once
// Credit memos for paid exams whose requests were cancelled: the receipt's
// lines offered for a credit, the earlier issue of a receipt, and the issue
// itself. An issue takes the advice number, checks every marked line (one
// already credited refuses the whole issue, nothing written, the number
// given back) and writes every line, all in ONE transaction.
#include <db/recordset.h>
#include <report/Report.h>

#include <QString>
#include <QVector>

namespace billing {

// The receipt's exam lines whose requests were cancelled (the credit-memo
// window's grid, bound as it comes; "Adm #" and "HospNum" read by name).
db::Recordset CancelledRequests(const QString& orNum);

// The advice number of the receipt's printed refund form, if any, and the
// user who issued it (his code, under which its print rows are kept, and
// his name as the form prints it).
struct EarlierIssue {
    bool found = false;
    QString AdviseNo, UserID, UserName;
};
EarlierIssue EarlierCreditMemo(const QString& orNum);

// A marked line of the grid.
struct CreditLine {
    QString CsNum, ItemID, Description, RevenueID, Amount, Quantity;
};

struct CreditMemoResult {
    enum Status { Issued, NothingMarked, Duplicate, Failed };
    Status status = Issued;
    QString ItemID; // Duplicate: the item already credited
    QString AdviseNo; // Issued: the advice number of the last line
    QString message; // Failed: the database's description
};

// Issues one credit memo for the marked lines of the receipt, by the user.
CreditMemoResult IssueCreditMemo(const QString& orNum, const QString& patientName, const QVector<CreditLine>& lines,
                                 const QString& userID);

// The print rows of an issue (tbRadCreditMemo), as the issue wrote them:
// the receipt's rows and the user's earlier rows are replaced by the lines.
// They are shared by the receipt's other users and the user's other
// workstations, so the refund form of an issue writes them again with its
// reading (report::Report::fillFirst) and prints the issue's own lines.
report::WorkRowsFill RefundFormRows(const QString& orNum, const QString& userID, const QVector<CreditLine>& lines);

} // namespace billing
