// The cash assessment of an out-patient request: one number for all lines,
// readers' fees, ward rows, films by section, the counter, and a failure
// half-way that leaves nothing behind and gives the number back.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/OutPatientAssessment.h>

#include <QTest>

using charging::ChargeRequest;
using charging::RequestItem;

namespace {

// Builds one request line whose films are always {"1", "0", "2", ...}, so a stored X-ray row shows
// Film1 "1" and Film3 "2". A reader of "0" and a fee of "0" are the defaults that readersFee
// treats as no reader and no fee.
RequestItem line(const QString& dept, const QString& code, const QString& qty, const QString& amount,
                 const QString& reader = "0", const QString& fee = "0") {
    RequestItem l;
    l.Department = dept;
    l.Code = code;
    l.Quantity = qty;
    l.Amount = amount;
    l.Films = {"1", "0", "2", "", "", "", ""};
    l.Reader = reader;
    l.ReaderFee = fee;
    return l;
}

// The header shared by every case: the middle name carries an apostrophe, which the assessment
// stores as a backtick in "LAST, FIRST MIDDLE" order. WardRequest "RQ1" is the request number that
// wardRows seeds, so the ward rows can be matched to this request.
ChargeRequest request() {
    ChargeRequest q;
    q.Header.LastName = "DELA CRUZ";
    q.Header.FirstName = "JUAN";
    q.Header.MiddleName = "O'NEIL";
    q.Header.HospNum = "H100";
    q.Header.IdNum = "V200";
    q.Header.DoctorID = "0";
    q.Header.DoctorName = "OUTSIDE, DOC";
    q.Header.Reason = "cough";
    q.Header.WardRequest = "RQ1";
    return q;
}

// Sends the request with `acting` as the confirmed user; the assessment
// number, empty when refused.
QString send(ChargeRequest q, const QString& acting) {
    // q is taken by value, so setting ActingUser here leaves the caller's request unchanged; a
    // refused send returns an empty Number.
    q.Header.ActingUser = acting;
    return charging::SendForPayment(q).Number;
}

// Reads the first column of the first row as an int. It serves both COUNT(*) queries and the
// single-row counter table.
int count(const QString& sql, const db::Params& p = {}) { return db::open(sql, p).valueAt(0, 0).toInt(); }
// The next assessment number to hand out. The fresh department starts it at 1, a successful send
// moves it to 2, and a refusal or a failure leaves it where it was.
int counter() { return count("SELECT AssessmentNum FROM tbAssessmentNum"); }

// Two ward rows for the same visit, one under request RQ1 (the header's WardRequest) and one under
// RQ9, plus a logbook row for RQ1. Only the RQ1 rows may change when the assessment is sent.
void wardRows() {
    tst::TestDb::exec(
        "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, RecordStatus) "
        "VALUES ('RQ1', 'V200', 'X1', 'XR', '');\n"
        "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, RecordStatus) "
        "VALUES ('RQ9', 'V200', 'X2', 'XR', '');\n"
        "INSERT INTO tbNurseLogbook (RequestNum, IdNum, ItemID, RevenueID) VALUES ('RQ1', 'V200', 'X1', 'XR');\n");
}

} // namespace

// Drives charging::SendForPayment directly and checks what reaches tbCashAssessment, the ward
// tables, the audit log and the number counter.
class TstOutPatientAssessment : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each case starts from the fixture's
    // fresh department with its counter at 1 and empty charge tables.
    void init() { optest::freshDepartment(); }

    // Three lines are sent: an exam with a reader's fee, a line with an empty code, and a second
    // exam with quantity 2. Three rows are expected: the empty-code line adds nothing, and the fee
    // row sits right after its exam. The number "XR1" is the section prefix followed by the
    // counter value 1.
    void linesReaderFeesAndWardRowsUnderOneNumber() {
        wardRows();
        ChargeRequest q = request();
        q.Lines << line("XR", "X1", "1", "350", "D1", "150.00") << line("XR", "", "", "")
                << line("XR", "X2", "2", "800");
        // The lines and the audit row name the confirmed user; the reader's fee the logged-in one.
        const QString number = send(q, "AD9");
        QCOMPARE(number, QString("XR1"));
        QCOMPARE(counter(), 2);
        // ORDER BY AssessID reads the rows back in the order they were inserted, which is what the
        // items list below depends on.
        db::Recordset r = db::open("SELECT RefNum, ItemID, Quantity, Amount, IsDoctorFee, PatientName, TransDate, "
                                   "ReaderID, UserID, Film1, Film3 FROM tbCashAssessment ORDER BY AssessID");
        QCOMPARE(r.rowCount(), 3);
        QStringList items;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r.textAt(i, "RefNum"), number);
            // The day sent, at the server's time of the assessment.
            QCOMPARE(r.textAt(i, "TransDate").left(16), QString("2026-12-12 09:30"));
            QCOMPARE(r.textAt(i, "PatientName"), QString("DELA CRUZ, JUAN O`NEIL"));
            // Each entry is ItemID/IsDoctorFee/UserID. The fee row is keyed by the reader (D1),
            // flagged 1, and carries U1 instead of the acting AD9.
            items << r.textAt(i, "ItemID") + "/" + r.textAt(i, "IsDoctorFee") + "/" + r.textAt(i, "UserID");
        }
        QCOMPARE(items, (QStringList{"X1/0/AD9", "D1/1/U1", "X2/0/AD9"}));
        // Column 3 of the select list is Amount. The fee row holds the line's ReaderFee of 150,
        // and X2 keeps its 800 as sent, not multiplied by its quantity of 2.
        QCOMPARE(r.valueAt(1, 3).toDouble(), 150.0);
        QCOMPARE(r.valueAt(2, 3).toDouble(), 800.0);
        QCOMPARE(r.textAt(0, "Film3"), QString("2"));
        // The ward's rows of the line now carry the number; another request's row is untouched.
        QCOMPARE(count("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum = ? AND RecordStatus = 'X' "
                       "AND Revoke_UserID = 'U1'",
                       {number}),
                 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum = 'RQ9' AND RecordStatus = ''"),
                 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbNurseLogbook WHERE RequestNum = ? AND ProcessBy = 'U1'", {number}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = 'ASSESSMENT ENTRY; HOSPNUM:H100' "
                       "AND EmployeeID = 'AD9'"),
                 1);
    }

    // The slip of a sent request lists each line as the window showed it:
    // an exam by its price-list name, a supply by the item master's, a
    // doctor's fee and a reader's fee by the doctor's name.
    void theSlipDescribesEachLineAsTheWindowShowsIt_data() {
        QTest::addColumn<QStringList>("entry"); // department, code, reader
        QTest::addColumn<QStringList>("slip"); // item, description of each slip line
        QTest::newRow("exam") << QStringList{"XR", "X1", "0"} << QStringList{"X1", "CHEST PA"};
        QTest::newRow("supply") << QStringList{"CS", "1001", "0"} << QStringList{"1001", "SYRINGE 5CC"};
        QTest::newRow("doctor's fee") << QStringList{"MD", "D7", "0"} << QStringList{"D7", "PROF. FEE: DR. REYES, ANA"};
        QTest::newRow("reader's fee") << QStringList{"XR", "X1", "D7"}
                                      << QStringList{"X1", "CHEST PA", "D7", "DR. REYES, ANA"};
        QTest::newRow("code unknown to every list") << QStringList{"CS", "9999", "0"} << QStringList{"9999", "9999"};
    }
    void theSlipDescribesEachLineAsTheWindowShowsIt() {
        QFETCH(QStringList, entry);
        QFETCH(QStringList, slip);
        tst::TestDb::exec(
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA) VALUES ('XR', 'X1', 'CHEST PA', 350);\n"
            "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1001', 'SYRINGE 5CC');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, radiologist) VALUES ('D7', 'REYES', 'ANA', 'Y');\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN');\n");
        ChargeRequest q = request();
        q.Lines << line(entry[0], entry[1], "1", "350", entry[2], entry[2] == "0" ? "0" : "150");
        const QString number = send(q, "U1");
        QVERIFY(!number.isEmpty());
        const db::Recordset r = db::call("spRadio_ChargeSlipLines", {number});
        QStringList printed;
        for (int i = 0; i < r.rowCount(); ++i) printed << r.textAt(i, "ItemID") << r.textAt(i, "Description");
        QCOMPARE(printed, slip);
    }

    // A code of only spaces counts as no code, so the request is refused before anything is
    // written. The counter stays at 1, and neither charge rows nor an audit row appear.
    void aRequestWithoutCodedLinesTakesNoNumber() {
        ChargeRequest q = request();
        q.Lines << line("XR", "  ", "1", "10");
        q.Header.ActingUser = "U1";
        const charging::SaveOutcome sent = charging::SendForPayment(q);
        QVERIFY(sent.refusal);
        QCOMPARE(sent.refusal->kind, charging::SaveRefusal::NoEntries);
        QCOMPARE(sent.refusal->message, QString("There are no entries to be saved."));
        QCOMPARE(sent.Number, QString());
        QCOMPARE(counter(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashAssessment"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
    }

    // The second line's quantity "abc" makes the save throw db::Error after the first line and its
    // fee were already handled. The checks then show that the counter, the charge rows, the ward
    // marks and the logbook are all unchanged.
    void aFailureHalfWayLeavesNothingAndTheNumberIsNotBurnt() {
        wardRows();
        ChargeRequest q = request();
        q.Lines << line("XR", "X1", "1", "350", "D1", "150") << line("XR", "X2", "abc", "800");
        QVERIFY_THROWS_EXCEPTION(db::Error, send(q, "U1"));
        QCOMPARE(counter(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashAssessment"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RecordStatus = 'X'"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbNurseLogbook WHERE ProcessBy IS NOT NULL"), 0);
        // The corrected request gets the same number, once.
        q.Lines[1].Quantity = "2";
        // With the quantity fixed, the same number XR1 is handed out. Two non-fee rows mean the
        // failed attempt left no duplicates behind.
        QCOMPARE(send(q, "U1"), QString("XR1"));
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashAssessment WHERE IsDoctorFee = '0'"), 2);
    }

    void numbersAlreadySavedAreSkipped() {
        // An existing row already holds RefNum XR1, so the counter value 1 is passed over and XR2
        // is used. The counter then reads 3, past both numbers.
        tst::TestDb::exec("INSERT INTO tbCashAssessment (RefNum) VALUES ('XR1');");
        ChargeRequest q = request();
        q.Lines << line("XR", "X1", "1", "350");
        QCOMPARE(send(q, "U1"), QString("XR2"));
        QCOMPARE(counter(), 3);
    }

    // feeRows is the number of IsDoctorFee '1' rows expected. readerSent is the ReaderID on the
    // exam row, which is empty when the reader is "0" and no fee is given.
    void readersFee_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<int>("feeRows");
        QTest::addColumn<QString>("readerSent");
        QTest::newRow("no reader, no fee") << "0"
                                           << "0" << 0 << "";
        // Without a reader, a fee still makes a fee row, and the exam row then records ReaderID
        // "0" rather than an empty one.
        QTest::newRow("no reader but a fee") << "0"
                                             << "50" << 1 << "0";
        // A fee of 0 is no fee: no 0.00 row for the cashier.
        QTest::newRow("a reader without fee") << "D1"
                                              << "0" << 0 << "D1";
        QTest::newRow("a reader with a 0.00 fee") << "D1"
                                                  << "0.00" << 0 << "D1";
        QTest::newRow("a reader with an empty fee") << "D1"
                                                    << "" << 0 << "D1";
        QTest::newRow("a reader with fee") << "D1"
                                           << "75.50" << 1 << "D1";
    }
    void readersFee() {
        QFETCH(QString, reader);
        QFETCH(QString, fee);
        QFETCH(int, feeRows);
        QFETCH(QString, readerSent);
        ChargeRequest q = request();
        q.Lines << line("XR", "X1", "1", "350", reader, fee);
        // The returned number is ignored; the checks below read the table directly.
        send(q, "U1");
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashAssessment WHERE IsDoctorFee = '1'"), feeRows);
        // .text reads the first row, which is the only exam row sent.
        QCOMPARE(db::open("SELECT ReaderID FROM tbCashAssessment WHERE IsDoctorFee = '0'").text("ReaderID"),
                 readerSent);
    }

    // The session is switched to the CT section, so the number takes the CT prefix. The films that
    // line() always attaches must still arrive as NULL.
    void filmsTravelOnlyForXray() {
        session().CurrentDeptForm = "CTSCAN";
        session().CurrentRevenueID = "CT";
        ChargeRequest q = request();
        q.Lines << line("CT", "C1", "1", "5000");
        QCOMPARE(send(q, "U1"), QString("CT1"));
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashAssessment WHERE Film1 IS NULL AND Film3 IS NULL"), 1);
    }
};

RIS_TEST(TstOutPatientAssessment)
#include "tst_outpatientassessment.moc"
