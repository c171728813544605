// Saving a cash assessment: the checks that refuse an entry before anything
// is numbered or written, the rows written under one number, e-mail
// addresses, a failure half-way that leaves nothing collectable, and
// workstations saving at once never sharing a number.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeSave.h>
#include <db/procedures.h>
#include <platform/uihost.h>
#include <server/database.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>

using namespace charging;
using tst::TestDb;

Q_DECLARE_METATYPE(charging::SaveRefusal::Kind)

namespace {

constexpr int kWorkers = 3;
constexpr int kRounds = 30;
const char* kWorkerVariable = "RIS_TEST_ASSESS_WORKER";

RequestItem saveLine(const QString& dept, const QString& code, const QString& qty, const QString& amount,
                     const QString& reader = "0", const QString& fee = "0") {
    RequestItem l;
    l.Department = dept;
    l.Code = code;
    l.Exam = code.isEmpty() ? QString() : "EXAM " + code;
    l.Quantity = qty;
    l.Amount = amount;
    l.Films = {"1", "0", "2", "", "", "", ""};
    l.Reader = reader;
    l.ReaderFee = fee;
    return l;
}

ChargeRequest saveEntry() {
    ChargeRequest e;
    e.Header.LastName = "DELA CRUZ";
    e.Header.FirstName = "JUAN";
    e.Header.MiddleName = "O'NEIL";
    e.Header.IdNum = "CASH";
    e.Header.HospNum = "H100";
    e.Header.DoctorID = "0";
    e.Header.DoctorName = "O'HARA, DOC";
    e.Header.Reason = "cough";
    e.Lines << saveLine("XR", "X1", "1", "350.00", "D1", "150") << saveLine("XR", "", "", "");
    return e;
}

int rowsOf(const QString& sql, const db::Params& p = {}) { return db::open(sql, p).valueAt(0, 0).toInt(); }
int assessCounter() { return rowsOf("SELECT AssessmentNum FROM tbAssessmentNum"); }

// One workstation: kRounds assessments of two lines each on its own
// connection; exits with the number of saves that failed.
[[noreturn]] void runAssessWorker() {
    db::ConnectionSettings s;
    s.driver = qEnvironmentVariable("RIS_TEST_ASSESS_DRIVER");
    s.database = qEnvironmentVariable("RIS_TEST_ASSESS_DATABASE");
    s.host = qEnvironmentVariable("RIS_TEST_ASSESS_HOST");
    s.user = qEnvironmentVariable("RIS_TEST_ASSESS_USER");
    s.schema = qEnvironmentVariable("RIS_TEST_ASSESS_SCHEMA");
    server::registerProcedures();
    int failed = 0;
    try {
        db::Connection c(s);
        c.open();
        db::setConnection(&c);
        session().CurrentRevenueID = "XR";
        session().CurrentGtype = "2";
        session().CurrentDeptForm = "XRAY";
        ChargeRequest e = saveEntry();
        e.Lines = {saveLine("XR", "X1", "1", "350.00"), saveLine("XR", "X2", "2", "500.00")};
        for (int i = 0; i < kRounds; ++i) {
            try {
                if (SaveAssessment(e).Number.isEmpty()) ++failed;
            } catch (const db::Error& err) {
                ++failed;
                std::fprintf(stderr, "save: %s\n", qPrintable(err.description()));
            }
        }
        db::setConnection(nullptr);
    } catch (const db::Error& err) {
        std::fprintf(stderr, "%s\n", qPrintable(err.description()));
        failed = 1;
    }
    std::fflush(stderr);
    std::_Exit(failed > 100 ? 100 : failed);
}

} // namespace

class TstAssessSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet(kWorkerVariable)) runAssessWorker();
    }
    void init() {
        optest::freshDepartment();
        TestDb::exec("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D7', 'REYES', 'ANA');\n"
                     "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, isEmailCharge) "
                     "VALUES ('XR', 'EM1', 'E-MAIL SERVICE', '1');\n");
    }

    void linesAndReaderFeesUnderOneNumber() {
        ChargeRequest e = saveEntry();
        e.Header.Remarks = "portable";
        e.Lines << saveLine("XR", "X2", "2", "800") << saveLine("MD", "D7", "1", "500");
        const SaveOutcome saved = SaveAssessment(e);
        QVERIFY(saved.saved());
        const QString number = saved.Number;
        QCOMPARE(number, QString("XR1"));
        QCOMPARE(assessCounter(), 2);
        db::Recordset r = db::open("SELECT RefNum, ItemID, Quantity, Amount, IsDoctorFee, PatientName, IdNum, "
                                   "RequestDoctorName, ReaderID, Film3 FROM tbCashAssessment ORDER BY AssessID");
        QStringList rows;
        for (int i = 0; i < r.rowCount(); ++i) {
            QCOMPARE(r.textAt(i, "RefNum"), number);
            QCOMPARE(r.textAt(i, "PatientName"), QString("DELA CRUZ, JUAN O`NEIL"));
            QCOMPARE(r.textAt(i, "IdNum"), QString("CASH"));
            QCOMPARE(r.textAt(i, "RequestDoctorName"), QString("O`HARA, DOC"));
            rows << r.textAt(i, "ItemID") + "/" + r.textAt(i, "IsDoctorFee") + "/" +
                        QString::number(r.valueAt(i, 3).toDouble());
        }
        // The reader's fee has its own row.
        QCOMPARE(rows, (QStringList{"X1/0/350", "D1/1/150", "X2/0/800", "D7/0/500"}));
        QCOMPARE(r.textAt(0, "Film3"), QString("2"));
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = 'ASSESSMENT ENTRY; HOSPNUM:H100'"),
                 1);
    }

    // Each refusal: its message, and nothing numbered or written.
    void refusals_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<SaveRefusal::Kind>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "noname" << SaveRefusal::NoName << "Please enter the patient's lastname.";
        QTest::newRow("only a department line, no code")
            << "nocode" << SaveRefusal::NoEntries << "There are no entries to be saved.";
        QTest::newRow("unknown doctor") << "doctor" << SaveRefusal::UnknownDoctor
                                        << "Please enter patient's requesting doctor";
        QTest::newRow("quantity 0") << "qty0" << SaveRefusal::NoQuantity
                                    << "Please enter the quantity for the exam EXAM X2.";
        QTest::newRow("negative quantity")
            << "qtyneg" << SaveRefusal::NoQuantity << "Please enter the quantity for the exam EXAM X2.";
        // A line of quantity 1 and no amount lacks a price, not a quantity.
        QTest::newRow("amount 0") << "amount0" << SaveRefusal::NotChargeable
                                  << "Cannot process Zero Amount for EXAM X2. Contact IT department for details.";
        QTest::newRow("doctor's fee without amount")
            << "fee" << SaveRefusal::NoFee << "Please enter the amount for EXAM D7.";
        QTest::newRow("doctor's fee of 0.00") << "fee0" << SaveRefusal::NoFee << "Please enter the amount for EXAM D7.";
        QTest::newRow("doctor's fee of quantity 0")
            << "feeqty0" << SaveRefusal::NoFee << "Please enter the amount for EXAM D7.";
        QTest::newRow("e-mail charge without address")
            << "email" << SaveRefusal::NoEmailAddress << "Atleast 1 email address is required.";
    }
    void refusals() {
        QFETCH(QString, what);
        QFETCH(SaveRefusal::Kind, refusal);
        QFETCH(QString, message);
        ChargeRequest e = saveEntry();
        if (what == "noname") e.Header.LastName = e.Header.FirstName = e.Header.MiddleName = " ";
        if (what == "nocode") e.Lines = {saveLine("XR", "", "1", "100")}, e.Lines[0].Exam = "X-RAY";
        if (what == "doctor") e.Header.DoctorID = "D99";
        if (what == "qty0") e.Lines << saveLine("XR", "X2", "0", "100");
        if (what == "qtyneg") e.Lines << saveLine("XR", "X2", "-1", "-100");
        if (what == "amount0") e.Lines << saveLine("XR", "X2", "1", "0.001");
        // The refused line is the third: its index comes back with the refusal.
        if (what == "fee") e.Lines << saveLine("MD", "D7", "1", "");
        if (what == "fee0") e.Lines << saveLine("RD", "D7", "1", "0.00");
        if (what == "feeqty0") e.Lines << saveLine("SN", "D7", "0", "500");
        if (what == "email") {
            session().RisSettings.EmailDetails = true;
            e.Lines << saveLine("XR", "EM1", "1", "50");
            e.Header.Emails = {"", "alt@example.org", ""};
        }
        const SaveOutcome saved = SaveAssessment(e);
        QCOMPARE(saved.Number, QString());
        QVERIFY(saved.refusal);
        QCOMPARE(saved.refusal->kind, refusal);
        QCOMPARE(saved.refusal->message, message);
        if (refusal == SaveRefusal::NoQuantity || refusal == SaveRefusal::NoFee ||
            refusal == SaveRefusal::NotChargeable)
            QCOMPARE(saved.refusal->line, 2);
        QCOMPARE(assessCounter(), 1);
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbCashAssessment"), 0);
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
    }

    // An item marked free is charged at 0.00; with no quantity it is refused
    // as any exam is.
    void aFreeItemIsSavedAtZero_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("saved");
        QTest::newRow("quantity 1") << "1" << true;
        QTest::newRow("quantity 0") << "0" << false;
    }
    void aFreeItemIsSavedAtZero() {
        QFETCH(QString, quantity);
        QFETCH(bool, saved);
        TestDb::exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, isFreeItem) "
                     "VALUES ('XR', 'F1', 'REPEAT VIEW', 0, '1');\n");
        ChargeRequest e = saveEntry();
        e.Lines << saveLine("XR", "F1", quantity, "0.00");
        const SaveOutcome out = SaveAssessment(e);
        QCOMPARE(out.saved(), saved);
        if (!saved) QCOMPARE(out.refusal->kind, SaveRefusal::NoQuantity);
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbCashAssessment WHERE ItemID = 'F1' AND Amount = 0"), saved ? 1 : 0);
    }

    // A reader's fee has its own row only with a reader.
    void readersFee_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<int>("feeRows");
        QTest::addColumn<QString>("readerSent");
        QTest::newRow("no reader, no fee") << "0"
                                           << "0" << 0 << "";
        QTest::newRow("a fee without reader is not charged") << "0"
                                                             << "50" << 0 << "";
        QTest::newRow("a fee with an empty reader") << ""
                                                    << "50" << 0 << "";
        QTest::newRow("a reader without fee") << "D7"
                                              << "0" << 0 << "D7";
        QTest::newRow("a reader with fee") << "D7"
                                           << "75.50" << 1 << "D7";
    }
    void readersFee() {
        QFETCH(QString, reader);
        QFETCH(QString, fee);
        QFETCH(int, feeRows);
        QFETCH(QString, readerSent);
        ChargeRequest e = saveEntry();
        e.Lines = {saveLine("XR", "X1", "1", "350", reader, fee)};
        QCOMPARE(SaveAssessment(e).Number, QString("XR1"));
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbCashAssessment WHERE IsDoctorFee = '1'"), feeRows);
        QCOMPARE(db::open("SELECT ReaderID FROM tbCashAssessment WHERE IsDoctorFee = '0'").text("ReaderID"),
                 readerSent);
    }

    void aKnownDoctorAndANameWithoutLastNamePass() {
        ChargeRequest e = saveEntry();
        e.Header.LastName.clear();
        e.Header.DoctorID = "D7";
        QCOMPARE(SaveAssessment(e).Number, QString("XR1"));
        QCOMPARE(db::open("SELECT PatientName FROM tbCashAssessment").text("PatientName"), QString(", JUAN O`NEIL"));
    }

    void emailAddressesReplaceThePatientsOwn() {
        session().RisSettings.EmailDetails = true;
        TestDb::exec("INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, SortOrder) "
                     "VALUES ('H100', 'OLD', 'old@example.org', 0);\n"
                     "INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, SortOrder) "
                     "VALUES ('H200', 'OLD', 'other@example.org', 0);\n");
        ChargeRequest e = saveEntry();
        e.Lines << saveLine("XR", "EM1", "1", "50");
        e.Header.Emails = {" new@example.org ", "", "alt@example.org"};
        const QString number = SaveAssessment(e).Number;
        QCOMPARE(number, QString("XR1"));
        db::Recordset r = db::open("SELECT RefNum, EmailAddress, SortOrder FROM tbRISPatientEmailAddresses "
                                   "WHERE HospNum = 'H100' ORDER BY SortOrder");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.textAt(0, "EmailAddress"), QString("new@example.org"));
        QCOMPARE(r.textAt(1, "EmailAddress"), QString("alt@example.org"));
        QCOMPARE(r.valueAt(1, 2).toInt(), 2);
        QCOMPARE(r.textAt(0, "RefNum"), number);
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbRISPatientEmailAddresses WHERE HospNum = 'H200'"), 1);
    }

    // The last statement of the save (the audit row) fails after the
    // number, the addresses, the lines and the reader's fee were written.
    void aFailureHalfWayLeavesNothingCollectable() {
        const db::Procedure audit = *db::procedures::find("spBuild_LogUserUpdate");
        db::procedures::replace("spBuild_LogUserUpdate", [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Statement, "audit log unavailable");
        });
        session().RisSettings.EmailDetails = true;
        ChargeRequest e = saveEntry();
        e.Lines << saveLine("XR", "EM1", "1", "50");
        e.Header.Emails = {"new@example.org"};
        QVERIFY_THROWS_EXCEPTION(db::Error, SaveAssessment(e));
        db::procedures::replace("spBuild_LogUserUpdate", audit);
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbCashAssessment"), 0);
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbRISPatientEmailAddresses"), 0);
        QCOMPARE(assessCounter(), 1);
        QCOMPARE(SaveAssessment(e).Number, QString("XR1"));
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM tbCashAssessment"), 3);
    }

    void unifiedSectionsSaveEachLineUnderItsSection() {
        session().DeptSetup.UnifiedSections = true;
        ChargeRequest e = saveEntry();
        e.Lines = {saveLine("XR", "X1", "1", "100"), saveLine("CT", "C1", "1", "5000")};
        QCOMPARE(SaveAssessment(e).Number, QString("XR1"));
        db::Recordset r = db::open("SELECT SectionID, Film3 FROM tbCashAssessment ORDER BY AssessID");
        QCOMPARE(r.textAt(0, "SectionID"), QString("2"));
        QCOMPARE(r.textAt(1, "SectionID"), QString("1"));
        QCOMPARE(r.textAt(1, "Film3"), QString()); // films travel only for X-ray
        // The session is back in the department the assessment was made in,
        // and the audit row names it.
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        QCOMPARE(session().CurrentDeptForm, QString("XRAY"));
        QCOMPARE(db::open("SELECT Form FROM tbBuildUserUpdateLog").text("Form"), QString("XRAY"));
    }

    // The departments of the codes that are no section (supplies) are read
    // once a session: a later save reads none, and a new session (a log-out,
    // another user) reads them anew, so that it charges a supply to the
    // department the code has then.
    void suppliesDepartmentsAreReadOnceASession() {
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        session().DeptSetup.UnifiedSections = true;
        TestDb::exec("INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
                     "VALUES ('CS', 'CENTRAL SUPPLY', '', '1', 'A');\n");
        ui::ScriptedUiHost host;
        ChargeRequest e = saveEntry();
        e.Lines = {saveLine("XR", "X1", "1", "350.00"), saveLine("CS", "S1", "2", "40.00")};
        db::Connection& c = db::connection();
        // The supply line's department, and whether the save read the codes' departments.
        const auto save = [&] {
            c.clearSent();
            c.setRecording(true);
            const SaveOutcome saved = SaveAssessment(e);
            c.setRecording(false);
            bool read = false;
            for (const db::Sent& s : c.sent()) read = read || s.text.contains("FROM tbCoRevenueCode c");
            return std::pair{
                db::open("SELECT DepartmentID FROM tbCashAssessment WHERE RefNum = ? AND ItemID = 'S1'", {saved.Number})
                    .text(0),
                read};
        };
        const auto first = save();
        QVERIFY(first.second);
        QCOMPARE(save(), std::pair(first.first, false));
        db::execute("UPDATE tbCoRevenueCode SET DepartmentCode = 'CT' WHERE RevenueID = 'CS'");
        QCOMPARE(save().second, false);
        TestDb::loginAs("U1", "u1");
        QCOMPARE(save(), std::pair(QString("CT"), true));
        QCOMPARE(save(), std::pair(QString("CT"), false));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // A ten-line mixed assessment (exams with films and a reader's fee,
    // doctors' fees, supplies) under unified sections talks to the server in
    // a bounded number of messages once its statements are prepared: the
    // lines' rows and the readers' fees' rows are rows of one table and
    // column list, written by one INSERT in the order of the lines, and the
    // supplies' departments are read with the sections before any row is
    // written. A change that writes a fee's row by a statement of its own,
    // or looks a supply's department up between the rows (either makes the
    // rows held so far go first), fails here. The rows are those the lines
    // and fees always had.
    void aMixedAssessmentSendsABoundedNumberOfMessages() {
        session().DeptSetup.UnifiedSections = true;
        TestDb::exec("INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
                     "VALUES ('CS', 'CENTRAL SUPPLY', '', '1', 'A');\n"
                     "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
                     "VALUES ('MD', 'DOCTORS FEE', '', '1', 'A');\n");
        ui::ScriptedUiHost host;
        ChargeRequest e = saveEntry();
        e.Lines.clear();
        for (int i = 0; i < 10; ++i) {
            if (i % 3 == 0) e.Lines << saveLine("XR", "X1", "1", "350.00", "D1", "150");
            else if (i % 3 == 1) e.Lines << saveLine("MD", "D7", "1", "500");
            else e.Lines << saveLine("CS", "S1", "2", "40.00");
        }
        db::Connection& c = db::connection();
        const auto messages = [&] {
            c.clearSent();
            c.setRecording(true);
            const SaveOutcome saved = SaveAssessment(e);
            c.setRecording(false);
            int n = 0;
            for (const db::Sent& s : c.sent()) n += s.messages;
            return saved.saved() ? n : -1;
        };
        messages(); // prepares the statements
        const int again = messages();
        // PostgreSQL: the transaction (2), the assessment number with its
        // check that no assessment carries it, the user's sections, the
        // sections with their set-up, and the rows with the audit row as one
        // statement (the supplies' departments were read by the first save of
        // the session; the clock is the test's; the bulk write of the same
        // rows: 4); SQLite writes each table's rows by a statement of their own.
        const int bound = TestDb::postgres() ? 6 : 7;
        QVERIFY2(again > 0 && again <= bound, qPrintable(QString::number(again)));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        // Each line's row, its reader's fee's after it, as before.
        db::Recordset r = db::open("SELECT ItemID, IsDoctorFee, ReaderID, ReaderFee, DepartmentID, Film1, "
                                   "ChiefComplaint FROM tbCashAssessment WHERE RefNum = 'XR2' ORDER BY AssessID");
        QStringList rows;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int f = 0; f < 7; ++f) cells << (r.valueAt(i, f).isNull() ? "-" : r.textAt(i, r.fieldNames()[f]));
            rows << cells.join('/');
        }
        QCOMPARE(rows.size(), 14);
        QCOMPARE(rows.mid(0, 4), (QStringList{"X1/0/D1/-/XR/1/cough", "D1/1/D1/150/-/-/-", "D7/0/-/-/XR/1/cough",
                                              "S1/0/-/-/XR/1/cough"}));
    }

    void workstationsSavingAtOnceGetDistinctNumbers() {
        TestDb::freshFile();
        optest::assessmentCounterRow();
        const db::ConnectionSettings s = TestDb::settings();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kWorkerVariable, "1");
        env.insert("RIS_TEST_ASSESS_DRIVER", s.driver);
        env.insert("RIS_TEST_ASSESS_DATABASE", s.database);
        env.insert("RIS_TEST_ASSESS_HOST", s.host);
        env.insert("RIS_TEST_ASSESS_USER", s.user);
        env.insert("RIS_TEST_ASSESS_SCHEMA", s.schema);
        // A number taken before by another window is skipped by everyone.
        db::execute("INSERT INTO tbCashAssessment (RefNum) VALUES ('XR5')");
        QList<QProcess*> workers;
        for (int i = 0; i < kWorkers; ++i) {
            auto* p = new QProcess(this);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {"tst_assesssave"});
            workers << p;
        }
        for (QProcess* p : workers) {
            QVERIFY(p->waitForFinished(-1));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        const int total = kWorkers * kRounds;
        QCOMPARE(rowsOf("SELECT COUNT(DISTINCT RefNum) FROM tbCashAssessment WHERE RefNum <> 'XR5'"), total);
        // Every number holds exactly its own two lines.
        QCOMPARE(rowsOf("SELECT COUNT(*) FROM (SELECT RefNum FROM tbCashAssessment WHERE RefNum <> 'XR5' "
                        "GROUP BY RefNum HAVING COUNT(*) <> 2) x"),
                 0);
        QCOMPARE(assessCounter(), total + 2);
    }
};

RIS_TEST(TstAssessSave)
#include "tst_assesssave.moc"
