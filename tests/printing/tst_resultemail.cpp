// The result e-mail against a real SMTP server on 127.0.0.1 (Python's
// aiosmtpd, started by the test): the message reaches every address with the
// result's PDF attached, and only then is the result marked; a refused
// connection reports the send error and marks nothing; two sends of one
// result at once from one data folder both go.
#include "printingtest.h"
#include "support/localsmtp.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <common/clsFunction.h>
#include <printing/PrintQueries.h>
#include <printing/SmtpMail.h>
#include <server/database.h>
#include <suite/clsCurrentUser.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>

namespace {

// Each workstation's e-mails of one result in the test of sends at once.
constexpr int kSendsAtOnce = 8;
// The program folder (with the result templates) a workstation process uses.
const char* kProgramFolderVariable = "RIS_TEST_EMAIL_PROGRAM";

// The closing text and sender of the e-mails, and the result window's
// values of R1003 as the program's result window gives them.
void emailSettings() {
    session().RisSettings.Setting17 = QStringLiteral("Thank you. Demo General Hospital");
    session().RisSettings.Setting18 = QStringLiteral("results@demo-hospital.example");
    printing::setResultFormLoader([](const QString&, const QString&, const QString& request, const QString&) {
        return request == QLatin1String("R1003") ? std::optional(ptst::r1003()) : std::nullopt;
    });
}

// One workstation of the user whose data folder the test names
// (VIZIVEDUR_DATA, inherited): kSendsAtOnce e-mails of R1003 through the
// mail server of the test (VIZIVEDUR_CONFIG); exits with the number of sends
// that failed.
[[noreturn]] void runSender() {
    server::registerProcedures();
    platform::os::setProgramFolder(qEnvironmentVariable(kProgramFolderVariable));
    platform::setRegistryFolder(qEnvironmentVariable(kProgramFolderVariable) +
                                QStringLiteral("/registry%1").arg(tst::workstationIndex()));
    int failed = 0;
    try {
        const auto c = ptst::workstationLogIn("RAD01", "rad01");
        emailSettings();
        ui::ScriptedUiHost host;
        for (int i = 0; i < kSendsAtOnce; ++i)
            if (!printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true)) {
                ++failed;
                std::fprintf(stderr, "send %d: %s\n", i, qPrintable(host.lastText()));
            }
        resetSession();
        db::setConnection(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        failed = kSendsAtOnce;
    }
    std::fflush(stderr);
    std::_Exit(failed);
}

void configure(int port, const QString& more = QString()) {
    QVERIFY(tst::useLocalSmtp(tst::TestDb::tempDir() + QStringLiteral("/vizivedur.ini"), port, more));
}

void addresses() {
    tst::TestDb::exec(QStringLiteral(
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'second@example.org', 2);\n"
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'first@example.org', 1);\n"
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'third@example.org', 3);\n"));
}

// The user's data folder of the tests, where result PDFs are made.
QString dataFolder() { return tst::TestDb::tempDir() + QStringLiteral("/data"); }
QString resultPdfs() { return dataFolder() + QStringLiteral("/Results_PDF"); }

// The modes of the files of the data folder's result PDFs while the message
// arrived, of those named for the result `named` (the attachment's name
// without ".pdf"; each send's file bears a mark of its own after it).
QStringList sentFileModes(const QJsonObject& message, const QString& named = QStringLiteral("L0001_CTR1003")) {
    QStringList modes;
    const QJsonObject all = message["modes"].toObject();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.key().startsWith(named + QLatin1Char('-')) && it.key().endsWith(QLatin1String(".pdf")))
            modes << it.value().toString();
    return modes;
}

QString released() {
    return ptst::scalar(QStringLiteral("SELECT COALESCE(isReleased, '') FROM tbCTResult WHERE RequestNum = 'R1003'"));
}

} // namespace

class TstResultEmail : public QObject {
    Q_OBJECT
    QString python_;
    QProcess server_;
    QString inbox_;

    // Starts the recording server and points the mail settings at it.
    bool startServer(const QString& settings = QString()) {
        const int port = tst::freeLocalPort();
        if (!tst::startLocalSmtp(server_, python_, tst::TestDb::tempDir() + QStringLiteral("/smtp.py"), inbox_, port,
                                 resultPdfs()))
            return false;
        configure(port, settings);
        return true;
    }

private slots:
    void initTestCase() {
        if (tst::workstationIndex() >= 0) runSender();
        python_ = tst::smtpPython();
        if (python_.isEmpty()) QSKIP("python3 with the aiosmtpd module (Debian python3-aiosmtpd) is not installed");
    }
    void init() {
        ptst::fresh("RAD01", "rad01", true);
        tst::TestDb::exec(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses;")); // each test sets its own
        emailSettings();
        inbox_ = tst::TestDb::tempDir() + QStringLiteral("/inbox");
        QDir().mkpath(inbox_);
        qputenv("VIZIVEDUR_DATA", dataFolder().toUtf8());
    }
    void cleanup() {
        printing::setResultFormLoader({});
        tst::stopLocalSmtp(server_);
        qunsetenv("VIZIVEDUR_CONFIG");
        qunsetenv("VIZIVEDUR_DATA");
    }

    // What the recording server received: the RCPT addresses and the number of messages.
    QString rcpts() const {
        QFile f(inbox_ + QStringLiteral("/rcpt.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int messages() const { return QDir(inbox_).entryList({QStringLiteral("*.json")}).size(); }

    void sendsThePdfToEveryAddressThenMarksTheResult_data() {
        QTest::addColumn<bool>("charged");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("mark");
        QTest::newRow("with an e-mail charge") << true << ""
                                               << "1";
        QTest::newRow("without") << false << ""
                                 << "2";
        QTest::newRow("already released, without") << false << "1"
                                                   << "1";
    }
    void sendsThePdfToEveryAddressThenMarksTheResult() {
        QFETCH(bool, charged);
        QFETCH(QString, before);
        QFETCH(QString, mark);
        if (!before.isEmpty()) db::execute("UPDATE tbCTResult SET isReleased = ? WHERE RequestNum = 'R1003'", {before});
        QVERIFY(startServer());
        addresses();
        // A row left by an earlier e-mail of the visit is not sent again.
        tst::TestDb::exec("INSERT INTO tbRadioResult (UserID, AdmNum, CTNum, HospNum, Interpretation) "
                          "VALUES ('AdminEmail', '8100001', 'R1002', 'L0001', 'STALE FINDINGS OF ANOTHER REQUEST');");

        ui::ScriptedUiHost host;
        // A print marks a result released ("already released"): it was not sent.
        QVERIFY(!printing::ResultEmailed("CT", "R1003", "L0001"));
        QVERIFY2(printing::EmailResultPdf("1", "L0001", "R1003", "8100001", charged), qPrintable(host.lastText()));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        // The e-mail is recorded with the mark, by whom and when.
        QVERIFY(printing::ResultEmailed("CT", "R1003", "L0001"));
        QCOMPARE(ptst::scalar("SELECT IdNum || '|' || RevenueID || '|' || COALESCE(SentBy, '') || '|' || "
                              "CASE WHEN SentDate IS NULL THEN 'no time' ELSE 'timed' END FROM tbRISResultEmails "
                              "WHERE RequestNum = 'R1003'"),
                 QString("8100001|CT|") + session().currentEmployeeCode() + "|timed");

        QFile json(inbox_ + QStringLiteral("/1.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(m["from"].toString(), QString("results@demo-hospital.example"));
        QCOMPARE(m["to"].toVariant().toStringList(),
                 QStringList({"first@example.org", "second@example.org", "third@example.org"}));
        QCOMPARE(m["subject"].toString(), QString("Email Result of DELA CRUZ, JUAN SANTOS - [CT SCAN CHEST] "));
        const QString body = m["body"].toString();
        QVERIFY2(body.contains("Patient Name: DELA CRUZ, JUAN SANTOS"), qPrintable(body));
        QVERIFY(body.contains("Verification Date: 12/09/2026"));
        QVERIFY(body.contains("Department: CT-SCAN"));
        QVERIFY(body.contains("Procedure Name: CT SCAN CHEST"));
        QVERIFY(body.trimmed().endsWith("Thank you. Demo General Hospital"));
        QCOMPARE(m["files"].toVariant().toStringList(), QStringList({"L0001_CTR1003.pdf"}));

        const QString pdfText = ptst::pdfText(inbox_ + QStringLiteral("/1_L0001_CTR1003.pdf")).simplified();
        for (const char* expected :
             {"Demo General Hospital", "DELA CRUZ", "CT SCAN CHEST", "2.1 cm nodule is seen", "MARIA LOPEZ SANTOS"})
            QVERIFY2(pdfText.contains(QLatin1String(expected)),
                     qPrintable(QLatin1String(expected) + " not in " + pdfText));
        QVERIFY(!pdfText.contains("STALE FINDINGS"));
        // Made private in the user's data folder, and gone once the server took it.
        QCOMPARE(m["modes"].toObject()["."].toString(), QString("0o700"));
        QCOMPARE(sentFileModes(m), QStringList({"0o600"}));
        QVERIFY(QDir(resultPdfs()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFile::exists(platform::os::programFolder() + "/Results_PDF/L0001_CTR1003.pdf"));
        QCOMPARE(released(), mark);
    }

    void thePrintedAndTheEmailedCopiesCarryTheSamePatientData() {
        QVERIFY(startServer());
        addresses();
        Session& s = session();
        s.RisSettings.PhysicianSignature = true;
        ui::ScriptedUiHost host;
        // Printed from the result window: its values as the window loads them
        // from the stored result (the window knows no birth date until a
        // direct print asks for it).
        const db::Recordset stored = printing::ReadResultInquiry("1", "R1003");
        printing::ResultForm f = ptst::r1003();
        f.txtDoctor = stored.text("Doctor");
        f.txtRadio = stored.text("Radiologist");
        f.txtRadioID = stored.text("RadiologistID");
        f.txtAge = printing::ReadPatientInfo("L0001").text("Age");
        f.PatientBirthDate.clear();
        // The e-mail renders the result window's values of the request.
        printing::setResultFormLoader([f](const QString&, const QString&, const QString&, const QString&) {
            return std::optional<printing::ResultForm>(f);
        });
        ptst::directPrinting();
        s.RisSettings.PrintLayoutMode = 0;
        printing::ResultSections sections;
        printing::Preview(f, sections);
        const QString printed = platform::print::lastPdfFile();
        QVERIFY2(!printed.isEmpty(), qPrintable(host.lastText()));
        QVERIFY2(printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true), qPrintable(host.lastText()));

        // From the patient block to the signatures, line by line (the print
        // time and the section heading are the only lines of their own).
        auto patientToSignatures = [](const QString& pdf) {
            QStringList lines;
            bool in = false;
            for (const QString& l : ptst::pdfText(pdf).split(QLatin1Char('\n'))) {
                const QString t = l.simplified();
                if (t.startsWith(QLatin1String("NAME :"))) in = true;
                if (in && !t.isEmpty() && !t.startsWith(QLatin1String("Printed "))) lines << t;
            }
            return lines;
        };
        const QStringList onPaper = patientToSignatures(printed);
        const QStringList mailed = patientToSignatures(inbox_ + QStringLiteral("/1_L0001_CTR1003.pdf"));
        QCOMPARE(mailed, onPaper);
        const QString all = onPaper.join(QLatin1Char('\n'));
        for (const char* expected : {"BIRTH DATE : 05/14/1980", "Verified by:", "-END OF REPORT-"})
            QVERIFY2(all.contains(QLatin1String(expected)), qPrintable(all));
    }

    void aHospitalNumberWithAPathStaysInThePrivateFolder() {
        QVERIFY(startServer());
        tst::TestDb::exec(QStringLiteral(
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) "
            "VALUES ('../../ESCAPED', 'ESCAPE', 'TEST', 'A', '1970-01-01', 'M');\n"
            "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('../../ESCAPED', 'p@example.org', 1);\n"));
        ui::ScriptedUiHost host;
        QVERIFY2(printing::EmailResultPdf("1", "../../ESCAPED", "R1003", "8100001", true), qPrintable(host.lastText()));
        QFile json(inbox_ + QStringLiteral("/1.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(m["files"].toVariant().toStringList(), QStringList({"______ESCAPED_CTR1003.pdf"}));
        QCOMPARE(sentFileModes(m, "______ESCAPED_CTR1003"), QStringList({"0o600"}));
        // Nothing where the number pointed, nothing left behind.
        const QDir program(platform::os::programFolder());
        for (const QString& outside :
             {program.absoluteFilePath("../ESCAPED_CTR1003.pdf"), program.absoluteFilePath("../../ESCAPED_CTR1003.pdf"),
              dataFolder() + "/../ESCAPED_CTR1003.pdf"})
            QVERIFY2(!QFile::exists(outside), qPrintable(outside));
        QVERIFY(QDir(resultPdfs()).entryList(QDir::Files).isEmpty());
    }

    // Two workstations of one user's data folder e-mail the same result at
    // once: every send succeeds with the whole result attached under its
    // name, and no file is left in the folder.
    void twoSendsAtOnceFromOneDataFolderAllSucceed() {
        QVERIFY(startServer());
        addresses();
        qputenv(kProgramFolderVariable, platform::os::programFolder().toUtf8());
        const auto unset = qScopeGuard([] { qunsetenv(kProgramFolderVariable); });
        QCOMPARE(tst::runWorkstations(QStringLiteral("tst_resultemail"), 2), QList<int>({0, 0}));
        QCOMPARE(messages(), 2 * kSendsAtOnce);
        for (int n = 1; n <= 2 * kSendsAtOnce; ++n) {
            QFile json(inbox_ + QStringLiteral("/%1.json").arg(n));
            QVERIFY(json.open(QIODevice::ReadOnly));
            const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
            QCOMPARE(m["files"].toVariant().toStringList(), QStringList({"L0001_CTR1003.pdf"}));
            const QString text = ptst::pdfText(inbox_ + QStringLiteral("/%1_L0001_CTR1003.pdf").arg(n));
            QVERIFY2(text.contains("2.1 cm nodule is seen"), qPrintable(QString::number(n) + ": " + text));
        }
        QVERIFY(QDir(resultPdfs()).entryList(QDir::Files).isEmpty());
    }

    void hostileAddressesAreRefusedByTheMailLayer_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("CR LF and a command") << "a@b.c>\r\nRCPT TO:<evil@x.y";
        QTest::newRow("LF and a header") << "a@b.c\nBcc: evil@x.y";
        QTest::newRow("tab") << "a\t@b.c";
        QTest::newRow("NUL") << QString("a@b.c") + QChar(0) + "evil@x.y";
        QTest::newRow("10,000 characters") << QString(9990, 'a') + "@b.c";
        QTest::newRow("comma") << "a@b.c,evil@x.y";
        QTest::newRow("angle bracket") << "a@b.c>";
    }
    void hostileAddressesAreRefusedByTheMailLayer() {
        QFETCH(QString, address);
        QVERIFY(startServer());
        for (const QStringList& to :
             {QStringList{"patient@example.org", address}, QStringList{"patient@example.org"}}) {
            // A hostile sender is refused the same way.
            for (const QString& from : {QStringLiteral("results@example.org"), address}) {
                if (to.size() == 1 && from != address) continue;
                try {
                    printing::sendMail(printing::smtpSettings(),
                                       printing::MailMessage{from, to, "Result", "Body", QString()});
                    QFAIL("sent with a hostile address");
                } catch (const printing::MailError& e) {
                    QVERIFY2(e.description().contains("cannot be used"), qPrintable(e.description()));
                    QVERIFY(!e.description().contains(QLatin1Char('\n')));
                }
            }
        }
        QCOMPARE(rcpts(), QString()); // nothing reached the server
        QCOMPARE(messages(), 0);
        // The stored address check refuses it as well.
        QVERIFY(!clsFunction().ValidEmail(address));
    }

    void aStoredHostileAddressStopsTheEmailBeforeTheServer() {
        QVERIFY(startServer());
        addresses();
        tst::TestDb::exec(
            QStringLiteral("INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) "
                           "VALUES ('L0001', 'x@y.z' || CHR(13) || CHR(10) || 'RCPT TO:<evil@x.y>', 4);\n")
                .replace("CHR(", tst::TestDb::postgres() ? "CHR(" : "CHAR("));
        ui::ScriptedUiHost host;
        QVERIFY(!printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true));
        QVERIFY2(host.lastText().contains("cannot be used"), qPrintable(host.lastText()));
        QCOMPARE(rcpts(), QString());
        QCOMPARE(messages(), 0);
        QCOMPARE(released(), QString(""));
        QVERIFY(QDir(resultPdfs()).entryList(QDir::Files).isEmpty());
    }

    void tlsIsRequiredWheneverAPasswordIsSet_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("required");
        QTest::newRow("no log-on") << "" << false;
        QTest::newRow("a password") << "User=ris\nPassword=secret\n" << true;
        // A log-on never goes over a plain connection, whatever the setting says.
        QTest::newRow("a password, TLS turned off") << "User=ris\nPassword=secret\nRequireTls=0\n" << true;
        QTest::newRow("no password, TLS asked for") << "RequireTls=1\n" << true;
    }
    void tlsIsRequiredWheneverAPasswordIsSet() {
        QFETCH(QString, settings);
        QFETCH(bool, required);
        QVERIFY(startServer(settings)); // the recording server offers no STARTTLS
        QCOMPARE(printing::smtpSettings().requireTls, required);
        if (!required) return;
        addresses();
        ui::ScriptedUiHost host;
        QVERIFY(!printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true));
        QVERIFY2(host.lastText().endsWith(". (Object Reference QuorraClass_DLL)"), qPrintable(host.lastText()));
        QCOMPARE(messages(), 0);
        QCOMPARE(rcpts(), QString());
        QCOMPARE(released(), QString(""));
    }

    // sendMail itself holds to the rule, whoever fills its settings: with a
    // user or a password it refuses a server without TLS before logging on;
    // without credentials it sends over the plain connection.
    void sendMailLogsOnOnlyOverTls_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        QTest::newRow("user and password") << "ris"
                                           << "secret" << false;
        QTest::newRow("a password alone") << ""
                                          << "secret" << false;
        QTest::newRow("no log-on") << ""
                                   << "" << true;
    }
    void sendMailLogsOnOnlyOverTls() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, sent);
        QVERIFY(startServer()); // the recording server offers no STARTTLS
        printing::SmtpSettings settings;
        settings.server = QStringLiteral("127.0.0.1");
        settings.port = printing::smtpSettings().port;
        settings.timeoutSeconds = 20;
        settings.user = user;
        settings.password = password;
        settings.requireTls = false; // filled by hand, without the configuration's default
        const printing::MailMessage message{QStringLiteral("results@demo-hospital.example"),
                                            {QStringLiteral("first@example.org")},
                                            QStringLiteral("Result"),
                                            QStringLiteral("Body"),
                                            {}};
        QString refusal;
        try {
            printing::sendMail(settings, message);
        } catch (const printing::MailError& e) {
            refusal = e.description();
        }
        QCOMPARE(refusal.isEmpty(), sent);
        if (!sent) QVERIFY2(refusal.contains("offers no TLS"), qPrintable(refusal));
        QCOMPARE(messages(), sent ? 1 : 0);
    }

    void aRefusedConnectionReportsAndMarksNothing() {
        configure(tst::freeLocalPort()); // nothing listens there
        addresses();
        ui::ScriptedUiHost host;
        QVERIFY(!printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true));
        QCOMPARE(host.shown.size(), 1);
        QVERIFY2(host.lastText().endsWith(". (Object Reference QuorraClass_DLL)"), qPrintable(host.lastText()));
        QCOMPARE(host.shown.last().icon(), int(ui::vbCritical));
        QCOMPARE(host.shown.last().title, QString(ui::kMsgTitle));
        QCOMPARE(released(), QString(""));
        QVERIFY(!printing::ResultEmailed("CT", "R1003", "L0001"));
    }

    // The sender is numbered setting 18, else mail/Sender; with neither the
    // user is told which to fill, and nothing is sent or marked.
    void theSenderComesFromSetting18OrTheConfiguration_data() {
        QTest::addColumn<QString>("setting18");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("from");
        QTest::newRow("setting 18") << "results@demo-hospital.example"
                                    << "other@example.org"
                                    << "results@demo-hospital.example";
        QTest::newRow("mail/Sender") << ""
                                     << "other@example.org"
                                     << "other@example.org";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void theSenderComesFromSetting18OrTheConfiguration() {
        QFETCH(QString, setting18);
        QFETCH(QString, configured);
        QFETCH(QString, from);
        session().RisSettings.Setting18 = setting18;
        QVERIFY(startServer(configured.isEmpty() ? QString() : "Sender=" + configured + "\n"));
        addresses();
        ui::ScriptedUiHost host;
        QCOMPARE(printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true), !from.isEmpty());
        if (from.isEmpty()) {
            QCOMPARE(host.shown.size(), 1);
            QVERIFY2(host.lastText().startsWith("Please contact IT System Administrator for Sender/Subject/Body "
                                                "Message Defaults.") &&
                         host.lastText().contains("numbered setting 18") && host.lastText().contains("mail/Sender"),
                     qPrintable(host.lastText()));
            QCOMPARE(messages(), 0);
            QCOMPARE(released(), QString(""));
            return;
        }
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QFile json(inbox_ + QStringLiteral("/1.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(json.readAll()).object()["from"].toString(), from);
    }

    void refusals_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("withAddresses");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address") << "L0001"
                                    << "R1003" << false << "Patient email address not found.";
        QTest::newRow("unknown patient") << "L9999"
                                         << "R1003" << true
                                         << "Patient information not Found. (Ref : spRadio_PatientInfo)";
        QTest::newRow("no result") << "L0001"
                                   << "R9999" << true
                                   << "Patient Result information not Found. (Ref : spRadio_InquiryResult)";
    }
    void refusals() {
        QFETCH(QString, hospNum);
        QFETCH(QString, request);
        QFETCH(bool, withAddresses);
        QFETCH(QString, message);
        configure(tst::freeLocalPort());
        if (withAddresses) addresses();
        ui::ScriptedUiHost host;
        QVERIFY(!printing::EmailResultPdf("1", hospNum, request, "8100001", true));
        QCOMPARE(host.lastText(), message);
        QVERIFY(!QFile::exists(platform::os::programFolder() + "/Results_PDF/L0001_CTR1003.pdf"));
        QCOMPARE(released(), QString(""));
    }
};

RIS_TEST(TstResultEmail)
#include "tst_resultemail.moc"
