// Professional fees: the census line of an exam read with a doctor's fee,
// its fees and payments; a manual bill saved, refused while its amount is
// no number, corrected through "Update", and deleted only after a
// confirmation; "Insert ORNum" after a loaded payment saves a new bill, not
// a correction of that payment; the fees of a charge slip.
#include "billingfixture.h"
#include "support/testrunner.h"

#include <billing/frmDoctorPF.h>
#include <billing/frmPFStat.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace billingtest;

namespace {

// Lists each manual bill as RefNum, the amount to two decimals and the record status, in save
// order; a null status counts as empty, so a live OR55 of 800 reads "OR55 800.00" and a deleted
// OR56 of 100 reads "OR56 100.00D".
QStringList bills() {
    const db::Recordset r = db::open("SELECT RefNum, Amount, COALESCE(RecordStatus, '') AS S FROM "
                                     "tbRadManualBill ORDER BY SequenceNum");
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.textAt(i, "RefNum") + " " + Money::fromVariant(r.valueAt(i, 1)).toFixed(2) + r.textAt(i, "S");
    return out;
}

} // namespace

class TstPFStatus : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // The charge slip saved by init(), which theFeesOfAChargeSlip looks up.
    QString slip_;

    // The texts of every message the scripted host has shown since init() cleared it, in the order
    // shown.
    QStringList texts() const { return shownTexts(host_); }
    template <class T> static T* child(QDialog* d, const char* name) {
        return d->findChild<T*>(QString::fromLatin1(name));
    }
    static void click(QDialog* d, const char* name) { child<QPushButton>(d, name)->click(); }
    static QTreeWidget* list(QDialog* d, const char* name) { return child<QTreeWidget>(d, name); }
    static void choose(QTreeWidget* l, int row) { l->setCurrentItem(l->topLevelItem(row)); }
    // Fills the manual-bill panel and presses "Insert".
    static void insert(QDialog* d, const QString& doctor, const QString& amount, const QString& orNum) {
        child<QLineEdit>(d, "txtDoctorID")->setText(doctor);
        child<QLineEdit>(d, "txtAmount")->setText(amount);
        child<QLineEdit>(d, "txtORNum")->setText(orNum);
        click(d, "lblUpdatePF");
    }

private slots:
    // Every test starts with one out-patient chest X-ray read by D7 with a reader's fee of 750;
    // the check on the slip stops a test that has no charge to work on.
    void init() {
        department();
        charging::RequestItem exam = chestXRay();
        exam.Reader = "D7";
        exam.ReaderFee = "750";
        slip_ = chargeOutPatient({exam});
        QVERIFY(!slip_.isEmpty());
        // Message boxes go to the scripted host from here on; clear() drops answers and texts left
        // by an earlier test.
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { closeWindows(); }

    void manualBillsAreSavedCorrectedAndDeleted() {
        host_.onModal([&](QDialog* d) {
            // Run as an inner void lambda because QCOMPARE and QVERIFY leave their function with a
            // bare return on failure, which the outer handler, returning int, cannot take.
            [&] {
                QCOMPARE(child<QDateEdit>(d, "dtStart")->date(), QDate(2026, 12, 12));
                child<QLineEdit>(d, "txtCriteria")->setText("DELA CRUZ, JU");
                click(d, "cmdSearch");
                QTreeWidget* census = list(d, "lvwRequest");
                QCOMPARE(census->topLevelItemCount(), 1);
                const QTreeWidgetItem* line = census->topLevelItem(0);
                QCOMPARE(line->text(1), QString("V200B"));
                QCOMPARE(line->text(2), QString("CHEST PA - SANTOS, ANA"));
                // Column 7 shows the reader's fee of 750 from init() with two decimals.
                QCOMPARE(line->text(7), QString("750.00"));
                QCOMPARE(line->text(10), QString("XRAY"));
                choose(census, 0);
                click(d, "cmdShowDetails");
                QCOMPARE(child<QPushButton>(d, "cmdShowDetails")->text(), QString("Hide Detailed Transactions"));
                QCOMPARE(list(d, "lvwProfCharge")->topLevelItemCount(), 1);
                QCOMPARE(list(d, "lvwProfCharge")->topLevelItem(0)->text(2), QString("PROFESSIONAL FEE - SANTOS, ANA"));

                click(d, "cmdInsertOR");
                // Insert OR takes its IDNum from the census line chosen above.
                QCOMPARE(child<QLineEdit>(d, "txtIDNum")->text(), QString("V200B"));
                insert(d, "D7", "1e3", "OR55"); // no amount: refused
                insert(d, "D7", "750.00", "OR55");
                QCOMPARE(list(d, "lvwProfPayment")->topLevelItemCount(), 1);

                // Correct the payment: the pair exists, "No" keeps it a correction.
                choose(list(d, "lvwProfPayment"), 0);
                // The double-click loads the payment into the panel; "Update" then makes the next
                // save a correction of it.
                emit list(d, "lvwProfPayment")->itemDoubleClicked(list(d, "lvwProfPayment")->topLevelItem(0), 0);
                click(d, "lblUpd");
                // Queued before the save because the save itself asks whether the existing IDNum
                // and ORNum pair should become a new bill; the No answer keeps OR55 as one row,
                // corrected to 800.
                host_.answer(ui::vbNo);
                insert(d, "D7", "800.00", "OR55");
                // A new bill after that payment was loaded is a new bill.
                click(d, "cmdInsertOR");
                insert(d, "D7", "100.00", "OR56");
                QCOMPARE(list(d, "lvwProfPayment")->topLevelItemCount(), 2);

                // Deleting asks first; "No" keeps the payment.
                choose(list(d, "lvwProfPayment"), 1);
                // Each answer is queued before its click, since the delete question is asked
                // inside the click's handler.
                host_.answer(ui::vbNo);
                click(d, "lblDel");
                QCOMPARE(list(d, "lvwProfPayment")->topLevelItemCount(), 2);
                host_.answer(ui::vbYes);
                click(d, "lblDel");
                QCOMPARE(list(d, "lvwProfPayment")->topLevelItemCount(), 1);
            }();
            // The value the modal run hands back as the dialog's result.
            return int(QDialog::Accepted);
        });
        billing::frmPFStat::Show();
        // OR55 was corrected in place to 800; OR56 stays in the table marked D rather than being
        // removed.
        QCOMPARE(bills(), QStringList({"OR55 800.00", "OR56 100.00D"}));
        // The delete question appears twice, once for the No and once for the Yes, and only the
        // second is followed by an update.
        QCOMPARE(texts(), QStringList({"Amount Paid is not a numerical value.", "Database updated.",
                                       "IDNum and ORNum exist in the database. Insert new?", "Database updated.",
                                       "Database updated.", "Delete the payment of OR OR56?",
                                       "Delete the payment of OR OR56?", "Database updated."}));
    }

    void theFeesOfAChargeSlip() {
        host_.onModal([&](QDialog* d) {
            [&] {
                auto* g = d->findChild<grid::FlexGrid*>("grdDetails");
                const int rows = g->Rows();
                click(d, "cmdFind"); // an empty box leaves the grid as it was
                QCOMPARE(g->Rows(), rows);
                child<QLineEdit>(d, "txtChargeSlip")->setText(slip_);
                click(d, "cmdFind");
                // Row 0 is the grid's header, so 2 rows means one fee line for the slip and 1 row
                // means none.
                QCOMPARE(g->Rows(), 2);
                // Column 1 holds the slip number and column 2 the reader's doctor ID.
                QCOMPARE(g->TextMatrix(1, 1), slip_);
                QCOMPARE(g->TextMatrix(1, 2), QString("D7"));
                child<QLineEdit>(d, "txtChargeSlip")->setText("C999X");
                click(d, "cmdFind");
                QCOMPARE(g->Rows(), 1);
            }();
            return int(QDialog::Accepted);
        });
        billing::frmDoctorPF::Show();
    }
};

RIS_TEST(TstPFStatus)
#include "tst_pfstatus.moc"
