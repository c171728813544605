// The request's row follows its result: every save of the result window
// moves the status the work-list and the request-status list read, in the
// same transaction as the result; a release marks it; removing the result
// opens the request again.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <common/modReport.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QLineEdit>

using results::frmResultEntry;

namespace rstatus {
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// The request row's columns that the lists read, as "Status/swfin/verified?/VerifiedBy/ResultDate set?".
QString requestRow(const char* requestNum) {
    const db::Recordset r =
        db::open("SELECT Status, swfin, VerifyDate, VerifiedBy, ResultDate, TranscribedBy, isReleased "
                 "FROM tbVizivedurRequests WHERE RequestNum = ?",
                 {QString::fromLatin1(requestNum)});
    return r.text("Status") + '/' + r.text("swfin") + '/' + (r.isNull("VerifyDate") ? "-" : "verified") + '/' +
           r.text("VerifiedBy") + '/' + (r.isNull("ResultDate") ? "-" : "saved") + '/' + r.text("isReleased");
}
void staff(frmResultEntry* w) {
    tst::ctl<QLineEdit>(*w, "txtRadTechID")->setText("TECH01");
    tst::ctl<QLineEdit>(*w, "txtRadTech")->setText("DELA CRUZ, JUAN");
}
} // namespace rstatus

using rstatus::requestRow;

class TstResultRequestStatus : public QObject {
    Q_OBJECT
private slots:
    void init() {
        rt::fresh();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 10), QTime(14, 0)));
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        rstatus::settle();
        db::Connection::setServerNowForTests({});
    }

    // Each way of storing a result, from a new request (R1001) or a stored
    // draft (R1002): the request's row after it.
    void saveMovesTheRequestRow_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("row");
        QTest::newRow("new, drafted") << "R1001"
                                      << "X" << false << "Y/Y/-//saved/";
        QTest::newRow("new, verified") << "R1001"
                                       << "X" << true << "V/Y/verified/RAD01/saved/";
        QTest::newRow("draft, drafted again") << "R1002"
                                              << "Y" << false << "Y/Y/-//saved/";
        QTest::newRow("draft, verified") << "R1002"
                                         << "Y" << true << "V/Y/verified/RAD01/saved/";
    }
    void saveMovesTheRequestRow() {
        QFETCH(QString, request);
        QFETCH(QString, status);
        QFETCH(bool, verify);
        QFETCH(QString, row);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open(request, "XR", "2", "L0001", status);
        QVERIFY(w);
        rstatus::staff(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setText("CHEST PA\nThe lungs are clear, read at two.");
        (verify ? tst::ctl<QPushButton>(*w, "cmdSaveVerify") : tst::ctl<QPushButton>(*w, "cmdSave"))->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(requestRow(request.toLatin1().constData()), row);
        const db::Recordset who = db::open(
            "SELECT RadCode, TranscribedBy, EditedBy FROM tbVizivedurRequests WHERE RequestNum = ?", {request});
        QCOMPARE(who.text("RadCode"), QString("LD01"));
        QCOMPARE(status == "X" ? who.text("TranscribedBy") : who.text("EditedBy"), QString("RAD01"));
    }

    // A drafted result reopens from the status its request now carries: the
    // draft with its text, not a new empty result.
    void aDraftReopensAsTheDraft() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nDrafted before lunch.");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        rstatus::settle();
        const QString letter = db::open("SELECT Status FROM tbVizivedurRequests WHERE RequestNum = 'R1001'").text(0);
        frmResultEntry* again = rt::open("R1001", "XR", "2", "L0001", letter);
        QVERIFY(again);
        QCOMPARE(again->PropRequestStatus, QString("Y"));
        QVERIFY(tst::ctl<richtext::RichTextBox>(*again, "txtInterpretation")->Text().contains("Drafted before lunch."));
    }

    // A result save that fails leaves the request's row as it was.
    void aFailedSaveMovesNothing() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nNever stored.");
        tst::TestDb::exec("DROP TABLE tbBuildUserUpdateLog;\n"); // the audit row, last in the save, fails
        const auto restore = qScopeGuard([] {
            tst::TestDb::exec(
                "CREATE TABLE tbBuildUserUpdateLog (LogID {AUTOINC}, EmployeeID VARCHAR(20), Form VARCHAR(20), "
                "Remarks TEXT, LogDate {DATETIME});\n");
        });
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY(!host.shown.isEmpty());
        QCOMPARE(requestRow("R1001"), QString("W//-//-/"));
        QVERIFY(db::open("SELECT RequestNum FROM tbVizivedurResults WHERE RequestNum = 'R1001'").isEmpty());
    }

    // Releases: a print marks "1", an e-mail without charge "2", which never
    // replaces a "1"; the result row and the request row alike.
    void releaseMarksTheRequestRow() {
        db::execute("UPDATE tbVizivedurRequests SET Status = 'V', VerifyDate = ? WHERE RequestNum = 'R1003'",
                    {QDateTime(QDate(2026, 12, 9), QTime(12, 0))});
        auto released = [] {
            return db::
                open("SELECT COALESCE(q.isReleased, '') || '/' || COALESCE(r.isReleased, '') FROM tbVizivedurRequests q "
                     "JOIN tbCTResult r ON r.RequestNum = q.RequestNum WHERE q.RequestNum = 'R1003'")
                    .text(0);
        };
        db::call("spRadio_ReleaseResult", {"tbCTResult", "R1003", "L0001", "2"});
        QCOMPARE(released(), QString("2/2"));
        QVERIFY(common::SetResultReleased("R1003", "L0001", "VIZIVEDUR..tbCTResult"));
        QCOMPARE(released(), QString("1/1"));
        db::call("spRadio_ReleaseResult", {"tbCTResult", "R1003", "L0001", "2"});
        QCOMPARE(released(), QString("1/1"));
        // Another patient's number marks nothing.
        db::execute("UPDATE tbVizivedurRequests SET isReleased = NULL WHERE RequestNum = 'R1003'");
        db::call("spRadio_ReleaseResult", {"tbCTResult", "R1003", "L0002", "1"});
        QCOMPARE(
            db::open("SELECT COALESCE(isReleased, '') FROM tbVizivedurRequests WHERE RequestNum = 'R1003'").text(0),
            QString());
        QVERIFY_THROWS_EXCEPTION(
            db::Error, db::call("spRadio_ReleaseResult", {"tbCTResult; DELETE FROM tbMaster", "R1003", "L0001", "1"}));
    }

    // Removing a result (cancelled, or deleted as wrong) opens the request again.
    void removedResultReopensTheRequest_data() {
        QTest::addColumn<QString>("procedure");
        QTest::newRow("cancel") << "spRadio_CancelResult";
        QTest::newRow("wrong result") << "Radio_DeleteWrongResult";
    }
    void removedResultReopensTheRequest() {
        QFETCH(QString, procedure);
        db::execute("UPDATE tbVizivedurRequests SET Status = 'V', swfin = 'Y', VerifyDate = ?, VerifiedBy = 'LD01', "
                    "ResultDate = ?, isReleased = '1' WHERE RequestNum = 'R1003'",
                    {QDateTime(QDate(2026, 12, 9), QTime(12, 0)), QDateTime(QDate(2026, 12, 9), QTime(11, 30))});
        if (procedure == "spRadio_CancelResult") db::call(procedure, {"R1003", "CT"});
        else db::call(procedure, {"R1003", "CT", "L0001", "ADMIN", "wrong patient"});
        QCOMPARE(requestRow("R1003"), QString("X//-//-/"));
    }
};

RIS_TEST(TstResultRequestStatus)
#include "tst_resultrequeststatus.moc"
