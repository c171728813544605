// Commands of the result window beside saving: F1 shows the result window's
// shortcut keys, the list panels can be dragged, and "Direct Print/Verify"
// (F2) passes every check of the verify buttons.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>

#include <QFrame>

using results::frmResultEntry;

class TstResultCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { rt::fresh(); }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        frmResultEntry::setHelpWindow({});
        session().DeptSetup = DeptSetupRow{};
    }

    void f1ShowsTheResultWindowsKeys() {
        ui::ScriptedUiHost host;
        QList<int> tabs;
        frmResultEntry::setHelpWindow([&](int tab) { tabs << tab; });
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        QTest::keyClick(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation"), Qt::Key_F1);
        QCOMPARE(tabs, QList<int>{1});
    }

    // The list panels' controls are made when a panel is first needed; they
    // see the window's keys first all the same (F1, an apostrophe typed as a
    // backtick).
    void listPanelsTakeTheWindowsKeys_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("supplies") << "cmdSupplies"
                                  << "txtRevenueID";
        QTest::newRow("coded templates") << "cmdCodedTemp"
                                         << "txtInterpretSearch";
    }
    void listPanelsTakeTheWindowsKeys() {
        QFETCH(QString, button);
        QFETCH(QString, box);
        ui::ScriptedUiHost host;
        QList<int> tabs;
        frmResultEntry::setHelpWindow([&](int tab) { tabs << tab; });
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QPushButton>(*w, button)->click();
        QLineEdit* edit = tst::ctl<QLineEdit>(*w, box);
        QVERIFY(edit->isVisible());
        QTest::keyClicks(edit, "a'b");
        QCOMPARE(edit->text(), QString("a`b"));
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(tabs, QList<int>{1});
    }

    void listPanelsAreDragged_data() {
        QTest::addColumn<QString>("panel");
        QTest::newRow("doctors") << "pctDoctors";
        QTest::newRow("previous results") << "pctPreviousResults";
    }
    void listPanelsAreDragged() {
        QFETCH(QString, panel);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        auto* p = w->findChild<QFrame*>(panel);
        p->show();
        const QPoint before = p->pos();
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(45, 25));
        QCOMPARE(p->pos(), before + QPoint(45, 25)); // the top-left corner at the drop point
    }

    // Every button the window offers acts; "Coded" and the options panel's
    // "Other Details", which have no action of their own, are not offered.
    void everyOfferedButtonActs_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("status");
        QTest::newRow("new") << "R1001"
                             << "XR"
                             << "2"
                             << "X";
        QTest::newRow("draft") << "R1002"
                               << "XR"
                               << "2"
                               << "Y";
        QTest::newRow("verified") << "R1003"
                                  << "CT"
                                  << "1"
                                  << "V";
    }
    void everyOfferedButtonActs() {
        QFETCH(QString, request);
        QFETCH(QString, revenue);
        QFETCH(QString, gtype);
        QFETCH(QString, status);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open(request, revenue, gtype, "L0001", status);
        QVERIFY(w);
        w->show();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdCoded")->isVisible());
        QVERIFY(!rt::enabled(w, "cmdCoded"));
        QVERIFY(!rt::enabled(w, "cmdResultDetails"));
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdResultDetails")->isVisibleTo(w));
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdResultDetails")->parentWidget()->objectName(), QString("pctOptions"));
        QStringList dead;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            // A button that nothing answers has no connection to break.
            if (b->isVisibleTo(w) && b->isEnabled() &&
                !QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr))
                dead << b->objectName() + QLatin1Char(' ') + b->text();
        QCOMPARE(dead, QStringList());
    }

    // A verified result whose edit count went past the limit after opening:
    // F2 is refused as "&Verify" is, and nothing is stored.
    void directPrintVerifyKeepsTheEditLimit() {
        ui::ScriptedUiHost host;
        session().DeptSetup.ResultEdit = 1;
        frmResultEntry* w = rt::open("R1003", "CT", "1", "L0001", "V");
        QVERIFY(w);
        w->show();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdDirectPrintVerify")->isEnabled());
        db::execute("UPDATE tbVizivedurResults SET EditCount = 2 WHERE RequestNum = 'R1003'");
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CT SCAN CHEST\nEdited once too often.");
        QTest::keyClick(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation"), Qt::Key_F2);
        QCOMPARE(
            host.lastText(),
            QString(
                "Cannot edit verified result more than 1 times. Please contact IT Department for setting assistance."));
        QCOMPARE(db::open("SELECT EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1003'").value(0).toInt(), 2);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1003'").value(0).toInt(), 0);
    }
};

RIS_TEST(TstResultCommands)
#include "tst_resultcommands.moc"
