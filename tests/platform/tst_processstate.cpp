// Process-wide objects go back to a fresh program's state: the shared
// instances, the resets modules register, and the test fixture using them.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <platform/print/Printer.h>
#include <platform/processstate.h>

#include <QTest>

namespace {
struct Counter {
    int value = 0;
};
struct OtherCounterTag;
Counter& otherCounter() { return platform::processWide<Counter, OtherCounterTag>(); }
} // namespace

class TstProcessState : public QObject {
    Q_OBJECT
private slots:
    // One object per type and tag until the reset; a new default one after it.
    void sharedInstanceUntilReset() {
        Counter& a = platform::processWide<Counter>();
        a.value = 7;
        QCOMPARE(&platform::processWide<Counter>(), &a);
        QCOMPARE(platform::processWide<Counter>().value, 7);
        otherCounter().value = 3;
        Counter& other = otherCounter();
        QVERIFY(&other != &a);

        platform::resetProcessState();
        QCOMPARE(platform::processWide<Counter>().value, 0);
        QCOMPARE(otherCounter().value, 0);
        // Used again after the reset, it is reset again by the next one.
        platform::processWide<Counter>().value = 5;
        platform::resetProcessState();
        QCOMPARE(platform::processWide<Counter>().value, 0);
    }

    // Resets run latest first, each on every reset; one registered while the
    // resets run also takes part from then on.
    void resetsRunLatestFirst() {
        // The resets stay registered for the process: they write to a static.
        static QStringList order;
        platform::onProcessReset([] { order << "first"; });
        platform::onProcessReset([] {
            order << "second";
            static bool once = (platform::onProcessReset([] { order << "late"; }), true);
            (void)once;
        });
        platform::resetProcessState();
        QCOMPARE(order.mid(0, 2), QStringList({"second", "first"}));
        order.clear();
        platform::resetProcessState();
        QCOMPARE(order.mid(0, 3), QStringList({"late", "second", "first"}));
    }

    // A fresh test database also undoes the printer overrides an earlier test set.
    void fixtureResetsPrinterOverrides() {
        tst::TestDb::fresh();
        platform::print::setInstalledPrintersForTests({"Test Printer A"});
        platform::print::setPdfFolder("/nonexistent/pdf");
        QCOMPARE(platform::print::printerNames(), QStringList({"Test Printer A"}));
        tst::TestDb::fresh();
        QVERIFY(!platform::print::printerNames().contains("Test Printer A"));
        QVERIFY(platform::print::pdfFolder() != "/nonexistent/pdf");
    }
};

RIS_TEST(TstProcessState)
#include "tst_processstate.moc"
