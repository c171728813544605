// The main window's charging entry on the demo database: an out-patient
// picked with the out-patient button is charged and saved in the out-patient
// window; the receivable entry refuses users without the library's rights
// and opens the billed-patient search for the others;
// the pharmacy and central-supply commands open their windows.
#include "shellfixture.h"
#include "support/testrunner.h"
#include "support/controls.h"

#include <charging/frmOutPatient.h>
#include <charging/SopOpener.h>
#include <db/connection.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmOutPatient;

class TstChargingEntry : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { shelltest::finish(); }

    void theReceivableEntryRefusesUsersWithoutTheRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("refused");
        QTest::newRow("technologist") << "TECH01" << true;
        QTest::newRow("administrator") << "ADMIN" << false;
    }
    void theReceivableEntryRefusesUsersWithoutTheRights() {
        QFETCH(QString, user);
        QFETCH(bool, refused);
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, user, user.toLower());
        QVERIFY(w);
        w->show();
        host.clear();
        QString shown;
        host.onModal([&](QDialog* d) {
            shown = d->objectName();
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*w, "cmdReceivableEntry")->setEnabled(true);
        tst::ctl<QPushButton>(*w, "cmdReceivableEntry")->click();
        QCOMPARE(host.lastText() == "Unauthorized Access.", refused);
        // A user with the rights gets the billed-patient search.
        QCOMPARE(shown, refused ? QString() : QString("frmReceivableSearch"));
    }

    // The pharmacy and central-supply buttons and their menu entries (F2, F3)
    // open their request windows modally.
    void theSupplyRequestCommandsOpenTheirWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("window");
        QTest::newRow("btnPHRequest") << "btnPHRequest" << false << "frmPHEntry";
        QTest::newRow("btnCSRequest") << "btnCSRequest" << false << "frmCSEntry";
        QTest::newRow("mnuPharmacyRequest (F2)") << "mnuPharmacyRequest" << true << "frmPHEntry";
        QTest::newRow("mnuCSRRequest (F3)") << "mnuCSRRequest" << true << "frmCSEntry";
    }
    void theSupplyRequestCommandsOpenTheirWindows() {
        QFETCH(QString, command);
        QFETCH(bool, menu);
        QFETCH(QString, window);
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QString shown, caption;
        host.onModal([&](QDialog* d) {
            shown = d->objectName();
            caption = d->windowTitle();
            return int(QDialog::Rejected);
        });
        if (menu) {
            QAction* a = w->findChild<QAction*>(command);
            QVERIFY(a && a->isEnabled());
            a->trigger();
        } else {
            tst::ctl<QPushButton>(*w, command)->setEnabled(true);
            tst::ctl<QPushButton>(*w, command)->click();
        }
        QCOMPARE(shown, window);
        QCOMPARE(caption, QString(window == "frmPHEntry" ? "Pharmacy Request Entry" : "CSS Request Entry"));
    }

    // "Cash Patient List" of the Request menu opens the list of the items
    // paid at the cashier, for users with the out-patient request right;
    // "Paid Assessment" the paid cashier items that go into an assessment,
    // for users with the assessment right.
    void thePaidItemsOpenFromTheRequestMenu_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("enabled");
        const struct {
            const char *menu, *text, *window, *caption, *allowed; // a user with the right
        } entries[] = {{"mnuCashList", "Cash Patient List", "frmCashList", "List of Cash Patient", "TECH01"},
                       {"mnuPaidAssessment", "Paid Assessment", "frmCashCommunication", "Paid Assessment", "ADMIN"}};
        for (const auto& e : entries) {
            QTest::addRow("%s, %s", e.menu, e.allowed)
                << e.menu << e.text << e.window << e.caption << e.allowed << true;
            QTest::addRow("%s, radiologist", e.menu) << e.menu << e.text << e.window << e.caption << "RAD01" << false;
        }
    }
    void thePaidItemsOpenFromTheRequestMenu() {
        QFETCH(QString, menu);
        QFETCH(QString, text);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, user);
        QFETCH(bool, enabled);
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, user, user.toLower());
        QVERIFY(w);
        QString shown, shownCaption;
        host.onModal([&](QDialog* d) {
            shown = d->objectName();
            shownCaption = d->windowTitle();
            return int(QDialog::Rejected);
        });
        QAction* a = w->findChild<QAction*>(menu);
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        QCOMPARE(a->isEnabled(), enabled);
        a->trigger();
        QCOMPARE(shown, enabled ? window : QString());
        if (enabled) QCOMPARE(shownCaption, caption);
    }

    // The request windows' "View/Print SOP" reaches the procedures viewer
    // through the opener the main window installs.
    void theMainWindowOpensTheProceduresViewerForTheRequestWindows() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "TECH01", "tech01");
        QVERIFY(w);
        QString shown;
        host.onModal([&shown](QDialog* d) {
            shown = d->objectName();
            return int(QDialog::Rejected);
        });
        QVERIFY(charging::openSopWindow());
        QCOMPARE(shown, QString("frmSOP"));
    }

    // Out-patient button -> the registered out-patients -> the request
    // window -> an X-ray exam -> Save: the exam is charged under one slip.
    void anOutPatientIsChargedFromTheMainWindow() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "TECH01", "tech01");
        QVERIFY(w);
        w->show();
        host.clear();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        shelltest::pickOutPatient(host, QStringLiteral("910010B"));
        QString picked;
        host.onModal([&](QDialog* d) {
            auto* op = qobject_cast<frmOutPatient*>(d);
            if (!op) return int(QDialog::Rejected);
            picked = tst::ctl<QLineEdit>(*op, "txtOPDNo")->text();
            auto& cg = op->chargeGrid();
            auto type = [&](const QString& t) {
                cg.entry()->selectAll();
                cg.entry()->del();
                QTest::keyClicks(cg.entry(), t);
                QTest::keyClick(cg.entry(), Qt::Key_Return);
            };
            cg.setCell(1, 1);
            cg.enterCell();
            type("XR");
            type("OXR01");
            if (tst::ctl<grid::FlexGrid>(*op, "grdTable")->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
            type("1");
            tst::ctl<QPushButton>(*op, "cmdSave")->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*w, "cmdCharge")->click();
        QCOMPARE(picked, QString("910010B"));
        const db::Recordset r = tst::TestDb::connection().open(
            "SELECT RefNum, ItemID, Amount, HospNum, RoomID FROM tbRadioCharges WHERE IdNum = '910010B'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("ItemID"), QString("OXR01"));
        QCOMPARE(r.text("HospNum"), QString("D0010"));
        QCOMPARE(r.text("RoomID"), QString("OPD")); // an out-patient's room
        QVERIFY(!r.text("RefNum").isEmpty());
        QCOMPARE(tst::TestDb::connection()
                     .open("SELECT COUNT(*) FROM tbVizivedurRequests WHERE IdNum = '910010B' AND ItemID = 'OXR01'")
                     .valueAt(0, 0)
                     .toInt(),
                 1);
    }
};

RIS_TEST(TstChargingEntry)
#include "tst_chargingentry.moc"
