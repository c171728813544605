// The apostrophe rule: typed apostrophes are stored as backticks, stored
// backticks are shown as apostrophes; nothing else in the text changes.
#include "support/testrunner.h"

#include <platform/backtick.h>

#include <QTest>

// Each row gives the typed text, what Backticked stores, and what Unbackticked shows for the
// stored text.
class TstBacktick : public QObject {
    Q_OBJECT
private slots:
    void rule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name with apostrophe") << "O'Brien"
                                              << "O`Brien"
                                              << "O'Brien";
        // Every apostrophe is replaced, adjacent ones included; a doubled apostrophe is not
        // collapsed.
        QTest::newRow("every apostrophe") << "'a''b'"
                                          << "`a``b`"
                                          << "'a''b'";
        QTest::newRow("plain text") << "Dela Cruz"
                                    << "Dela Cruz"
                                    << "Dela Cruz";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Double quotes and the SQL wildcards "%" and "_" pass through both directions unchanged.
        QTest::newRow("double quotes and wildcards stay") << "\"5%\" _x_"
                                                          << "\"5%\" _x_"
                                                          << "\"5%\" _x_";
        // The round trip is not exact for every input. A typed backtick is stored as it is, so on
        // display it cannot be told apart from a stored apostrophe and reads as one.
        QTest::newRow("typed backtick is shown as apostrophe") << "a`b"
                                                               << "a`b"
                                                               << "a'b";
        QTest::newRow("blanks kept") << " d'Arc "
                                     << " d`Arc "
                                     << " d'Arc ";
    }
    void rule() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(platform::Backticked(typed), stored);
        // The shown column is checked on the round trip, Unbackticked of the stored text, not on
        // Unbackticked applied to the typed text.
        QCOMPARE(platform::Unbackticked(platform::Backticked(typed)), shown);
    }
};

RIS_TEST(TstBacktick)
#include "tst_backtick.moc"
