// Two result windows on one request (two workstations, or one user twice):
// the first save is stored; the second is refused, names who saved and when,
// and stores nothing, so that no verified reading is ever replaced unseen.
// The version row of a verifying edit holds the text it replaced.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QLineEdit>

using results::frmResultEntry;

namespace conflicttst {
// Returns the first field of the first row as a number; used for the COUNT(*) queries below.
int count(const QString& sql, const db::Params& p = {}) { return db::open(sql, p).value(0).toInt(); }
// The first field of the first row; "" without a row.
QString text(const QString& sql, const db::Params& p = {}) {
    const db::Recordset r = db::open(sql, p);
    // Reading "" when no row exists lets the text before the first save be taken for any request.
    return r.isEmpty() ? QString() : r.value(0).toString();
}
// Both windows get the same staff, so that the two saves differ only in their text.
void staff(frmResultEntry* w) {
    tst::ctl<QLineEdit>(*w, "txtRadTechID")->setText("TECH01");
    tst::ctl<QLineEdit>(*w, "txtRadTech")->setText("DELA CRUZ, JUAN");
}
// The server time every save sees in this test; the refusal text prints this moment, which is why
// the expected message can be written out in full.
const QDateTime kSavedAt(QDate(2026, 12, 10), QTime(14, 5, 9));
} // namespace conflicttst
namespace ct = conflicttst;

class TstResultConflicts : public QObject {
    Q_OBJECT
private slots:
    void init() {
        rt::fresh();
        // Fixed for every row; cleanup clears it again with an empty QDateTime.
        db::Connection::setServerNowForTests(ct::kSavedAt);
    }
    void cleanup() {
        // Deletes every window still open, which includes window b, kept open by design in each
        // row.
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        session().DeptSetup = DeptSetupRow{};
        db::Connection::setServerNowForTests(QDateTime());
    }

    void secondSaveIsRefused_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("status"); // as the work-list opens it
        QTest::addColumn<bool>("firstVerifies");
        QTest::addColumn<bool>("secondVerifies");
        QTest::addColumn<int>("versions"); // version rows after the first save
        QTest::addColumn<QString>("message"); // shown to the second window
        // The same refusal is expected in every row but one; its time is kSavedAt as the message
        // prints it.
        const QString told = "This result was saved by MARIA SANTOS on 12/10/2026 14:05:09 after you opened it. "
                             "Your text was not saved; please open the result again to see it.";
        // A pending request: the first reading stored, the second would replace it.
        QTest::newRow("new: verify, verify") << "R1001"
                                             << "XR"
                                             << "2"
                                             << "tbXRResult"
                                             << "X" << true << true << 0 << told;
        // A pending request has no earlier text, so even a first save that verifies leaves no
        // version row.
        QTest::newRow("new: draft, verify") << "R1001"
                                            << "XR"
                                            << "2"
                                            << "tbXRResult"
                                            << "X" << false << true << 0 << told;
        // A stored draft.
        QTest::newRow("draft: verify, verify") << "R1002"
                                               << "XR"
                                               << "2"
                                               << "tbXRResult"
                                               << "Y" << true << true << 1 << told;
        // Saving a draft over a draft keeps no version row either; only the verifying saves of a
        // stored draft or result do.
        QTest::newRow("draft: draft, draft") << "R1002"
                                             << "XR"
                                             << "2"
                                             << "tbXRResult"
                                             << "Y" << false << false << 0 << told;
        QTest::newRow("draft: draft, verify") << "R1002"
                                              << "XR"
                                              << "2"
                                              << "tbXRResult"
                                              << "Y" << false << true << 0 << told;
        // Here the first save verified, so the second window is told the request is already
        // verified instead of being given the conflict text.
        QTest::newRow("draft: verify, draft")
            << "R1002"
            << "XR"
            << "2"
            << "tbXRResult"
            << "Y" << true << false << 1 << "Request has already been verified. Please refresh list.";
        // A verified result edited in two windows.
        QTest::newRow("verified: edit, edit") << "R1003"
                                              << "CT"
                                              << "1"
                                              << "tbCTResult"
                                              << "V" << true << true << 1 << told;
    }
    void secondSaveIsRefused() {
        QFETCH(QString, request);
        QFETCH(QString, revenue);
        QFETCH(QString, gtype);
        QFETCH(QString, table);
        QFETCH(QString, status);
        QFETCH(bool, firstVerifies);
        QFETCH(bool, secondVerifies);
        QFETCH(int, versions);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        // The edit limit is raised to 5 so that the verified row is never stopped by it; the one
        // refusal seen must come from the conflict.
        session().DeptSetup.ResultEdit = 5;
        const QString before = ct::text("SELECT Interpretation FROM " + table + " WHERE RequestNum = ?", {request});
        // Both windows are opened before either saves, with the same status, so b still holds what
        // it read before a's save.
        frmResultEntry* a = rt::open(request, revenue, gtype, "L0001", status);
        frmResultEntry* b = rt::open(request, revenue, gtype, "L0001", status);
        QVERIFY(a && b);
        ct::staff(a);
        ct::staff(b);
        tst::ctl<richtext::RichTextBox>(*a, "txtInterpretation")->setText("CHEST\nThe reading of window A.");
        tst::ctl<richtext::RichTextBox>(*b, "txtInterpretation")->setText("CHEST\nThe reading of window B.");
        (firstVerifies ? tst::ctl<QPushButton>(*a, "cmdSaveVerify") : tst::ctl<QPushButton>(*a, "cmdSave"))->click();
        // The first save must go through without any message.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const QString stored = ct::text("SELECT Interpretation FROM " + table + " WHERE RequestNum = ?", {request});
        QVERIFY(stored.contains("window A"));
        // Snapshots of the whole result and request rows and the history count, taken after the
        // first save, are compared field by field after the refused one.
        const db::Recordset row = db::open("SELECT * FROM tbVizivedurResults WHERE RequestNum = ?", {request});
        const db::Recordset req = db::open("SELECT * FROM tbVizivedurRequests WHERE RequestNum = ?", {request});
        const int history = ct::count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = ?", {request});

        (secondVerifies ? tst::ctl<QPushButton>(*b, "cmdSaveVerify") : tst::ctl<QPushButton>(*b, "cmdSave"))->click();
        // Exactly one message in the whole run: the one shown to the second window.
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.lastText(), message);
        // Nothing of the second save was stored.
        QCOMPARE(ct::text("SELECT Interpretation FROM " + table + " WHERE RequestNum = ?", {request}), stored);
        QCOMPARE(ct::count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = ?", {request}), 1);
        const db::Recordset rowAfter = db::open("SELECT * FROM tbVizivedurResults WHERE RequestNum = ?", {request});
        const db::Recordset reqAfter = db::open("SELECT * FROM tbVizivedurRequests WHERE RequestNum = ?", {request});
        // Every field is compared, so not even a time, a status or a count may move on the refused
        // save.
        for (const QString& f : row.fieldNames()) QCOMPARE(rowAfter.text(f), row.text(f));
        for (const QString& f : req.fieldNames()) QCOMPARE(reqAfter.text(f), req.text(f));
        QCOMPARE(ct::count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = ?", {request}), history);
        // The version of the first save holds the text it replaced.
        QCOMPARE(ct::count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = ? AND "
                           "Kind = 'Version'",
                           {request}),
                 versions);
        // The version row keeps the text read before window A saved, the interpretation its save
        // replaced.
        if (versions)
            QCOMPARE(ct::text("SELECT Interpretation FROM tbRadioResultHistory WHERE RequestNum = "
                              "? AND Kind = 'Version'",
                              {request}),
                     before);
        // The refused window stays open with its text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Posted deletions have just been run, so a window that had scheduled its own deletion
        // would be gone by now.
        QVERIFY(frmResultEntry::openWindows().contains(b));
        // The refused window still holds its own reading, so nothing typed there is lost.
        QVERIFY(tst::ctl<richtext::RichTextBox>(*b, "txtInterpretation")->Text().contains("window B"));
    }
};

RIS_TEST(TstResultConflicts)
#include "tst_resultconflicts.moc"
