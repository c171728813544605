// Result-window benchmark: the demo database on in-memory SQLite (or, with
// RIS_PG_HOST set to the test cluster's socket folder, in a schema of the
// PostgreSQL test cluster); opens the stored X-ray draft R1002 in a new result
// window again and again (offscreen), and beside it replays the statements
// the opening sent (the connection's recording of one opening, run again in
// the same order with the same values), once back to back and once with a
// pause of client work before each statement, and reads the same rows
// straight from the database.
//
//   QT_QPA_PLATFORM=offscreen bench_results [runs] [--screenshot file.png]
#include "resultdraft.h"

#include <db/db.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <results/ResultQueries.h>
#include <results/frmResultEntry.h>
#include <server/database.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

const char* kSchema = "bench_results";

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

void report(const char* what, QList<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %7.2f ms   best %7.2f ms   worst %7.2f ms\n", what, times[times.size() / 2],
                times.first(), times.last());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    int runs = 30;
    QString shot;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--screenshot" && i + 1 < argc) shot = QString::fromLocal8Bit(argv[++i]);
        else runs = std::max(1, atoi(argv[i]));
    }

    const bool postgres = qEnvironmentVariableIsSet("RIS_PG_HOST");
    db::ConnectionSettings s;
    if (postgres) {
        s.driver = QStringLiteral("QPSQL");
        s.host = qEnvironmentVariable("RIS_PG_HOST");
        s.user = qEnvironmentVariable("RIS_PG_USER", QStringLiteral("postgres"));
        s.database = qEnvironmentVariable("RIS_PG_DB", QStringLiteral("ris_test"));
        db::Connection admin(s);
        admin.open();
        admin.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(QLatin1String(kSchema)));
        admin.execute(QStringLiteral("CREATE SCHEMA %1").arg(QLatin1String(kSchema)));
        s.schema = QLatin1String(kSchema);
    } else {
        s.database = QStringLiteral(":memory:");
    }
    auto conn = std::make_shared<db::Connection>(s);
    db::Connection& c = *conn;
    c.open();
    c.setCommandTimeout(0);
    server::registerProcedures();
    server::createSchema(c);
    server::loadDemo(c);
    db::setConnection(&c);
    auto user = std::make_shared<suite::clsCurrentUser>(conn);
    QString why;
    if (!user->login(QStringLiteral("RAD01"), QStringLiteral("rad01"), &why)) {
        std::printf("login refused: %s\n", qPrintable(why));
        return 1;
    }
    Session& ss = session();
    ss.CurrentUser = user;
    ss.UserEmployeeCode = user->employeecode();
    ss.CurrentRevenueID = QStringLiteral("XR");
    ss.CurrentDeptForm = QStringLiteral("XRAY");
    ss.CurrentGtype = QStringLiteral("2");
    ss.CurrentSectionName = QStringLiteral("X-RAY");
    ss.Right06 = true;
    ss.DeptSetup.ResultEdit = 2;
    ui::ScriptedUiHost host;

    if (!shot.isEmpty()) {
        results::frmResultEntry* w = bench::openDemoDraft();
        w->resize(1100, 760);
        w->show();
        QApplication::processEvents();
        w->grab().save(shot);
        std::printf("screenshot written to %s\n", qPrintable(shot));
        // The window again with each list panel shown (the panel's button pressed twice hides it).
        for (const char* button : {"cmdSupplies", "cmdNormalTemp", "cmdPreviousresult", "cmdView"}) {
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            if (!b || !b->isEnabled()) continue;
            b->click();
            QApplication::processEvents();
            const QString file =
                QString(shot).replace(QLatin1String(".png"), QStringLiteral("-%1.png").arg(QLatin1String(button)));
            w->grab().save(file);
            std::printf("screenshot written to %s\n", qPrintable(file));
            for (const char* name : {"picSupplies", "pctInterpretations", "pctPreviousResults", "pctPrevious"})
                w->findChild<QFrame*>(QLatin1String(name))->hide();
        }
        delete w;
    }

    QList<double> open, raw;
    for (int i = 0; i < runs + 3; ++i) {
        QElapsedTimer t;
        t.start();
        results::frmResultEntry* w = bench::openDemoDraft();
        QApplication::processEvents();
        const double elapsed = ms(t);
        delete w;
        if (i >= 3) open << elapsed; // the first openings warm caches up
    }
    // The same openings in their three parts: the window's controls made, the
    // request loaded and the window shown, its first paint.
    QList<double> build, load, paint;
    for (int i = 0; i < runs + 3; ++i) {
        QElapsedTimer t;
        t.start();
        auto* w = new results::frmResultEntry;
        const double built = ms(t);
        bench::aimAtDemoDraft(w);
        t.restart();
        w->OpenRequest();
        const double loaded = ms(t);
        t.restart();
        QApplication::processEvents();
        const double painted = ms(t);
        delete w;
        if (i >= 3) {
            build << built;
            load << loaded;
            paint << painted;
        }
    }
    // The statements of one opening, as the connection sent them.
    c.clearSent();
    c.setRecording(true);
    delete bench::openDemoDraft();
    c.setRecording(false);
    const QList<db::Sent> statements = c.sent();
    c.clearSent();
    int sentStatements = 0;
    for (const db::Sent& st : statements) sentStatements += st.kind != db::Sent::Call;
    QList<double> replay;
    for (int i = 0; i < runs + 3; ++i) {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c); // what the opening wrote (its lock rows) goes again
        for (const db::Sent& st : statements) {
            if (st.kind == db::Sent::Query) c.open(st.text, st.args);
            else if (st.kind == db::Sent::Execute) c.execute(st.text, st.args);
            // a procedure's own statements follow its call in the recording
        }
        const double elapsed = ms(t);
        tx.rollback();
        if (i >= 3) replay << elapsed;
    }
    // The same replay with the opening's pace: each statement after 150 us of
    // client work (a busy wait, about the opening's own work between two of
    // its statements), so that the server waits idle between statements as
    // it does in the opening. The pauses are not counted.
    QList<double> paced;
    for (int i = 0; i < runs + 3; ++i) {
        double elapsed = 0;
        db::Transaction tx(c);
        for (const db::Sent& st : statements) {
            if (st.kind == db::Sent::Call) continue;
            QElapsedTimer pause;
            pause.start();
            while (pause.nsecsElapsed() < 150000) {}
            QElapsedTimer t;
            t.start();
            if (st.kind == db::Sent::Query) c.open(st.text, st.args);
            else c.execute(st.text, st.args);
            elapsed += ms(t);
        }
        tx.rollback();
        if (i >= 3) paced << elapsed;
    }
    for (int i = 0; i < runs + 3; ++i) {
        QElapsedTimer t;
        t.start();
        // The rows the opening reads: request, stored text, result row, patient.
        db::call(QStringLiteral("spRadio_SearchRequest"),
                 {QStringLiteral("0"), QStringLiteral("XR"), QStringLiteral("R1002")});
        results::InquiryInterpret(QStringLiteral("1"), QStringLiteral("R1002"), QStringLiteral("L0001"));
        results::EditCountRow(QStringLiteral("R1002"), QStringLiteral("XR"));
        results::InquiryResult(QStringLiteral("1"), QStringLiteral("R1002"));
        db::call(QStringLiteral("spRadio_PatientInfo"),
                 {QStringLiteral("L0001"), QStringLiteral("8100001"), QStringLiteral("XR"), QString()});
        results::PrintDiagnosis(QStringLiteral("R1002"), QStringLiteral("XR"));
        const double elapsed = ms(t);
        if (i >= 3) raw << elapsed;
    }
    std::sort(open.begin(), open.end());
    std::sort(replay.begin(), replay.end());
    std::printf("%s demo database, %d runs\n", postgres ? "PostgreSQL" : "SQLite", runs);
    report("open the result window on R1002", open);
    report("  its controls made", build);
    report("  the request loaded, the window shown", load);
    report("  its first paint", paint);
    report(qPrintable(QStringLiteral("replay of its %1 statements").arg(sentStatements)), replay);
    report("  the same, 150 us of client work before each", paced);
    report("raw read of the same rows", raw);
    std::printf("open / replay (medians): %.1fx\n", open[open.size() / 2] / replay[replay.size() / 2]);
    if (postgres) {
        db::setConnection(nullptr);
        resetSession();
        conn.reset();
        s.schema.clear();
        db::Connection admin(s);
        admin.open();
        admin.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(QLatin1String(kSchema)));
    }
    return 0;
}
