// Sponsor funds: allocation of an item over the patient's accounts, its
// reversal, the balances, and a failure in the middle leaving nothing posted.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <charging/clsPDAF.h>
#include <db/db.h>
#include <db/procedures.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using namespace charging;

namespace {

// Patient H1, visit V1A registered to account REG (balance `reg`, or none),
// other accounts A2, A3 ... with the given balances.
void accounts(const QString& reg, const QStringList& others) {
    int seq = 1;
    if (!reg.isEmpty()) {
        db::execute(
            "INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, UtilizedFund, FundBalance, SeqNum) "
            "VALUES ('REG', 'H1', 'CO1', NULL, ?, 0, ?, ?)",
            {reg.toDouble(), reg.toDouble(), QString::number(seq++)});
        db::execute(
            "INSERT INTO tbPDAFRegistration (HospNum, IdNum, DeptID, AccountNum) VALUES ('H1', 'V1A', NULL, 'REG')");
    }
    int n = 2;
    for (const QString& bal : others) {
        db::execute(
            "INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, UtilizedFund, FundBalance, SeqNum) "
            "VALUES (?, 'H1', ?, 'XR', ?, 0, ?, ?)",
            {"A" + QString::number(n), "CO" + QString::number(n), bal.toDouble(), bal.toDouble(),
             QString::number(seq++)});
        ++n;
    }
}

clsPDAF posting(double amount, const QString& item = "LXR01") {
    clsPDAF p;
    p.HospNum = "H1";
    p.IdNum = "V1A";
    p.DeptID = "XR";
    p.RevenueID = "XR";
    p.RefNum = "C100001X";
    p.DrCr = "C";
    p.ItemID = item;
    p.ItemAmount = platform::Money::fromDouble(amount);
    p.UserID = "ADMIN";
    return p;
}

// "account:amount" of the item's payment rows, in order.
QStringList payments(const QString& item = "LXR01") {
    const db::Recordset r =
        db::open("SELECT AccountNum, Amount FROM tbPDAFPayment WHERE ItemID = ? ORDER BY PaymentID", {item});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.textAt(i, "AccountNum") + ":" + QString::number(r.valueAt(i, 1).toDouble());
    return out;
}

double balance(const QString& account) {
    return db::open("SELECT FundBalance FROM tbPDAFAccount WHERE AccountNum = ?", {account})
        .value("FundBalance")
        .toDouble();
}

} // namespace

class TstSponsorFunds : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pt::freshPricingDb();
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { ui::setHost(nullptr); }

    void allocation_data() {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("posted");
        QTest::newRow("registered account covers it")
            << "1500" << QStringList{"500"} << 1000.0 << QStringList{"REG:1000"};
        QTest::newRow("registered balance equal to the amount")
            << "1000" << QStringList{"500"} << 1000.0 << QStringList{"REG:1000"};
        QTest::newRow("spread over three accounts")
            << "300" << QStringList{"500", "400"} << 1000.0 << QStringList{"REG:300", "A2:500", "A3:200"};
        QTest::newRow("accounts run out") << "300" << QStringList{"200"} << 1000.0 << QStringList{"REG:300", "A2:200"};
        QTest::newRow("no registered account")
            << "" << QStringList{"600", "600"} << 1000.0 << QStringList{"A2:600", "A3:400"};
        QTest::newRow("empty registered balance")
            << "0" << QStringList{"700", "700"} << 1000.0 << QStringList{"A2:700", "A3:300"};
    }
    void allocation() {
        QFETCH(QString, reg);
        QFETCH(QStringList, others);
        QFETCH(double, amount);
        QFETCH(QStringList, posted);
        accounts(reg, others);
        clsPDAF p = posting(amount);
        QVERIFY(p.With_Fund());
        p.Save_PDAF();
        QCOMPARE(payments(), posted);
    }

    // An item spread over two accounts is posted and reversed exactly: each
    // account gets back what it paid.
    void spreadItemIsReversedExactly() {
        accounts("300", {"500"});
        clsPDAF p = posting(750);
        QVERIFY(p.With_Fund());
        p.Save_PDAF();
        QCOMPARE(payments(), (QStringList{"REG:300", "A2:450"}));
        QCOMPARE(balance("REG"), 0.0);
        QCOMPARE(balance("A2"), 50.0);

        clsPDAF cancel = posting(-750);
        cancel.With_SavedPayment();
        QCOMPARE(payments(), (QStringList{"REG:300", "A2:450", "REG:-300", "A2:-450"}));
        QCOMPARE(balance("REG"), 300.0);
        QCOMPARE(balance("A2"), 500.0);
        QCOMPARE(db::open("SELECT SUM(Amount) AS S FROM tbPDAFPayment").value("S").toDouble(), 0.0);
        // A second reversal finds nothing left to reverse.
        cancel.With_SavedPayment();
        QCOMPARE(payments().size(), 4);
    }

    // Two lines of one item on the slip, the second spread over two
    // accounts: each payment names its line's charge row, and reversing one
    // line (its charge cancelled first, as the cancellation does) reverses
    // and marks that line's payments only, each on its own account. Without
    // a line the reversal still takes every payment of the item.
    void aLineOfAnItemIsReversedAlone_data() {
        QTest::addColumn<int>("line"); // the line reversed (0: the item, no line given)
        QTest::addColumn<QStringList>("reversed"); // the paid rows marked reversed
        QTest::addColumn<double>("reg");
        QTest::addColumn<double>("a2");
        QTest::newRow("first line") << 1 << QStringList{"REG:200"} << 200.0 << 400.0;
        QTest::newRow("second line") << 2 << QStringList{"REG:100", "A2:100"} << 100.0 << 500.0;
        QTest::newRow("the whole item") << 0 << QStringList{"REG:200", "REG:100", "A2:100"} << 300.0 << 500.0;
    }
    void aLineOfAnItemIsReversedAlone() {
        QFETCH(int, line);
        QFETCH(QStringList, reversed);
        QFETCH(double, reg);
        QFETCH(double, a2);
        accounts("300", {"500"});
        QStringList charges;
        for (int i = 0; i < 2; ++i) {
            db::execute("INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, LineRevenueID, ItemID, IdNum, "
                        "HospNum, Amount) VALUES ('C100001X', 'C', 'XR', 'XR', 'LXR01', 'V1A', 'H1', 200)");
            charges << db::open("SELECT MAX(ChargeID) FROM tbRadioCharges").valueAt(0, 0).toString();
            clsPDAF p = posting(200);
            QVERIFY(p.With_Fund());
            p.Save_PDAF();
        }
        const db::Recordset named = db::open("SELECT ChargeID FROM tbPDAFPayment ORDER BY PaymentID");
        QStringList lines;
        for (int i = 0; i < named.rowCount(); ++i) lines << named.textAt(i, "ChargeID");
        QCOMPARE(lines, (QStringList{charges[0], charges[1], charges[1]}));
        QCOMPARE(payments(), (QStringList{"REG:200", "REG:100", "A2:100"}));

        clsPDAF cancel = posting(-200);
        if (line > 0) {
            db::execute("UPDATE tbRadioCharges SET CancelStatus = 'C' WHERE ChargeID = ?", {charges[line - 1]});
            cancel.ChargeID = charges[line - 1];
        }
        cancel.With_SavedPayment();
        const db::Recordset r = db::open(
            "SELECT AccountNum, Amount FROM tbPDAFPayment WHERE Amount > 0 AND Reversed = 'Y' ORDER BY PaymentID");
        QStringList marked;
        for (int i = 0; i < r.rowCount(); ++i)
            marked << r.textAt(i, "AccountNum") + ":" + QString::number(r.valueAt(i, 1).toDouble());
        QCOMPARE(marked, reversed);
        QCOMPARE(balance("REG"), reg);
        QCOMPARE(balance("A2"), a2);
        // Each reversal row names the line of the payment it reverses.
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbPDAFPayment p WHERE p.Amount < 0 AND NOT EXISTS (SELECT 1 FROM "
                          "tbPDAFPayment q WHERE q.Reversed = 'Y' AND q.Amount = -p.Amount AND q.AccountNum = "
                          "p.AccountNum AND q.ChargeID = p.ChargeID)")
                     .valueAt(0, 0)
                     .toInt(),
                 0);
    }

    // An account that cannot be posted mid-allocation: nothing of the item is posted.
    void failureMidAllocationPostsNothing() {
        accounts("300", {"500", "400"});
        clsPDAF p = posting(1000);
        QVERIFY(p.With_Fund());
        db::execute("DELETE FROM tbPDAFAccount WHERE AccountNum = 'A3'"); // gone since the list was read
        QVERIFY_THROWS_EXCEPTION(db::Error, p.Save_PDAF());
        QVERIFY(payments().isEmpty());
        QCOMPARE(balance("REG"), 300.0);
        QCOMPARE(balance("A2"), 500.0);
    }

    // The registered account cannot be read: the allocation stops before any posting.
    void unreadableRegisteredAccountPostsNothing() {
        accounts("300", {"500"});
        clsPDAF p = posting(1000);
        QVERIFY(p.With_Fund());
        struct Restore {
            db::Procedure original = *db::procedures::find("sp_PDAF_GetAllocation_RegAccount");
            ~Restore() { db::procedures::replace("sp_PDAF_GetAllocation_RegAccount", original); }
        } restore;
        db::procedures::replace("sp_PDAF_GetAllocation_RegAccount",
                                [](db::Connection&, const QStringList&) -> db::Recordset {
                                    throw db::Error(db::Error::Unavailable, "connection lost");
                                });
        QVERIFY_THROWS_EXCEPTION(db::Error, p.Save_PDAF());
        QVERIFY(payments().isEmpty());
    }

    void balances() {
        accounts("300", {"500"});
        db::execute("INSERT INTO tbPDAFBill (IdNum, DeptID, HospBill) VALUES ('V1A', 'XR', 2500)");
        clsPDAF p = posting(1000);
        QVERIFY(p.With_Fund());
        p.Save_PDAF();
        clsPDAF b = posting(0);
        b.Show_FundBalance();
        QCOMPARE(b.OutputFundBalance(), platform::Money::fromDouble(0.0));
        QCOMPARE(b.OutputFundUtilized(), platform::Money::fromDouble(800.0));
        QCOMPARE(b.OutputTotalFund(), platform::Money::fromDouble(800.0));
        QCOMPARE(b.OutputHospBill(), platform::Money::fromDouble(2500.0));
        QCOMPARE(b.OutputNetBill(), platform::Money::fromDouble(1700.0));
    }

    void noFundRowsGiveZeros() {
        clsPDAF b = posting(0);
        b.Show_FundBalance();
        QCOMPARE(b.OutputFundBalance(), platform::Money::fromDouble(0.0));
        QCOMPARE(b.OutputFundUtilized(), platform::Money::fromDouble(0.0));
        QCOMPARE(b.OutputTotalFund(), platform::Money::fromDouble(0.0));
        QCOMPARE(b.OutputNetBill(), platform::Money::fromDouble(0.0));
        QCOMPARE(b.OutputHospBill(), platform::Money::fromDouble(0.0));
        QVERIFY(!b.With_Fund());
        QVERIFY(!CheckFundCompany("V1A"));
        accounts("300", {});
        QVERIFY(CheckFundCompany("V1A"));
    }

    // The demo patient's fund: the registered account first, then the second.
    void demoFundWithTwoAccounts() {
        tst::TestDb::loadDemo();
        clsPDAF p = posting(1200);
        p.HospNum = "L0002";
        p.IdNum = "810001B";
        QVERIFY(p.With_Fund());
        QCOMPARE(p.accounts().size(), 2);
        p.Save_PDAF();
        QCOMPARE(payments(), (QStringList{"PF-001:1000", "PF-002:200"}));
    }

private:
    ui::ScriptedUiHost host_;
};

RIS_TEST(TstSponsorFunds)
#include "tst_sponsorfunds.moc"
