// The result e-mail against a real SMTP server on 127.0.0.1 (Python's
// aiosmtpd, started by the test): the message reaches every address with the
// result's PDF attached, and only then is the result marked; a refused
// connection reports the send error and marks nothing.
#include "printingtest.h"
#include "support/localsmtp.h"
#include "support/testrunner.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

void configure(int port) {
    const QString ini = tst::TestDb::tempDir() + QStringLiteral("/vizivedur.ini");
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[mail]\nServer=127.0.0.1\nPort=%1\nTimeout=20\n").arg(port).toUtf8());
    f.close();
    qputenv("VIZIVEDUR_CONFIG", ini.toUtf8());
}

void addresses() {
    tst::TestDb::exec(QStringLiteral(
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'second@example.org', 2);\n"
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'first@example.org', 1);\n"
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'third@example.org', 3);\n"));
}

QString released() { return ptst::scalar(QStringLiteral("SELECT COALESCE(isReleased, '') FROM tbCTResult WHERE RequestNum = 'R1003'")); }

} // namespace

class TstResultEmail : public QObject {
    Q_OBJECT
    QString python_;
    QProcess server_;
    QString inbox_;

private slots:
    void initTestCase() {
        python_ = tst::smtpPython();
        if (python_.isEmpty()) QSKIP("python3 with the aiosmtpd module (Debian python3-aiosmtpd) is not installed");
    }
    void init() {
        ptst::fresh();
        tst::TestDb::exec(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses;"));   // each test sets its own
        session().RisSettings.Setting17 = QStringLiteral("Thank you. Demo General Hospital");
        session().RisSettings.Setting18 = QStringLiteral("results@demo-hospital.example");
        inbox_ = tst::TestDb::tempDir() + QStringLiteral("/inbox");
        QDir().mkpath(inbox_);
    }
    void cleanup() {
        tst::stopLocalSmtp(server_);
        qunsetenv("VIZIVEDUR_CONFIG");
    }

    void sendsThePdfToEveryAddressThenMarksTheResult_data() {
        QTest::addColumn<bool>("charged");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("mark");
        QTest::newRow("with an e-mail charge") << true << "" << "1";
        QTest::newRow("without") << false << "" << "2";
        QTest::newRow("already released, without") << false << "1" << "1";
    }
    void sendsThePdfToEveryAddressThenMarksTheResult() {
        QFETCH(bool, charged);
        QFETCH(QString, before);
        QFETCH(QString, mark);
        if (!before.isEmpty())
            db::execute("UPDATE tbCTResult SET isReleased = ? WHERE RequestNum = 'R1003'", {before});
        const int port = tst::freeLocalPort();
        QVERIFY(tst::startLocalSmtp(server_, python_, tst::TestDb::tempDir() + QStringLiteral("/smtp.py"), inbox_, port));
        configure(port);
        addresses();
        // A row left by an earlier e-mail of the visit is not sent again.
        tst::TestDb::exec("INSERT INTO tbRadioResult (UserID, AdmNum, CTNum, HospNum, Interpretation) "
                          "VALUES ('AdminEmail', '8100001', 'R1002', 'L0001', 'STALE FINDINGS OF ANOTHER REQUEST');");

        ui::ScriptedUiHost host;
        QVERIFY2(printing::EmailResultPdf("1", "L0001", "R1003", "8100001", charged), qPrintable(host.lastText()));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));

        QFile json(inbox_ + QStringLiteral("/1.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(m["from"].toString(), QString("results@demo-hospital.example"));
        QCOMPARE(m["to"].toVariant().toStringList(), QStringList({"first@example.org", "second@example.org", "third@example.org"}));
        QCOMPARE(m["subject"].toString(), QString("Email Result of DELA CRUZ, JUAN SANTOS - [CT SCAN CHEST] "));
        const QString body = m["body"].toString();
        QVERIFY2(body.contains("Patient Name: DELA CRUZ, JUAN SANTOS"), qPrintable(body));
        QVERIFY(body.contains("Verification Date: 12/09/2026"));
        QVERIFY(body.contains("Department: CT-SCAN"));
        QVERIFY(body.contains("Procedure Name: CT SCAN CHEST"));
        QVERIFY(body.trimmed().endsWith("Thank you. Demo General Hospital"));
        QCOMPARE(m["files"].toVariant().toStringList(), QStringList({"L0001_CTR1003.pdf"}));

        const QString pdfText = ptst::pdfText(inbox_ + QStringLiteral("/1_L0001_CTR1003.pdf")).simplified();
        for (const char* expected : {"Demo General Hospital", "DELA CRUZ", "CT SCAN CHEST", "2.1 cm nodule is seen", "MARIA SANTOS"})
            QVERIFY2(pdfText.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + " not in " + pdfText));
        QVERIFY(!pdfText.contains("STALE FINDINGS"));
        QVERIFY(QFile::exists(platform::os::programFolder() + "/Results_PDF/L0001_CTR1003.pdf"));
        QCOMPARE(released(), mark);
    }

    void aRefusedConnectionReportsAndMarksNothing() {
        configure(tst::freeLocalPort());   // nothing listens there
        addresses();
        ui::ScriptedUiHost host;
        QVERIFY(!printing::EmailResultPdf("1", "L0001", "R1003", "8100001", true));
        QCOMPARE(host.shown.size(), 1);
        QVERIFY2(host.lastText().endsWith(". (Object Reference QuorraClass_DLL)"), qPrintable(host.lastText()));
        QCOMPARE(host.shown.last().icon(), int(ui::vbCritical));
        QCOMPARE(host.shown.last().title, QString(ui::kMsgTitle));
        QCOMPARE(released(), QString(""));
    }

    void refusals_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("withAddresses");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address") << "L0001" << "R1003" << false << "Patient email address not found.";
        QTest::newRow("unknown patient") << "L9999" << "R1003" << true << "Patient information not Found. (Ref : spRadio_PatientInfo)";
        QTest::newRow("no result") << "L0001" << "R9999" << true << "Patient Result information not Found. (Ref : spRadio_InquiryResult)";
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
