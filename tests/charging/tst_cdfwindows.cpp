// The two sponsor-fund windows: frmPDAF reads the patient's figures,
// frmCdfViewing shows the amounts it is given.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <charging/frmCdfViewing.h>
#include <charging/frmPDAF.h>
#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QTest>

using namespace charging;

namespace {
// Reads the four amount boxes by object name in one fixed order (hospital bill, total fund, fund
// balance, net bill), so each test compares a single list; every dialog passed in must have all
// four boxes.
QStringList boxes(QDialog* d) {
    QStringList out;
    for (const char* n : {"txtHospBill", "txtTotalCDF", "txtCDFBalance", "txtNetHospBill"})
        out << d->findChild<QLineEdit*>(QLatin1String(n))->text();
    return out;
}
} // namespace

class TstCdfWindows : public QObject {
    Q_OBJECT
private slots:
    // Routes every modal dialog to the scripted host, so Show returns after the onModal handler
    // runs instead of waiting for a user; the current revenue XR matches the DeptID of the bill
    // row inserted below.
    void init() {
        pt::freshPricingDb();
        session().CurrentRevenueID = "XR";
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() {
        ui::unloadAllForms();
        ui::setHost(nullptr);
    }

    // The account row is keyed by HospNum H1 and the bill row by IdNum V1A. The boxes expect the
    // allocated fund (5000) as the total, the stored FundBalance (3765.5) as the balance, and 1500
    // as both the bill and the net bill.
    void fundFiguresOfAPatient() {
        db::execute(
            "INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, UtilizedFund, FundBalance, SeqNum) "
            "VALUES ('A1', 'H1', 'CO1', NULL, 5000, 1234.5, 3765.5, '1')");
        db::execute("INSERT INTO tbPDAFBill (IdNum, DeptID, HospBill) VALUES ('V1A', 'XR', 1500)");
        frmPDAF& w = frmPDAF::instance();
        w.HospNum = "H1";
        w.IdNum = "V1A";
        QStringList shown;
        // The handler reads the boxes while the dialog is still modal and accepts it so that Show
        // can return.
        host_.onModal([&](QDialog* d) {
            shown = boxes(d);
            return int(QDialog::Accepted);
        });
        w.Show();
        QCOMPARE(shown, (QStringList{"1500", "5000", "3765.5", "1500"}));
        QCOMPARE(w.windowTitle(), QString("Viewing"));
    }

    // No account or bill rows exist for this patient, so every box falls back to a plain "0" with
    // no decimals.
    void patientWithoutFundsShowsZeros() {
        frmPDAF& w = frmPDAF::instance();
        w.HospNum = "NOBODY";
        w.IdNum = "X1A";
        QStringList shown;
        host_.onModal([&](QDialog* d) {
            shown = boxes(d);
            return int(QDialog::Accepted);
        });
        w.Show();
        QCOMPARE(shown, (QStringList{"0", "0", "0", "0"}));
    }

    void givenAmounts_data() {
        QTest::addColumn<double>("hospBill");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing set") << 0.0 << 0.0 << QStringList{"0.00", "0.00", "0.00", "0.00"};
        QTest::newRow("grouping and a negative")
            << 1234.5 << 99.0 << QStringList{"1,234.50", "2,000.00", "(20.00)", "1,254.50"};
    }
    // frmCdfViewing formats the values it is given to two decimals, with thousands grouping and
    // parentheses for a negative (-20 shows as "(20.00)"). PaidCDF is assigned but has no box.
    void givenAmounts() {
        QFETCH(double, hospBill);
        QFETCH(double, paid);
        QFETCH(QStringList, shown);
        frmCdfViewing& w = frmCdfViewing::instance();
        using platform::Money;
        w.HospBill = Money::fromDouble(hospBill);
        w.PaidCDF = Money::fromDouble(paid); // not shown
        w.TotalCDF = Money::fromDouble(hospBill == 0 ? 0 : 2000);
        w.CDFBalance = Money::fromDouble(hospBill == 0 ? 0 : -20);
        w.NetHospBill = Money::fromDouble(hospBill == 0 ? 0 : 1254.5);
        QStringList got;
        host_.onModal([&](QDialog* d) {
            got = boxes(d);
            return int(QDialog::Accepted);
        });
        w.Show();
        QCOMPARE(got, shown);
    }

private:
    ui::ScriptedUiHost host_;
};

RIS_TEST(TstCdfWindows)
#include "tst_cdfwindows.moc"
