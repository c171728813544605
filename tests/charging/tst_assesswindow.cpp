// The assessment window driven as a cashier does: the patient types and
// their layout, the patient search and the e-mail boxes of each patient, an
// exam priced by the patient's class, the line editor's keys, the save and
// the close question.
#include "outpatientfixture.h"
#include "savefixture.h"
#include "security/securitytestutil.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <charging/AssessDocuments.h>
#include <charging/frmAssess.h>
#include <common/ModFunc_DeptSetup.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charging::frmAssess;

namespace {

// X-ray price list (X1: RateA 100, class C 90, RateG 80, reader's fee C 30;
// X2: RateA 200, class C 180) and its department entries, doctors' fees (MD); an in-patient of class C in a ward room, an
// out-patient and two registered patients sharing the last name REYES.
void assessFixture() {
    // DELA CRUZ is the in-patient: admission A100 puts him in room R1, whose room class C brings
    // the class C rates to his lines. SANTOS is out-patient V200. The CS listing ties central
    // supply to stock location 20, where item 1001 has 40 on hand, priced 10 for in-patients and
    // 12.75 for out-patients. X1's RateI of 150 is the price the ER visit test expects. The
    // address row gives H100 its stored address.
    tst::TestDb::exec(
        "UPDATE tbRadioSetup SET CashBasis = '3', EvaluCashBaseIPD = '1', WalkIn = '1' "
        "WHERE Department = 'XR';\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, RateG, RateI, ReaderFeeA, "
        "ReaderFeeC, Classification, OpenQuantity) "
        "VALUES ('XR', 'X1', 'CHEST PA', 100, 90, 80, 150, 20, 30, 'A', '1');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, Classification, OpenQuantity) "
        "VALUES ('XR', 'X2', 'SKULL AP', 200, 180, 'A', '1');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'MD', 'DOCTORS FEE');\n"
        "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
        "VALUES ('MD', 'DOCTORS FEE', '', '1', 'A');\n"
        "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, radiologist) VALUES ('D7', 'REYES', 'ANA', 'Y');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) "
        "VALUES ('XR', 'CS', 'CENTRAL SUPPLY', '20');\n"
        "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
        "VALUES ('CS', 'CENTRAL SUPPLY', '', '1', 'A');\n"
        "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1001', 'SYRINGE 5CC');\n"
        "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
        "VALUES ('1001', '20', 40, 10, 12.75);\n"
        "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R1', 'C', 'W1');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'P');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H200', 'SANTOS', 'ANA', 'Q');\n"
        "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('A100', 'H100', 'R1');\n"
        "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('V200', 'H200');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H300', 'REYES', 'ANA');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H301', 'REYES', 'BEN');\n"
        "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('V300', 'H300');\n"
        "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('V301', 'H301');\n"
        "INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, SortOrder) "
        "VALUES ('H100', 'OLD', 'juan@example.org', 0);\n");
}

} // namespace

// Drives frmAssess as a cashier would, through its controls and the in-cell editor of its charge
// grid, with a scripted UI host answering message boxes and queued modal windows.
class TstAssessWindow : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmAssess* w = nullptr;

    // A missing or renamed control stops the whole run with its name, instead of a null pointer
    // failing later.
    template <class T> T* ctl(const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    QLineEdit* box(const QString& name) { return ctl<QLineEdit>(name); }
    FlexGrid* grid() { return ctl<FlexGrid>("grdTable"); }
    // The charge grid's in-cell editor, visible only while a cell is being edited.
    QLineEdit* entry() { return w->chargeGrid().entry(); }
    QString at(int row, int col) { return grid()->TextMatrix(row, col); }

    // The window has a single instance. Unloading it and flushing deferred deletes makes
    // instance() build a new one that reads the session's current settings, such as the site name
    // or the e-mail option.
    void open() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmAssess::instance();
        w->show();
        // Lets work queued while showing run before the test goes on, such as a handed-over
        // search.
        QCoreApplication::processEvents();
    }
    // The editor must be open, and a failure names the grid's current row and column. Whatever the
    // cell held, such as the department prefilled in column 1, is deleted before the keys, and
    // Return commits the cell and moves the cursor on.
    void type(const QString& text) {
        QVERIFY2(entry()->isVisible(), qPrintable(QString("no editor at %1,%2").arg(grid()->Row()).arg(grid()->Col())));
        entry()->selectAll();
        entry()->del();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    // The name is set without key presses, because a key typed into the last-name box clears the
    // patient found before.
    void findPatient(const QString& text) {
        box("txtSname")->setText(text);
        QTest::mouseClick(ctl<QPushButton>("cmdFind"), Qt::LeftButton);
    }
    // Starts line entry; the requesting doctor is "0" with a name, as the
    // commands' checks ask.
    void startAt(int row, int col) {
        // The name is filled only when empty, so a doctor already named is kept.
        if (box("txtDoctor")->text().trimmed().isEmpty()) box("txtDoctor")->setText("WALK-IN");
        // Places the cursor and opens the editor on that cell, the state type() requires.
        w->chargeGrid().setCell(row, col);
        w->chargeGrid().enterCell();
    }
    // An in-patient's chest exam, two films, read by D7: 180.00 and a reader's fee of 30.00.
    void chestExamForDelaCruz() {
        // Each text fills one cell and its Return moves on: department, code, quantity, then the
        // reader's code.
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        for (const char* text : {"XR", "X1", "2", "D7"}) type(text);
    }
    // Four lines of DELA CRUZ (class C): X1 read by D7 (90.00 and the reader's
    // fee 30.00), X2 (180.00), the fee of D7 (500.00), a syringe (10.00).
    void fourPricedLines() {
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        // After the reader's code comes the fee cell; its 30 ends the line and the cursor wraps to
        // the next one.
        for (const char* text : {"XR", "X1", "1", "D7", "30"}) type(text);
        // A reader of "0" ends the line at once, with no fee cell.
        for (const char* text : {"XR", "X2", "1", "0"}) type(text);
        // The doctor's fee line: section MD, then D7 and the values that give the line its 500.00.
        for (const char* text : {"MD", "D7", "500", "1"}) type(text);
        // A supply line: section CS, item 1001 at the in-patient's 10.00, quantity 1.
        for (const char* text : {"CS", "1001", "1"}) type(text);
    }
    // Each line as "code/particular/price/amount/reader/fee".
    QStringList gridLines() {
        // Rows with no code in column 2 are skipped, so the empty line the cursor wraps to is not
        // listed. The six columns joined are code, particular, price, amount, reader's code and
        // reader's fee.
        QStringList out;
        for (int r = 1; r < grid()->Rows(); ++r)
            if (!at(r, 2).isEmpty())
                out << QStringList{at(r, 2), at(r, 3), at(r, 4), at(r, 6), at(r, 26), at(r, 28)}.join('/');
        return out;
    }

    // The captions of the next `n` modal windows, each closed at once.
    void recordCaptions(QStringList& into, int n) {
        // One handler is queued per expected window. Each appends the title to the caller's list,
        // captured by reference, so the list must outlive the windows.
        for (int i = 0; i < n; ++i)
            host_.onModal([&into](QDialog* d) {
                into << d->windowTitle();
                return 0;
            });
    }
    // The PDF printer as the current printer, writing into a fresh folder.
    QString usePdfPrinter(const QString& name) {
        const QString folder = tst::TestDb::tempDir() + "/" + name;
        // Emptied first, so a test counts only the PDFs it printed itself.
        QDir(folder).removeRecursively();
        platform::print::setPdfFolder(folder);
        // The printer list is reset after the folder is set, and the run stops if the PDF printer
        // cannot be chosen.
        platform::print::resetInstalledPrinters();
        if (!platform::print::printer().select(platform::print::kMicrosoftPdf)) qFatal("no PDF printer");
        return folder;
    }

private slots:
    // The order matters: the database is reset, the fixture rows are added, and only then is the
    // setup read and the window opened.
    void init() {
        optest::freshDepartment();
        assessFixture();
        // The drug information object is set before the window opens.
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        // Reads the XR setup row that assessFixture has just changed into the session, so it has
        // to come after the fixture.
        common::LoadRadioSetup("XR");
        session().DeptSetup.EnableRadioPF = true; // readers' fees on the grid
        ui::setHost(&host_);
        host_.clear();
        open();
    }
    // Session fields outlive the window, so the ones the tests change are put back here, along
    // with the printer list.
    void cleanup() {
        session().HospitalInfo.ClientName.clear();
        session().DeptSetup.AutoPrintForms = false;
        session().DeptSetup.CashRequestForm = false;
        session().Right44 = false;
        platform::print::resetInstalledPrinters();
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    void opensForOutPatientsWithoutAPatient() {
        QVERIFY(ctl<QRadioButton>("optReg")->isChecked());
        QCOMPARE(ctl<QRadioButton>("optReg")->text(), QString("OUTPATIENT"));
        // Exams stay disabled until a patient is found, and the e-mail frame stays hidden until
        // its button is clicked.
        QVERIFY(!ctl<QGroupBox>("fraExams")->isEnabled());
        QVERIFY(ctl<QGroupBox>("fraEmail")->isHidden());
        // Thirty columns: 28 holds the reader's fee and 29 the transaction type, both used by
        // later tests.
        QCOMPARE(grid()->Cols(), 30);
        QCOMPARE(grid()->TextMatrix(0, 28), QString("Reader's Fee"));
        QCOMPARE(grid()->TextMatrix(0, 29), QString("Type"));
    }

    void doubleClickRenamesAnOption_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caption");
        QTest::newRow("renamed") << "CASH WALK-IN"
                                 << "CASH WALK-IN";
        QTest::newRow("empty answer keeps it") << ""
                                               << "OUTPATIENT";
    }
    void doubleClickRenamesAnOption() {
        QFETCH(QString, answer);
        QFETCH(QString, caption);
        // The answer is queued before the double click opens the input box; an empty answer leaves
        // the caption as it was.
        host_.answerInput(answer);
        QTest::mouseDClick(ctl<QRadioButton>("optReg"), Qt::LeftButton);
        QCOMPARE(host_.prompts.value(0), QString("Set option description :"));
        QCOMPARE(ctl<QRadioButton>("optReg")->text(), caption);
        // Even after the window is rebuilt the new caption shows, so it is kept beyond the window
        // instance.
        open(); // kept for the next openings
        QCOMPARE(ctl<QRadioButton>("optReg")->text(), caption);
    }

    void walkInOption_data() {
        QTest::addColumn<QString>("allow");
        QTest::addColumn<bool>("walkIn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("allowed") << "" << true << true;
        QTest::newRow("FALSE in capitals still allows") << "FALSE" << true << true;
        // Only the exact text "False" hides the option, while "FALSE" does not. A department
        // without walk-ins hides it whatever the text.
        QTest::newRow("False hides") << "False" << true << false;
        QTest::newRow("department without walk-ins") << "" << false << false;
    }
    void walkInOption() {
        QFETCH(QString, allow);
        QFETCH(bool, walkIn);
        QFETCH(bool, shown);
        // The hospital's walk-in text is read as it stands, with no change of case.
        session().HospitalInfo.IsAllowWalkInEntry = allow;
        // The department's walk-in flag is changed and read into the session, and the window is
        // opened last so it sees both settings.
        tst::TestDb::exec(
            QString("UPDATE tbRadioSetup SET WalkIn = '%1' WHERE Department = 'XR';\n").arg(walkIn ? 1 : 0));
        common::LoadRadioSetup("XR");
        open();
        QCOMPARE(!ctl<QRadioButton>("optWalkin")->isHidden(), shown);
    }

    // Found patient: boxes filled, exams open; the next patient starts with
    // his own addresses, never the previous patient's.
    void searchFillsThePatientAndHisOwnAddresses() {
        // The e-mail option is set before open(), so the new window shows the address boxes.
        session().RisSettings.EmailDetails = true;
        open();
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        QCOMPARE(box("txtIDNum")->text(), QString("A100"));
        QCOMPARE(box("txtHospNum")->text(), QString("H100"));
        QCOMPARE(box("txtFname")->text(), QString("JUAN"));
        // An admission with no requesting doctor gives code "0" and no name.
        QCOMPARE(box("txtDoctorID")->text(), QString("0")); // no requesting doctor on the admission
        QCOMPARE(box("txtDoctor")->text(), QString());
        QVERIFY(ctl<QGroupBox>("fraExams")->isEnabled());
        // The first box shows the address stored for H100.
        QCOMPARE(box("txtEmailAdd_0")->text(), QString("juan@example.org"));
        // An address typed for DELA CRUZ, which must not follow him to the next patient.
        box("txtEmailAdd_1")->setText("typed@example.org");
        // Changing the patient type empties the last name.
        QTest::mouseClick(ctl<QRadioButton>("optReg"), Qt::LeftButton);
        QVERIFY(box("txtSname")->text().isEmpty());
        findPatient("SANTOS");
        QCOMPARE(box("txtIDNum")->text(), QString("V200"));
        // SANTOS has no stored address, so both boxes are empty, the one typed before included.
        QCOMPARE(box("txtEmailAdd_0")->text(), QString());
        QCOMPARE(box("txtEmailAdd_1")->text(), QString());
        // Typing another name means no patient any more.
        QTest::keyClick(box("txtSname"), Qt::Key_X);
        // The key changes the name, so the hospital number is cleared and exams are closed again.
        QVERIFY(box("txtHospNum")->text().isEmpty());
        QVERIFY(!ctl<QGroupBox>("fraExams")->isEnabled());
    }

    // Two patients of the name open the picker; closed without a choice it
    // brings back no one, not the patient found before.
    void aClosedPickerBringsBackNoOne() {
        findPatient("SANTOS");
        QCOMPARE(box("txtHospNum")->text(), QString("H200"));
        // The handler only notes whether the window opened is the patient list, then closes it
        // with 0, which chooses no one.
        bool picker = false;
        host_.onModal([&](QDialog* d) {
            picker = d->objectName() == "frmPatientList";
            return 0;
        });
        box("txtSname")->clear();
        // Typed key by key: the first key clears SANTOS, as another name is being entered. Two
        // patients named REYES then open the picker on Find.
        QTest::keyClicks(box("txtSname"), "REYES");
        QTest::mouseClick(ctl<QPushButton>("cmdFind"), Qt::LeftButton);
        QVERIFY(picker);
        // The typed name stays, but no hospital or ID number comes back, not even SANTOS's.
        QCOMPARE(box("txtSname")->text(), QString("REYES"));
        QCOMPARE(box("txtHospNum")->text(), QString());
        QCOMPARE(box("txtIDNum")->text(), QString());
        QVERIFY(!ctl<QGroupBox>("fraExams")->isEnabled());
    }

    // OK drops each invalid address with one message per box; Cancel keeps
    // only the main address.
    void emailPanel() {
        // Set before open(), so the panel's button and boxes exist in the new window.
        session().RisSettings.EmailDetails = true;
        open();
        QTest::mouseClick(ctl<QPushButton>("cmdEmailDetails"), Qt::LeftButton);
        QVERIFY(ctl<QGroupBox>("fraEmail")->isVisible());
        box("txtEmailAdd_0")->setText("ana@example.org");
        // Neither this box nor the next holds an address the check accepts. Each gives its own
        // message, so two messages share one text.
        box("txtEmailAdd_1")->setText("not an address");
        box("txtEmailAdd_2")->setText("b@example");
        QTest::mouseClick(ctl<QPushButton>("cmdOkEmailAdds"), Qt::LeftButton);
        // One message per refused box; the valid first box adds none.
        QCOMPARE(host_.shown.size(), 2);
        QCOMPARE(host_.lastText(), QString("Invalid Email Address"));
        QCOMPARE(box("txtEmailAdd_0")->text(), QString("ana@example.org"));
        QVERIFY(box("txtEmailAdd_1")->text().isEmpty());
        QVERIFY(box("txtEmailAdd_2")->text().isEmpty());
        // OK hides the frame after emptying the refused boxes.
        QVERIFY(ctl<QGroupBox>("fraEmail")->isHidden());
        QTest::mouseClick(ctl<QPushButton>("cmdEmailDetails"), Qt::LeftButton);
        box("txtEmailAdd_1")->setText("c@example.org");
        // The valid address typed after reopening the panel is dropped by Cancel.
        QTest::mouseClick(ctl<QPushButton>("cmdCancelOK"), Qt::LeftButton);
        QCOMPARE(box("txtEmailAdd_0")->text(), QString("ana@example.org"));
        QVERIFY(box("txtEmailAdd_1")->text().isEmpty());
    }

    // "Use ChargeSlip" checks the slip against the e-mail service fee: an
    // unknown slip or one already charged with the fee empties the box.
    void theEmailPanelChecksTheSlip_data() {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("kept");
        QTest::newRow("unknown") << "C999X"
                                 << "Chargeslip not found!" << false;
        // C100Z belongs to no saved request, so it is not found, just like C999X.
        QTest::newRow("another section's letter") << "C100Z"
                                                  << "Chargeslip not found!" << false;
        // C101X has two requests, X1 and EM, and EM is the item marked as the e-mail charge, so
        // the slip is refused.
        QTest::newRow("charged the e-mail fee") << "C101X"
                                                << "Request has already charged with e-mail service fee." << false;
        // C100X has only X1: there is no message and the box keeps the slip.
        QTest::newRow("without the fee") << "C100X"
                                         << "" << true;
        // An apostrophe typed becomes a backtick in the box: the slip saved
        // with one is found.
        QTest::newRow("an apostrophe") << "C10'2X"
                                       << "" << false;
    }
    void theEmailPanelChecksTheSlip() {
        QFETCH(QString, slip);
        QFETCH(QString, message);
        QFETCH(bool, kept);
        tst::TestDb::exec(
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, isEmailCharge) "
            "VALUES ('XR', 'EM', 'E-MAIL RESULT', '1');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q1', 'XR', 'C100X', 'X1');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q2', 'XR', 'C101X', 'X1');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q3', 'XR', 'C101X', 'EM');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q4', 'XR', 'C10`2X', 'X1');\n");
        // The panel must be open for its slip box to take keys.
        QTest::mouseClick(ctl<QPushButton>("cmdEmailDetails"), Qt::LeftButton);
        // Messages from opening the panel are discarded, so only the slip check's message is
        // compared.
        host_.clear();
        box("txtEmailChargeSlip")->setFocus();
        QTest::keyClicks(box("txtEmailChargeSlip"), slip);
        QTest::keyClick(box("txtEmailChargeSlip"), Qt::Key_Return);
        QCOMPARE(host_.shown.isEmpty() ? QString() : host_.lastText(), message);
        // In the apostrophe row the box ends as C10`2X, which differs from the text typed, so kept
        // is false although the slip is found without a message.
        QCOMPARE(box("txtEmailChargeSlip")->text() == slip, kept);
    }

    void handOverSearchesOnceOnly() {
        w->hide();
        // SearchNow is set while the window is hidden, and the next show searches by the name
        // already in the box.
        w->SearchNow = true;
        box("txtSname")->setText("SANTOS");
        // Showing the window is what starts the handed-over search.
        w->show();
        QCoreApplication::processEvents();
        QCOMPARE(box("txtIDNum")->text(), QString("V200"));
        // The search clears the flag, so a later show does not search again.
        QVERIFY(!w->SearchNow);
    }

    void emptySearchTextIsRefused() {
        findPatient("");
        // Exactly one message, with no patient list or second prompt.
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(host_.shown.first().text, QString("Enter search text."));
    }

    // An in-patient of class C under the department's class pricing:
    // price 90, two of them 180, the reader's fee of class C 30, total 210.
    void anExamPricedByClassAndSaved() {
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        // The class pricing comes from the fixture's setup and the admission's room class.
        startAt(1, 1);
        // The editor opens with the session's department already in column 1.
        QCOMPARE(at(1, 1), QString("XR"));
        type("XR");
        // Return on the department moves the cursor to the code, column 2.
        QCOMPARE(grid()->Col(), 2);
        type("X1");
        QCOMPARE(at(1, 3), QString("CHEST PA"));
        // Column 7 and the price in column 4 both show the class C rate, while the reader's fee in
        // column 28 is "30", without decimals.
        QCOMPARE(at(1, 7), QString("90.00"));
        QCOMPARE(at(1, 4), QString("90.00"));
        QCOMPARE(at(1, 28), QString("30"));
        // After the code the cursor skips to the quantity, column 5.
        QCOMPARE(grid()->Col(), 5);
        type("2");
        // Quantity 2 at 90.00 gives 180.00.
        QCOMPARE(at(1, 6), QString("180.00"));
        // The reader's fee is no part of the total, with or without its reader.
        QCOMPARE(box("txtGross")->text(), QString("180.00"));
        // After the quantity the cursor goes to the reader's code in column 26.
        QCOMPARE(grid()->Col(), 26);
        type("D7");
        // Column 27 names the reader found for D7.
        QCOMPARE(at(1, 27), QString("DR. REYES, ANA"));
        w->ComputeTotal();
        QCOMPARE(box("txtGross")->text(), QString("180.00"));
        // A minus sign never reaches the quantity.
        startAt(1, 5);
        // The quantity's text is selected, so the typed keys replace it; the minus sign is dropped
        // and 3 stays.
        entry()->selectAll();
        QTest::keyClicks(entry(), "-3");
        QCOMPARE(at(1, 5), QString("3"));
        QTest::keyClick(entry(), Qt::Key_Return);
        // 3 x 90 gives 270.00.
        QCOMPARE(at(1, 6), QString("270.00"));
        // A doctor's code and name are in place from startAt, so the save raises no message.
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QCOMPARE(host_.shown.size(), 0);
        // The exam makes one row and its reader's fee another. The second row carries the reader's
        // code D7 as ItemID and 30 as ReaderFee, and the first holds the 270 amount. XR1 is the
        // first number in department XR, and the admission's A100 is stored with it.
        db::Recordset r = db::open("SELECT RefNum, ItemID, Quantity, Amount, IdNum, ReaderFee FROM tbCashAssessment "
                                   "ORDER BY AssessID");
        // Two rows for one grid line: the exam and its reader's fee.
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.textAt(1, "ItemID"), QString("D7"));
        QCOMPARE(r.valueAt(1, 5).toDouble(), 30.0);
        QCOMPARE(r.text("RefNum"), QString("XR1"));
        QCOMPARE(r.valueAt(0, 3).toDouble(), 270.0);
        QCOMPARE(r.text("IdNum"), QString("A100"));
    }

    // Save/Print: the assessment is saved, its slip shown, and the slip lists
    // the assessment's lines with their amounts.
    // A cashier who knows the codes types the line without waiting for the
    // window: each key lands in the cell the keys before it led to.
    void aLineTypedWithoutPausesFillsItsCells() {
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        // The whole line is sent as keystrokes, with a Return after each cell and no waiting
        // between them. It must end as the type() path does: X1 twice at 90, giving 180.00.
        QVERIFY(tst::typeIntoActiveWindow(w, "XR\rX1\r2\rD7\r"));
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(at(1, 1), QString("XR"));
        QCOMPARE(at(1, 2), QString("X1"));
        QCOMPARE(at(1, 6), QString("180.00"));
    }

    void saveAndPrintShowsTheAssessmentSlip() {
        // The templates are needed for the slip and the request form.
        QVERIFY(savetest::installTemplates());
        session().HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        type("XR");
        type("X1");
        type("2");
        type("D7");
        const QString docs = qEnvironmentVariable("RIS_ASSESS_DOCS_DIR");
        // When RIS_ASSESS_DOCS_DIR is set, a picture of the window and the slip PDF are also kept
        // there; otherwise nothing is written.
        if (!docs.isEmpty()) w->grab().save(docs + "/assessment-window.png");
        QString caption;
        // The handler notes the viewer's title and closes it with 0.
        host_.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            return 0;
        });
        // Save and Print saves first, then opens the document in the viewer.
        QTest::mouseClick(ctl<QPushButton>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(caption, QString("Vizivedur Request Form"));
        QCOMPARE(host_.shown.size(), 0);
        // The one reference number shared by the saved lines.
        const QString number = db::open("SELECT DISTINCT RefNum FROM tbCashAssessment").text("RefNum");
        QCOMPARE(number, QString("XR1"));
        const QString file = tst::TestDb::tempDir() + "/assessment.pdf";
        // The viewer was closed unread, so the slip is rendered to a file here.
        charging::AssessmentSlipToPdf(number, "A100", "H100", file);
        const QString text = savetest::pdfText(file);
        QVERIFY2(text.contains("CHEST PA"), qPrintable(text));
        QVERIFY(text.contains("180.00"));
        QVERIFY(text.contains("DELA CRUZ"));
        if (!docs.isEmpty()) {
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(docs + "/assessment-slip.pdf");
            QFile::copy(file, docs + "/assessment-slip.pdf");
        }
    }

    // The commands' checks before a save: the imaging reason where it is
    // required (all three), the requesting doctor (not the quotation), the
    // administrator's confirmation where the department asks for one; its
    // employee is the one the rows and the audit name.
    void commandsCheckBeforeSaving_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("reasonRequired");
        QTest::addColumn<QString>("doctorID");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("admin"); // "": no confirmation asked; "cancel"; or the employee confirming
        QTest::addColumn<QString>("message"); // the first message shown, "" for none
        QTest::addColumn<QString>("savedDoctorID"); // "" when nothing is saved
        const QString reason = "No chief complaint or purpose of request is indicated. Interpretations can be entered "
                               "only after this information is provided in the request.";
        // With the reason required, the save checks it first. The two blanks the test types into
        // the reason box count as no reason here, and nothing is saved.
        QTest::newRow("save, reason required") << "cmdSave" << true << "0"
                                               << "WALK-IN"
                                               << "" << reason << "";
        QTest::newRow("quotation, reason required") << "cmdRequestQuotation" << true << ""
                                                    << ""
                                                    << "" << reason << "";
        // A name of a single blank counts as no name.
        QTest::newRow("save, no doctor name") << "cmdSave" << false << "0"
                                              << " "
                                              << ""
                                              << "Pls verify the doctor name."
                                              << "";
        // Save and Print needs a doctor code. "ZZ9" below matches no doctor and brings the same
        // message.
        QTest::newRow("save/print, no doctor code") << "cmdPrint" << false << ""
                                                    << "WALK-IN"
                                                    << ""
                                                    << "Please enter patient's requesting doctor"
                                                    << "";
        QTest::newRow("save/print, unknown doctor code") << "cmdPrint" << false << "ZZ9"
                                                         << "WALK-IN"
                                                         << ""
                                                         << "Please enter patient's requesting doctor"
                                                         << "";
        // The quotation needs no doctor: it saves and stores "0".
        QTest::newRow("quotation, no doctor") << "cmdRequestQuotation" << false << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "0";
        // The password dialog is cancelled: access is denied and nothing is saved.
        QTest::newRow("save, confirmation cancelled") << "cmdSave" << false << "D7"
                                                      << "DR. REYES, ANA"
                                                      << "cancel"
                                                      << "Access denied!"
                                                      << "";
        // AD1 confirms. The lines store D7, and the audit below names AD1.
        QTest::newRow("save, confirmed") << "cmdSave" << false << "D7"
                                         << "DR. REYES, ANA"
                                         << "AD1"
                                         << ""
                                         << "D7";
    }
    // Each row enters one X1 line for DELA CRUZ, sets the doctor boxes and clicks one command; the
    // first message and the stored doctor code tell what the command did.
    void commandsCheckBeforeSaving() {
        QFETCH(QString, command);
        QFETCH(bool, reasonRequired);
        QFETCH(QString, doctorID);
        QFETCH(QString, doctor);
        QFETCH(QString, admin);
        QFETCH(QString, message);
        QFETCH(QString, savedDoctorID);
        // The templates are needed for the documents the commands show.
        QVERIFY(savetest::installTemplates());
        // AD1 is the employee whose confirmation the last row scripts.
        tst::TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, "
                          "LibraryRights) VALUES ('AD1', 'ADMIN', 'ONE', 'IMG', '{SCRAMBLE:ad1}', '');\n");
        // The quotation button belongs to one site name, so the window is rebuilt after that name
        // is set.
        if (command == "cmdRequestQuotation") {
            session().HospitalInfo.ClientName = "ARLO";
            open();
        }
        Session& s = session();
        // The reason check is on only in rows that expect its message.
        s.DeptSetup.ImagingReason = reasonRequired;
        // The department asks for a confirmation only in rows that script one.
        s.DeptSetup.LoginID = !admin.isEmpty();
        // With an earlier employee preset, finding AD1 in the audit shows the new confirmation
        // took its place.
        s.VerifiedEmployeeID = "OLD99"; // an earlier confirmation
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        for (const char* text : {"XR", "X1", "1"}) type(text);
        // Nothing but two blanks in the reason box.
        box("txtReason")->setText("  ");
        box("txtDoctorID")->setText(doctorID);
        box("txtDoctor")->setText(doctor);
        host_.clear();
        // "cancel" makes the password dialog return without a confirmation; otherwise AD1 answers,
        // with its code in lower case as the password.
        if (admin == "cancel") sectst::answerPassword(host_, "", "", false);
        else if (!admin.isEmpty()) sectst::answerPassword(host_, admin, admin.toLower());
        // Closes whatever modal opens, the quotation's viewer among them.
        host_.onModal([](QDialog*) { return 0; }); // the quotation's viewer
        QTest::mouseClick(ctl<QPushButton>(command), Qt::LeftButton);
        // The flags are put back before the comparisons, because a failing QCOMPARE returns at
        // once.
        s.DeptSetup.ImagingReason = false;
        s.DeptSetup.LoginID = false;
        QCOMPARE(host_.shown.isEmpty() ? QString() : host_.shown.first().text, message);
        const db::Recordset r = db::open("SELECT RequestDoctorCode FROM tbCashAssessment");
        QCOMPARE(r.isEmpty() ? QString() : r.text("RequestDoctorCode"), savedDoctorID);
        // After a save the window is gone; when nothing is saved it stays loaded.
        QCOMPARE(frmAssess::isLoaded(), savedDoctorID.isEmpty());
        if (admin == "AD1")
            QCOMPARE(db::open("SELECT EmployeeID FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'ASSESSMENT ENTRY%'")
                         .text("EmployeeID"),
                     QString("AD1"));
    }

    // The requesting doctor by code: "0" with outside doctors allowed goes to
    // the name box; a known code names the doctor "DR. LAST,FIRST MIDDLE" and
    // goes to the name box; an unknown code leaves boxes and focus as they are.
    void theRequestingDoctorByCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("focus");
        // "0" with outside doctors allowed is an outside doctor: no name is filled in, and the
        // focus moves on so one can be typed.
        QTest::newRow("outside doctor") << "0" << true << "0"
                                        << ""
                                        << "txtDoctor";
        QTest::newRow("known doctor") << "D10" << false << "D10"
                                      << "DR. CRUZ,PEDRO L"
                                      << "txtDoctor";
        QTest::newRow("known doctor, outside doctors allowed") << "D10" << true << "D10"
                                                               << "DR. CRUZ,PEDRO L"
                                                               << "txtDoctor";
        // A code of no doctor leaves the boxes to the doctor they held: here none.
        QTest::newRow("unknown code") << "D99" << false << ""
                                      << ""
                                      << "txtDoctorID";
        // A zero types as a zero, with or without outside doctors: "0D10" is
        // no doctor's code (not D10's, nor D1's).
        QTest::newRow("a zero before a code, no outside doctors") << "0D10" << false << ""
                                                                  << ""
                                                                  << "txtDoctorID";
        QTest::newRow("a zero before a code, outside doctors") << "0D10" << true << ""
                                                               << ""
                                                               << "txtDoctorID";
    }
    void theRequestingDoctorByCode() {
        QFETCH(QString, code);
        QFETCH(bool, outside);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        // D1 is another doctor: a code typed with a zero must not end at his.
        db::execute("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                    "('D10', 'CRUZ', 'PEDRO', 'L'), ('D1', 'LUNA', 'JOSE', 'M')");
        // Set only for this key press and put back before the comparisons.
        session().DeptSetup.OutsideDoctors = outside;
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        // Clears the "0" the patient's search filled in, so the typed code stands alone.
        box("txtDoctorID")->clear();
        box("txtDoctorID")->setFocus();
        QTest::keyClicks(box("txtDoctorID"), code);
        QTest::keyClick(box("txtDoctorID"), Qt::Key_Return);
        session().DeptSetup.OutsideDoctors = false;
        QCOMPARE(box("txtDoctorID")->text(), id);
        QCOMPARE(box("txtDoctor")->text(), name);
        // The focus may be on no widget at all, hence the null check.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }

    // The reader's fee of a priced exam stands in its cell as a plain number.
    void theReadersFeeIsAPlainNumber_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "X1"
                               << "30"
                               << "30";
        QTest::newRow("with a fraction") << "X1"
                                         << "12.5"
                                         << "12.5";
        // X2 has no reader's fee for class C, so 0 shows whatever X1's fee is set to.
        QTest::newRow("none") << "X2"
                              << "30"
                              << "0";
    }
    void theReadersFeeIsAPlainNumber() {
        QFETCH(QString, code);
        QFETCH(QString, fee);
        QFETCH(QString, shown);
        // Sets X1's class C reader's fee; "12.5" shows as 12.5, not 12.50.
        db::execute("UPDATE tbBillExamListing SET ReaderFeeC = ? WHERE ItemID = 'X1'", {fee.toDouble()});
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        type("XR");
        type(code);
        QCOMPARE(at(1, 28), shown);
    }

    // The admission details are kept as the patient's ID number finds them;
    // a number without details keeps the earlier ones.
    void admissionDetailsAreKeptByTheIdNumber() {
        db::execute("UPDATE tbPatient SET ChiefComplaint = 'COUGH', AdmDiagnosis = 'PNEUMONIA' WHERE IdNum = 'A100'");
        box("txtIDNum")->setText("A100");
        // GetDiagnosis looks the admission up by the ID number in the box.
        w->GetDiagnosis();
        QCOMPARE(w->ChiefComplaint(), QString("COUGH"));
        QCOMPARE(w->AdmDiagnosis(), QString("PNEUMONIA"));
        // "CASH" matches no admission, so the earlier values are kept, not cleared.
        box("txtIDNum")->setText("CASH");
        w->GetDiagnosis();
        QCOMPARE(w->ChiefComplaint(), QString("COUGH"));
        QCOMPARE(w->AdmDiagnosis(), QString("PNEUMONIA"));
    }

    // A walk-in's outside doctor: "0", Enter, the name typed (in capitals),
    // Enter to the lines; the assessment saves with that name.
    void anOutsideDoctorsTypedNameIsSaved() {
        session().DeptSetup.OutsideDoctors = true;
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        // The patient's search left "0" in the code box. With outside doctors allowed, Return
        // sends the focus to the name box.
        box("txtDoctorID")->setFocus();
        QTest::keyClick(box("txtDoctorID"), Qt::Key_Return);
        // Typed into whichever widget holds the focus after Return, the name box; the lower-case
        // letters come out as capitals.
        QTest::keyClicks(QApplication::focusWidget(), "luna, jose");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        session().DeptSetup.OutsideDoctors = false;
        QCOMPARE(box("txtDoctor")->text(), QString("LUNA, JOSE"));
        // Return in the name box moves on to the charge grid.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid()));
        // The line is started on the grid directly, without startAt's doctor default.
        w->chargeGrid().setCell(1, 1);
        w->chargeGrid().enterCell();
        for (const char* text : {"XR", "X1", "1"}) type(text);
        host_.clear();
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.shown.isEmpty() ? QString() : host_.shown.first().text));
        const db::Recordset r = db::open("SELECT RequestDoctorCode, RequestDoctorName FROM tbCashAssessment");
        // The outside doctor is saved as code "0" together with the typed name.
        QCOMPARE(r.text("RequestDoctorCode"), QString("0"));
        QCOMPARE(r.text("RequestDoctorName"), QString("LUNA, JOSE"));
    }

    // An apostrophe typed into a box of the window shows there as a backtick.
    void anApostropheBecomesABacktick_data() {
        QTest::addColumn<QString>("where"); // a box's name, or "line N" for cell N of the first line
        QTest::addColumn<QString>("shown");
        QTest::newRow("last name") << "txtSname"
                                   << "O`NEIL";
        // The remarks keep lower case, while the last name and the department cell also turn to
        // capitals.
        QTest::newRow("remarks") << "txtRemarks"
                                 << "o`neil";
        QTest::newRow("department cell") << "line 1"
                                         << "O`NEIL";
    }
    void anApostropheBecomesABacktick() {
        QFETCH(QString, where);
        QFETCH(QString, shown);
        QLineEdit* target = nullptr;
        if (where.startsWith("line")) {
            QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
            findPatient("DELA CRUZ");
            startAt(1, where.mid(5).toInt());
            target = entry();
            target->clear();
        } else {
            target = box(where);
        }
        // The focus is set first, so the keys go to this box.
        target->setFocus();
        QTest::keyClicks(target, "o'neil");
        QCOMPARE(target->text(), shown);
    }

    // Leaving the reason or the history box without a reason where the
    // department requires one: the message, and the focus back in the reason.
    // Enter in the history box goes on to the remarks.
    void leavingTheReasonBoxes_data() {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("prompted");
        QTest::newRow("reason left empty") << true << ""
                                           << "txtReason" << true;
        QTest::newRow("history left, reason empty") << true << ""
                                                    << "txtSurgical" << true;
        // Leaving the box with two blanks raises no message, unlike the save's check.
        QTest::newRow("blanks are a reason") << true << "  "
                                             << "txtReason" << false;
        QTest::newRow("reason given") << true << "COUGH"
                                      << "txtSurgical" << false;
        QTest::newRow("not required") << false << ""
                                      << "txtReason" << false;
    }
    void leavingTheReasonBoxes() {
        QFETCH(bool, required);
        QFETCH(QString, reason);
        QFETCH(QString, left);
        QFETCH(bool, prompted);
        // Focus changes, and with them the check made on leaving a box, happen only in the active
        // window, so the test waits until it is active.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        session().DeptSetup.ImagingReason = required;
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        box("txtReason")->setText(reason);
        box(left)->setFocus();
        host_.clear();
        // The history box is left by Return, which moves to the remarks; the reason box is left by
        // moving the focus to the remarks directly.
        if (left == "txtSurgical") QTest::keyClick(box(left), Qt::Key_Return);
        else box("txtRemarks")->setFocus();
        session().DeptSetup.ImagingReason = false;
        // At most one message, and only when a reason is required and none was given.
        QCOMPARE(host_.shown.size(), prompted ? 1 : 0);
        if (prompted) {
            QCOMPARE(host_.shown.first().text,
                     QString("No chief complaint or purpose of request is indicated. Interpretations can be entered "
                             "only after this information is provided in the request."));
            QCOMPARE(host_.shown.first().title, QString("MESSAGE"));
        }
        // When prompted the focus returns to the reason; otherwise it rests on the remarks.
        QCOMPARE(QApplication::focusWidget()->objectName(), prompted ? QString("txtReason") : QString("txtRemarks"));
    }

    // The activity log of each command: its click, the window's exit, and
    // for the quotation the request last.
    void commandsLogInOrder_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("log");
        QTest::newRow("save") << "cmdSave"
                              << "Click Save; Exit Assessment Entry; ";
        QTest::newRow("save/print") << "cmdPrint"
                                    << "Click Save and Print; Exit Assessment Entry; ";
        // The quotation logs as Save and Print does, and then "Request Quote; ".
        QTest::newRow("quotation") << "cmdRequestQuotation"
                                   << "Click Save and Print; Exit Assessment Entry; Request Quote; ";
    }
    void commandsLogInOrder() {
        QFETCH(QString, command);
        QFETCH(QString, log);
        QVERIFY(savetest::installTemplates());
        // Login row 7 is the row the session names, and the commands append their activity to its
        // Remarks.
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'U1', '')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "U1";
        // The site name that shows the quotation button, set for every row; open() then rebuilds
        // the window with it.
        session().HospitalInfo.ClientName = "ARLO";
        open();
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        for (const char* text : {"XR", "X1", "1"}) type(text);
        // Closes the document's viewer.
        host_.onModal([](QDialog*) { return 0; }); // the document's viewer
        QTest::mouseClick(ctl<QPushButton>(command), Qt::LeftButton);
        session().LogSequence.clear();
        session().LogSequenceEmployee.clear();
        // The log is read from its first "Click " on, so entries written before the command are
        // ignored.
        const QString remarks =
            db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = 7").text("Remarks");
        // (The viewer of a printed document logs its own exit in between.)
        QCOMPARE(remarks.mid(remarks.indexOf("Click ")).remove("Exit Verification of Result; "), log);
    }

    // Request for Quotation (site ARLO): saved without a requesting doctor,
    // the quotation shown (or printed at once with automatic printing), and
    // the assessment revoked so that the cashier cannot collect it.
    void quotationIsPrintedThenRevoked_data() {
        QTest::addColumn<bool>("autoPrint");
        QTest::newRow("viewer") << false;
        QTest::newRow("automatic printing") << true;
    }
    void quotationIsPrintedThenRevoked() {
        QFETCH(bool, autoPrint);
        QVERIFY(savetest::installTemplates());
        // The site name that shows the quotation button.
        session().HospitalInfo.ClientName = "ARLO";
        session().DeptSetup.AutoPrintForms = autoPrint;
        // A fresh folder with the PDF printer chosen, so automatic printing leaves exactly one
        // file there.
        const QString pdfFolder = tst::TestDb::tempDir() + "/quotes";
        QDir(pdfFolder).removeRecursively();
        platform::print::setPdfFolder(pdfFolder);
        platform::print::resetInstalledPrinters();
        QVERIFY(platform::print::printer().select(platform::print::kMicrosoftPdf));
        // Opened after these settings, so the window shows the button and prints to the folder.
        open();
        QVERIFY(!ctl<QPushButton>("cmdRequestQuotation")->isHidden());
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        type("XR");
        type("X1");
        type("2");
        // The quotation goes without a requesting doctor's code.
        box("txtDoctorID")->clear();
        QString caption;
        host_.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            return 0;
        });
        QTest::mouseClick(ctl<QPushButton>("cmdRequestQuotation"), Qt::LeftButton);
        QCOMPARE(host_.shown.size(), 0);
        // With automatic printing no viewer opens, so no title is recorded.
        QCOMPARE(caption, autoPrint ? QString() : QString("Vizivedur Request Form"));
        // One row: the exam alone, since no reader was typed.
        const db::Recordset r = db::open("SELECT RefNum, RequestDoctorCode, RecordStatus FROM tbCashAssessment");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("RefNum"), QString("XR1"));
        QCOMPARE(r.text("RequestDoctorCode"), QString("0"));
        // R: the assessment was revoked after the quotation.
        QCOMPARE(r.text("RecordStatus"), QString("R"));
        const QStringList printed = QDir(pdfFolder).entryList({"*.pdf"});
        QCOMPARE(printed.size(), autoPrint ? 1 : 0);
        // The printed file when there is one; otherwise the quotation is rendered from the saved
        // XR1.
        const QString file = autoPrint ? pdfFolder + "/" + printed.value(0) : tst::TestDb::tempDir() + "/quotation.pdf";
        if (!autoPrint) charging::QuotationToPdf("XR1", "A100", "H100", file);
        const QString text = savetest::pdfText(file);
        QVERIFY2(text.contains("QUOTATION"), qPrintable(text));
        QVERIFY(text.contains("CHEST PA"));
        // 2 x 90 at class C.
        QVERIFY(text.contains("180.00"));
    }

    // Save/Print: the charge slip, then the cash request form for a user with
    // the request-form right in a department that prints cash patients'
    // forms. With automatic printing both go to the printer, otherwise each
    // opens in the viewer.
    void saveAndPrintDocuments_data() {
        QTest::addColumn<bool>("autoPrint");
        QTest::addColumn<bool>("right44");
        QTest::addColumn<bool>("cashForm");
        // Two documents only when the user has the right and the department prints cash forms;
        // otherwise the slip alone.
        QTest::addColumn<int>("documents");
        QTest::newRow("viewer: slip and form") << false << true << true << 2;
        QTest::newRow("viewer: no right, slip only") << false << false << true << 1;
        QTest::newRow("viewer: department prints no form") << false << true << false << 1;
        QTest::newRow("printer: slip and form") << true << true << true << 2;
        QTest::newRow("printer: no right, slip only") << true << false << true << 1;
    }
    // The exam is DELA CRUZ's chest exam with COUGH as its reason; the captions and the printed
    // files show which documents came out and where.
    void saveAndPrintDocuments() {
        QFETCH(bool, autoPrint);
        QFETCH(bool, right44);
        QFETCH(bool, cashForm);
        QFETCH(int, documents);
        QVERIFY(savetest::installTemplates());
        session().DeptSetup.AutoPrintForms = autoPrint;
        session().DeptSetup.CashRequestForm = cashForm;
        session().Right44 = right44;
        // Chosen before open(), so the window prints to this folder.
        const QString pdfFolder = usePdfPrinter("slips");
        open();
        chestExamForDelaCruz();
        // The reason typed here has to reach the request form.
        box("txtReason")->setText("COUGH");
        QStringList captions;
        // Three handlers for at most two windows, so an unexpected third would be recorded too.
        recordCaptions(captions, 3);
        QTest::mouseClick(ctl<QPushButton>("cmdPrint"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // QStringList(n, title) makes n copies: both viewer windows carry the same title.
        QCOMPARE(captions, autoPrint ? QStringList() : QStringList(documents, "Vizivedur Request Form"));
        // PDFs appear only with automatic printing.
        const QStringList printed = QDir(pdfFolder).entryList({"*.pdf"}, QDir::Files);
        QCOMPARE(printed.size(), autoPrint ? documents : 0);
        QStringList texts;
        for (const QString& f : printed) texts << savetest::pdfText(pdfFolder + "/" + f);
        // One of the printed files is the charge slip.
        if (autoPrint) QVERIFY(!texts.filter("CHARGE SLIP").isEmpty());
        // With the slip alone there is no form to read.
        if (documents < 2) return;
        // The form lists the assessment's exam for the patient, with the reason.
        QString text = texts.filter("REQUEST FORM").value(0);
        // From the viewer nothing is printed, so the form is rendered from XR1 here.
        if (!autoPrint) {
            const QString form = tst::TestDb::tempDir() + "/cash-request-form.pdf";
            charging::CashRequestFormToPdf("XR1", "XR", form);
            text = savetest::pdfText(form);
        }
        // "Examinations requested: 1" counts the one exam line, not its quantity of two.
        for (const char* printed : {"RADIOLOGY REQUEST FORM (CASH)", "Assessment No. XR1", "DELA CRUZ", "CHEST PA",
                                    "COUGH", "Examinations requested: 1"})
            QVERIFY2(text.contains(printed), qPrintable(text));
    }

    // The documents no command prints: the assessment slip with the window's
    // patient, site FENWIL's request form, and the reprint of the slips kept
    // for a visit and the user.
    void documentsNoCommandPrints_data() {
        QTest::addColumn<bool>("autoPrint");
        for (bool printer : {true, false}) QTest::newRow(printer ? "printer" : "viewer") << printer;
    }
    void documentsNoCommandPrints() {
        QFETCH(bool, autoPrint);
        // The department prints cash forms in both rows.
        session().DeptSetup.CashRequestForm = true;
        session().DeptSetup.AutoPrintForms = autoPrint;
        QVERIFY(savetest::installTemplates());
        const QString pdfFolder = usePdfPrinter("documents");
        // XR7 is stored directly, without the window, for the documents to read.
        db::execute("INSERT INTO tbCashAssessment (RefNum, PatientName, RevenueID, ItemID, Quantity, Amount, HospNum, "
                    "IdNum, DepartmentID, RecordStatus) VALUES ('XR7', 'DELA CRUZ, JUAN P', 'XR', 'X1', 1, 90, 'H100', "
                    "'A100', 'XR', '')");
        // Saved slips: XR7 and CT3 of visit A100 by U1, XR8 of the same visit by U2, and XR9 of
        // another visit by U1. The reprint below takes two of them.
        db::execute("INSERT INTO tbDumpPrintSlipDetails (RequestNum, IdNum, RevenueID, UserID) VALUES "
                    "('XR7', 'A100', 'XR', 'U1'), ('CT3', 'A100', 'CT', 'U1'), ('XR8', 'A100', 'XR', 'U2'), "
                    "('XR9', 'V200', 'XR', 'U1')");
        open();
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        // Portable, so the slip shows PORTABLE.
        ctl<QCheckBox>("chkPortable")->setChecked(true);
        QStringList captions;
        // The steps open at most 1 + 2 + 4 windows, so eight handlers leave one spare.
        recordCaptions(captions, 8);
        // The mutable capture keeps the names already returned, so each call returns only the PDFs
        // created since the one before, and each step counts just its own output.
        auto newPdfs = [&, seen = QStringList()]() mutable {
            QStringList fresh;
            for (const QString& f : QDir(pdfFolder).entryList({"*.pdf"}, QDir::Files))
                if (!seen.contains(f)) fresh << pdfFolder + "/" + f;
            for (const QString& f : fresh) seen << QFileInfo(f).fileName();
            return fresh;
        };

        // The slip of XR7 with the patient the window holds.
        w->PrintAssessmentSlip("XR7");
        // In the viewer its title carries the slip's number.
        QCOMPARE(captions, (autoPrint ? QStringList() : QStringList{"Assessment Slip XR7"}));
        const QString slipFile = tst::TestDb::tempDir() + "/assess-slip.pdf";
        QStringList pdfs = newPdfs();
        QCOMPARE(pdfs.size(), autoPrint ? 1 : 0);
        if (!autoPrint) {
            // The viewer was closed unread, so the same slip is rendered from explicit values.
            charging::PrepareAssessmentSlip({"XR7", "DELA CRUZ", "JUAN", "P", "H100", "", "", true})
                ->exportPdf(slipFile);
        }
        // The printed file when printing, otherwise the rendered one.
        const QString slip = savetest::pdfText(autoPrint ? pdfs.first() : slipFile);
        // Title, patient, remarks, room, the line and the server's clock to the minute.
        for (const char* printed : {"XRAY ASSESSMENT NO. XR7", "DELA CRUZ, JUAN P", "PORTABLE", "OPD", "CHEST PA",
                                    "90.00", "12/12/2026 09:30 AM"})
            QVERIFY2(slip.contains(printed), qPrintable(slip));

        // Another site: no request form at all.
        captions.clear();
        // For this site PrintRequestForm returns false and opens or prints nothing.
        session().HospitalInfo.ClientName = "ARLO";
        QVERIFY(!w->PrintRequestForm("XR7"));
        QVERIFY(captions.isEmpty());
        QCOMPARE(newPdfs().size(), 0);
        session().HospitalInfo.ClientName = "FENWIL";
        // For this site it returns true and shows the slip and then the form.
        QVERIFY(w->PrintRequestForm("XR7"));
        QCOMPARE(captions, (autoPrint ? QStringList() : QStringList{"Assessment Slip XR7", "Vizivedur Request Form"}));
        pdfs = newPdfs();
        // With the printer, the slip and the form each make a file.
        QCOMPARE(pdfs.size(), autoPrint ? 2 : 0);
        if (autoPrint) {
            const QString both = savetest::pdfText(pdfs.value(0)) + savetest::pdfText(pdfs.value(1));
            QVERIFY(both.contains("XRAY ASSESSMENT NO. XR7"));
            QVERIFY(both.contains("CONSULTATION FORM"));
        }

        // The user's own slips of the visit, each with its department's form.
        captions.clear();
        // "A100 " with its trailing blank still finds the visit; 2 is the number of slips
        // reprinted, XR7 and CT3.
        QCOMPARE(w->ReprintSavedSlip("A100 "), 2);
        // Each reprinted slip comes with its section's form, four windows for two slips, all with
        // one title.
        QCOMPARE(captions, autoPrint ? QStringList() : QStringList(4, "Vizivedur Request Form"));
        pdfs = newPdfs();
        QCOMPARE(pdfs.size(), autoPrint ? 4 : 0);
        QString all;
        for (const QString& f : pdfs) all += savetest::pdfText(f);
        // The texts are read only when files were printed.
        if (autoPrint) {
            QVERIFY(all.contains("No. XR7"));
            QVERIFY(all.contains("No. CT3"));
            QVERIFY(!all.contains("XR8"));
            QVERIFY(!all.contains("XR9"));
        }
        // No message in any of the steps.
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
    }

    // The line's transaction type: the combo over column 29 chooses Stat or
    // Routine; Enter prices the line with the department's stat mark-up on
    // its whole quantity, once however often it is pressed, and the total
    // counts each amount once.
    void transactionTypeOfALine_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("statAmount");
        QTest::newRow("plus") << "+"
                              << "50"
                              << "280.00"; // 2 x 90 + 2 x 50
        QTest::newRow("times") << "*"
                               << "0.25"
                               << "225.00"; // 2 x 90 + 2 x 90 x .25
    }
    void transactionTypeOfALine() {
        QFETCH(QString, op);
        QFETCH(QString, value);
        QFETCH(QString, statAmount);
        // The department's stat mark-up and its operator; the window is opened afterwards.
        db::execute("UPDATE tbRadioSetup SET Markup = ?, MarkUpOperator = ? WHERE Department = 'XR'", {value, op});
        open();
        chestExamForDelaCruz();
        // A new line starts as Routine, at 2 x 90.
        QCOMPARE(at(1, 29), QString("Routine"));
        QCOMPARE(at(1, 6), QString("180.00"));
        auto* combo = ctl<QComboBox>("cmbType");
        auto choose = [&](const QString& type) {
            startAt(1, 29);
            QVERIFY(combo->isVisible());
            combo->setCurrentText(type);
            QCOMPARE(at(1, 29), type);
            QTest::keyClick(combo, Qt::Key_Return);
        };
        choose("Stat");
        QCOMPARE(at(1, 6), statAmount);
        // The total follows the marked-up amount.
        QCOMPARE(box("txtGross")->text(), statAmount);
        // Return moves the cursor to the start of the next line.
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 1);
        // A line without a code has no type to choose.
        startAt(2, 29);
        QVERIFY(!combo->isVisible());
        // Esc closes the combo and nothing else: no close question, the line as it was.
        startAt(1, 29);
        QTest::keyClick(combo, Qt::Key_Escape);
        QVERIFY(!combo->isVisible());
        QVERIFY(w->isVisible());
        QVERIFY(host_.shown.isEmpty());
        // The type chosen before Esc stays on the line.
        QCOMPARE(at(1, 29), QString("Stat"));
        // Enter again: the mark-up is not added twice.
        startAt(1, 29);
        // The combo opens showing the line's own type.
        QCOMPARE(combo->currentText(), QString("Stat"));
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(at(1, 6), statAmount);
        // Going back to Routine takes the mark-up off: 180.00.
        choose("Routine");
        QCOMPARE(at(1, 6), QString("180.00"));
        QCOMPARE(box("txtGross")->text(), QString("180.00"));
        choose("Stat");
        // The window's Stat box on and off: the line keeps its own type.
        ctl<QCheckBox>("chkStat")->setChecked(true);
        // Turning the box on does not mark the line up again.
        QCOMPARE(at(1, 6), statAmount);
        ctl<QCheckBox>("chkStat")->setChecked(false);
        // Turning it off does not take the line's mark-up away either.
        QCOMPARE(at(1, 6), statAmount);
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // The stored amount is the marked-up one.
        QCOMPARE(db::open("SELECT Amount FROM tbCashAssessment WHERE ItemID = 'X1'").valueAt(0, 0).toDouble(),
                 statAmount.toDouble());
    }

    // Films kept on a stock card: the first default film of an exam of the
    // department becomes the next line, priced as a supply; otherwise no
    // film line is added.
    void defaultFilmFollowsTheExam_data() {
        QTest::addColumn<bool>("stockCard");
        QTest::addColumn<QString>("filmDept");
        QTest::newRow("stock card") << true << "XR";
        QTest::newRow("no stock card") << false << "XR";
        // Films kept for a CT exam do not follow the XR exam.
        QTest::newRow("films of another department's exam") << true << "CT";
    }
    void defaultFilmFollowsTheExam() {
        QFETCH(bool, stockCard);
        QFETCH(QString, filmDept);
        // Two default films for X1. Only 1001 becomes a line, and row 3 stays empty.
        db::execute(
            "INSERT INTO tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, FilmCode) VALUES ('X1', ?, 'CS', '1001')",
            {filmDept});
        db::execute(
            "INSERT INTO tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, FilmCode) VALUES ('X1', ?, 'CS', '1002')",
            {filmDept});
        // The stock card flag is stored and read into the session, and the window opened after.
        tst::TestDb::exec(
            QString("UPDATE tbRadioSetup SET FilmStockCard = '%1' WHERE Department = 'XR';\n").arg(stockCard ? 1 : 0));
        common::LoadRadioSetup("XR");
        open();
        // An out-patient, so the film is priced at 1001's out-patient price, 12.75.
        findPatient("SANTOS");
        startAt(1, 1);
        type("XR");
        type("X1");
        type("1");
        type("D7");
        // After the reader's code the cursor is on the fee cell, and Return there ends the line.
        QCOMPARE(grid()->Col(), 28);
        QTest::keyClick(entry(), Qt::Key_Return);
        // A film line is expected only with the stock card on and the films kept for an XR exam.
        const bool film = stockCard && filmDept == "XR";
        // A line not there reads as empty.
        auto at = [this](int row, int col) { return row < grid()->Rows() ? this->at(row, col) : QString(); };
        if (film) QCOMPARE(at(2, 1), QString("CS")); // a new line starts with the department
        // One film of the film code, quantity 1, at 12.75.
        QCOMPARE(at(2, 2), film ? QString("1001") : QString());
        QCOMPARE(at(2, 5), film ? QString("1") : QString());
        QCOMPARE(at(2, 6), film ? QString("12.75") : QString());
        QCOMPARE(at(3, 2), QString());
        // The cursor goes past the film line when one is added.
        QCOMPARE(grid()->Row(), film ? 3 : 2);
        QCOMPARE(grid()->Col(), 1);
        QCOMPARE(host_.shown.size(), 0);
    }

    // A supply is priced by the patient type's selling price; with the stock
    // rule on, a quantity above the stock empties the whole line.
    void supplyLinesAndTheStockRule_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient") << "optConfined"
                                    << "DELA CRUZ"
                                    << "10.00";
        QTest::newRow("out-patient") << "optReg"
                                     << "SANTOS"
                                     << "12.75";
    }
    void supplyLinesAndTheStockRule() {
        QFETCH(QString, option);
        QFETCH(QString, patient);
        QFETCH(QString, price);
        // Turns the stock rule on for XR.
        tst::TestDb::exec("UPDATE tbRadioSetup SET AllowZeroOnHand = '1' WHERE Department = 'XR';\n");
        QTest::mouseClick(ctl<QRadioButton>(option), Qt::LeftButton);
        findPatient(patient);
        startAt(1, 1);
        type("CS");
        // Column 11 takes location 20 from the CS section's listing.
        QCOMPARE(at(1, 11), QString("20"));
        type("1001");
        QCOMPARE(at(1, 3), QString("SYRINGE 5CC"));
        // 10.00 for in-patients, 12.75 for out-patients.
        QCOMPARE(at(1, 4), price);
        QCOMPARE(grid()->Col(), 5);
        // 41 is one more than the 40 on hand.
        type("41");
        QCOMPARE(host_.lastText(), QString("No stock available for this code!"));
        // Code, particular, price, quantity and amount are all emptied.
        for (int c : {2, 3, 4, 5, 6}) QCOMPARE(at(1, c), QString());
        QCOMPARE(box("txtGross")->text(), QString("0.00"));
        // The total is back to 0.00 and the cursor returns to the code.
        QCOMPARE(grid()->Col(), 2);
        type("1001");
        // 40 equals the stock and is taken: 40 x 10 gives 400.00 for the in-patient, 40 x 12.75
        // gives 510.00 for the out-patient.
        type("40");
        QCOMPARE(at(1, 6), QString::number(40 * price.toDouble(), 'f', 2));
    }

    void navigationKeysKeepAPricedLine() {
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        type("XR");
        type("X1");
        startAt(1, 1);
        // Arrows, Home, Shift and F5 in the department cell leave the priced line as it was.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_Shift, Qt::Key_F5})
            QTest::keyClick(entry(), k);
        QCOMPARE(at(1, 2), QString("X1"));
        QCOMPARE(at(1, 4), QString("90.00"));
        // A department typed over the old one empties the line and its fee.
        entry()->selectAll();
        // Typed over the selected XR: the keys alone, with no Return, clear the line.
        QTest::keyClicks(entry(), "CT");
        QCOMPARE(at(1, 2), QString());
        QCOMPARE(at(1, 4), QString());
        // The reader's fee goes to 0.
        QCOMPARE(at(1, 28), QString("0"));
        QCOMPARE(box("txtGross")->text(), QString("0.00"));
    }

    void theSameExamTwiceIsRefused() {
        findPatient("SANTOS");
        startAt(1, 1);
        type("XR");
        type("X1");
        type("1");
        type("0"); // no reader: the cursor wraps to a new line
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 1);
        // The same exam typed on the second line.
        type("XR");
        type("X1");
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(host_.shown.first().text, QString("Exam already selected."));
        // The second line is emptied, and the first keeps X1.
        QCOMPARE(at(2, 2), QString());
        QCOMPARE(at(2, 4), QString());
        QCOMPARE(at(1, 2), QString("X1"));
    }

    // A line the price list gives no price for the patient (an ER visit's
    // exam without an ER rate, an exam without a rate) is refused as it is
    // typed; an item marked free is charged at 0.00 and saved.
    void aZeroPriceIsRefusedUnlessTheItemIsFree_data() {
        QTest::addColumn<bool>("er");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price"); // empty: refused
        // The ER visit is priced at X1's ER rate, 150.
        QTest::newRow("ER visit, exam with an ER rate") << true << "X1"
                                                        << "150.00";
        QTest::newRow("ER visit, exam without an ER rate") << true << "X2"
                                                           << "";
        // X0 has no rate at all.
        QTest::newRow("exam without a rate") << false << "X0"
                                             << "";
        // F1 has a rate of 0 and is marked free, so 0.00 is accepted, in an ER visit too.
        QTest::newRow("free exam") << false << "F1"
                                   << "0.00";
        QTest::newRow("free exam, ER visit") << true << "F1"
                                             << "0.00";
    }
    void aZeroPriceIsRefusedUnlessTheItemIsFree() {
        QFETCH(bool, er);
        QFETCH(QString, code);
        QFETCH(QString, price);
        tst::TestDb::exec(
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, Classification, OpenQuantity) "
            "VALUES ('XR', 'X0', 'SKULL PA', 'A', '1');\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, Classification, OpenQuantity, "
            "isFreeItem) VALUES ('XR', 'F1', 'REPEAT VIEW', 0, 'A', '1', '1');\n");
        // Out-patient visit V200 becomes an ER visit.
        if (er) db::execute("UPDATE tbOutPatient SET OPDType = 'E' WHERE IdNum = 'V200'");
        findPatient("SANTOS");
        startAt(1, 1);
        type("XR");
        type(code);
        // A refused price brings a critical message, empties the code and price, and puts the
        // cursor back on the code.
        if (price.isEmpty()) {
            QCOMPARE(host_.lastText(), QString("Cannot process Zero Amount. Contact IT department for details."));
            QCOMPARE(host_.shown.last().icon(), int(ui::vbCritical));
            QCOMPARE(host_.shown.last().title, QString("Viderurize Rerudev Odazoz"));
            QCOMPARE(at(1, 2), QString());
            QCOMPARE(at(1, 4), QString());
            QCOMPARE(grid()->Col(), 2);
            return;
        }
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(at(1, 4), price);
        // Quantity 1, then reader "0" ends the line.
        type("1");
        type("0");
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // One saved row, of the accepted code.
        const db::Recordset r = db::open("SELECT ItemID, Amount FROM tbCashAssessment");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("ItemID"), code);
    }

    // A code typed over a priced line and refused (or never confirmed) gives
    // the line its accepted code back: the line, the total and the rows
    // saved are those of the accepted codes, never a new code at the old price.
    void aRefusedCodeKeepsTheAcceptedLine_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish"); // "enter", "escape", "down" or "save"
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown exam") << 1 << 2 << "ZZ9"
                                      << "enter"
                                      << "Invalid Code.";
        QTest::newRow("exam already on another line") << 2 << 2 << "X1"
                                                      << "enter"
                                                      << "Exam already selected.";
        QTest::newRow("unknown doctor") << 3 << 2 << "D99"
                                        << "enter"
                                        << "Invalid Code.";
        QTest::newRow("unknown supply") << 4 << 2 << "9999"
                                        << "enter"
                                        << "Supply not found on file.";
        QTest::newRow("unknown reader") << 1 << 26 << "R99"
                                        << "enter"
                                        << "Invalid Code.";
        QTest::newRow("escape") << 1 << 2 << "ZZ9"
                                << "escape"
                                << "";
        QTest::newRow("left with an arrow key") << 1 << 2 << "ZZ9"
                                                << "down"
                                                << "";
        QTest::newRow("saved while typing") << 2 << 2 << "ZZ9"
                                            << "save"
                                            << "";
    }
    void aRefusedCodeKeepsTheAcceptedLine() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(QString, message);
        fourPricedLines();
        // Total 90 + 180 + 500 + 10 = 780.00; the reader's fee of 30 stays out of it.
        const QStringList lines{"X1/CHEST PA/90.00/90.00/D7/30", "X2/SKULL AP/180.00/180.00/0/0",
                                "D7/PROF. FEE: DR. REYES, ANA/500.00/500.00/0/0", "1001/SYRINGE 5CC/10.00/10.00/0/0"};
        QCOMPARE(gridLines(), lines);
        QCOMPARE(box("txtGross")->text(), QString("780.00"));
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));

        // The cell is opened and emptied, and the new code is typed key by key without Return.
        startAt(row, col);
        entry()->selectAll();
        entry()->del();
        QTest::keyClicks(entry(), typed);
        // The cell shows the typed text at once, before it is accepted or refused.
        QCOMPARE(at(row, col), typed);
        if (finish == "enter") QTest::keyClick(entry(), Qt::Key_Return);
        if (finish == "escape") QTest::keyClick(entry(), Qt::Key_Escape);
        if (finish == "down") QTest::keyClick(entry(), Qt::Key_Down);
        // The save row skips these checks and saves with the editor still open.
        if (finish != "save") {
            QCOMPARE(host_.shown.isEmpty() ? QString() : host_.lastText(), message);
            QCOMPARE(gridLines(), lines);
            QCOMPARE(box("txtGross")->text(), QString("780.00"));
        }
        // The messages so far are discarded, so the save's own are checked.
        host_.clear();
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        db::Recordset r = db::open("SELECT ItemID, Amount FROM tbCashAssessment ORDER BY AssessID");
        QStringList saved;
        for (int i = 0; i < r.rowCount(); ++i)
            saved << r.textAt(i, "ItemID") + "/" + QString::number(r.valueAt(i, 1).toDouble(), 'f', 2);
        // Five rows for four lines: X1's reader's fee is saved as a row of its own, D7 with 30.00,
        // right after X1.
        QCOMPARE(saved, (QStringList{"X1/90.00", "D7/30.00", "X2/180.00", "D7/500.00", "1001/10.00"}));
    }

    // The technologist of the sites that name one: picked from the list
    // under the frame ("Performed by" at DROMEK) and saved on the lines;
    // other sites show no frame and save none.
    void theTechnologistBySite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("caption"); // "" when the frame is hidden
        QTest::addColumn<QString>("saved");
        QTest::newRow("VX") << "VX"
                            << "RadTech"
                            << "T5";
        QTest::newRow("DROMEK") << "DROMEK"
                                << "Performed by"
                                << "T5";
        QTest::newRow("any other site") << "GALDO"
                                        << ""
                                        << "";
    }
    void theTechnologistBySite() {
        QFETCH(QString, site);
        QFETCH(QString, caption);
        QFETCH(QString, saved);
        // T5 is an active technologist, found by "LUN".
        tst::TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                          "OriginalDepartment) VALUES ('T5', 'LUNA', 'MARK', 'S', 'IMG');\n"
                          "INSERT INTO tbRadTechnologist (EmployeeID, Active) VALUES ('T5', 'Y');\n");
        session().HospitalInfo.ClientName = site;
        open();
        // The frame shows only for the two sites that name a technologist.
        QCOMPARE(ctl<QGroupBox>("frRad")->isVisible(), !caption.isEmpty());
        if (!caption.isEmpty()) {
            QCOMPARE(ctl<QGroupBox>("frRad")->title(), caption);
            // The list's label starts with the site's caption.
            QCOMPARE(ctl<QLabel>("lblDoctors")->text(), caption);
            box("txtRadTech")->setText("LUN");
            // The search opens the list frame, whose label then reads RadTech at either site.
            QTest::mouseClick(ctl<QPushButton>("cmdRadCode"), Qt::LeftButton);
            QVERIFY(ctl<QFrame>("pctDoctors")->isVisible());
            QCOMPARE(ctl<QLabel>("lblDoctors")->text(), QString("RadTech"));
            const QString docs = qEnvironmentVariable("RIS_ASSESS_DOCS_DIR");
            if (!docs.isEmpty() && site == "VX") w->grab().save(docs + "/assessment-technologists.png");
            FlexGrid* list = ctl<FlexGrid>("grdDoctors");
            // A header row and T5.
            QCOMPARE(list->Rows(), 2);
            list->setRow(1);
            // The list's Click signal is emitted for row 1 directly, which fills the ID and the
            // name and hides the list.
            emit list->Click();
            QCOMPARE(box("txtRadTechID")->text(), QString("T5"));
            QCOMPARE(box("txtRadTech")->text(), QString("LUNA, MARK S"));
            QVERIFY(!ctl<QFrame>("pctDoctors")->isVisible());
        }
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        for (const char* text : {"XR", "X1", "1"}) type(text);
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // Saved on the line: T5, or nothing where the frame is hidden.
        QCOMPARE(db::open("SELECT RadTechID FROM tbCashAssessment").text("RadTechID"), saved);
    }

    // The last-name box offers no keys: F1 and F2 open nothing there, and
    // no hint names them.
    void noHintNamesAKeyThatDoesNothing() {
        // Key presses need the window active, so the test waits until it is.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        box("txtSname")->setFocus();
        // Counts the visible top-level windows, so any window F1 or F2 opened would show as one
        // more.
        const auto opened = [] {
            int n = 0;
            for (QWidget* t : QApplication::topLevelWidgets()) n += t->isVisible() ? 1 : 0;
            return n;
        };
        const int before = opened();
        QTest::keyClick(box("txtSname"), Qt::Key_F1);
        QTest::keyClick(box("txtSname"), Qt::Key_F2);
        QCOMPARE(opened(), before);
        // Nor was any modeless window shown through the host.
        QVERIFY(host_.modeless.isEmpty());
        // No visible label names either key.
        for (QLabel* l : w->findChildren<QLabel*>())
            QVERIFY2(!(l->isVisible() && (l->text().contains("<F1>") || l->text().contains("<F2>"))),
                     qPrintable(l->text()));
    }

    // A click into the department the line was given keeps it selected, as
    // arriving by Enter does: a typed "XR" replaces "CT", not "CTXR".
    void aClickIntoThePrefilledDepartmentKeepsItSelected() {
        findPatient("SANTOS");
        session().CurrentRevenueID = "XR";
        startAt(1, 1);
        QCOMPARE(entry()->text(), QString("XR"));
        // The editor's text is replaced by CT and selected.
        entry()->setText("CT"); // another section's code, as the line shows it
        entry()->selectAll();
        // Opened again on the same cell, the editor shows CT.
        startAt(1, 1);
        QCOMPARE(entry()->text(), QString("CT"));
        // A click inside the editor near its right edge; the selection must survive it for the
        // keys to replace CT.
        QTest::mouseClick(entry(), Qt::LeftButton, {}, QPoint(entry()->width() - 2, entry()->height() / 2));
        QTest::keyClicks(entry(), "XR");
        QCOMPARE(at(1, 1), QString("XR"));
    }

    // Site NUVOL numbers assessments from the department's slip counters:
    // out-patients' OPDSlip, walk-in and in-patients' IPDSlip; a number some
    // assessment already carries is passed over.
    void siteNuvolNumbersBySlipCounter_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<bool>("taken"); // XR70 and XR50 already saved
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("counters"); // IPDSlip/OPDSlip afterwards
        // The out-patient takes OPDSlip 70, giving XR70, and that counter becomes 71; IPDSlip
        // stays 50.
        QTest::newRow("out-patient") << "optReg"
                                     << "SANTOS" << false << "XR70"
                                     << "50/71";
        // The in-patient takes IPDSlip 50, giving XR50, and that counter becomes 51.
        QTest::newRow("in-patient") << "optConfined"
                                    << "DELA CRUZ" << false << "XR50"
                                    << "51/70";
        // XR70 is already saved, so the out-patient gets XR71 and OPDSlip ends at 72.
        QTest::newRow("number taken") << "optReg"
                                      << "SANTOS" << true << "XR71"
                                      << "50/72";
    }
    void siteNuvolNumbersBySlipCounter() {
        QFETCH(QString, option);
        QFETCH(QString, patient);
        QFETCH(bool, taken);
        QFETCH(QString, number);
        QFETCH(QString, counters);
        // Exactly one counter row for XR, starting at 50 and 70.
        tst::TestDb::exec("DELETE FROM tbChargeSlipSetup WHERE RevenueID = 'XR';\n"
                          "INSERT INTO tbChargeSlipSetup (RevenueID, IPDSlip, OPDSlip) VALUES ('XR', 50, 70);\n");
        if (taken)
            tst::TestDb::exec("INSERT INTO tbCashAssessment (RefNum, ItemID, Amount) VALUES ('XR70', 'X1', 1);\n"
                              "INSERT INTO tbCashAssessment (RefNum, ItemID, Amount) VALUES ('XR50', 'X1', 1);\n");
        // Numbering by counters belongs to this site, set before the window opens.
        session().HospitalInfo.ClientName = "NUVOL";
        open();
        QTest::mouseClick(ctl<QRadioButton>(option), Qt::LeftButton);
        findPatient(patient);
        startAt(1, 1);
        for (const char* text : {"XR", "X1", "1"}) type(text);
        QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(w->LastAssessmentNumber(), number);
        // One row under the number: the new line. A taken number is not used twice.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbCashAssessment WHERE RefNum = ?", {number}).text("n"),
                 QString("1"));
        const db::Recordset c = db::open("SELECT IPDSlip, OPDSlip FROM tbChargeSlipSetup WHERE RevenueID = 'XR'");
        QCOMPARE(c.text("IPDSlip") + "/" + c.text("OPDSlip"), counters);
        // The session keeps the number, and LastSlipCounter its part after the two-letter prefix,
        // "70" for XR70.
        QCOMPARE(session().CTSlipNum, number);
        QCOMPARE(session().LastSlipCounter, number.mid(2));
    }

    // A supply typed by name is picked from the location's list; the stock
    // rule speaks as the quantity is typed (the quantity stays) and refuses
    // it when the editor is left (the line is emptied, the editor stays).
    void aSupplyByNameAndTheStockRuleWhileTyping_data() {
        QTest::addColumn<bool>("leave");
        QTest::newRow("typed") << false;
        QTest::newRow("editor left") << true;
    }
    void aSupplyByNameAndTheStockRuleWhileTyping() {
        QFETCH(bool, leave);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The stock rule is on.
        tst::TestDb::exec("UPDATE tbRadioSetup SET AllowZeroOnHand = '1' WHERE Department = 'XR';\n");
        QTest::mouseClick(ctl<QRadioButton>("optConfined"), Qt::LeftButton);
        findPatient("DELA CRUZ");
        startAt(1, 1);
        type("CS");
        QStringList listed;
        QString title;
        // The picker is answered by choosing its first data row and pressing Select, and the
        // dialog's own result is returned.
        host_.onModal([&](QDialog* d) {
            title = d->windowTitle();
            auto* g = d->findChild<FlexGrid*>("grdSelect");
            if (!g) qFatal("no list in %s", qPrintable(d->objectName()));
            // Column 1 of each row from FixedRows on, the item codes listed.
            for (int r = g->FixedRows(); r < g->Rows(); ++r) listed << g->TextMatrix(r, 1);
            g->setRow(g->FixedRows());
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        // "syr" is no item code, so the location's list opens and lists 1001 only.
        type("syr");
        QCOMPARE(listed, QStringList{"1001"});
        QCOMPARE(title, QString("Central Supply"));
        QCOMPARE(at(1, 2), QString("1001"));
        QCOMPARE(at(1, 3), QString("SYRINGE 5CC"));
        // The picked item fills the code and particular, and the cursor moves to the quantity.
        QCOMPARE(grid()->Col(), 5);
        host_.clear();
        entry()->selectAll();
        // Typed without Return: the message comes at once, and 41 stays in the cell.
        QTest::keyClicks(entry(), "41");
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(host_.lastText(), QString("No stock available for this code!"));
        QCOMPARE(at(1, 5), QString("41"));
        // The typed row ends here; only the row that leaves the editor goes on.
        if (!leave) return;
        // Moving the focus away leaves the editor, bringing a second message and emptying the
        // line.
        box("txtRemarks")->setFocus();
        QCOMPARE(host_.shown.size(), 2);
        for (int c : {2, 3, 5}) QCOMPARE(at(1, c), QString());
        QCOMPARE(grid()->Col(), 2);
        // The focus is taken back to the editor, now on the code.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entry()));
    }

    void closingAsksOnlyForAnUnsavedEntry() {
        findPatient("SANTOS");
        // No keeps the window open with the found patient.
        host_.answer(ui::vbNo);
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(host_.lastText(), QString("Abandon current entry?"));
        // Yes closes it, and the deferred delete then unloads it.
        host_.answer(ui::vbYes);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAssess::isLoaded());
    }
};

RIS_TEST(TstAssessWindow)
#include "tst_assesswindow.moc"
