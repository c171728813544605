// The billing-adjustment entries of the main window: "Request Cancellation"
// (the button and its menu entry, F8) asks for the request to cancel in the
// request search, titled for cancellation; "Credit Memo" opens its window;
// the professional-fee entries open theirs.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <billing/frmCancellation.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QAction>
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
