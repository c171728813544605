// Procedures of the billing adjustments: the cancellation window's loaders
// and checks, and the reversal of one charged line. A reversal never edits
// what the save wrote beyond marking it cancelled: it writes the negated row
// beside it, so that sums over a slip come back to what they were, and it
// refuses a row that is not live (already cancelled, or itself a reversal),
// so that nothing is reversed twice.
#include "procargs.h"
#include "registrations.h"

#include <calls/billingargs.h>
#include <db/connection.h>
#include <db/procedures.h>
#include <platform/money.h>

#include <QHash>
#include <QSet>
#include <algorithm>

namespace server {

// A namespace of its own: the unity build compiles the procedure files together.
namespace billing {

using db::Connection;
using db::Recordset;

// A charge row that the save wrote and nothing cancelled yet.
const QString kLive = QStringLiteral("COALESCE(ch.CancelStatus, '') = '' AND ch.ReversalOf IS NULL");

// "ch.RequestNum IN (?, ...)" for the request numbers, their values appended to args.
QString requestNumbersIn(const QStringList& keys, QVariantList& args) {
    QStringList marks;
    for (const QString& k : keys) {
        marks << QStringLiteral("?");
        args << k.trimmed();
    }
    return QStringLiteral("ch.RequestNum IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// spRadio_LoadRequest_New(slip, request numbers joined with "|"): the patient
// and the request of a charged slip: the first live line of the request
// numbers given (else of the slip), with the patient's master row, age and
// the account's billing date (01/01/1900 when not billed) and late-charge
// switch ("1" open).
Recordset loadRequestHeader(Connection& c, const QStringList& a) {
    const QString slip = a.value(0).trimmed();
    const QStringList keys = a.value(1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString sql = QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, ch.HospNum, ch.RoomID, ch.RequestNum, "
                                 "ch.IdNum, ch.RefNum, "
                                 "ch.TransDate, m.CivilStatus, m.Sex, m.BirthDate, m.HouseStreet, m.Barangay, m.Town, "
                                 "m.Province, "
                                 "COALESCE(p.BillingDate, o.BillingDate) AS BillingDate, "
                                 "CASE WHEN COALESCE(p.OpenLateCharge, o.OpenLateCharge, '0') = '1' THEN '1' ELSE '0' "
                                 "END AS OpenLateCharge "
                                 "FROM tbRadioCharges ch LEFT OUTER JOIN tbMaster m ON m.HospNum = ch.HospNum "
                                 "LEFT OUTER JOIN tbPatient p ON p.IdNum = ch.IdNum LEFT OUTER JOIN tbOutPatient o ON "
                                 "o.IdNum = ch.IdNum "
                                 "WHERE ch.RefNum = ? AND ") +
                  kLive;
    QVariantList args{slip};
    Recordset r;
    if (!keys.isEmpty())
        r = c.open(sql + QStringLiteral(" AND ") + requestNumbersIn(keys, args) +
                       QStringLiteral(" ORDER BY ch.ChargeID"),
                   args);
    if (r.isEmpty()) r = c.open(sql + QStringLiteral(" ORDER BY ch.ChargeID"), {slip});
    if (r.isEmpty()) return withAge(c, r);
    // One row; a visit or admission that no table holds counts as not billed,
    // as does an account whose billing date was never set.
    Recordset aged = withAge(c, Recordset(r.fieldNames(), {r.rows().first()}));
    QVariantList row = aged.rows().first();
    const int billing = aged.indexOf(QStringLiteral("BillingDate"));
    if (row.value(billing).isNull()) row[billing] = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    return Recordset(aged.fieldNames(), {row});
}

// The line columns of the cancellation window, then the keys of the
// reversal: the charge row, its kind ("C" exam, "R" other department, "F"
// fee) and the department that charged it (the sponsor-fund posting's). A
// stock line's location and inventory code are those of its stock-card
// issue.
const QString kLineColumns =
    QStringLiteral("SELECT ch.ItemID AS Code, ch.Description, ch.Amount, ch.Quantity, "
                   "ch.LineRevenueID AS RevenueID, ch.RequestNum, "
                   "(SELECT MAX(s.LocationID) FROM tbInvStockCard s WHERE s.RefNum = ch.RefNum AND "
                   "s.ItemID = ch.ItemID "
                   "AND s.MovementCode = 'O' AND ch.LineKind = 'R') AS LocationID, "
                   "(SELECT MAX(s.DeptCode) FROM tbInvStockCard s WHERE s.RefNum = ch.RefNum AND "
                   "s.ItemID = ch.ItemID "
                   "AND s.MovementCode = 'O' AND ch.LineKind = 'R') AS InventoryCode, "
                   "ch.ChargeID, ch.LineKind, ch.RevenueID AS ChargedBy "
                   "FROM tbRadioCharges ch WHERE ");

// spRadio_LoadRequest_ByRefNum_New(slip): every live line of the slip, in
// the order charged.
Recordset loadRequestBySlip(Connection& c, const QStringList& a) {
    return c.open(kLineColumns + QStringLiteral("ch.RefNum = ? AND ") + kLive + QStringLiteral(" ORDER BY ch.ChargeID"),
                  {a.value(0).trimmed()});
}

// spRadio_LoadRequest_Byitem(section, request numbers joined with "|"): the
// live lines of those requests.
Recordset loadRequestByItem(Connection& c, const QStringList& a) {
    const QStringList keys = a.value(1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (keys.isEmpty()) return c.open(kLineColumns + QStringLiteral("1 = 0"));
    QVariantList args;
    return c.open(kLineColumns + requestNumbersIn(keys, args) + QStringLiteral(" AND ") + kLive +
                      QStringLiteral(" ORDER BY ch.ChargeID"),
                  args);
}

// fn_LabCanCancelBilled(admission or visit): "Y" while the account's charges
// may still be cancelled: not discharged, and not billed (no billing date,
// or 01/01/1900) unless it is open for late charges. A number no table holds
// (a walk-in's) may be cancelled.
Recordset canCancelBilled(Connection& c, const QStringList& a) {
    const QString id = a.value(0).trimmed();
    const Recordset r =
        c.open(QStringLiteral("SELECT BillingDate, OpenLateCharge, DcrDate FROM tbPatient WHERE IdNum = ? UNION ALL "
                              "SELECT BillingDate, OpenLateCharge, NULL FROM tbOutPatient WHERE IdNum = ?"),
               {id, id});
    if (r.isEmpty()) return db::singleValue(QStringLiteral("CancelBilled"), QStringLiteral("Y"));
    const bool open = r.text(QStringLiteral("OpenLateCharge")).trimmed() == QLatin1String("1");
    const bool billed = !r.isNull(QStringLiteral("BillingDate")) &&
                        r.toDateTime(QStringLiteral("BillingDate")).date() != QDate(1900, 1, 1);
    const bool discharged = !r.isNull(QStringLiteral("DcrDate"));
    return db::singleValue(QStringLiteral("CancelBilled"),
                           (open || (!billed && !discharged)) ? QStringLiteral("Y") : QStringLiteral("N"));
}

// One line of a cancellation: how its charge row is cancelled ("R" a paid
// exam, whose receipt line becomes refundable; "O" or "I" an out-patient's
// or an admission's exam, whose row must be of that patient type; "" a line
// charged without an exam of its own: a fee, a supply, a doctor's line), the
// row, and the slip and item the row must carry.
struct CancelledLine {
    QString kind, chargeID, slip, item;
};

// What a reversal row copies of the row it reverses.
const QString kReversedColumns =
    QStringLiteral("ChargeID, RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, "
                   "Description, Quantity, Amount, HospNum, IdNum, RoomID, RequestNum");

QVariant negated(const QVariant& v) { return v.isNull() ? v : (-platform::Money::fromVariant(v)).toVariant(); }

// Cancels the lines' charge rows, every line at once: marks the live rows
// cancelled and reads them in one statement, then checks each line in
// order (the first without a live row of its slip and item, or of the wrong
// patient type, is refused; a refusal leaves the marks to the caller's
// rollback); cancels the exams' requests on the work-list and makes the
// paid lines of the receipts refundable (a statement each, for every line);
// and holds the reversal rows (negated quantity and amount, by the
// cancelling user, now), in the order of the lines.
void cancelChargeLines(Connection& c, const QList<CancelledLine>& lines, const QString& user) {
    QList<qlonglong> ids;
    QStringList marks;
    QVariantList args;
    for (const CancelledLine& l : lines) {
        bool ok = false;
        const qlonglong id = l.chargeID.trimmed().toLongLong(&ok);
        ids << (ok ? id : -1);
        if (!ok) continue;
        marks << QStringLiteral("?");
        args << id;
    }
    Recordset rows;
    QHash<qlonglong, int> live; // charge row -> its row in `rows`, until a line takes it
    if (!args.isEmpty()) {
        rows = c.open(QStringLiteral("UPDATE tbRadioCharges SET CancelStatus = 'C' WHERE ChargeID IN (") +
                          marks.join(QStringLiteral(", ")) + QStringLiteral(") AND ") +
                          QString(kLive).replace(QStringLiteral("ch."), QString()) + QStringLiteral(" RETURNING ") +
                          kReversedColumns,
                      args);
        for (int i = 0; i < rows.rowCount(); ++i) live.insert(rows.valueAt(i, 0).toLongLong(), i);
    }
    QList<int> taken; // the row of each line
    QStringList requestMarks, receiptTerms;
    QVariantList requests, receipts;
    QSet<QString> requestSeen;
    for (int i = 0; i < lines.size(); ++i) {
        const CancelledLine& l = lines[i];
        const QString item = l.item.trimmed(), slip = l.slip.trimmed();
        if (ids[i] < 0) refuse(QStringLiteral("The line of item %1 has no charge to cancel.").arg(item));
        const int r = live.contains(ids[i]) ? live.take(ids[i]) : -1;
        if (r < 0 || rows.textAt(r, QStringLiteral("RefNum")) != slip ||
            rows.textAt(r, QStringLiteral("ItemID")) != item)
            refuse(QStringLiteral("The charge of item %1 on slip %2 is already cancelled or was not found.")
                       .arg(item, slip));
        if ((l.kind == QLatin1String("O") || l.kind == QLatin1String("I")) &&
            rows.textAt(r, QStringLiteral("PatientType")) != l.kind)
            refuse(QStringLiteral("The charge of item %1 is not a%2 charge.")
                       .arg(item, l.kind == QLatin1String("I") ? QStringLiteral("n in-patient")
                                                               : QStringLiteral("n out-patient")));
        taken << r;
        const QVariant request = rows.valueAt(r, rows.indexOf(QStringLiteral("RequestNum")));
        if (rows.textAt(r, QStringLiteral("LineKind")) == QLatin1String("C") && !request.isNull() &&
            !requestSeen.contains(request.toString())) {
            requestSeen.insert(request.toString());
            requestMarks << QStringLiteral("?");
            requests << request;
        }
        if (l.kind == QLatin1String("R")) {
            receiptTerms << QStringLiteral("(ORNum = ? AND ItemID = ? AND RevenueID = ?)");
            receipts << slip << item << rows.valueAt(r, rows.indexOf(QStringLiteral("LineRevenueID")));
        }
    }
    if (!requests.isEmpty())
        c.execute(QStringLiteral("UPDATE tbVizivedurRequests SET swfin = 'C' WHERE RequestNum IN (") +
                      requestMarks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                  requests);
    if (!receipts.isEmpty())
        c.execute(QStringLiteral("UPDATE tbCashCommunicationFile SET RecordStatus = 'R' WHERE ") +
                      receiptTerms.join(QStringLiteral(" OR ")),
                  receipts);
    const QVariant now = c.serverNow();
    const int quantity = rows.indexOf(QStringLiteral("Quantity")), amount = rows.indexOf(QStringLiteral("Amount"));
    for (const int r : taken) {
        QVariantList v;
        for (int f = 1; f < rows.fieldCount(); ++f)
            v << (f == quantity || f == amount ? negated(rows.valueAt(r, f)) : rows.valueAt(r, f));
        v << user.trimmed() << QStringLiteral("C") << rows.valueAt(r, 0) << now;
        c.appendRow(QStringLiteral("INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, RevenueID, "
                                   "LineRevenueID, ItemID, Description, Quantity, Amount, HospNum, IdNum, RoomID, "
                                   "RequestNum, UserID, CancelStatus, ReversalOf, TransDate) VALUES (?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    v);
    }
}

// The one line of a per-line cancellation procedure, in its own transaction
// when called alone.
Recordset cancelOneLine(Connection& c, const CancelledLine& line, const QString& user) {
    AllOrNothing t(c);
    cancelChargeLines(c, {line}, user);
    t.commit();
    return {};
}

// spRadio_CashCancellation(section, request, admission, item, amount, slip,
// charge, user): a paid exam's charge; its receipt line becomes refundable
// ("R"), for a credit memo.
Recordset cashCancellation(Connection& c, const QStringList& a) {
    return cancelOneLine(c, {QStringLiteral("R"), a.value(6), a.value(5), a.value(3)}, a.value(7));
}

// spRadio_OutCancellation3 / spRadio_InCancellation3(section, request,
// admission, item, amount, slip, user, revenue, charge): an out-patient's or
// an admission's exam charge.
Recordset outCancellation(Connection& c, const QStringList& a) {
    return cancelOneLine(c, {QStringLiteral("O"), a.value(8), a.value(5), a.value(3)}, a.value(6));
}
Recordset inCancellation(Connection& c, const QStringList& a) {
    return cancelOneLine(c, {QStringLiteral("I"), a.value(8), a.value(5), a.value(3)}, a.value(6));
}

// spRadio_CancelRequestOnly(revenue, request, charge, slip, item, user): a
// line charged without an exam of its own (a fee, a supply, a doctor's line).
Recordset cancelRequestOnly(Connection& c, const QStringList& a) {
    return cancelOneLine(c, {QString(), a.value(2), a.value(3), a.value(4)}, a.value(5));
}

// spRadio_CancelChargeLines(user, kind, charge, slip, item [, kind, charge,
// slip, item ...]): the charge rows of a cancellation's lines, in the order
// given (see cancelChargeLines; kind "R", "O", "I" or empty).
Recordset cancelChargeLinesCall(Connection& c, const QStringList& a) {
    QList<CancelledLine> lines;
    for (int i = 1; i + 3 < a.size(); i += 4)
        lines << CancelledLine{a.value(i).trimmed(), a.value(i + 1), a.value(i + 2), a.value(i + 3)};
    if (lines.isEmpty()) return {};
    AllOrNothing t(c);
    cancelChargeLines(c, lines, a.value(0));
    t.commit();
    return {};
}

// The revoked charge with its reason (revenue, request, user, reason, slip,
// item), held with the save's rows.
void holdRevoke(Connection& c, const QStringList& a, const QString& type) {
    c.appendRow(QStringLiteral("INSERT INTO tbRadioRevokeCharges (RevenueID, RequestNum, RefNum, ItemID, PatientType, "
                               "UserID, Reason, RevokeDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {a.value(0).trimmed(), a.value(1).trimmed(), a.value(4).trimmed(), a.value(5).trimmed(), type,
                 a.value(2).trimmed(), a.value(3), c.serverNow()});
}

// spRadio_SaveRevokeCharges_New / spRadio_SaveRevokeCharges(revenue,
// request, user, reason, slip, item): the revoked charge with its reason,
// and the reason on the request.
Recordset saveRevoke(Connection& c, const QStringList& a, const char* type) {
    holdRevoke(c, a, QString::fromLatin1(type));
    if (!a.value(1).trimmed().isEmpty())
        c.execute(QStringLiteral("UPDATE tbVizivedurRequests SET CancelReason = ? WHERE RequestNum = ?"),
                  {a.value(3), a.value(1).trimmed()});
    return {};
}
Recordset saveRevokeOut(Connection& c, const QStringList& a) { return saveRevoke(c, a, "O"); }
Recordset saveRevokeIn(Connection& c, const QStringList& a) { return saveRevoke(c, a, "I"); }

// spRadio_HoldRevokeCharges(revenue, request, user, reason, slip, item,
// patient type "O" or "I"): the revoked charge row alone (the caller sets
// the reason on the requests of all its lines at once).
Recordset holdRevokeCall(Connection& c, const QStringList& a) {
    const QString type = a.value(6).trimmed();
    if (type != QLatin1String("O") && type != QLatin1String("I"))
        refuse(QStringLiteral("spRadio_HoldRevokeCharges: the patient type \"%1\" is neither O nor I.").arg(type));
    holdRevoke(c, a, type);
    return {};
}

// ---- Credit memos -----------------------------------------------------------------

// spRadio_SearchRequestCancel_CM(receipt): the receipt's exam lines whose
// requests were cancelled, credited or not (a second credit is refused at
// the issue): CsNum, RequestNum, "Adm #", HospNum, TransDate, ChargeID,
// Quantity, ItemID, Amount, Description, UserID, PatientType, RevenueID.
Recordset searchRequestCancelCM(Connection& c, const QStringList& a) {
    const Recordset r =
        c.open(QStringLiteral("SELECT ch.RefNum AS CsNum, ch.RequestNum, ch.IdNum AS AdmNum, ch.HospNum, "
                              "ch.TransDate, ch.ChargeID, "
                              "ch.Quantity, ch.ItemID, ch.Amount, ch.Description, ch.UserID, ch.PatientType, "
                              "ch.LineRevenueID AS RevenueID FROM tbRadioCharges ch WHERE ch.RefNum = ? AND "
                              "ch.LineKind = 'C' "
                              "AND ch.CancelStatus = 'C' AND ch.ReversalOf IS NULL ORDER BY ch.ChargeID"),
               {a.value(0).trimmed()});
    QStringList fields = r.fieldNames();
    fields[r.indexOf(QStringLiteral("AdmNum"))] = QStringLiteral("Adm #");
    // Quantities are whole numbers on a receipt; amounts show their cents
    // ("380.50"), and the four places kept only where a line has them.
    QList<QVariantList> rows = r.rows();
    const int qty = r.indexOf(QStringLiteral("Quantity")), amount = r.indexOf(QStringLiteral("Amount"));
    for (QVariantList& row : rows) {
        row[qty] = QString::number(platform::Money::fromVariant(row[qty]).units() / platform::Money::Scale);
        const platform::Money m = platform::Money::fromVariant(row[amount]);
        row[amount] = m.toFixed(m.rounded(2) == m ? 2 : platform::Money::Places);
    }
    return Recordset(fields, rows);
}

// spCash_TakeCMAdviseNum(): the advice number to issue: the counter's value,
// advanced by one in the same statement that reads it, so that two
// workstations never draw the same value. The counter holds the next number
// to give, as the billing's other clients read it (a null counter reads as
// 0); no row without a counter row. The statement reads the server's time
// too: inside a save scope it is the save's time.
Recordset takeCMAdviseNum(Connection& c, const QStringList&) {
    const Recordset r = c.open(QStringLiteral("UPDATE tbAssessmentNum SET CMAdvisenum = COALESCE(CMAdvisenum, 0) + 1 "
                                              "RETURNING CMAdvisenum - 1, ") +
                               c.dialect().nowExpression());
    if (r.isEmpty()) return r;
    c.pinServerNow(r.valueAt(0, 1));
    return db::singleValue(QStringLiteral("CMAdvisenum"), QString::number(r.valueAt(0, 0).toLongLong()));
}

platform::Money moneyArg(const QString& text, const char* what) {
    const auto m = platform::Money::parse(text.trimmed());
    if (!m) refuse(QStringLiteral("The %1 \"%2\" is not a number.").arg(QLatin1String(what), text.trimmed()));
    return *m;
}

// spCash_SaveCMAdvise(revenue, advice number, receipt, patient, item, unit
// price, quantity, amount, user [, the next advice's nine values ...]): one
// advice row for each group of nine values; a second advice for a receipt's
// item is refused (one already stored, or an earlier one of the same call),
// and so is an advice for an item of the receipt whose charge was never
// cancelled (only a cancelled exam is refunded); then none is written. One
// statement checks every advice against the advice stored and the receipt's
// cancelled charges; inside a save scope the rows wait to be written together
// (Connection::appendRow).
Recordset saveCMAdvise(Connection& c, const QStringList& a) {
    constexpr int kValues = 9;
    const int advices = std::max<int>(1, int((a.size() + kValues - 1) / kValues));
    const auto arg = [&a](int advice, int i) { return a.value(advice * kValues + i); };
    QStringList marks, charges;
    QVariantList args, chargeArgs;
    for (int i = 0; i < advices; ++i) {
        marks << QStringLiteral("(ORNumber = ? AND ItemID = ?)");
        args << arg(i, 2).trimmed() << arg(i, 4).trimmed();
        charges << QStringLiteral("(RefNum = ? AND ItemID = ? AND LineRevenueID = ?)");
        chargeArgs << arg(i, 2).trimmed() << arg(i, 4).trimmed() << arg(i, 0).trimmed();
    }
    // "A" rows: advice stored; "C" rows: the receipt's cancelled exam lines
    // (as the credit memo window lists them).
    const Recordset stored =
        c.open(QStringLiteral("SELECT 'A' AS Kind, ORNumber, ItemID, '' AS RevenueID FROM tbCashCreditAdvise WHERE ") +
                   marks.join(QStringLiteral(" OR ")) +
                   QStringLiteral(" UNION ALL SELECT 'C', RefNum, ItemID, LineRevenueID FROM tbRadioCharges WHERE "
                                  "LineKind = 'C' AND CancelStatus = 'C' AND ReversalOf IS NULL AND (") +
                   charges.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
               args + chargeArgs);
    QSet<QString> issued, cancelled; // receipt and item (and, cancelled, the revenue)
    const auto key = [](const QString& receipt, const QString& item) { return receipt + QLatin1Char('\x1f') + item; };
    for (int r = 0; r < stored.RecordCount(); ++r) {
        const QString k = key(stored.valueAt(r, 1).toString().trimmed(), stored.valueAt(r, 2).toString().trimmed());
        if (stored.valueAt(r, 0).toString() == QLatin1String("A")) issued.insert(k);
        else cancelled.insert(k + QLatin1Char('\x1f') + stored.valueAt(r, 3).toString().trimmed());
    }
    struct Row {
        QVariantList values;
    };
    QList<Row> rows;
    for (int i = 0; i < advices; ++i) {
        const QString receipt = arg(i, 2).trimmed(), item = arg(i, 4).trimmed();
        if (issued.contains(key(receipt, item)))
            refuse(QStringLiteral("Credit Memo for Item ") + item + QStringLiteral(" already issued!"));
        issued.insert(key(receipt, item));
        // The words of the credit memo window, which lists only the
        // receipt's cancelled exams to be marked.
        if (!cancelled.contains(key(receipt, item) + QLatin1Char('\x1f') + arg(i, 0).trimmed()))
            refuse(QStringLiteral("Please mark the examination(s) to credit."));
        bool ok = false;
        const int quantity = arg(i, 6).trimmed().toInt(&ok);
        if (!ok) refuse(QStringLiteral("The quantity \"%1\" is not a whole number.").arg(arg(i, 6).trimmed()));
        rows << Row{{arg(i, 0).trimmed(), arg(i, 1).trimmed(), receipt, arg(i, 3), item,
                     moneyArg(arg(i, 5), "unit price").toVariant(), quantity, moneyArg(arg(i, 7), "amount").toVariant(),
                     arg(i, 8).trimmed()}};
    }
    const QDateTime now = c.serverNow();
    for (Row& row : rows) {
        row.values << now;
        c.appendRow(QStringLiteral("INSERT INTO tbCashCreditAdvise (RevenueID, AdviseNo, ORNumber, PatientName, "
                                   "ItemID, UnitPrice, "
                                   "Quantity, Amount, UserID, AdviseDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    row.values);
    }
    return {};
}

// spRadio_CancelCMProcedure(revenue, receipt [, revenue, receipt ...]): the
// receipt's refundable lines of the section that now have an advice are
// credited ("M"), for every pair given, in one statement.
Recordset cancelCMProcedure(Connection& c, const QStringList& a) {
    QStringList terms;
    QVariantList args;
    for (int i = 0; i < std::max<int>(1, int((a.size() + 1) / 2)); ++i) {
        const QString revenue = a.value(2 * i).trimmed(), receipt = a.value(2 * i + 1).trimmed();
        terms << QStringLiteral("(ORNum = ? AND RevenueID = ? AND ItemID IN (SELECT ItemID FROM "
                                "tbCashCreditAdvise WHERE ORNumber = ?))");
        args << receipt << revenue << receipt;
    }
    c.execute(QStringLiteral("UPDATE tbCashCommunicationFile SET RecordStatus = 'M' WHERE RecordStatus = 'R' AND (") +
                  terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
              args);
    return {};
}

// spRadio_CreditMemoLines(slip, revenue): what a credit memo or refund slip
// of a slip lists: its cancelled exam lines of the section, with the advice
// number of those credited.
db::RowStream creditMemoLines(Connection&, const QStringList& a) {
    return db::RowStream{QStringLiteral("SELECT ch.RefNum, ch.ItemID, ch.Description, ch.Quantity, ch.Amount, "
                                        "COALESCE(v.AdviseNo, '') AS AdviseNo, COALESCE(m.LastName, '') || ', ' || "
                                        "COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS "
                                        "PatientName, ch.HospNum "
                                        "FROM tbRadioCharges ch LEFT OUTER JOIN tbMaster m ON m.HospNum = ch.HospNum "
                                        "LEFT OUTER JOIN tbCashCreditAdvise v ON v.ORNumber = ch.RefNum AND v.ItemID "
                                        "= ch.ItemID "
                                        "WHERE ch.RefNum = ? AND ch.LineRevenueID = ? AND ch.LineKind = 'C' AND "
                                        "ch.CancelStatus = 'C' "
                                        "AND ch.ReversalOf IS NULL ORDER BY ch.ChargeID"),
                         {a.value(0).trimmed(), a.value(1).trimmed()},
                         {},
                         {}};
}

// ---- Professional fees ------------------------------------------------------------

// The doctors' fees still standing per slip, visit and doctor (a cancelled
// fee and its negation cancel out), with the patient's and doctor's names.
QString standingFees(const db::Dialect& d) {
    const QString amount = d.moneySum(QStringLiteral("f.Amount"));
    return QStringLiteral("SELECT f.RefNum, f.IdNum, f.HospNum, f.DoctorID, %1 AS Amount, MIN(f.TransDate) AS "
                          "TransDate FROM tbRadioDoctorFees f GROUP BY f.RefNum, f.IdNum, f.HospNum, f.DoctorID "
                          "HAVING %1 <> 0")
        .arg(amount);
}
const QString kPatientName = QStringLiteral("COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                            "COALESCE(m.MiddleName, '')");
const QString kDoctorsName = QStringLiteral("COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')");
// The manual bills of a visit and doctor that were not deleted.
const QString kPaid = QStringLiteral("tbRadManualBill b WHERE b.IDNum = fee.IdNum AND b.DoctorID = fee.DoctorID "
                                     "AND COALESCE(b.RecordStatus, '') <> 'D'");

// Radio_SearchDailyCensusPF(start, end, revenue, "last, first"): the fees
// charged in the dates on the section's slips, with what was paid on them
// by manual bills: Name, IdNum, Description, DoctorsName, TransDate, RefNum,
// ORNum, DateSettled, ItemPrice, ProfFee, PaymentType, SectionID.
Recordset searchDailyCensusPF(Connection& c, const QStringList& a) {
    const auto from = dateArg(a.value(0)), to = dateArg(a.value(1));
    if (!from || !to) refuse(QStringLiteral("Radio_SearchDailyCensusPF: a start and an end date are needed."));
    const QString revenue = a.value(2).trimmed();
    const QString criterion = a.value(3).trimmed();
    const QString last = criterion.section(QLatin1Char(','), 0, 0).trimmed();
    const QString first = criterion.section(QLatin1Char(','), 1).trimmed();
    return c.open(
        QStringLiteral("SELECT ") + kPatientName +
            QStringLiteral(" AS Name, fee.IdNum, (SELECT MIN(ch.Description) FROM tbRadioCharges "
                           "ch WHERE ch.RefNum = fee.RefNum "
                           "AND ch.LineKind = 'C') AS Description, ") +
            kDoctorsName + QStringLiteral(" AS DoctorsName, fee.TransDate, fee.RefNum, (SELECT MAX(b.RefNum) FROM ") +
            kPaid + QStringLiteral(") AS ORNum, (SELECT MAX(b.DateSettled) FROM ") + kPaid +
            QStringLiteral(") AS DateSettled, fee.Amount AS ItemPrice, (SELECT ") +
            c.dialect().moneySum(QStringLiteral("b.Amount")) + QStringLiteral(" FROM ") + kPaid +
            QStringLiteral(") AS ProfFee, CASE WHEN EXISTS (SELECT 1 FROM ") + kPaid +
            QStringLiteral(") THEN 'MANUAL' ELSE '' END AS PaymentType, ? AS SectionID FROM (") +
            standingFees(c.dialect()) +
            QStringLiteral(") fee LEFT OUTER JOIN tbMaster m ON m.HospNum = fee.HospNum LEFT OUTER "
                           "JOIN tbCoDoctor d "
                           "ON d.DoctorID = fee.DoctorID WHERE fee.TransDate >= ? AND "
                           "fee.TransDate < ? AND EXISTS "
                           "(SELECT 1 FROM tbRadioCharges ch WHERE ch.RefNum = fee.RefNum AND "
                           "ch.RevenueID = ?) "
                           "AND ") +
            likeColumn(QStringLiteral("m.LastName")) + QStringLiteral(" AND ") +
            likeColumn(QStringLiteral("m.FirstName")) + QStringLiteral(" ORDER BY Name, fee.TransDate, fee.RefNum"),
        {revenue, QDateTime(*from, QTime(0, 0)), QDateTime(to->addDays(1), QTime(0, 0)), revenue, prefixPattern(last),
         prefixPattern(first)});
}

// Radio_SearchPFCharges(visit): the visit's standing fees: Name, IdNum,
// DoctorsName, TransDate, RefNum, Amount, DepartmentName.
Recordset searchPFCharges(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT ") + kPatientName + QStringLiteral(" AS Name, fee.IdNum, ") + kDoctorsName +
                      QStringLiteral(" AS DoctorsName, fee.TransDate, fee.RefNum, fee.Amount, (SELECT "
                                     "MIN(v.SectionName) "
                                     "FROM tbRadioCharges ch JOIN tbVizivedurRevenues v ON v.RevenueID = ch.RevenueID "
                                     "WHERE ch.RefNum = fee.RefNum) AS DepartmentName FROM (") +
                      standingFees(c.dialect()) +
                      QStringLiteral(") fee LEFT OUTER JOIN tbMaster m ON m.HospNum = fee.HospNum "
                                     "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = fee.DoctorID "
                                     "WHERE fee.IdNum = ? ORDER BY fee.TransDate, fee.RefNum"),
                  {a.value(0).trimmed()});
}

// Radio_SearchPFPayments(visit): the visit's manual bills: Name, IdNum,
// DoctorsName, TransDate, RefNum (the OR), Amount, DepartmentName,
// SequenceNum, ItemID (the doctor).
Recordset searchPFPayments(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT ") + kPatientName + QStringLiteral(" AS Name, b.IDNum AS IdNum, ") + kDoctorsName +
            QStringLiteral(" AS DoctorsName, b.TransDate, b.RefNum, b.Amount, 'MANUAL BILL' AS "
                           "DepartmentName, "
                           "b.SequenceNum, b.DoctorID AS ItemID FROM tbRadManualBill b "
                           "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = b.DoctorID "
                           "LEFT OUTER JOIN tbPatient p ON p.IdNum = b.IDNum "
                           "LEFT OUTER JOIN tbOutPatient o ON o.IdNum = b.IDNum "
                           "LEFT OUTER JOIN tbMaster m ON m.HospNum = COALESCE(p.HospNum, o.HospNum) "
                           "WHERE b.IDNum = ? AND COALESCE(b.RecordStatus, '') <> 'D' ORDER BY b.SequenceNum"),
        {a.value(0).trimmed()});
}

// Radio_ManualInsertBill (calls::ManualBillArgs): delete "1" deletes the
// manual bill of the sequence number; a sequence number without insert anew
// "1" corrects that bill; otherwise a new bill is written.
Recordset manualInsertBill(Connection& c, const QStringList& args) {
    const calls::ManualBillArgs a = calls::ManualBillArgs::fromArgs(args);
    const QString seq = a.SequenceNum.trimmed(), user = a.UserID.trimmed();
    if (a.Delete.trimmed() == QLatin1String("1")) {
        if (seq.isEmpty()) refuse(QStringLiteral("No payment is chosen to delete."));
        if (c.execute(QStringLiteral("UPDATE tbRadManualBill SET RecordStatus = 'D', UpdatedBy = ? "
                                     "WHERE CAST(SequenceNum AS "
                                     "VARCHAR(20)) = ? AND COALESCE(RecordStatus, '') <> 'D'"),
                      {user, seq}) == 0)
            refuse(QStringLiteral("The payment %1 was not found.").arg(seq));
        return {};
    }
    const QString id = a.IdNum.trimmed(), doctor = a.DoctorID.trimmed(), receipt = a.ORNum.trimmed();
    if (id.isEmpty() || doctor.isEmpty() || receipt.isEmpty())
        refuse(QStringLiteral("Radio_ManualInsertBill: a visit, a doctor and an OR number are needed."));
    const QVariant amount = moneyArg(a.Amount, "amount").toVariant();
    const auto trans = dateArg(a.TransDate), settled = dateArg(a.DateSettled);
    const QVariant transDate =
        trans ? QVariant(QDateTime(*trans, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
    const QVariant settledDate =
        settled ? QVariant(QDateTime(*settled, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
    if (!seq.isEmpty() && a.InsertAnew.trimmed() != QLatin1String("1")) {
        if (c.execute(QStringLiteral("UPDATE tbRadManualBill SET IDNum = ?, DoctorID = ?, RefNum = ?, Amount = ?, "
                                     "TransDate = ?, "
                                     "DateSettled = ?, UpdatedBy = ? WHERE CAST(SequenceNum AS VARCHAR(20)) = ? "
                                     "AND COALESCE(RecordStatus, '') <> 'D'"),
                      {id, doctor, receipt, amount, transDate, settledDate, user, seq}) == 0)
            refuse(QStringLiteral("The payment %1 was not found.").arg(seq));
        return {};
    }
    c.execute(QStringLiteral("INSERT INTO tbRadManualBill (IDNum, DoctorID, RefNum, Amount, "
                             "TransDate, DateSettled, UserID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {id, doctor, receipt, amount, transDate, settledDate, user});
    return {};
}

// spRadio_Procedure_PF(slip): the doctors' fees of a charge slip: RefNum,
// DoctorID, Amount, TransDate, PatientType, DoctorsName, FeeID, RevenueID,
// Name, HospNum, IdNum.
Recordset procedurePF(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT f.RefNum, f.DoctorID, f.Amount, f.TransDate, f.PatientType, ") + kDoctorsName +
                      QStringLiteral(" AS DoctorsName, f.FeeID, f.RevenueID, ") + kPatientName +
                      QStringLiteral(" AS Name, f.HospNum, f.IdNum FROM tbRadioDoctorFees f "
                                     "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = f.DoctorID "
                                     "LEFT OUTER JOIN tbMaster m ON m.HospNum = f.HospNum WHERE f.RefNum = ? "
                                     "ORDER BY f.FeeID"),
                  {a.value(0).trimmed()});
}

} // namespace billing

void registerBillingProcedures() {
    using namespace billing;
    db::procedures::add(QStringLiteral("spRadio_LoadRequest_New"), loadRequestHeader);
    db::procedures::add(QStringLiteral("spRadio_LoadRequest_ByRefNum_New"), loadRequestBySlip);
    db::procedures::add(QStringLiteral("spRadio_LoadRequest_Byitem"), loadRequestByItem);
    db::procedures::add(QStringLiteral("fn_LabCanCancelBilled"), canCancelBilled);
    db::procedures::add(QStringLiteral("spRadio_CashCancellation"), cashCancellation);
    db::procedures::add(QStringLiteral("spRadio_OutCancellation3"), outCancellation);
    db::procedures::add(QStringLiteral("spRadio_InCancellation3"), inCancellation);
    db::procedures::add(QStringLiteral("spRadio_CancelRequestOnly"), cancelRequestOnly);
    db::procedures::add(QStringLiteral("spRadio_CancelChargeLines"), cancelChargeLinesCall);
    db::procedures::add(QStringLiteral("spRadio_SaveRevokeCharges_New"), saveRevokeOut);
    db::procedures::add(QStringLiteral("spRadio_SaveRevokeCharges"), saveRevokeIn);
    db::procedures::add(QStringLiteral("spRadio_HoldRevokeCharges"), holdRevokeCall);
    db::procedures::add(QStringLiteral("spRadio_SearchRequestCancel_CM"), searchRequestCancelCM);
    db::procedures::add(QStringLiteral("spCash_TakeCMAdviseNum"), takeCMAdviseNum);
    db::procedures::add(QStringLiteral("spCash_SaveCMAdvise"), saveCMAdvise);
    db::procedures::add(QStringLiteral("spRadio_CancelCMProcedure"), cancelCMProcedure);
    db::procedures::addStream(QStringLiteral("spRadio_CreditMemoLines"), creditMemoLines);
    db::procedures::add(QStringLiteral("Radio_SearchDailyCensusPF"), searchDailyCensusPF);
    db::procedures::add(QStringLiteral("Radio_SearchPFCharges"), searchPFCharges);
    db::procedures::add(QStringLiteral("Radio_SearchPFPayments"), searchPFPayments);
    db::procedures::add(QStringLiteral("Radio_ManualInsertBill"), manualInsertBill);
    db::procedures::add(QStringLiteral("spRadio_Procedure_PF"), procedurePF);
}

} // namespace server
