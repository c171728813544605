// The out-patient request window driven as a receptionist does: lines of two
// sections, a doctor's fee and a supply priced to the cent, refusals that
// leave no trace in the totals, bad input in the editable columns, the cash
// assessment and the exit.
#include "outpatientfixture.h"
#include "support/testrunner.h"
#include "support/typing.h"
#include "support/controls.h"

#include <charging/frmFilms.h>
#include <charging/frmOutPatient.h>
#include <charging/ChargeColumns.h>
#include <charging/SopOpener.h>
#include <common/clsFunction.h>
#include <platform/uihost.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmOutPatient;

namespace {

void priceList() {
    tst::TestDb::exec(
        // Department entries of the X-ray list: itself, the central supply, doctors' fees, CT.
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'CT', 'CT-SCAN');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'MD', 'DOCTORS FEE');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) "
        "VALUES ('XR', 'CS', 'CENTRAL SUPPLY', '20');\n"
        // Exams.
        // X1 has an open price; C1 (no FixRate) a fixed rate.
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateH, Classification, OpenQuantity, FixRate) "
        "VALUES ('XR', 'X1', 'CHEST PA', 350.50, 420, 'A', '1', 'N');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, Classification) "
        "VALUES ('XR', 'X0', 'FREE READING REQUEST', 0, 'A');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, ReaderFeeA, OpenQuantity, Classification) "
        "VALUES ('CT', 'C1', 'CT BRAIN PLAIN', 4500.25, 750, '1', 'B');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'CT', 'CT-SCAN');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'MD', 'DOCTORS FEE');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) "
        "VALUES ('CT', 'CS', 'CENTRAL SUPPLY', '20');\n"
        // A doctor and a supply with stock.
        "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D7', 'SANTOS', 'ANA', 'M');\n"
        "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1001', 'SYRINGE 5CC');\n"
        "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
        "VALUES ('1001', '20', 40, 10, 12.75);\n");
}

} // namespace

class TstOutPatientWindow : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmOutPatient* w = nullptr;
    QStringList shownTexts() const {
        QStringList t;
        for (const auto& m : host_.shown) t << m.text;
        return t;
    }
    // The window's controls by name.
    grid::FlexGrid* table() const { return tst::ctl<grid::FlexGrid>(*w, "grdTable"); }
    QLineEdit* box(const char* name) const { return tst::ctl<QLineEdit>(*w, name); }
    QPushButton* button(const char* name) const { return tst::ctl<QPushButton>(*w, name); }

    charging::ChargeGrid& cg() { return w->chargeGrid(); }
    QLineEdit* entry() { return cg().entry(); }
    QString at(int row, int col) { return table()->TextMatrix(row, col); }

    // Opens the window afresh for the patient (after a change of set-up).
    void reopen() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmOutPatient::instance();
        box("txtSname")->setText("DELA CRUZ");
        box("txtFname")->setText("JUAN");
        box("txtMname")->setText("P");
        box("txtHospNo")->setText("H100");
        box("txtOPDNo")->setText("V200");
        w->show();
    }

    // Types into the line editor over the current cell and presses Enter.
    void type(const QString& text) {
        QVERIFY2(entry()->isVisible(),
                 qPrintable(QString("no editor at %1,%2").arg(table()->Row()).arg(table()->Col())));
        entry()->selectAll();
        entry()->del();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    // Starts a line at `row`: department, code, then quantity (Price is kept).
    void line(int row, const QString& dept, const QString& code, const QString& qty) {
        cg().setCell(row, 1);
        cg().enterCell();
        type(dept);
        QCOMPARE(table()->Col(), 2);
        type(code);
        if (table()->Col() == 4) QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table()->Col(), 5);
        type(qty);
    }

private slots:
    void init() {
        frmOutPatient::NursingRequest = false;
        frmOutPatient::ItemID.clear();
        optest::freshDepartment();
        priceList();
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        ui::setHost(&host_);
        host_.clear();
        frmOutPatient::IdNum = "V200";
        frmOutPatient::HospNum = "H100";
        w = &frmOutPatient::instance();
        box("txtSname")->setText("DELA CRUZ");
        box("txtFname")->setText("JUAN");
        box("txtMname")->setText("P");
        box("txtHospNo")->setText("H100");
        box("txtOPDNo")->setText("V200");
        w->show();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    // Every box of the request carries the label the request entry names it by.
    void theBoxesCarryTheirLabels_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        const QList<std::pair<const char*, const char*>> labels = {
            {"txtSname", "Last Name "},
            {"txtFname", "First Name  "},
            {"txtMname", "Middle Name "},
            {"txtHospNo", "Hospital No."},
            {"txtOPDNo", "OPD No."},
            {"txtRoomNo", "Room No."},
            {"txtORNo", "O. R. Number"},
            {"txtDiagnosis", "Admission Diagnosis : "},
            {"txtReason", "Reason for the Imaging :  "},
            {"txtBriefHistory", "Brief History of the Patient :  "},
            {"txtPReason", "Remarks:  "},
            {"cmboTransplan", "Transplant  :  "},
            {"txtMedia", "Contrast Media Used"},
            {"txtCreatinine", "Creatinine Result"},
            {"txtEKG", "Need EKG Monitor?"},
            {"txtOximeter", "Need Pulse Oximeter?"},
            {"txtParticular",
             "Particular Clinical attention Requested for the Vizivedurs during CT Scan Interpretation : "},
            {"txtRelevant", "Relevant Clinical Data, Laboratory or Surgery of the Patient : "},
            {"txtPrecaution", "Precaution to the Patient During the CT Scan Examination : "},
            {"txtEmailChargeSlip", "Use ChargeSlip"},
            {"txtEmailAdd_0", "E-mail :"},
            {"txtEmailAdd_1", "Alternate E-mail1 :"},
            {"txtEmailAdd_2", "Alternate E-mail2 :"},
            {"txtCPNum", "Mobile Number :"}};
        for (const auto& [control, label] : labels) QTest::newRow(control) << control << label;
    }
    void theBoxesCarryTheirLabels() {
        QFETCH(QString, control);
        QFETCH(QString, label);
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        QStringList found;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() == target) found << l->text();
        QCOMPARE(found, QStringList{label});
    }

    // A new line's Department cell comes filled with the current section;
    // typed over, it takes the typed department, and the code that follows
    // goes into the Code column.
    void aDepartmentTypedOverTheDefaultReplacesIt() {
        cg().setCell(1, 1);
        cg().enterCell();
        QCOMPARE(at(1, 1), QString("XR"));
        QTest::keyClicks(entry(), "ct");
        QCOMPARE(at(1, 1), QString("CT"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table()->Col(), 2);
        QTest::keyClicks(entry(), "c1");
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(at(1, 1), QString("CT"));
        QCOMPARE(at(1, 2), QString("C1"));
        QCOMPARE(at(1, 3), QString("CT BRAIN PLAIN"));
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
    }

    // The same line typed without waiting for the window (the keys come as
    // the window system sends them, none handled before the last is in):
    // each key lands in the cell the keys before it led to.
    void aLineTypedWithoutPausesFillsItsCells() {
        cg().setCell(1, 1);
        cg().enterCell();
        QVERIFY(tst::typeIntoActiveWindow(w, "CT\rC1\r"));
        QCOMPARE(at(1, 1), QString("CT"));
        QCOMPARE(at(1, 2), QString("C1"));
        QCOMPARE(at(1, 3), QString("CT BRAIN PLAIN"));
        QCOMPARE(table()->Row(), 1);
        QVERIFY(table()->Col() > 3);
    }

    // "View/Print SOP" opens the procedures viewer through the installed
    // opener, only while a hospital number is in.
    void theProceduresLinkNeedsAHospitalNumber_data() {
        QTest::addColumn<QString>("hospitalNumber");
        QTest::addColumn<int>("opened");
        QTest::newRow("with a patient") << "H100" << 1;
        QTest::newRow("without a patient") << "" << 0;
    }
    void theProceduresLinkNeedsAHospitalNumber() {
        QFETCH(QString, hospitalNumber);
        QFETCH(int, opened);
        const auto messages = host_.shown.size();
        int shown = 0;
        charging::setSopWindowOpener([&shown] { ++shown; });
        box("txtHospNo")->setText(hospitalNumber);
        auto* link = w->findChild<QPushButton*>("Label12");
        QVERIFY(link->isEnabled());
        link->click();
        charging::setSopWindowOpener({});
        QCOMPARE(shown, opened);
        QCOMPARE(host_.shown.size(), messages);
    }

    // A click into the department the line was given keeps it selected, as
    // arriving by Enter does: what is typed replaces it.
    void aClickIntoThePrefilledDepartmentKeepsItSelected() {
        cg().setCell(1, 1);
        cg().enterCell();
        QCOMPARE(entry()->text(), QString("XR"));
        QTest::mouseClick(entry(), Qt::LeftButton, {}, QPoint(entry()->width() - 2, entry()->height() / 2));
        QTest::keyClicks(entry(), "CT");
        QCOMPARE(at(1, 1), QString("CT"));
    }

    void aRequestOfTwoSectionsADoctorsFeeAndASupplyIsPricedToTheCent() {
        line(1, "XR", "X1", "2");
        QCOMPARE(at(1, 3), QString("CHEST PA"));
        QCOMPARE(at(1, 4), QString("350.50"));
        QCOMPARE(at(1, 6), QString("701.00"));
        QCOMPARE(at(1, 7), QString("A"));
        // The cursor went on to the next line, department preset.
        QCOMPARE(table()->Row(), 2);
        QCOMPARE(entry()->text(), QString("XR"));

        line(2, "CT", "C1", "1");
        QCOMPARE(at(2, 6), QString("4500.25"));
        QCOMPARE(at(2, 36), QString("750.00"));
        QCOMPARE(session().CurrentRevenueID, QString("CT")); // the line's section is now current

        // A doctor's fee: the cursor stops on Price, which is typed.
        cg().setCell(3, 1);
        cg().enterCell();
        type("MD");
        type("D7");
        QCOMPARE(at(3, 3), QString("PROF. FEE: DR. SANTOS, ANA"));
        QCOMPARE(table()->Col(), 4);
        type("500");
        QCOMPARE(at(3, 4), QString("500.00")); // in cents, as every price
        QCOMPARE(at(3, 6), QString("500.00"));
        QCOMPARE(table()->Col(), 5);
        type("1");
        QCOMPARE(table()->Row(), 4);

        // A supply of the central supply: selling price for out-patients.
        cg().setCell(4, 1);
        cg().enterCell();
        type("CS");
        type("1001");
        QCOMPARE(at(4, 3), QString("SYRINGE 5CC"));
        QCOMPARE(at(4, 4), QString("12.75"));
        // Price stays open from the exam lines before (the locks are shared).
        if (table()->Col() == 4) QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table()->Col(), 5);
        type("3");
        QCOMPARE(at(4, 6), QString("38.25"));

        // 701.00 + 4500.25 + 500.00 + 38.25: the CT exam's reader's fee
        // (750.00) names no reader, so the save does not charge it.
        QCOMPARE(box("txtTotal")->text(), QString("5739.50"));
        // Confirming a quantity again recomputes from the unit values.
        cg().setCell(1, 5);
        cg().enterCell();
        type("2");
        QCOMPARE(at(1, 6), QString("701.00"));
        QCOMPARE(at(1, 41), QString("0.00"));
        QCOMPARE(at(1, 42), QString("701.00"));
        QCOMPARE(box("txtTotal")->text(), QString("5739.50"));
        // No discount: the net amount is the total.
        QCOMPARE(box("txtNetAmount")->text(), QString("5739.50"));
        // A unit discount and net amount are multiplied once, however often
        // the quantity is confirmed.
        table()->setTextMatrix(1, 30, "35.05");
        table()->setTextMatrix(1, 31, "315.45");
        for (int i = 0; i < 3; ++i) {
            cg().setCell(1, 5);
            cg().enterCell();
            type("2");
        }
        QCOMPARE(at(1, 41), QString("70.10"));
        QCOMPARE(at(1, 42), QString("630.90"));
        QCOMPARE(box("txtDiscount")->text(), QString("70.10"));
    }

    void theStatBoxMarksTheLinesUpAndUnticksBack() {
        db::execute("UPDATE tbRadioSetup SET Markup = '100', MarkUpOperator = '+' WHERE Department = 'XR'");
        reopen();
        line(1, "XR", "X1", "2");
        QCOMPARE(at(1, 6), QString("701.00"));
        QVERIFY(tst::ctl<QCheckBox>(*w, "chkStat")->isEnabled());
        tst::ctl<QCheckBox>(*w, "chkStat")->setChecked(true);
        // Stat "+ 100" counts once per unit: 350.50 x 2 + 2 x 100.
        QCOMPARE(at(1, 6), QString("901.00"));
        QCOMPARE(box("txtTotal")->text(), QString("901.00"));
        tst::ctl<QCheckBox>(*w, "chkStat")->setChecked(false);
        QCOMPARE(at(1, 6), QString("701.00"));
        QCOMPARE(box("txtTotal")->text(), QString("701.00"));
        // The line type "Stat" marks up that line alone, when the department
        // has a stat option; the line shows the option's operator and value.
        db::execute("INSERT INTO tbRadioMarkUpOptions (DepartmentID, Markup, Operator) VALUES ('XR', '50', '+')");
        cg().setCell(1, 40);
        cg().enterCell();
        QVERIFY(cg().combo()->isVisible());
        cg().combo()->setCurrentText("Stat");
        QTest::keyClick(cg().combo(), Qt::Key_Return);
        QCOMPARE(at(1, 29), QString("Y"));
        QCOMPARE(at(1, 40), QString("+50"));
        QCOMPARE(at(1, 6), QString("901.00"));
    }

    // Site DASTE never shows the net amount; other sites do.
    void theNetAmountHidesAtDaste_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("shown");
        QTest::newRow("DASTE") << "DASTE" << false;
        QTest::newRow("other site") << "" << true;
    }
    void theNetAmountHidesAtDaste() {
        QFETCH(QString, site);
        QFETCH(bool, shown);
        session().HospitalInfo.ClientName = site;
        reopen();
        line(1, "XR", "X1", "2");
        QVERIFY(!box("txtNetAmount")->text().isEmpty());
        QCOMPARE(box("txtNetAmount")->isVisible(), shown);
        session().HospitalInfo.ClientName.clear();
    }

    // Entering a line's reader cell fills in "0" (no reader); at ROSK the
    // cell stays blank.
    void theReaderCellStartsBlankAtRosk_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("reader");
        QTest::newRow("ROSK") << "ROSK"
                              << "";
        QTest::newRow("other site") << ""
                                    << "0";
    }
    void theReaderCellStartsBlankAtRosk() {
        QFETCH(QString, site);
        QFETCH(QString, reader);
        session().HospitalInfo.ClientName = site;
        reopen();
        line(1, "XR", "X1", "2");
        cg().setCell(1, charging::OutPatientColumn::Reader);
        cg().enterCell();
        session().HospitalInfo.ClientName.clear();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(table()->Col(), int(charging::OutPatientColumn::Reader));
        QCOMPARE(at(1, charging::OutPatientColumn::Reader), reader);
    }

    // At NUVOL a patient whose company is of business class AA pays the
    // exam's RateH; other classes and patients without a company RateA.
    void theBusinessClassPricesAtNuvol_data() {
        QTest::addColumn<QString>("companyClass");
        QTest::addColumn<QString>("amount");
        QTest::newRow("class AA") << "AA"
                                  << "840.00";
        QTest::newRow("class B") << "B"
                                 << "701.00";
        QTest::newRow("no company") << ""
                                    << "701.00";
    }
    void theBusinessClassPricesAtNuvol() {
        QFETCH(QString, companyClass);
        QFETCH(QString, amount);
        if (!companyClass.isEmpty())
            db::execute("INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass) VALUES ('A1', 'ACME MINING', ?)",
                        {companyClass});
        db::execute("INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('V200', 'H100', ?)",
                    {companyClass.isEmpty() ? QString() : QString("A1")});
        session().HospitalInfo.ClientName = "NUVOL";
        reopen();
        line(1, "XR", "X1", "2");
        session().HospitalInfo.ClientName.clear();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(at(1, 6), amount);
    }

    // Without a stat option of the department, "Stat" marks the line (and
    // its priority) but adds no mark-up, whatever the set-up row's stat value.
    void statWithoutTheDepartmentsOptionAddsNoMarkUp() {
        db::execute("UPDATE tbRadioSetup SET Markup = '100', MarkUpOperator = '+' WHERE Department = 'XR'");
        reopen();
        line(1, "XR", "X1", "2");
        cg().setCell(1, 40);
        cg().enterCell();
        cg().combo()->setCurrentText("Stat");
        QTest::keyClick(cg().combo(), Qt::Key_Return);
        QCOMPARE(at(1, 29), QString("Y"));
        QCOMPARE(at(1, 40), QString("Stat"));
        QCOMPARE(at(1, 6), QString("701.00"));
        QCOMPARE(box("txtTotal")->text(), QString("701.00"));
    }

    void theFilmButtonHandsTheLinesCountsToTheFilmsDialog() {
        session().DeptSetup.Film = true;
        reopen();
        QCOMPARE(table()->ColWidth(8), 500);
        line(1, "XR", "X1", "2");
        // A line classified "A" stops on the film cell with the square button.
        QCOMPARE(table()->Col(), 8);
        QVERIFY(cg().button()->isVisible());
        QVERIFY(!entry()->isVisible());
        table()->setTextMatrix(1, 12, "1");
        table()->setTextMatrix(1, 14, "2.5");
        QList<int> handed;
        host_.onModal([&](QDialog* d) {
            auto* f = static_cast<charging::frmFilms*>(d);
            handed = {f->Film1, f->Film2, f->Film3, f->Film4, f->Film5, f->Film6, f->Film7};
            return int(QDialog::Rejected);
        });
        cg().button()->click();
        QCOMPARE(handed, (QList<int>{1, 0, 2, 0, 0, 0, 0}));
        QStringList cells;
        for (int c = 12; c <= 18; ++c) cells << at(1, c);
        QCOMPARE(cells, (QStringList{"1", "0", "2", "0", "0", "0", "0"}));
        QCOMPARE(table()->Row(), 2);
        // A line of another classification does not stop there.
        line(2, "CT", "C1", "1");
        QCOMPARE(table()->Row(), 3);
        QVERIFY(!cg().button()->isVisible());
    }

    void refusedExamsLeaveNoTraceInTheTotals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("duplicate") << "X1"
                                   << "Exam already selected."
                                   << "Vizivedur";
        QTest::newRow("zero price") << "X0"
                                    << "Cannot process Zero Amount. Contact IT department for details."
                                    << "Viderurize Rerudev Odazoz";
    }
    void refusedExamsLeaveNoTraceInTheTotals() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, title);
        line(1, "XR", "X1", "1");
        const QString total = box("txtTotal")->text();
        QCOMPARE(total, QString("350.50"));
        cg().setCell(2, 1);
        cg().enterCell();
        type("XR");
        type(code);
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(host_.shown.last().title, title);
        if (code == "X0") QCOMPARE(host_.shown.last().icon(), int(ui::vbCritical));
        for (int c : {2, 4, 5, 6, 10, 36, 39}) QVERIFY2(at(2, c).isEmpty(), qPrintable(QString::number(c)));
        QCOMPARE(box("txtTotal")->text(), total);
        QCOMPARE(table()->Row(), 2);
        QCOMPARE(table()->Col(), 2);
    }

    // A priced line re-coded to a code the look-up refuses keeps its accepted
    // code with its name, price and amount: the refused code never stands
    // beside a price read for another.
    void aRefusedCodeLeavesThePricedLineAsItWas_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price"); // typed for a fee line
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("exam") << "XR"
                              << "X1"
                              << ""
                              << "ZZZ9"
                              << "Item does not exists.";
        QTest::newRow("doctor's fee") << "MD"
                                      << "D7"
                                      << "500"
                                      << "D99"
                                      << "Invalid Code.";
        QTest::newRow("supply") << "CS"
                                << "1001"
                                << ""
                                << "9999"
                                << "Supply not found on file.";
    }
    void aRefusedCodeLeavesThePricedLineAsItWas() {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        cg().setCell(1, 1);
        cg().enterCell();
        type(dept);
        type(code);
        if (!price.isEmpty()) type(price);
        else if (table()->Col() == 4) QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table()->Col(), 5);
        type("2");
        QStringList before;
        for (int c = 1; c < 43; ++c) before << at(1, c);
        const QString total = box("txtTotal")->text();
        QVERIFY(at(1, 6).toDouble() > 0);
        host_.clear();
        cg().setCell(1, 2);
        cg().enterCell();
        type(refused);
        if (message.isEmpty()) QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        else {
            // Said once, in the window's words: the look-up adds none of its own.
            QCOMPARE(host_.lastText(), message);
            const QString lookUpWords("Item does not exists.");
            QCOMPARE(shownTexts().count(message) + (message == lookUpWords ? 0 : shownTexts().count(lookUpWords)), 1);
        }
        QStringList after;
        for (int c = 1; c < 43; ++c) after << at(1, c);
        QCOMPARE(after, before);
        QCOMPARE(box("txtTotal")->text(), total);
        QCOMPARE(entry()->text(), code); // the editor shows the code kept
    }

    void badInputIsRefusedWithAMessageAndChangesNothingElse_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in quantity") << 5 << "abc"
                                             << "Please enter a quantity of zero or more.";
        QTest::newRow("negative quantity") << 5 << "-2"
                                           << "Please enter a quantity of zero or more.";
        QTest::newRow("negative price") << 4 << "-350"
                                        << "Please enter an amount of zero or more.";
        QTest::newRow("10,000 characters of code")
            << 2 << QString(10000, 'X') << "The entry is too long: at most 20 characters.";
        QTest::newRow("10,000 characters of department")
            << 1 << QString(10000, 'X') << "The entry is too long: at most 10 characters.";
        QTest::newRow("10,000 digits of quantity")
            << 5 << QString(10000, '9') << "The entry is too long: at most 15 characters.";
    }
    void badInputIsRefusedWithAMessageAndChangesNothingElse() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        line(1, "XR", "X1", "2");
        const QStringList before = [&] {
            QStringList l;
            for (int c = 1; c < 43; ++c) l << at(1, c);
            return l;
        }();
        const QString total = box("txtTotal")->text();
        const int lines = table()->Rows();
        cg().setCell(1, col);
        cg().enterCell();
        QVERIFY(entry()->isVisible());
        entry()->setText(pasted); // as a paste would, past the key filter
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(host_.lastText(), message);
        QStringList after;
        for (int c = 1; c < 43; ++c) after << at(1, c);
        QCOMPARE(after, before);
        QCOMPARE(box("txtTotal")->text(), total);
        QCOMPARE(table()->Rows(), lines);
        QCOMPARE(table()->Col(), col);
    }

    void keyFiltersOfTheColumns() {
        cg().setCell(1, 1);
        cg().enterCell();
        entry()->clear();
        QTest::keyClicks(entry(), "xr");
        QCOMPARE(at(1, 1), QString("XR"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QTest::keyClicks(entry(), "x1");
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table()->Col(), 4);
        QTest::keyClick(entry(), Qt::Key_Return);
        entry()->clear();
        QTest::keyClicks(entry(), "a-2b");
        QCOMPARE(at(1, 5), QString("2"));
    }

    // With or without the LoginID switch (no confirmation is asked here) the
    // logged-in user sends, never an employee confirmed earlier.
    void sendForPaymentWritesOneAssessmentAndCloses_data() {
        QTest::addColumn<bool>("loginID");
        QTest::newRow("no confirmation switch") << false;
        QTest::newRow("confirmation switch on") << true;
    }
    void sendForPaymentWritesOneAssessmentAndCloses() {
        QFETCH(bool, loginID);
        session().DeptSetup.LoginID = loginID;
        session().VerifiedEmployeeID = "OLD99";
        session().DeptSetup.OutsideDoctors = true;
        line(1, "XR", "X1", "2");
        line(2, "CT", "C1", "1");
        // An outside doctor, typed by hand, apostrophe included.
        box("txtDoctorID")->setText("0");
        QTest::keyClick(box("txtDoctorID"), Qt::Key_Return);
        QVERIFY(!box("txtDoctor")->isReadOnly());
        QTest::keyClicks(box("txtDoctor"), "O'BRIEN, PAT");
        host_.answer(ui::vbYes);
        button("cmdSendPayment")->click();
        session().DeptSetup.LoginID = false;
        db::Recordset r = db::open("SELECT RefNum, ItemID, Amount, RequestDoctorName, IsDoctorFee, UserID "
                                   "FROM tbCashAssessment ORDER BY AssessID");
        QCOMPARE(r.rowCount(), 2); // readers are not charged per item here: no reader's-fee row
        QCOMPARE(r.textAt(0, "UserID"), QString("U1"));
        QCOMPARE(r.textAt(0, "RefNum"), r.textAt(1, "RefNum"));
        QCOMPARE(r.valueAt(0, 2).toDouble(), 701.0);
        QCOMPARE(r.textAt(0, "RequestDoctorName"), QString("O`BRIEN, PAT"));
        QVERIFY(!frmOutPatient::isLoaded());
        // The question came first; this fixture has no report templates, so
        // the slip's printing failure is reported after the save.
        QVERIFY(!host_.shown.isEmpty());
        QCOMPARE(host_.shown.first().title, QString("Send Payment"));
    }

    void sendForPaymentOfAnEmptyGridTakesNoNumber() {
        host_.answer(ui::vbYes);
        button("cmdSendPayment")->click();
        QCOMPARE(host_.lastText(), QString("There are no entries to be saved."));
        QCOMPARE(db::open("SELECT AssessmentNum FROM tbAssessmentNum").valueAt(0, 0).toInt(), 1);
        QVERIFY(frmOutPatient::isLoaded());
    }

    void aWardRequestIsLoadedAndItsRowsGoWithTheAssessment() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tst::TestDb::exec(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, DoctorID) "
            "VALUES ('NR5', 'V200', 'X1', 'XR', 350.5, '', 'D7');\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
            "VALUES ('NR6', 'V200', 'C1', 'CT', 4500.25, '');\n"
            "INSERT INTO tbNurseLogbook (RequestNum, IdNum, ItemID, RevenueID) VALUES ('NR5', 'V200', 'X1', 'XR');\n");
        frmOutPatient::NursingRequest = true;
        frmOutPatient::ItemID = "X1";
        w = &frmOutPatient::instance();
        box("txtOPDNo")->setText("V200");
        box("txtHospNo")->setText("H100");
        w->show();
        QCOMPARE(frmOutPatient::RequestNum, QString("NR5"));
        QCOMPARE(table()->Rows(), 2);
        QCOMPARE(table()->Cols(), 43);
        QCOMPARE(at(0, 1), QString("Department"));
        QCOMPARE(at(1, 2), QString("X1"));
        QCOMPARE(at(1, 3), QString("CHEST PA"));
        QCOMPARE(at(1, 4), QString("350.50"));
        QCOMPARE(at(1, 10), QString("350.50"));
        // "Portable" until the opening mark-up pass, which clears the column.
        QCOMPARE(at(1, 11), QString("0.00"));
        QCOMPARE(at(1, 19), QString("Y"));
        QVERIFY(at(1, 8).isEmpty() && at(1, 9).isEmpty());
        QCOMPARE(box("txtDoctorID")->text(), QString("D7"));
        QCOMPARE(box("txtDoctor")->text(), QString("SANTOS, ANA"));
        QCOMPARE(box("txtTotal")->text(), QString("350.50"));

        host_.answer(ui::vbYes);
        button("cmdSendPayment")->click();
        const QString number = db::open("SELECT RefNum FROM tbCashAssessment").text("RefNum");
        QCOMPARE(number, QString("XR1"));
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum = ? AND RecordStatus = 'X'",
                          {number})
                     .valueAt(0, 0)
                     .toInt(),
                 1);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbNurseLogbook WHERE RequestNum = ?", {number}).valueAt(0, 0).toInt(),
                 1);
        // The next patient does not inherit the request number.
        frmOutPatient::NursingRequest = false;
        frmOutPatient::instance();
        QVERIFY(frmOutPatient::RequestNum.isEmpty());
    }

    // The ward-line cancel: only a line the ward requested, revoked under its
    // own department whatever section is current; the line leaves the grid and
    // the window keeps the other lines.
    void aWardLineIsCancelledUnderItsOwnDepartment() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tst::TestDb::exec(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
            "VALUES ('NR5', 'V200', 'X1', 'XR', 350.5, '');\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
            "VALUES ('NR5', 'V200', 'X0', 'XR', 100, '');\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
            "VALUES ('NR6', 'V200', 'X1', 'CT', 0, '');\n"
            "UPDATE tbRadioSetup SET AddNurseRequests = '1';\n");
        session().DeptSetup.AddNurseRequests = true;
        session().RisSettings.Setting31 = true; // every pending request of the patient
        frmOutPatient::NursingRequest = true;
        frmOutPatient::ItemID = "X1";
        w = &frmOutPatient::instance();
        box("txtOPDNo")->setText("V200");
        box("txtHospNo")->setText("H100");
        w->show();
        session().RisSettings.Setting31 = false;
        QCOMPARE(at(1, 2), QString("X0"));
        QCOMPARE(at(2, 2), QString("X1"));
        QCOMPARE(at(2, 22), QString("NR5"));
        QCOMPARE(box("txtTotal")->text(), QString("450.50"));
        // A line of another section makes CT current.
        table()->setRows(4);
        line(3, "CT", "C1", "1");
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QVERIFY(at(3, 22).isEmpty());
        host_.clear();
        host_.answer(ui::vbYes);
        cg().setCell(2, 3);
        emit table()->DblClick();
        QCOMPARE(host_.lastText(), QString("Do you want to cancel request?"));
        QVERIFY(frmOutPatient::isLoaded());
        const auto status = [](const QString& item, const QString& dept) {
            return db::
                open("SELECT COALESCE(RecordStatus, '') FROM tbNurseCommunicationFile WHERE ItemID = ? AND RevenueID = ?",
                     {item, dept})
                    .valueAt(0, 0)
                    .toString();
        };
        QCOMPARE(status("X1", "XR"), QString("R"));
        QCOMPARE(status("X1", "CT"), QString());
        QCOMPARE(status("X0", "XR"), QString());
        QCOMPARE(at(1, 2), QString("X0"));
        QCOMPARE(at(2, 2), QString("C1"));
        // 100.00 + 4500.25: the reader's fee (750.00) names no reader and is not charged.
        QCOMPARE(box("txtTotal")->text(), QString("4600.25"));
        // A line the department added is no ward line: nothing to cancel.
        host_.clear();
        cg().setCell(2, 3);
        emit table()->DblClick();
        QVERIFY(host_.shown.isEmpty());
        QCOMPARE(at(2, 2), QString("C1"));
        frmOutPatient::NursingRequest = false;
    }

    void aWardRequestWithoutRowsIsReported() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmOutPatient::NursingRequest = true;
        frmOutPatient::ItemID = "X1";
        frmOutPatient::instance();
        QCOMPARE(host_.lastText(), QString("There was a problem retrieving request data. "
                                           "(VIZIVEDUR..spRadio_NurseRequestByIdNum_AllSecs 'V200','0','XR','X1')"));
        QCOMPARE(host_.shown.last().style, ui::vbCritical);
        frmOutPatient::NursingRequest = false;
    }

    void emailAddressesAreCheckedWhenThePanelCloses() {
        button("cmdEmailDetails")->click();
        QVERIFY(tst::ctl<QGroupBox>(*w, "fraEmail")->isVisible());
        tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 0))->setText("juan@example.com");
        tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 1))->setText("o'neil@example");
        button("cmdOkEmailAdds")->click();
        QCOMPARE(host_.lastText(), QString("Invalid Email Address"));
        QCOMPARE(host_.shown.size(), 1); // the empty third box is passed over
        QCOMPARE(tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 0))->text(), QString("juan@example.com"));
        QVERIFY(tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 1))->text().isEmpty());
        QVERIFY(!tst::ctl<QGroupBox>(*w, "fraEmail")->isVisible());
        // Cancel keeps the first address and clears the alternates.
        button("cmdEmailDetails")->click();
        tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 2))->setText("x@y.org");
        button("cmdCancelOK")->click();
        QCOMPARE(tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 0))->text(), QString("juan@example.com"));
        QVERIFY(tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 2))->text().isEmpty());
        // Enter in an empty address box reports it.
        button("cmdEmailDetails")->click();
        QTest::keyClick(tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", 1)), Qt::Key_Return);
        QCOMPARE(host_.lastText(), QString("Invalid Email address"));
    }

    // Emptying a priced line's code takes the line out of the request: its
    // prices and fees leave the total; the other lines stay.
    void anEmptiedCodeTakesTheLineOut() {
        line(1, "XR", "X1", "2");
        line(2, "CT", "C1", "1");
        cg().setCell(2, 2);
        cg().enterCell();
        type("");
        for (int c : {2, 4, 5, 6, 36, 39}) QCOMPARE(at(2, c), QString());
        QCOMPARE(at(1, 6), QString("701.00"));
        QCOMPARE(box("txtTotal")->text(), QString("701.00"));
        QVERIFY(host_.shown.isEmpty());
    }

    // The price lock is each line's own: going back to a line finds its price
    // open or locked as its exam (or supply) has it, whatever line came after.
    void thePriceLockIsTheLinesOwn_data() {
        QTest::addColumn<QString>("firstDept");
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<QString>("secondDept");
        QTest::addColumn<QString>("secondCode");
        QTest::addColumn<int>("row"); // the line whose price is clicked
        QTest::addColumn<bool>("open");
        QTest::newRow("an open price after a fixed rate") << "XR"
                                                          << "X1"
                                                          << "CT"
                                                          << "C1" << 1 << true;
        QTest::newRow("a fixed rate before an open price") << "CT"
                                                           << "C1"
                                                           << "XR"
                                                           << "X1" << 1 << false;
        QTest::newRow("a supply after an open price") << "XR"
                                                      << "X1"
                                                      << "CS"
                                                      << "1001" << 2 << false;
    }
    void thePriceLockIsTheLinesOwn() {
        QFETCH(QString, firstDept);
        QFETCH(QString, firstCode);
        QFETCH(QString, secondDept);
        QFETCH(QString, secondCode);
        QFETCH(int, row);
        QFETCH(bool, open);
        line(1, firstDept, firstCode, "1");
        line(2, secondDept, secondCode, "1");
        cg().setCell(row, 4);
        cg().enterCell();
        QCOMPARE(entry()->isVisible(), open);
    }

    // Escape in the line editor only closes the editor: Exit's question does
    // not come and every line stays. Exit's question defaults to No, so
    // Escape, Enter never drops the request.
    void escapeInTheLineEditorKeepsTheRequest() {
        w->activateWindow(); // the window's own keys act in the active window
        QVERIFY(QTest::qWaitForWindowActive(w));
        line(1, "XR", "X1", "2");
        cg().setCell(1, 5);
        cg().enterCell();
        QVERIFY(entry()->isVisible());
        QTest::keyClicks(entry(), "3");
        QTest::keyClick(entry(), Qt::Key_Escape);
        QVERIFY(!entry()->isVisible());
        QVERIFY(host_.shown.isEmpty());
        QVERIFY(frmOutPatient::isLoaded());
        QCOMPARE(at(1, 2), QString("X1"));

        button("cmdClose")->click(); // unanswered: the default button
        QCOMPARE(host_.lastText(), QString("Data is not saved. Abandon current entry?"));
        QCOMPARE(host_.shown.last().defaultButton(), 1);
        QVERIFY(frmOutPatient::isLoaded());
        QCOMPARE(at(1, 2), QString("X1"));
    }

    // The company look-up: a pick fills the account; closing the pick list
    // reminds the user of the doctor while the doctor is missing (and says
    // nothing once he is filled); a text that finds nothing says so.
    void theCompanyLookUp_data() {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        QTest::newRow("picked") << "LD01"
                                << "AC" << true << "ACME MINING"
                                << "";
        QTest::newRow("cancelled, no doctor") << ""
                                              << "AC" << false << ""
                                              << "You must fill in the Requesting Doctor First!";
        QTest::newRow("cancelled, doctor filled") << "LD01"
                                                  << "AC" << false << ""
                                                  << "";
        QTest::newRow("nothing found") << "LD01"
                                       << "ZZZ" << true << ""
                                       << "Account ZZZ not found on file.";
    }
    void theCompanyLookUp() {
        QFETCH(QString, doctor);
        QFETCH(QString, typed);
        QFETCH(bool, pick);
        QFETCH(QString, account);
        QFETCH(QString, message);
        box("txtDoctorID")->setText(doctor);
        tst::TestDb::exec("INSERT INTO tbCoCompany (AccountNum, Company) VALUES ('A1', 'ACME MINING');\n"
                          "INSERT INTO tbCoCompany (AccountNum, Company) VALUES ('A2', 'ACE TRADING');\n");
        suite::clsCodeSearch::setPicker([&](const QString&, const db::Recordset& list) -> std::optional<QString> {
            if (!pick) return std::nullopt;
            return list.textAt(list.rowCount() - 1, QStringLiteral("Code"));
        });
        box("txtAccountNum")->setText(typed);
        button("cmdAccount")->click();
        suite::clsCodeSearch::setPicker({});
        QCOMPARE(box("txtAccount")->text(), account);
        if (message.isEmpty()) {
            QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        } else {
            QCOMPARE(host_.shown.size(), 1);
            QCOMPARE(host_.shown.first().text, message);
            QCOMPARE(host_.shown.first().title == QString("DoctorId"), pick == false);
            QCOMPARE(host_.shown.first().icon(), pick ? int(ui::vbInformation) : int(ui::vbCritical));
        }
    }

    void exitAsksFirst() {
        host_.answer(ui::vbNo);
        button("cmdClose")->click();
        QVERIFY(frmOutPatient::isLoaded());
        QCOMPARE(host_.lastText(), QString("Data is not saved. Abandon current entry?"));
        host_.answer(ui::vbYes);
        button("cmdClose")->click();
        QVERIFY(!frmOutPatient::isLoaded());
    }
};

RIS_TEST(TstOutPatientWindow)
#include "tst_outpatientwindow.moc"
