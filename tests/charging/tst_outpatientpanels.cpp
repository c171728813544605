// The out-patient window's side panels: the clinical reason of the visit,
// the file-number panel, the supplies of the exams (in the grid and posted
// at save), the foundation caption and each opening starting afresh.
#include "outpatientfixture.h"
#include "savefixture.h"
#include "support/testrunner.h"
#include "support/controls.h"
#include "lookup/lookuptest.h"

#include <charging/ChargeSave.h>
#include <charging/OutPatientSave.h>
#include <charging/frmOutPatient.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using charging::frmOutPatient;

// Exercises frmOutPatient through its named controls. host_ records every message box and scripts
// answers to confirmations and modal dialogs, so no test waits on a real dialog.
class TstOutPatientPanels : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // Set by open() from frmOutPatient::instance(); each test uses it only after calling open().
    frmOutPatient* w = nullptr;
    // The window's controls by name.
    grid::FlexGrid* table() const { return tst::ctl<grid::FlexGrid>(*w, "grdTable"); }
    // Looks up the window's controls by object name, so a renamed control breaks these helpers
    // rather than the assertions.
    QLineEdit* box(const char* name) const { return tst::ctl<QLineEdit>(*w, name); }
    QPushButton* button(const char* name) const { return tst::ctl<QPushButton>(*w, name); }

    // The static IdNum and HospNum are set before instance() is taken, because the caption, the
    // stored reason and the sponsor-fund buttons follow the visit chosen here. The name boxes are
    // filled as if a patient had been chosen.
    void open(const QString& idNum = "V200") {
        frmOutPatient::IdNum = idNum;
        frmOutPatient::HospNum = "H100";
        w = &frmOutPatient::instance();
        box("txtSname")->setText("DELA CRUZ");
        box("txtFname")->setText("JUAN");
        box("txtMname")->setText("P");
        box("txtHospNo")->setText("H100");
        box("txtOPDNo")->setText(idNum);
        w->show();
    }
    // Unloads the forms and then flushes the DeferredDelete events, so windows that were deleted
    // later are really gone before the next open() asks for a fresh instance.
    void close() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Seeds two patients, H100 and H900, and two visits of H100: V200 with IsVerbena '0' and V300
    // with '1'. It also seeds a charge-slip seed of 100 and an XR file-number series at 41 with
    // prefix "XR-", so the first proposal is XR-42. FileNumEntry turns the file-number panel on.
    void init() {
        optest::freshDepartment();
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        tst::TestDb::exec(
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'P');\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H900', 'REYES', 'ROSA', 'L');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, IsVerbena) VALUES ('V200', 'H100', '0');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, IsVerbena) VALUES ('V300', 'H100', '1');\n"
            "INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
            "UPDATE tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-' WHERE Department = 'XR';\n");
        session().RisSettings.FileNumEntry = true;
        // Routes every message and modal to host_ and clears what an earlier test recorded.
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() {
        close();
        // The host is detached only after close(), so messages raised while unloading still reach
        // it.
        ui::setHost(nullptr);
    }

    // The reason and history go out with apostrophes as backticks; what is
    // stored comes back, and an empty stored reason keeps the typed one.
    void theVisitsReasonIsExchangedWithTheDatabase() {
        // The stored Reason is empty while ChiefComplaint and SurgicalReason are not. This shows
        // which stored fields overwrite the boxes at load and which typed field survives.
        tst::TestDb::exec("INSERT INTO tbRadioBriefHistory (IdNum, ChiefComplaint, Reason, SurgicalReason) "
                          "VALUES ('V200', 'COUGH', '', 'SMOKER');\n");
        open();
        QCOMPARE(box("txtDiagnosis")->text(), QString("COUGH"));
        QCOMPARE(tst::ctl<QTextEdit>(*w, "txtBriefHistory")->toPlainText(), QString("SMOKER"));
        // GetDiagnosis trims the spaces, turns the apostrophe into a backtick, writes the result
        // to the empty stored Reason and shows it in the box.
        box("txtReason")->setText("  R/O PATIENT'S PNEUMONIA ");
        w->GetDiagnosis();
        QCOMPARE(db::open("SELECT Reason FROM tbRadioBriefHistory WHERE IdNum = 'V200'").text("Reason"),
                 QString("R/O PATIENT`S PNEUMONIA"));
        QCOMPARE(box("txtReason")->text(), QString("R/O PATIENT`S PNEUMONIA"));
        // A visit with nothing stored keeps the boxes.
        close();
        // V300 has no tbRadioBriefHistory row, so GetDiagnosis keeps the typed diagnosis and
        // creates no row.
        open("V300");
        box("txtDiagnosis")->setText("TYPED");
        w->GetDiagnosis();
        QCOMPARE(box("txtDiagnosis")->text(), QString("TYPED"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioBriefHistory WHERE IdNum = 'V300'"), 0);
    }

    // Fills row 1 of the grid using columns 1 (section), 2 (code), 3 (description), 5 (quantity)
    // and 6 (amount). Only the missing reason blocks the save, and no tbRadioCharges row may be
    // written.
    void aSaveWithoutReasonIsRefusedWhenTheSetUpAsksForOne() {
        session().DeptSetup.ImagingReason = true;
        open();
        table()->setTextMatrix(1, 1, "XR");
        table()->setTextMatrix(1, 2, "X1");
        table()->setTextMatrix(1, 3, "CHEST PA");
        table()->setTextMatrix(1, 5, "1");
        table()->setTextMatrix(1, 6, "350.50");
        // Enter in the reason goes on to the history.
        QApplication::setActiveWindow(w);
        box("txtReason")->setFocus();
        QTest::keyClick(box("txtReason"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tst::ctl<QTextEdit>(*w, "txtBriefHistory")));
        button("cmdSave")->click();
        QCOMPARE(host_.lastText(),
                 QString("No chief complaint or purpose of request is indicated. Interpretations can be "
                         "entered only after this information is provided in the request."));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
    }

    void theFoundationsPatientsAreNamedInTheCaption_data() {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("foundation") << "V300"
                                    << "VERBENA PATIENT";
        QTest::newRow("other") << "V200"
                               << "Out-Patient Request Entry";
    }
    // The caption depends only on the visit's IsVerbena flag, which open() picks through the
    // chosen IdNum.
    void theFoundationsPatientsAreNamedInTheCaption() {
        QFETCH(QString, visit);
        QFETCH(QString, caption);
        open(visit);
        QCOMPARE(w->windowTitle(), caption);
    }

    // "*New" proposes without taking; "Save" takes the number from the
    // series and stores it; the next proposal is one higher.
    void theFileNumberPanelProposesStoresAndAdvances() {
        // The series stands at 41. "*New" shows 41 + 1 = 42 with the prefix, and a second click
        // shows XR-42 again because proposing does not advance. Saving stores XR-42 for H100 and
        // moves the series to 42, so the next proposal is XR-43.
        open();
        button("CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString("XR-42"));
        button("CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString("XR-42"));
        button("cmdSaveFileNum")->click();
        QCOMPARE(host_.lastText(), QString("File Number Saved!"));
        QCOMPARE(db::open("SELECT FileNum FROM tbRadFileNum WHERE HospNum = 'H100'").text("FileNum"), QString("XR-42"));
        button("CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString("XR-43"));
    }

    // A typed number is stored and moves the series on as a proposed one does.
    void aTypedFileNumberMovesTheSeriesOn() {
        open();
        box("txtFileNumber")->setText("XR-90");
        button("cmdSaveFileNum")->click();
        QCOMPARE(host_.lastText(), QString("File Number Saved!"));
        QCOMPARE(db::open("SELECT FileNum FROM tbRadFileNum WHERE HospNum = 'H100'").text("FileNum"), QString("XR-90"));
        // The series moves from 41 to 42, one step as for a proposed number, not to 90, so the
        // next proposal below is still XR-43.
        QCOMPARE(db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'").text("FileNumber"),
                 QString("42"));
        button("CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString("XR-43"));
    }

    // "..." finds the section's number by the last name: one patient of the
    // name at once, several through the pick list; closing the list keeps
    // the box.
    void theFileNumberIsFoundByLastName_data() {
        // namesake asks the fixture for a second patient with the same last name. pick is the
        // entry the scripted list chooses, and an empty pick closes the list. shown is the box
        // text expected afterwards.
        QTest::addColumn<bool>("namesake");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one patient of the name") << false << ""
                                                 << "XR-5";
        QTest::newRow("chosen from the list") << true << "XR-6"
                                              << "XR-6";
        QTest::newRow("list closed") << true << ""
                                     << "TYPED";
    }
    void theFileNumberIsFoundByLastName() {
        QFETCH(bool, namesake);
        QFETCH(QString, pick);
        QFETCH(QString, shown);
        optest::fileNumbersByLastName(namesake);
        open();
        box("txtFileNumber")->setText("TYPED");
        QStringList listed;
        bool listShown = false;
        // The scripted modal records whether the pick list appeared and what it listed, then picks
        // `pick` or closes the list.
        host_.onModal(lt::pickFromList(pick, listShown, listed));
        button("cmdFileNum")->click();
        QCOMPARE(box("txtFileNumber")->text(), shown);
        QCOMPARE(listShown, namesake);
        if (namesake) QCOMPARE(listed, QStringList({"XR-5", "XR-6"}));
        // No message box may appear in any row; on failure the last message is printed.
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
    }

    // "..." works with no search object kept by the session: its list opens,
    // and its "Register New Patient" says the registration library is not
    // installed, leaving the list open.
    void theFileNumberListOpensOnItsOwn() {
        optest::fileNumbersByLastName(true);
        open();
        bool listShown = false, registerShown = false;
        QString said;
        // The handler clicks "Register New Patient" while the list is open and captures the
        // message it raises. Only then does it reject the dialog, so the message comes while the
        // list is still showing.
        host_.onModal([&](QDialog* d) {
            listShown = true;
            auto* reg = d->findChild<QPushButton*>("cmdRegister");
            registerShown = reg->isVisible() && reg->isEnabled();
            reg->click();
            said = host_.lastText();
            d->reject();
            return d->result();
        });
        button("cmdFileNum")->click();
        QVERIFY(listShown);
        QVERIFY(registerShown);
        QCOMPARE(said, QString("Quellin DLL is not properly installed."));
    }

    // "*New" in a section without a series asks whether to generate a
    // number; No cancels and leaves both buttons usable.
    void newWithoutASeriesAsks() {
        open();
        // The series is deleted after open(), so it is missing only when "*New" is clicked.
        // Answering No gives exactly two messages, the confirmation and the cancellation, and
        // leaves the box empty with both buttons enabled.
        tst::TestDb::exec("DELETE FROM tbRadioSetup WHERE Department = 'XR';\n");
        host_.answer(ui::vbNo);
        button("CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString());
        QCOMPARE(host_.shown.size(), 2);
        QCOMPARE(host_.shown[0].text, QString("Do you want to generate a new File Number?"));
        QCOMPARE(host_.shown[0].title, QString("Confirmation"));
        QCOMPARE(host_.shown[1].text, QString("User cancelled the transaction!"));
        QVERIFY(button("CmdNewFileNo")->isEnabled());
        QVERIFY(button("cmdSaveFileNum")->isEnabled());
    }

    // A blank entry is refused outright. XR-7 is seeded as H900's number, so the refusal names
    // that patient and offers a generated number, which the test declines.
    void aBlankOrForeignFileNumberIsNotStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank") << " "
                               << "No file number found!";
        QTest::newRow("another patient's")
            << "XR-7"
            << "The File Num. XR-7 is assigned to REYES, ROSA L. Do you want to use a computer generated number?";
    }
    void aBlankOrForeignFileNumberIsNotStored() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        tst::TestDb::exec("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'H900', 'XR-7');\n");
        open();
        box("txtFileNumber")->setFocus();
        QTest::keyClicks(box("txtFileNumber"), typed);
        // Queued before Return, because leaving the box runs the ownership check that may ask its
        // question.
        host_.answer(ui::vbNo);
        QTest::keyClick(box("txtFileNumber"), Qt::Key_Return); // leaving the box runs the check
        button("cmdSaveFileNum")->click();
        QVERIFY2(host_.shown.size() >= 1, "no message");
        QCOMPARE(host_.shown.first().text, message);
        // Neither case stores a number for H100 or moves the series from 41.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadFileNum WHERE HospNum = 'H100'"), 0);
        QCOMPARE(db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'").text("FileNumber"),
                 QString("41"));
    }

    // An exam's standard supplies fill the supplies grid, tied to its row;
    // re-entering the exam replaces them.
    void anExamsSuppliesAreListedUnderItsRow() {
        // FilmStockCard turns the supplies grid on. X1 gets two standard supplies, 1001 without an
        // inventory code and 1002 with "PH".
        session().DeptSetup.FilmStockCard = true;
        tst::TestDb::exec(
            "INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, ItemID, Itemdesc, Quantity, Location, "
            "InventoryCode) VALUES ('XR', 'X1', 'CS', '1001', 'FILM 14X17', '2', '20', '');\n"
            "INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, ItemID, Itemdesc, Quantity, Location, "
            "InventoryCode) VALUES ('XR', 'X1', 'CS', '1002', 'SYRINGE', '1', '20', 'PH');\n");
        open();
        table()->setTextMatrix(1, 1, "XR");
        table()->setTextMatrix(1, 2, "X1");
        // Row 1 holds the exam. The supplies appear once the cursor enters a cell on row 2, and
        // they are listed in supply rows 1 and 2.
        table()->setRows(3);
        w->chargeGrid().setCell(2, 1);
        w->chargeGrid().enterCell();
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, 2), QString("1001"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(2, 2), QString("1002"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(2, 8), QString("1"));
        // Entering the row again blanks the first set and appends a new one.
        w->chargeGrid().setCell(1, 1);
        w->chargeGrid().setCell(2, 1);
        w->chargeGrid().enterCell();
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, 2), QString());
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(3, 2), QString("1001"));
    }

    // At save each supply of a charged row leaves stock once, under its own
    // item code ("CS" without an inventory code); an exam charged on two
    // rows posts its supplies once per row; blanked supplies never.
    void theSuppliesOfEachChargedRowLeaveStockOnce() {
        // Builds the request directly with two rows, each charging X1 with supply 1001 at quantity
        // 2. Row 1 also carries a supply with an empty item, which must post nothing.
        charging::ChargeRequest in;
        in.Header.HospNum = "H100";
        in.Header.IdNum = "V200";
        for (int row = 1; row <= 2; ++row) {
            charging::RequestItem l;
            l.Department = "XR";
            l.Code = "X1";
            l.Exam = "CHEST PA";
            l.Quantity = "1";
            l.Amount = "350.50";
            l.Row = row;
            l.Supplies << charging::LineSupply{"CS", "1001", "2", "20", ""};
            in.Lines << l;
        }
        in.Lines[0].Supplies << charging::LineSupply{"CS", "", "5", "20", ""}; // blanked
        // Two stock-card rows are expected, one per charge row, each of 2 units. RefNum is the
        // charge slip taken from the seeded slip series, and DeptCode falls back to the supply's
        // own section "CS" because the inventory code is empty.
        const auto r = charging::SaveOutPatientRequest(in);
        QVERIFY(r.saved());
        const db::Recordset s =
            db::open("SELECT ItemID, Quantity, RefNum, DeptCode FROM tbInvStockCard ORDER BY StockCardID");
        QCOMPARE(s.rowCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(s.textAt(i, "ItemID"), QString("1001"));
            QCOMPARE(s.valueAt(i, 1).toDouble(), 2.0);
            QCOMPARE(s.textAt(i, "RefNum"), QString("C100X"));
            QCOMPARE(s.textAt(i, "DeptCode"), QString("CS"));
        }
    }

    // A line made stat from the priority list shows the mark-up it carries:
    // the department's stat option.
    void aStatLineShowsItsMarkUp_data() {
        // markup is the department's stat option. With 0 the priority cell reads "Stat", and with
        // 100 and operator '+' it reads "+100".
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no stat mark-up") << "0"
                                         << "Stat";
        QTest::newRow("stat mark-up") << "100"
                                      << "+100";
    }
    void aStatLineShowsItsMarkUp() {
        QFETCH(QString, markup);
        QFETCH(QString, shown);
        db::execute("INSERT INTO tbRadioMarkUpOptions (DepartmentID, Markup, Operator) VALUES ('XR', ?, '+')",
                    {markup});
        tst::TestDb::exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA) "
                          "VALUES ('XR', 'X1', 'CHEST PA', 350.50);\n");
        open();
        table()->setTextMatrix(1, 1, "XR");
        table()->setTextMatrix(1, 2, "X1");
        table()->setTextMatrix(1, 4, "350.50");
        table()->setTextMatrix(1, 5, "1");
        table()->setTextMatrix(1, 6, "350.50");
        // Entering column 40 opens the priority combo. Choosing "Stat" and pressing Return writes
        // the mark-up text there and sets column 29 to "Y".
        w->chargeGrid().setCell(1, 40);
        w->chargeGrid().enterCell();
        QVERIFY(w->chargeGrid().combo()->isVisible());
        w->chargeGrid().combo()->setCurrentText("Stat");
        QTest::keyClick(w->chargeGrid().combo(), Qt::Key_Return);
        QCOMPARE(table()->TextMatrix(1, 40), shown);
        QCOMPARE(table()->TextMatrix(1, 29), QString("Y"));
    }

    // The e-mail panel's slip box looks the slip up in its department.
    void theEmailPanelChecksTheSlip_data() {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("kept");
        QTest::newRow("unknown") << "C999X"
                                 << "Chargeslip not found!" << false;
        QTest::newRow("another section's letter") << "C100Z"
                                                  << "Chargeslip not found!" << false;
        QTest::newRow("charged the e-mail fee") << "C101X"
                                                << "Request has already charged with e-mail service fee." << false;
        QTest::newRow("without the fee") << "C100X"
                                         << "" << true;
        // The box keeps a typed apostrophe; the look-up reads it as the
        // backtick the saved numbers carry.
        QTest::newRow("an apostrophe") << "C10'2X"
                                       << "" << true;
    }
    void theEmailPanelChecksTheSlip() {
        QFETCH(QString, slip);
        QFETCH(QString, message);
        QFETCH(bool, kept);
        // C100X carries only X1, so it is accepted. C101X also carries EM, whose isEmailCharge is
        // '1', so it is already charged. The last slip is stored with a backtick, the form that a
        // typed apostrophe must match.
        tst::TestDb::exec(
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, isEmailCharge) VALUES ('XR', 'X1', 'CHEST PA', '0');\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, isEmailCharge) VALUES ('XR', 'EM', 'E-MAIL RESULT', '1');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q1', 'XR', 'C100X', 'X1');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q2', 'XR', 'C101X', 'X1');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q3', 'XR', 'C101X', 'EM');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, ItemID) VALUES ('Q4', 'XR', 'C10`2X', 'X1');\n");
        open();
        // The e-mail group box is shown explicitly so its slip box can take focus and receive the
        // typed keys.
        tst::ctl<QGroupBox>(*w, "fraEmail")->show();
        box("txtEmailChargeSlip")->setFocus();
        QTest::keyClicks(box("txtEmailChargeSlip"), slip);
        QTest::keyClick(box("txtEmailChargeSlip"), Qt::Key_Return);
        QCOMPARE(host_.lastText(), message);
        // An accepted slip stays in the box as typed, and a refused one no longer stands there.
        QCOMPARE(box("txtEmailChargeSlip")->text() == slip, kept);
    }

    // The sponsor-fund check at load: a fund patient without balance cannot
    // save (no message at load) but may still view the fund; one with
    // balance can save; another patient has no fund button.
    void theSponsorFundDecidesWhetherToSave_data() {
        // An empty balance skips the fund rows, so the patient is not a fund patient. Otherwise
        // the account's allocated fund and its balance are both set to the value.
        QTest::addColumn<QString>("balance"); // empty: not a fund patient
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("fundButton");
        QTest::newRow("no balance") << "0" << false << true;
        QTest::newRow("balance") << "500" << true << true;
        QTest::newRow("not a fund patient") << "" << true << false;
    }
    void theSponsorFundDecidesWhetherToSave() {
        QFETCH(QString, balance);
        QFETCH(bool, saving);
        QFETCH(bool, fundButton);
        // Turns the sponsor-fund check on for this run. Without it, no case would depend on the
        // fund rows.
        session().HospitalInfo.PDAF = "True";
        if (!balance.isEmpty()) {
            db::execute(
                "INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, UtilizedFund, "
                "FundBalance, SeqNum) VALUES ('REG', 'H100', 'CO1', NULL, ?, 0, ?, '1')",
                {balance.toDouble(), balance.toDouble()});
            db::execute(
                "INSERT INTO tbPDAFRegistration (HospNum, IdNum, DeptID, AccountNum) VALUES ('H100', 'V200', NULL, 'REG')");
        }
        open();
        // Save and Print are hidden only for a fund patient with no balance. The fund button
        // appears only for a registered fund patient, and the check raises no message at load.
        QCOMPARE(button("cmdSave")->isVisible(), saving);
        QCOMPARE(button("cmdPrint")->isVisible(), saving);
        QCOMPARE(button("cmdCDF")->isVisible(), fundButton);
        QVERIFY(host_.shown.isEmpty());
    }

    // A supply typed by name is chosen from the location's items.
    void aSupplyIsPickedByName() {
        // The CS listing row ties section CS to location 20. Three items are stocked there, two of
        // whose names contain "syr", each with an in-patient price and an out-patient price.
        tst::TestDb::exec(
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) "
            "VALUES ('XR', 'CS', 'CENTRAL SUPPLY', '20');\n"
            "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
            "VALUES ('CS', 'CENTRAL SUPPLY', '', '1', 'A');\n"
            "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1001', 'SYRINGE 5CC');\n"
            "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1002', 'SYRINGE 10CC');\n"
            "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1003', 'GAUZE');\n"
            "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES ('1001', '20', 40, 10, 12.75);\n"
            "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES ('1002', '20', 5, 15, 18);\n"
            "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES ('1003', '20', 9, 1, 2);\n");
        open();
        QStringList listed;
        QString title;
        // The scripted pick list records its title and the descriptions in column 2, then selects
        // row 2 and confirms. The names come sorted, so row 2 is SYRINGE 5CC, item 1001.
        host_.onModal([&](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>("grdSelect");
            title = d->windowTitle();
            for (int r = 1; r < g->Rows(); ++r) listed << g->TextMatrix(r, 2);
            g->setRow(2);
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        auto& cg = w->chargeGrid();
        cg.setCell(1, 1);
        cg.enterCell();
        // Clears the cell editor, types the text and commits it with Return, as a user would on
        // each cell.
        auto type = [&](const QString& t) {
            cg.entry()->selectAll();
            cg.entry()->del();
            QTest::keyClicks(cg.entry(), t);
            QTest::keyClick(cg.entry(), Qt::Key_Return);
        };
        type("CS");
        type("syr");
        QCOMPARE(title, QString("Central Supply"));
        QCOMPARE(listed, (QStringList{"SYRINGE 10CC", "SYRINGE 5CC"}));
        QCOMPARE(table()->TextMatrix(1, 2), QString("1001"));
        QCOMPARE(table()->TextMatrix(1, 3), QString("SYRINGE 5CC"));
        // 12.75 is 1001's SellingPriceOut, not its SellingPriceIn of 10, so an out-patient line
        // takes the out-patient price.
        QCOMPARE(table()->TextMatrix(1, 4), QString("12.75"));
    }

    // The previous patient's nurse, account and visit do not follow the
    // window into its next opening.
    void eachOpeningStartsAfresh() {
        // Leftovers from an earlier patient are planted in the window's statics before it opens.
        frmOutPatient::RequestingNurse = "N5";
        frmOutPatient::Account = "OLD ACCOUNT";
        frmOutPatient::NursingRequest = true;
        open();
        // Closing an unsaved window asks to abandon the entry, and Yes lets it close. The statics
        // are then cleared, including the IdNum that open() set.
        host_.answer(ui::vbYes); // "Data is not saved. Abandon current entry?"
        button("cmdClose")->click();
        QVERIFY(frmOutPatient::RequestingNurse.isEmpty());
        QVERIFY(frmOutPatient::Account.isEmpty());
        QVERIFY(frmOutPatient::IdNum.isEmpty());
        QVERIFY(!frmOutPatient::NursingRequest);
    }
};

RIS_TEST(TstOutPatientPanels)
#include "tst_outpatientpanels.moc"
