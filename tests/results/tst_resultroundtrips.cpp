// The messages the result window's opening and its draft save send the
// server, counted from the connection's recording: each statement once, and a
// statement the connection prepared before costs one message. Bounds, so
// that a change that brings the chattiness back (a statement prepared anew
// each time, a row read one statement at a time, a look-up read again at
// every opening) fails here.
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QPushButton>

using results::frmResultEntry;

namespace {
struct Count {
    int statements = 0;
    int messages = 0;
    QStringList sent; // what was sent, for a failure's message
};

Count counted() {
    db::Connection& c = tst::TestDb::connection();
    Count n;
    for (const db::Sent& s : c.sent()) {
        if (s.kind != db::Sent::Call) ++n.statements;
        n.messages += s.messages;
        n.sent << QStringLiteral("%1 %2").arg(s.messages).arg(s.text.simplified().left(100));
    }
    c.clearSent();
    return n;
}

// Opens the demo's stored X-ray draft R1002 as the work-list does.
Count countOpening() {
    db::Connection& c = tst::TestDb::connection();
    c.clearSent();
    c.setRecording(true);
    frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
    c.setRecording(false);
    if (!w) qFatal("the draft did not open");
    delete w;
    return counted();
}

// Opens R1002, types a new text and stores the draft ("Draft", which closes
// the window): the messages of the save from the click on.
Count countSave(const QString& text) {
    db::Connection& c = tst::TestDb::connection();
    frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
    if (!w) qFatal("the draft did not open");
    w->findChild<richtext::RichTextBox*>(QStringLiteral("txtInterpretation"))->setText(text);
    c.clearSent();
    c.setRecording(true);
    w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    c.setRecording(false);
    return counted();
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
        // Every statement of a later opening was prepared by the first one,
        // and the sections are read once a session.
        QCOMPARE(again.messages, again.statements);
        QVERIFY2(again.statements < first.statements, qPrintable(first.sent.join('\n')));
        // The first opening prepares each statement with values once.
        QVERIFY2(first.messages <= 2 * first.statements, qPrintable(first.sent.join('\n')));
        if (!tst::TestDb::postgres()) return;
        QVERIFY2(first.messages <= kFirstOpeningBound, qPrintable(first.sent.join('\n')));
        QVERIFY2(again.messages <= kLaterOpeningBound, qPrintable(again.sent.join('\n')));
    }

    void draftSaveSendsFewMessages() {
        ui::ScriptedUiHost host;
        const Count first = countSave(QStringLiteral("IMPRESSION: Normal chest."));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const Count again = countSave(QStringLiteral("IMPRESSION: Normal chest. No effusion."));
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(db::open(QStringLiteral("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'"))
                     .text(QStringLiteral("Interpretation"))
                     .contains(QStringLiteral("No effusion")),
                 true);
        QCOMPARE(again.messages, again.statements);
        if (!tst::TestDb::postgres()) return; // SQLite writes each table's held rows apart
        QVERIFY2(first.messages <= kFirstBound, qPrintable(first.sent.join('\n')));
        QVERIFY2(again.messages <= kLaterBound, qPrintable(again.sent.join('\n')));
    }

private:
    // On PostgreSQL, the first time on a connection and later. The opening:
    // the sections (once a session), the opening's one reading (with the
    // room and the doctors as the paper names them), the activity-log
    // remark; each prepared with its values the first time. The draft save:
    // its transaction (2), the request's row locked with the stored result's
    // stamp, the new stamp with the save's time, the result procedure's
    // reading, the held rows (with the audit row and the activity-log
    // remark), and the window's closing remark.
    static constexpr int kFirstOpeningBound = 5;
    static constexpr int kLaterOpeningBound = 2;
    static constexpr int kFirstBound = 10;
    static constexpr int kLaterBound = 8;
};

RIS_TEST(TstResultRoundTrips)
#include "tst_resultroundtrips.moc"
