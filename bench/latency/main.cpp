// Latency benchmark: the demo database in a schema of the PostgreSQL test
// cluster, reached through DelayProxy on 127.0.0.1, which delays every
// message so that a round trip costs 0, 1 or 5 ms. Times (medians) and the
// messages each path sends (counted by the proxy):
//   - the result window opening the stored draft R1002,
//   - the work-list's search (the demo day's requests), and a long list's
//     (1,000 requests more, every page read as the event loop runs; with
//     the connections it opened),
//   - a 10-line out-patient save (plain exams, and mixed: films, reader's
//     fees and standard supplies), a 10-line cash assessment (plain exams,
//     and mixed: films, readers' fees and supplies), a 10-line
//     in-patient save, a 10-line receivable of an admitted patient, a
//     10-line credit memo (of a slip cancelled before) and the
//     cancellation of a 10-line slip,
//   - their bulk baselines: the same rows written with one multi-row INSERT
//     per table in one transaction (into empty copies of the tables),
//   - the first out-patient save on a fresh connection (statements not yet
//     prepared), beside a later one, for the plain and the mixed save: the
//     messages, and with runs the times (each first save on a connection
//     opened for it).
//
// and the result window's round as a radiologist works after the log-in
// (the result opened, its draft saved, both again), with the messages the
// server logged too (RIS_PG_LOG: the cluster's log, log_statement 'all').
//
//   RIS_PG_HOST=<socket folder> [RIS_PG_LOG=<server log>] bench_latency [runs]
//   RIS_PG_HOST=<socket folder> [RIS_PG_LOG=<server log>] bench_latency session [runs]
//     (the log-in, the keys after it, the first saves, a save beside a
//     half-read list and the idle wakes: session.h)
//   RIS_PG_HOST=<socket folder> bench_latency proxy [delay µs]   (the proxy alone)
#include "../results/resultdraft.h"
#include "delayproxy.h"
#include "demorequest.h"
#include "serverlog.h"
#include "session.h"

#include <billing/Cancellation.h>
#include <billing/CreditMemo.h>
#include <charging/ChargeColumns.h>
#include <charging/ChargeSave.h>
#include <receivables/ReceivableSave.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <results/frmResultEntry.h>
#include <server/database.h>
#if __has_include(<shell/LogInStatements.h>)
#include <shell/LogInStatements.h>
#else // the program before the list had its one name
#include <shell/StatementsAhead.h>
namespace shell {
inline void PrepareLogInStatements(db::Connection& c) { PrepareSavesAhead(c); }
} // namespace shell
#endif
#include <session/session.h>
#include <suite/clsCurrentUser.h>
#include <suite/clsDrug.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <platform/richtext/richtextbox.h>
#include <platform/controls.h>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <array>
#include <map>

namespace {

const char* kSchema = "bench_latency";

db::ConnectionSettings serverSettings() {
    db::ConnectionSettings s;
    s.driver = QStringLiteral("QPSQL");
    s.host = qEnvironmentVariable("RIS_PG_HOST");
    s.user = qEnvironmentVariable("RIS_PG_USER", QStringLiteral("postgres"));
    s.database = qEnvironmentVariable("RIS_PG_DB", QStringLiteral("ris_test"));
    return s;
}

void login(const std::shared_ptr<db::Connection>& c, const QString& code, const QString& password) {
    auto user = std::make_shared<suite::clsCurrentUser>(c);
    QString why;
    if (!user->login(code, password, &why)) qFatal("login %s refused: %s", qPrintable(code), qPrintable(why));
    Session& s = session();
    s.CurrentUser = user;
    s.UserEmployeeCode = s.LoginEmployeeCode = user->employeecode();
    s.CurrentRevenueID = s.CurrentRevenueIDCopy = QStringLiteral("XR");
    s.CurrentDeptForm = QStringLiteral("XRAY");
    s.CurrentGtype = QStringLiteral("2");
    s.CurrentSectionName = QStringLiteral("X-RAY");
    s.DeptSetup.UnifiedSections = true;
    s.DeptSetup.ResultEdit = 2;
    s.Right06 = true;
    s.DrugInfo = std::make_shared<suite::clsDrug>();
}

// The demo's exams, ten lines over four sections.
struct Exam {
    const char *dept, *code, *name, *amount;
};
const Exam kExams[] = {{"XR", "OXR01", "CHEST PA AND LATERAL", "450.00"},
                       {"XR", "OXR02", "PELVIS AP", "380.50"},
                       {"CT", "OCT01", "CT SCAN BRAIN PLAIN", "4500.25"},
                       {"US", "OUS01", "KUB ULTRASOUND", "1650.00"}};

charging::ChargeRequest outPatientRequest() {
    return bench::demoOutPatientRequest([](int i) {
        const Exam& e = kExams[i % 4];
        return bench::DemoExam{QLatin1String(e.dept), QLatin1String(e.code), QLatin1String(e.name),
                               QLatin1String(e.amount)};
    });
}

// The out-patient request with films on its X-ray lines, the reader's fee
// on every line and a standard supply on each exam.
charging::ChargeRequest mixedOutPatientRequest() {
    charging::ChargeRequest in = outPatientRequest();
    for (charging::RequestItem& l : in.Lines) {
        if (l.Department == QLatin1String("XR")) l.Films[0] = QStringLiteral("1");
        l.Reader = QStringLiteral("LD01");
        l.ReaderFee = QStringLiteral("150.00");
        l.Supplies << charging::LineSupply{QStringLiteral("CS"), QStringLiteral("5001"), QStringLiteral("1"),
                                           QStringLiteral("20"), QStringLiteral("CS")};
    }
    return in;
}

// The ten exams for the admitted patient 9200001.
charging::ChargeRequest inPatientRequest() {
    charging::ChargeRequest in = outPatientRequest();
    in.Header.HospNum = QStringLiteral("I0001");
    in.Header.IdNum = QStringLiteral("9200001");
    in.Header.RoomID = QStringLiteral("IP-A101");
    in.Header.DoctorID = QStringLiteral("LD02");
    in.Header.ActingUser = session().currentEmployeeCode();
    return in;
}

// The ten exams on the receivable of the admitted patient 9200002.
receivables::ReceivableEntry receivable() {
    using Col = charging::ReceivableColumn;
    receivables::ReceivableEntry e;
    e.OPDNo = QStringLiteral("9200002");
    e.HospNo = QStringLiteral("I0002");
    e.RoomNo = QStringLiteral("IP-C201");
    e.AccountNum = QStringLiteral("D-HMO1");
    e.DoctorID = QStringLiteral("LD02");
    e.LastName = QStringLiteral("PATIENT");
    e.FirstName = QStringLiteral("RECEIVABLE");
    for (int i = 0; i < 10; ++i) {
        const Exam& x = kExams[i % 4];
        QStringList cells(40);
        cells[Col::Department] = QLatin1String(x.dept);
        cells[Col::Code] = QLatin1String(x.code);
        cells[Col::Exam] = QLatin1String(x.name);
        cells[Col::Price] = cells[Col::Amount] = QLatin1String(x.amount);
        cells[Col::Quantity] = QStringLiteral("1");
        e.Lines << cells;
    }
    return e;
}

// Ten-line credit memos, each of a slip of its own whose exams were
// cancelled before the runs (only a cancelled exam is credited), its lines
// as the credit memo window lists them.
QList<QVector<billing::CreditLine>> memosToIssue;
void creditMemo() {
    if (memosToIssue.isEmpty()) qFatal("no cancelled slip left to credit");
    const QVector<billing::CreditLine> lines = memosToIssue.takeFirst();
    const auto r =
        billing::IssueCreditMemo(lines.first().CsNum, QStringLiteral("REYES, ANTONIO"), lines, QStringLiteral("ADMIN"));
    if (r.status != billing::CreditMemoResult::Issued) qFatal("credit memo not issued: %s", qPrintable(r.message));
}

// Ten-line slips of the out-patient request, charged before the runs, each
// as the cancellation window hands it over (every line, per charge slip),
// and the cancellation of the next of them, the sponsor funds on.
QList<billing::CancellationInput> slipsToCancel;
void chargeSlipsToCancel(int count, const charging::ChargeRequest& request = outPatientRequest()) {
    for (int n = 0; n < count; ++n) {
        const charging::SaveOutcome out = charging::SaveOutPatientRequest(request);
        if (!out.saved()) qFatal("slip to cancel refused: %s", qPrintable(out.refusal->message));
        billing::CancellationInput in;
        in.CSlip = out.Number;
        in.AdmNo = QStringLiteral("910010B");
        in.HospNo = QStringLiteral("D0010");
        in.Reason = QStringLiteral("WRONG EXAM");
        const db::Recordset r = billing::LoadSlipLines(in.CSlip);
        for (int i = 0; i < r.rowCount(); ++i) {
            billing::CancelLine l;
            l.Row = i + 1;
            l.Code = r.textAt(i, QStringLiteral("Code"));
            l.Amount = r.textAt(i, QStringLiteral("Amount"));
            l.Quantity = r.textAt(i, QStringLiteral("Quantity"));
            l.RevenueID = r.textAt(i, QStringLiteral("RevenueID"));
            l.RequestNum = r.textAt(i, QStringLiteral("RequestNum"));
            l.ChargeID = r.textAt(i, QStringLiteral("ChargeID"));
            l.LineKind = r.textAt(i, QStringLiteral("LineKind"));
            l.ChargedBy = r.textAt(i, QStringLiteral("ChargedBy"));
            in.Lines << l;
        }
        slipsToCancel << in;
    }
}
void cancel(const billing::CancellationInput& slip) {
    session().HospitalInfo.PDAF = QStringLiteral("True");
    const billing::CancellationResult done = billing::CancelCharges(slip);
    session().HospitalInfo.PDAF.clear();
    if (!done.cancelled())
        qFatal("cancellation failed: %s", qPrintable(done.failure.value_or(done.refusal ? done.refusal->message : "")));
}
void cancellation() {
    if (slipsToCancel.isEmpty()) qFatal("no slip left to cancel");
    cancel(slipsToCancel.takeFirst());
}

// Slips charged and cancelled, as a cashier cancels them before the credit
// memo, for the credit memo's runs. A receipt's exam is credited once, so
// their ten lines are ten exams: copies of the four under codes of their own.
void cancelledSlipsToCredit(int count) {
    for (int i = 0; i < 10; ++i) {
        db::execute(
            QStringLiteral("CREATE TEMP TABLE bench_exam AS SELECT * FROM tbBillExamListing WHERE ItemID = '%1'")
                .arg(QLatin1String(kExams[i % 4].code)));
        db::execute(QStringLiteral("UPDATE bench_exam SET ItemID = ?"),
                    {QStringLiteral("%1-%2").arg(QLatin1String(kExams[i % 4].code)).arg(i)});
        db::execute(QStringLiteral("INSERT INTO tbBillExamListing SELECT * FROM bench_exam"));
        db::execute(QStringLiteral("DROP TABLE bench_exam"));
    }
    charging::ChargeRequest request = outPatientRequest();
    for (int i = 0; i < request.Lines.size(); ++i) request.Lines[i].Code += QStringLiteral("-%1").arg(i);
    chargeSlipsToCancel(count, request);
    while (!slipsToCancel.isEmpty()) {
        const billing::CancellationInput slip = slipsToCancel.takeFirst();
        cancel(slip);
        const db::Recordset r = billing::CancelledRequests(slip.CSlip);
        QVector<billing::CreditLine> lines;
        for (int i = 0; i < r.rowCount(); ++i)
            lines << billing::CreditLine{slip.CSlip,
                                         r.textAt(i, QStringLiteral("ItemID")),
                                         r.textAt(i, QStringLiteral("Description")),
                                         r.textAt(i, QStringLiteral("RevenueID")),
                                         r.textAt(i, QStringLiteral("Amount")),
                                         r.textAt(i, QStringLiteral("Quantity"))};
        if (lines.size() != 10) qFatal("a cancelled slip lists %d exams to credit, not 10", int(lines.size()));
        memosToIssue << lines;
    }
}

charging::ChargeRequest assessment() {
    charging::ChargeRequest e;
    e.Header.LastName = QStringLiteral("MAGPAYO");
    e.Header.FirstName = QStringLiteral("RENATO");
    e.Header.MiddleName = QStringLiteral("DIAZ");
    e.Header.IdNum = QStringLiteral("CASH");
    e.Header.HospNum = QStringLiteral("D0020");
    e.Header.DoctorID = QStringLiteral("0");
    for (int i = 0; i < 10; ++i) {
        const Exam& x = kExams[i % 4];
        charging::RequestItem l;
        l.Department = QLatin1String(x.dept);
        l.Code = QLatin1String(x.code);
        l.Exam = QLatin1String(x.name);
        l.Quantity = QStringLiteral("1");
        l.Amount = QLatin1String(x.amount);
        l.Films = {QStringLiteral("1"), QStringLiteral("0"), QString(), QString(), QString(), QString(), QString()};
        l.Reader = QStringLiteral("0");
        l.ReaderFee = QStringLiteral("0");
        e.Lines << l;
    }
    return e;
}

// The mixed cash assessment: the assessment's exams with a reader's fee
// each (films on the X-ray lines), every fifth line a supply.
charging::ChargeRequest mixedAssessment() {
    charging::ChargeRequest e = assessment();
    for (int i = 0; i < e.Lines.size(); ++i) {
        charging::RequestItem& l = e.Lines[i];
        if (l.Department != QLatin1String("XR")) l.Films = {};
        l.Reader = QStringLiteral("LD01");
        l.ReaderFee = QStringLiteral("150.00");
        if (i % 5 == 4) {
            l = {};
            l.Department = QStringLiteral("CS");
            l.Code = QStringLiteral("5001");
            l.Exam = QStringLiteral("CONTRAST MEDIUM 100ML");
            l.Quantity = QStringLiteral("1");
            l.Amount = QStringLiteral("20.00");
        }
    }
    return e;
}

// The rows of an INSERT's values: its top-level parenthesised lists.
int rowsOf(const QString& values) {
    int rows = 0, depth = 0;
    bool quoted = false;
    for (const QChar ch : values) {
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (quoted) continue;
        if (ch == QLatin1Char('(') && depth++ == 0) ++rows;
        if (ch == QLatin1Char(')')) --depth;
    }
    return rows;
}

// The INSERTs of a statement as sent: itself, or the parts of a
// "WITH w1 AS (INSERT ...), ... INSERT ..." (the rows of several tables in
// one statement), each with its values.
QList<db::Sent> insertsOf(const db::Sent& s) {
    if (!s.text.startsWith(QLatin1String("WITH "))) return {s};
    QList<db::Sent> parts;
    int at = 5, used = 0;
    const auto take = [&](const QString& sql) {
        const int n = int(sql.count(QLatin1Char('?')));
        parts << db::Sent{s.kind, sql, s.args.mid(used, n), 0};
        used += n;
    };
    while (true) {
        const int open = int(s.text.indexOf(QLatin1String(" AS ("), at));
        if (open < 0 || s.text.mid(at, open - at).contains(QLatin1Char(' '))) break;
        int depth = 0, i = open + 4;
        for (; i < s.text.size(); ++i) {
            if (s.text[i] == QLatin1Char('(')) ++depth;
            if (s.text[i] == QLatin1Char(')') && --depth == 0) break;
        }
        take(s.text.mid(open + 5, i - open - 5));
        at = i + 1;
        while (at < s.text.size() && (s.text[at] == QLatin1Char(',') || s.text[at] == QLatin1Char(' '))) ++at;
    }
    take(s.text.mid(at));
    return parts;
}

// The rows a save inserted (from the connection's recording), written again
// with one multi-row INSERT per table into an empty copy of the table.
struct Baseline {
    QList<QPair<QString, db::Params>> statements;
    void make(db::Connection& c,
              const QList<db::Sent> sent) { // a copy: making the tables records more
        static const QRegularExpression insert(
            QStringLiteral(R"(^\s*INSERT\s+INTO\s+(\w+)\s*(\([^)]*\))\s*VALUES\s*(\(.*\))\s*$)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        std::map<QString, QPair<QStringList, db::Params>> byStatement; // statement head -> tuples, values
        std::map<QString, int> rowCount; // statement head -> rows
        const auto head = [](const QString& copy, const QString& columns) {
            return QStringLiteral("INSERT INTO %1 %2 VALUES ").arg(copy, columns);
        };
        QList<db::Sent> inserts;
        for (const db::Sent& s : sent)
            if (s.kind == db::Sent::Execute) inserts << insertsOf(s);
        for (const db::Sent& s : inserts) {
            const auto m = insert.match(s.text);
            if (!m.hasMatch()) continue;
            const QString table = m.captured(1).toLower();
            const QString copy = QStringLiteral("bl_") + table;
            c.execute(
                QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 AS SELECT * FROM %2 WHERE 1 = 0").arg(copy, table));
            auto& entry = byStatement[head(copy, m.captured(2))];
            entry.first << m.captured(3);
            entry.second << s.args;
            rowCount[head(copy, m.captured(2))] += rowsOf(m.captured(3));
        }
        for (const auto& [head, rows] : byStatement) {
            statements << qMakePair(head + rows.first.join(QStringLiteral(", ")), rows.second);
            tables << QStringLiteral("%1 x %2").arg(head.section(QLatin1Char(' '), 2, 2).mid(3)).arg(rowCount[head]);
        }
    }
    QStringList tables; // "table x rows" of each statement
    void run(db::Connection& c) const {
        db::Transaction t(c);
        for (const auto& s : statements) c.execute(s.first, s.second);
        t.commit();
    }
};

// The messages of one run of a save by statement (the connection's
// recording, the save's statements already prepared), most first.
void breakdown(db::Connection& c, const char* name, const std::function<void()>& path) {
    path();
    c.clearSent();
    c.setRecording(true);
    path();
    c.setRecording(false);
    std::map<QString, std::pair<int, int>> by; // statement -> runs, messages
    int total = 0;
    for (const db::Sent& s : c.sent()) {
        auto& e = by[s.text.simplified().left(90)];
        ++e.first;
        e.second += s.messages;
        total += s.messages;
    }
    std::vector<std::pair<QString, std::pair<int, int>>> rows(by.begin(), by.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    std::printf("\n%s: %d messages\n", name, total);
    for (const auto& [text, n] : rows)
        if (n.second > 0) std::printf("  %3d messages, %2d runs  %s\n", n.second, n.first, qPrintable(text));
    c.clearSent();
}

using bench::ServerLog;

// The program idle for half a second, its event loop running (the
// statements prepared ahead, whose answers are read as they come).
void idleAWhile() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// One radiologist's round on R1002 on a fresh connection: the log-in (the
// session's list prepared once the program is idle: untimed), the result
// opened and its draft saved, then opened and saved again; each step's
// time and messages (the proxy's, the server's log).
struct Step {
    double ms = 0;
    long long proxy = 0, logged = 0;
};
std::array<Step, 4> resultRound(tst::DelayProxy& proxy, ServerLog& log, const db::ConnectionSettings& s,
                                const std::function<void(const std::shared_ptr<db::Connection>&)>& login) {
    static int edits = 0;
    auto on = std::make_shared<db::Connection>(s);
    on->open();
    db::setConnection(on.get());
    login(on);
    shell::PrepareLogInStatements(*on);
    idleAWhile(); // the program idle, its main window shown
    std::array<Step, 4> steps;
    results::frmResultEntry* w = nullptr;
    const auto timed = [&](Step& step, const std::function<void()>& path) {
        proxy.resetCounts();
        log.mark();
        QElapsedTimer t;
        t.start();
        path();
        step.ms = t.nsecsElapsed() / 1e6;
        step.proxy = proxy.queries();
        step.logged = log.since();
    };
    for (int round = 0; round < 2; ++round) {
        timed(steps[size_t(2 * round)], [&] { w = bench::openDemoDraft(); });
        w->findChild<richtext::RichTextBox*>(QStringLiteral("txtInterpretation"))
            ->setText(QStringLiteral("IMPRESSION: Normal chest. Edit %1.").arg(++edits));
        timed(steps[size_t(2 * round + 1)], [&] { w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (results::frmResultEntry* open : results::frmResultEntry::openWindows()) delete open;
    db::setConnection(nullptr);
    return steps;
}

struct Result {
    double ms = 0;
    long long messages = 0;
};

Result measure(tst::DelayProxy& proxy, int runs, const std::function<void()>& path) {
    path(); // prepares what a workstation has prepared after its first use
    QList<double> times;
    long long messages = 0;
    for (int i = 0; i < runs; ++i) {
        proxy.resetCounts();
        QElapsedTimer t;
        t.start();
        path();
        times << t.nsecsElapsed() / 1e6;
        messages = proxy.queries();
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], messages};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("RIS_PG_HOST")) {
        std::printf("RIS_PG_HOST must name the socket folder of the PostgreSQL test cluster\n");
        return 2;
    }
    if (argc > 1 && QByteArray(argv[1]) == "proxy") {
        // The proxy alone, for a walk through the program behind it:
        // bench_latency proxy [delay in microseconds]; prints its port.
        tst::DelayProxy alone(qEnvironmentVariable("RIS_PG_HOST") + QStringLiteral("/.s.PGSQL.5432"));
        alone.setDelay(argc > 2 ? atoi(argv[2]) : 5000);
        std::printf("%d\n", alone.port());
        std::fflush(stdout);
        return app.exec();
    }
    // bench_latency session [runs]: the session as a user has it (session.h).
    const bool sessionOnly = argc > 1 && QByteArray(argv[1]) == "session";
    const int runs = sessionOnly ? (argc > 2 ? std::max(1, atoi(argv[2])) : 5)
                     : argc > 1  ? std::max(0, atoi(argv[1]))
                                 : 7; // 0: the breakdown only
    QTemporaryDir registry;
    platform::setRegistryFolder(registry.path());
    server::registerProcedures();
    {
        db::Connection admin(serverSettings());
        admin.open();
        admin.setCommandTimeout(0);
        admin.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(QLatin1String(kSchema)));
        admin.execute(QStringLiteral("CREATE SCHEMA %1").arg(QLatin1String(kSchema)));
        db::ConnectionSettings s = serverSettings();
        s.schema = QLatin1String(kSchema);
        db::Connection maker(s);
        maker.open();
        maker.setCommandTimeout(0);
        server::createSchema(maker);
        server::loadDemo(maker);
    }

    const QString socket = qEnvironmentVariable("RIS_PG_HOST") + QStringLiteral("/.s.PGSQL.5432");
    tst::DelayProxy proxy(socket);
    db::ConnectionSettings s = serverSettings();
    s.host = QStringLiteral("127.0.0.1");
    s.port = proxy.port();
    s.schema = QLatin1String(kSchema);
    if (sessionOnly) {
        const int code = bench::runSession(proxy, s, runs);
        db::Connection admin(serverSettings());
        admin.open();
        admin.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(QLatin1String(kSchema)));
        return code;
    }
    auto c = std::make_shared<db::Connection>(s);
    c->open();
    db::setConnection(c.get());
    ui::ScriptedUiHost host;

    // The work-list over the demo day, every section and date.
    login(c, QStringLiteral("ADMIN"), QStringLiteral("admin"));
    session().UnitAccess.PrevResults = true;
    session().SearchAllDate = true;
    platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("AUTOSEARCHING"),
                          QStringLiteral("ISENABLED"), QStringLiteral("0"));
    auto& list = frmStatusPatientList::instance();
    for (int i = 1; i < 12; ++i)
        if (auto* box = list.findChild<QCheckBox*>(ui::arrayName(QStringLiteral("chkRevenues"), i)))
            box->setChecked(true);
    list.findChild<QCheckBox*>(QStringLiteral("chkAllDates"))->setChecked(true);

    // The first out-patient save on a connection against a later one (the
    // connection's recording; the proxy counts the same messages, and those
    // sent outside the recording), the plain and the mixed save each on a
    // fresh connection; with runs, each is timed on a connection of its own
    // at each delay (the connection opened untimed). Each twice: on a bare
    // connection, whose first save prepares its statements, and after a
    // log-in as the program logs in (the user read, the saves' statements
    // prepared ahead once the program is idle, untimed).
    struct Saved {
        int recorded; // the connection's count
        long long sent; // the proxy's
        double ms;
        QStringList prepared; // the statements the save prepared itself
    };
    QStringList firstSaveRows; // the table's rows, once timed
    const auto firstAndLater = [&](const char* name, const std::function<charging::ChargeRequest()>& request,
                                   bool loggedIn) {
        const auto opened = [&](db::Connection& on) {
            on.open();
            if (!loggedIn) return;
            suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&on, [](db::Connection*) {}));
            if (!user.login(QStringLiteral("ADMIN"), QStringLiteral("admin"))) qFatal("log-in refused");
            shell::PrepareLogInStatements(on);
            idleAWhile(); // the program idle, its main window shown
        };
        const auto save = [&](db::Connection& on) {
            db::setConnection(&on);
            proxy.resetCounts();
            on.clearSent();
            on.setRecording(true);
            QElapsedTimer t;
            t.start();
            charging::SaveOutPatientRequest(request());
            const double ms = t.nsecsElapsed() / 1e6;
            on.setRecording(false);
            int n = 0;
            QStringList prepared;
            for (const db::Sent& m : on.sent()) {
                n += m.messages;
                if (m.messages > 1) prepared << m.text.simplified().left(100);
            }
            on.clearSent();
            return Saved{n, proxy.queries(), ms, prepared};
        };
        const QString what =
            QLatin1String(name) + (loggedIn ? QStringLiteral(" after a log-in") : QStringLiteral(" on a connection"));
        {
            proxy.setDelay(0);
            db::Connection fresh(s);
            opened(fresh);
            const Saved first = save(fresh), later = save(fresh);
            std::printf("%s, 10 lines: the first %d messages (the proxy: %lld), a later one %d (%lld)\n",
                        qPrintable(what), first.recorded, first.sent, later.recorded, later.sent);
            for (const QString& sql : first.prepared) std::printf("  prepared by the first: %s\n", qPrintable(sql));
            std::fflush(stdout);
        }
        if (runs > 0) {
            QStringList cells;
            long long firstSent = 0, laterSent = 0;
            for (int d : {0, 1000, 5000}) {
                proxy.setDelay(d);
                QList<double> firstTimes, laterTimes;
                for (int i = 0; i < runs; ++i) {
                    db::Connection fresh(s);
                    opened(fresh);
                    const Saved first = save(fresh), later = save(fresh);
                    firstTimes << first.ms;
                    laterTimes << later.ms;
                    firstSent = first.sent;
                    laterSent = later.sent;
                }
                std::sort(firstTimes.begin(), firstTimes.end());
                std::sort(laterTimes.begin(), laterTimes.end());
                cells << QStringLiteral("%1 / %2")
                             .arg(firstTimes[runs / 2], 0, 'f', 1)
                             .arg(laterTimes[runs / 2], 0, 'f', 1);
            }
            firstSaveRows << QStringLiteral("| the first %1 / a later one | %2 / %3 | %4 |")
                                 .arg(what)
                                 .arg(firstSent)
                                 .arg(laterSent)
                                 .arg(cells.join(QStringLiteral(" | ")));
        }
        proxy.setDelay(0);
        db::setConnection(c.get());
    };
    for (const bool loggedIn : {false, true}) {
        firstAndLater("out-patient save", outPatientRequest, loggedIn);
        firstAndLater("mixed out-patient save", mixedOutPatientRequest, loggedIn);
    }
    if (!firstSaveRows.isEmpty())
        std::printf("\n| path | messages first / later | 0 ms | 1 ms | 5 ms |\n|---|---|---|---|---|\n");
    for (const QString& row : firstSaveRows) std::printf("%s\n", qPrintable(row));
    std::fflush(stdout);

    // The result window's round, as a radiologist logs in and works: each
    // step's median at each delay, on a connection of its own a run.
    if (runs > 0) {
        ServerLog log;
        const auto radiologist = [](const std::shared_ptr<db::Connection>& on) {
            login(on, QStringLiteral("RAD01"), QStringLiteral("rad01"));
        };
        const char* names[4] = {"open result R1002, first on a connection (after the log-in)", "save it, first",
                                "open it again", "save it again"};
        std::array<QStringList, 4> cells;
        std::array<Step, 4> last;
        for (int d : {0, 1000, 5000}) {
            proxy.setDelay(d);
            std::array<QList<double>, 4> times;
            for (int i = 0; i < runs; ++i) {
                last = resultRound(proxy, log, s, radiologist);
                for (size_t k = 0; k < 4; ++k) times[k] << last[k].ms;
            }
            for (size_t k = 0; k < 4; ++k) {
                std::sort(times[k].begin(), times[k].end());
                cells[k] << QString::number(times[k][runs / 2], 'f', 1);
            }
        }
        proxy.setDelay(0);
        std::printf(
            "\n| result window step | messages (proxy / server log) | 0 ms | 1 ms | 5 ms |\n|---|---|---|---|---|\n");
        for (size_t k = 0; k < 4; ++k)
            std::printf("| %s | %lld / %lld | %s |\n", names[k], last[k].proxy, last[k].logged,
                        qPrintable(cells[k].join(QStringLiteral(" | "))));
        std::fflush(stdout);
        db::setConnection(c.get());
        login(c, QStringLiteral("ADMIN"), QStringLiteral("admin"));
    }

    // The baselines, from the rows one save of each kind writes.
    Baseline outBase, assessBase, mixedAssessBase, mixedBase, inBase, receivableBase, memoBase, cancelBase;
    cancelledSlipsToCredit(3 * (runs + 1) + 3);
    chargeSlipsToCancel(3 * (runs + 1) + 3);
    c->setRecording(true);
    c->clearSent();
    const auto out = charging::SaveOutPatientRequest(outPatientRequest());
    if (!out.saved()) std::printf("out-patient save refused (%s)\n", qPrintable(out.refusal->message));
    outBase.make(*c, c->sent());
    c->clearSent();
    if (charging::SaveAssessment(assessment()).Number.isEmpty()) std::printf("assessment refused\n");
    assessBase.make(*c, c->sent());
    c->clearSent();
    if (charging::SaveAssessment(mixedAssessment()).Number.isEmpty()) std::printf("mixed assessment refused\n");
    mixedAssessBase.make(*c, c->sent());
    c->clearSent();
    if (!charging::SaveOutPatientRequest(mixedOutPatientRequest()).saved()) std::printf("mixed save refused\n");
    mixedBase.make(*c, c->sent());
    c->clearSent();
    if (!charging::SaveInPatientRequest(inPatientRequest()).saved()) std::printf("in-patient save refused\n");
    inBase.make(*c, c->sent());
    c->clearSent();
    const auto rec = receivables::SaveReceivable(receivable());
    if (rec.status != receivables::ReceivableSaveResult::Saved)
        std::printf("receivable refused (%d: %s)\n", int(rec.status), qPrintable(rec.message));
    receivableBase.make(*c, c->sent());
    c->clearSent();
    creditMemo();
    memoBase.make(*c, c->sent());
    c->clearSent();
    cancellation();
    cancelBase.make(*c, c->sent());
    c->setRecording(false);
    breakdown(*c, "out-patient save, 10 lines", [] { charging::SaveOutPatientRequest(outPatientRequest()); });
    breakdown(*c, "cash assessment save, 10 lines", [] { charging::SaveAssessment(assessment()); });
    breakdown(*c, "mixed cash assessment save, 10 lines", [] { charging::SaveAssessment(mixedAssessment()); });
    breakdown(*c, "mixed out-patient save, 10 lines",
              [] { charging::SaveOutPatientRequest(mixedOutPatientRequest()); });
    breakdown(*c, "in-patient save, 10 lines", [] { charging::SaveInPatientRequest(inPatientRequest()); });
    breakdown(*c, "receivable save, 10 lines", [] { receivables::SaveReceivable(receivable()); });
    breakdown(*c, "credit memo, 10 lines", creditMemo);
    breakdown(*c, "cancellation, 10 lines", cancellation);
    std::printf("out-patient baseline rows: %s\n", qPrintable(outBase.tables.join(QStringLiteral(", "))));
    std::printf("mixed out-patient baseline rows: %s\n", qPrintable(mixedBase.tables.join(QStringLiteral(", "))));
    std::printf("in-patient baseline rows: %s\n", qPrintable(inBase.tables.join(QStringLiteral(", "))));
    std::printf("receivable baseline rows: %s\n", qPrintable(receivableBase.tables.join(QStringLiteral(", "))));
    std::printf("credit memo baseline rows: %s\n", qPrintable(memoBase.tables.join(QStringLiteral(", "))));
    std::printf("assessment baseline rows: %s\n", qPrintable(assessBase.tables.join(QStringLiteral(", "))));
    std::printf("mixed assessment baseline rows: %s\n", qPrintable(mixedAssessBase.tables.join(QStringLiteral(", "))));
    std::printf("cancellation baseline rows: %s\n", qPrintable(cancelBase.tables.join(QStringLiteral(", "))));

    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"result window: open the draft R1002",
         [] {
             results::frmResultEntry* w = bench::openDemoDraft();
             QApplication::processEvents();
             delete w;
         }},
        {"work-list: search", [&list] { list.Search(); }},
        {"out-patient save, 10 lines", [] { charging::SaveOutPatientRequest(outPatientRequest()); }},
        {"  its bulk baseline", [&] { outBase.run(*c); }},
        {"cash assessment save, 10 lines", [] { charging::SaveAssessment(assessment()); }},
        {"  its bulk baseline", [&] { assessBase.run(*c); }},
        {"mixed cash assessment save, 10 lines", [] { charging::SaveAssessment(mixedAssessment()); }},
        {"  its bulk baseline", [&] { mixedAssessBase.run(*c); }},
        {"mixed out-patient save, 10 lines", [] { charging::SaveOutPatientRequest(mixedOutPatientRequest()); }},
        {"  its bulk baseline", [&] { mixedBase.run(*c); }},
        {"in-patient save, 10 lines", [] { charging::SaveInPatientRequest(inPatientRequest()); }},
        {"  its bulk baseline", [&] { inBase.run(*c); }},
        {"receivable save, 10 lines", [] { receivables::SaveReceivable(receivable()); }},
        {"  its bulk baseline", [&] { receivableBase.run(*c); }},
        {"credit memo, 10 lines", creditMemo},
        {"  its bulk baseline", [&] { memoBase.run(*c); }},
        {"cancellation, 10 lines", cancellation},
        {"  its bulk baseline", [&] { cancelBase.run(*c); }},
    };
    const int delays[] = {0, 1000, 5000};
    std::printf("PostgreSQL through the delaying proxy, medians of %d runs (ms), messages sent per "
                "run (the proxy's count)\n\n",
                runs);
    std::printf("| path | messages | 0 ms | 1 ms | 5 ms |\n|---|---|---|---|---|\n");
    for (const auto& [name, path] : paths) {
        if (runs == 0) break;
        QStringList cells;
        long long messages = 0;
        for (int d : delays) {
            proxy.setDelay(d);
            const Result r = measure(proxy, runs, path);
            messages = r.messages;
            cells << QString::number(r.ms, 'f', 1);
        }
        std::printf("| %s | %lld | %s |\n", name, messages, qPrintable(cells.join(QStringLiteral(" | "))));
        std::fflush(stdout);
    }

    // A long list: the demo day and 1,000 requests more, every page read.
    if (runs > 0) {
        db::Transaction t(*c);
        for (int i = 0; i < 1000; ++i)
            c->execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, "
                                      "ItemID, Description, Status, TransDate, RoomID) VALUES (?, 'XR', ?, 'D0010', "
                                      "'910010B', 'OXR01', 'CHEST PA AND LATERAL', 'X', ?, 'OPD')"),
                       {QStringLiteral("BL%1").arg(i, 5, 10, QChar('0')), QStringLiteral("BLC%1").arg(i),
                        QDateTime(QDate(2026, 12, 1), QTime(7, 0)).addSecs(i * 60)});
        t.commit();
        // Every row the search finds (the window's default stops at 100).
        platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("FRMSTATUSPATIENTLIST"),
                              QStringLiteral("SELECTALL"), QStringLiteral("A"));
        list.regSettings();
        const auto longSearch = [&list] {
            list.Search();
            while (list.isFilling()) QCoreApplication::processEvents();
        };
        QStringList cells;
        long long messages = 0, opened = 0;
        int rows = 0;
        for (int d : delays) {
            proxy.setDelay(d);
            const Result r = measure(proxy, runs, longSearch);
            messages = r.messages;
            opened = proxy.connections();
            cells << QString::number(r.ms, 'f', 1);
        }
        if (auto* g = list.findChild<grid::FlexGrid*>(QStringLiteral("grdRequest"))) rows = g->Rows() - 1;
        std::printf("| work-list: search, a long list (%d rows listed; connections opened: %lld) | %lld | %s |\n", rows,
                    opened, messages, qPrintable(cells.join(QStringLiteral(" | "))));
        std::fflush(stdout);
        // The same searches a while apart, as a radiologist's (6 s idle
        // before each, the event loop running).
        cells.clear();
        for (int d : delays) {
            proxy.setDelay(d);
            QList<double> times;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer idle;
                idle.start();
                while (idle.elapsed() < 6000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                proxy.resetCounts();
                QElapsedTimer timer;
                timer.start();
                longSearch();
                times << timer.nsecsElapsed() / 1e6;
                messages = proxy.queries();
                opened = proxy.connections();
            }
            std::sort(times.begin(), times.end());
            cells << QString::number(times[times.size() / 2], 'f', 1);
        }
        std::printf("| work-list: search, a long list, 6 s after the last (connections opened: %lld) | %lld | %s |\n",
                    opened, messages, qPrintable(cells.join(QStringLiteral(" | "))));
        proxy.setDelay(0);
    }
    frmStatusPatientList::Unload();
    resetSession();
    db::setConnection(nullptr);
    c.reset();
    db::Connection admin(serverSettings());
    admin.open();
    admin.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(QLatin1String(kSchema)));
    return 0;
}
