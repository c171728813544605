// A ward request, a booking or an official receipt's paid items handed into
// charges twice, by two workstations at once or by one window opened before
// the other saved: whichever save comes first charges it, every later one is
// refused naming the request and writes nothing. Each path that takes a ward
// request, a booking or a receipt: the in-patient and out-patient saves, the
// sending for payment, and the two saves of a booking.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeSave.h>
#include <charging/OutPatientAssessment.h>
#include <db/db.h>

#include <QScopeGuard>
#include <QTest>

using namespace charging;

// Named: the unity build compiles the folder's tests together.
namespace handedover {

enum class Path {
    InPatientWard,
    OutPatientWard,
    SendWard,
    InPatientBooking,
    OutPatientBooking,
    InPatientReceipt,
    OutPatientReceipt
};

struct Exam {
    const char *code, *name;
};
const Exam kExams[] = {{"X1", "CHEST PA"}, {"X2", "SKULL APL"}, {"X3", "PELVIS AP"}};

bool inPatient(Path p) {
    return p == Path::InPatientWard || p == Path::InPatientBooking || p == Path::SendWard ||
           p == Path::InPatientReceipt;
}
bool booking(Path p) { return p == Path::InPatientBooking || p == Path::OutPatientBooking; }
bool receipt(Path p) { return p == Path::InPatientReceipt || p == Path::OutPatientReceipt; }

// The department, the admission 7001 and the visit V200 of patient H100,
// and what the path hands over: ward request W1 of the three exams, a
// booking of each, or the three paid under receipt OR500.
void fixture(Path p) {
    optest::freshDepartment(true);
    tst::TestDb::exec("INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
                      "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN');\n"
                      "INSERT INTO tbPatient (IdNum, HospNum) VALUES ('7001', 'H100');\n"
                      "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) "
                      "VALUES ('V200', 'H100', '2026-12-12 08:00:00', 'A');\n");
    const QString idNum = inPatient(p) ? "7001" : "V200";
    for (const Exam& e : kExams) {
        db::execute("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA) VALUES ('XR', ?, ?, 300)",
                    {e.code, e.name});
        if (receipt(p))
            db::execute("INSERT INTO tbCashCommunicationFile (ORNum, HospNum, IdNum, ItemID, RevenueID, Amount, "
                        "RecordStatus) VALUES ('OR500', 'H100', ?, ?, 'XR', 300, '')",
                        {idNum, e.code});
        else if (booking(p))
            db::execute("INSERT INTO tbRadioSchedule (IDNum, HospNum, RevenueID, ItemID, ScheduleDate, Status) "
                        "VALUES (?, 'H100', 'XR', ?, ?, '')",
                        {idNum, e.code, QDateTime(QDate(2026, 12, 12), QTime(10, 0))});
        else
            db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, "
                        "RecordStatus) VALUES ('W1', ?, ?, 'XR', 300, '')",
                        {idNum, e.code});
    }
    session().RequestFromList = p == Path::InPatientWard ? "1" : "0";
}

// The request as the window that took it over saves it.
ChargeRequest request(Path p) {
    ChargeRequest q;
    ChargeHeader& h = q.Header;
    h.LastName = "DELA CRUZ";
    h.FirstName = "JUAN";
    h.HospNum = "H100";
    h.IdNum = inPatient(p) ? "7001" : "V200";
    h.DoctorID = "0";
    h.DoctorName = "NONE";
    h.ActingUser = "U1";
    q.Flags.NursingRequest = !booking(p) && !receipt(p);
    q.Flags.SchedRequest = booking(p);
    q.Flags.WardLines = q.Flags.NursingRequest;
    if (q.Flags.NursingRequest) h.WardRequest = "W1";
    if (receipt(p)) h.Receipt = "OR500";
    const db::Recordset bookings = db::open("SELECT ScheduleID, ItemID FROM tbRadioSchedule ORDER BY ItemID");
    for (int i = 0; i < 3; ++i) {
        RequestItem l;
        l.Department = "XR";
        l.Code = kExams[i].code;
        l.Exam = kExams[i].name;
        l.Price = l.Amount = "300.00";
        l.Quantity = "1";
        l.Row = i + 1;
        if (p == Path::InPatientBooking) h.BookedItems << l.Code;
        else if (p == Path::OutPatientBooking) l.Reference = "S" + bookings.textAt(i, "ScheduleID");
        else if (!receipt(p)) l.Reference = "W1";
        q.Lines << l;
    }
    return q;
}

SaveOutcome save(Path p, const ChargeRequest& q) {
    switch (p) {
    case Path::InPatientWard:
    case Path::InPatientBooking:
    case Path::InPatientReceipt: return SaveInPatientRequest(q);
    case Path::OutPatientWard:
    case Path::OutPatientBooking:
    case Path::OutPatientReceipt: return SaveOutPatientRequest(q);
    case Path::SendWard: break;
    }
    return SendForPayment(q);
}

int count(const QString& sql) { return db::open(sql).valueAt(0, 0).toInt(); }

} // namespace handedover

using handedover::Path;
namespace ho = handedover;
Q_DECLARE_METATYPE(Path)

class TstHandedOverTwice : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { db::Connection::setServerNowForTests({}); }

    void chargedOnceByTwoWorkstations_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("charged"); // counts what the path writes per exam
        QTest::addColumn<QString>("taken"); // counts what it took
        QTest::addColumn<QString>("named"); // what the refusal names
        const QString charges = "SELECT COUNT(*) FROM tbRadioCharges WHERE LineKind = 'C'";
        const QString wardLines = "SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RecordStatus = 'X'";
        const QString bookings = "SELECT COUNT(*) FROM tbRadioSchedule WHERE Status = 'X'";
        const QString paidLines = "SELECT COUNT(*) FROM tbCashCommunicationFile WHERE RecordStatus IN ('C', 'X')";
        QTest::newRow("in-patient, ward request") << Path::InPatientWard << charges << wardLines << "W1";
        QTest::newRow("out-patient, ward request") << Path::OutPatientWard << charges << wardLines << "W1";
        QTest::newRow("send for payment, ward request")
            << Path::SendWard << "SELECT COUNT(*) FROM tbCashAssessment" << wardLines << "W1";
        QTest::newRow("in-patient, booking") << Path::InPatientBooking << charges << bookings << "CHEST PA";
        QTest::newRow("out-patient, booking") << Path::OutPatientBooking << charges << bookings << "CHEST PA";
        QTest::newRow("in-patient, receipt") << Path::InPatientReceipt << charges << paidLines << "OR500";
        QTest::newRow("out-patient, receipt") << Path::OutPatientReceipt << charges << paidLines << "OR500";
    }
    // The first workstation's save is still open when the second saves the
    // same request on its own connection; then a window opened before both
    // saves the request a third time.
    void chargedOnceByTwoWorkstations() {
        QFETCH(Path, path);
        QFETCH(QString, charged);
        QFETCH(QString, taken);
        QFETCH(QString, named);
        ho::fixture(path);
        const ChargeRequest q = ho::request(path);
        db::Connection& mine = db::connection();
        SaveOutcome second;
        {
            db::Transaction t(mine);
            const SaveOutcome first = ho::save(path, q);
            QVERIFY2(first.saved(), qPrintable(first.refusal ? first.refusal->message : QString()));
            const QString failure = tst::TestDb::secondWorkstation(t, [&](db::Connection& c) {
                db::setConnection(&c);
                const auto back = qScopeGuard([&] { db::setConnection(&mine); });
                second = ho::save(path, q);
            });
            QCOMPARE(failure, QString());
        }
        QVERIFY(second.refusal);
        QCOMPARE(second.refusal->kind, SaveRefusal::TakenMeanwhile);
        QVERIFY2(second.refusal->message.contains(named), qPrintable(second.refusal->message));
        QCOMPARE(second.refusal->line, 0);
        const SaveOutcome third = ho::save(path, q);
        QVERIFY(third.refusal);
        QCOMPARE(third.refusal->kind, SaveRefusal::TakenMeanwhile);
        QCOMPARE(ho::count(charged), 3);
        QCOMPARE(ho::count(taken), 3);
    }

    // Two rows of the same exam of the ward request (the nurse asked for
    // it twice): the one save that takes the request is not refused by its
    // own second row.
    void theSameExamOnTwoRowsIsTakenOnce() {
        ho::fixture(Path::InPatientWard);
        db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
                    "VALUES ('W1', '7001', 'X1', 'XR', 300, '')");
        ChargeRequest q = ho::request(Path::InPatientWard);
        q.Lines << q.Lines.first();
        const SaveOutcome saved = SaveInPatientRequest(q);
        QVERIFY2(saved.saved(), qPrintable(saved.refusal ? saved.refusal->message : QString()));
        QCOMPARE(ho::count("SELECT COUNT(*) FROM tbRadioCharges WHERE LineKind = 'C'"), 4);
        QCOMPARE(ho::count("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RecordStatus = 'X'"), 4);
    }

    // A receipt's save marks each paid item once: the same exam on two rows
    // is not refused by its own second row, and an exam the receipt does not
    // hold is charged as before.
    void aReceiptsSaveTakesEachPaidItemOnce() {
        ho::fixture(Path::OutPatientReceipt);
        db::execute("DELETE FROM tbCashCommunicationFile WHERE ItemID = 'X3'");
        ChargeRequest q = ho::request(Path::OutPatientReceipt);
        q.Lines << q.Lines.first();
        const SaveOutcome saved = SaveOutPatientRequest(q);
        QVERIFY2(saved.saved(), qPrintable(saved.refusal ? saved.refusal->message : QString()));
        QCOMPARE(ho::count("SELECT COUNT(*) FROM tbRadioCharges WHERE LineKind = 'C'"), 4);
        QCOMPARE(ho::count("SELECT COUNT(*) FROM tbCashCommunicationFile WHERE RecordStatus = 'X'"), 2);
    }
};

RIS_TEST(TstHandedOverTwice)
#include "tst_handedovertwice.moc"
