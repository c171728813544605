// The messages a log-in sends the server, from OK in the log-in window to the
// main window (the program's log-in, and a log-off and log-in again),
// counted from the connection's recording, for every demo user: on a server
// at most 40, whatever the user's rights, and every statement once (the
// user's rights row read once, his rights rows written in one statement, the
// workstation's access and his doctor row read once). A bound, so that a
// change that brings the chattiness back fails here.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <session/session.h>

#include <QCoreApplication>
#include <QHash>

using tst::TestDb;

namespace {

// A statement that begins or ends a transaction: each transaction sends its own.
bool transactionControl(const QString& sql) {
    static const QStringList words = {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"};
    for (const QString& w : words)
        if (sql.startsWith(w)) return true;
    return false;
}

} // namespace

class TstLoginRoundTrips : public QObject {
    Q_OBJECT
    std::shared_ptr<db::Connection> workstation; // the current user's connection, recording

    // The next log-in dialog is answered with the user's code and password;
    // the recording starts with its OK.
    void answerLogin(ui::ScriptedUiHost& host, const QString& user) {
        host.onModal([this, user](QDialog* d) {
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText(user);
            d->findChild<QLineEdit*>("txtPassword")->setText(user.toLower());
            workstation->clearSent();
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
    }

private slots:
    void cleanup() {
        shelltest::finish();
        workstation.reset();
    }

    void aLogInSendsFewMessages_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("again"); // a log-off and log-in again
        for (const char* user : {"ADMIN", "RAD01", "RAD02", "REC01", "CASH01", "TECH01"}) {
            QTest::newRow(user) << QString(user) << false;
            QTest::newRow(qPrintable(QString(user) + ", after a log-off")) << QString(user) << true;
        }
    }
    void aLogInSendsFewMessages() {
        QFETCH(QString, user);
        QFETCH(bool, again);
        shelltest::prepare();
        frmMain::setCurrentUserFactory([this] {
            workstation = std::make_shared<db::Connection>(TestDb::settings());
            workstation->setRecording(true);
            return std::make_shared<suite::clsCurrentUser>(workstation);
        });
        ui::ScriptedUiHost host;
        answerLogin(host, user);
        frmMain& w = frmMain::instance();
        QVERIFY(frmMain::isLoaded());
        w.show();
        if (again) {
            // The program idle (the log-in's statements prepared), then Log Off.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            answerLogin(host, user);
            QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdLogOff"), Qt::LeftButton);
        }
        QVERIFY2(host.shown.isEmpty(), qPrintable(shelltest::shownMessages(host)));
        QVERIFY(session().CurrentUser && session().CurrentUser->Connected);

        int messages = 0;
        QStringList sent;
        QHash<QString, int> times;
        for (const db::Sent& m : workstation->sent()) {
            messages += m.messages;
            sent << QStringLiteral("%1 %2").arg(m.messages).arg(m.text.simplified().left(110));
            if (m.kind != db::Sent::Call && !transactionControl(m.text)) ++times[m.text];
        }
        const QString all = sent.join('\n');
        for (auto t = times.cbegin(); t != times.cend(); ++t)
            QVERIFY2(t.value() == 1, qPrintable(QString("sent %1 times: %2\n%3").arg(t.value()).arg(t.key(), all)));
        int rightsRead = 0, rightsWritten = 0;
        for (auto t = times.cbegin(); t != times.cend(); ++t) {
            if (t.key().contains("FROM tbRadioUserRights")) ++rightsRead;
            if (t.key().startsWith("INSERT INTO tbRadioDumpUserRights")) ++rightsWritten;
        }
        QCOMPARE(rightsRead, 1);
        QCOMPARE(rightsWritten, 1);
        if (TestDb::postgres())
            QVERIFY2(messages <= 40, qPrintable(QString("%1 messages:\n%2").arg(messages).arg(all)));
    }
};

RIS_TEST(TstLoginRoundTrips)
#include "tst_loginroundtrips.moc"
