// The receivable entry driven as a user would: a billed patient picked in
// the search and handed to the entry window, exam prices by the patient's
// class and account to the cent, mark-ups of the receivable variant, and
// the save of exam, fee and supply lines in one transaction with its slip.
#include "charging/inpatientfixture.h"
#include "charging/savefixture.h"
#include "support/controls.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <db/procedures.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <receivables/ReceivableQueries.h>
#include <receivables/ReceivableSave.h>
#include <receivables/frmReceivableEntry.h>
#include <receivables/frmReceivableSearch.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using receivables::BilledPatient;
using receivables::frmReceivableEntry;
using receivables::frmReceivableSearch;

class TstReceivableEntry : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmReceivableEntry* w = nullptr;

    charging::ChargeGrid& cg() { return w->chargeGrid(); }
    QLineEdit* entry() { return cg().entry(); }
    FlexGrid* grid() { return tst::ctl<FlexGrid>(*w, "grdTable"); }
    QString cell(int row, int col) { return grid()->TextMatrix(row, col); }
    QLineEdit* box(const char* name) { return tst::ctl<QLineEdit>(*w, name); }

    void type(const QString& text) {
        QVERIFY2(cg().entry()->isVisible(),
                 qPrintable(QString("no editor at %1,%2").arg(grid()->Row()).arg(grid()->Col())));
        cg().entry()->selectAll();
        cg().entry()->del();
        QTest::keyClicks(cg().entry(), text);
        QTest::keyClick(cg().entry(), Qt::Key_Return);
    }
    void line(int row, const QString& dept, const QString& code, const QString& qty = {}, const QString& price = {}) {
        if (grid()->Rows() <= row) grid()->setRows(row + 1);
        cg().setCell(row, 1);
        cg().enterCell();
        type(dept);
        type(code);
        // A line of another department stops on its price (a fee's is typed).
        if (grid()->Row() == row && grid()->Col() == 4) type(price.isEmpty() ? cell(row, 4) : price);
        if (!qty.isEmpty() && grid()->Row() == row && grid()->Col() == 5) type(qty);
    }
    // The entry window as the search leaves it for admission 7004 (billed, room R201 of class C).
    void openEntry(const QString& idNum = "7004") {
        w = &frmReceivableEntry::instance();
        BilledPatient p;
        p.HospNo = "H400";
        p.OPDNo = idNum;
        p.LastName = "GARCIA";
        p.FirstName = "LUZ";
        p.Age = "40";
        w->HandOver(p);
        w->show();
        QCoreApplication::processEvents(); // the activation
    }
    QString counter() { return db::open("SELECT CSlip FROM tbXROpd").text("CSlip"); }
    // The department of optest::freshDepartment, on a database file that a
    // second connection can share.
    void departmentOnFile() {
        tst::TestDb::freshFile();
        optest::assessmentCounterRow();
        tst::TestDb::exec(
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
            "VALUES ('U1', 'ONE', 'USER', 'IMG', '{SCRAMBLE:u1}', '');\n"
            "INSERT INTO tbRadioSetup (Department) VALUES ('XR');\n");
        optest::revenue("XR", "XRAY", "2", "X-RAY");
        tst::TestDb::loginAs("U1", "u1");
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        s.DeptSetup.RevenueID = "XR";
    }

private slots:
    void init() { fixture(false); }
    void fixture(bool onFile) {
        if (onFile) departmentOnFile();
        else optest::freshDepartment();
        ipwindow::admissions();
        ipwindow::priceList();
        tst::TestDb::exec("INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
                          "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('ICU1', 'C', 'ICU');\n"
                          "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R300', 'c', 'MED');\n"
                          "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R400', 'Z', 'MED');\n"
                          "INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass) VALUES ('CO1', 'ACME', 'P');\n"
                          "UPDATE tbBillExamListing SET RateF = 410.10, RateH = 500, HMORateC = 333.33 "
                          "WHERE RevenueID = 'XR' AND ItemID = 'X1';\n"
                          "UPDATE tbBillExamListing SET RateF = 455, RateH = 520.40, HMORateC = 399.99 "
                          "WHERE RevenueID = 'XR' AND ItemID = 'X2';\n"
                          "UPDATE tbCoXrayExam SET ICURate = 900 WHERE XrayExamID = 'X1';\n"
                          "UPDATE tbCoXrayExam SET ICURate = 925.75 WHERE XrayExamID = 'X2';\n"
                          "UPDATE tbRadioSetup SET CompanyMarkUp = 10, AutoPrintForms = '1';\n");
        QVERIFY(savetest::installTemplates());
        Session& s = session();
        s.DrugInfo = std::make_shared<suite::clsDrug>();
        s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
        s.DeptSetup.AutoPrintForms = true;
        s.HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
        platform::print::setPdfFolder(tst::TestDb::tempDir() + "/pdf");
        QDir(tst::TestDb::tempDir() + "/pdf").removeRecursively();
        platform::print::resetInstalledPrinters();
        QVERIFY(platform::print::printer().select(platform::print::kMicrosoftPdf));
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        platform::print::resetInstalledPrinters();
        db::Connection::setServerNowForTests(QDateTime());
    }

    // Only billed patients are listed; the picked one fills the entry
    // window, which completes his details and rate class when it shows.
    void aBilledPatientIsPickedAndHandedToTheEntry() {
        tst::TestDb::exec("UPDATE tbMaster SET BirthDate = '1986-03-05' WHERE HospNum = 'H400';\n");
        db::execute("UPDATE tbPatient SET AdmDate = ? WHERE IdNum = '7004'",
                    {QDateTime(QDate(2026, 12, 1), QTime(14, 30))});
        frmReceivableSearch& search = frmReceivableSearch::instance();
        search.show();
        QLineEdit* text = tst::ctl<QLineEdit>(search, "txtSearch");
        QTest::keyClicks(text, "gar");
        QCOMPARE(text->text(), QString("GAR"));
        QTest::keyClick(text, Qt::Key_Return);
        FlexGrid* list = tst::ctl<FlexGrid>(search, "grdTable");
        QCOMPARE(list->Rows(), 2);
        QCOMPARE(list->TextMatrix(1, 2), QString("7004"));
        QCOMPARE(list->TextMatrix(0, 3), QString("Last Name"));
        // Dates as the other lists and boxes show them, not as stored.
        QCOMPARE(list->TextMatrix(1, 7), QString("12/01/2026 02:30 PM"));
        QVERIFY(tst::ctl<QPushButton>(search, "cmdSelect")->isEnabled());

        QStringList seen;
        host_.onModal([&](QDialog* d) {
            QCoreApplication::processEvents();
            for (const char* name :
                 {"txtSname", "txtHospNo", "txtOPDNo", "txtAdmNo", "txtRoomNo", "txtDoctorID", "txtBirth"})
                seen << tst::ctl<QLineEdit>(*d, name)->text();
            seen << tst::ctl<QLabel>(*d, "lblChargeType")->text();
            seen << static_cast<frmReceivableEntry*>(d)->RateClass();
            return 0;
        });
        tst::ctl<QPushButton>(search, "cmdSelect")->click();
        QCOMPARE(seen, (QStringList{"GARCIA", "H400", "7004", "7004", "R201", "0", "03/05/1986", " CHARGE RATE", "C"}));

        // A patient not billed is not listed, and nothing can be selected.
        text->setText("DELA");
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(!tst::ctl<QPushButton>(search, "cmdSelect")->isEnabled());
    }

    // Exam prices for the patient's class and account, to the cent: the
    // first rule that applies, then the emergency, foundation and
    // socialized rates over it. Quantity 1 and no mark-up: Amount = Price.
    void examsArePricedForThePatient_data() {
        QTest::addColumn<QString>("setup"); // statements run before the window opens
        QTest::addColumn<QString>("mode"); // the department's company-rate mode
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("icu"); // the department grants the ICU rate
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        const QString company = "UPDATE tbPatient SET AccountNum = 'CO1' WHERE IdNum = '7004'";
        QTest::newRow("ward class C, chest") << ""
                                             << "2"
                                             << "" << false << "X1"
                                             << "350.50";
        QTest::newRow("ward class C, skull") << ""
                                             << "2"
                                             << "" << false << "X2"
                                             << "420.00";
        QTest::newRow("ICU, chest") << "UPDATE tbPatient SET RoomID = 'ICU1' WHERE IdNum = '7004'"
                                    << "2"
                                    << "" << true << "X1"
                                    << "900.00";
        QTest::newRow("ICU, skull") << "UPDATE tbPatient SET RoomID = 'ICU1' WHERE IdNum = '7004'"
                                    << "2"
                                    << "" << true << "X2"
                                    << "925.75";
        QTest::newRow("ICU not granted") << "UPDATE tbPatient SET RoomID = 'ICU1' WHERE IdNum = '7004'"
                                         << "2"
                                         << "" << false << "X1"
                                         << "350.50";
        QTest::newRow("company mode 1, chest") << company << "1"
                                               << "" << false << "X1"
                                               << "385.55";
        QTest::newRow("company mode 1, skull") << company << "1"
                                               << "" << false << "X2"
                                               << "462.00";
        QTest::newRow("company mode 3, chest") << company << "3"
                                               << "" << false << "X1"
                                               << "500.00";
        QTest::newRow("company mode 3, skull") << company << "3"
                                               << "" << false << "X2"
                                               << "520.40";
        QTest::newRow("company mode 5, chest") << company << "5"
                                               << "" << false << "X1"
                                               << "333.33";
        QTest::newRow("company mode 5, skull") << company << "5"
                                               << "" << false << "X2"
                                               << "399.99";
        QTest::newRow("ER at OKU, chest") << "UPDATE tbPatient SET ERPatient = '1' WHERE IdNum = '7004'"
                                          << "2"
                                          << "OKU" << false << "X1"
                                          << "410.10";
        QTest::newRow("ER elsewhere") << "UPDATE tbPatient SET ERPatient = '1' WHERE IdNum = '7004'"
                                      << "2"
                                      << "" << false << "X1"
                                      << "350.50";
        QTest::newRow("foundation, skull") << "UPDATE tbPatient SET IsVerbena = '1' WHERE IdNum = '7004'"
                                           << "2"
                                           << "" << false << "X2"
                                           << "455.00";
        QTest::newRow("socialized HMO, chest") << company << "4"
                                               << "" << false << "X1"
                                               << "333.33";
        QTest::newRow("socialized HMO, skull") << company << "4"
                                               << "" << false << "X2"
                                               << "399.99";
        // A lower-case room class prices as its capital, never from the readers' fees.
        QTest::newRow("socialized HMO, room class c")
            << company + ";\nUPDATE tbPatient SET RoomID = 'R300' WHERE IdNum = '7004'"
            << "4"
            << "" << false << "X1"
            << "333.33";
    }
    void examsArePricedForThePatient() {
        QFETCH(QString, setup);
        QFETCH(QString, mode);
        QFETCH(QString, site);
        QFETCH(bool, icu);
        QFETCH(QString, code);
        QFETCH(QString, price);
        if (!setup.isEmpty()) tst::TestDb::exec(setup + ";\n");
        db::execute("UPDATE tbRadioSetup SET company = ?, AllowICURate = ? WHERE Department = 'XR'",
                    {mode, icu ? "1" : "0"});
        Session& s = session();
        s.HospitalInfo.ClientName = site;
        s.VerbenaCheckOn = true;
        openEntry();
        line(1, "XR", code);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(cell(1, 2), code);
        QCOMPARE(cell(1, 4), price);
        QCOMPARE(cell(1, 5), QString("1"));
        QCOMPARE(cell(1, 6), price);
        QCOMPARE(box("txtTotal")->text(), price);
    }

    // A line typed without waiting for the window: each key lands in the
    // cell the keys before it led to, and the exam is priced.
    void aLineTypedWithoutPausesFillsItsCells() {
        openEntry();
        cg().setCell(1, 1);
        cg().enterCell();
        QVERIFY(tst::typeIntoActiveWindow(w, "XR\rX1\r"));
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(cell(1, 1), QString("XR"));
        QCOMPARE(cell(1, 2), QString("X1"));
        QCOMPARE(cell(1, 4), QString("350.50"));
    }

    // The receivable mark-up variant adds the ticked mark-up to the line's
    // amount; a price of 0 refuses the exam and the line keeps nothing of it.
    void markUpsAndZeroPrices() {
        tst::TestDb::exec("UPDATE tbRadioSetup SET HolidayMarkUp = 100, HolidayOperator = '+' "
                          "WHERE Department = 'XR';\n");
        openEntry();
        QCheckBox* holiday = tst::ctl<QCheckBox>(*w, "chkHoliday");
        QVERIFY(!holiday->isHidden());
        QVERIFY(tst::ctl<QCheckBox>(*w, "chkStat")->isHidden()); // the department has no stat mark-up
        line(1, "XR", "X1");
        QCOMPARE(cell(1, 6), QString("350.50"));
        holiday->setChecked(true);
        QCOMPARE(cell(1, 4), QString("350.50"));
        QCOMPARE(cell(1, 6), QString("450.50"));
        QCOMPARE(box("txtTotal")->text(), QString("450.50"));

        // A room class without a rate gives 0: refused, the line stays empty.
        cleanup();
        init();
        tst::TestDb::exec("UPDATE tbPatient SET RoomID = 'R400' WHERE IdNum = '7004';\n");
        openEntry();
        line(1, "XR", "X1");
        QCOMPARE(host_.lastText(), QString("Cannot process Zero Amount.CHEST PA. Contact IT department for details."));
        QCOMPARE(host_.shown.last().icon(), 0); // OK only, no title of its own
        QCOMPARE(host_.shown.last().buttons(), int(ui::vbOKOnly));
        QCOMPARE(host_.shown.last().title, QString("Vizivedur"));
        QCOMPARE(cell(1, 2), QString());
        QCOMPARE(cell(1, 4), QString());
        QCOMPARE(cell(1, 6), QString());
    }

    // Beside a doctor's fee and under the holiday mark-up, the free item is
    // taken at 0.00 and the e-mail service fee at its price, for a ward
    // patient and for one in intensive care (whose exams take their ICU
    // rates; the fee has one price for every patient). The fee's Amount cell
    // never opens, though the doctor's fee line opened the column: a typed
    // amount cannot replace the fee. Saved as shown.
    void theFreeItemAndTheEmailFeeKeepTheirPrices_data() {
        QTest::addColumn<QString>("room");
        QTest::newRow("ward") << "R201";
        QTest::newRow("intensive care") << "ICU1";
    }
    void theFreeItemAndTheEmailFeeKeepTheirPrices() {
        QFETCH(QString, room);
        db::execute("UPDATE tbPatient SET RoomID = ? WHERE IdNum = '7004'", {room});
        tst::TestDb::exec(
            "UPDATE tbRadioSetup SET HolidayMarkUp = 100, HolidayOperator = '+', AllowICURate = '1' "
            "WHERE Department = 'XR';\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, Classification, FixRate, "
            "isFreeItem) VALUES ('XR', 'F1', 'REPEAT VIEW', 0, 0, 'A', 'Y', '1');\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, Classification, FixRate, "
            "isEmailCharge) VALUES ('XR', 'EM1', 'E-MAIL OF RESULT', 100, 100, 'A', 'Y', '1');\n"
            "INSERT INTO tbCoXrayExam (XrayExamID, Description, Unrestricted, FixRate) "
            "VALUES ('F1', 'REPEAT VIEW', '1', 'Y');\n"
            "INSERT INTO tbCoXrayExam (XrayExamID, Description, Unrestricted, FixRate) "
            "VALUES ('EM1', 'E-MAIL OF RESULT', '1', 'Y');\n");
        openEntry();
        tst::ctl<QCheckBox>(*w, "chkHoliday")->setChecked(true);
        host_.clear();
        line(1, "MD", "D7", "", "500");
        QCOMPARE(cell(1, 4), QString("500.00")); // the fee's price in cents, as every price
        line(2, "XR", "F1");
        // The quantity confirmed, the cursor leaves the fee's line: its
        // Amount cell is not one to type in.
        line(3, "XR", "EM1", "1");
        QVERIFY2(!(grid()->Row() == 3 && grid()->Col() == 6), "the e-mail fee's Amount cell opened");
        line(4, "XR", "X1");
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        const QString exam = room == "ICU1" ? "1000.00" : "450.50"; // ICU rate 900, class C 350.50; +100
        QCOMPARE((QStringList{cell(1, 6), cell(2, 6), cell(3, 6), cell(4, 6)}),
                 (QStringList{"500.00", "0.00", "100.00", exam}));
        cg().setCell(3, 6);
        cg().enterCell();
        QVERIFY(!cg().entry()->isVisible());
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host_.lastText(), QString("Requests have been saved."));
        const db::Recordset c = db::open("SELECT ItemID, Amount FROM tbRadioCharges ORDER BY ChargeID");
        QStringList rows;
        for (int r = 0; r < c.rowCount(); ++r)
            rows << c.textAt(r, "ItemID") + "|" + QString::number(c.valueAt(r, 1).toDouble(), 'f', 2);
        QCOMPARE(rows, (QStringList{"D7|500.00", "F1|0.00", "EM1|100.00", "X1|" + exam}));
    }

    // Exam, doctor's fee and supply of a billed admission, saved and
    // printed: every row under one slip number, the supply out of stock,
    // the account's late charge counted, the slip with the window's amounts.
    void aReceivableIsSavedWithEveryRowAndItsSlip() {
        openEntry();
        line(1, "XR", "X1");
        line(2, "MD", "D7", "", "500");
        line(3, "CS", "1001", "3");
        QVERIFY2(host_.shown.isEmpty(),
                 qPrintable(host_.lastText() + QString(" at %1,%2").arg(grid()->Row()).arg(grid()->Col())));
        QCOMPARE(cell(2, 3), QString("PROF. FEE: DR. SANTOS, ANA"));
        QCOMPARE(cell(2, 6), QString("500.00"));
        QCOMPARE(cell(3, 6), QString("30.00"));
        QCOMPARE(box("txtTotal")->text(), QString("880.50"));
        tst::ctl<QPushButton>(*w, "cmdPrint")->click();
        QCOMPARE(host_.lastText(), QString("Requests have been saved."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmReceivableEntry::isLoaded());

        const QString slip = "C100X";
        QCOMPARE(counter(), QString("101"));
        const db::Recordset c =
            db::open("SELECT RefNum, PatientType, LineRevenueID, ItemID, Quantity, Amount, IdNum FROM tbRadioCharges "
                     "ORDER BY ChargeID");
        QStringList rows;
        for (int r = 0; r < c.rowCount(); ++r)
            rows << QStringList{c.textAt(r, "RefNum"),
                                c.textAt(r, "PatientType"),
                                c.textAt(r, "LineRevenueID"),
                                c.textAt(r, "ItemID"),
                                QString::number(c.valueAt(r, 4).toDouble()),
                                QString::number(c.valueAt(r, 5).toDouble()),
                                c.textAt(r, "IdNum")}
                        .join('|');
        QCOMPARE(rows,
                 (QStringList{"C100X|I|XR|X1|1|350.5|7004", "C100X|I|MD|D7|1|500|7004", "C100X|I|CS|1001|3|30|7004"}));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioDoctorFees WHERE RefNum = 'C100X'"), 1);
        const db::Recordset stock = db::open("SELECT ItemID, RefNum, Quantity FROM tbInvStockCard");
        QCOMPARE(stock.rowCount(), 1);
        QCOMPARE(stock.text("RefNum"), slip);
        QCOMPARE(stock.toDouble("Quantity"), 3.0);
        QCOMPARE(receivables::LateCharges("7004"), 1);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = "
                                "'SAVE/PRINT OPD REQUEST; HOSPNUM:H400; IDNUM:7004'"),
                 1);

        QString slipText;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"}))
            slipText += savetest::pdfText(tst::TestDb::tempDir() + "/pdf/" + f);
        QVERIFY2(slipText.contains(slip), qPrintable(slipText));
        QVERIFY(slipText.contains("GARCIA"));
        QVERIFY(slipText.contains("CHEST PA"));
        QVERIFY(slipText.contains("350.50"));
        QVERIFY(slipText.contains("880.50"));
    }

    // A database error at the save's last statement leaves nothing written
    // and the number unused; the window keeps its lines.
    void aFailureAtTheLastStatementLeavesNothing() {
        const db::Procedure original = *db::procedures::find("sp_Pars_UpdateReceivableOtherInfo");
        db::procedures::replace("sp_Pars_UpdateReceivableOtherInfo",
                                [](db::Connection&, const QStringList&) -> db::Recordset {
                                    throw db::Error(db::Error::Statement, "disk full");
                                });
        openEntry();
        line(1, "XR", "X1");
        line(2, "MD", "D7", "", "500");
        line(3, "CS", "1001", "3");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        db::procedures::replace("sp_Pars_UpdateReceivableOtherInfo", original);
        QCOMPARE(host_.lastText(), QString("disk full"));
        for (const char* t : {"tbRadioCharges", "tbRadioDoctorFees", "tbVizivedurRequests", "tbInvStockCard",
                              "tbReceivableOtherInfo", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(counter(), QString("100"));
        QVERIFY(frmReceivableEntry::isLoaded());
        QCOMPARE(box("txtTotal")->text(), QString("880.50"));
    }

    // Refusals write nothing and take no number: no line with a code, a
    // zero amount, and the close question answered No.
    void refusalsWriteNothing() {
        openEntry();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host_.lastText(), QString("There are no entries to be saved."));
        line(1, "MD", "D7");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host_.lastText(), QString("Please indicate the quantity for the exam 'PROF. FEE: DR. SANTOS, ANA'."));
        QCOMPARE(counter(), QString("100"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        host_.answer(ui::vbNo);
        tst::ctl<QPushButton>(*w, "cmdClose")->click();
        QCOMPARE(host_.lastText(), QString("Data is not saved. Abandon current entry?"));
        QVERIFY(frmReceivableEntry::isLoaded());
    }

    // The checks of Save: the imaging reason where the department requires
    // it (a cash patient is not asked), then a doctor the hospital knows.
    void theSaveChecksComeFirst_data() {
        QTest::addColumn<bool>("reasonRule");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("message"); // empty: saved
        const QString noReason = "No chief complaint or purpose of request is indicated. Interpretations can be "
                                 "entered only after this information is provided in the request.";
        QTest::newRow("no reason") << true << "7004"
                                   << "0" << noReason;
        QTest::newRow("cash patient, no reason asked") << true << "CASH"
                                                       << "0" << QString();
        QTest::newRow("unknown doctor") << false << "7004"
                                        << "X9"
                                        << "Pls verify the doctor code.";
        QTest::newRow("blank doctor") << false << "7004"
                                      << ""
                                      << "Pls verify the doctor code.";
        QTest::newRow("known doctor") << false << "7004"
                                      << "D7" << QString();
    }
    void theSaveChecksComeFirst() {
        QFETCH(bool, reasonRule);
        QFETCH(QString, visit);
        QFETCH(QString, doctor);
        QFETCH(QString, message);
        openEntry();
        line(1, "XR", "X1");
        session().DeptSetup.ImagingReason = reasonRule;
        box("txtOPDNo")->setText(visit);
        box("txtDoctorID")->setText(doctor);
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        if (message.isEmpty()) {
            QCOMPARE(host_.lastText(), QString("Requests have been saved."));
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 1);
            return;
        }
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(counter(), QString("100"));
        QCOMPARE(grid()->isEnabled(), !reasonRule);
    }

    // With the sections unified, the exams of two sections are charged under
    // the slip the save draws, and Save/Print prints that slip once, with
    // both exams; the section numbers are cleared for the next save.
    void unifiedSectionsPrintOnceForTheSectionThatDrewTheSlip() {
        tst::TestDb::exec("INSERT INTO tbCTOpd (CSlip) VALUES (500);\n");
        openEntry();
        line(1, "XR", "X1");
        line(2, "CT", "C1");
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(cell(2, 3), QString("CT BRAIN PLAIN"));
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        session().DeptSetup.UnifiedSections = true;
        tst::ctl<QPushButton>(*w, "cmdPrint")->click();
        QCOMPARE(host_.lastText(), QString("Requests have been saved."));
        // The line entered last left its section current: its counter gave the slip.
        const QString slip = "C500S";
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE RefNum = 'C500S'"), 2);
        QCOMPARE(counter(), QString("100"));

        QStringList slips;
        const QString folder = tst::TestDb::tempDir() + "/pdf/";
        for (const QString& f : QDir(folder).entryList({"*.pdf"})) slips << savetest::pdfText(folder + f);
        QCOMPARE(slips.size(), 1);
        QVERIFY2(slips[0].contains(slip) && slips[0].contains("CHEST PA") && slips[0].contains("CT BRAIN PLAIN"),
                 qPrintable(slips[0]));
        const Session& s = session();
        for (const QString& n :
             {s.XRSlipNum, s.CTSlipNum, s.ULSlipNum, s.MRISlipNum, s.MammoSlipNum, s.OBULSlipNum, s.NucSlipNum})
            QVERIFY(n.isEmpty());
    }

    // With the sections unified, the slip of an OB ultrasound line prints
    // under the OB ultrasound section, whose code is "PG" at QIV and "WC"
    // elsewhere: that section is current when the print is done.
    void theObUltrasoundSlipPrintsUnderTheSitesSectionCode_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("section");
        QTest::newRow("QIV") << "QIV"
                             << "PG";
        QTest::newRow("other site") << ""
                                    << "WC";
    }
    void theObUltrasoundSlipPrintsUnderTheSitesSectionCode() {
        QFETCH(QString, site);
        QFETCH(QString, section);
        optest::revenue("PG", "OBULTRA", "7", "OB-ULTRASOUND");
        optest::revenue("WC", "OBULTRA", "8", "WOMEN CENTRE");
        tst::TestDb::exec(
            "INSERT INTO tbRadioSetup (Department, AutoPrintForms) VALUES ('PG', '1');\n"
            "INSERT INTO tbRadioSetup (Department, AutoPrintForms) VALUES ('WC', '1');\n"
            "INSERT INTO tbOBULOPD (CSlip) VALUES (700);\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) "
            "VALUES ('XR', 'PG', 'OB-ULTRASOUND');\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateC, Classification, FixRate) "
            "VALUES ('PG', 'U1', 'OB PELVIC', 1200, 'A', 'N');\n"
            "INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, Description, Unrestricted) "
            "VALUES ('U1', 'PG', 'OB PELVIC', '0');\n");
        Session& s = session();
        s.HospitalInfo.ClientName = site;
        openEntry();
        line(1, "PG", "U1");
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(cell(1, 3), QString("OB PELVIC"));
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        s.DeptSetup.UnifiedSections = true;
        tst::ctl<QPushButton>(*w, "cmdPrint")->click();
        s.HospitalInfo.ClientName.clear();
        QCOMPARE(host_.lastText(), QString("Requests have been saved."));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE RefNum = 'C700W'"), 1);

        QStringList slips;
        const QString folder = tst::TestDb::tempDir() + "/pdf/";
        for (const QString& f : QDir(folder).entryList({"*.pdf"})) slips << savetest::pdfText(folder + f);
        QCOMPARE(slips.size(), 1);
        QVERIFY2(slips[0].contains("C700W") && slips[0].contains("OB PELVIC"), qPrintable(slips[0]));
        QCOMPARE(s.CurrentRevenueID, section);
    }

    // The file-number controls show only with file-number entry on; "*New"
    // proposes the section's next number and "Save" stores it for the
    // patient and moves the series on.
    void theFileNumberControlsFollowTheSetting_data() {
        QTest::addColumn<bool>("entry");
        QTest::newRow("file-number entry off") << false;
        QTest::newRow("file-number entry on") << true;
    }
    void theFileNumberControlsFollowTheSetting() {
        QFETCH(bool, entry);
        tst::TestDb::exec("UPDATE tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-' WHERE Department = 'XR';\n");
        session().RisSettings.FileNumEntry = entry;
        openEntry();
        for (const char* name : {"txtFileNumber", "cmdFileNum", "CmdNewFileNo", "cmdSaveFileNum"})
            QVERIFY2(tst::ctl<QWidget>(*w, name)->isVisible() == entry, name);
        QCOMPARE(tst::ctl<QLabel>(*w, ui::arrayName("lblLabel", 5))->isVisible(), entry);
        session().RisSettings.FileNumEntry = false;
        if (!entry) return;
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString("XR-42"));
        tst::ctl<QPushButton>(*w, "cmdSaveFileNum")->click();
        QCOMPARE(host_.lastText(), QString("File Number Saved!"));
        QCOMPARE(db::open("SELECT FileNum FROM tbRadFileNum WHERE HospNum = 'H400'").text("FileNum"), QString("XR-42"));
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        QCOMPARE(box("txtFileNumber")->text(), QString("XR-43"));
    }

    // "Additional Diagnosis" (shown for the CT section of site DRUX) opens
    // the CT additional information, whose boxes go out with the save, and
    // closes it again.
    void theAdditionalDiagnosisOpensTheCtInformation() {
        Session& s = session();
        s.HospitalInfo.ClientName = "DRUX";
        s.CurrentDeptForm = "CTSCAN";
        openEntry();
        auto* open = tst::ctl<QPushButton>(*w, "lblOpenAddInfo");
        QVERIFY(open->isVisible());
        QVERIFY(!tst::ctl<QWidget>(*w, "frmAddInfo")->isVisible());
        open->click();
        QVERIFY(tst::ctl<QWidget>(*w, "frmAddInfo")->isVisible());
        QVERIFY(box("txtMedia")->isVisible());
        open->click();
        QVERIFY(!tst::ctl<QWidget>(*w, "frmAddInfo")->isVisible());
        s.HospitalInfo.ClientName.clear();
        s.CurrentDeptForm = "XRAY";
    }

    // The quantity the line is given ("1") is offered selected, arriving by
    // Enter or by a click into it: a typed quantity replaces it.
    void aTypedQuantityReplacesTheOneGiven_data() {
        QTest::addColumn<bool>("click");
        QTest::newRow("by Enter") << false;
        QTest::newRow("by a click") << true;
    }
    void aTypedQuantityReplacesTheOneGiven() {
        QFETCH(bool, click);
        openEntry();
        line(1, "CS", "1001");
        QCOMPARE(grid()->Col(), 5);
        QCOMPARE(entry()->text(), QString("1"));
        if (click) QTest::mouseClick(entry(), Qt::LeftButton, {}, QPoint(entry()->width() - 2, entry()->height() / 2));
        QTest::keyClicks(entry(), "3");
        QCOMPARE(cell(1, 5), QString("3"));
    }

    // Enter on a line's price prices the line again, whatever its
    // department: the amount shown is the new price times the quantity.
    void enterOnPriceRepricesEveryLine_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price"); // typed on the line's price afterwards
        QTest::addColumn<QString>("shown"); // the price as the line shows it, in cents
        QTest::addColumn<QString>("amount");
        QTest::newRow("exam of the department") << "XR"
                                                << "X1"
                                                << ""
                                                << "400"
                                                << "400.00"
                                                << "400.00";
        QTest::newRow("supply of another department") << "CS"
                                                      << "1001"
                                                      << "2"
                                                      << "15"
                                                      << "15.00"
                                                      << "30.00";
    }
    void enterOnPriceRepricesEveryLine() {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        openEntry();
        line(1, dept, code, qty);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        cg().setCell(1, 4);
        cg().enterCell();
        type(price);
        QCOMPARE(cell(1, 4), shown);
        QCOMPARE(cell(1, 6), amount);
    }

    // With "Portable" ticked the line's hidden "Portable" column keeps the
    // portable price the pricing wrote (the option mark-up applies with
    // "&Holiday/Sunday"), whatever the mark-up pass adds to the amount; the
    // line's price stays the regular price, so the portable mark-up is added
    // once, as when the box is ticked after the line.
    void thePortablePriceStaysInItsColumn_data() {
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<QString>("portable");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("portable") << false << "350.50"
                                  << "350.50"
                                  << "360.50";
        QTest::newRow("portable on a holiday") << true << "420.60"
                                               << "350.50"
                                               << "360.50";
    }
    void thePortablePriceStaysInItsColumn() {
        QFETCH(bool, holiday);
        QFETCH(QString, portable);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        tst::TestDb::exec(
            "UPDATE tbRadioSetup SET PMarkUp = 10, Operator = '+' WHERE Department = 'XR';\n"
            "INSERT INTO tbRadioMarkUpOptions (DepartmentID, Markup, Operator) VALUES ('XR', 0.2, '*');\n");
        openEntry();
        tst::ctl<QCheckBox>(*w, "chkHoliday")->setChecked(holiday);
        tst::ctl<QCheckBox>(*w, "chkPortable")->setChecked(true);
        line(1, "XR", "X1");
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(cell(1, 10), QString("350.50"));
        QCOMPARE(cell(1, 11), portable);
        QCOMPARE(cell(1, 4), price);
        QCOMPARE(cell(1, 6), amount);
        // Another pass (a box clicked) leaves it too.
        tst::ctl<QCheckBox>(*w, "chkERPatient")->setChecked(true);
        QCOMPARE(cell(1, 11), portable);
    }

    // A batch under an official receipt posts each exam's payment and is
    // saved under the receipt, for an admission as for a visit; without a
    // receipt the batch takes the department's out-patient charge slip (the
    // site's out-patient counter where the site numbers slips itself).
    void theBatchIsNumberedAndPaidAlikeForEveryPatient_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("paidLine"); // the receipt line's status afterwards
        QTest::addColumn<QString>("counters"); // XR counter, then site in-patient/out-patient counters
        QTest::newRow("admission, receipt") << "7004"
                                            << "OR555"
                                            << ""
                                            << "OR555"
                                            << "X"
                                            << "100 50/70";
        QTest::newRow("visit, receipt") << "V900B"
                                        << "OR555"
                                        << ""
                                        << "OR555"
                                        << "X"
                                        << "100 50/70";
        QTest::newRow("admission, charge slip") << "7004"
                                                << ""
                                                << ""
                                                << "C100X"
                                                << ""
                                                << "101 50/70";
        QTest::newRow("admission, site counters") << "7004"
                                                  << ""
                                                  << "NUVOL"
                                                  << "XR70"
                                                  << ""
                                                  << "100 50/71";
    }
    void theBatchIsNumberedAndPaidAlikeForEveryPatient() {
        QFETCH(QString, idNum);
        QFETCH(QString, receipt);
        QFETCH(QString, site);
        QFETCH(QString, slip);
        QFETCH(QString, paidLine);
        QFETCH(QString, counters);
        tst::TestDb::exec(
            "INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('V900B', 'H400', 'H400');\n"
            "INSERT INTO tbChargeSlipSetup (RevenueID, IPDSlip, OPDSlip) VALUES ('XR', 50, 70);\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, Amount, RecordStatus) "
            "VALUES ('OR555', 'XR', 'X1', '7004', 'H400', 350.50, '');\n");
        session().HospitalInfo.ClientName = site;
        openEntry(idNum);
        line(1, "XR", "X1");
        box("txtORNo")->setText(receipt);
        box("txtDoctorID")->setText("D7");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        session().HospitalInfo.ClientName.clear();
        QCOMPARE(host_.lastText(), QString("Requests have been saved."));
        const db::Recordset c = db::open("SELECT RefNum, PatientType, ItemID FROM tbRadioCharges");
        QCOMPARE(c.rowCount(), 1);
        QCOMPARE(c.text("RefNum"), slip);
        QCOMPARE(c.text("PatientType"), idNum == "7004" ? QString("I") : QString("O"));
        QCOMPARE(
            db::open("SELECT RecordStatus FROM tbCashCommunicationFile WHERE ORNum = 'OR555'").text("RecordStatus"),
            paidLine);
        const db::Recordset site_ = db::open("SELECT IPDSlip, OPDSlip FROM tbChargeSlipSetup WHERE RevenueID = 'XR'");
        QCOMPARE(counter() + " " + site_.text("IPDSlip") + "/" + site_.text("OPDSlip"), counters);
        QCOMPARE(receivables::LateCharges(idNum), 1);
    }

    // A visit's empty doctor code stays empty when the window shows, so
    // Save asks for the doctor; an admission without an attending doctor
    // gets "0" (none) and saves.
    void aVisitsEmptyDoctorIsAskedFor_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("message");
        QTest::newRow("admission") << "7004"
                                   << "0"
                                   << "Requests have been saved.";
        QTest::newRow("visit") << "V900B"
                               << ""
                               << "Pls verify the doctor code.";
    }
    void aVisitsEmptyDoctorIsAskedFor() {
        QFETCH(QString, idNum);
        QFETCH(QString, doctor);
        QFETCH(QString, message);
        tst::TestDb::exec("INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('V900B', 'H400', 'H400');\n");
        openEntry(idNum);
        QCOMPARE(box("txtDoctorID")->text(), doctor);
        line(1, "XR", "X1");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host_.lastText(), message);
    }

    // Two workstations saving at once: the second waits for the first's
    // transaction and takes the next number.
    void twoConnectionsGetDistinctDocumentNumbers() {
        cleanup();
        fixture(true);
        receivables::ReceivableEntry e;
        e.OPDNo = e.AdmNo = "7004";
        e.HospNo = "H400";
        e.DoctorID = "0";
        QStringList l(charging::ReceivableColumn::Count);
        l[1] = "XR";
        l[2] = "X1";
        l[3] = "CHEST PA";
        l[5] = "1";
        l[6] = "350.50";
        e.Lines << l;
        db::Transaction t(db::connection());
        const QString mine = receivables::SaveReceivable(e).SlipNo;
        QString other;
        const QString failure = tst::TestDb::secondWorkstation(t, [&](db::Connection& c) {
            other = c.call("spRadio_TakeChargeSlipCounter", {"XR", "XR", ""}).text("ChargeSlipNum");
        });
        QCOMPARE(failure, QString());
        QCOMPARE(mine, QString("C100X"));
        QCOMPARE(other, QString("101"));
        QCOMPARE(counter(), QString("102"));
    }

    // A ten-line receivable of an admitted patient, its lines alternating
    // X-ray and CT under unified sections, talks to the server in a bounded
    // number of messages once its statements are prepared: the sections are
    // read once for the entry's checks and the save's, with the doctor; the
    // account's late charges are counted by one UPDATE once its row is there.
    void aTenLineReceivableSendsABoundedNumberOfMessages() {
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        session().DeptSetup.UnifiedSections = true;
        receivables::ReceivableEntry e;
        e.OPDNo = e.AdmNo = "7004";
        e.HospNo = "H400";
        e.DoctorID = "D7";
        for (int i = 0; i < 10; ++i) {
            QStringList l(charging::ReceivableColumn::Count);
            const bool ct = i % 2;
            l[1] = ct ? "CT" : "XR";
            l[2] = ct ? "C1" : "X1";
            l[3] = ct ? "CT BRAIN PLAIN" : "CHEST PA";
            l[5] = "1";
            l[6] = ct ? "4500.25" : "350.50";
            e.Lines << l;
        }
        db::Connection& c = db::connection();
        int messages = 0, sections = 0, doctors = 0;
        for (int run = 0; run < 2; ++run) {
            c.clearSent();
            c.setRecording(true);
            const receivables::ReceivableSaveResult r = receivables::SaveReceivable(e);
            c.setRecording(false);
            QVERIFY2(r.status == receivables::ReceivableSaveResult::Saved, qPrintable(r.message));
            messages = sections = doctors = 0;
            for (const db::Sent& sent : c.sent()) {
                messages += sent.messages;
                if (sent.text.startsWith("SELECT RevenueID")) ++sections;
                if (sent.text.contains("tbCoDoctor")) ++doctors;
            }
        }
        QCOMPARE(sections, 1);
        QCOMPARE(doctors, 1);
        // SQLite writes the held rows with one INSERT a table and the
        // activity log's remarks by their own UPDATE (two more).
        const int bound = kTenLineReceivableBound + (tst::TestDb::postgres() ? 0 : 2);
        QVERIFY2(messages <= bound, qPrintable(QString::number(messages)));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE PatientType = 'I'"), 20);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE LineRevenueID = 'CT'"), 10);
        QCOMPARE(receivables::LateCharges("7004"), 2);
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
    }

private:
    // The ten-line receivable above, once its statements are prepared: the
    // sections with the doctor (1), the transaction (2), the request numbers
    // with the server's time, the slip number, the user's sections and the
    // sections' numbers with their set-up rows (2), the held rows with the
    // activity log's remarks (PostgreSQL: one statement) and the late
    // charges' UPDATE.
    static constexpr int kTenLineReceivableBound = 9;
};

RIS_TEST(TstReceivableEntry)
#include "tst_receivableentry.moc"
