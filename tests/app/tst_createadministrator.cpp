// `vizivedur --create-administrator CODE --name "LAST, FIRST, MIDDLE"`, run
// as a site's administrator runs it on a new database: the first person who
// logs in is the person named, in the department the program works in, and
// is named so wherever the program names an employee. Without a name the
// command changes nothing.
#include "support/testrunner.h"

#include <db/connection.h>
#include <server/database.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TstCreateAdministrator : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Runs the command with the password on standard input; its status and
    // what it said.
    std::pair<int, QString> run(const QStringList& args, const QByteArray& input) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"VIZIVEDUR_DB", "VIZIVEDUR_CONFIG"}) env.remove(QString::fromLatin1(name));
        env.insert("VIZIVEDUR_DATA", dir_.path());
        env.insert("VIZIVEDUR_REGISTRY", dir_.filePath("registry"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("VIZIVEDUR_PROGRAM"), args);
        if (!p.waitForStarted()) return {-1, QStringLiteral("not started")};
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) p.kill();
        p.waitForFinished();
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, said};
    }
    db::ConnectionSettings database() const {
        db::ConnectionSettings s;
        s.database = dir_.filePath("vizivedur.db");
        return s;
    }

private slots:
    void initTestCase() {
        QVERIFY(!qEnvironmentVariableIsEmpty("VIZIVEDUR_PROGRAM"));
        QVERIFY(dir_.isValid());
    }

    void withoutANameNothingIsChanged() {
        const auto [status, said] = run({"--create-administrator", "CHIEF"}, "chief\n");
        QCOMPARE(status, 1);
        QVERIFY2(said.contains("--name"), qPrintable(said));
        QVERIFY(!QFile::exists(dir_.filePath("vizivedur.db")));
    }

    void theAdministratorIsThePersonNamed() {
        const auto [status, said] =
            run({"--create-administrator", "chief", "--name", "Villanueva, Rosa, Mercado"}, "chief\n");
        QVERIFY2(status == 0, qPrintable(said));
        QVERIFY2(said.contains("CHIEF (VILLANUEVA, ROSA)"), qPrintable(said));
        server::registerProcedures();
        db::Connection c(database());
        c.open();
        const db::Recordset p = c.open("SELECT LastName, FirstName, MiddleName, Initial, OriginalDepartment "
                                       "FROM tbPasswordMain WHERE EmployeeID = 'CHIEF'");
        QCOMPARE(QStringList({p.text(0), p.text(1), p.text(2), p.text(3), p.text(4)}),
                 QStringList({"VILLANUEVA", "ROSA", "MERCADO", "RMV", "IMG"}));
        // The rights windows' list of users names the person, with no stray comma.
        c.execute("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, RefNumSuffix, "
                  "RequestTableName, resultTableName, Active, DeptNum) VALUES ('XRY', 'XRAY', '1', 'X-RAY', 'X', "
                  "'tbVizivedurRequests', 'tbXRResult', '1', 'IMG')");
        c.execute("INSERT INTO tbPasswordMain (EmployeeID, LastName, OriginalDepartment) VALUES ('T9', 'REYES', "
                  "'IMG')");
        QStringList names;
        for (db::Recordset r = c.call("spRadio_SearcRadioUsers", {"XRY", ""}); !r.eof(); r.moveNext())
            names << r.text("EmployeeCode") + ": " + r.text("EmployeeName");
        QCOMPARE(names, QStringList({"CHIEF: VILLANUEVA, ROSA MERCADO", "T9: REYES"}));
        // A second person with the same code is refused.
        const auto [again, refusal] = run({"--create-administrator", "CHIEF", "--name", "CRUZ, JOSE"}, "other\n");
        QCOMPARE(again, 1);
        QVERIFY2(refusal.contains("is taken"), qPrintable(refusal));
    }
};

} // namespace

RIS_TEST(TstCreateAdministrator)
#include "tst_createadministrator.moc"
