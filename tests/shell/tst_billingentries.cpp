// The billing-adjustment entries of the main window: "Request Cancellation"
// (the button and its menu entry, F8) asks for the request to cancel in the
// request search, titled for cancellation; "Credit Memo" opens its window,
// credits the demo's receipt and prints its credit memo; the
// professional-fee entries open theirs.
#include "charging/savefixture.h"
#include "shellfixture.h"
#include "support/testrunner.h"

#include <billing/frmCancellation.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TstBillingEntries : public QObject {
    Q_OBJECT
private slots:
    void init() { shelltest::prepare(); }
    void cleanup() { shelltest::finish(); }

    void cancellationAsksForTheRequestFirst() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QStringList opened;
        const auto record = [&] {
            host.onModal([&](QDialog* d) {
                QString labels;
                for (QLabel* l : d->findChildren<QLabel*>()) labels += l->text() + " ";
                opened << d->objectName() + ": " + labels;
                return int(QDialog::Rejected);
            });
        };
        auto* button = w->findChild<QToolButton*>("btnCancellation");
        QVERIFY(button->isEnabled());
        record();
        button->click();
        auto* menu = w->findChild<QAction*>("mnuRequestCancellation");
        QCOMPARE(menu->shortcut(), QKeySequence(Qt::Key_F8));
        record();
        menu->trigger();
        QCOMPARE(opened.size(), 2);
        for (const QString& o : opened)
            QVERIFY2(o.startsWith("frmSearchRequest: ") && o.contains("Cancellation"), qPrintable(o));
        // Nothing picked: the cancellation window was never opened.
        QVERIFY(!billing::frmCancellation::isLoaded());
    }

    // A search that finds the request without opening its list hands over
    // the request it found, never the requests picked in an earlier search.
    void aCancelNeverActsOnAnEarlierPick() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        using billing::frmCancellation;
        QStringList opened, handedOver;
        // The cancellation window (when the account may be cancelled) is closed unused.
        const auto closeCancellation = [&](QDialog* d) {
            opened << d->objectName();
            handedOver << frmCancellation::CancelItemKey;
            host.answer(ui::vbYes); // "Abandon current entry?"
            d->close();
            return int(QDialog::Rejected);
        };
        // Two requests of one slip of the section, picked in the list by the slip's number.
        for (const char* request : {"T0001", "T0002"})
            db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, "
                        "Description) VALUES (?, ?, 'C777', 'W0001', 'W0001A', 'LXR01', 'CHEST PA')",
                        {QString(request), session().CurrentRevenueID});
        host.onModal([&](QDialog* d) {
            opened << d->objectName();
            d->findChild<QComboBox*>("cmbSearch")->setCurrentIndex(1); // ChargeSlip #
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            QTest::keyClicks(box, "C777");
            QTest::keyClick(box, Qt::Key_Return);
            auto* g = d->findChild<grid::FlexGrid*>("grdTable");
            for (int r = 1; r < g->Rows(); ++r)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, 4)).center());
            host.onModal(closeCancellation);
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        auto* button = w->findChild<QToolButton*>("btnCancellation");
        button->click();
        QCOMPARE(opened.value(0), QString("frmSearchRequest"));
        QCOMPARE(frmCancellation::RequestNums, QString("T0001|T0002"));
        QCOMPARE(frmCancellation::chargeslip, QString("C777"));

        // A request whose number is blank: the search's first statement, run
        // with an empty criterion, finds it and the list never opens.
        db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, "
                    "Description) VALUES ('', ?, 'C555', 'W0001', 'W0001A', 'LXR01', 'CHEST PA')",
                    {session().CurrentRevenueID});
        opened.clear();
        handedOver.clear();
        host.onModal(closeCancellation);
        button->click();
        QVERIFY(!opened.contains("frmSearchRequest"));
        QCOMPARE(frmCancellation::chargeslip, QString("C555"));
        QCOMPARE(frmCancellation::RequestNums, QString());
        for (const QString& key : handedOver) QCOMPARE(key, QString());
    }

    void creditMemoOpensItsWindow() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QString opened;
        host.onModal([&](QDialog* d) {
            opened = d->objectName();
            return int(QDialog::Rejected);
        });
        w->findChild<QAction*>("mnuCreditMemo")->trigger();
        QCOMPARE(opened, QString("frmCreditMemo"));
    }

    // The demo's refundable receipt credited from the menu: the advice is the
    // counter's number before the advance (the demo's first, 1), and the
    // credit memo printed right after, whatever department the user works
    // in, lists the credited line and its amount.
    void aCreditMemoIssuedOnTheDemoPrintsItsLine() {
        QVERIFY(savetest::installTemplates());
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QVERIFY(session().CurrentRevenueID != "XR"); // the receipt's line is an X-ray
        const QString refund = tst::TestDb::tempDir() + "/refund.pdf", memo = tst::TestDb::tempDir() + "/memo.pdf";
        const auto lookUp = [](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtCSlip");
            box->setText("OR300001");
            QTest::keyClick(box, Qt::Key_Return);
        };
        const auto capture = [&](const QString& pdf) {
            host.onModal([pdf](QDialog*) {
                common::CrystalReport->exportPdf(pdf);
                return int(QDialog::Accepted);
            });
        };
        host.onModal([&](QDialog* d) {
            lookUp(d);
            auto* g = d->findChild<grid::FlexGrid*>("grdExams");
            g->setRow(1);
            g->setCol(1);
            emit g->DblClick();
            capture(refund);
            d->findChild<QPushButton*>("cmdSave")->click();
            return int(QDialog::Accepted);
        });
        w->findChild<QAction*>("mnuCreditMemo")->trigger();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(db::open("SELECT AdviseNo FROM tbCashCreditAdvise WHERE ORNumber = 'OR300001'").text(0),
                 QString("XR1"));
        QCOMPARE(db::open("SELECT CMAdvisenum FROM tbAssessmentNum").text(0), QString("2"));
        QVERIFY(savetest::pdfText(refund).contains("XR1"));

        host.onModal([&](QDialog* d) {
            lookUp(d);
            capture(memo);
            d->findChild<QPushButton*>("cmdPrint")->click();
            d->findChild<QPushButton*>("cmdClose")->click();
            return int(QDialog::Rejected);
        });
        w->findChild<QAction*>("mnuCreditMemo")->trigger();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const QString text = savetest::pdfText(memo);
        for (const char* shown : {"OR300001", "VILLAR", "OXR02", "PELVIS AP", "XR1", "380.50", "TOTAL (1 item/s)"})
            QVERIFY2(text.contains(shown), qPrintable(QString("%1 not in:\n%2").arg(shown, text)));
    }

    // "Doctor PF" opens its window; "Professional Fee Status" asks who is
    // there first and opens its window for a confirmed user holding right 1.
    void professionalFeeEntries() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QStringList opened;
        const auto record = [&] {
            host.onModal([&](QDialog* d) {
                opened << d->objectName();
                return int(QDialog::Rejected);
            });
        };
        record();
        w->findChild<QAction*>("DoctorPF")->trigger();
        record();
        w->findChild<QAction*>("mnuPFStat")->trigger();
        QCOMPARE(host.lastText(), QString("Insufficient User Rights."));
        host.onModal([&](QDialog* d) {
            opened << d->objectName() + ": " + d->findChild<QLabel*>("lblRemarks")->text();
            d->findChild<QLineEdit*>("txtUserid")->setText("ADMIN");
            d->findChild<QLineEdit*>("txtPassword")->setText("admin");
            d->findChild<QPushButton*>("cmdEnter")->click();
            return int(QDialog::Accepted);
        });
        record();
        w->findChild<QAction*>("mnuPFStat")->trigger();
        QCOMPARE(opened, QStringList({"frmDoctorPF", "frmDeletePassword",
                                      "frmDeletePassword: User Login Information needed.", "frmPFStat"}));
    }
};

RIS_TEST(TstBillingEntries)
#include "tst_billingentries.moc"
