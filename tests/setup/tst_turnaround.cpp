// The turnaround-time targets: an exam looked up in the section's list, its
// target shown (zeros without one), saved for the exam looked up with the
// acting user, the time boxes taking digits only.
#include "setuptest.h"
#include "support/testrunner.h"

#include <setup/frmBuildTAT.h>

#include <QLineEdit>
#include <QTest>

class TstTurnaround : public st::WindowTest {
    Q_OBJECT

    using W = setup::frmBuildTAT;
    // Every helper and check finds its text box by object name through this lookup, so a renamed
    // control fails here rather than in the window.
    static QLineEdit* box(W& w, const char* name) { return tst::ctl<QLineEdit>(w, name); }
    // The exam is looked up only by pressing Return in the code box; the later tests use setText
    // alone to change the code without a look-up.
    static void lookUp(W& w, const QString& code) {
        box(w, "txtExamID")->setText(code);
        QTest::keyClick(box(w, "txtExamID"), Qt::Key_Return);
    }
    // Joins the four boxes in the order out hours, out minutes, in hours, in minutes, so one
    // comparison covers them all; an exam with no target reads "0|0|0|0".
    static QString times(W& w) {
        QStringList t;
        for (const char* b : {"txtOutHours", "txtOutMinutes", "txtInHours", "txtInMinutes"}) t << box(w, b)->text();
        return t.join(QLatin1Char('|'));
    }
    // Clears the box and then types key by key, so the box's key filter sees each character, which
    // setText would bypass.
    static void type(W& w, const char* name, const QString& text) {
        box(w, name)->clear();
        QTest::keyClicks(box(w, name), text);
    }

private slots:
    void aTargetIsSavedForTheExamLookedUp() {
        auto& w = W::instance();
        // The code is typed in lower case; the check below expects the box to show it upper-cased
        // as "DXR01" once the exam is found.
        lookUp(w, "dxr01");
        QCOMPARE(box(w, "txtExamID")->text(), QString("DXR01"));
        QCOMPARE(box(w, "txtExam")->text(), QString("CHEST PA (DEMO)"));
        QCOMPARE(times(w), QString("0|0|0|0"));
        // Letters and dots are dropped ("2x." leaves "2"), and the check below expects "305" to
        // end up as "30".
        type(w, "txtOutHours", "2x.");
        type(w, "txtOutMinutes", "305");
        type(w, "txtInHours", "");
        type(w, "txtInMinutes", "45");
        QCOMPARE(times(w), QString("2|30||45"));
        // Queues the OK answer for the message box that the save raises.
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("Record has been successfully saved. Press OK to continue."));
        // The columns are read in-first, while times() lists out-first, so the expected row starts
        // with the in values; the empty in-hours box is stored as 0.
        const db::Recordset r = db::open("SELECT InHours, InMinutes, OutHours, OutMinutes, Active, UserID FROM "
                                         "tbBuildTAT WHERE revenueid = 'XR' AND itemid = 'DXR01'");
        // Active is 1 and UserID is the logged-in ADMIN, the acting user.
        QCOMPARE(QStringList({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5)}).join('|'),
                 QString("0|45|2|30|1|ADMIN"));
        // A successful save empties the code box and resets the times to zeros.
        QCOMPARE(box(w, "txtExamID")->text(), QString());
        QCOMPARE(times(w), QString("0|0|0|0"));
        // A fresh look-up loads the stored target back; the in-hours box that was left empty now
        // reads 0.
        lookUp(w, "DXR01");
        QCOMPARE(times(w), QString("2|30|0|45"));
    }

    // Only the exam of the last look-up is saved.
    void aCodeNotLookedUpIsNotSaved_data() {
        // The "empty" row clears the code. The other row types a different code without a look-up,
        // so the box no longer names the exam that was found.
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("typed after the look-up") << "DXR02";
    }
    void aCodeNotLookedUpIsNotSaved() {
        QFETCH(QString, typed);
        auto& w = W::instance();
        lookUp(w, "DXR01");
        // Overwriting the code without pressing Return leaves DXR01 as the exam looked up, yet the
        // save must still refuse.
        box(w, "txtExamID")->setText(typed);
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("No Data to be saved!"));
        // A count of zero shows that neither the looked-up exam nor the typed code got a row.
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbBuildTAT WHERE itemid IN ('DXR01', 'DXR02')").text(0), QString("0"));
    }

    // A code that matches no exam is said; it stays in the box to be
    // corrected, no earlier exam takes its place, and nothing is saved.
    void aCodeMatchingNoExamIsSaid_data() {
        // The "before" value is an exam looked up first, or empty for a failed look-up straight
        // after opening.
        QTest::addColumn<QString>("before");
        QTest::newRow("right after opening") << "";
        QTest::newRow("after an exam was found") << "DXR01";
    }
    void aCodeMatchingNoExamIsSaid() {
        QFETCH(QString, before);
        // The existing target of DXR01 is seeded so the check at the end can show that it stays
        // untouched.
        db::execute("INSERT INTO tbBuildTAT (revenueid, itemid, InHours, InMinutes, OutHours, OutMinutes) "
                    "VALUES ('XR', 'DXR01', 5, 15, 3, 10)");
        auto& w = W::instance();
        if (!before.isEmpty()) lookUp(w, before);
        // No message has been shown yet, so lastText after the next look-up can only be the
        // not-found message.
        QVERIFY(host->shown.isEmpty());
        lookUp(w, "QQZ99");
        QCOMPARE(host->lastText(), QString("Sorry, the exam you entered cannot be found."));
        QCOMPARE(box(w, "txtExamID")->text(), QString("QQZ99"));
        QCOMPARE(box(w, "txtExam")->text(), QString());
        QCOMPARE(times(w), QString("0|0|0|0"));
        // Retyping the earlier exam's code without a look-up saves nothing over its targets.
        box(w, "txtExamID")->setText(before);
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("No Data to be saved!"));
        const db::Recordset r = db::open("SELECT InHours, InMinutes, OutHours, OutMinutes FROM tbBuildTAT WHERE "
                                         "revenueid = 'XR' AND itemid = 'DXR01'");
        // The seeded values read in-first as 5, 15, 3, 10, unchanged by the failed save.
        QCOMPARE(QStringList({r.text(0), r.text(1), r.text(2), r.text(3)}).join('|'), QString("5|15|3|10"));
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbBuildTAT WHERE itemid = 'QQZ99'").text(0), QString("0"));
    }
};

RIS_TEST(TstTurnaround)
#include "tst_turnaround.moc"
