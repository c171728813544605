// The sums and balances the server's procedures compute in the database
// are exact to the cent on both backends: a fund drawn on by thousands of
// payments, the sums of thousands of rows, and amounts that cancel out.
// SQLite keeps fractional amounts as binary doubles, whose sums and
// differences drift (0.1 + 0.2 - 0.3 is not 0 there).
#include "support/testdb.h"
#include "support/testrunner.h"

#include <calls/billingargs.h>
#include <db/db.h>
#include <platform/money.h>

#include <QTest>

using platform::Money;
using tst::TestDb;

namespace {

Money amountOf(const QVariant& v) { return Money::fromVariant(v); }

Money parsed(const QString& text) { return Money::parse(text).value(); }

// The last row's `field` of a procedure (a stream one read forward too);
// nullopt when it gives no row.
std::optional<QVariant> lastValue(const QString& procedure, const QStringList& args, const QString& field) {
    std::optional<QVariantList> last;
    const QStringList fields = db::connection().callEach(procedure, args, [&](const QVariantList& row) { last = row; });
    if (!last) return std::nullopt;
    qsizetype at = -1; // PostgreSQL gives the names in lower case
    for (qsizetype i = 0; i < fields.size() && at < 0; ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0) at = i;
    return at < 0 ? QVariant() : last->value(at);
}

} // namespace

class TstMoneySums : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }

    // 3,000 payments from a fund of 90,000,000,000.00, each drawn by the
    // payment procedure: the balance, what was used, the patient's sums and
    // what is left of the bill are the exact amounts.
    void aFundPaidThreeThousandTimesKeepsItsBalance() {
        TestDb::exec("INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, "
                     "UtilizedFund, FundBalance, SeqNum) VALUES ('F1', 'H1', 'CO1', NULL, 90000000000.00, 0, "
                     "90000000000.00, '1');\n"
                     "INSERT INTO tbPDAFBill (IdNum, DeptID, HospBill) VALUES ('V1', 'XR', 1300000000.00);\n");
        calls::CompanyPaymentArgs a;
        a.IdNum = "V1";
        a.HospNum = "H1";
        a.AccountNum = "F1";
        a.RefNum = "C1";
        a.DrCr = "C";
        a.RevenueID = "XR";
        a.RequestNum = "1";
        a.UserID = "ADMIN";
        a.ItemID = "X1";
        Money paid;
        for (int i = 0; i < 3000; ++i) {
            a.Amount = i < 2999 ? "416684.21" : "416697.96";
            paid += parsed(a.Amount);
            db::call("sp_PARS_SaveCompanyPayment", a.toArgs());
        }
        QCOMPARE(paid, parsed("1250052643.75"));
        const db::Recordset account = db::open("SELECT FundBalance, UtilizedFund FROM tbPDAFAccount");
        QCOMPARE(amountOf(account.value("FundBalance")), parsed("88749947356.25"));
        QCOMPARE(amountOf(account.value("UtilizedFund")), paid);
        const db::Recordset sums = db::call("sp_PDAF_GetBalance", {"H1", "XR"});
        QCOMPARE(amountOf(sums.value("FundBalance")), parsed("88749947356.25"));
        QCOMPARE(amountOf(sums.value("UtilizedFund")), paid);
        QCOMPARE(amountOf(sums.value("AllocatedFund")), parsed("90000000000"));
        const db::Recordset bill = db::call("sp_PDAF_GetRemBill", {"V1", "XR"});
        QCOMPARE(amountOf(bill.value("Amount")), parsed("49947356.25"));
    }

    // Rows inserted `times` times for each amount (%1 in the statement: the
    // row's number), then the procedure's last row: the field is the exact
    // sum (an empty `expected`: the procedure gives no row).
    void sumsAreExactToTheCent_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QStringList big{"29999999.99"};
        QTest::newRow("fund balances of 3,000 accounts")
            << QString()
            << "INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, AllocatedFund, UtilizedFund, "
               "FundBalance, SeqNum) VALUES ('A%1', 'H1', 'CO1', 0, 0, ?, '1')"
            << big << 3000 << "sp_PDAF_GetBalance" << QStringList{"H1", "XR"} << "FundBalance"
            << "89999999970.00";
        QTest::newRow("a bill less 3,000 fund payments")
            << "INSERT INTO tbPDAFBill (IdNum, DeptID, HospBill) VALUES ('V1', 'XR', 90000000000.00);\n"
            << "INSERT INTO tbPDAFPayment (IdNum, AccountNum, Amount, RequestNum, RevenueID) "
               "VALUES ('V1', 'F1', ?, '%1', 'XR')"
            << big << 3000 << "sp_PDAF_GetRemBill" << QStringList{"V1", "XR"} << "Amount"
            << "30.00";
        QTest::newRow("an admission's 3,000 charges")
            << QString()
            << "INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, IdNum, Amount) VALUES ('C%1', 'C', 'XR', "
               "'A1', ?)"
            << big << 3000 << "spRadio_SOAHospitalBill" << QStringList{"A1"} << "Amount"
            << "89999999970.00";
        QTest::newRow("an admission's 3,000 doctors' fees")
            << QString()
            << "INSERT INTO tbRadioDoctorFees (RefNum, IdNum, DoctorID, Amount) VALUES ('C%1', 'A1', 'D1', ?)" << big
            << 3000 << "spRadio_SOAMedicalFee" << QStringList{"A1"} << "Amount"
            << "89999999970.00";
        QTest::newRow("a ledger's balance after 2,000 lines")
            << QString() << "INSERT INTO tbRadioLedger (UserID, LineNo, Debit, Credit) VALUES ('U1', %1, ?, 0.01)"
            << big << 2000 << "spRadio_LedgerRows" << QStringList{"U1"} << "Balance"
            << "59999999960.00";
        // A fee charged in parts and cancelled whole stands no more.
        QTest::newRow("a fee that cancels out")
            << QString()
            << "INSERT INTO tbRadioDoctorFees (RefNum, IdNum, HospNum, DoctorID, Amount, TransDate) "
               "VALUES ('C1', 'V1', 'H1', 'D1', ?, '2026-03-02 10:00:00')"
            << QStringList{"0.10", "0.20", "-0.30"} << 1 << "Radio_SearchPFCharges" << QStringList{"V1"} << "Amount"
            << QString();
    }
    void sumsAreExactToTheCent() {
        QFETCH(QString, setup);
        QFETCH(QString, insert);
        QFETCH(QStringList, amounts);
        QFETCH(int, times);
        QFETCH(QString, procedure);
        QFETCH(QStringList, args);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        if (!setup.isEmpty()) TestDb::exec(setup);
        db::Transaction t(db::connection());
        int row = 0;
        for (const QString& amount : amounts)
            for (int i = 0; i < times; ++i)
                db::execute(QString(insert).replace("%1", QString::number(++row)), {parsed(amount).toVariant()});
        t.commit();
        const std::optional<QVariant> value = lastValue(procedure, args, field);
        if (expected.isEmpty()) {
            QVERIFY2(!value, qPrintable(value ? db::Recordset::textOf(*value) : QString()));
            return;
        }
        QVERIFY(value);
        QVERIFY2(amountOf(*value) == parsed(expected), qPrintable(db::Recordset::textOf(*value)));
    }
};

RIS_TEST(TstMoneySums)
#include "tst_moneysums.moc"
