// A workstation stopped midway (a hung machine, a lost network) while it
// holds what a log-in reads and writes: the user's rights. The log-in waits
// no longer than the bound of every work-rows fill, then says so in plain
// words and does not go on without the rights: it is refused, and the
// program ends as after any refused log-in, with no login-session row
// written and nothing granted. Once the stopped workstation is gone, the
// log-in works as before. On a server, a stopped log-in of another user holds
// nothing a log-in needs (on SQLite the database is locked whole).
#include "shellfixture.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <security/modUserRights.h>
#include <session/session.h>

#include <QCoreApplication>
#include <optional>

using tst::TestDb;

namespace {

int openSessionRows(const QString& user) {
    return TestDb::connection()
        .open("SELECT COUNT(*) FROM tbVizivedur_UserLogin WHERE EmployeeID = ? AND LogOutDate IS NULL", {user})
        .valueAt(0, 0)
        .toInt();
}

QString dumpRows(const QString& user) {
    QStringList rows;
    const db::Recordset r = TestDb::connection().open(
        "SELECT RightsID FROM tbRadioDumpUserRights WHERE EmployeeID = ? ORDER BY RightsID", {user});
    for (int i = 0; i < r.rowCount(); ++i) rows << r.textAt(i, "RightsID");
    return rows.join('|');
}

} // namespace

class TstHeldRights : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { shelltest::finish(); }

    void aStoppedWorkstationIsToldNotWaitedFor_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("afterLogOff");
        QTest::newRow("the rights rows' table, at the program's log-in") << "table" << false;
        QTest::newRow("the rights rows' table, at a log-in after a log-off") << "table" << true;
        QTest::newRow("a log-in of the same user stopped midway") << "same user" << false;
        QTest::newRow("a log-in of another user stopped midway") << "other user" << false;
    }
    void aStoppedWorkstationIsToldNotWaitedFor() {
        QFETCH(QString, held);
        QFETCH(bool, afterLogOff);
        shelltest::prepare();
        db::Connection::setWorkRowsWaitSeconds(1);
        ui::ScriptedUiHost host;
        frmMain* w = nullptr;
        if (afterLogOff) {
            w = shelltest::start(host, "ADMIN", "admin");
            QVERIFY(w);
            w->show();
            QCOMPARE(openSessionRows("ADMIN"), 1);
        }
        // ADMIN's rights rows as the last log-in left them.
        security::ReadUserRights("ADMIN");
        const QString rowsBefore = dumpRows("ADMIN");
        QVERIFY(!rowsBefore.isEmpty());

        // The stopped workstation stops while the user types his password:
        // its transaction stays open.
        db::Connection stopped(TestDb::settings());
        std::optional<db::Transaction> midway;
        host.onModal([&](QDialog* d) {
            stopped.open();
            if (held == "table") {
                midway.emplace(stopped, QStringList{"tbRadioDumpUserRights"}, 0);
            } else {
                const QString user = held == "same user" ? "ADMIN" : "REC01";
                midway.emplace(stopped, QStringList(), 0);
                stopped.open("SELECT EmployeeRights FROM tbRadioUserRights WHERE EmployeeID = ?" +
                                 stopped.dialect().lockRowsClause(),
                             {user});
                stopped.execute("DELETE FROM tbRadioDumpUserRights WHERE EmployeeID = ?", {user});
            }
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("ADMIN");
            d->findChild<QLineEdit*>("txtPassword")->setText("admin");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        if (afterLogOff) QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
        else {
            frmMain::instance();
            w = frmMain::isLoaded() ? &frmMain::instance() : nullptr;
        }

        const bool refused = held != "other user" || !TestDb::postgres();
        if (!refused) {
            // Nothing of another user's log-in is waited for.
            QVERIFY2(host.shown.isEmpty(), qPrintable(shelltest::shownMessages(host)));
            QVERIFY(w && frmMain::isLoaded());
            QVERIFY(session().CurrentUser->Connected);
            QVERIFY(session().Right25);
            QCOMPARE(openSessionRows("ADMIN"), 1);
            midway->rollback();
            return;
        }
        // Told in plain words, after the bound, not the command's whole timeout.
        QCOMPARE(shelltest::shownMessages(host),
                 QString("The log-in cannot go on without the user's rights. ") + security::kRightsHeld);
        QCOMPARE(host.shown.first().icon(), int(ui::vbCritical));
        // Not gone on without the rights: the program ended, nothing granted,
        // no login-session row, the rights rows as they were.
        QCOMPARE(shelltest::endedCount(), 1);
        QVERIFY(!frmMain::isLoaded());
        QVERIFY(!session().CurrentUser);
        QVERIFY(!session().Right25 && !session().Right06 && !session().Right01);
        QCOMPARE(openSessionRows("ADMIN"), 0);

        // The stopped workstation gone, the log-in works as before.
        midway->rollback();
        QCOMPARE(dumpRows("ADMIN"), rowsBefore);
        host.clear();
        w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY2(w && host.shown.isEmpty(), qPrintable(shelltest::shownMessages(host)));
        QVERIFY(session().Right25);
        QCOMPARE(openSessionRows("ADMIN"), 1);
    }
};

RIS_TEST(TstHeldRights)
#include "tst_heldrights.moc"
