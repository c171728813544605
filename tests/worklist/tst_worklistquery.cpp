// The work-list statement: the computed status of every request state, each
// filter alone and combined on one fixed set of requests, typed text matched
// literally, and the row limit taken after the status filter.
#include "worklisttest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <session/session.h>
#include <worklist/WorklistQuery.h>

#include <QTest>

using tst::TestDb;
using namespace worklist;

namespace {

// Every test measures "today" against this one fixed server time, which init installs. The date
// filters, the age cell and the day cells therefore never depend on the machine's clock.
const QDateTime kQueryNow(QDate(2026, 12, 12), QTime(14, 30));

// Gathers the RequestNum of each row and sorts the list, so the filter cases compare sets and not
// the statement's row order. For example, rows R03 then R01 give {"R01", "R03"}.
QStringList requestNums(const db::Recordset& rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.textAt(r, QStringLiteral("RequestNum"));
    out.sort();
    return out;
}

// "key=value|key=value" into a filter over the fixture's three sections.
WorklistFilter parseFilter(const QString& text) {
    // Starts from all dates, row limit "A" and the three fixture sections, so empty text lists
    // every fixture request. Each key below then changes only its own fields. Status settings are
    // left as the filter constructs them unless "st" appears.
    WorklistFilter f;
    f.allDates = true;
    f.rowLimit = QStringLiteral("A");
    f.sections = {QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("US")};
    // Items are split on '|' with empty items dropped, and each item is split at its first '='
    // only. The value therefore keeps any later '=', as in "H2' OR '1'='1", which arrives whole as
    // the hospital number.
    for (const QString& item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        const QString v = item.section(QLatin1Char('='), 1);
        if (key == "today") {
            f.allDates = false;
            // Both bounds become the fixed clock's date, so "today" is a one-day range. Requests
            // from the day before or earlier fall out.
            f.startDate = f.endDate = kQueryNow.date();
        } else if (key == "sec") f.sections = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (key == "st") {
            f.allStatuses = false;
            // An empty list is possible ("st=") and stays empty. With allStatuses off, that case
            // must list nothing.
            f.statuses = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (key == "pat") f.patient = v;
        else if (key == "hosp") f.hospNum = v;
        else if (key == "acc") f.accession = v;
        else if (key == "res") f.resident = v;
        else if (key == "rad") f.radiologist = v;
        else if (key == "co") f.coRadiologist = v;
        else if (key == "mine") f.myPatientsDoctor = v;
        else if (key == "stat") f.statOnly = true;
        else if (key == "routine") f.routineOnly = true;
        else if (key == "email") f.forEmail = true;
        else if (key == "peme") f.pemeOnly = true;
        else if (key == "nosupply") f.excludeSupplies = true;
        else if (key == "current") f.currentPatientsOnly = true;
        else if (key == "code") {
            // "code" and "name" both write exams and differ only in examByCode. If both keys are
            // given, the later one decides how the text is read.
            f.searchByExam = true;
            f.examByCode = true;
            f.exams = v;
        } else if (key == "name") {
            f.searchByExam = true;
            f.examByCode = false;
            f.exams = v;
        } else if (key == "body") {
            // Only the XR and CT result tables are mapped. A request of another section, such as
            // the US one, cannot match by report text.
            f.reportBody = v;
            f.reportBodyTables = {{QStringLiteral("XR"), QStringLiteral("tbTestXrResult")},
                                  {QStringLiteral("CT"), QStringLiteral("tbTestCtResult")}};
        } else qFatal("unknown filter key %s", qPrintable(key));
    }
    return f;
}

// Adds four patients, six requests across three sections, two tbPatient admissions and two section
// result tables. Every expected list in filtersAloneAndCombined_data is worked out from exactly
// these values, so changing a field here means checking those rows again.
void fixture() {
    wt::addPatient("H1", "O'BRIEN", "JOHN");
    wt::addPatient("H2", "SANTOS", "MARIA");
    // This surname holds the LIKE wildcards '_' and '%'. The next patient's surname would match
    // them if they acted as wildcards, so "pat=A_B%" must find R04 alone.
    wt::addPatient("H3", "A_B%C", "ZOE");
    wt::addPatient("H4", "AXBYC", "LEO");
    // Two times fall on the query day and one on the afternoon before it. R01 to R03 are on the
    // query day, R04 and R05 on the day before, and R06 weeks earlier, which yields the three-row
    // "today" case.
    const QDateTime today9(kQueryNow.date(), QTime(9, 0)), today10(kQueryNow.date(), QTime(10, 0));
    const QDateTime yesterday(kQueryNow.date().addDays(-1), QTime(16, 0));
    wt::Req r;
    // Resets r before each request so no field carries over. Fields left unset keep wt::Req's
    // defaults: R01 and R06 set no item, yet both match "code=XR001".
    r = {};
    r.num = "R01";
    r.hosp = "H1";
    r.idnum = "1001";
    r.trans = today9;
    // Extra holds ';'-separated column=value pairs. The stat flag, radiologist D1 and requesting
    // doctor D9 make R01 the only stat row and the only match for "mine=D9".
    r.extra = "isStat=1;RadCode=D1;RequestDoctorCode=D9";
    wt::addRequest(r);
    r = {};
    r.num = "R02";
    r.hosp = "H2";
    r.idnum = "2002A";
    r.item = "XR002";
    r.description = "SKULL AP";
    r.status = "V";
    r.verify = today10;
    r.trans = today10;
    // R02 is the only request marked for e-mail, and D2 is its first co-radiologist. isStat=0
    // keeps it among the routine rows.
    r.extra = "RadCode=D1;CoRadiologist1=D2;EmailResult=1;isStat=0";
    wt::addRequest(r);
    r = {};
    r.num = "R03";
    // Revenue "CT" puts R03 in the CT section. Its result therefore lives in tbTestCtResult, not
    // in the XR table that also holds an R03 row.
    r.revenue = "CT";
    r.hosp = "H1";
    r.idnum = "1001";
    r.item = "CT001";
    r.description = "CT BRAIN";
    r.status = "Y";
    r.trans = today10.addSecs(600);
    // RS1 appears only here, so "res=RS1" lists R03 alone.
    r.extra = "RadCode=D3;Resident=RS1";
    wt::addRequest(r);
    r = {};
    r.num = "R04";
    r.revenue = "US";
    r.hosp = "H3";
    r.idnum = "3003";
    r.item = "US001";
    r.description = "WHOLE ABDOMEN";
    // Cancel flag "C" with the default status makes R04 the only row that "st=R" lists.
    r.swfin = "C";
    r.trans = yesterday;
    wt::addRequest(r);
    r = {};
    r.num = "R05";
    r.hosp = "H4";
    r.idnum = "4004";
    r.item = "XR003";
    r.description = "PELVIS AP";
    r.status = "V";
    // Verified, with a verify date and release flag "1", R05 computes to "Re". It is the fixture's
    // only released request.
    r.released = "1";
    r.verify = yesterday;
    r.trans = yesterday.addSecs(-3600);
    // D2 sits in the second co-radiologist field here, and "co=D2" still lists R05 with R02, so
    // both fields are searched. The PEME and supply flags make R05 the only "peme" row and the one
    // row "nosupply" drops.
    r.extra = "RadCode=D3;CoRadiologist2=D2;isPeme=1;isSupply=1";
    wt::addRequest(r);
    r = {};
    r.num = "R06";
    r.hosp = "H2";
    r.idnum = "2001A";
    r.trans = QDateTime(QDate(2026, 11, 1), QTime(8, 0));
    wt::addRequest(r);
    // H1's admission has a null DcrDate and H4's has one set on the evening before the query day.
    // "current" drops only R05, and R02, R04 and R06, which have no tbPatient row, stay listed.
    db::execute("INSERT INTO tbPatient (IdNum, HospNum, DcrDate) VALUES ('1001', 'H1', NULL)");
    db::execute("INSERT INTO tbPatient (IdNum, HospNum, DcrDate) VALUES (?, ?, ?)",
                {"4004", "H4", QDateTime(QDate(2026, 12, 11), QTime(18, 0))});
    // Result tables of two sections (a section's result table is named by the
    // revenue table), with the rich text and its plain copy.
    TestDb::exec(
        "CREATE TABLE IF NOT EXISTS tbTestXrResult (RequestNum VARCHAR(30), Interpretation TEXT, InterpretationText TEXT);\n"
        "CREATE TABLE IF NOT EXISTS tbTestCtResult (RequestNum VARCHAR(30), Interpretation TEXT, InterpretationText TEXT);\n"
        "DELETE FROM tbTestXrResult;\nDELETE FROM tbTestCtResult;\n");
    // Each interpretation goes into the plain Interpretation column only. The InterpretationText
    // copy stays null.
    db::execute("INSERT INTO tbTestXrResult (RequestNum, Interpretation) VALUES ('R02', 'No active lung lesion.')");
    // R03's result sits in its own CT table. "Normal brain." contains no "lung", so R03 can only
    // reach the body search through the XR row below.
    db::execute("INSERT INTO tbTestCtResult (RequestNum, Interpretation) VALUES ('R03', 'Normal brain.')");
    // The same text in a result of another section's request is not a match.
    db::execute("INSERT INTO tbTestXrResult (RequestNum, Interpretation) VALUES ('R03', 'lung apices clear')");
}

} // namespace

// Each test function fills a fresh database itself. It then runs the work-list statement, the grid
// read, the row formatter or the pager against it and compares the resulting rows or cells.
class TstWorklistQuery : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. Each case therefore starts from an empty
    // database with the same server clock, which is why fixture() is called inside the tests.
    void init() {
        TestDb::fresh();
        db::Connection::setServerNowForTests(kQueryNow);
    }

    // Each row builds one request from a stored status, cancel flag, verify date, release flag,
    // exam times and settings. It expects the Status column, the StatusCode letter and the colour
    // number, where -1 means no colour. Shown and letter differ only in the result-open row.
    void statusOfEveryRequestState_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("swfin");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("released");
        QTest::addColumn<QString>("exam"); // "", "started", "ended"
        QTest::addColumn<QString>("settings"); // "46", "22", "22mark"
        QTest::addColumn<QString>("shown"); // the Status column
        QTest::addColumn<QString>("letter"); // the computed letter
        QTest::addColumn<qint64>("color"); // -1: no status colour

        QTest::newRow("pending") << "X"
                                 << "" << false << ""
                                 << ""
                                 << ""
                                 << "X"
                                 << "X" << qint64(16761024);
        // A null stored status computes the same as "X", colour included.
        QTest::newRow("no stored status") << QString() << "" << false << ""
                                          << ""
                                          << ""
                                          << "X"
                                          << "X" << qint64(16761024);
        QTest::newRow("cancelled before any result") << "X"
                                                     << "C" << false << ""
                                                     << ""
                                                     << ""
                                                     << "R"
                                                     << "R" << qint64(8438015);
        QTest::newRow("cancelled after a draft") << "Y"
                                                 << "C" << false << ""
                                                 << ""
                                                 << ""
                                                 << "R"
                                                 << "R" << qint64(8438015);
        QTest::newRow("cancelled after verification") << "V"
                                                      << "C" << true << ""
                                                      << ""
                                                      << ""
                                                      << "R"
                                                      << "R" << qint64(8438015);
        QTest::newRow("draft") << "Y"
                               << "" << false << ""
                               << ""
                               << ""
                               << "Y"
                               << "Y" << qint64(16744703);
        // A verify date alone does not turn a draft into "V": it falls back to "X". The "verified
        // without a verify date" row shows the converse, so a "V" needs both the stored status and
        // the date.
        QTest::newRow("draft with a verify date") << "Y"
                                                  << "" << true << ""
                                                  << ""
                                                  << ""
                                                  << "X"
                                                  << "X" << qint64(16761024);
        QTest::newRow("verified") << "V"
                                  << "" << true << ""
                                  << ""
                                  << ""
                                  << "V"
                                  << "V" << qint64(8454016);
        QTest::newRow("verified, release flag 0") << "V"
                                                  << "" << true << "0"
                                                  << ""
                                                  << ""
                                                  << "V"
                                                  << "V" << qint64(8454016);
        QTest::newRow("verified without a verify date") << "V"
                                                        << "" << false << ""
                                                        << ""
                                                        << ""
                                                        << "X"
                                                        << "X" << qint64(16761024);
        // Release flags "1" and "2" both give "Re", while "0" or no flag keeps "V". The release
        // flag only counts once the request is verified.
        QTest::newRow("released") << "V"
                                  << "" << true << "1"
                                  << ""
                                  << ""
                                  << "Re"
                                  << "Re" << qint64(16776960);
        QTest::newRow("sent by e-mail without charge") << "V"
                                                       << "" << true << "2"
                                                       << ""
                                                       << ""
                                                       << "Re"
                                                       << "Re" << qint64(16776960);
        // An exam start gives "Ex" only with setting "46" and only while no exam end is stored. A
        // cancel flag still wins, giving "R".
        QTest::newRow("exam running, setting off") << "X"
                                                   << "" << false << ""
                                                   << "started"
                                                   << ""
                                                   << "X"
                                                   << "X" << qint64(16761024);
        QTest::newRow("exam running") << "X"
                                      << "" << false << ""
                                      << "started"
                                      << "46"
                                      << "Ex"
                                      << "Ex" << qint64(8454143);
        QTest::newRow("exam ended") << "X"
                                    << "" << false << ""
                                    << "ended"
                                    << "46"
                                    << "X"
                                    << "X" << qint64(16761024);
        QTest::newRow("exam running but cancelled") << "X"
                                                    << "C" << false << ""
                                                    << "started"
                                                    << "46"
                                                    << "R"
                                                    << "R" << qint64(8438015);
        // With the mark setting and an open-result marker, the Status column shows "ONGOING",
        // which has no colour and no status text. StatusCode keeps the underlying letter "V".
        QTest::newRow("result open, mark setting on") << "V"
                                                      << "" << true << ""
                                                      << ""
                                                      << "22mark"
                                                      << "ONGOING"
                                                      << "V" << qint64(-1);
        QTest::newRow("no mark, mark setting on") << "V"
                                                  << "" << true << ""
                                                  << ""
                                                  << "22"
                                                  << "V"
                                                  << "V" << qint64(8454016);
        // "mark" is neither "46" nor starts with "22", so both setting flags stay off. The stored
        // marker is then ignored and the draft stays "Y".
        QTest::newRow("mark, mark setting off") << "Y"
                                                << "" << false << ""
                                                << ""
                                                << "mark"
                                                << "Y"
                                                << "Y" << qint64(16744703);
    }
    void statusOfEveryRequestState() {
        QFETCH(QString, status);
        QFETCH(QString, swfin);
        QFETCH(bool, verified);
        QFETCH(QString, released);
        QFETCH(QString, exam);
        QFETCH(QString, settings);
        QFETCH(QString, shown);
        QFETCH(QString, letter);
        QFETCH(qint64, color);
        wt::Req r;
        r.num = "S1";
        r.status = status;
        // Empty data strings become null QStrings, so the request stores no value rather than an
        // empty one. The "no stored status" row instead passes a null status directly.
        r.swfin = swfin.isEmpty() ? QString() : swfin;
        r.released = released.isEmpty() ? QString() : released;
        if (verified) r.verify = kQueryNow.addSecs(-60);
        QStringList extra;
        // Exam times go into the extra pairs on the query day. "ended" writes both the start and
        // the end.
        if (exam == "started" || exam == "ended") extra << "ExamStart=2026-12-12 09:30:00";
        if (exam == "ended") extra << "ExamEnd=2026-12-12 09:50:00";
        if (settings.contains("mark")) extra << "isResultOngoing=RAD01";
        r.extra = extra.join(';');
        wt::addRequest(r);

        WorklistFilter f = parseFilter({});
        // Settings map onto the two filter flags. Only exactly "46" sets examInProgress, and any
        // text starting with "22" sets resultOpenMark.
        f.examInProgress = settings == "46";
        f.resultOpenMark = settings.startsWith("22");
        const db::Recordset rs = RunWorklist(f);
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.text("Status"), shown);
        QCOMPARE(rs.text("StatusCode"), letter);
        // The colour is looked up from the shown Status, not the letter, and an invalid colour is
        // compared as -1. StatusText must be empty exactly when there is no colour, which here is
        // only the ONGOING row.
        const QColor c = StatusColor(rs.text("Status"));
        QCOMPARE(c.isValid() ? NumberFromColor(c) : qint64(-1), color);
        QCOMPARE(StatusText(rs.text("Status")).isEmpty(), color < 0);
    }

    void filtersAloneAndCombined_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Turns a braced list of C strings into a QStringList. L({}) gives the empty list that the
        // no-match rows expect.
        const auto L = [](std::initializer_list<const char*> l) {
            QStringList s;
            for (const char* x : l) s << x;
            return s;
        };
        QTest::newRow("no filter") << "" << L({"R01", "R02", "R03", "R04", "R05", "R06"});
        QTest::newRow("today") << "today" << L({"R01", "R02", "R03"});
        QTest::newRow("one section") << "sec=XR" << L({"R01", "R02", "R05", "R06"});
        // Neither an empty section list nor an empty status list falls back to "all": each lists
        // nothing.
        QTest::newRow("no section ticked") << "sec=" << L({});
        QTest::newRow("pending") << "st=X" << L({"R01", "R06"});
        QTest::newRow("cancelled") << "st=R" << L({"R04"});
        QTest::newRow("released") << "st=Re" << L({"R05"});
        QTest::newRow("verified and draft") << "st=V,Y" << L({"R02", "R03"});
        QTest::newRow("no status ticked") << "st=" << L({});
        QTest::newRow("last name") << "pat=O'BRIEN" << L({"R01", "R03"});
        // The patient text matches "last, first" with the first name as a prefix, in any case. The
        // following rows show that a surname apostrophe may be left out or typed as a backtick.
        QTest::newRow("last and first name, any case") << "pat=o'brien, jo" << L({"R01", "R03"});
        QTest::newRow("last name without its apostrophe") << "pat=obrien" << L({"R01", "R03"});
        QTest::newRow("apostrophe typed as a backtick") << "pat=o`brien, john" << L({"R01", "R03"});
        QTest::newRow("first name that does not match") << "pat=SANTOS, X" << L({});
        // '%' and '_' are matched literally: "A_B%" finds only the surname that contains them, and
        // either character alone matches no patient.
        QTest::newRow("wildcards are literal") << "pat=A_B%" << L({"R04"});
        QTest::newRow("percent alone") << "pat=%" << L({});
        QTest::newRow("underscore alone") << "pat=_" << L({});
        // Statement text is only a value to match. It finds no row, and the count check in
        // filtersAloneAndCombined shows the requests table still holds six rows.
        QTest::newRow("statement text") << "pat='; DROP TABLE x; --" << L({});
        // Digits also match the admission number: IdNum 1001 belongs to R01 and R03.
        QTest::newRow("admission number") << "pat=1001" << L({"R01", "R03"});
        // The hospital number is trimmed before matching, so " H2 " finds both H2 requests.
        QTest::newRow("hospital number, blanks") << "hosp= H2 " << L({"R02", "R06"});
        QTest::newRow("hospital number, quote") << "hosp=H2' OR '1'='1" << L({});
        QTest::newRow("accession") << "acc=R03" << L({"R03"});
        QTest::newRow("resident") << "res=RS1" << L({"R03"});
        QTest::newRow("radiologist") << "rad=D1" << L({"R01", "R02"});
        QTest::newRow("co-radiologist") << "co=D2" << L({"R02", "R05"});
        // Radiologist and co-radiologist are alternatives. D3 as radiologist gives R03 and R05, D2
        // as co-radiologist gives R02 and R05, and their union is the three rows.
        QTest::newRow("radiologist or co-radiologist") << "rad=D3|co=D2" << L({"R02", "R03", "R05"});
        // "mine" must hold on top of the two alternatives. Of R02, R03 and R05, only R02, whose
        // radiologist is D1, remains.
        QTest::newRow("my patients bind every alternative") << "rad=D3|co=D2|mine=D1" << L({"R02"});
        QTest::newRow("my patients") << "mine=D9" << L({"R01"});
        QTest::newRow("stat") << "stat" << L({"R01"});
        QTest::newRow("routine") << "routine" << L({"R02", "R03", "R04", "R05", "R06"});
        // With both stat and routine set, the result is the stat row alone, not every row.
        QTest::newRow("stat and routine: stat") << "stat|routine" << L({"R01"});
        QTest::newRow("for e-mail") << "email" << L({"R02"});
        QTest::newRow("PEME") << "peme" << L({"R05"});
        QTest::newRow("no supplies") << "nosupply" << L({"R01", "R02", "R03", "R04", "R06"});
        // Codes are split on commas with blanks trimmed. XR001 matches R01 and R06 through their
        // default item, and CT001 matches R03.
        QTest::newRow("exam codes") << "code=XR001, CT001" << L({"R01", "R03", "R06"});
        // Empty items between commas are ignored, so ",XR002," is the single code XR002.
        QTest::newRow("exam code between commas") << "code=,XR002," << L({"R02"});
        // The exam name matches part of the description in any case. A lone '%' is literal and
        // matches nothing.
        QTest::newRow("exam name") << "name=brain" << L({"R03"});
        QTest::newRow("exam name, percent") << "name=%" << L({});
        // "lung" appears in R02's XR result and in an XR-table row for R03. R03 is a CT request,
        // so only tbTestCtResult is searched for it, and R02 alone matches.
        QTest::newRow("report body, own section only") << "body=lung" << L({"R02"});
        QTest::newRow("report body, quote") << "body=lung' --" << L({});
        QTest::newRow("current patients") << "current" << L({"R01", "R02", "R03", "R04", "R06"});
        QTest::newRow("combined") << "today|sec=XR|st=X|pat=O'BRIEN" << L({"R01"});
        QTest::newRow("combined, nothing left") << "today|st=Re" << L({});
        // The date range holds for both radiologist alternatives. R05 matches D3 and D2 but was
        // done the day before, so only R02 and R03 remain.
        QTest::newRow("radiologists with a date") << "today|rad=D3|co=D2" << L({"R02", "R03"});
    }
    void filtersAloneAndCombined() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        // The fixture is loaded here because init emptied the database before this data row.
        fixture();
        const WorklistFilter f = parseFilter(filter);
        QCOMPARE(requestNums(RunWorklist(f)), expected);
        // The statement holds no typed text: every value is bound.
        const Statement st = BuildWorklistStatement(f, kQueryNow);
        // Each typed value longer than one character, trimmed, must be absent from the SQL text,
        // which shows it went in as a bound parameter. Single characters are skipped because they
        // can occur in SQL by chance.
        for (const QString& typed : {f.patient, f.hospNum, f.exams, f.reportBody})
            if (typed.trimmed().size() > 1) QVERIFY2(!st.sql.contains(typed.trimmed()), qPrintable(st.sql));
        // Hostile text left the tables alone.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurRequests").text("n"), QString("6"));
    }

    // Over all dates the limit keeps the newest rows that pass the status filter.
    void rowLimitAfterStatusFilter() {
        // Makes 70 pending requests an hour apart, each with a verified twin dated 30 days later.
        // The twins are newer than every pending row, so a limit applied before the status filter
        // would fill up with twins and leave few pending rows.
        for (int i = 0; i < 70; ++i) {
            wt::Req r;
            // Numbers are zero-padded to three digits, so text order matches creation order: P000
            // < P069.
            r.num = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
            r.trans = QDateTime(QDate(2026, 10, 1), QTime(8, 0)).addSecs(i * 3600);
            wt::addRequest(r);
            wt::Req v = r;
            v.num = QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0'));
            v.status = "V";
            v.verify = v.trans = r.trans.addDays(30);
            wt::addRequest(v);
        }
        WorklistFilter f = parseFilter("st=X");
        // Limit "B" keeps 50 of the 70 pending rows. Sorted newest first, these run from P069 down
        // to P020.
        f.rowLimit = "B";
        f.sortField = WorklistFilter::ByTransDate;
        f.descending = true;
        db::Recordset rs = RunWorklist(f);
        QCOMPARE(rs.rowCount(), 50);
        QCOMPARE(rs.textAt(0, "RequestNum"), QString("P069"));
        QCOMPARE(rs.textAt(49, "RequestNum"), QString("P020"));
        // Sorted by name the limit still keeps the newest rows.
        f.sortField = WorklistFilter::ByPatientName;
        rs = RunWorklist(f);
        QCOMPARE(rs.rowCount(), 50);
        QStringList nums;
        for (int r = 0; r < rs.rowCount(); ++r) nums << rs.textAt(r, "RequestNum");
        QVERIFY(nums.contains("P069") && nums.contains("P020") && !nums.contains("P019"));
        // Limit "C" returns all 70 pending rows.
        f.rowLimit = "C";
        QCOMPARE(RunWorklist(f).rowCount(), 70);
        // With a date range there is no limit.
        f.allDates = false;
        f.startDate = QDate(2026, 10, 1);
        f.endDate = QDate(2026, 12, 31);
        f.allStatuses = true;
        // With a date range and all statuses, all 140 rows return, so limit "B" is not applied.
        QCOMPARE(RunWorklist(f).rowCount(), 140);
    }

    // The end day is included whole; the day after is not.
    void dateRangeIncludesTheWholeEndDay() {
        // Four times bracket the two-day range: D1 at its first midnight, D2 one second before the
        // end day closes, D3 at the next midnight and D4 one second before the range opens. Only
        // D1 and D2 pass.
        for (const auto& [num, at] : {std::pair{"D1", QDateTime(QDate(2026, 12, 10), QTime(0, 0))},
                                      std::pair{"D2", QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59))},
                                      std::pair{"D3", QDateTime(QDate(2026, 12, 12), QTime(0, 0))},
                                      std::pair{"D4", QDateTime(QDate(2026, 12, 9), QTime(23, 59, 59))}}) {
            wt::Req r;
            r.num = num;
            r.trans = at;
            wt::addRequest(r);
        }
        WorklistFilter f = parseFilter({});
        f.allDates = false;
        f.startDate = QDate(2026, 12, 10);
        f.endDate = QDate(2026, 12, 11);
        QCOMPARE(requestNums(RunWorklist(f)), QStringList({"D1", "D2"}));
    }

    void cellsOfARow() {
        // The birth date falls one day after the query day's month and day. The birthday has not
        // yet come this year, so the age cell is the year difference minus one: 35.
        wt::addPatient("H1", "DELA CRUZ", "JUAN", QDate(1990, 12, 13));
        wt::Req r;
        r.num = "C1";
        r.idnum = "1001";
        r.status = "V";
        // Release flag "2" computes to "Re", and the released cell below still reads "1".
        r.released = "2";
        r.verify = QDateTime(QDate(2026, 12, 12), QTime(13, 5, 9));
        r.trans = QDateTime(QDate(2026, 3, 4), QTime(8, 5, 7));
        r.extra = "RoomID=OPD;EmailResult=1;TranscribedBy=TECH01;VerifiedBy=RAD01;MSSClassification=C1;"
                  "isImageAvailable=1";
        wt::addRequest(r);
        // An outpatient row with an ER number makes the room cell read "OPD/ER" rather than the
        // bare RoomID.
        db::execute("INSERT INTO tbOutPatient (IdNum, HospNum, ERNum) VALUES ('1001', 'H1', 'ER7')");
        const db::Recordset rs = RunWorklist(parseFilter({}));
        // The last constructor flag decides the e-mail column. With it false, the same row's
        // e-mail cell is empty.
        const QStringList c = WorklistRowFormatter(rs, kQueryNow.date(), false, false, true).cells(0);
        QCOMPARE(c.size(), int(kColumnCount));
        QCOMPARE(c[colStatusLetter], QString("Re"));
        // The transaction time formatted as year/month/day and 24-hour time with seconds.
        QCOMPARE(c[colTransDate], QString("2026/03/04 08:05:07"));
        QCOMPARE(c[colAdmission], QString(" 1001"));
        QCOMPARE(c[colPatient], QString("DELA CRUZ, JUAN M"));
        // The same transaction time as in column colTransDate, written with the month's name, a
        // space-padded day and a 12-hour clock.
        QCOMPARE(c[9], QString("Mar  4 2026  8:05AM"));
        QCOMPARE(c[colRoom], QString("OPD/ER"));
        QCOMPARE(c[12], QString("12/13/1990"));
        QCOMPARE(c[13], QString("35"));
        QCOMPARE(c[colRequestNum], QString("C1"));
        QCOMPARE(c[colSection], QString("XR"));
        QCOMPARE(c[18], QString("TECH01"));
        QCOMPARE(c[20], QString("RAD01"));
        QCOMPARE(c[22], QString("C1"));
        QCOMPARE(c[colProcedureDate], QString("12/12/2026"));
        QCOMPARE(c[25], QString("13:05:09"));
        QCOMPARE(c[colReleased], QString("1"));
        // The sort key packs the transaction time into two-digit year, month, day, hour, minute
        // and second. As text, it orders the same way as time.
        QCOMPARE(c[colSortingDate], QString("260304080507"));
        QCOMPARE(c[colEmail], QString("1")); // verified (released too) and marked for e-mail
        QCOMPARE(WorklistRowFormatter(rs, kQueryNow.date(), false, false, false).cells(0)[colEmail], QString());
        // The grid's rows read in place: the same cells, with the status word
        // in column 2 (" + PACS" when that column holds a set image flag).
        const WorklistGridRows rows(rs, kQueryNow.date(), false, false, true);
        QCOMPARE(rows.rowCount(), 1);
        for (int col = 0; col < kColumnCount; ++col)
            QCOMPARE(rows.text(0, col), col == colStatusText ? QString("Released") : c[col]);
        // The fourth argument true, with isImageAvailable=1 on the row, appends " + PACS" to the
        // status word.
        QCOMPARE(WorklistGridRows(rs, kQueryNow.date(), false, true, true).text(0, colStatusText),
                 QString("Released + PACS"));
    }

    // The grid's own read gives the very rows, in the same order and with
    // the same cells, as the whole statement, whatever the options.
    void gridReadMatchesTheStatement_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("options");
        QTest::newRow("by name, descending") << "" << int(WorklistFilter::ByPatientName) << true << "";
        QTest::newRow("by name, ascending") << "" << int(WorklistFilter::ByPatientName) << false << "";
        QTest::newRow("by date") << "" << int(WorklistFilter::ByTransDate) << true << "";
        QTest::newRow("limited, status filter") << "st=X,V,R" << int(WorklistFilter::ByPatientName) << true << "limit";
        QTest::newRow("result-open mark, status filter")
            << "st=V,Y" << int(WorklistFilter::ByTransDate) << false << "mark";
        // Each row combines a filter, sort field, direction and an option: "limit" sets row limit
        // "B", "mark" sets resultOpenMark and "images" sets imageAvailability.
        QTest::newRow("image look-up") << "" << int(WorklistFilter::ByPatientName) << true << "images";
    }
    void gridReadMatchesTheStatement() {
        QFETCH(QString, filter);
        QFETCH(int, sort);
        QFETCH(bool, descending);
        QFETCH(QString, options);
        fixture();
        // A request whose patient has no master row, and one without a middle name.
        wt::Req r;
        // R07's hospital number H9 has no patient, and clearing H2's middle name adds a null one.
        // Both paths must format the same in the full statement and in the grid read.
        r.num = "R07";
        r.hosp = "H9";
        r.extra = "isResultOngoing=RAD01;EmailResult=1";
        wt::addRequest(r);
        db::execute("UPDATE tbMaster SET MiddleName = NULL WHERE HospNum = 'H2'");
        WorklistFilter f = parseFilter(filter);
        f.sortField = WorklistFilter::SortField(sort);
        f.descending = descending;
        if (options == "limit") f.rowLimit = "B";
        f.resultOpenMark = options == "mark";
        f.imageAvailability = options == "images";
        const db::Recordset whole = RunWorklist(f);
        // ReadWorklist must return the same rows in the same order as RunWorklist while fetching
        // fewer fields. The formatter must then build identical cells from both.
        const WorklistRows grid = ReadWorklist(f);
        QVERIFY(whole.rowCount() > 1);
        QCOMPARE(grid.rowCount(), whole.rowCount());
        QVERIFY(grid.fieldCount() < whole.fieldCount());
        const WorklistRowFormatter expected(whole, kQueryNow.date(), f.imageAvailability, false, true);
        const WorklistRowFormatter got(ReadWorklist(f), kQueryNow.date(), f.imageAvailability, false, true);
        for (int row = 0; row < whole.rowCount(); ++row) QCOMPARE(got.cells(row), expected.cells(row));
    }

    // The compact rows read every value as the recordset's text does.
    void compactRowsKeepEveryText() {
        // 70000 characters exceeds 65535, the largest length that fits in 16 bits.
        const QString longText(70000, QLatin1Char('x')); // past 16 bits of length
        // Holds a null string, 64-bit integer, double, empty string, invalid variant, non-ASCII
        // text, date-time and bool. Every kind of value must read back as Recordset::textOf gives
        // it.
        const db::Recordset rs({"A", "b", "C", "D"},
                               {{QString("one"), QVariant(QMetaType::fromType<QString>()), qlonglong(42), 2.5},
                                {QString(""), longText, QVariant(), QString("tail")},
                                {QString("é ü"), QString("x"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), true}});
        const WorklistRows rows(rs);
        QCOMPARE(rows.rowCount(), 3);
        // Field lookup ignores case: "B" finds "b" and "c" finds "C", and an unknown name gives
        // -1.
        QCOMPARE(rows.indexOf("B"), 1);
        QCOMPARE(rows.indexOf("c"), 2);
        QCOMPARE(rows.indexOf("E"), -1);
        for (int row = 0; row < rs.rowCount(); ++row)
            for (int field = 0; field < rs.fieldCount(); ++field)
                QCOMPARE(rows.text(row, field), db::Recordset::textOf(rs.valueAt(row, field)));
        // A field index below zero or past the last field, or a row past the end, yields an empty
        // string rather than failing.
        QCOMPARE(rows.text(0, -1), QString());
        QCOMPARE(rows.text(0, 4), QString());
        QCOMPARE(rows.text(3, 0), QString());
        // A default-constructed WorklistRows has no rows.
        QCOMPARE(WorklistRows().rowCount(), 0);
    }

    void splitting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        // The text is trimmed and split at the first comma: the surname comes before it and the
        // first name after it, empty if absent. A third part is dropped.
        QTest::newRow("last only") << " SANTOS " << QStringList({"SANTOS", ""});
        QTest::newRow("last, first") << "SANTOS , MARIA " << QStringList({"SANTOS", "MARIA"});
        QTest::newRow("comma, nothing after") << "SANTOS," << QStringList({"SANTOS", ""});
        QTest::newRow("three parts") << "A, B, C" << QStringList({"A", "B"});
    }
    void splitting() {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        const auto [last, first] = SplitPatientName(text);
        QCOMPARE(QStringList({last, first}), parts);
    }

    // A request added or removed ahead of the page edge while a long list is
    // read in pages: each request of the run is listed once, in its order.
    void pagesListEachRequestOnce_data() {
        QTest::addColumn<bool>("added");
        QTest::newRow("a request added") << true;
        QTest::newRow("a listed request removed") << false;
    }
    void pagesListEachRequestOnce() {
        QFETCH(bool, added);
        wt::addPatient("H1", "SANTOS", "MARIA");
        // Seven pending requests a minute apart. The default sort lists them newest first, P6 down
        // to P0.
        for (int i = 0; i < 7; ++i) {
            wt::Req r;
            r.num = QStringLiteral("P%1").arg(i);
            r.trans = QDateTime(kQueryNow.date(), QTime(8, 0)).addSecs(60 * i);
            wt::addRequest(r);
        }
        const WorklistFilter f = parseFilter("");
        const auto numbers = [](const WorklistRows& rows) {
            QStringList out;
            const int field = rows.indexOf(QStringLiteral("RequestNum"));
            for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, field);
            return out;
        };
        const QStringList whole = numbers(WorklistRows(RunWorklist(f)));
        QCOMPARE(whole, QStringList({"P6", "P5", "P4", "P3", "P2", "P1", "P0"}));
        // WorklistPages reads the same filter three rows per next() call, and atEnd() reports when
        // the run is exhausted.
        WorklistPages pages(f);
        QStringList listed = numbers(pages.next(3));
        // After the first page, a newer P9 is added or the already listed P6 is deleted. Either
        // change sits ahead of the page edge that the next page reads from.
        if (added) {
            wt::Req r;
            r.num = QStringLiteral("P9");
            r.trans = QDateTime(kQueryNow.date(), QTime(9, 0)); // the newest: listed first
            wt::addRequest(r);
        } else {
            db::execute("DELETE FROM tbVizivedurRequests WHERE RequestNum = 'P6'");
        }
        while (!pages.atEnd()) listed << numbers(pages.next(3));
        QCOMPARE(listed, whole);
        // rowsRead counts every row returned over all pages, seven in both cases.
        QCOMPARE(pages.rowsRead(), int(whole.size()));
    }
};

// The .moc include below is needed because Q_OBJECT is declared in this .cpp file rather than in a
// header.
RIS_TEST(TstWorklistQuery)
#include "tst_worklistquery.moc"
