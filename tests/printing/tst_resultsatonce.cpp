// Two results of one visit (R1003, CT chest, and R1003B, CT abdomen, of
// visit 8100001) e-mailed and printed from several workstations at once, each
// a process with its own connection and all logged in as RAD01: every e-mail
// and every print holds its own result and no other (the print work rows of
// one visit under one key, "AdminEmail" or RAD01, are each job's own). And
// a send killed while it e-mails leaves its PDF only until the next send or
// start, which keeps the file of a send still running.
#include "printingtest.h"
#include "support/localsmtp.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <printing/SmtpMail.h>
#include <server/database.h>
#include <suite/clsCurrentUser.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Workstations at once (half on each result) and the rounds of each: one
// e-mail and one print a round.
constexpr int kWorkstations = 6;
constexpr int kRounds = 12;
// What a workstation process does ("rounds", or "hang": one e-mail whose
// server never answers), and the folders it uses.
const char* kRoleVariable = "RIS_TEST_ATONCE_ROLE";
const char* kProgramVariable = "RIS_TEST_ATONCE_PROGRAM";
const char* kPrintsVariable = "RIS_TEST_ATONCE_PRINTS";

// The findings that tell the two results apart.
const char* kChestFindings = "2.1 cm nodule is seen";
const char* kAbdomenFindings = "liver, spleen and kidneys are unremarkable";

// The result window's values for the verified CT abdomen R1003B of the same visit.
printing::ResultForm r1003b() {
    printing::ResultForm f = ptst::r1003();
    f.txtTransNo = f.txtTransNum = f.propRequestnum = QStringLiteral("R1003B");
    f.txtTest = QStringLiteral("CT SCAN ABDOMEN");
    f.txtFileNo = QStringLiteral("CT-0008");
    f.txtControlNum = QStringLiteral("0000000002");
    f.interpretationRtf = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN ABDOMEN\\par The liver, spleen and kidneys are "
        "unremarkable.\\par IMPRESSION: Normal abdomen.\\par}");
    return f;
}

void twoResultsSettings() {
    session().RisSettings.Setting17 = QStringLiteral("Thank you. Demo General Hospital");
    session().RisSettings.Setting18 = QStringLiteral("results@demo-hospital.example");
    printing::setResultFormLoader([](const QString&, const QString&, const QString& request, const QString&) {
        if (request == QLatin1String("R1003")) return std::optional(ptst::r1003());
        if (request == QLatin1String("R1003B")) return std::optional(r1003b());
        return std::optional<printing::ResultForm>();
    });
}

// The second result of the visit, verified, as the result window stores it.
void addAbdomenResult() {
    tst::TestDb::exec(QStringLiteral(
        "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, "
        "RequestDoctorCode, Status, TransDate, RoomID, MSSClassification, RequestedBy) VALUES ('R1003B', 'CT', "
        "'C200003S', 'L0001', '8100001', 'LCT02', 'CT SCAN ABDOMEN', '1', 'LD02', 'V', '2026-12-09 10:05:00', '301', "
        "'PAY', 'TECH01');\n"
        "INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, RadiologistID, VerifyByID, VerifyDate, "
        "ResultDate, StatusColor, EditCount) VALUES ('R1003B', 'CT', 'L0001', 'LD01', 'LD01', '2026-12-09 12:10:00', "
        "'2026-12-09 11:40:00', 2, 1);\n"
        "INSERT INTO tbCTResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, DoctorID, "
        "RadiologistID, FileNum, RoomID, ExamDate, TranscribedByID, VerifyByID, Resultcode, RadTech, Interpretation) "
        "VALUES ('R1003B', 'L0001', '8100001', 'CT', '0000000002', 'CT SCAN ABDOMEN', '2026-12-09 11:40:00', 'LD02', "
        "'LD01', 'CT-0008', '301', '2026-12-09 10:35:00', 'RAD01', 'LD01', 'C1', 'TECH01', 'CT SCAN ABDOMEN');\n"));
}

void patientAddress() {
    tst::TestDb::exec(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses;\n"
                                     "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) "
                                     "VALUES ('L0001', 'patient@example.org', 1);\n"));
}

QString sharedDataFolder() { return tst::TestDb::tempDir() + QStringLiteral("/data"); }
QString sharedResultPdfs() { return sharedDataFolder() + QStringLiteral("/Results_PDF"); }
QStringList pdfsLeft() { return QDir(sharedResultPdfs()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

// Prints the result through the result template to this workstation's PDF
// printer; the file printed, empty when nothing was.
QString printOnTheWorkstation(const printing::ResultForm& f) {
    session().RisSettings.PrintLayoutMode = 0;
    printing::ResultSections sections;
    printing::Preview(f, sections);
    // Each print is moved away once read: a file there is this print's.
    const QString pdf = platform::print::lastPdfFile();
    return QFile::exists(pdf) ? pdf : QString();
}

// One workstation process: logged in as RAD01 on the test's database; exits
// with the number of e-mails and prints that failed.
[[noreturn]] void runWorkstation() {
    server::registerProcedures();
    const int index = tst::workstationIndex();
    const QString program = qEnvironmentVariable(kProgramVariable);
    platform::os::setProgramFolder(program);
    platform::setRegistryFolder(program + QStringLiteral("/registry%1").arg(index));
    int failed = 0;
    try {
        const auto c = ptst::workstationLogIn("RAD01", "rad01");
        twoResultsSettings();
        ui::ScriptedUiHost host;
        const QString request = index % 2 == 0 ? QStringLiteral("R1003") : QStringLiteral("R1003B");
        if (qEnvironmentVariable(kRoleVariable) == QLatin1String("hang")) {
            // Killed while it waits for the server; it only ends when it could not send.
            printing::EmailResultPdf("1", "L0001", request, "8100001", true);
            std::fprintf(stderr, "hanging e-mail: %s\n", qPrintable(host.lastText()));
            failed = 1;
        } else {
            namespace pp = platform::print;
            const QString prints = qEnvironmentVariable(kPrintsVariable);
            pp::setPdfFolder(prints + QStringLiteral("/printer%1").arg(index));
            pp::setInstalledPrintersForTests({QLatin1String(pp::kMicrosoftPdf)});
            pp::printer().select(QLatin1String(pp::kMicrosoftPdf));
            ptst::directPrinting();
            const printing::ResultForm form = index % 2 == 0 ? ptst::r1003() : r1003b();
            for (int round = 0; round < kRounds; ++round) {
                if (!printing::EmailResultPdf("1", "L0001", request, "8100001", true)) {
                    ++failed;
                    std::fprintf(stderr, "e-mail %d: %s\n", round, qPrintable(host.lastText()));
                }
                const QString pdf = printOnTheWorkstation(form);
                if (pdf.isEmpty() ||
                    !QFile::rename(pdf, prints + QStringLiteral("/%1-%2-%3.pdf").arg(request).arg(index).arg(round))) {
                    ++failed;
                    std::fprintf(stderr, "print %d: %s\n", round, qPrintable(host.lastText()));
                }
            }
        }
        resetSession();
        db::setConnection(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        failed = 2 * kRounds;
    }
    std::fflush(stderr);
    std::_Exit(failed);
}

// Whether the PDF's text holds the result of `request` and not the other one.
bool holdsOnly(const QString& request, const QString& text) {
    const bool chest = text.contains(QLatin1String(kChestFindings));
    const bool abdomen = text.contains(QLatin1String(kAbdomenFindings));
    return request == QLatin1String("R1003B") ? abdomen && !chest : chest && !abdomen;
}

} // namespace

class TstResultsAtOnce : public QObject {
    Q_OBJECT
    QString python_;
    QProcess server_;
    QString inbox_;

    bool startServer() {
        const int port = tst::freeLocalPort();
        // Not watching the PDF folder: the sends at once remove their files while others arrive.
        if (!tst::startLocalSmtp(server_, python_, tst::TestDb::tempDir() + QStringLiteral("/smtp.py"), inbox_, port))
            return false;
        return tst::useLocalSmtp(tst::TestDb::tempDir() + QStringLiteral("/vizivedur.ini"), port);
    }
    int messages() const { return QDir(inbox_).entryList({QStringLiteral("*.json")}).size(); }

private slots:
    void initTestCase() {
        if (tst::workstationIndex() >= 0) runWorkstation();
        python_ = tst::smtpPython();
        if (python_.isEmpty()) QSKIP("python3 with the aiosmtpd module (Debian python3-aiosmtpd) is not installed");
    }
    void init() {
        ptst::fresh("RAD01", "rad01", true);
        addAbdomenResult();
        patientAddress();
        twoResultsSettings();
        inbox_ = tst::TestDb::tempDir() + QStringLiteral("/inbox");
        QDir(inbox_).removeRecursively();
        QDir().mkpath(inbox_);
        QDir(sharedDataFolder()).removeRecursively();
        qputenv("VIZIVEDUR_DATA", sharedDataFolder().toUtf8());
        qputenv(kProgramVariable, platform::os::programFolder().toUtf8());
    }
    void cleanup() {
        printing::setResultFormLoader({});
        tst::stopLocalSmtp(server_);
        for (const char* v : {"VIZIVEDUR_CONFIG", "VIZIVEDUR_DATA", kRoleVariable, kProgramVariable, kPrintsVariable})
            qunsetenv(v);
    }

    // Every e-mail and every print of the two results, from all the
    // workstations at once, holds its own result only, and each result is
    // recorded as e-mailed as often as it was.
    void eachEmailAndPrintHoldsItsOwnResult() {
        QVERIFY(startServer());
        const QString prints = tst::TestDb::tempDir() + QStringLiteral("/prints");
        QDir(prints).removeRecursively();
        QDir().mkpath(prints);
        qputenv(kPrintsVariable, prints.toUtf8());
        qputenv(kRoleVariable, "rounds");
        QCOMPARE(tst::runWorkstations(QStringLiteral("tst_resultsatonce"), kWorkstations),
                 QList<int>(kWorkstations, 0));

        QCOMPARE(messages(), kWorkstations * kRounds);
        QStringList wrong;
        for (int n = 1; n <= kWorkstations * kRounds; ++n) {
            QFile json(inbox_ + QStringLiteral("/%1.json").arg(n));
            QVERIFY(json.open(QIODevice::ReadOnly));
            const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
            const QStringList files = m["files"].toVariant().toStringList();
            QCOMPARE(files.size(), 1);
            const QString request =
                files[0].contains(QLatin1String("R1003B")) ? QStringLiteral("R1003B") : QStringLiteral("R1003");
            QCOMPARE(m["subject"].toString().contains(QLatin1String("ABDOMEN")), request == QLatin1String("R1003B"));
            const QString text =
                ptst::pdfText(inbox_ + QLatin1Char('/') + QString::number(n) + QLatin1Char('_') + files[0]);
            if (!holdsOnly(request, text)) wrong << QStringLiteral("e-mail %1 (%2)").arg(n).arg(files[0]);
        }
        const QStringList printed = QDir(prints).entryList({QStringLiteral("R1003*.pdf")}, QDir::Files);
        QCOMPARE(printed.size(), kWorkstations * kRounds);
        for (const QString& file : printed) {
            const QString request = file.section(QLatin1Char('-'), 0, 0);
            if (!holdsOnly(request, ptst::pdfText(prints + QLatin1Char('/') + file)))
                wrong << QStringLiteral("print ") + file;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        for (const char* request : {"R1003", "R1003B"})
            QCOMPARE(ptst::scalar("SELECT COUNT(*) FROM tbRISResultEmails WHERE RequestNum = ?", {QString(request)}),
                     QString::number(kWorkstations / 2 * kRounds));
        QVERIFY(pdfsLeft().isEmpty());
    }

    // A send killed while it waits for the mail server leaves its PDF; the
    // next send removes it (and a file no send holds), but keeps the file of
    // a send still waiting on another workstation of the same data folder;
    // the program's next start removes that one once its send was killed too.
    void aKilledSendsFileGoesWithTheNextSendARunningOnesStays() {
        QVERIFY(startServer());
        const QByteArray sink = qgetenv("VIZIVEDUR_CONFIG");
        // A mail server that greets and then never answers.
        const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        QVERIFY(::bind(silent, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(silent, 8) == 0 &&
                ::getsockname(silent, reinterpret_cast<sockaddr*>(&at), &size) == 0);
        std::vector<int> taken;
        std::thread greeter([silent, &taken] {
            for (int c; (c = ::accept(silent, nullptr, nullptr)) >= 0;) {
                taken.push_back(c);
                const char hello[] = "220 silent\r\n";
                if (::write(c, hello, sizeof hello - 1) < 0) return;
            }
        });
        const auto stopGreeter = qScopeGuard([&] {
            ::shutdown(silent, SHUT_RDWR);
            greeter.join();
            ::close(silent);
            for (int c : taken) ::close(c);
        });
        QFile ini(tst::TestDb::tempDir() + QStringLiteral("/silent.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[mail]\nServer=127.0.0.1\nPort=%1\nTimeout=600\n").arg(ntohs(at.sin_port)).toUtf8());
        ini.close();
        qputenv("VIZIVEDUR_CONFIG", ini.fileName().toUtf8());
        qputenv(kRoleVariable, "hang");

        // Workstation 1 sends R1003B and waits; workstation 0 sends R1003
        // (its start keeps the other's file) and is killed while it waits.
        std::unique_ptr<QProcess> running(tst::startWorkstation(QStringLiteral("tst_resultsatonce"), 1));
        QTRY_COMPARE_WITH_TIMEOUT(pdfsLeft().size(), 1, 120000);
        const QString runningFile = pdfsLeft().first();
        QVERIFY(runningFile.startsWith(QLatin1String("L0001_CTR1003B-")));
        std::unique_ptr<QProcess> killed(tst::startWorkstation(QStringLiteral("tst_resultsatonce"), 0));
        QTRY_COMPARE_WITH_TIMEOUT(pdfsLeft().size(), 2, 120000);
        QStringList files = pdfsLeft();
        files.removeOne(runningFile);
        const QString killedFile = files.first();
        QVERIFY(killedFile.startsWith(QLatin1String("L0001_CTR1003-")));
        killed->kill();
        QVERIFY(killed->waitForFinished(30000));
        QCOMPARE(pdfsLeft().size(), 2);
        // A file of a send that held no lock at all (an older program's).
        QFile stray(sharedResultPdfs() + QStringLiteral("/L0001_CTR1002-a1b2c3.pdf"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();

        qputenv("VIZIVEDUR_CONFIG", sink);
        ui::ScriptedUiHost host;
        QVERIFY2(printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true), qPrintable(host.lastText()));
        QCOMPARE(messages(), 1);
        QCOMPARE(pdfsLeft(), QStringList({runningFile}));
        QVERIFY(QFile::exists(sharedResultPdfs() + QLatin1Char('/') + runningFile + QStringLiteral(".lock")));
        QCOMPARE(running->state(), QProcess::Running);

        // The start after the other send was killed too leaves the folder empty.
        running->kill();
        QVERIFY(running->waitForFinished(30000));
        printing::RemoveLeftResultPdfs();
        QCOMPARE(QDir(sharedResultPdfs()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

RIS_TEST(TstResultsAtOnce)
#include "tst_resultsatonce.moc"
