// The activity log of a login session, the e-mail check, the result-entry
// ongoing mark and a location's inventory type.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/clsFunction.h>
#include <db/db.h>
#include <session/session.h>

#include <QTest>

using tst::TestDb;

namespace {
// A missing row returns "<no row>", so it fails the comparison visibly instead of matching an
// empty Remarks; the sequence string is passed as an integer parameter.
QString remarksOf(const QString& employee, const QString& seq) {
    db::Recordset r = db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE EmployeeID = ? AND logsequence = ?",
                               {employee, seq.toLongLong()});
    return r.isEmpty() ? QString("<no row>") : r.text("Remarks");
}
} // namespace

// Each case runs on a fresh demo database logged in as RAD01, with the server clock pinned so
// logout stamps can be compared exactly.
class TstActivityLog : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        db::Connection::setServerNowForTests(QDateTime(QDate(2025, 4, 21), QTime(9, 0)));
    }

    // Two hundred remarks cycle through four forms containing apostrophes, an ampersand, double
    // quotes and a quote-semicolon-DELETE text. All of them must be appended, in order, to the one
    // session row after the "LogIn:" prefix written when the session opens.
    void everyRemarkOfALongSessionIsKeptWithItsApostrophes() {
        const QString seq = common::OpenLoginSession("RAD01");
        // The first session in an empty table gets sequence 1.
        QCOMPARE(seq, QString("1"));
        QString expected = "LogIn:";
        for (int i = 0; i < 200; ++i) {
            QString remark;
            switch (i % 4) {
            case 0: remark = "Click Patient's &Ledger; "; break;
            case 1: remark = QString("Open Doctor's Title and Position %1; ").arg(i); break;
            case 2: remark = "Click Save'); DELETE FROM tbVizivedur_UserLogin; --; "; break;
            default: remark = QString("Exit \"Pending\" Request Form %1; ").arg(i); break;
            }
            ActivityLog().Update_LogFile("RAD01", remark);
            expected += remark;
        }
        QCOMPARE(remarksOf("RAD01", seq), expected);
        // The row count staying at 1 shows the DELETE text was stored as text and not run.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedur_UserLogin").toInt("n"), 1);
    }

    // Opening a second time returns the same sequence. Closing stamps LogOutDate with the pinned
    // server time and empties the session's LogSequence. The next open gets the following
    // sequence, and each row holds only the remarks made during its own session.
    void oneRowPerLoginClosedAtLogout() {
        const QString first = common::OpenLoginSession("RAD01");
        // The start-up records the session a second time: still one row.
        QCOMPARE(common::OpenLoginSession("RAD01"), first);
        ActivityLog().Update_LogFile("RAD01", "Open A; ");
        common::CloseLoginSession();
        db::Recordset closed =
            db::open("SELECT LogOutDate FROM tbVizivedur_UserLogin WHERE logsequence = ?", {first.toLongLong()});
        QCOMPARE(closed.text("LogOutDate"), QString("2025-04-21 09:00:00"));
        QVERIFY(session().LogSequence.isEmpty());

        const QString second = common::OpenLoginSession("RAD01");
        QCOMPARE(second.toInt(), first.toInt() + 1);
        ActivityLog().Update_LogFile("RAD01", "Open B; ");
        QCOMPARE(remarksOf("RAD01", first), QString("LogIn:Open A; "));
        QCOMPARE(remarksOf("RAD01", second), QString("LogIn:Open B; "));
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedur_UserLogin").toInt("n"), 2);
    }

    // Row 7 is open with no logout. The new session takes sequence 8, one past the highest, and
    // the remark goes to 8 while 7 keeps its text.
    void remarksGoToThisSessionNotToAStaleOpenRow() {
        // A row left open by a workstation that ended without logging out.
        db::execute(
            "INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'RAD01', 'old; ')");
        const QString seq = common::OpenLoginSession("RAD01");
        QCOMPARE(seq, QString("8"));
        ActivityLog().Update_LogFile("RAD01", "Open Result Entry; ");
        QCOMPARE(remarksOf("RAD01", "7"), QString("old; "));
        QCOMPARE(remarksOf("RAD01", seq), QString("LogIn:Open Result Entry; "));
    }

    // The remark follows its employee ID, not the current session: the RAD01 session is open, yet
    // TECH01's remark lands in TECH01's row 20, which started empty.
    void anotherEmployeesRemarkGoesToThatEmployeesOpenRow() {
        common::OpenLoginSession("RAD01");
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (20, 'TECH01', '')");
        ActivityLog().Update_LogFile("TECH01", "Tried opening cancel result.; ");
        QCOMPARE(remarksOf("TECH01", "20"), QString("Tried opening cancel result.; "));
    }

    // With recording on, a remark for an employee with no row still sends
    // sp_Radio_UpdateLogRemarks as its first statement, and no row is created.
    void noOpenRowAndFailuresNeverRaiseNorErase() {
        db::Connection& c = TestDb::connection();
        c.setRecording(true);
        ActivityLog().Update_LogFile("ADMIN", "Open Settings; "); // no row at all
        QVERIFY(!c.sent().isEmpty());
        QCOMPARE(c.sent().first().kind, db::Sent::Call);
        QCOMPARE(c.sent().first().text, QString("sp_Radio_UpdateLogRemarks"));
        c.setRecording(false);
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedur_UserLogin").toInt("n"), 0);

        const QString seq = common::OpenLoginSession("RAD01");
        ActivityLog().Update_LogFile("RAD01", "One; ");
        // Without a connection, neither log call throws, and "Lost; " is never stored.
        db::setConnection(nullptr); // the connection is gone
        ActivityLog().Update_LogFile("RAD01", "Lost; ");
        ActivityLog().NewLog_Update_LogFile({"RAD01", "N1", "", "", "", "", ""});
        db::setConnection(&c);
        // An empty remark appends nothing, so the row reads One then Two.
        ActivityLog().Update_LogFile("RAD01", "");
        ActivityLog().Update_LogFile("RAD01", "Two; ");
        QCOMPARE(remarksOf("RAD01", seq), QString("LogIn:One; Two; "));
    }

    void firstSessionRowOfAnEmptyTableGetsSequenceOne() {
        // Called directly, the procedure numbers its first row 1 on an empty table and its next
        // row 2.
        db::Recordset r = db::call("SP_Vizivedur_UserLogin", {"", "ADMIN", "LogIn:", "4/21/2025 9:00:00 AM", ""});
        QCOMPARE(r.text("LogSequence"), QString("1"));
        r = db::call("SP_Vizivedur_UserLogin", {"1", "RAD01", "LogIn:", "x", ""});
        QCOMPARE(r.text("LogSequence"), QString("2"));
    }

    void newLogInsertsOneRowOfTheSevenValues() {
        // The seven values make one row, with the first two going to EmployeeID and RequestNum.
        ActivityLog().NewLog_Update_LogFile({"RAD01", "NR0001", "", "", "", "", ""});
        db::Recordset r = db::open("SELECT EmployeeID, RequestNum, Remarks5 FROM tbVizivedurLogRemarks");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("EmployeeID"), QString("RAD01"));
        QCOMPARE(r.text("RequestNum"), QString("NR0001"));
    }

    // Accepted forms include a trailing full stop and underscores. Blanks, punctuation, quotes,
    // control characters, line breaks and the Unicode line separator are all rejected. The length
    // limit sits between 254 and 255 characters.
    void validEmail_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("shortest") << "a@b.c" << true;
        QTest::newRow("usual") << "juan.cruz-2@demo-hospital.com.ph" << true;
        QTest::newRow("trailing full stop") << "a@b.c." << true;
        QTest::newRow("underscore") << "a_b@c.d" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("at first") << "@b.c" << false;
        QTest::newRow("no at") << "ab.c" << false;
        QTest::newRow("domain without dot") << "a@bc" << false;
        QTest::newRow("dot right after at") << "a@.bc" << false;
        QTest::newRow("nothing after dot") << "a@bc." << false;
        QTest::newRow("two ats") << "a@b@c.d" << false;
        QTest::newRow("double dot") << "a..b@c.d" << false;
        QTest::newRow("double dot in domain") << "a@b..c" << false;
        QTest::newRow("blank") << "a b@c.d" << false;
        QTest::newRow("comma") << "a,b@c.d" << false;
        QTest::newRow("apostrophe") << "o'neil@c.d" << false;
        QTest::newRow("backslash") << "a\\b@c.d" << false;
        QTest::newRow("double quote") << "\"a\"@c.d" << false;
        QTest::newRow("semicolon") << "a@c.d;" << false;
        // What would end an SMTP command or a header line, or flood it.
        QTest::newRow("CR LF and a command") << "a@b.c\r\nRCPT TO:<evil@x.y>" << false;
        QTest::newRow("LF") << "a@b.c\nBcc: evil@x.y" << false;
        QTest::newRow("tab") << "a\t@b.c" << false;
        QTest::newRow("NUL") << QString("a@b.c") + QChar(0) << false;
        QTest::newRow("line separator") << QString("a@b.c") + QChar(0x2028) << false;
        // 250 letters plus "@b.c" is 254 characters, the longest accepted; one more letter reaches
        // 255, which is rejected.
        QTest::newRow("254 characters") << QString(250, 'a') + "@b.c" << true;
        QTest::newRow("255 characters") << QString(251, 'a') + "@b.c" << false;
        QTest::newRow("10,000 characters") << QString(9990, 'a') + "@b.c" << false;
    }
    void validEmail() {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        // A fresh clsFunction per row, so no row depends on an earlier one.
        clsFunction f;
        QCOMPARE(f.ValidEmail(address), valid);
    }

    // The revenue rows point at request tables that are never created, yet the mark is read and
    // written on tbVizivedurRequests. The session's current section (CT) does not decide which
    // request is marked; the revenue argument does.
    void ongoingMarkIsOnTheRequestRowOfItsOwnSection() {
        // The revenue rows name per-section request tables that do not exist:
        // the mark is still written where the work-list reads it.
        TestDb::exec(
            "UPDATE tbVizivedurRevenues SET RequestTableName = 'tbXRRequest' WHERE RevenueID = 'XR';\n"
            "UPDATE tbVizivedurRevenues SET RequestTableName = 'tbCTRequest' WHERE RevenueID = 'CT';\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, Status) VALUES ('R1', 'XR', 'H1', 'W');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, Status) VALUES ('R2', 'CT', 'H1', 'W');\n");
        session().CurrentRevenueID = "CT";
        // COALESCE makes an unset mark read as "".
        auto mark = [](const char* request) {
            return db::open("SELECT COALESCE(isResultOngoing, '') FROM tbVizivedurRequests WHERE RequestNum = ?",
                            {request})
                .text(0);
        };
        clsFunction f;
        // "N" means not marked for this user; a marked request returns the marking user's code.
        QCOMPARE(f.isRequestOngoing("R1", "H1", "XR", "RAD01"), QString("N"));
        f.UpdateRequestAsOngoingResult("R1", "H1", "XR", "RAD01");
        QCOMPARE(mark("R1"), QString("RAD01"));
        QCOMPARE(mark("R2"), QString(""));
        // The X-ray request is found marked although CT is current; not under another section.
        QCOMPARE(f.isRequestOngoing("R1", "H1", "XR", "RAD01"), QString("RAD01"));
        QCOMPARE(f.isRequestOngoing("R1", "H1", "CT", "RAD01"), QString("N"));
        // Marked by this user, asked by another: "N".
        QCOMPARE(f.isRequestOngoing("R1", "H1", "XR", "TECH01"), QString("N"));
        // Another patient's number marks nothing.
        f.UpdateRequestAsOngoingResult("R2", "H9", "CT", "RAD01");
        QCOMPARE(mark("R2"), QString(""));
        // Another user's code as tag clears the mark.
        f.UpdateRequestAsOngoingResult("R1", "H1", "XR", "TECH01");
        QCOMPARE(mark("R1"), QString(""));
        // Marking never changes the session's current section.
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        // An unknown revenue code changes nothing.
        f.UpdateRequestAsOngoingResult("R1", "H1", "ZZ", "RAD01");
        QCOMPARE(mark("R1"), QString(""));
        QCOMPARE(f.isRequestOngoing("R1", "H1", "ZZ", "RAD01"), QString("N"));
    }

    // The revenue row's table name carries a second statement. The mark still works, and the
    // unchanged user count shows the name was not run as SQL.
    void aRequestTableNameOfTheRevenueRowNeverReachesTheStatement() {
        TestDb::exec(
            "UPDATE tbVizivedurRevenues SET RequestTableName = 'tbVizivedur_UserLogin; DELETE FROM tbPasswordMain' "
            "WHERE RevenueID = 'XR';\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, Status) VALUES ('R1', 'XR', 'H1', 'W');\n");
        session().CurrentRevenueID = "XR";
        const int users = db::open("SELECT COUNT(*) AS n FROM tbPasswordMain").toInt("n");
        clsFunction f;
        f.UpdateRequestAsOngoingResult("R1", "H1", "XR", "RAD01");
        QCOMPARE(f.isRequestOngoing("R1", "H1", "XR", "RAD01"), QString("RAD01"));
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbPasswordMain").toInt("n"), users);
    }

    void inventoryTypeOfALocation() {
        TestDb::exec(
            "INSERT INTO tbInvLocation (LocationID, Description, InventoryType) VALUES ('T20', 'PHARMACY', 'PH');\n"
            "INSERT INTO tbInvLocation (LocationID, Description) VALUES ('T21', 'CSR');");
        clsFunction f;
        // The location ID is trimmed before lookup. A null InventoryType and an unknown location
        // both give "".
        QCOMPARE(f.Get_InventoryType("  T20 "), QString("PH"));
        QCOMPARE(f.Get_InventoryType("T21"), QString(""));
        QCOMPARE(f.Get_InventoryType("99"), QString(""));
    }
};

RIS_TEST(TstActivityLog)
#include "tst_activitylog.moc"
