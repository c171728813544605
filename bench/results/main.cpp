// Result-window benchmark: the demo database on in-memory SQLite; opens the
// stored X-ray draft R1002 in a new result window again and again (offscreen),
// and reads the same rows straight from the database for comparison.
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
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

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

    db::ConnectionSettings s;
    s.database = QStringLiteral(":memory:");
    auto conn = std::make_shared<db::Connection>(s);
    db::Connection& c = *conn;
    c.open();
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
    ss.CurrentGtype = QStringLiteral("1");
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
    std::printf("SQLite demo database, %d runs\n", runs);
    report("open the result window on R1002", open);
    report("raw read of the same rows", raw);
    return 0;
}
