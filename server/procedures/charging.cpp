// Procedures behind the pricing rules: the code search, discounts by
// discount type and the sponsor funds (accounts, payments, balances).
//
// Text that users type is matched literally: LIKE patterns are bound, with
// "%", "_" and "!" escaped (db::likePattern), and backticks read as
// apostrophes on both sides (names saved through the older windows may
// carry either).
#include "procargs.h"
#include "registrations.h"

#include <calls/billingargs.h>
#include <db/connection.h>
#include <db/procedures.h>
#include <platform/money.h>

#include <cmath>

namespace server {

namespace {

using db::Connection;
using db::Recordset;
using platform::Money;

// ---- Code search -------------------------------------------------------------

// The price-list department of an exam listing; listing 21 uses the given section.
QString listingRevenue(int listing, const QString& section) {
    switch (listing) {
    case 14: return QStringLiteral("CT");
    case 29: return QStringLiteral("XR");
    case 27: return QStringLiteral("US");
    case 20: return QStringLiteral("NU");
    case 21: return section.trimmed();
    }
    return {};
}

QString listingForm(int listing) {
    switch (listing) {
    case 14: return QStringLiteral("CTSCAN");
    case 29: return QStringLiteral("XRAY");
    case 27: return QStringLiteral("ULTRA");
    case 20: return QStringLiteral("NUCLEAR");
    }
    return {};
}

// spRadio_CodeSearch(listing, step, text, section): step "exact" gives the
// item whose code is the text (ResultCode and the record's fields), "list"
// the items whose code starts with the text or whose name holds it (Code,
// Description), every item for an empty text. Listing 0 is the addresses:
// the zip code is the code, "town, province" the name.
Recordset codeSearch(Connection& c, const QStringList& a) {
    const int listing = a.value(0).trimmed().toInt();
    const bool exact = a.value(1).trimmed().compare(QLatin1String("exact"), Qt::CaseInsensitive) == 0;
    const QString text = a.value(2);
    const QVariantList partial{prefixPattern(text), containsPattern(text)};

    QString select, from, code, name, order;
    QVariantList key;
    switch (listing) {
    case 0:
        select = exact ? QStringLiteral("SELECT ZipCode AS ResultCode, Town, Province")
                       : QStringLiteral("SELECT ZipCode AS Code, COALESCE(Town, '') || ', ' || "
                                        "COALESCE(Province, '') AS Description");
        from = QStringLiteral(" FROM tbCoAddress WHERE 1 = 1");
        code = QStringLiteral("ZipCode");
        name = QStringLiteral("COALESCE(Town, '') || ', ' || COALESCE(Province, '')");
        order = QStringLiteral(" ORDER BY Town, Province, ZipCode");
        break;
    case 1:
        select =
            exact ? QStringLiteral("SELECT DoctorID AS ResultCode, LastName, FirstName, MiddleName")
                  : QStringLiteral(
                        "SELECT DoctorID AS Code, COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                        "COALESCE(MiddleName, '') AS Description");
        from = QStringLiteral(" FROM tbCoDoctor WHERE 1 = 1");
        code = QStringLiteral("DoctorID");
        name = QStringLiteral("COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')");
        order = QStringLiteral(" ORDER BY LastName, FirstName, DoctorID");
        break;
    case 3:
        select = exact ? QStringLiteral("SELECT AccountNum AS ResultCode, Company AS CompanyName")
                       : QStringLiteral("SELECT AccountNum AS Code, Company AS Description");
        from = QStringLiteral(" FROM tbCoCompany WHERE 1 = 1");
        code = QStringLiteral("AccountNum");
        name = QStringLiteral("Company");
        order = QStringLiteral(" ORDER BY Company, AccountNum");
        break;
    case 16:
        select = exact ? QStringLiteral("SELECT DosageID AS ResultCode, Dosage, Frequency")
                       : QStringLiteral("SELECT DosageID AS Code, Dosage AS Description");
        from = QStringLiteral(" FROM tbCoDosage WHERE 1 = 1");
        code = QStringLiteral("DosageID");
        name = QStringLiteral("Dosage");
        order = QStringLiteral(" ORDER BY DosageID");
        break;
    case 14:
    case 20:
    case 21:
    case 27:
    case 29:
        select =
            exact
                ? QStringLiteral(
                      "SELECT ItemID AS ResultCode, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, "
                      "RateH, RateI, RateJ, RateK, RateL, RateM, RateN, RateO, Classification, RevenueID AS SectionCode")
                : QStringLiteral("SELECT ItemID AS Code, Description");
        // An exam listing searches its section's price list: the standard
        // code's, or that of the department whose form is the section's.
        if (listing == 21) {
            from = QStringLiteral(" FROM tbBillExamListing WHERE RevenueID = ?");
            key << listingRevenue(listing, a.value(3));
        } else {
            from = QStringLiteral(" FROM tbBillExamListing WHERE (RevenueID = ? OR RevenueID IN "
                                  "(SELECT RevenueID FROM tbVizivedurRevenues WHERE Form = ?))");
            key << listingRevenue(listing, a.value(3)) << listingForm(listing);
        }
        code = QStringLiteral("ItemID");
        name = QStringLiteral("Description");
        order = QStringLiteral(" ORDER BY ItemID");
        break;
    default: refuse(QStringLiteral("spRadio_CodeSearch: listing '%1' is not supported.").arg(a.value(0)));
    }
    if (exact) return c.open(select + from + QStringLiteral(" AND ") + equalsColumn(code), key << plainName(text));
    return c.open(select + from + QStringLiteral(" AND (") + likeColumn(code) + QStringLiteral(" OR ") +
                      likeColumn(name) + QStringLiteral(")") + order,
                  key << partial);
}

// ---- Discounts ---------------------------------------------------------------

// spRadio_GetDiscountType(hospital number, visit): DiscType of the visit, or
// the patient's own (a row without a visit); no row when the patient has none.
Recordset getDiscountType(Connection& c, const QStringList& a) {
    const QString hospNum = a.value(0).trimmed(), idNum = a.value(1).trimmed();
    Recordset r = c.open(QStringLiteral("SELECT DiscType FROM tbRadPatientDiscount WHERE HospNum = ? AND IdNum = ?"),
                         {hospNum, idNum});
    if (!r.isEmpty()) return r;
    return c.open(
        QStringLiteral("SELECT DiscType FROM tbRadPatientDiscount WHERE HospNum = ? AND COALESCE(IdNum, '') = ''"),
        {hospNum});
}

// spRadio_GetDiscount(revenue, item, discount type, classification, with
// mark-up): Price (the item's list price, column RateA), Discount (the rate
// of the most specific matching discount row, rounded to the cent) and
// NetAmount; no row when the item is not in the price list.
Recordset getDiscount(Connection& c, const QStringList& a) {
    const QString revenue = a.value(0).trimmed(), item = a.value(1).trimmed(), type = a.value(2).trimmed(),
                  mss = a.value(3).trimmed();
    const Recordset item_ = c.open(
        QStringLiteral("SELECT COALESCE(RateA, 0) AS Price FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
        {revenue, item});
    if (item_.isEmpty()) return {};
    const Money price = Money::fromVariant(item_.value(QStringLiteral("Price")));
    Money rate;
    if (!type.isEmpty()) {
        const Recordset d =
            c.open(QStringLiteral(
                       "SELECT DiscountRate, CASE WHEN COALESCE(MSSClassification, '') = '' THEN 0 ELSE 2 END + "
                       "CASE WHEN COALESCE(RevenueID, '') = '' THEN 0 ELSE 1 END AS Specific FROM tbRadDiscountRates "
                       "WHERE DiscType = ? AND (COALESCE(MSSClassification, '') = '' OR MSSClassification = ?) "
                       "AND (COALESCE(RevenueID, '') = '' OR RevenueID = ?) ORDER BY 2 DESC"),
                   {type, mss, revenue});
        if (!d.isEmpty()) rate = Money::fromVariant(d.value(QStringLiteral("DiscountRate")));
    }
    // The rate is a percentage; the discount is rounded to the cent.
    const Money discount = price.times(rate).rounded(0).dividedBy(100);
    return Recordset({QStringLiteral("Price"), QStringLiteral("Discount"), QStringLiteral("NetAmount")},
                     {{price.toVariant(), discount.toVariant(), (price - discount).toVariant()}});
}

// ---- Sponsor funds -----------------------------------------------------------

QString deptFilter(const QString& col) { return QStringLiteral("(COALESCE(%1, '') = '' OR %1 = ?)").arg(col); }

// sp_PDAF_GetAllocation(hospital number, revenue): the patient's fund
// accounts usable for the department, in sequence order.
Recordset getAllocation(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT AccountNum, FundBalance, CompanyID, SeqNum FROM tbPDAFAccount WHERE HospNum = ? AND ") +
            deptFilter(QStringLiteral("RevenueID")) + QStringLiteral(" ORDER BY SeqNum, AccountNum"),
        {a.value(0).trimmed(), a.value(1).trimmed()});
}

// sp_PDAF_GetAllocation_RegAccount(hospital number, visit, department): the
// account the visit is registered to.
Recordset getAllocationRegAccount(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT f.AccountNum, f.FundBalance, f.CompanyID, f.SeqNum FROM tbPDAFRegistration r "
                                 "JOIN tbPDAFAccount f ON f.AccountNum = r.AccountNum "
                                 "WHERE r.HospNum = ? AND r.IdNum = ? AND ") +
                      deptFilter(QStringLiteral("r.DeptID")) + QStringLiteral(" ORDER BY f.SeqNum"),
                  {a.value(0).trimmed(), a.value(1).trimmed(), a.value(2).trimmed()});
}

// A payment's amount: exact to the four places the amount columns keep.
Money paymentAmount(const QString& text, const char* proc) {
    const std::optional<Money> v = Money::parse(text.trimmed());
    if (!v) refuse(QStringLiteral("%1: the amount '%2' is not a number.").arg(QLatin1String(proc), text));
    return *v;
}

// The charge row a payment of the visit's item on the slip pays for: the
// newest live row of the item charged under the payment's department (an
// exam's or a fee's own, a stock line's charging section). The request
// windows' saves post a line's payment right after writing its charge row,
// in the same transaction, under the save's own slip.
const QString kPaidChargeRow = QStringLiteral(
    "(SELECT MAX(ch.ChargeID) FROM tbRadioCharges ch WHERE ch.IdNum = ? AND ch.RefNum = ? AND ch.ItemID = ? "
    "AND (ch.RevenueID = ? OR ch.LineRevenueID = ?) AND ch.ReversalOf IS NULL AND COALESCE(ch.CancelStatus, '') = '')");

// The amount is drawn from the account's balance and added to what it used,
// in exact arithmetic (on SQLite a balance would drift in binary fractions).
void drawFromAccount(Connection& c, const QString& account, Money amount) {
    const db::Dialect& d = c.dialect();
    c.execute(QStringLiteral("UPDATE tbPDAFAccount SET FundBalance = ") +
                  d.moneyDifference(QStringLiteral("FundBalance"), QStringLiteral("?")) +
                  QStringLiteral(", UtilizedFund = ") +
                  d.moneyAdd(QStringLiteral("UtilizedFund"), QStringLiteral("?")) +
                  QStringLiteral(" WHERE AccountNum = ?"),
              {amount.toVariant(), amount.toVariant(), account});
}

// sp_PARS_SaveCompanyPayment (calls::CompanyPaymentArgs): one payment row,
// drawn from the account's balance, naming the line it pays for (see
// kPaidChargeRow); an unknown account or a balance too small is refused.
Recordset saveCompanyPayment(Connection& c, const QStringList& args) {
    const calls::CompanyPaymentArgs a = calls::CompanyPaymentArgs::fromArgs(args, "sp_PARS_SaveCompanyPayment");
    const Money amount = paymentAmount(a.Amount, "sp_PARS_SaveCompanyPayment");
    db::Transaction t(c);
    const Recordset acct =
        c.open(QStringLiteral("SELECT CompanyID, FundBalance FROM tbPDAFAccount WHERE AccountNum = ?"), {a.AccountNum});
    if (acct.isEmpty()) refuse(QStringLiteral("Fund account %1 was not found.").arg(a.AccountNum));
    if (amount > Money::fromVariant(acct.value(QStringLiteral("FundBalance"))))
        refuse(QStringLiteral("Fund account %1 has not enough balance for %2.").arg(a.AccountNum, a.Amount));
    c.execute(QStringLiteral(
                  "INSERT INTO tbPDAFPayment (IdNum, HospNum, AccountNum, CompanyID, Amount, RefNum, DrCr, RevenueID, "
                  "RequestNum, UserID, ItemID, TransDate, ChargeID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ") +
                  kPaidChargeRow + QLatin1Char(')'),
              {a.IdNum, a.HospNum, a.AccountNum, acct.text(QStringLiteral("CompanyID")), amount.toVariant(), a.RefNum,
               a.DrCr, a.RevenueID, a.RequestNum, a.UserID, a.ItemID, c.serverNow(), a.IdNum.trimmed(),
               a.RefNum.trimmed(), a.ItemID.trimmed(), a.RevenueID.trimmed(), a.RevenueID.trimmed()});
    drawFromAccount(c, a.AccountNum, amount);
    t.commit();
    return {};
}

// sp_PARS_CancelCompanyPayment (calls::CompanyPaymentArgs, the amount
// negated): the reversal row of one paid row, whose amount goes back to its
// account. The row taken is the first paid one not reversed yet whose line
// is no longer charged (its charge row cancelled, or no line named), before
// one of a line still charged: a cancellation cancels the line's charge
// before it reverses the line's fund payments.
Recordset cancelCompanyPayment(Connection& c, const QStringList& args) {
    const calls::CompanyPaymentArgs a = calls::CompanyPaymentArgs::fromArgs(args, "sp_PARS_CancelCompanyPayment");
    const Money amount = paymentAmount(a.Amount, "sp_PARS_CancelCompanyPayment");
    AllOrNothing t(c);
    // The paid row is marked reversed and read in one statement.
    const Recordset paid =
        c.open(QStringLiteral(
                   "UPDATE tbPDAFPayment SET Reversed = 'Y' WHERE PaymentID = (SELECT p.PaymentID FROM tbPDAFPayment p "
                   "LEFT JOIN tbRadioCharges ch ON ch.ChargeID = p.ChargeID AND COALESCE(ch.CancelStatus, '') = '' "
                   "WHERE p.IdNum = ? AND p.AccountNum = ? AND p.RefNum = ? AND p.RevenueID = ? AND p.RequestNum = ? "
                   "AND p.ItemID = ? AND p.Amount > 0 AND COALESCE(p.Reversed, '') <> 'Y' "
                   "ORDER BY CASE WHEN ch.ChargeID IS NULL THEN 0 ELSE 1 END, p.PaymentID LIMIT 1) "
                   "RETURNING PaymentID, CompanyID, ChargeID"),
               {a.IdNum, a.AccountNum, a.RefNum, a.RevenueID, a.RequestNum, a.ItemID});
    if (paid.isEmpty())
        refuse(QStringLiteral("No fund payment of item %1 on account %2 to reverse.").arg(a.ItemID, a.AccountNum));
    c.execute(QStringLiteral(
                  "INSERT INTO tbPDAFPayment (IdNum, HospNum, AccountNum, CompanyID, Amount, RefNum, DrCr, RevenueID, "
                  "RequestNum, UserID, ItemID, TransDate, Reversed, ChargeID) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', ?)"),
              {a.IdNum, a.HospNum, a.AccountNum, paid.text(QStringLiteral("CompanyID")), amount.toVariant(), a.RefNum,
               a.DrCr, a.RevenueID, a.RequestNum, a.UserID, a.ItemID, c.serverNow(),
               paid.isNull(QStringLiteral("ChargeID"))
                   ? QVariant(QMetaType::fromType<qlonglong>())
                   : QVariant(paid.value(QStringLiteral("ChargeID")).toLongLong())});
    drawFromAccount(c, a.AccountNum, amount);
    t.commit();
    return {};
}

// SP_PDAF_UpdateOPDRegistration(hospital number, visit): stamps the visit's
// registration with the time of its last fund posting.
Recordset updateOPDRegistration(Connection& c, const QStringList& a) {
    c.execute(QStringLiteral("UPDATE tbPDAFRegistration SET Updated = ? WHERE HospNum = ? AND IdNum = ?"),
              {c.serverNow(), a.value(0).trimmed(), a.value(1).trimmed()});
    return {};
}

// sp_PDAF_GetBalance(hospital number, department): the sums of the
// patient's accounts (0 without accounts).
Recordset getBalance(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral(
            "SELECT COALESCE(%1, 0) AS FundBalance, COALESCE(%2, 0) AS UtilizedFund, COALESCE(%3, 0) AS AllocatedFund "
            "FROM tbPDAFAccount WHERE HospNum = ? AND ")
                .arg(c.dialect().moneySum(QStringLiteral("FundBalance")),
                     c.dialect().moneySum(QStringLiteral("UtilizedFund")),
                     c.dialect().moneySum(QStringLiteral("AllocatedFund"))) +
            deptFilter(QStringLiteral("RevenueID")),
        {a.value(0).trimmed(), a.value(1).trimmed()});
}

// sp_PDAF_GetRemBill(visit, department): HospBill (the visit's bill) and
// Amount (what is left after the fund payments); no row without a bill.
Recordset getRemBill(Connection& c, const QStringList& a) {
    const QString idNum = a.value(0).trimmed(), dept = a.value(1).trimmed();
    const Recordset bill =
        c.open(QStringLiteral("SELECT %1 AS HospBill, COUNT(*) AS N FROM tbPDAFBill WHERE IdNum = ? AND DeptID = ?")
                   .arg(c.dialect().moneySum(QStringLiteral("HospBill"))),
               {idNum, dept});
    if (bill.value(QStringLiteral("N")).toInt() == 0) return {};
    const Recordset paid =
        c.open(QStringLiteral("SELECT COALESCE(%1, 0) AS Paid FROM tbPDAFPayment WHERE IdNum = ? AND RevenueID = ?")
                   .arg(c.dialect().moneySum(QStringLiteral("Amount"))),
               {idNum, dept});
    const Money hospBill = Money::fromVariant(bill.value(QStringLiteral("HospBill")));
    return Recordset(
        {QStringLiteral("Amount"), QStringLiteral("HospBill")},
        {{(hospBill - Money::fromVariant(paid.value(QStringLiteral("Paid")))).toVariant(), hospBill.toVariant()}});
}

// sp_PDAF_GetSavedPayment(visit, ref, revenue, item [, charge row [,
// amount]]): the item's paid rows not yet reversed, in the order paid. With
// the charge row of a line, only that line's (calls::PaymentsOfLine: those
// naming it, else those naming no line within the line's amount, when given).
Recordset getSavedPayment(Connection& c, const QStringList& a) {
    const Recordset r = c.open(
        QStringLiteral("SELECT AccountNum, CompanyID, Amount, RequestNum, ChargeID FROM tbPDAFPayment WHERE IdNum = ? "
                       "AND RefNum = ? AND RevenueID = ? AND ItemID = ? AND Amount > 0 "
                       "AND COALESCE(Reversed, '') <> 'Y' ORDER BY PaymentID"),
        {a.value(0).trimmed(), a.value(1).trimmed(), a.value(2).trimmed(), a.value(3).trimmed()});
    const QStringList fields{QStringLiteral("AccountNum"), QStringLiteral("CompanyID"), QStringLiteral("Amount"),
                             QStringLiteral("RequestNum")};
    QList<int> rows;
    if (a.size() > 4) {
        std::optional<Money> amount;
        if (a.size() > 5 && !a.value(5).trimmed().isEmpty())
            amount = paymentAmount(a.value(5), "sp_PDAF_GetSavedPayment");
        QList<calls::LinePayment> paid;
        for (int i = 0; i < r.rowCount(); ++i)
            paid << calls::LinePayment{r.textAt(i, QStringLiteral("ChargeID")),
                                       Money::fromVariant(r.valueAt(i, r.indexOf(QStringLiteral("Amount"))))};
        rows = calls::PaymentsOfLine(paid, a.value(4), amount);
    } else {
        for (int i = 0; i < r.rowCount(); ++i) rows << i;
    }
    QList<QVariantList> out;
    for (const int i : rows) out << r.rows()[i].mid(0, fields.size());
    return Recordset(fields, out);
}

// sp_Pars_CheckCompany(visit): a row when the visit is registered to a sponsor-fund account.
Recordset checkCompany(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT AccountNum FROM tbPDAFRegistration WHERE IdNum = ?"), {a.value(0).trimmed()});
}

// spRadio_GetPatientAdmissionDetails(admission): ChiefComplaint, AdmDiagnosis,
// BriefHistory (the admission's surgical reason).
Recordset patientAdmissionDetails(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT ChiefComplaint, AdmDiagnosis, SurgicalReason AS BriefHistory FROM tbPatient "
                                 "WHERE IdNum = ?"),
                  {a.value(0)});
}

} // namespace

void registerChargingProcedures() {
    using db::procedures::add;
    add(QStringLiteral("spRadio_CodeSearch"), codeSearch);
    add(QStringLiteral("spRadio_GetDiscountType"), getDiscountType);
    add(QStringLiteral("spRadio_GetDiscount"), getDiscount);
    add(QStringLiteral("sp_PDAF_GetAllocation"), getAllocation);
    add(QStringLiteral("sp_PDAF_GetAllocation_RegAccount"), getAllocationRegAccount);
    add(QStringLiteral("sp_PARS_SaveCompanyPayment"), saveCompanyPayment);
    add(QStringLiteral("sp_PARS_CancelCompanyPayment"), cancelCompanyPayment);
    add(QStringLiteral("SP_PDAF_UpdateOPDRegistration"), updateOPDRegistration);
    add(QStringLiteral("sp_PDAF_GetBalance"), getBalance);
    add(QStringLiteral("sp_PDAF_GetRemBill"), getRemBill);
    add(QStringLiteral("sp_PDAF_GetSavedPayment"), getSavedPayment);
    add(QStringLiteral("sp_Pars_CheckCompany"), checkCompany);
    add(QStringLiteral("spRadio_GetPatientAdmissionDetails"), patientAdmissionDetails);
}

} // namespace server
