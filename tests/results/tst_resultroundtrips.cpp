// The messages the result window's opening sends the server, counted from
// the connection's recording: each statement once, and a statement the
// connection prepared before costs one message. A bound, so that a change
// that brings the chattiness back (a statement prepared anew each time, a
// row read one statement at a time) fails here.
#include "resultstest.h"
#include "support/testrunner.h"

using results::frmResultEntry;

namespace {
struct Count {
    int statements = 0;
    int messages = 0;
};

Count countOpening() {
    db::Connection& c = tst::TestDb::connection();
    c.clearSent();
    c.setRecording(true);
    frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
    c.setRecording(false);
    if (!w) qFatal("the draft did not open");
    delete w;
    Count n;
    for (const db::Sent& s : c.sent()) {
        if (s.kind != db::Sent::Call) ++n.statements;
        n.messages += s.messages;
    }
    return n;
}
} // namespace

class TstResultRoundTrips : public QObject {
    Q_OBJECT
private slots:
    void init() { rt::fresh(); }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
    }

    void openingSendsEachStatementOnce() {
        const Count first = countOpening();
        const Count again = countOpening();
        QCOMPARE(again.statements, first.statements);
        // Every statement of a later opening was prepared by the first one.
        QCOMPARE(again.messages, again.statements);
        // The first opening prepares each statement with values once.
        QVERIFY2(first.messages <= 2 * first.statements, qPrintable(QString::number(first.messages)));
        QVERIFY2(again.messages <= kOpeningBound, qPrintable(QString::number(again.messages)));
    }

private:
    // The opening's 23 statements on the demo draft today (request, stored
    // text, result row, patient, edit count, diagnosis, section settings):
    // the section of a group type read in one statement, the result's
    // verification once, the result's doctors together.
    static constexpr int kOpeningBound = 23;
};

RIS_TEST(TstResultRoundTrips)
#include "tst_resultroundtrips.moc"
