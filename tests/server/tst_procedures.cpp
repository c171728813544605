// The registry of server procedures: a name is registered once, so that two
// procedures of one name never replace each other unnoticed; tests swap a
// procedure for a stand-in and back.
#include "support/testrunner.h"

#include <db/connection.h>
#include <db/procedures.h>
#include <server/database.h>

#include <QTest>
#include <stdexcept>

namespace {
// The procedure ignores its connection and arguments and answers one value named Answer; the
// lambda captures text by value, so the procedure outlives the caller's string.
db::Procedure answering(const QString& text) {
    return [text](db::Connection&, const QStringList&) { return db::singleValue(QStringLiteral("Answer"), text); };
}

QString answerOf(const QString& name) {
    // The connection is never opened, which works only because the procedures made by answering
    // never touch it; find's result is dereferenced unchecked, so the name must be registered.
    db::Connection unopened{db::ConnectionSettings{}};
    return (*db::procedures::find(name))(unopened, {}).text(QStringLiteral("Answer"));
}
} // namespace

class TstProcedures : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from the server's own procedures alone; registering
    // them all finds no name twice.
    void init() {
        // A logic_error here means a name was registered twice; QFAIL turns it into a test failure
        // that carries the exception's message.
        try {
            server::registerProceduresAfresh();
        } catch (const std::logic_error& e) {
            QFAIL(e.what());
        }
    }
    // Registering afresh once more drops the test names such as spTest_Twice and spTest_Swap, so
    // they do not outlive the last test.
    void cleanupTestCase() { server::registerProceduresAfresh(); }

    void everyServerProcedureIsRegisteredOnce() {
        // Each name doubles as the failure message, so a missing procedure is named in the output.
        for (const char* name : {"SP_Vizivedur_UserLogin", "spRadio_SaveRequestOnly", "spRadio_CheckCSlip",
                                 "Radio_BriefHistory", "spRadio_SaveInCharge"})
            QVERIFY2(db::procedures::find(QString::fromLatin1(name)), name);
    }

    // The same name in another spelling (case, database prefix, owner) is the same name.
    void aSecondRegistrationOfANameIsRefused_data() {
        // Every row must reach the same key as spTest_Twice; for example "VIZIVEDUR..spTest_Twice"
        // loses its prefix and is upper-cased to SPTEST_TWICE, the word the refusal must contain.
        QTest::addColumn<QString>("second");
        QTest::newRow("same spelling") << "spTest_Twice";
        QTest::newRow("other case") << "SPTEST_TWICE";
        QTest::newRow("database prefix") << "VIZIVEDUR..spTest_Twice";
        QTest::newRow("owner prefix") << "dbo.sptest_twice";
    }
    void aSecondRegistrationOfANameIsRefused() {
        QFETCH(QString, second);
        // init has registered afresh, so each data row can register this name once without a
        // clash.
        db::procedures::add(QStringLiteral("spTest_Twice"), answering(QStringLiteral("first")));
        try {
            db::procedures::add(second, answering(QStringLiteral("second")));
            QFAIL("the second registration was taken");
        } catch (const std::logic_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("SPTEST_TWICE")), e.what());
        }
        // The refused registration must leave the first procedure in place, not half-replaced.
        QCOMPARE(answerOf(QStringLiteral("spTest_Twice")), QStringLiteral("first"));
    }

    void aServerProcedureCannotBeRegisteredAgain() {
        // The server's own names are guarded the same way, even when spelled with a database
        // prefix.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 db::procedures::add(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"),
                                                     answering(QStringLiteral("stand-in"))));
    }

    void replaceSwapsInAStandInAndGivesBackTheOriginal() {
        db::procedures::add(QStringLiteral("spTest_Swap"), answering(QStringLiteral("original")));
        // replace takes any spelling of a registered name and returns the procedure it displaced,
        // so the caller can put it back.
        const db::Procedure original =
            db::procedures::replace(QStringLiteral("sptest_swap"), answering(QStringLiteral("stand-in")));
        QCOMPARE(answerOf(QStringLiteral("spTest_Swap")), QStringLiteral("stand-in"));
        db::procedures::replace(QStringLiteral("spTest_Swap"), original);
        QCOMPARE(answerOf(QStringLiteral("spTest_Swap")), QStringLiteral("original"));
        // replace never adds: an unregistered name throws, and the next check shows nothing was
        // registered on the way.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 db::procedures::replace(QStringLiteral("spTest_NoSuch"), answering(QString())));
        QVERIFY(!db::procedures::find(QStringLiteral("spTest_NoSuch")));
    }
};

RIS_TEST(TstProcedures)
#include "tst_procedures.moc"
