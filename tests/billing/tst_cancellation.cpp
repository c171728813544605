// Cancelling a charged request: a request charged by the request windows'
// own saves is cancelled through the cancellation window, and every balance
// the charge moved is back where it was (charges, stock, sponsor funds,
// doctors' fees, the request on the work-list and the request-status list),
// for each branch of the reversal; a failure at one line leaves every line
// standing; the window's checks only ever disable "&Proceed Cancel".
#include "billingfixture.h"
#include "support/testrunner.h"

#include <billing/Cancellation.h>
#include <billing/frmCancellation.h>
#include <charging/InPatientSave.h>
#include <charging/OutPatientSave.h>
#include <db/procedures.h>
#include <platform/grid/flexgrid.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>
#include <worklist/RequestStatusQueries.h>
#include <worklist/WorklistQuery.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using billing::frmCancellation;
using platform::Money;
using namespace billingtest;

namespace {

// The status letter the work-list shows for a request.
QString worklistStatus(const QString& requestNum) {
    worklist::WorklistFilter f;
    f.allDates = true;
    f.rowLimit = "A";
    f.sections = {"XR"};
    const db::Recordset r = worklist::RunWorklist(f);
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.textAt(i, "RequestNum") == requestNum) return r.textAt(i, "StatusCode");
    return "(not listed)";
}

// The status letter of the request-status list.
QString requestStatus(const QString& requestNum) {
    worklist::RequestStatusFilter f;
    f.startDate = QDate(2026, 12, 1);
    f.endDate = QDate(2026, 12, 31);
    f.gtype = "2";
    const db::Recordset r = worklist::SelectRequestStatusRows(f);
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.textAt(i, "RequestNum") == requestNum) return r.textAt(i, "Request Status");
    return "(not listed)";
}

} // namespace

class TstCancellation : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    template <class T> static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }

    // Opens the window for the slip and, inside it, runs `act`.
    void openCancellation(const QString& slip, const QString& items, std::function<void(frmCancellation*)> act) {
        host_.onModal([act](QDialog* d) {
            act(qobject_cast<frmCancellation*>(d));
            return int(QDialog::Accepted);
        });
        frmCancellation::RequestNum = items.section('|', 0, 0);
        frmCancellation::CancelRefNum = slip;
        frmCancellation::CancelItemKey = items;
        frmCancellation::Show();
    }
    // Types the reason and presses "&Proceed Cancel".
    static void proceed(frmCancellation* w, const QString& reason = "WRONG EXAM") {
        child<QLineEdit>(w, "txtReason")->setText(reason);
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    }
    QStringList texts() const { return shownTexts(host_); }

private slots:
    void init() {
        billingtest::department();
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { closeWindows(); }

    void chargeThenCancelRestoresEveryBalance_data() {
        QTest::addColumn<QString>("branch");
        QTest::newRow("cash") << "cash";
        QTest::newRow("out-patient") << "outpatient";
        QTest::newRow("in-patient") << "inpatient";
        QTest::newRow("doctor") << "doctor";
        QTest::newRow("supply") << "supply";
    }
    // Each branch is charged by the save the request windows use, then the
    // whole slip is cancelled through the window.
    void chargeThenCancelRestoresEveryBalance() {
        QFETCH(QString, branch);
        const Balances before = balances();
        QString slip;
        if (branch == "cash") slip = chargeOutPatient({chestXRay()}, "OR777");
        else if (branch == "inpatient") slip = chargeInPatient();
        else if (branch == "outpatient") slip = chargeOutPatient({chestXRay()});
        else if (branch == "doctor") {
            charging::RequestItem exam = chestXRay();
            exam.Reader = "D7";
            exam.ReaderFee = "750";
            slip = chargeOutPatient({exam});
        } else slip = chargeOutPatient({chestXRay(), syringes()});
        QVERIFY(!slip.isEmpty());
        const Balances charged = balances();
        QVERIFY(charged.charges > before.charges);
        QVERIFY(charged.stockOut > before.stockOut); // the exam's built-in syringes at least
        if (branch != "inpatient") QVERIFY(charged.fundBalance < before.fundBalance);
        if (branch == "doctor") QCOMPARE(charged.fees, Money::whole(750));
        const QStringList requests = slipRequests(slip);
        QVERIFY(!requests.isEmpty());
        QCOMPARE(worklistStatus(requests.first()), QString("X"));

        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QVERIFY(child<QPushButton>(w, "cmdSave")->isEnabled());
            proceed(w);
        });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        QCOMPARE(balances(), before);
        for (const QString& r : requests) {
            QCOMPARE(worklistStatus(r), QString("R"));
            QCOMPARE(requestStatus(r), QString("R"));
        }
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioRevokeCharges").valueAt(0, 0).toInt(), branch == "cash" ? 0 : 1);
        if (branch == "cash")
            QCOMPARE(db::open("SELECT RecordStatus FROM tbCashCommunicationFile WHERE ORNum = "
                              "'OR777' AND ItemID = 'X1'")
                         .text("RecordStatus"),
                     QString("R"));

        // The slip has nothing left to cancel: the window finds no line.
        host_.clear();
        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QVERIFY(!child<QPushButton>(w, "cmdSave")->isEnabled());
            w->close();
        });
        QCOMPARE(balances(), before);
    }

    // Five lines; the third fails on the server. Nothing of any line is
    // written, the user is told, and the request stays on the work-list.
    void aFailureAtTheThirdOfFiveLinesLeavesAllStanding() {
        const QString slip = chargeOutPatient(
            {chestXRay(), syringes("1"), chestXRay(), syringes("2"), cells("XR", "X1", "CHEST PA", "1", "400.00")});
        QVERIFY(!slip.isEmpty());
        const Balances charged = balances();
        const QStringList requests = slipRequests(slip);
        // The third line is the second chest X-ray (the second exam line).
        const QString third = db::open("SELECT ChargeID FROM tbRadioCharges WHERE RefNum = ? ORDER BY ChargeID", {slip})
                                  .textAt(2, "ChargeID");
        int outCalls = 0;
        auto original = std::make_shared<db::Procedure>();
        *original = db::procedures::replace(
            "spRadio_OutCancellation3",
            [original, third, &outCalls](db::Connection& c, const QStringList& a) -> db::Recordset {
                ++outCalls;
                if (a.value(8) == third) throw db::Error(db::Error::Statement, "The charge is locked by the cashier.");
                return (*original)(c, a);
            });
        // The stand-in goes however the test ends.
        const std::shared_ptr<void> restore(nullptr, [original](void*) {});

        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QCOMPARE(child<grid::FlexGrid>(w, "grdExams")->Rows(), 6);
            proceed(w);
            w->close();
        });
        QCOMPARE(outCalls, 2);
        QVERIFY(!texts().contains("Record Successfully Cancelled."));
        QVERIFY2(texts().join("\n").contains("Line 3 (X1) could not be cancelled; no line was cancelled. "
                                             "The charge is locked by the cashier."),
                 qPrintable(texts().join(" / ")));
        QCOMPARE(balances(), charged);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioCharges WHERE CancelStatus IS NOT NULL").valueAt(0, 0).toInt(),
                 0);
        for (const QString& r : requests) QCOMPARE(worklistStatus(r), QString("X"));
    }

    // The checks only disable the button: without the cancel right, on a
    // billed account, for a slip with no line; and a blank reason writes nothing.
    void theChecksOnlyDisable_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no cancel right") << "UPDATE tbRadioUserRights SET EmployeeRights = '|15|'"
                                         << "You do not have right to cancel request! Please notify IT Department.";
        QTest::newRow("billed account") << "UPDATE tbOutPatient SET BillingDate = '2026-12-10 10:00:00'"
                                        << "Cannot cancel request if patient is already billed.";
        QTest::newRow("unknown slip") << "DELETE FROM tbRadioCharges"
                                      << "Request '%1' not found.";
    }
    void theChecksOnlyDisable() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        const QString slip = chargeOutPatient({chestXRay()});
        const QStringList requests = slipRequests(slip);
        db::execute(setup);
        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QVERIFY(!child<QPushButton>(w, "cmdSave")->isEnabled());
            w->close();
        });
        QVERIFY2(texts().contains(QString(message).replace("%1", requests.first())), qPrintable(texts().join(" / ")));
    }

    void aBlankReasonIsRefused() {
        const QString slip = chargeOutPatient({chestXRay()});
        const Balances charged = balances();
        openCancellation(slip, slipRequests(slip).first(), [&](frmCancellation* w) {
            proceed(w, "   ");
            host_.answer(ui::vbYes); // "Abandon current entry?"
            w->close();
        });
        QVERIFY(texts().contains("Please Input a valid reason/remark before cancellation"));
        QCOMPARE(balances(), charged);
    }

    // Per item, only the line clicked is cancelled: its exam, its built-in
    // supplies and its fund payment; the slip's other exam stays.
    void perItemCancelsTheChosenLineOnly() {
        session().DeptSetup.cancelRequestby = false;
        const Balances before = balances();
        const QString slip = chargeOutPatient({chestXRay()});
        const Balances first = balances();
        Q_UNUSED(before);
        const QString other = chargeOutPatient({cells("XR", "X1", "CHEST PA", "1", "400.00")});
        QVERIFY(slip != other);
        const QStringList requests = slipRequests(slip);
        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            auto* g = child<grid::FlexGrid>(w, "grdExams");
            QCOMPARE(g->Rows(), 2);
            g->setRow(1);
            proceed(w);
        });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        QCOMPARE(worklistStatus(requests.first()), QString("R"));
        QCOMPARE(worklistStatus(slipRequests(other).first()), QString("X"));
        // What is left is the second request alone.
        const Balances after = balances();
        QCOMPARE(after.charges, Money::fromText("400.00"));
        QCOMPARE(after.stockOut, Money::whole(2));
        QCOMPARE(first.stockOut, Money::whole(2));
    }
};

RIS_TEST(TstCancellation)
#include "tst_cancellation.moc"
