// The ward-request inbox as the department uses it: the nursing station's
// client writes its request lines with plain SQL; the inbox lists the open
// lines of the department with their colours and details; a request taken
// into the in-patient window is priced by the rate chain and saved, and its
// line leaves the inbox in the same transaction; the refusals of the hand-off;
// cancelling, recognising a credit memo and printing the request form.
#include "support/controls.h"
#include "charging/inpatientfixture.h"
#include "charging/savefixture.h"
#include "charging/outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <common/frmReport.h>
#include <db/procedures.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>
#include <intake/frmNursingRequest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using charging::frmInPatient;
using charging::frmOutPatient;
using intake::frmNursingRequest;

namespace {

// What the nursing station's client writes: a line and its log-book twin.
void stationRequest(const QString& request, const QString& idNum, const QString& item, const QString& dept,
                    const QString& amount, const QString& status, const QString& stat, const QString& reason) {
    // Builds the SQL with arg. The amount is inserted unquoted as a number, and an empty status
    // becomes NULL while any other is quoted. The station, doctor, remark, date and nurse are
    // fixed: WARD REMARK and RN1 come back later as the in-patient window's reason and requesting
    // nurse.
    db::execute(
        QString("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, "
                "Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) "
                "VALUES ('%1', '%2', '%3', '%4', %5, %6, '%7', 'MED', 'D7', '0', '%8', 'WARD REMARK', "
                "'2026-12-12 08:00:00', 'RN1')")
            .arg(request, idNum, item, dept, amount, status.isEmpty() ? "NULL" : "'" + status + "'", stat, reason));
    // The log-book twin uses the request number as its reference number. Cancelling must update it
    // alongside the line.
    db::execute(QString("INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID) "
                        "VALUES ('%1', '%1', '%2', '%3', '%4')")
                    .arg(request, idNum, item, dept));
}

// COALESCE turns NULL into an empty string, so an open line reads as an empty QString. The table
// argument lets the cancel test read the log book as well.
QString lineStatus(const QString& request, const QString& item, const char* table = "tbNurseCommunicationFile") {
    return db::open(QString("SELECT COALESCE(RecordStatus, '') FROM %1 WHERE RequestNum = ? AND ItemID = ?").arg(table),
                    {request, item})
        .valueAt(0, 0)
        .toString();
}

} // namespace

// Each slot builds a small department with admission 7001 and out-patient OP100B and six station
// lines. It then drives the inbox through the scripted host installed as the ui host in init.
class TstNursingRequest : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    // Every helper goes through the form's single instance.
    static frmNursingRequest& inbox() { return frmNursingRequest::instance(); }
    static grid::FlexGrid& grid() { return *tst::ctl<grid::FlexGrid>(inbox(), "grdRequest"); }
    // The grid row of a request line; -1 when it is not listed.
    static int rowOf(const QString& request, const QString& item) {
        // Row 0 is the header, so data rows start at 1. Column 24 holds the request number (its
        // width is 0, so it is hidden) and column 6 holds the item; both must match because a
        // request can have several lines.
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, 24) == request && grid().TextMatrix(r, 6) == item) return r;
        return -1;
    }
    // Sets the row, its selection and column 3, then emits Click as a mouse click would, so the
    // inbox loads the line's details.
    static void select(int row) {
        grid().setRow(row);
        grid().setRowSel(row);
        grid().setCol(3);
        emit tst::ctl<grid::FlexGrid>(inbox(), "grdRequest")->Click();
    }
    // Opens the inbox and runs `act` in it; the window it hands a request to
    // (if any) is handled by `target`.
    void openInbox(const std::function<void(frmNursingRequest&)>& act, std::function<int(QDialog*)> target = {}) {
        // The inbox is shown modally, so act runs inside the handler for that show.
        host_.onModal([&](QDialog*) {
            act(inbox());
            return 0;
        });
        // The target handler is registered second, for the window the inbox opens after a
        // hand-off.
        if (target) host_.onModal(std::move(target));
        frmNursingRequest::Show();
        // Flushes deleteLater'd objects so windows closed during the run are destroyed before the
        // test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // The fixtures are built first: department, admissions and price list. Then the extra rows:
    // out-patient OP100B for H300, a civil-status code, and 7001's birth date, attending doctor,
    // chief complaint and pay class.
    void init() {
        optest::freshDepartment();
        ipwindow::admissions();
        ipwindow::priceList();
        tst::TestDb::exec(
            "INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, DoctorID1) VALUES ('OP100B', 'H300', 'D7');\n"
            "INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('2', 'MARRIED');\n"
            "UPDATE tbMaster SET CivilStatus = '2', BirthDate = '1970-03-05 00:00:00' WHERE HospNum = 'H100';\n"
            "UPDATE tbPatient SET AttendingDR1 = 'D7', ChiefComplaint = 'COUGH', PatientClass = 'P' WHERE IdNum = '7001';\n");
        // XR0001 holds two lines for admission 7001; X1 is STAT ("Y") and X2 is not.
        stationRequest("XR0001", "7001", "X1", "XR", "300", "", "Y", "R/O PNEUMONIA");
        stationRequest("XR0001", "7001", "X2", "XR", "380", "", "N", "SKULL SERIES");
        // An out-patient line already printed ("P"); it is still listed.
        stationRequest("XR0002", "OP100B", "X1", "XR", "300", "P", "N", "COUGH");
        // A negative amount on item "00" for 7002: the credit-memo line, which is accepted rather
        // than processed.
        stationRequest("XR0003", "7002", "00", "XR", "-300", "", "N", "RETURNED EXAM");
        // A cancelled line ("R") and, next, a CT line are both left out of the X-ray inbox. That
        // is why only four rows are listed.
        stationRequest("XR0004", "7001", "X1", "XR", "300", "R", "N", "CANCELLED BY THE WARD");
        stationRequest("CT0001", "7001", "C1", "CT", "4500", "", "N", "HEADACHE");
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        // With automatic loading on, the inbox lists the open lines as soon as it opens.
        session().AutoLoadPendingRequest = true;
        session().HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
        // These static flags are set by a hand-off and persist across slots, so they are reset
        // here.
        frmInPatient::NursingRequest = frmInPatient::SchedRequest = false;
        frmOutPatient::NursingRequest = frmOutPatient::SchedRequest = false;
        ui::setHost(&host_);
        // Clears the host so messages from earlier slots do not count in lastText or shown.
        host_.clear();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        platform::print::resetInstalledPrinters();
    }

    // The open lines of the department only, with their colours and widths;
    // the details of a selected line; the search; the header sort.
    void theInboxListsTheDepartmentsOpenLines() {
        openInbox([&](frmNursingRequest& w) {
            // Four open X-ray lines: XR0001 X1 and X2, XR0002 X1 and XR0003 00.
            QCOMPARE(grid().Rows() - 1, 4);
            QCOMPARE(session().RequestFromList, QString("1"));
            for (const auto& [req, item] :
                 {std::pair{"XR0001", "X1"}, {"XR0001", "X2"}, {"XR0002", "X1"}, {"XR0003", "00"}})
                QVERIFY2(rowOf(req, item) > 0, req);
            QCOMPARE(grid().ColWidth(3), 1800);
            QCOMPARE(grid().ColWidth(9), 2000);
            // Column 24, which holds the request number, is hidden with zero width.
            QCOMPARE(grid().ColWidth(24), 0);
            // A STAT admission: the row header keeps the STAT colour, the
            // data cells show the confined colour.
            const int stat = rowOf("XR0001", "X1");
            // The STAT line's row header keeps the STAT colour while its data cells take the
            // confined colour. The printed out-patient line colours only its header.
            QCOMPARE(grid().CellBackColor(stat, 0), ui::BackColor(tst::ctl<QLabel>(w, "lblStat")));
            QCOMPARE(grid().CellBackColor(stat, 3), ui::BackColor(tst::ctl<QLabel>(w, "lblConfined")));
            // A printed out-patient line: the printed colour on its header only.
            const int printed = rowOf("XR0002", "X1");
            QCOMPARE(grid().CellBackColor(printed, 0), ui::BackColor(tst::ctl<QLabel>(w, "lblPrinted")));
            QVERIFY(grid().CellBackColor(printed, 3) != ui::BackColor(tst::ctl<QLabel>(w, "lblConfined")));

            select(stat);
            QCOMPARE(tst::ctl<QLabel>(w, "lblPatientName")->text(), QString("DELA CRUZ, JUAN P"));
            QCOMPARE(tst::ctl<QLabel>(w, "lblRequestNum")->text(), QString("XR0001"));
            QCOMPARE(tst::ctl<QLabel>(w, "lblReasonRequest")->text(), QString("R/O PNEUMONIA"));
            QCOMPARE(tst::ctl<QLabel>(w, "lblChiefComplaint")->text(), QString("COUGH"));
            // Dates in the details are shown as MM/dd/yyyy.
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtRequestDate")->text(), QString("12/12/2026"));
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtBdate")->text(), QString("03/05/1970"));
            // Class "P" on the admission shows as PAY.
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtPxClassification")->text(), QString("PAY"));
            QCOMPARE(tst::ctl<QLabel>(w, "lblRoom")->text(), QString("R201 / MED"));
            // A regular line can be processed, and Accept stays hidden.
            QVERIFY(tst::ctl<QPushButton>(w, "cmdProcess")->isEnabled());
            QVERIFY(tst::ctl<QPushButton>(w, "cmdAccept")->isHidden());
            // The credit-memo line turns this around: Process is disabled and Accept is shown. Its
            // patient, 7002, shows as SERVICE.
            select(rowOf("XR0003", "00"));
            QVERIFY(!tst::ctl<QPushButton>(w, "cmdProcess")->isEnabled());
            QVERIFY(!tst::ctl<QPushButton>(w, "cmdAccept")->isHidden());
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtPxClassification")->text(), QString("SERVICE"));

            // The first sort on a column marks its header with ">", and a second sort on the same
            // column flips it to "<". After the second sort, SANTOS comes first.
            w.SortGridByColumn(3);
            QCOMPARE(grid().TextMatrix(0, 3), QString("> LastName"));
            w.SortGridByColumn(3);
            QCOMPARE(grid().TextMatrix(0, 3), QString("< LastName"));
            QCOMPARE(grid().TextMatrix(1, 3), QString("SANTOS"));

            // Find with a name keeps only the matching lines, here the single line of 7002, and
            // removes the sort marker from the header.
            tst::ctl<QLineEdit>(w, "txtName")->setText("REYES");
            tst::ctl<QPushButton>(w, "cmdFind")->click();
            QCOMPARE(grid().Rows() - 1, 1);
            QCOMPARE(grid().TextMatrix(1, 2), QString("7002"));
            QCOMPARE(grid().TextMatrix(0, 3), QString("LastName"));
        });
    }

    // Without automatic loading the inbox opens empty; Find with an empty
    // search box asks first.
    void findAsksBeforeLoadingEverything_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        // With No, the inbox stays empty; with Yes, all four open lines load.
        QTest::newRow("no") << int(ui::vbNo) << 0;
        QTest::newRow("yes") << int(ui::vbYes) << 4;
    }
    void findAsksBeforeLoadingEverything() {
        QFETCH(int, answer);
        QFETCH(int, rows);
        session().AutoLoadPendingRequest = false;
        openInbox([&](frmNursingRequest& w) {
            QCOMPARE(grid().Rows() - 1, 0);
            // Sets the reply the host gives to the next question, here the one asked by Find with
            // an empty search box.
            host_.answer(answer);
            tst::ctl<QPushButton>(w, "cmdFind")->click();
            QCOMPARE(host_.lastText(), QString("You want to load all pending requests?"));
            QCOMPARE(grid().Rows() - 1, rows);
        });
    }

    // The main road: the ward's request is taken into the in-patient window,
    // locked, priced by the admission's room class, saved; its line is
    // closed with the charge and leaves the inbox, the other line stays.
    void aWardRequestBecomesAChargedRequest() {
        // Counts the in-patient window's shows to prove the hand-off opened it exactly once.
        int shown = 0;
        openInbox(
            [&](frmNursingRequest& w) {
                select(rowOf("XR0001", "X1"));
                emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
                // After the hand-off the inbox is either unloaded or hidden.
                QVERIFY(!frmNursingRequest::isLoaded() || !w.isVisible());
            },
            [&](QDialog* d) {
                [&] {
                    ++shown;
                    auto* ip = static_cast<frmInPatient*>(d);
                    QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtAdmNo")->text(), QString("7001"));
                    QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtSname")->text(), QString("DELA CRUZ"));
                    QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtBirth")->text(), QString("03/05/1970"));
                    QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtCivil")->text(), QString("MARRIED"));
                    QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtGender")->text(), QString("Male"));
                    QCOMPARE(tst::ctl<QLabel>(*ip, "lblItemID")->text(), QString("X1"));
                    QCOMPARE(tst::ctl<QLineEdit>(*ip, "txtPReason")->text(), QString("WARD REMARK"));
                    // The patient and admission fields come in locked, so the request cannot be
                    // moved to another patient.
                    for (QLineEdit* e : {tst::ctl<QLineEdit>(*ip, "txtHospNo"), tst::ctl<QLineEdit>(*ip, "txtAdmNo"),
                                         tst::ctl<QLineEdit>(*ip, "txtSname"), tst::ctl<QLineEdit>(*ip, "txtRoomNo"),
                                         tst::ctl<QLineEdit>(*ip, "txtTown")})
                        QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
                    QCOMPARE(frmInPatient::RequestingNurse, QString("RN1"));
                    // Room class C comes from admission 7001's room. It decides the rate in the
                    // next checks.
                    QCOMPARE(frmInPatient::RoomClassID, QString("C"));
                    // The ward asked 300.00; the room class C rate is 350.50.
                    QCOMPARE(tst::ctl<grid::FlexGrid>(*ip, "grdTable")->TextMatrix(1, 2), QString("X1"));
                    // The ward asked 300; the in-patient window prices the item at the class C
                    // rate of 350.50 in both columns 4 and 6. Column 29 keeps the ward's request
                    // number.
                    QCOMPARE(tst::ctl<grid::FlexGrid>(*ip, "grdTable")->TextMatrix(1, 4), QString("350.50"));
                    QCOMPARE(tst::ctl<grid::FlexGrid>(*ip, "grdTable")->TextMatrix(1, 6), QString("350.50"));
                    QCOMPARE(tst::ctl<grid::FlexGrid>(*ip, "grdTable")->TextMatrix(1, 29), QString("XR0001"));
                    QVERIFY(tst::ctl<QPushButton>(*ip, "cmdSave")->isEnabled());
                    // The host is cleared so the check below sees only what the save shows. A good
                    // save shows nothing.
                    host_.clear();
                    tst::ctl<QPushButton>(*ip, "cmdSave")->click();
                    QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
                }();
                return 0;
            });
        QCOMPARE(shown, 1);
        // The saved charge line carries the room-class price of 350.5, not the ward's 300.
        QCOMPARE(db::open("SELECT ItemID, Amount FROM tbRadioCharges WHERE IdNum = '7001' AND LineKind = 'C'")
                     .text("ItemID"),
                 QString("X1"));
        QCOMPARE(
            db::open("SELECT Amount FROM tbRadioCharges WHERE IdNum = '7001' AND LineKind = 'C'").toDouble("Amount"),
            350.5);
        // Only the charged line is closed ("X"); the other line of the same request stays open.
        QCOMPARE(lineStatus("XR0001", "X1"), QString("X"));
        QCOMPARE(lineStatus("XR0001", "X2"), QString());
        // The inbox is reopened to show that the closed line is gone and its sibling is still
        // listed.
        openInbox([&](frmNursingRequest&) {
            QCOMPARE(rowOf("XR0001", "X1"), -1);
            QVERIFY(rowOf("XR0001", "X2") > 0);
        });
    }

    // The line is closed in the save's transaction: a save that fails there
    // leaves neither the charge nor a closed line.
    void aFailedSaveLeavesTheLineOpen() {
        // The original procedure is copied so it can be put back, then replaced with one that
        // throws, so the save fails exactly where it closes the station line.
        const db::Procedure original = *db::procedures::find("spRadio_InNurseUpdate");
        db::procedures::replace("spRadio_InNurseUpdate", [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Statement, "station database offline");
        });
        openInbox(
            [&](frmNursingRequest& w) {
                select(rowOf("XR0001", "X1"));
                emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
            },
            [&](QDialog* d) {
                auto* ip = static_cast<frmInPatient*>(d);
                host_.clear();
                tst::ctl<QPushButton>(*ip, "cmdSave")->click();
                return 0;
            });
        db::procedures::replace("spRadio_InNurseUpdate", original);
        // The thrown message reaches the user as is.
        QCOMPARE(host_.lastText(), QString("station database offline"));
        // No charge and an open line: the failed closing took the charge down with it.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(lineStatus("XR0001", "X1"), QString());
    }

    // Regular hours the set-up cannot give: the set-up message, and the
    // ward's exam, priced, still leaves the grid and both saves off.
    void unreadableRegularHoursKeepAWardRequestFromSaving() {
        // "late" cannot be read as a time, so the regular hours the set-up should give are
        // unavailable.
        db::execute(
            "UPDATE tbRadioSetup SET BeyondRegHrsFrom = 'late', BeyondRegHrsTo = '17:00:00' WHERE Department = 'XR'");
        int shown = 0;
        QString price;
        // These start true, so if the window never opened, the checks that expect false would
        // fail.
        bool gridOn = true, save = true, print = true;
        openInbox(
            [&](frmNursingRequest& w) {
                select(rowOf("XR0001", "X1"));
                emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
            },
            [&](QDialog* d) {
                ++shown;
                auto* ip = static_cast<frmInPatient*>(d);
                price = tst::ctl<grid::FlexGrid>(*ip, "grdTable")->TextMatrix(1, 4);
                gridOn = tst::ctl<grid::FlexGrid>(*ip, "grdTable")->isEnabled();
                save = tst::ctl<QPushButton>(*ip, "cmdSave")->isEnabled();
                print = tst::ctl<QPushButton>(*ip, "cmdPrint")->isEnabled();
                return 0;
            });
        QCOMPARE(shown, 1);
        // The item is still priced at the class C rate even though saving is blocked.
        QCOMPARE(price, QString("350.50"));
        QVERIFY(!gridOn);
        QVERIFY(!save);
        QVERIFY(!print);
        // The exact department name in the message is not checked, only its start and end.
        QVERIFY(std::any_of(host_.shown.begin(), host_.shown.end(), [](const ui::MessageBox& m) {
            return m.text.startsWith("Please provide setup for ") &&
                   m.text.endsWith(". Please contact IT department for details.");
        }));
    }

    // A registration number ending in a letter goes to the out-patient
    // window, with the printed line loaded into its grid and the patient's
    // birth date, age, sex, civil status and address in its header.
    void anOutPatientsRequestGoesToTheOutPatientWindow() {
        // Gives out-patient H300 the birth date, civil status and address that should appear in
        // the out-patient header.
        tst::TestDb::exec("UPDATE tbMaster SET CivilStatus = '2', BirthDate = '1970-03-05 00:00:00', "
                          "HouseStreet = '5 RIZAL', Barangay = 'SAN JOSE', Town = 'PILI' WHERE HospNum = 'H300';\n");
        QStringList header;
        openInbox(
            [&](frmNursingRequest& w) {
                select(rowOf("XR0002", "X1"));
                emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
            },
            [&](QDialog* d) {
                auto* op = static_cast<frmOutPatient*>(d);
                [&] {
                    QCOMPARE(d->objectName(), QString("frmOutPatient"));
                    QCOMPARE(tst::ctl<QLineEdit>(*op, "txtOPDNo")->text(), QString("OP100B"));
                    // An out-patient line shows "OPD" as its room.
                    QCOMPARE(tst::ctl<QLineEdit>(*op, "txtRoomNo")->text(), QString("OPD"));
                    QCOMPARE(tst::ctl<QLineEdit>(*op, "txtHospNo")->text(), QString("H300"));
                    QVERIFY(!tst::ctl<QLineEdit>(*op, "txtOPDNo")->isEnabled());
                    // The out-patient window is told the request came from the nursing station.
                    QVERIFY(frmOutPatient::NursingRequest);
                    QCOMPARE(tst::ctl<grid::FlexGrid>(*op, "grdTable")->TextMatrix(1, 2), QString("X1"));
                    QVERIFY(!tst::ctl<QLineEdit>(*op, "txtBirth")->isEnabled());
                }();
                header = optest::shownPatient(*op);
                return 0;
            });
        // The header fields in the order the fixture returns them. The address is house, barangay
        // and town joined by spaces.
        QCOMPARE(header, (QStringList{"03/05/1970", "56/Male", "MARRIED", "5 RIZAL SAN JOSE PILI", "", "0", "-"}));
    }

    // Where the department enforces the imaging reason, a request whose visit
    // has neither an admission diagnosis nor a chief complaint on record asks
    // for the chief complaint first: "Update" with nothing typed refuses,
    // with a complaint it records it (as typed, apostrophe and all) and takes
    // the request. A complaint on record, or the switch off, takes it at once.
    void theBriefHistoryAsksForTheChiefComplaint_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("enforced");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("window");
        // The complaint is read back from the brief-history table for an out-patient and from
        // tbPatient for an admission.
        QTest::addColumn<QString>("stored"); // where the complaint is read back
        const QString outPatient = "SELECT ChiefComplaint FROM tbRadioBriefHistory WHERE IdNum = 'OP100B'";
        const QString admission = "SELECT ChiefComplaint FROM tbPatient WHERE IdNum = '7001'";
        QTest::newRow("out-patient, nothing on record") << "XR0002"
                                                        << "" << true << true << "frmOutPatient" << outPatient;
        // Admission 7001 is made to have no complaint on record, so it is asked for one.
        QTest::newRow("admission, nothing on record")
            << "XR0001"
            << "UPDATE tbPatient SET ChiefComplaint = NULL WHERE IdNum = '7001'" << true << true << "frmInPatient"
            << admission;
        // An admission diagnosis on record is enough: the panel is not shown even though the
        // complaint is empty.
        QTest::newRow("admission, diagnosis on record")
            << "XR0001"
            << "UPDATE tbPatient SET ChiefComplaint = NULL, AdmDiagnosis = 'PNEUMONIA' WHERE IdNum = '7001'" << true
            << false << "frmInPatient" << admission;
        // With the switch off, an out-patient with nothing on record is not asked.
        QTest::newRow("not enforced") << "XR0002"
                                      << "" << false << false << "frmOutPatient" << outPatient;
    }
    void theBriefHistoryAsksForTheChiefComplaint() {
        QFETCH(QString, request);
        QFETCH(QString, fixture);
        QFETCH(bool, enforced);
        QFETCH(bool, asked);
        QFETCH(QString, window);
        QFETCH(QString, stored);
        if (!fixture.isEmpty()) db::execute(fixture);
        session().DeptSetup.ImagingReason = enforced;
        // The stored value before the run, or an empty string when the query returns no row.
        const QString before = db::open(stored).rowCount() ? db::open(stored).text(0) : QString();
        bool panelShown = false, processOff = false;
        QString refusal, opened;
        openInbox(
            [&](frmNursingRequest& w) {
                select(rowOf(request, "X1"));
                emit grid().DblClick();
                auto* panel = tst::ctl<QWidget>(w, "fraBriefHistory");
                panelShown = panel->isVisible();
                // When the panel is not shown, the double click has already handed the request
                // over.
                if (!panelShown) return;
                // While the panel is shown, Process is disabled, so the request can go on only
                // through Update.
                processOff = !tst::ctl<QPushButton>(w, "cmdProcess")->isEnabled();
                // Update with an empty complaint gives the refusal, and the panel stays.
                tst::ctl<QPushButton>(w, "lblUpdateWoResult")->click();
                refusal = host_.lastText();
                // The spaces and the apostrophe are typed on purpose. The stored value is trimmed
                // but keeps the apostrophe.
                tst::ctl<QLineEdit>(w, "txtComplaint")->setText("  PATIENT'S COUGH  ");
                tst::ctl<QPushButton>(w, "lblUpdateWoResult")->click();
            },
            [&](QDialog* d) {
                opened = d->objectName();
                return 0;
            });
        QCOMPARE(panelShown, asked);
        QCOMPARE(opened, window);
        const db::Recordset r = db::open(stored);
        const QString after = r.rowCount() ? r.text(0) : QString();
        // Without the panel nothing is written, so the stored value is unchanged.
        if (!asked) {
            QCOMPARE(after, before);
            return;
        }
        QVERIFY(processOff);
        QCOMPARE(refusal, QString("No Entry inputed for Patient's Admission Diagnosis and ChiefComplaint. These are "
                                  "requirements for diagnostic findings of the radiologist. Please provide to "
                                  "continue."));
        QCOMPARE(after, QString("PATIENT'S COUGH"));
    }

    // A look-up of the hand-off that finds no row gives an empty value, and
    // the request is taken all the same.
    void aLookUpWithoutARowGivesAnEmptyValue_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("civil");
        QTest::addColumn<QString>("roomClass");
        // A NULL civil status and a code missing from the civil-status table both give an empty
        // civil status, and the room class is still C.
        QTest::newRow("civil status missing") << "UPDATE tbMaster SET CivilStatus = NULL WHERE HospNum = 'H100'"
                                              << ""
                                              << "C";
        QTest::newRow("civil status unknown") << "UPDATE tbMaster SET CivilStatus = '9' WHERE HospNum = 'H100'"
                                              << ""
                                              << "C";
        // A room missing from the room table gives an empty room class, and the civil status is
        // still shown.
        QTest::newRow("room not in the room table") << "UPDATE tbPatient SET RoomID = 'R999' WHERE IdNum = '7001'"
                                                    << "MARRIED"
                                                    << "";
    }
    void aLookUpWithoutARowGivesAnEmptyValue() {
        QFETCH(QString, fixture);
        QFETCH(QString, civil);
        QFETCH(QString, roomClass);
        db::execute(fixture);
        int shown = 0;
        QString civilShown, classHanded;
        openInbox(
            [&](frmNursingRequest& w) {
                select(rowOf("XR0001", "X1"));
                // Process hands off the same way the double click does.
                tst::ctl<QPushButton>(w, "cmdProcess")->click();
            },
            [&](QDialog* d) {
                ++shown;
                civilShown = tst::ctl<QLineEdit>(*d, "txtCivil")->text();
                classHanded = frmInPatient::RoomClassID;
                return 0;
            });
        QCOMPARE(shown, 1);
        QCOMPARE(civilShown, civil);
        QCOMPARE(classHanded, roomClass);
        // An empty look-up must not come up as a recordset error message.
        for (const ui::MessageBox& m : host_.shown) QVERIFY2(!m.text.contains("BOF"), qPrintable(m.text));
    }

    // The details show an out-patient's emergency-room number after his
    // registration number; the look-ups still use the number alone.
    void theDetailsShowTheErNumber_data() {
        QTest::addColumn<QVariant>("erNum");
        QTest::addColumn<QString>("admNo");
        QTest::addColumn<QString>("erLabel");
        // With an ER number, the admission label shows the registration number, a slash and the ER
        // number, and the ER label shows the same suffix. Without one, both show only the number
        // or nothing.
        QTest::newRow("ER number") << QVariant("ER-0042") << "OP100B / ER-0042"
                                   << " / ER-0042";
        QTest::newRow("none") << QVariant(QMetaType::fromType<QString>()) << "OP100B"
                              << "";
    }
    void theDetailsShowTheErNumber() {
        QFETCH(QVariant, erNum);
        QFETCH(QString, admNo);
        QFETCH(QString, erLabel);
        // A null QVariant stores NULL in ERNum.
        db::execute("UPDATE tbOutPatient SET ERNum = ? WHERE IdNum = 'OP100B'", {erNum});
        openInbox([&](frmNursingRequest& w) {
            select(rowOf("XR0002", "X1"));
            QCOMPARE(tst::ctl<QLabel>(w, "lblAdmNo")->text(), admNo);
            QCOMPARE(tst::ctl<QLabel>(w, "lblERNum")->text(), erLabel);
            // The reason still comes from the request line, so the ER suffix does not interfere
            // with the look-ups.
            QCOMPARE(tst::ctl<QLabel>(w, "lblReasonRequest")->text(), QString("COUGH"));
        });
    }

    // Pay or service by the patient's class: no class is a service patient;
    // a look-up that fails is reported, and the panel does not call the
    // patient a service patient.
    void theClassificationFollowsTheClassLookUp_data() {
        QTest::addColumn<QVariant>("patientClass");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("pay") << QVariant("P") << false << "PAY"
                             << "";
        QTest::newRow("service") << QVariant("S") << false << "SERVICE"
                                 << "";
        // A NULL class counts as a service patient.
        QTest::newRow("no class") << QVariant(QMetaType::fromType<QString>()) << false << "SERVICE"
                                  << "";
        // When the look-up fails, the classification stays empty and the error text is shown as
        // the message.
        QTest::newRow("look-up fails") << QVariant("P") << true << ""
                                       << "patient database offline";
    }
    void theClassificationFollowsTheClassLookUp() {
        QFETCH(QVariant, patientClass);
        QFETCH(bool, fails);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        db::execute("UPDATE tbPatient SET PatientClass = ? WHERE IdNum = '7001'", {patientClass});
        // The guard puts the procedure back when the slot ends, even when a failed QCOMPARE
        // returns early.
        const db::Procedure original = *db::procedures::find("spRadio_CheckPatientClass");
        const auto restore = qScopeGuard([&] { db::procedures::replace("spRadio_CheckPatientClass", original); });
        if (fails)
            db::procedures::replace("spRadio_CheckPatientClass",
                                    [](db::Connection&, const QStringList&) -> db::Recordset {
                                        throw db::Error(db::Error::Statement, "patient database offline");
                                    });
        openInbox([&](frmNursingRequest& w) {
            // The host is cleared so lastText holds only what selecting the line shows. Without a
            // failure that is the empty string.
            host_.clear();
            select(rowOf("XR0001", "X1"));
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtPxClassification")->text(), shown);
            QCOMPARE(host_.lastText(), message);
            // Even after a failed class look-up, the rest of the details are filled in.
            QCOMPARE(tst::ctl<QLabel>(w, "lblRequestNum")->text(), QString("XR0001"));
        });
    }

    // The hand-off's refusals leave the inbox open and open no window.
    void refusalsOpenNoWindow_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("notice");
        // The credit-memo line is refused without any message or notice.
        QTest::newRow("credit memo") << "XR0003"
                                     << "00"
                                     << ""
                                     << "" << false;
        // Setting 12 with a reason that trims to one letter shows the notice frame and disables
        // the grid until Ok is pressed.
        QTest::newRow("reason of one letter") << "XR0001"
                                              << "X1"
                                              << "12"
                                              << "" << true;
        // Setting 49 refuses a non-emergency line of a cash-basis patient. The message ends with a
        // space.
        QTest::newRow("cash basis") << "XR0003"
                                    << "X1"
                                    << "49"
                                    << "Non-Emergency items cannot be charged for CASH-BASIS "
                                       "patient(s). Please proceed to Cash Assessment entry. "
                                    << false;
    }
    void refusalsOpenNoWindow() {
        QFETCH(QString, request);
        QFETCH(QString, item);
        QFETCH(QString, setting);
        QFETCH(QString, message);
        QFETCH(bool, notice);
        if (setting == "12") {
            session().RisSettings.Setting12 = true;
            // " x " trims to a single letter, which is what setting 12 refuses.
            db::execute("UPDATE tbNurseCommunicationFile SET Reason = ' x ' WHERE RequestNum = 'XR0001'");
        } else if (setting == "49") {
            session().RisSettings.Setting49 = "1";
            // Adds an X1 line to XR0003 for 7002, beside its credit memo, so there is an ordinary
            // line to refuse.
            stationRequest("XR0003", "7002", "X1", "XR", "300", "", "N", "FALL"); // 7002 is under cash basis
        }
        openInbox([&](frmNursingRequest& w) {
            select(rowOf(request, item));
            // The host is cleared after selecting, so lastText holds only what the double click
            // showed.
            host_.clear();
            emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
            QVERIFY(frmNursingRequest::isLoaded());
            QVERIFY(w.isVisible());
            QCOMPARE(host_.lastText(), message);
            QCOMPARE(tst::ctl<QFrame>(w, "fraMsg")->isVisible(), notice);
            QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->isEnabled(), !notice);
            if (notice) {
                // Ok dismisses the notice and gives the grid and Process back.
                tst::ctl<QPushButton>(w, "cmdOk")->click();
                QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->isEnabled());
                QVERIFY(tst::ctl<QPushButton>(w, "cmdProcess")->isEnabled());
            }
        });
        // Neither charging window was loaded, and no station line was closed.
        QVERIFY(!frmInPatient::isLoaded());
        QVERIFY(!frmOutPatient::isLoaded());
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RecordStatus = 'X'"), 0);
    }

    // Cancelling revokes the one exam line in both station tables after the
    // question; No ends it without a further word; with no line selected
    // that is said at once, without the question. Nothing else is written.
    void cancellingRevokesOneLine_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");
        // The question names the item description and the patient's full name. With Yes, it is
        // followed by the confirmation.
        const QString question = "Do you want to cancel 'SKULL APL' of patient 'JUAN DELA CRUZ?'";
        const QString noRequest = "There is no Found Nurse Request/Reference Number.";
        QTest::newRow("yes") << true << int(ui::vbYes) << QStringList{question, "Nurse Request Cancelled."} << "R";
        QTest::newRow("no") << true << int(ui::vbNo) << QStringList{question} << "";
        QTest::newRow("nothing selected, yes") << false << int(ui::vbYes) << QStringList{noRequest} << "";
        QTest::newRow("nothing selected, no") << false << int(ui::vbNo) << QStringList{noRequest} << "";
    }
    void cancellingRevokesOneLine() {
        QFETCH(bool, selected);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        openInbox([&](frmNursingRequest& w) {
            if (selected) select(rowOf("XR0001", "X2"));
            else grid().setRow(rowOf("XR0001", "X2"));
            // Counts the messages before the click so that only those from this cancel are
            // compared.
            const qsizetype before = host_.shown.size();
            host_.answer(answer);
            tst::ctl<QPushButton>(w, "cmdCancelRequest")->click();
            QStringList shown;
            for (qsizetype i = before; i < host_.shown.size(); ++i) shown << host_.shown[i].text;
            QCOMPARE(shown, messages);
            // The line leaves the inbox only when it was cancelled, and the other line of the same
            // request always stays.
            QCOMPARE(rowOf("XR0001", "X2") > 0, status.isEmpty());
            QVERIFY(rowOf("XR0001", "X1") > 0);
        });
        // A cancelled line is marked "R" in both the request table and the log book; otherwise
        // both stay open.
        QCOMPARE(lineStatus("XR0001", "X2"), status);
        QCOMPARE(lineStatus("XR0001", "X2", "tbNurseLogbook"), status);
        QCOMPARE(lineStatus("XR0001", "X1"), QString());
        // The revoking user ID is recorded on the cancelled line.
        if (!status.isEmpty())
            QCOMPARE(
                db::open(
                    "SELECT Revoke_UserID FROM tbNurseCommunicationFile WHERE RequestNum = 'XR0001' AND ItemID = 'X2'")
                    .text("Revoke_UserID"),
                QString("U1"));
    }

    // Accept closes the credit-memo line with "X" and removes it from the inbox.
    void aCreditMemoIsRecognised() {
        openInbox([&](frmNursingRequest& w) {
            select(rowOf("XR0003", "00"));
            tst::ctl<QPushButton>(w, "cmdAccept")->click();
            QCOMPARE(host_.lastText(), QString("Credit memo is successfully recognized!"));
            QCOMPARE(rowOf("XR0003", "00"), -1);
        });
        QCOMPARE(lineStatus("XR0003", "00"), QString("X"));
    }

    // The request form prints as a PDF; the request is marked printed only
    // once it printed (closing the viewer unprinted marks nothing), and its
    // cancelled line stays cancelled.
    void theRequestFormIsMarkedOnlyOnceItPrinted_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("printed") << true;
        QTest::newRow("viewer closed") << false;
    }
    void theRequestFormIsMarkedOnlyOnceItPrinted() {
        QFETCH(bool, print);
        // The report templates must be in place before the request form can be printed.
        QVERIFY(savetest::installTemplates());
        const QString pdf = tst::TestDb::tempDir() + "/pdf";
        platform::print::setPdfFolder(pdf);
        // The PDF folder is emptied so the file count below covers this print alone.
        QDir(pdf).removeRecursively();
        platform::print::resetInstalledPrinters();
        QVERIFY(platform::print::printer().select(platform::print::kMicrosoftPdf));
        // Moves the cancelled XR0004 line into XR0001, so the printed request carries one
        // cancelled line next to its two open ones.
        db::execute("UPDATE tbNurseCommunicationFile SET RequestNum = 'XR0001' WHERE RequestNum = 'XR0004'");
        openInbox([&](frmNursingRequest& w) {
            select(rowOf("XR0001", "X1"));
            // Inside the viewer the line is still unmarked: marking happens only after printing.
            host_.onModal([&](QDialog* d) {
                [&] { QCOMPARE(lineStatus("XR0001", "X1"), QString()); }();
                if (print) static_cast<frmReport*>(d)->cmdPrint_Click();
                return 0;
            });
            tst::ctl<QPushButton>(w, "cmdPrint")->click();
        });
        // Both open lines are marked printed ("P") only when the viewer printed; otherwise none
        // are.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum = 'XR0001' "
                                "AND RecordStatus = 'P'"),
                 print ? 2 : 0);
        // The cancelled line stays "R" whether or not the form printed.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum = 'XR0001' "
                                "AND RecordStatus = 'R'"),
                 1);
        // One PDF when printed and none when the viewer was closed. Its text names the patient,
        // both exams and the request number.
        const QStringList files = QDir(pdf).entryList({"*.pdf"});
        QCOMPARE(files.size(), print ? 1 : 0);
        if (print) {
            const QString text = savetest::pdfText(pdf + "/" + files.first());
            QVERIFY2(text.contains("DELA CRUZ"), qPrintable(text));
            QVERIFY(text.contains("CHEST PA"));
            QVERIFY(text.contains("SKULL APL"));
            QVERIFY(text.contains("XR0001"));
        }
    }
};

RIS_TEST(TstNursingRequest)
#include "tst_nursingrequest.moc"
