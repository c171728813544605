// Cancelling a wrong result: only the result retrieved and shown is removed,
// after the confirmation and a reason, with its audit row; other results,
// other patients' numbers and the session's department are left alone.
#include "resultstest.h"
#include "support/testrunner.h"

#include <results/frmRequestNumEntry.h>

#include <QLineEdit>
#include <QRadioButton>

using results::frmRequestNumEntry;

namespace cancelresulttst {
// Counts the request's row in the result table every section shares; cancel expects 1 before and 0
// after a confirmed cancellation, and with sectionRows shows that both the shared row and the
// section's own row go.
int resultRows(const QString& request) {
    return db::open("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = ?", {request}).value(0).toInt();
}
// Reads tbCTResult only, because init makes CT the current department and R1003 and R1007 are CT
// results there.
int sectionRows(const QString& request) {
    return db::open("SELECT COUNT(*) FROM tbCTResult WHERE RequestNum = ?", {request}).value(0).toInt();
}
// Looks a control up by object name on the window's single instance; a renamed control stops the
// whole run at once instead of failing later on a null pointer.
template <class T> T* child(const char* name) {
    auto* w = frmRequestNumEntry::instance().findChild<T*>(QLatin1String(name));
    if (!w) qFatal("no control %s", name);
    return w;
}
// Sets a box's whole text at once; editedNumberNeedsANewRetrieve types keys instead where the
// editing itself is what is tested.
void type(const char* box, const QString& text) { child<QLineEdit>(box)->setText(text); }
bool deleteEnabled() { return child<QPushButton>("cmdDelete")->isEnabled(); }
} // namespace cancelresulttst

using namespace cancelresulttst;

class TstRequestNumEntry : public QObject {
    Q_OBJECT
private slots:
    // rt::fresh logs RAD01 in at X-ray; the department is switched to CT here so that cancel and
    // sectionOptionIsTheWindowsOwn can check it is still CT afterwards.
    void init() {
        rt::fresh();
        Session& s = session();
        s.CurrentRevenueID = s.CurrentRevenueIDCopy = "CT";
        s.CurrentGtype = "1";
        s.CurrentDeptForm = "CTSCAN";
    }
    // The window is unloaded only when still loaded, since a confirmed cancellation unloads it
    // itself; DeptSetup is reset because sectionOptionIsTheWindowsOwn turns on UnifiedSections.
    void cleanup() {
        if (frmRequestNumEntry::isLoaded()) frmRequestNumEntry::Unload();
        session().DeptSetup = DeptSetupRow{};
    }

    // Retrieving needs both numbers, and finds only that patient's result.
    void retrieve_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("hospNum");
        // An empty message means the retrieve found the result and showed nothing.
        QTest::addColumn<QString>("message");
        QTest::newRow("accession only") << "R1003"
                                        << ""
                                        << "Please provide Patient request's ACCESSION and HOSPITAL number.";
        // R1003 is patient L0001's (the found row), so pairing it with L0003 finds nothing; the
        // message gives the hospital number first, then the accession.
        QTest::newRow("another patient's number") << "R1003"
                                                  << "L0003"
                                                  << "Result not found! (L0003-R1003)";
        QTest::newRow("no result") << "R1099"
                                   << "L0001"
                                   << "Result not found! (L0001-R1099)";
        QTest::newRow("found") << "R1003"
                               << "L0001"
                               << "";
    }
    void retrieve() {
        QFETCH(QString, request);
        QFETCH(QString, hospNum);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        type("txtRequestNum", request);
        type("txtHospNum", hospNum);
        frmRequestNumEntry::instance().cmdRetrieve_Click();
        QCOMPARE(host.lastText(), message);
        // Delete is enabled just when the result was found, and the exam name is filled only then.
        QCOMPARE(deleteEnabled(), message.isEmpty());
        QCOMPARE(child<QLineEdit>("txtExam")->text(), QString(message.isEmpty() ? "CT SCAN CHEST" : ""));
    }

    // The confirmation, the reason and the deletion of that one result.
    void cancel_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("No") << int(ui::vbNo) << "wrong patient"
                            << "Proceed on Result Cancellation?" << false;
        // A reason of spaces only counts as empty, so the reason is judged after trimming.
        QTest::newRow("Yes, blank reason") << int(ui::vbYes) << "   "
                                           << "Reason for cancellation or result is empty" << false;
        // The apostrophe in this reason comes back as a backtick in the audit row checked below.
        QTest::newRow("Yes") << int(ui::vbYes) << "patient's request was wrong"
                             << "Request already updated. You can now enter new result." << true;
    }
    void cancel() {
        QFETCH(int, answer);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        ui::ScriptedUiHost host;
        type("txtRequestNum", "R1003");
        type("txtHospNum", "L0001");
        frmRequestNumEntry::instance().cmdRetrieve_Click();
        type("txtCancelReason", reason);
        // The answer is queued before the click so that the confirmation asked during the click
        // receives it.
        host.answer(answer);
        child<QPushButton>("cmdDelete")->click();
        QCOMPARE(host.lastText(), message);
        QCOMPARE(resultRows("R1003"), deleted ? 0 : 1);
        QCOMPARE(sectionRows("R1003"), deleted ? 0 : 1);
        // R1007 is another CT result, so its rows staying shows that only the retrieved request
        // was removed.
        QCOMPARE(resultRows("R1007"), 1); // another CT result stays
        QCOMPARE(sectionRows("R1007"), 1);
        // The audit table is read whole: the rows that refuse expect no row at all, so one row
        // after a cancellation was written by it alone.
        const db::Recordset audit = db::open("SELECT EmployeeID, Form, Remarks FROM tbBuildUserUpdateLog");
        QCOMPARE(audit.rowCount(), deleted ? 1 : 0);
        if (deleted) {
            QCOMPARE(audit.text("EmployeeID"), QString("RAD01"));
            QCOMPARE(audit.text("Form"), QString("CTSCAN"));
            // Only the fixed start with the request number and the end with the reason are
            // checked; the middle is left free.
            QVERIFY(audit.text("Remarks").startsWith("Cancelled Result with administrator right,R1003-"));
            QVERIFY(audit.text("Remarks").endsWith("REASON:patient`s request was wrong"));
            QVERIFY(!frmRequestNumEntry::isLoaded());
        }
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
    }

    // A number changed after the retrieve is not what was shown: no cancellation until retrieved again.
    void editedNumberNeedsANewRetrieve() {
        ui::ScriptedUiHost host;
        type("txtRequestNum", "R1003");
        type("txtHospNum", "L0001");
        frmRequestNumEntry::instance().cmdRetrieve_Click();
        QVERIFY(deleteEnabled());
        // Typing one more digit makes the number R10037; the edit alone disables Delete, and the
        // shown result keeps its row.
        QTest::keyClicks(child<QLineEdit>("txtRequestNum"), "7");
        QVERIFY(!deleteEnabled());
        QCOMPARE(resultRows("R1003"), 1);
    }

    // With the sections unified, choosing another section searches there and
    // leaves the session's department as it was.
    void sectionOptionIsTheWindowsOwn() {
        // With unified sections the window offers one option per section; the loop picks the one
        // labelled XR.
        session().DeptSetup.UnifiedSections = true;
        ui::ScriptedUiHost host;
        frmRequestNumEntry& w = frmRequestNumEntry::instance();
        QRadioButton* xray = nullptr;
        for (auto* o : w.findChildren<QRadioButton*>())
            if (o->text() == "XR") xray = o;
        QVERIFY(xray);
        xray->click();
        // R1002 is an X-ray result, so finding it shows the search used the chosen option and not
        // the session's CT.
        type("txtRequestNum", "R1002");
        type("txtHospNum", "L0001");
        w.cmdRetrieve_Click();
        // No message at all may be shown; the last text is printed when one was.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QVERIFY(deleteEnabled());
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(session().CurrentDeptForm, QString("CTSCAN"));
    }
};

RIS_TEST(TstRequestNumEntry)
#include "tst_requestnumentry.moc"
