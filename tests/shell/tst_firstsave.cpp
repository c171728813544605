// The first save after a log-in (the program's start, a log-off and log-in
// again) and after a reconnect (the server restarted) prepares none of its
// statements on its way: the log-in had the session's connection prepare
// them once the main window showed, and a reopened connection prepares
// them again. It sends as many messages as a later save.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeSave.h>
#include <db/db.h>
#include <db/preparedahead.h>
#include <session/session.h>
#include <platform/richtext/richtextbox.h>
#include <results/frmResultEntry.h>
#include <shell/frmMain.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {

// Ten lines of an exam of the section the log-in made current.
charging::ChargeRequest firstSaveLines() {
    static const QHash<QString, QPair<QString, QString>> exams = {
        {QStringLiteral("CT"), {QStringLiteral("OCT01"), QStringLiteral("CT SCAN BRAIN PLAIN")}},
        {QStringLiteral("XR"), {QStringLiteral("OXR01"), QStringLiteral("CHEST PA AND LATERAL")}},
        {QStringLiteral("US"), {QStringLiteral("OUS01"), QStringLiteral("KUB ULTRASOUND")}}};
    const QString section = session().CurrentRevenueID;
    charging::ChargeRequest in;
    in.Header.HospNum = QStringLiteral("D0010");
    in.Header.IdNum = QStringLiteral("910010B");
    in.Header.LastName = QStringLiteral("REYES");
    in.Header.FirstName = QStringLiteral("ANTONIO");
    in.Header.DoctorID = QStringLiteral("LD01");
    for (int i = 0; i < 10; ++i) {
        charging::RequestItem l;
        l.Row = i + 1;
        l.Department = section;
        l.Code = exams.value(section).first;
        l.Exam = exams.value(section).second;
        l.Quantity = QStringLiteral("1");
        l.Amount = QStringLiteral("450.00");
        in.Lines << l;
    }
    return in;
}

struct FirstSaved {
    int messages = 0;
    QStringList prepared; // the statements the save prepared on its way
    QStringList preparedRows; // of them, the INSERTs of its held rows
};

FirstSaved firstSaveRun() {
    db::Connection& c = db::connection();
    c.clearSent();
    c.setRecording(true);
    const charging::SaveOutcome out = charging::SaveOutPatientRequest(firstSaveLines());
    c.setRecording(false);
    if (!out.saved()) qFatal("the save was refused: %s", qPrintable(out.refusal->message));
    FirstSaved s;
    for (const db::Sent& m : c.sent()) {
        s.messages += m.messages;
        if (m.kind == db::Sent::Connect || m.messages < 2) continue;
        s.prepared << m.text;
        if (m.text.startsWith(QLatin1String("INSERT INTO")) && m.text.contains(QLatin1String("), (")))
            s.preparedRows << m.text;
    }
    c.clearSent();
    return s;
}

// Ends the session of the workstation's connection from the server's side,
// as a server restart does.
void endFirstSaveSession() {
    const int pid = db::open(QStringLiteral("SELECT pg_backend_pid()")).valueAt(0, 0).toInt();
    db::Connection admin(TestDb::settings());
    admin.open();
    admin.open(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
}

// The program idle: its zero timers run.
void firstSaveIdle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The messages of one step of the result window (its recording).
int resultMessages(const std::function<void()>& step, QStringList* prepared = nullptr) {
    db::Connection& c = db::connection();
    c.clearSent();
    c.setRecording(true);
    step();
    c.setRecording(false);
    int n = 0;
    for (const db::Sent& m : c.sent()) {
        n += m.messages;
        if (prepared && m.kind != db::Sent::Connect && m.messages > 1) *prepared << m.text.left(80);
    }
    c.clearSent();
    return n;
}

// The demo's stored X-ray draft opened as the work-list opens it.
results::frmResultEntry* openDraft() {
    auto* w = new results::frmResultEntry;
    w->propRequestnum = QStringLiteral("R1002");
    w->propRevenueID = QStringLiteral("XR");
    w->propGType = QStringLiteral("2");
    w->PropHospNum = QStringLiteral("L0001");
    w->PropRequestStatus = QStringLiteral("Y");
    return w->OpenRequest() ? w : nullptr;
}

} // namespace

class TstFirstSave : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { shelltest::finish(); }
    void theFirstResultPreparesNothing();

    void theFirstSavePreparesNothing_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("the program's log-in") << "log-in";
        QTest::newRow("a log-off and log-in again") << "log-off";
        QTest::newRow("a reconnect (the server restarted)") << "reconnect";
    }
    void theFirstSavePreparesNothing() {
        QFETCH(QString, after);
        if (after == "reconnect" && !TestDb::postgres()) QSKIP("an embedded database has no connection to lose");
        // A Monday morning: no night or holiday rates.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        if (after == "log-off") {
            // The first session saves once; the next one is a new connection.
            firstSaveIdle();
            firstSaveRun();
            shelltest::answerLogin(host, "ADMIN", "admin");
            QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
            QVERIFY(session().CurrentUser && session().CurrentUser->Connected);
        }
        QVERIFY(db::connection().isOpen());
        const QStringList ahead = db::PreparedAhead::statementsOf(db::connection());
        QVERIFY(!ahead.isEmpty());
        if (after == "reconnect") {
            firstSaveIdle();
            firstSaveRun();
            endFirstSaveSession();
            // The work-list's search (its first statement, the server's
            // clock, is sent again on the reopened connection) finds it out.
            QVERIFY(db::connection().openCursor(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues"), {}, 100));
            QVERIFY(db::connection().preparedCount() < ahead.size());
        }
        // The log-in's list is prepared once the program is idle, the main
        // window shown: not inside the log-in (or the reconnect) itself.
        const int before = db::connection().preparedCount();
        firstSaveIdle();
        QVERIFY(db::connection().preparedCount() > before);
        const FirstSaved first = firstSaveRun(), later = firstSaveRun();
        // Every statement the save prepared itself is one of its held rows'
        // INSERTs: on PostgreSQL none (the rows go with their values, never
        // prepared), on SQLite each table's, prepared on the workstation
        // itself (no message goes anywhere).
        QVERIFY2(first.prepared == first.preparedRows, qPrintable(first.prepared.join("\n")));
        if (TestDb::postgres()) QVERIFY2(first.prepared.isEmpty(), qPrintable(first.prepared.join("\n")));
        for (const QString& sql : first.prepared) QVERIFY(!ahead.contains(sql));
        QVERIFY2(later.prepared.isEmpty(), qPrintable(later.prepared.join("\n")));
        QCOMPARE(first.messages, later.messages + int(first.preparedRows.size()));
    }
};

// The radiologist's first result after the log-in: its opening and its
// draft save prepare none of their statements on their way (on a server:
// the list was prepared in one message once the main window showed), so
// each sends as many messages as the next one (the opening reads the
// sections once a session besides).
void TstFirstSave::theFirstResultPreparesNothing() {
    shelltest::prepare();
    ui::ScriptedUiHost host;
    frmMain* main = shelltest::start(host, "RAD01", "rad01");
    QVERIFY(main);
    main->show();
    firstSaveIdle();
    QVERIFY(db::connection().preparedCount() > 0);
    QStringList prepared;
    results::frmResultEntry* w = nullptr;
    int opened[2], saved[2];
    for (int round = 0; round < 2; ++round) {
        opened[round] = resultMessages([&] { w = openDraft(); }, &prepared);
        QVERIFY(w);
        w->findChild<richtext::RichTextBox*>("txtInterpretation")
            ->setText(QString("IMPRESSION: clear, %1.").arg(round));
        saved[round] = resultMessages([&] { w->findChild<QPushButton*>("cmdSave")->click(); }, &prepared);
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (TestDb::postgres()) QVERIFY2(prepared.isEmpty(), qPrintable(prepared.join("\n")));
    QVERIFY2(opened[0] <= opened[1] + 1, qPrintable(QString("%1 %2").arg(opened[0]).arg(opened[1])));
    if (TestDb::postgres()) QCOMPARE(saved[0], saved[1]);
}

RIS_TEST(TstFirstSave)
#include "tst_firstsave.moc"
