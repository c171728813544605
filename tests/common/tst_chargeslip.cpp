// Charge-slip numbers: the number forms per site, setting and section, the
// missing counter, and two workstations taking numbers at the same time.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc_ChargeSlip.h>
#include <db/db.h>
#include <server/database.h>
#include <session/session.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>

using tst::TestDb;

namespace {
// Set only in child processes, where it also carries how many numbers to take.
const char* kWorkerEnv = "RIS_SLIP_WORKER";

// Sets the three session fields that the numbering cases vary between rows.
void useSection(const QString& revenue, const QString& form, const QString& suffix) {
    session().CurrentRevenueID = revenue;
    session().CurrentDeptForm = form;
    session().CurrentRefNumSuffix = suffix;
}

// Reads the first column of the first row as an int; a NULL reads as 0.
int counterOf(const QString& sql) { return db::open(sql).valueAt(0, 0).toInt(); }
} // namespace

// Each seeded counter is the next number to hand out: a call returns it and stores one more.
class TstChargeSlip : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A child process must not wipe the file database its parent prepared.
        if (qEnvironmentVariableIsSet(kWorkerEnv)) return; // a child process: no fresh database
        TestDb::fresh();
        // Seeds one counter row per section table, revenue counters for P4 (900) and Q1 (NULL),
        // and site counters for P4 (IPD 1234, OPD 77).
        TestDb::exec("INSERT INTO tbCTOpd (CSlip) VALUES (10);\n"
                     "INSERT INTO tbXROpd (CSlip) VALUES (500);\n"
                     "INSERT INTO tbULOpd (CSlip) VALUES (30);\n"
                     "INSERT INTO tbmriopd (CSlip) VALUES (40);\n"
                     "INSERT INTO tbMammoSlip (RefNum) VALUES (50);\n"
                     "INSERT INTO tbOBULOPD (CSlip) VALUES (60);\n"
                     "INSERT INTO tbNucSlip (ChargeSlip) VALUES (70);\n"
                     "INSERT INTO tbradiologyrevenues (RevenueID, ChargeSlipNum) VALUES ('P4', 900);\n"
                     "INSERT INTO tbradiologyrevenues (RevenueID, ChargeSlipNum) VALUES ('Q1', NULL);\n"
                     "INSERT INTO tbChargeSlipSetup (RevenueID, IPDSlip, OPDSlip) VALUES ('P4', 1234, 77);\n");
    }

    // Each section keyword has its own table and letter, and the number is "C" + counter + letter.
    // For example, CTSCAN with 10 gives C10S, then C11S, leaving 12 stored.
    void numberBySectionLetter_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("counterSql");
        QTest::newRow("CT scan") << "CTSCAN"
                                 << "C10S"
                                 << "C11S"
                                 << "SELECT CSlip FROM tbCTOpd";
        QTest::newRow("X-ray") << "XRAY"
                               << "C500X"
                               << "C501X"
                               << "SELECT CSlip FROM tbXROpd";
        QTest::newRow("ultrasound") << "ULTRA"
                                    << "C30U"
                                    << "C31U"
                                    << "SELECT CSlip FROM tbULOpd";
        QTest::newRow("MRI") << "MRI"
                             << "C40N"
                             << "C41N"
                             << "SELECT CSlip FROM tbmriopd";
        QTest::newRow("mammography") << "MAMMO"
                                     << "C50M"
                                     << "C51M"
                                     << "SELECT RefNum FROM tbMammoSlip";
        QTest::newRow("OB ultrasound") << "OBULTRA"
                                       << "C60W"
                                       << "C61W"
                                       << "SELECT CSlip FROM tbOBULOPD";
        QTest::newRow("nuclear medicine") << "NUCLEAR"
                                          << "C70K"
                                          << "C71K"
                                          << "SELECT ChargeSlip FROM tbNucSlip";
    }
    void numberBySectionLetter() {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, counterSql);
        // Suffix "Z" appears in no expected number; the letter comes from the section keyword.
        useSection("P4", form, "Z");
        QCOMPARE(common::GetChargeSlipNum(false), first);
        // mid(1, size - 2) drops the leading C and the trailing letter: "C10S" gives "10".
        QCOMPARE(session().LastSlipCounter, first.mid(1, first.size() - 2));
        QCOMPARE(common::GetChargeSlipNum(true), second);
        // Both calls advance the counter, with or without the flag: 11 handed out, 12 stored.
        QCOMPARE(counterOf(counterSql), second.mid(1, second.size() - 2).toInt() + 1);
        // Only this section's last number is set; the revenue counter is untouched.
        const Session& s = session();
        const QStringList lasts{s.CTSlipNum,    s.XRSlipNum,   s.ULSlipNum, s.MRISlipNum,
                                s.MammoSlipNum, s.OBULSlipNum, s.NucSlipNum};
        // Exactly one of the seven per-section last numbers is set; the other six stay empty.
        QCOMPARE(lasts.count(second), 1);
        QCOMPARE(lasts.count(QString()), 6);
        QCOMPARE(counterOf("SELECT ChargeSlipNum FROM tbradiologyrevenues WHERE RevenueID = 'P4'"), 900);

        common::ClearChargeSlipNums();
        // Clearing empties all seven, so their concatenation is an empty string.
        QCOMPARE(session().XRSlipNum + session().CTSlipNum + session().ULSlipNum + session().MRISlipNum +
                     session().MammoSlipNum + session().OBULSlipNum + session().NucSlipNum,
                 QString());
    }

    // The revenue counter and the session suffix are used in two cases: when SlipNumByRevenue is
    // on, even for XRAY, or when the keyword matches no section. Keyword matching is
    // case-sensitive, so "CTscan" falls back too. A NULL counter hands out 1 and stores 2.
    void numberBySuffix_data() {
        QTest::addColumn<bool>("byRevenue");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("stored");
        QTest::newRow("setting on, X-ray section") << true << "P4"
                                                   << "XRAY"
                                                   << "C900Y" << 901;
        QTest::newRow("setting on, null counter") << true << "Q1"
                                                  << "XRAY"
                                                  << "C1Y" << 2;
        QTest::newRow("keyword of no section") << false << "P4"
                                               << "CARDIO"
                                               << "C900Y" << 901;
        QTest::newRow("keyword in other case") << false << "P4"
                                               << "CTscan"
                                               << "C900Y" << 901;
    }
    void numberBySuffix() {
        QFETCH(bool, byRevenue);
        QFETCH(QString, revenue);
        QFETCH(QString, form);
        QFETCH(QString, expected);
        QFETCH(int, stored);
        session().RisSettings.SlipNumByRevenue = byRevenue;
        useSection(revenue, form, "Y");
        QCOMPARE(common::GetChargeSlipNum(false), expected);
        // The SQL is built from the row's revenue code, which is fixed test data.
        QCOMPARE(counterOf("SELECT ChargeSlipNum FROM tbradiologyrevenues WHERE RevenueID = '" + revenue + "'"),
                 stored);
        // Falling back to the revenue counter leaves the X-ray section's field and table alone.
        QCOMPARE(session().XRSlipNum, QString());
        QCOMPARE(counterOf("SELECT CSlip FROM tbXROpd"), 500);
    }

    // A set site name takes numbers from tbChargeSlipSetup as revenue code + counter, with no C
    // and no letter. GetChargeSlipNum(true) uses IPDSlip (1234 gives P41234, 1235 stored); false
    // uses OPDSlip (77, then 78, with 79 stored).
    void siteNumbersByRevenueCodeAndPatientKind() {
        session().HospitalInfo.ClientName = "NUVOL";
        session().RisSettings.SlipNumByRevenue = true;
        useSection("P4", "XRAY", "X");
        QCOMPARE(common::GetChargeSlipNum(true), QString("P41234"));
        // The case expects the site number in CTSlipNum, with XRSlipNum left empty.
        QCOMPARE(session().CTSlipNum, QString("P41234"));
        QCOMPARE(session().LastSlipCounter, QString("1234"));
        QCOMPARE(common::GetChargeSlipNum(false), QString("P477"));
        QCOMPARE(common::GetChargeSlipNum(false), QString("P478"));
        db::Recordset r = db::open("SELECT IPDSlip, OPDSlip FROM tbChargeSlipSetup WHERE RevenueID = 'P4'");
        QCOMPARE(r.toInt("IPDSlip"), 1235);
        QCOMPARE(r.toInt("OPDSlip"), 79);
        QCOMPARE(session().XRSlipNum, QString());
    }

    // Four ways to reach a missing counter: an unknown code in the revenue table, via the setting
    // or via the keyword fallback; an emptied MRI table; and an unknown code in the site table.
    // The error names the code and the table that lacked it.
    void aMissingCounterStopsTheSave_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("byRevenue");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("store");
        QTest::newRow("revenue table") << "" << true << "ZZ"
                                       << "XRAY"
                                       << "tbradiologyrevenues";
        QTest::newRow("keyword of no section") << "" << false << "ZZ"
                                               << "CARDIO"
                                               << "tbradiologyrevenues";
        QTest::newRow("empty MRI table") << "" << false << "P4"
                                         << "MRI"
                                         << "tbmriopd";
        QTest::newRow("site table") << "NUVOL" << false << "ZZ"
                                    << "XRAY"
                                    << "tbchargeslipsetup";
    }
    void aMissingCounterStopsTheSave() {
        QFETCH(QString, site);
        QFETCH(bool, byRevenue);
        QFETCH(QString, revenue);
        QFETCH(QString, form);
        QFETCH(QString, store);
        // Only the MRI row depends on this; the other rows already use code ZZ, which has no row.
        db::execute("DELETE FROM tbmriopd");
        session().HospitalInfo.ClientName = site;
        session().RisSettings.SlipNumByRevenue = byRevenue;
        useSection(revenue, form, "N");
        try {
            const QString n = common::GetChargeSlipNum(false);
            // Returning any number at all fails the case.
            QFAIL(qPrintable("a number was handed out: " + n));
        } catch (const db::Error& e) {
            QCOMPARE(e.description(),
                     QString("There is no charge slip counter for revenue code {%1} in %2. The charge slip number "
                             "cannot be taken; please contact IT Department.")
                         .arg(revenue, store));
        }
        // After the error, no last number is kept and no counter row is created.
        QCOMPARE(session().MRISlipNum, QString());
        QCOMPARE(counterOf("SELECT COUNT(*) FROM tbmriopd"), 0);
    }

    void beforePrintChangesNothing() {
        useSection("P4", "XRAY", "X");
        common::GetChargeSlipNum(false);
        const QString last = session().XRSlipNum;
        // BeforePrint leaves the last number as it was.
        common::BeforePrint();
        QCOMPARE(session().XRSlipNum, last);
    }

    // Two workstations on one database alternately take numbers of one section.
    void twoConnectionsNeverShareANumber() {
        // A file-backed database lets a second Connection opened from the same settings share its
        // data.
        db::Connection& first = TestDb::freshFile();
        TestDb::exec("INSERT INTO tbXROpd (CSlip) VALUES (1);");
        db::Connection second(TestDb::settings());
        second.open();
        useSection("XR", "XRAY", "X");
        QSet<QString> numbers;
        for (int i = 0; i < 100; ++i) {
            // The calls alternate between the two connections; 100 distinct numbers from C1X to
            // C100X and a stored 101 show each number went out once.
            db::setConnection(i % 2 ? &second : &first);
            numbers.insert(common::GetChargeSlipNum(false));
        }
        db::setConnection(&first);
        QCOMPARE(numbers.size(), 100);
        QVERIFY(numbers.contains("C1X"));
        QVERIFY(numbers.contains("C100X"));
        QCOMPARE(counterOf("SELECT CSlip FROM tbXROpd"), 101);
    }

    // Two processes take 500 numbers each from the same section at once.
    void twoProcessesNeverShareANumber() {
        TestDb::freshFile();
        TestDb::exec("INSERT INTO tbXROpd (CSlip) VALUES (1);");
        const db::ConnectionSettings s = TestDb::settings();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kWorkerEnv, "500");
        env.insert("RIS_SLIP_DRIVER", s.driver);
        env.insert("RIS_SLIP_DATABASE", s.database);
        env.insert("RIS_SLIP_HOST", s.host);
        env.insert("RIS_SLIP_USER", s.user);
        env.insert("RIS_SLIP_SCHEMA", s.schema);
        QList<QProcess*> workers;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            p->setProcessEnvironment(env);
            // The child gets the test name and the worker function as arguments; the connection
            // settings travel in the environment.
            p->start(QCoreApplication::applicationFilePath(), {"tst_chargeslip", "takeNumbersAsAWorker"});
            workers << p;
        }
        QStringList all;
        for (QProcess* p : workers) {
            // Each child has up to 240000 ms to finish; a bad exit fails with the child's stderr
            // as the message.
            QVERIFY(p->waitForFinished(240000));
            const QString err = QString::fromUtf8(p->readAllStandardError());
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, qPrintable(err));
            const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split('\n');
            int taken = 0;
            for (const QString& l : lines)
                if (l.startsWith("SLIP ")) {
                    all << l.mid(5).trimmed();
                    ++taken;
                }
            QCOMPARE(taken, 500);
        }
        QCOMPARE(all.size(), 1000);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 1000);
        for (int n = 1; n <= 1000; ++n) QVERIFY2(all.contains(QString("C%1X").arg(n)), qPrintable(QString::number(n)));
        QCOMPARE(counterOf("SELECT CSlip FROM tbXROpd"), 1001);
    }

    // Runs only as a child process of twoProcessesNeverShareANumber.
    void takeNumbersAsAWorker() {
        // In a normal run the environment variable is unset, so this case skips.
        if (!qEnvironmentVariableIsSet(kWorkerEnv)) QSKIP("runs only as a child process of the two-process test");
        db::ConnectionSettings s;
        s.driver = qEnvironmentVariable("RIS_SLIP_DRIVER");
        s.database = qEnvironmentVariable("RIS_SLIP_DATABASE");
        s.host = qEnvironmentVariable("RIS_SLIP_HOST");
        s.user = qEnvironmentVariable("RIS_SLIP_USER");
        s.schema = qEnvironmentVariable("RIS_SLIP_SCHEMA");
        // The child registers the server procedures and opens its own connection from the settings
        // its parent passed.
        server::registerProcedures();
        db::Connection c(s);
        c.open();
        db::setConnection(&c);
        useSection("XR", "XRAY", "X");
        const int count = qEnvironmentVariableIntValue(kWorkerEnv);
        QTextStream out(stdout);
        for (int i = 0; i < count; ++i) out << "SLIP " << common::GetChargeSlipNum(false) << "\n";
        // Flushing before returning makes every line reach the parent's pipe.
        out.flush();
        // The global connection is detached before c is destroyed at scope end.
        db::setConnection(nullptr);
    }
};

RIS_TEST(TstChargeSlip)
#include "tst_chargeslip.moc"
