// Back-log posting of an assessment paid on a manual receipt: the look-up,
// the refusals, the requests and paid lines it writes, and a number changed
// after its look-up that can never be posted.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeSave.h>
#include <charging/frmBackLog.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmBackLog;

namespace {

// An X-ray exam, a supply of another department and a reader's fee.
QString backLogAssessment() {
    // The listing row gives the exam's description, which the request copies as CHEST PA.
    tst::TestDb::exec(
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'X1', 'CHEST PA');\n");
    charging::ChargeRequest e;
    e.Header.LastName = "SANTOS";
    e.Header.HospNum = "H1";
    e.Header.DoctorID = "0"; // no requesting doctor
    e.Header.IdNum = "V1";
    e.Header.Reason = "cough";
    // Every line is one unit at 100; only the department, code, reader and reader's fee vary.
    auto line = [](const QString& dept, const QString& code, const QString& reader, const QString& fee) {
        charging::RequestItem l;
        l.Department = dept;
        l.Code = code;
        l.Exam = code;
        l.Quantity = "1";
        l.Amount = "100";
        l.Reader = reader;
        l.ReaderFee = fee;
        return l;
    };
    // Two lines, yet the posting test counts three paid assessment rows: the reader's fee of 50 on
    // the exam stands as its own row, while the supply line has reader "0" and fee "0".
    e.Lines << line("XR", "X1", "D7", "50") << line("CS", "1001", "0", "0");
    // On a fresh database the tests below expect this number to be XR1.
    return charging::SaveAssessment(e).Number;
}

// Reads the first column of the first row, which is what a COUNT(*) query returns.
int backLogRows(const QString& sql) { return db::open(sql).valueAt(0, 0).toInt(); }

} // namespace

class TstAssessBackLog : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // Points at the window's single instance, fetched again and shown by each init().
    frmBackLog* w = nullptr;

    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
    // Types a number and presses Find; Save is enabled only after a look-up that finds the number.
    void lookUp(const QString& number) {
        box("txtChargeSlip")->setText(number);
        QTest::mouseClick(button("cmdFind"), Qt::LeftButton);
    }

private slots:
    void init() {
        optest::freshDepartment();
        ui::setHost(&host_);
        host_.clear();
        w = &frmBackLog::instance();
        w->show();
    }
    // Posted deferred deletes are delivered here so the unloaded forms are gone before the next
    // init() fetches the instance again.
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    void postsTheLinesAsRequestsAndMarksThemPaid() {
        const QString number = backLogAssessment();
        QVERIFY(!button("cmdSave")->isEnabled());
        lookUp(number);
        QVERIFY(button("cmdSave")->isEnabled());
        QCOMPARE(w->findChild<grid::FlexGrid*>("grdDetails")->TextMatrix(1, 2), QString("H1"));
        // Spaces around the OR number: the counts below match 'OR77' exactly, so it is stored
        // trimmed.
        box("txtORNum")->setText(" OR77 ");
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
        QCOMPARE(host_.lastText(), QString("Done."));
        // One request for the exam; the supply and the reader's fee are no requests.
        db::Recordset r = db::open("SELECT RequestNum, ItemID, Description, RefNum, Status, SectionID, ImagingReason "
                                   "FROM tbVizivedurRequests");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("ItemID"), QString("X1"));
        QCOMPARE(r.text("Description"), QString("CHEST PA"));
        QCOMPARE(r.text("RefNum"), number);
        // SectionID is the XR section's Gtype, "2" in the department fixture.
        QCOMPARE(r.text("SectionID"), QString("2"));
        QCOMPARE(r.text("ImagingReason"), QString("cough"));
        // All three lines of the assessment, exam, supply and reader's fee, become paid under
        // OR77.
        QCOMPARE(backLogRows("SELECT COUNT(*) FROM tbCashAssessment WHERE RecordStatus = '1' AND ORNumber = 'OR77'"),
                 3);
        QCOMPARE(
            backLogRows("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = 'Back Log entry. Chargeslip : XR1'"),
            1);
    }

    // "twice" marks every line already paid and "revoked" marks them R; both leave no line
    // waiting, so both give the same refusal.
    void refusals_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no OR number") << "noor"
                                      << "OR Number is required!";
        QTest::newRow("posted already") << "twice"
                                        << "Assessment XR1 has no line waiting for payment.";
        QTest::newRow("revoked") << "revoked"
                                 << "Assessment XR1 has no line waiting for payment.";
    }
    void refusals() {
        QFETCH(QString, what);
        QFETCH(QString, message);
        backLogAssessment();
        if (what == "twice") db::execute("UPDATE tbCashAssessment SET RecordStatus = '1', ORNumber = 'OR1'");
        if (what == "revoked") db::execute("UPDATE tbCashAssessment SET RecordStatus = 'R'");
        lookUp("XR1");
        // The "noor" case leaves the OR box empty.
        if (what != "noor") box("txtORNum")->setText("OR9");
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.lastText().contains(message), qPrintable(host_.lastText()));
        // A refusal writes no request and marks no line with the typed OR, and the window stays
        // open for another try.
        QCOMPARE(backLogRows("SELECT COUNT(*) FROM tbVizivedurRequests"), 0);
        QCOMPARE(backLogRows("SELECT COUNT(*) FROM tbCashAssessment WHERE ORNumber = 'OR9'"), 0);
        QVERIFY(w->isVisible());
    }

    void aNumberNotFoundOrChangedCannotBePosted() {
        backLogAssessment();
        lookUp("XR9");
        QCOMPARE(host_.lastText(), QString("Reference Number XR9 was not found in cash assessment file."));
        QVERIFY(!button("cmdSave")->isEnabled());
        lookUp("XR1");
        QVERIFY(button("cmdSave")->isEnabled());
        // Changing the number after a good look-up disables Save, so a number that was not looked
        // up can never be posted.
        box("txtChargeSlip")->setText("XR2");
        QVERIFY(!button("cmdSave")->isEnabled());
        // A department outside the sections is not found either.
        db::execute("UPDATE tbCashAssessment SET RevenueID = 'ZZ'");
        lookUp("XR1");
        QVERIFY(!button("cmdSave")->isEnabled());
    }
};

RIS_TEST(TstAssessBackLog)
#include "tst_assessbacklog.moc"
