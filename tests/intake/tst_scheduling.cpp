// Exam scheduling as the department books ahead: exam lines added with the
// date check and duplicate refusal, a booking saved line by line (refused
// without a patient or a line), the list by date range, a booking cancelled
// after confirmation, and a booking taken into the request windows; the
// out-patient window's save takes only the booking it charged.
#include "support/controls.h"
#include "charging/inpatientfixture.h"
#include "charging/savefixture.h"
#include "charging/outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/frmInPatient.h>
#include <charging/ScheduleOpener.h>
#include <charging/frmOutPatient.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>
#include <intake/frmScheduling.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

using charging::frmInPatient;
using charging::frmOutPatient;
using intake::frmScheduling;

namespace {

// Writes a booking straight into tbRadioSchedule without going through the window, so each test
// can start from known bookings; every row gets doctor D7, and the status defaults to an empty
// string for an open booking.
void book(const QString& idNum, const QString& hospNum, const QString& dept, const QString& item, const QDateTime& when,
          const QString& status = {}) {
    db::execute("INSERT INTO tbRadioSchedule (IDNum, HospNum, RevenueID, ItemID, ScheduleDate, Status, DoctorID) "
                "VALUES (?, ?, ?, ?, ?, ?, 'D7')",
                {idNum, hospNum, dept, item, when, status});
}

// Reads back every booking of one patient as "RevenueID/ItemID/Status" in ScheduleID order.
// COALESCE makes a NULL status read the same as an empty one, so an open booking always shows as,
// for example, "XR/X1/".
QStringList statuses(const QString& idNum) {
    const db::Recordset r = db::open("SELECT RevenueID, ItemID, COALESCE(Status, '') AS Status FROM tbRadioSchedule "
                                     "WHERE IDNum = ? ORDER BY ScheduleID",
                                     {idNum});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.textAt(i, "RevenueID") + "/" + r.textAt(i, "ItemID") + "/" + r.textAt(i, "Status");
    return out;
}

} // namespace

// Each test opens a fresh scheduling window through init; host_ records the messages the windows
// show and answers their prompts and modal dialogs as each test scripts them.
class TstScheduling : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // Does not own the form. It is fetched again by open() and must not be used after cleanup
    // unloads the forms.
    frmScheduling* w = nullptr;

    // Flushing the deferred deletions after Unload destroys the old form before instance() is
    // asked for the window again, so no state carries over from a previous test.
    void open() {
        frmScheduling::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmScheduling::instance();
    }
    // Fills the exam code, name and date, then presses Add. The time comes from whatever
    // dtSchedTime already holds, so tests that check the time set it first.
    void addExam(const QString& code, const QString& name, const QDate& day) {
        tst::ctl<QLineEdit>(*w, "txtExamID")->setText(code);
        tst::ctl<QLineEdit>(*w, "txtExam")->setText(name);
        tst::ctl<QDateEdit>(*w, "dtSchedDate")->setDate(day);
        w->cmdAddGrid_Click();
    }
    // Searches grdSchedule from row 1, matching the ID number in column 4 and the item in column
    // 8. It returns -1 when no row matches, which tests use to show that a booking is left out of
    // the list.
    int rowOf(const QString& idNum, const QString& item) {
        for (int r = 1; r < tst::ctl<grid::FlexGrid>(*w, "grdSchedule")->Rows(); ++r)
            if (tst::ctl<grid::FlexGrid>(*w, "grdSchedule")->TextMatrix(r, 4) == idNum &&
                tst::ctl<grid::FlexGrid>(*w, "grdSchedule")->TextMatrix(r, 8) == item)
                return r;
        return -1;
    }
    // Moves the current row and then runs the click handler, which is what enables cmdRevoke for
    // the picked booking.
    void pick(int row) {
        tst::ctl<grid::FlexGrid>(*w, "grdSchedule")->setRow(row);
        w->grdSchedule_Click();
    }

private slots:
    // Builds the department, admissions and price list, then adds an OPD slip row and out-patient
    // OP100B (hospital number H300, doctor D7, rate C). The static request flags are class-level,
    // so they are reset here or they would carry over from an earlier test.
    void init() {
        optest::freshDepartment();
        ipwindow::admissions();
        ipwindow::priceList();
        tst::TestDb::exec(
            "INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, DoctorID1, RateType) VALUES ('OP100B', 'H300', 'D7', 'C');\n");
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        frmInPatient::NursingRequest = frmInPatient::SchedRequest = false;
        frmOutPatient::NursingRequest = frmOutPatient::SchedRequest = frmOutPatient::CashRequest = false;
        ui::setHost(&host_);
        host_.clear();
        open();
    }
    // The host is detached last, so anything a window shows while unloading still reaches the
    // scripted host.
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    // Lines are checked as they are added; the booking is written line by
    // line and the list shows it.
    void aBookingIsAddedCheckedAndSaved() {
        // The test treats this date as the current day: the day before it is refused, and the day
        // itself is accepted.
        const QDate today(2026, 12, 12);
        QCOMPARE(tst::ctl<QTabWidget>(*w, "SSTab1")->currentIndex(), 1);
        // Save stays disabled on a fresh window until there is something to save.
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdSave")->isEnabled());
        tst::ctl<QLineEdit>(*w, "txtIDNum")->setText("OP100B");
        tst::ctl<QLineEdit>(*w, "txtHospNum")->setText("H300");
        tst::ctl<QLineEdit>(*w, "txtLastname")->setText("SANTOS");
        tst::ctl<QLineEdit>(*w, "txtDoctorID")->setText("D7");
        // A date in the past is refused with a message, and no line reaches the grid.
        addExam("X1", "CHEST PA", today.addDays(-1));
        QCOMPARE(host_.lastText(), QString("Invalid Date/Time."));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdExams")->TextMatrix(1, 0), QString());
        tst::ctl<QTimeEdit>(*w, "dtSchedTime")->setTime(QTime(14, 30));
        addExam("X1", "CHEST PA", today);
        addExam("X2", "SKULL APL", QDate(2027, 1, 4));
        // The same exam with a different date is still refused, so the duplicate check goes by
        // exam code and not by date. The grid keeps two lines, and row 3 stays empty.
        addExam("X1", "CHEST PA", today.addDays(3));
        QCOMPARE(host_.lastText(), QString("Exam is already added to grid."));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdExams")->TextMatrix(1, 2), QString("12/12/2026"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdExams")->TextMatrix(1, 3), QString("14:30:00"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdExams")->TextMatrix(3, 0), QString());
        // A line taken back for editing is replaced, not added.
        tst::ctl<grid::FlexGrid>(*w, "grdExams")->setRow(2);
        // A double-click puts row 2 into EDIT mode. The next Add overwrites that row with the new
        // date instead of appending, as the empty row 3 shows.
        w->grdExams_DblClick();
        QCOMPARE(w->ModeForm, QString("EDIT"));
        tst::ctl<QDateEdit>(*w, "dtSchedDate")->setDate(QDate(2027, 1, 5));
        w->cmdAddGrid_Click();
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdExams")->TextMatrix(2, 2), QString("01/05/2027"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdExams")->TextMatrix(3, 0), QString());

        // Cleared so that lastText holds only the result of the save.
        host_.clear();
        w->cmdSave_Click();
        QCOMPARE(host_.lastText(), QString("Record Successfully Saved."));
        const db::Recordset r = db::open("SELECT ItemID, ScheduleDate, DoctorID, UserID, HospNum FROM tbRadioSchedule "
                                         "WHERE IDNum = 'OP100B' ORDER BY ScheduleID");
        // One row for each grid line. The edited X2 date is saved, and the first row keeps today
        // at 14:30.
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.toDateTime("ScheduleDate"), QDateTime(today, QTime(14, 30)));
        QCOMPARE(r.text("DoctorID"), QString("D7"));
        // The save fills UserID even though the test never types it.
        QCOMPARE(r.text("UserID"), QString("U1"));
        // The list of today shows the booking of today; the entry is cleared.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtIDNum")->text(), QString());
        QVERIFY(rowOf("OP100B", "X1") > 0);
        // After the save the list covers only today, so X1 (12/12/2026) is listed and X2
        // (01/05/2027) is not until the end date is moved to 31 Jan 2027 and Go is pressed.
        QCOMPARE(rowOf("OP100B", "X2"), -1);
        tst::ctl<QDateEdit>(*w, "dtEnd")->setDate(QDate(2027, 1, 31));
        w->cmdGo_Click();
        QVERIFY(rowOf("OP100B", "X2") > 0);
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSchedule")->TextMatrix(rowOf("OP100B", "X2"), 1),
                 QString("01/05/2027"));
        // Column 12 of the schedule list carries the patient's last name, taken from the booking
        // entry.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSchedule")->TextMatrix(rowOf("OP100B", "X1"), 12), QString("SANTOS"));
    }

    // Nothing is written without a patient or without a line.
    void aBookingNeedsAPatientAndALine_data() {
        // Each data row leaves out one of the two: patient or exam line.
        QTest::addColumn<bool>("patient");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("no patient") << false << true << "Please select a patient.";
        QTest::newRow("no line") << true << false << "Please Search an exam.";
    }
    void aBookingNeedsAPatientAndALine() {
        QFETCH(bool, patient);
        QFETCH(bool, line);
        QFETCH(QString, message);
        if (patient) {
            tst::ctl<QLineEdit>(*w, "txtIDNum")->setText("OP100B");
            tst::ctl<QLineEdit>(*w, "txtHospNum")->setText("H300");
        }
        if (line) addExam("X1", "CHEST PA", QDate(2026, 12, 12));
        w->cmdSave_Click();
        QCOMPARE(host_.lastText(), message);
        // In both cases the save is refused before anything is written.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioSchedule"), 0);
    }

    // Cancelling asks first and cancels the current booking only.
    void aBookingIsCancelledAfterConfirmation_data() {
        // The answer is what the scripted host gives to the cancel confirmation. Yes sets X1's
        // status to C; No leaves it empty.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("status");
        QTest::newRow("yes") << int(ui::vbYes) << "C";
        QTest::newRow("no") << int(ui::vbNo) << "";
    }
    void aBookingIsCancelledAfterConfirmation() {
        QFETCH(int, answer);
        QFETCH(QString, status);
        // Two open bookings on the same day, so the test can show that only the picked one
        // changes.
        book("OP100B", "H300", "XR", "X1", QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        book("OP100B", "H300", "XR", "X2", QDateTime(QDate(2026, 12, 12), QTime(11, 0)));
        w->cmdGo_Click();
        // Revoke stays off until a booking is picked.
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdRevoke")->isEnabled());
        pick(rowOf("OP100B", "X1"));
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdRevoke")->isEnabled());
        host_.answer(answer);
        tst::ctl<QPushButton>(*w, "cmdRevoke")->click();
        QCOMPARE(statuses("OP100B"), (QStringList{"XR/X1/" + status, "XR/X2/"}));
        // X2 is untouched in both cases. A cancelled booking drops out of the refreshed list, so
        // X1 is still listed only when the answer was No.
        QCOMPARE(rowOf("OP100B", "X1") > 0, status.isEmpty());
    }

    // A booking taken into the out-patient window and saved: only the
    // booking it charged is taken; the patient's booking in another section
    // and the cancelled one stay as they were.
    void aScheduledExamIsChargedAndOnlyItsBookingTaken() {
        session().DeptSetup.UnifiedSections = true;
        // Civil status, birth date and address for H300, so that the out-patient header shows
        // them.
        tst::TestDb::exec("INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('2', 'MARRIED');\n"
                          "UPDATE tbMaster SET CivilStatus = '2', BirthDate = '1970-03-05 00:00:00', "
                          "HouseStreet = '5 RIZAL', Barangay = 'SAN JOSE', Town = 'PILI' WHERE HospNum = 'H300';\n");
        QStringList header;
        // Three bookings: an open X-ray X1, a cancelled X-ray X2, and an open CT C1.
        book("OP100B", "H300", "XR", "X1", QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        book("OP100B", "H300", "XR", "X2", QDateTime(QDate(2026, 12, 12), QTime(11, 0)), "C");
        book("OP100B", "H300", "CT", "C1", QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        bool shown = false;
        // The handlers are registered in the order the dialogs are expected. This first one runs
        // inside the scheduling window's modal Show: it lists, picks X1 and presses Process, which
        // opens the out-patient window.
        host_.onModal([&](QDialog*) {
            w->cmdGo_Click();
            pick(rowOf("OP100B", "X1"));
            tst::ctl<QPushButton>(*w, "cmdProcess")->click();
            return 0;
        });
        host_.onModal([&](QDialog* d) {
            // The inner lambda returns void, so a failing QCOMPARE or QVERIFY, which returns from
            // the function it sits in, leaves only the inner lambda. The outer lambda can still
            // return the int the host expects.
            [&] {
                shown = true;
                QCOMPARE(d->objectName(), QString("frmOutPatient"));
                auto* op = static_cast<frmOutPatient*>(d);
                QCOMPARE(tst::ctl<QLineEdit>(*op, "txtOPDNo")->text(), QString("OP100B"));
                QCOMPARE(tst::ctl<QLineEdit>(*op, "txtRoomNo")->text(), QString("OPD"));
                QCOMPARE(tst::ctl<QLineEdit>(*op, "txtSname")->text(), QString("SANTOS"));
                header = optest::shownPatient(*op);
                QVERIFY(!tst::ctl<QLineEdit>(*op, "txtOPDNo")->isEnabled());
                QVERIFY(frmOutPatient::SchedRequest);
                // Only X1 is carried into the charge grid. Every later row has an empty item
                // column.
                QCOMPARE(tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(1, 2), QString("X1"));
                for (int r = 2; r < tst::ctl<grid::FlexGrid>(*op, "grdTable")->Rows();
                     ++r) // the cancelled and the CT bookings stay out
                    QCOMPARE(tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(r, 2), QString());
                QVERIFY(tst::ctl<QPushButton>(*op, "cmdSave")->isEnabled());
                // The charge for X1 as the price list sets it.
                QCOMPARE(tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(1, 6), QString("350.50"));
                host_.clear();
                tst::ctl<QPushButton>(*op, "cmdSave")->click();
                // A clean save shows no message at all. If one appears, its text is printed with
                // the failure.
                QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
            }();
            return 0;
        });
        // Show runs the whole chain through both handlers. Once it returns, the scheduling window
        // has been unloaded.
        w->Show();
        QVERIFY(shown);
        QVERIFY(!frmScheduling::isLoaded());
        // The booked patient's birth date, age, sex, civil status and address.
        QCOMPARE(header, (QStringList{"03/05/1970", "56/Male", "MARRIED", "5 RIZAL SAN JOSE PILI", "", "0", "-"}));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE IdNum = 'OP100B' AND ItemID = 'X1'"), 1);
        // The charged X1 is marked X. The cancelled X2 keeps C, and the CT booking stays open.
        QCOMPARE(statuses("OP100B"), (QStringList{"XR/X1/X", "XR/X2/C", "CT/C1/"}));
    }

    // An admission's booking opens the in-patient window with the booking's
    // exam, no nurse and the admission's room class.
    void anAdmissionsBookingOpensTheInPatientWindow() {
        // Admission 7001 for hospital number H100, as the admissions fixture sets up.
        book("7001", "H100", "XR", "X1", QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        bool shown = false;
        host_.onModal([&](QDialog*) {
            w->cmdGo_Click();
            pick(rowOf("7001", "X1"));
            tst::ctl<QPushButton>(*w, "cmdProcess")->click();
            return 0;
        });
        host_.onModal([&](QDialog* d) {
            [&] {
                shown = true;
                auto* ip = static_cast<frmInPatient*>(d);
                QCOMPARE(d->objectName(), QString("frmInPatient"));
                QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtAdmNo")->text(), QString("7001"));
                QCOMPARE(tst::ctl<QLabel>(*ip, "lblItemID")->text(), QString("X1"));
                // The request number handed to the in-patient window starts with S.
                QCOMPARE(ip->HandedRequestNum().left(1), QString("S"));
                QCOMPARE(frmInPatient::RoomClassID, QString("C"));
                QCOMPARE(frmInPatient::RequestingNurse, QString());
                QVERIFY(!tst::ctl<QLineEdit>(*ip, "txtAdmNo")->isEnabled());
            }();
            return 0;
        });
        w->Show();
        QVERIFY(shown);
    }

    // The in-patient window's "Schedule Exam" opens the window on its patient,
    // which cannot be changed there; the exam is booked for that admission.
    void theInPatientWindowSchedulesItsPatientsExam() {
        // The opener connects the in-patient window's Schedule Exam to frmScheduling::OpenFor. It
        // is cleared at the end so later tests do not inherit it. Unload drops the window init
        // opened, so OpenFor starts from none.
        session().DeptSetup.SchedPerExam = true;
        charging::setScheduleWindowOpener([](const charging::ScheduleHandOver& e) { frmScheduling::OpenFor(e); });
        frmScheduling::Unload();
        auto& ip = frmInPatient::instance();
        ip.show();
        // Typing the admission number into txtSname and pressing Return loads that admission.
        QTest::keyClicks(tst::ctl<QLineEdit>(ip, "txtSname"), "7001");
        QTest::keyClick(tst::ctl<QLineEdit>(ip, "txtSname"), Qt::Key_Return);
        QVERIFY(tst::ctl<QPushButton>(ip, "ScheduleExam")->isVisible());
        bool shown = false;
        host_.onModal([&](QDialog* d) {
            [&] {
                shown = true;
                auto* s = static_cast<frmScheduling*>(d);
                // The window opened for a request is locked to the handed-over patient: the ID
                // field is disabled and the first tab is off.
                QVERIFY(frmScheduling::PendingRequest);
                QCOMPARE(tst::ctl<QLineEdit>(*s, "txtIDNum")->text(), QString("7001"));
                QCOMPARE(tst::ctl<QLineEdit>(*s, "txtHospNum")->text(), QString("H100"));
                QVERIFY(!tst::ctl<QLineEdit>(*s, "txtIDNum")->isEnabled());
                QVERIFY(!tst::ctl<QTabWidget>(*s, "SSTab1")->isTabEnabled(0));
                tst::ctl<QLineEdit>(*s, "txtExamID")->setText("X2");
                tst::ctl<QLineEdit>(*s, "txtExam")->setText("SKULL APL");
                tst::ctl<QDateEdit>(*s, "dtSchedDate")->setDate(QDate(2026, 12, 14));
                s->cmdAddGrid_Click();
                host_.clear();
                s->cmdSave_Click();
                QCOMPARE(host_.lastText(), QString("Record Successfully Saved."));
            }();
            return 0;
        });
        tst::ctl<QPushButton>(ip, "ScheduleExam")->click();
        charging::setScheduleWindowOpener({});
        QVERIFY(shown);
        // The only booking for 7001 is the one this window saved, still open.
        QCOMPARE(statuses("7001"), QStringList{"XR/X2/"});
    }
};

RIS_TEST(TstScheduling)
#include "tst_scheduling.moc"
