// Saving an out-patient request: from the main window's out-patient picker
// through the window to the rows written and the printed charge slip; a save
// that fails at its last statement leaves nothing; two workstations get
// distinct slip and file numbers; the row builders' call forms.
#include "lookup/lookuptest.h"
#include "outpatientfixture.h"
#include "savefixture.h"
#include "support/testrunner.h"
#include "support/controls.h"

#include <charging/ChargeSlipPrinting.h>
#include <charging/OutPatientOpener.h>
#include <charging/ChargeSave.h>
#include <charging/OutPatientSave.h>
#include <charging/frmOutPatient.h>
#include <db/procedures.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QApplication>
#include <QTest>

using charging::frmOutPatient;
namespace print = platform::print;

namespace {

void fixture() {
    tst::TestDb::exec(
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'CT', 'CT-SCAN');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) "
        "VALUES ('XR', 'CS', 'CENTRAL SUPPLY', '20');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, Classification, OpenQuantity) "
        "VALUES ('XR', 'X1', 'CHEST PA', 350.50, 'A', '1');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, ReaderFeeA, OpenQuantity, Classification) "
        "VALUES ('CT', 'C1', 'CT BRAIN PLAIN', 4500.25, 750, '1', 'B');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'CT', 'CT-SCAN');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) "
        "VALUES ('CT', 'CS', 'CENTRAL SUPPLY', '20');\n"
        "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) "
        "VALUES ('CS', 'CENTRAL SUPPLY', '', '1', 'A');\n"
        "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D7', 'SANTOS', 'ANA', 'M');\n"
        "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1001', 'SYRINGE 5CC');\n"
        "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
        "VALUES ('1001', '20', 40, 10, 12.75);\n"
        // Slip counters of the two sections and the X-ray file-number series.
        "INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
        "INSERT INTO tbCTOpd (CSlip) VALUES (500);\n"
        "UPDATE tbRadioSetup SET AutoPrintForms = '1', OPDRequestForm = '1', "
        "FileNumber = '41', FileNoPrefix = 'XR-';\n"
        // Two registered out-patients.
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'P', 'M');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES ('H101', 'REYES', 'ROSA', 'L', 'F');\n"
        "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) VALUES ('V200', 'H100', '2026-12-12 08:00:00', 'A');\n"
        "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) VALUES ('V201', 'H101', '2026-12-12 08:10:00', 'A');\n");
}

// An X-ray section numbering files on a database shared by workstations;
// the session is in the section.
db::Connection& xrayFileNumbers() {
    db::Connection& c = tst::TestDb::freshFile();
    optest::assessmentCounterRow();
    tst::TestDb::exec(
        "INSERT INTO tbRadioSetup (Department, FileNumber, FileNoPrefix) VALUES ('XR', '41', 'XR-');\n"
        "INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'X1', 'CHEST PA');\n");
    optest::revenue("XR", "XRAY", "2", "X-RAY");
    Session& s = session();
    s.CurrentRevenueID = "XR";
    s.CurrentGtype = "2";
    s.CurrentDeptForm = "XRAY";
    s.RisSettings.FileNumEntry = true;
    return c;
}

// A chest X-ray for the patient, proposing file number XR-42.
charging::ChargeRequest chestXRayFor(const QString& hosp) {
    charging::ChargeRequest in;
    in.Header.HospNum = hosp;
    in.Header.IdNum = "V" + hosp;
    in.Header.FileNumber = "XR-42";
    in.Flags.FileNumberProposed = true;
    charging::RequestItem l;
    l.Department = "XR";
    l.Code = "X1";
    l.Exam = "CHEST PA";
    l.Quantity = "1";
    l.Amount = "350.50";
    in.Lines << l;
    return in;
}

// A table's rows in the order of its key (the key itself left out: its
// values depend on what the database wrote before), each as its non-null
// columns "Name=value", with numbers and times written alike on both backends.
QStringList rowsOf(const QString& table, const QString& key) {
    static const QRegularExpression decimal("^-?\\d+\\.\\d+$");
    static const QRegularExpression isoTime("^(\\d{4}-\\d\\d-\\d\\d)[T ](\\d\\d:\\d\\d:\\d\\d)(\\.0+)?$");
    const db::Recordset r = db::open(QString("SELECT * FROM %1 ORDER BY %2").arg(table, key));
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList fields;
        for (int f = 0; f < r.fieldCount(); ++f) {
            const QString name = r.fieldNames().at(f);
            if (name.compare(key, Qt::CaseInsensitive) == 0) continue;
            const QVariant v = r.valueAt(i, f);
            if (v.isNull()) continue;
            QString text;
            if (v.typeId() == QMetaType::QDateTime) text = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
            else if (v.typeId() == QMetaType::Double) text = QString::number(v.toDouble());
            else text = v.toString();
            if (decimal.match(text).hasMatch()) text = QString::number(text.toDouble());
            const auto t = isoTime.match(text);
            if (t.hasMatch()) text = t.captured(1) + " " + t.captured(2);
            fields << name.toLower() + "=" + text;
        }
        out << fields.join(" ");
    }
    return out;
}

// Five lines over both sections under unified sections: X-ray exams with
// films, a reader's and a professional fee and a standard supply each, a CT
// exam with its reader's fee and supply, a supply of central supply's stock
// and a doctors' department line.
charging::ChargeRequest mixedRequest() {
    charging::ChargeRequest in;
    in.Header.HospNum = "H100";
    in.Header.IdNum = "V200";
    in.Header.DoctorID = "D7";
    in.Header.Reason = "COUGH";
    const auto line = [](const QString& dept, const QString& code, const QString& qty, const QString& amount) {
        charging::RequestItem l;
        l.Department = dept;
        l.Code = code;
        l.Exam = "ITEM " + code;
        l.Quantity = qty;
        l.Amount = amount;
        return l;
    };
    const charging::LineSupply syringe{"CS", "1001", "1", "20", "CS"};
    charging::RequestItem xray = line("XR", "X1", "1", "350.50");
    xray.Films[0] = "2";
    xray.Films[2] = "1";
    xray.Reader = "D7";
    xray.ReaderFee = "150";
    xray.PF = "D7";
    xray.PFFee = "50";
    xray.Supplies << syringe;
    charging::RequestItem ct = line("CT", "C1", "1", "4500.25");
    ct.Reader = "D7";
    ct.ReaderFee = "750";
    ct.Supplies << charging::LineSupply{"CS", "1001", "2", "20", ""};
    charging::RequestItem supply = line("CS", "1001", "3", "38.25");
    supply.Location = "20";
    supply.InventoryCode = "CS";
    charging::RequestItem doctor = line("MD", "D7", "1", "300");
    charging::RequestItem again = xray;
    again.Quantity = "2";
    again.Amount = "701";
    in.Lines << xray << ct << supply << doctor << again;
    for (int i = 0; i < in.Lines.size(); ++i) in.Lines[i].Row = i + 1;
    return in;
}
} // namespace

class TstOutPatientSave : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmOutPatient* w = nullptr;
    // The window's controls by name.
    grid::FlexGrid* table() const { return tst::ctl<grid::FlexGrid>(*w, "grdTable"); }
    QLineEdit* box(const char* name) const { return tst::ctl<QLineEdit>(*w, name); }
    QPushButton* button(const char* name) const { return tst::ctl<QPushButton>(*w, name); }

    charging::ChargeGrid& cg() { return w->chargeGrid(); }
    QLineEdit* entry() { return cg().entry(); }

    void type(const QString& text) {
        QVERIFY2(entry()->isVisible(),
                 qPrintable(QString("no editor at %1,%2").arg(table()->Row()).arg(table()->Col())));
        entry()->selectAll();
        entry()->del();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    void line(int row, const QString& dept, const QString& code, const QString& qty) {
        cg().setCell(row, 1);
        cg().enterCell();
        type(dept);
        type(code);
        if (table()->Col() == 4) QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table()->Col(), 5);
        type(qty);
    }
    // Two exams of two sections and a supply.
    void enterRequest() {
        requestingDoctor();
        line(1, "XR", "X1", "2");
        line(2, "CT", "C1", "1");
        table()->setTextMatrix(2, 34, "D7"); // the reading doctor of the CT exam
        line(3, "CS", "1001", "3");
        QCOMPARE(box("txtTotal")->text(), QString("5989.50")); // 701.00 + 4500.25 + 750.00 + 38.25
        // The sections charge under one slip: each line is saved under its section.
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        session().DeptSetup.UnifiedSections = true;
    }
    // The requesting doctor the header's checks ask for.
    void requestingDoctor() {
        box("txtDoctorID")->setText("D7");
        box("txtDoctor")->setText("SANTOS, ANA M");
    }
    // Opens the window for patient V200 directly (not through the picker).
    void openWindow() {
        frmOutPatient::IdNum = "V200";
        frmOutPatient::HospNum = "H100";
        w = &frmOutPatient::instance();
        box("txtSname")->setText("DELA CRUZ");
        box("txtFname")->setText("JUAN");
        box("txtMname")->setText("P");
        box("txtHospNo")->setText("H100");
        box("txtOPDNo")->setText("V200");
        requestingDoctor();
        w->show();
    }
    QString slipCounter(const char* table) {
        return db::open(QString("SELECT CSlip FROM %1").arg(table)).text("CSlip");
    }

private slots:
    void init() {
        optest::freshDepartment();
        fixture();
        QVERIFY(savetest::installTemplates());
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        session().DeptSetup.AutoPrintForms = true;
        session().DeptSetup.OPDRequestForm = true;
        session().Right44 = true;
        session().HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
        print::setPdfFolder(tst::TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        print::resetInstalledPrinters();
    }

    // The receptionist picks the out-patient in the main window's charging
    // entry, enters two exams and a supply, and presses Save&Print.
    void aPickedOutPatientsRequestIsSavedAndItsSlipPrinted() {
        host_.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdTable");
            const int r = lt::findRow(*g, 1, "V200");
            if (r < 0) return int(QDialog::Rejected);
            lt::doubleClickCell(g, r, 2);
            return d->result();
        });
        tst::TestDb::exec("INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('3', 'WIDOWED');\n"
                          "UPDATE tbMaster SET CivilStatus = '3', BirthDate = '1980-01-20 00:00:00', "
                          "HouseStreet = '12 MABINI', Barangay = 'SAN ROQUE', Town = 'NAGA', "
                          "Province = 'CAMARINES SUR' WHERE HospNum = 'H100';\n");
        bool saved = false;
        QStringList header; // the window's header as the picker filled it
        QStringList patient; // its birth date, age/sex, civil status, address, options
        host_.onModal([&](QDialog* d) {
            w = qobject_cast<frmOutPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            for (const char* name :
                 {"txtSname", "txtFname", "txtMname", "txtHospNo", "txtOPDNo", "txtRoomNo", "txtGender"})
                header << box(name)->text();
            patient = optest::shownPatient(*w);
            enterRequest();
            button("cmdPrint")->click();
            saved = true;
            return d->result();
        });
        charging::ChargeOutPatient();
        QVERIFY(saved);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(header, (QStringList{"DELA CRUZ", "JUAN", "P", "H100", "V200", "OPD", "Male"}));
        QCOMPARE(patient, (QStringList{"01/20/1980", "46/Male", "WIDOWED", "12 MABINI SAN ROQUE NAGA, CAMARINES SUR",
                                       "", "0", "-"}));

        // One slip number, of the section current when the save began (CT,
        // the section of the last exam entered), taken once.
        QCOMPARE(slipCounter("tbCTOpd"), QString("501"));
        QCOMPARE(slipCounter("tbXROpd"), QString("100"));
        const QString slip = "C500S";
        const db::Recordset c = db::open(
            "SELECT RefNum, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, Description, Quantity, Amount, "
            "HospNum, IdNum, ReaderID FROM tbRadioCharges ORDER BY ChargeID");
        QCOMPARE(c.rowCount(), 4);
        const QStringList expected[] = {
            {slip, "C", "2", "XR", "XR", "X1", "CHEST PA", "2", "701", "H100", "V200", ""},
            {slip, "C", "1", "CT", "CT", "C1", "CT BRAIN PLAIN", "1", "4500.25", "H100", "V200", "D7"},
            {slip, "F", "1", "CT", "MD", "D7", "PROF. FEE: DR. SANTOS, ANA", "1", "750", "H100", "V200", ""},
            {slip, "R", "1", "CT", "CS", "1001", "SYRINGE 5CC", "3", "38.25", "H100", "V200", ""}};
        for (int r = 0; r < 4; ++r) {
            QStringList got;
            for (int f = 0; f < 12; ++f) {
                const QString t = c.valueAt(r, f).toString();
                got << (f == 7 || f == 8 ? QString::number(t.toDouble()) : t);
            }
            QCOMPARE(got, expected[r]);
        }
        // Every row, the request-only rows of the fee and the supply included, is an out-patient's.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE PatientType = 'O'"), 4);
        // The reader's fee is payable to the doctor under the same slip.
        const db::Recordset fee =
            db::open("SELECT RefNum, PatientType, DoctorID, Amount, HospNum FROM tbRadioDoctorFees");
        QCOMPARE(fee.rowCount(), 1);
        QCOMPARE(fee.text("RefNum"), slip);
        QCOMPARE(fee.text("DoctorID"), QString("D7"));
        QCOMPARE(fee.toDouble("Amount"), 750.0);
        // The two exams reach their sections' work-lists; the supply leaves stock.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RefNum = 'C500S' AND Status = 'W'"), 2);
        const db::Recordset stock = db::open("SELECT ItemID, RefNum, Quantity, LocationID FROM tbInvStockCard");
        QCOMPARE(stock.rowCount(), 1);
        QCOMPARE(stock.text("ItemID"), QString("1001"));
        QCOMPARE(stock.text("RefNum"), slip);
        QCOMPARE(stock.toDouble("Quantity"), 3.0);
        // The audit row names the save.
        QCOMPARE(
            savetest::rows(
                "SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'SAVE/PRINT OPD REQUEST; HOSPNUM:H100; IDNUM:V200'"),
            1);

        // The charge slip went to the PDF printer: patient, exams, total.
        QString slipText;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"})) {
            const QString t = savetest::pdfText(tst::TestDb::tempDir() + "/pdf/" + f);
            if (t.contains("CHARGE SLIP")) slipText = t;
        }
        QVERIFY2(slipText.contains("DELA CRUZ, JUAN P"), qPrintable(slipText));
        QVERIFY(slipText.contains("CHEST PA"));
        QVERIFY(slipText.contains("CT BRAIN PLAIN"));
        QVERIFY(slipText.contains("5,989.50"));
        QVERIFY(slipText.contains(slip));
        // The window closed after the save.
        QVERIFY(!frmOutPatient::isLoaded());
    }

    // The reader typed on a line, and the doctor of the professional fee,
    // stay when the cursor comes back to their cells (here after the
    // quantity is changed): what the window shows is what is saved, credited
    // to the reader and printed on the slip.
    void aReaderStaysWhenTheCursorComesBackToHisCell() {
        db::execute("UPDATE tbRadioSetup SET ItemReader = '1', ItemPF = '1'");
        session().DeptSetup.ItemReader = true;
        session().DeptSetup.ItemPF = true;
        openWindow();
        line(1, "CT", "C1", "1");
        QCOMPARE(table()->Col(), 34); // the reader of the section's own exam
        QCOMPARE(table()->TextMatrix(1, 36), QString("750.00"));
        table()->setTextMatrix(1, 34, "D7"); // the reading doctor and the doctor of the professional fee
        table()->setTextMatrix(1, 37, "D7");
        table()->setTextMatrix(1, 39, "200.00");
        cg().setCell(1, 5);
        cg().enterCell();
        type("2"); // the quantity again: the cursor comes back to the reader
        QCOMPARE(table()->Col(), 34);
        QCOMPARE(table()->TextMatrix(1, 34), QString("D7"));
        cg().setCell(1, 37);
        cg().enterCell();
        QCOMPARE(table()->TextMatrix(1, 37), QString("D7"));
        const QString total = box("txtTotal")->text();
        QCOMPARE(total, QString("9950.50")); // 2 x 4500.25 + 750.00 + 200.00
        button("cmdPrint")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));

        const db::Recordset fees = db::open("SELECT DoctorID, Amount FROM tbRadioDoctorFees ORDER BY Amount");
        QCOMPARE(fees.rowCount(), 2);
        QCOMPARE(fees.textAt(0, "DoctorID"), QString("D7"));
        QCOMPARE(fees.valueAt(0, 1).toDouble(), 200.0);
        QCOMPARE(fees.valueAt(1, 1).toDouble(), 750.0);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE LineKind = 'F'"), 2);
        QString slipText;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"})) {
            const QString t = savetest::pdfText(tst::TestDb::tempDir() + "/pdf/" + f);
            if (t.contains("CHARGE SLIP")) slipText = t;
        }
        QVERIFY2(slipText.contains("9,950.50"), qPrintable(slipText));
    }

    // A database error at the save's last statement (the file number) leaves
    // no row of the request, keeps the window and its lines, and the next
    // save succeeds with the slip number the failed one did not burn.
    void aFailureAtTheLastStatementLeavesNothing() {
        session().RisSettings.FileNumEntry = true;
        const db::Procedure original = *db::procedures::find("spRadio_FileNumUpdate");
        db::procedures::replace("spRadio_FileNumUpdate", [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Statement, "disk full");
        });
        openWindow();
        enterRequest();
        box("txtFileNumber")->setText("XR-7");
        button("cmdSave")->click();
        db::procedures::replace("spRadio_FileNumUpdate", original);
        QCOMPARE(host_.lastText(), QString("disk full"));
        for (const char* t : {"tbRadioCharges", "tbRadioDoctorFees", "tbVizivedurRequests", "tbInvStockCard",
                              "tbRadFileNum", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(slipCounter("tbCTOpd"), QString("500"));
        QCOMPARE(session().CurrentRevenueID, QString("CT")); // the department the save began in
        QVERIFY(frmOutPatient::isLoaded());
        QCOMPARE(table()->TextMatrix(2, 3), QString("CT BRAIN PLAIN"));
        QCOMPARE(box("txtTotal")->text(), QString("5989.50"));

        host_.clear();
        button("cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(slipCounter("tbCTOpd"), QString("501"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE RefNum = 'C500S'"), 4);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 4);
        QCOMPARE(db::open("SELECT FileNum FROM tbRadFileNum WHERE HospNum = 'H100'").text("FileNum"), QString("XR-7"));
    }

    // The request is saved when its audit row fails afterwards: the failure
    // is reported, and pressing Save or Save&Print again charges nothing twice.
    void anAuditFailureAfterTheSaveNeverChargesTwice() {
        const db::Procedure original = *db::procedures::find("spBuild_LogUserUpdate");
        db::procedures::replace("spBuild_LogUserUpdate", [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Statement, "audit log full");
        });
        openWindow();
        enterRequest();
        button("cmdSave")->click();
        db::procedures::replace("spBuild_LogUserUpdate", original);
        QCOMPARE(host_.lastText(), QString("audit log full"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 4);
        if (frmOutPatient::isLoaded()) {
            QVERIFY(!button("cmdSave")->isEnabled());
            QVERIFY(!button("cmdPrint")->isEnabled());
            button("cmdSave")->click();
            button("cmdPrint")->click();
        }
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 4);
        QCOMPARE(slipCounter("tbCTOpd"), QString("501"));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("lines"); // "dept:code:qty:amount" separated by blanks
        QTest::addColumn<QString>("message");
        QTest::newRow("no entries") << ""
                                    << "There are no entries to be saved.";
        QTest::newRow("no quantity") << "XR:X1:0:0.00"
                                     << "Please indicate the quantity for the exam 'CHEST PA'.";
        QTest::newRow("a department that charges nothing")
            << "XR:X1:2:701.00 ZZ:Z1:1:100.00"
            << "The exam 'CHEST PA' belongs to no section, doctors' department or stock location, and cannot be "
               "charged. Please remove it or enter it again.";
    }
    void refusalsWriteNothing() {
        QFETCH(QString, lines);
        QFETCH(QString, message);
        openWindow();
        int row = 1;
        for (const QString& l : lines.split(' ', Qt::SkipEmptyParts)) {
            const QStringList p = l.split(':');
            if (row >= table()->Rows()) table()->setRows(row + 1);
            table()->setTextMatrix(row, 1, p[0]);
            table()->setTextMatrix(row, 2, p[1]);
            table()->setTextMatrix(row, 3, "CHEST PA");
            table()->setTextMatrix(row, 5, p[2]);
            table()->setTextMatrix(row, 6, p[3]);
            ++row;
        }
        button("cmdSave")->click();
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(slipCounter("tbXROpd"), QString("100"));
        QVERIFY(frmOutPatient::isLoaded());
    }

    // An X-ray exam entered after a CT exam makes X-ray the window's section;
    // the save still charges every priced line, each under its own section
    // and all under one slip, which Save&Print prints with the window's total.
    void examsOfTwoSectionsAreEachChargedToTheirSection_data() {
        QTest::addColumn<bool>("unified");
        QTest::newRow("sections not unified") << false;
        QTest::newRow("unified sections") << true;
    }
    void examsOfTwoSectionsAreEachChargedToTheirSection() {
        QFETCH(bool, unified);
        openWindow();
        line(1, "CT", "C1", "1");
        line(2, "XR", "X1", "2");
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = ?", {unified ? "1" : "0"});
        session().DeptSetup.UnifiedSections = unified;
        // 4500.25 + 701.00: the CT exam's reader's fee is not charged, no reader is named.
        QCOMPARE(box("txtTotal")->text(), QString("5201.25"));
        button("cmdPrint")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QVERIFY(!frmOutPatient::isLoaded());

        const db::Recordset c =
            db::open("SELECT RefNum, SectionID, RevenueID, ItemID, Amount FROM tbRadioCharges ORDER BY ChargeID");
        QCOMPARE(c.rowCount(), 2);
        const QStringList expected[] = {{"C100X", "1", "CT", "C1", "4500.25"}, {"C100X", "2", "XR", "X1", "701"}};
        for (int r = 0; r < 2; ++r) {
            QStringList got;
            for (int f = 0; f < 5; ++f) got << c.valueAt(r, f).toString();
            got[4] = QString::number(got[4].toDouble());
            QCOMPARE(got, expected[r]);
        }
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'CT' AND ItemID = 'C1'"),
                 1);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'XR' AND ItemID = 'X1'"),
                 1);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioDoctorFees"), 0);
        QCOMPARE(slipCounter("tbXROpd"), QString("101"));
        QCOMPARE(slipCounter("tbCTOpd"), QString("500"));
        // The session's section is the one the user was in.
        QCOMPARE(session().CurrentRevenueID, QString("XR"));

        // Printed by itself, without a viewer: the slip and the request form.
        QString slipText, formText;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"})) {
            const QString t = savetest::pdfText(tst::TestDb::tempDir() + "/pdf/" + f);
            if (t.contains("CHARGE SLIP")) slipText = t;
            if (t.contains("RADIOLOGY REQUEST FORM")) formText = t;
        }
        QVERIFY2(formText.contains("CT BRAIN PLAIN") && formText.contains("CHEST PA"), qPrintable(formText));
        QVERIFY2(slipText.contains("CT BRAIN PLAIN") && slipText.contains("CHEST PA"), qPrintable(slipText));
        QVERIFY2(slipText.contains("TOTAL (2 item/s):") && slipText.contains("5,201.25"), qPrintable(slipText));
    }

    // The additional-diagnosis panel opens from its label and closes again;
    // what is typed in it is saved with the charge and the request-only row.
    void theAdditionalDiagnosisGoesWithEveryLine() {
        openWindow();
        line(1, "XR", "X1", "1");
        line(2, "CS", "1001", "1");
        QVERIFY(!tst::ctl<QGroupBox>(*w, "frmAddInfo")->isVisible());
        button("lblOpenAddInfo")->click();
        QVERIFY(tst::ctl<QGroupBox>(*w, "frmAddInfo")->isVisible());
        const QStringList typed{"IODINE", "1.1", "YES", "NO", "LEFT LUNG", "ASTHMA", "ALLERGIC"};
        QLineEdit* boxes[] = {box("txtMedia"),      box("txtCreatinine"), box("txtEKG"),       box("txtOximeter"),
                              box("txtParticular"), box("txtRelevant"),   box("txtPrecaution")};
        for (int i = 0; i < 7; ++i) QTest::keyClicks(boxes[i], typed[i]);
        button("lblCloseAddInfo")->click();
        QVERIFY(!tst::ctl<QGroupBox>(*w, "frmAddInfo")->isVisible());
        button("cmdPrint")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        const db::Recordset c = db::open("SELECT LineKind, Media, Creatinine, EKG, Oximeter, Particular, Relevant, "
                                         "Precaution FROM tbRadioCharges ORDER BY ChargeID");
        QCOMPARE(c.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QStringList got;
            for (int f = 1; f <= 7; ++f) got << c.valueAt(r, f).toString();
            QCOMPARE(got, typed);
        }
        QCOMPARE(c.valueAt(1, 0).toString(), QString("R"));
    }

    // "Send for Payment" prints the slip and the request form of the new
    // assessment number.
    void sendingForPaymentPrintsTheAssessmentsSlip() {
        openWindow();
        line(1, "XR", "X1", "2");
        host_.answer(ui::vbYes);
        button("cmdSendPayment")->click();
        QVERIFY(!frmOutPatient::isLoaded());
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbCashAssessment WHERE RefNum = 'XR1'"), 1);
        QString slipText, formText;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"})) {
            const QString t = savetest::pdfText(tst::TestDb::tempDir() + "/pdf/" + f);
            if (t.contains("CHARGE SLIP")) slipText = t;
            if (t.contains("RADIOLOGY REQUEST FORM")) formText = t;
        }
        QVERIFY2(slipText.contains("XR1") && slipText.contains("CHEST PA"), qPrintable(slipText));
        QVERIFY2(formText.contains("CHEST PA"), qPrintable(formText));
    }

    // The window's total is what the save charges: the amounts with their
    // mark-ups and the fees it writes (to a named doctor, outside a paid
    // request); the net amount is that total less the discounts.
    void theTotalIsWhatTheSaveCharges_data() {
        QTest::addColumn<QString>("reader"); // the CT exam's reader cell
        QTest::addColumn<QString>("orNo");
        QTest::addColumn<bool>("stat");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("fees");
        QTest::newRow("reader named") << "D7"
                                      << "" << false << "5250.25" << 1;
        QTest::newRow("no reader") << ""
                                   << "" << false << "4500.25" << 0;
        QTest::newRow("reader 0 stands for none") << "0"
                                                  << "" << false << "4500.25" << 0;
        QTest::newRow("paid request charges no fee") << "D7"
                                                     << "OR123" << false << "4500.25" << 0;
        QTest::newRow("stat mark-up") << "D7"
                                      << "" << true << "5350.25" << 1;
    }
    void theTotalIsWhatTheSaveCharges() {
        QFETCH(QString, reader);
        QFETCH(QString, orNo);
        QFETCH(bool, stat);
        QFETCH(QString, total);
        QFETCH(int, fees);
        db::execute("UPDATE tbRadioSetup SET Markup = '100', MarkUpOperator = '+'");
        openWindow();
        box("txtORNo")->setText(orNo);
        line(1, "CT", "C1", "1");
        table()->setTextMatrix(1, 34, reader);
        if (stat) tst::ctl<QCheckBox>(*w, "chkStat")->setChecked(true);
        w->ComputeTotals();
        QCOMPARE(box("txtTotal")->text(), total);
        QCOMPARE(box("txtNetAmount")->text(), total);
        button("cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(db::open("SELECT SUM(Amount) AS s FROM tbRadioCharges").toDouble("s"), total.toDouble());
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioDoctorFees"), fees);
    }

    // A receipt paid for two exams and charged for one: the charged line is
    // marked, the other stays among the paid items to be charged later.
    void aReceiptMarksOnlyTheLinesItCharged() {
        tst::TestDb::exec("INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) "
                          "VALUES ('OR123', 'XR', 'X1', 'H100', 350.50);\n"
                          "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) "
                          "VALUES ('OR123', 'XR', 'X9', 'H100', 200);\n");
        openWindow();
        box("txtORNo")->setText("OR123");
        line(1, "XR", "X1", "1");
        button("cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        const auto status = [](const char* item) {
            return db::open("SELECT COALESCE(RecordStatus, '') AS s FROM tbCashCommunicationFile WHERE ItemID = ?",
                            {QString::fromLatin1(item)})
                .text("s");
        };
        QCOMPARE(status("X1"), QString("X"));
        QCOMPARE(status("X9"), QString());
    }

    // The request header is checked before anything is saved: a doctor code
    // that is neither "0" nor a registered doctor, or no doctor's name.
    void headerRefusalsWriteNothing_data() {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("save, unknown code") << false << "ZZ9"
                                            << "SANTOS, ANA M"
                                            << "Pls verify the doctor code."
                                            << "caption"
                                            << "txtDoctorID";
        QTest::newRow("print, unknown code") << true << "ZZ9"
                                             << "SANTOS, ANA M"
                                             << "Pls verify the doctor code."
                                             << "Message"
                                             << "txtDoctorID";
        QTest::newRow("save, no name") << false << "0"
                                       << "  "
                                       << "Pls verify the doctor name."
                                       << "Message"
                                       << "txtDoctor";
        QTest::newRow("print, registered code, no name") << true << "D7"
                                                         << ""
                                                         << "Pls verify the doctor name."
                                                         << "Message"
                                                         << "txtDoctor";
    }
    void headerRefusalsWriteNothing() {
        QFETCH(bool, printing);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        openWindow();
        QApplication::setActiveWindow(w);
        line(1, "XR", "X1", "2");
        box("txtDoctorID")->setText(code);
        box("txtDoctor")->setText(name);
        (printing ? button("cmdPrint") : button("cmdSave"))->click();
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(host_.shown.last().title, title == "caption" ? w->windowTitle() : title);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(slipCounter("tbXROpd"), QString("100"));
        QVERIFY(frmOutPatient::isLoaded());
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }

    // Every address typed in the e-mail panel is checked at save, also one
    // never confirmed there; a bad one refuses the save before any number is
    // taken and shows its box.
    void emailAddressesAreCheckedAtSave_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("saved");
        QTest::newRow("first box without domain dot") << 0 << "juan@example" << false;
        QTest::newRow("third box with apostrophe") << 2 << "o'neil@example.com" << false;
        QTest::newRow("valid, blanks around") << 1 << " rosa@example.com " << true;
    }
    void emailAddressesAreCheckedAtSave() {
        QFETCH(int, box);
        QFETCH(QString, address);
        QFETCH(bool, saved);
        openWindow();
        line(1, "XR", "X1", "2");
        tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", box))
            ->setText(address); // typed, the panel never confirmed
        host_.clear();
        button("cmdSave")->click();
        if (saved) {
            QVERIFY(host_.lastText() != QString("Invalid Email address"));
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 1);
            return;
        }
        QCOMPARE(host_.lastText(), QString("Invalid Email address"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(slipCounter("tbXROpd"), QString("100"));
        QVERIFY(frmOutPatient::isLoaded());
        QVERIFY(tst::ctl<QGroupBox>(*w, "fraEmail")->isVisible());
        QCOMPARE(tst::ctl<QLineEdit>(*w, ui::arrayName("txtEmailAdd", box))->text(), address); // kept for correcting
    }

    // A typed file number is checked for another owner again when it is
    // stored: one taken by another patient since the box was checked refuses
    // the whole save; the patient's own number passes, also where old data
    // gave it to a second patient.
    void aTypedFileNumberIsCheckedWhenStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before"); // rows of tbRadFileNum "hosp:number" stored before the save
        QTest::addColumn<bool>("saved");
        QTest::newRow("free") << "XR-7"
                              << "" << true;
        QTest::newRow("taken by another meanwhile") << "XR-7"
                                                    << "H101:XR-7" << false;
        QTest::newRow("own number, held twice in old data") << "XR-5"
                                                            << "H100:XR-5 H101:XR-5" << true;
    }
    void aTypedFileNumberIsCheckedWhenStored() {
        QFETCH(QString, typed);
        QFETCH(QString, before);
        QFETCH(bool, saved);
        session().RisSettings.FileNumEntry = true;
        openWindow();
        line(1, "XR", "X1", "2");
        box("txtFileNumber")->setText(typed); // checked and free when typed
        for (const QString& row : before.split(' ', Qt::SkipEmptyParts))
            db::execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', ?, ?)",
                        {row.section(':', 0, 0), row.section(':', 1)});
        host_.clear();
        button("cmdSave")->click();
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), saved ? 1 : 0);
        QCOMPARE(slipCounter("tbXROpd"), QString(saved ? "101" : "100"));
        QCOMPARE(
            savetest::rows("SELECT COUNT(*) FROM tbRadFileNum WHERE HospNum = 'H100' AND FileNum = '" + typed + "'"),
            saved ? 1 : 0);
        QCOMPARE(db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'").text("FileNumber"),
                 QString("41"));
        if (!saved) {
            QVERIFY2(host_.lastText().contains("File number XR-7 already belongs to hospital number H101."),
                     qPrintable(host_.lastText()));
            QVERIFY(frmOutPatient::isLoaded());
        }
    }

    // With the set-up's LoginID on, each save asks the administrator
    // override first; the employee confirmed, never one left from an earlier
    // confirmation, is the acting user of the charge rows and the audit row.
    void theSaveActsForTheConfirmedEmployee_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save, confirmed") << false << "adm" << true;
        QTest::newRow("Save&Print, confirmed") << true << "adm" << true;
        QTest::newRow("Save, refused") << false << "wrong" << false;
    }
    void theSaveActsForTheConfirmedEmployee() {
        QFETCH(bool, print);
        QFETCH(QString, password);
        QFETCH(bool, saved);
        tst::TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password) "
                          "VALUES ('ADM', 'ADMIN', 'ANA', 'IMG', '{SCRAMBLE:adm}');\n"
                          "UPDATE tbRadioSetup SET LoginID = '1';\n");
        openWindow();
        session().DeptSetup.LoginID = true;
        session().VerifiedEmployeeID = "STALE"; // left by an earlier confirmation
        line(1, "XR", "X1", "2");
        host_.clear();
        int dialogs = 0;
        host_.onModal([&](QDialog* d) {
            ++dialogs;
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("ADM");
            d->findChild<QLineEdit*>("txtPassword")->setText(password);
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        (print ? button("cmdPrint") : button("cmdSave"))->click();
        session().DeptSetup.LoginID = false;
        QCOMPARE(dialogs, 1);
        if (!saved) {
            QCOMPARE(host_.lastText(), QString("Access denied!"));
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
            QCOMPARE(slipCounter("tbXROpd"), QString("100"));
            QVERIFY(frmOutPatient::isLoaded());
            return;
        }
        QCOMPARE(db::open("SELECT UserID FROM tbRadioCharges").text("UserID"), QString("ADM"));
        QCOMPARE(db::open("SELECT EmployeeID FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'SAVE%OPD REQUEST%'")
                     .text("EmployeeID"),
                 QString("ADM"));
    }

    // A ward's request is checked by its quantity (its amount may be 0), its
    // classification goes with the charge, and the ward's request is marked
    // charged; an ordinary request with amount 0 is refused.
    void aWardRequestIsCheckedByQuantityAndMarkedCharged_data() {
        QTest::addColumn<bool>("ward");
        QTest::addColumn<bool>("saved");
        QTest::newRow("ward request") << true << true;
        QTest::newRow("ordinary request") << false << false;
    }
    void aWardRequestIsCheckedByQuantityAndMarkedCharged() {
        QFETCH(bool, ward);
        QFETCH(bool, saved);
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '0'");
        session().CurrentRevenueID = "XR";
        session().CurrentGtype = "2";
        session().CurrentDeptForm = "XRAY";
        tst::TestDb::exec("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount) "
                          "VALUES ('NR7', 'V200', 'X1', 'XR', 0);\n");
        charging::ChargeRequest in;
        in.Header.HospNum = "H100";
        in.Header.IdNum = "V200";
        in.Flags.NursingRequest = ward;
        charging::RequestItem l;
        l.Department = "XR";
        l.Code = "X1";
        l.Exam = "CHEST PA";
        l.Quantity = "1";
        l.Amount = "0.00";
        l.Classification = "A";
        l.Reference = " NR7 ";
        in.Lines << l;
        const auto r = charging::SaveOutPatientRequest(in);
        QCOMPARE(r.saved(), saved);
        QCOMPARE(
            savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE Classification = 'A' AND WardRequestNum = 'NR7'"),
            saved ? 1 : 0);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RecordStatus = 'X'"),
                 saved ? 1 : 0);
        if (!saved) QCOMPARE(r.refusal->message, QString("Please indicate the quantity for the exam 'CHEST PA'."));
    }

    // Two workstations that proposed the same file number and save at the
    // same time get two slip numbers and two file numbers.
    void twoWorkstationsGetDistinctSlipAndFileNumbers() {
        db::Connection& first = xrayFileNumbers();
        db::Connection second(tst::TestDb::settings());
        second.open();
        db::setConnection(&first);
        const auto a = charging::SaveOutPatientRequest(chestXRayFor("H1"));
        db::setConnection(&second);
        const auto b = charging::SaveOutPatientRequest(chestXRayFor("H2"));
        db::setConnection(&first);
        QCOMPARE(QStringList({a.Number, b.Number}), QStringList({"C100X", "C101X"}));
        QCOMPARE(QStringList({a.FileNumber, b.FileNumber}), QStringList({"XR-42", "XR-43"}));
        QCOMPARE(savetest::rows("SELECT COUNT(DISTINCT FileNum) FROM tbRadFileNum"), 2);
        QCOMPARE(db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'").text("FileNumber"),
                 QString("43"));
    }

    // A ten-line save talks to the server in a bounded number of messages,
    // counted from the connection's recording: the server clock read once,
    // the request numbers drawn in one counter statement, each statement
    // prepared once on the connection, the sections' set-up read at once
    // however the lines alternate between sections, the rows of each table
    // written together. A change that brings the chattiness back (a clock
    // read, a look-up, a set-up read or a row's own INSERT per line, a
    // statement prepared anew each time) fails here.
    void aTenLineSaveSendsABoundedNumberOfMessages_data() {
        QTest::addColumn<bool>("twoSections"); // the lines alternate X-ray and CT under unified sections
        QTest::addColumn<bool>("mixed"); // films, a reader's fee and a standard supply on every line
        QTest::addColumn<int>("bound"); // messages once the statements are prepared
        QTest::addColumn<int>("firstExtra"); // the first save's messages past a later one's
        QTest::newRow("one section") << false << false << kTenLineSaveBound << kFirstSaveExtra;
        // The second section's statements are prepared too.
        QTest::newRow("two sections alternating") << true << false << kTwoSectionSaveBound << kFirstSaveExtra + 2;
        // SQLite prepares the fees' and the stock card's INSERTs as statements of their own.
        QTest::newRow("films, fees and supplies")
            << false << true << kMixedSaveBound << kFirstSaveExtra + (tst::TestDb::postgres() ? 0 : 2);
    }
    void aTenLineSaveSendsABoundedNumberOfMessages() {
        QFETCH(bool, twoSections);
        QFETCH(bool, mixed);
        QFETCH(int, bound);
        QFETCH(int, firstExtra);
        charging::ChargeRequest in = chestXRayFor("H1");
        in.Flags.FileNumberProposed = false;
        in.Header.FileNumber.clear();
        if (mixed) {
            charging::RequestItem& l = in.Lines[0];
            l.Films[0] = "1";
            l.Reader = "D7";
            l.ReaderFee = "150";
            l.Supplies << charging::LineSupply{"CS", "1001", "1", "20", "CS"};
        }
        for (int i = 1; i < 10; ++i) {
            charging::RequestItem l = in.Lines[0];
            l.Row = i + 1;
            if (twoSections && i % 2 == 1) {
                l.Department = "CT";
                l.Code = "C1";
                l.Exam = "CT BRAIN PLAIN";
            }
            in.Lines << l;
        }
        if (twoSections) {
            db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
            session().DeptSetup.UnifiedSections = true;
        }
        db::Connection& c = db::connection();
        int setupReads = 0;
        const auto count = [&](int& messages, int& clock, int& counters) {
            c.clearSent();
            c.setRecording(true);
            const auto saved = charging::SaveOutPatientRequest(in);
            c.setRecording(false);
            QVERIFY(saved.saved());
            messages = clock = counters = setupReads = 0;
            for (const db::Sent& s : c.sent()) {
                messages += s.messages;
                if (s.text == c.dialect().nowQuery()) ++clock;
                if (s.text.contains("tbVizivedurKeyCounters")) ++counters;
                if (s.kind == db::Sent::Query && s.text.contains("JOIN tbRadioSetup")) ++setupReads;
            }
        };
        int first = 0, again = 0, clock = 0, counters = 0;
        count(first, clock, counters);
        count(again, clock, counters);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbVizivedurRequests"), 20);
        QCOMPARE(savetest::rows("SELECT COUNT(DISTINCT RequestNum) FROM tbVizivedurRequests"), 20);
        QVERIFY2(clock <= 1, qPrintable(QString::number(clock)));
        QCOMPARE(counters, 1);
        // The sections' set-up rows in one reading: the CT section's, and the
        // X-ray section's for when the save returns to it.
        QCOMPARE(setupReads, twoSections ? 1 : 0);
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        QCOMPARE(session().DeptSetup.RevenueID, QString("XR"));
        QVERIFY2(again <= bound, qPrintable(QString::number(again)));
        // The first save on the connection prepares its statements: a few more.
        QVERIFY2(first <= again + firstExtra, qPrintable(QString("%1 / %2").arg(first).arg(again)));
        if (mixed) {
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE LineKind = 'F'"), 20);
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioDoctorFees"), 20);
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbInvStockCard"), 20);
        }
    }

    // A quantity whose line amount the database could not keep is refused as
    // it is typed; the line and the save keep what was accepted.
    void aLineBeyondWhatTheDatabaseKeepsIsRefused() {
        openWindow();
        line(1, "XR", "X1", "300000"); // 350.50 each: 105,150,000.00
        QCOMPARE(host_.lastText(), QString("The line's amount would be too large: it must be less than 100,000,000."));
        QCOMPARE(table()->TextMatrix(1, 5), QString("30000"));
        QCOMPARE(table()->TextMatrix(1, 6), QString("10515000.00"));
        button("cmdSave")->click();
        QCOMPARE(db::open("SELECT Amount FROM tbRadioCharges").valueAt(0, 0).toDouble(), 10515000.0);
    }

    // A line amount larger than the charges' column holds (10,000,000,000.00,
    // in the grid as a handed-over line brings it, not typed) is refused by
    // the save with the same message on both backends: nothing is written
    // and the slip number is not used.
    void anAmountBeyondTheChargesColumnIsRefusedWhole() {
        openWindow();
        table()->setTextMatrix(1, 1, "XR");
        table()->setTextMatrix(1, 2, "X1");
        table()->setTextMatrix(1, 3, "CHEST PA");
        table()->setTextMatrix(1, 5, "1");
        table()->setTextMatrix(1, 6, "10000000000.00");
        button("cmdSave")->click();
        QCOMPARE(host_.lastText(), QString("Nothing was saved: the number for Amount is too large: 10000000000 "
                                           "where tbRadioCharges.Amount holds at most 9999999999.99."));
        for (const char* t : {"tbRadioCharges", "tbRadioDoctorFees", "tbVizivedurRequests", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(slipCounter("tbXROpd"), QString("100"));
        QVERIFY(frmOutPatient::isLoaded());
    }

    // The server restarted (it ended the workstation's session) between two
    // saves: the second save is stored whole, with the next numbers.
    void aSaveAfterAServerRestartSucceeds() {
        if (!tst::TestDb::postgres()) QSKIP("an embedded database has no server to restart");
        db::Connection& admin = xrayFileNumbers();
        db::Connection workstation(tst::TestDb::settings());
        workstation.open();
        db::setConnection(&workstation);
        const auto a = charging::SaveOutPatientRequest(chestXRayFor("H1"));
        const QString pid = workstation.open("SELECT pg_backend_pid()").text(0);
        admin.open("SELECT pg_terminate_backend(?)", {pid.toInt()});
        const auto b = charging::SaveOutPatientRequest(chestXRayFor("H2"));
        db::setConnection(&admin);
        QVERIFY(b.saved());
        QCOMPARE(QStringList({a.Number, b.Number}), QStringList({"C100X", "C101X"}));
        QCOMPARE(QStringList({a.FileNumber, b.FileNumber}), QStringList({"XR-42", "XR-43"}));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE HospNum = 'H2'"), 1);
    }

    // The charge row's arguments by site and settings: films of an X-ray
    // line, the queue number, the technologist's tail; apostrophes of the
    // reason and history as backticks; the request-only row's stat marks; no
    // fee rows for a fee of 0.
    void theRowsCarryTheCallFormsArguments_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("queue");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tail"); // arguments 37 to the end, joined by "|"
        QTest::addColumn<QString>("priority"); // the supply line's column 40
        QTest::addColumn<QStringList>("statMarks"); // the request-only row's stat flag and text
        const QStringList stat{"1", "Stat"};
        QTest::newRow("other site") << "" << false << 37 << ""
                                    << "Stat" << stat;
        QTest::newRow("queue numbers") << "" << true << 37 << "7"
                                       << "Stat" << stat;
        QTest::newRow("VX") << "VX" << false << 41 << "||||T9"
                            << "Stat" << stat;
        QTest::newRow("DROMEK") << "DROMEK" << false << 41 << "|||T9|LATE"
                                << "Stat" << stat;
        // A line whose priority was never chosen is routine, not stat.
        QTest::newRow("no priority chosen") << "" << false << 37 << ""
                                            << "" << QStringList{"0", "0"};
        QTest::newRow("stat mark-up text") << "" << false << 37 << ""
                                           << "* .25" << QStringList{"1", "* .25"};
    }
    void theRowsCarryTheCallFormsArguments() {
        QFETCH(QString, site);
        QFETCH(bool, queue);
        QFETCH(int, count);
        QFETCH(QString, tail);
        QFETCH(QString, priority);
        QFETCH(QStringList, statMarks);
        Session& s = session();
        s.HospitalInfo.ClientName = site;
        s.RisSettings.QueueNumbers = queue;
        s.RisSettings.Setting15 = "7";
        charging::ChargeRequest in;
        in.Header.HospNum = "H100";
        in.Header.IdNum = "V200";
        in.Header.RadTechID = "T9";
        in.Header.PerformReason = " LATE ";
        in.Header.Reason = "PATIENT'S COUGH";
        in.Header.BriefHistory = "FELL 'TWICE'";
        auto line = [](const QString& dept, const QString& code, const QString& priority) {
            charging::RequestItem l;
            l.Department = dept;
            l.Code = code;
            l.Exam = "ITEM";
            l.Quantity = "1";
            l.Amount = "100";
            l.Reader = "D7";
            l.ReaderFee = "0"; // a reader without a fee
            l.Priority = priority;
            return l;
        };
        charging::RequestItem exam = line("XR", "X1", "Routine");
        exam.Films[0] = "2";
        exam.Films[2] = "1";
        charging::RequestItem supply = line("CS", "1001", priority);
        supply.Location = "20";
        in.Lines << exam << supply;
        db::Connection& c = db::connection();
        c.setRecording(true);
        c.clearSent();
        QVERIFY(charging::SaveOutPatientRequest(in).saved());
        c.setRecording(false);
        QStringList charge, requestOnly;
        int fees = 0;
        for (const db::Sent& sent : c.sent()) {
            QStringList args;
            for (const QVariant& v : sent.args) args << v.toString();
            if (sent.text.endsWith("spRadio_SaveOutCharge")) charge = args;
            if (sent.text.endsWith("spRadio_SaveRequestOnly")) requestOnly = args;
            if (sent.text.contains("spRadio_DoctorCharge")) ++fees;
        }
        QCOMPARE(charge.size(), count);
        QCOMPARE(charge.mid(10, 7), (QStringList{"2", "", "1", "", "", "", ""})); // films of the X-ray line
        QCOMPARE(charge[29], QString("PATIENT`S COUGH"));
        QCOMPARE(charge[30], QString("FELL `TWICE`"));
        QCOMPARE(charge.mid(36).join("|"), tail);
        QCOMPARE(requestOnly.size(), 22);
        QCOMPARE(requestOnly.mid(20), statMarks);
        QCOMPARE(fees, 0);
    }

    // A save of exams with films, fees and supplies writes every row of its
    // lines with the values, and in the order, the save always wrote them
    // (keys follow the lines: an exam row, then its fees' and supplies' rows).
    void aMixedSaveWritesItsRowsInTheOrderOfItsLines() {
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        session().DeptSetup.UnifiedSections = true;
        QVERIFY(charging::SaveOutPatientRequest(mixedRequest()).saved());
        // What the save wrote when each fee's and supply's row went by itself.
        const struct {
            const char *table, *key, *rows;
        } expected[] = {{"tbRadioCharges", "ChargeID", R"(
refnum=C100X patienttype=O linekind=C sectionid=2 revenueid=XR linerevenueid=XR itemid=X1 description=CHEST PA quantity=1 amount=350.5 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1=2 film2= film3=1 film4= film5= film6= film7= classification= isportable=0 wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason=COUGH briefhistory= isstat=0 stattext=0 readerid=D7 emailcharge=0 queuenum= radtechid= performreason= requestnum=O0000001 transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=F sectionid=2 revenueid=XR linerevenueid=MD itemid=D7 description=PROF. FEE: DR. SANTOS, ANA quantity=1 amount=150 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason= briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=F sectionid=2 revenueid=XR linerevenueid=MD itemid=D7 description=PROF. FEE: DR. SANTOS, ANA quantity=1 amount=50 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason= briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=C sectionid=1 revenueid=CT linerevenueid=CT itemid=C1 description=CT BRAIN PLAIN quantity=1 amount=4500.25 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable=0 wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason=COUGH briefhistory= isstat=0 stattext=0 readerid=D7 emailcharge=0 queuenum= radtechid= performreason= requestnum=O0000002 transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=F sectionid=1 revenueid=CT linerevenueid=MD itemid=D7 description=PROF. FEE: DR. SANTOS, ANA quantity=1 amount=750 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason= briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=R sectionid=1 revenueid=CT linerevenueid=CS itemid=1001 description=SYRINGE 5CC quantity=3 amount=38.25 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason=COUGH briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=R sectionid=1 revenueid=CT linerevenueid=MD itemid=D7 description=PROF. FEE: DR. SANTOS, ANA quantity=1 amount=300 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason=COUGH briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=C sectionid=2 revenueid=XR linerevenueid=XR itemid=X1 description=CHEST PA quantity=2 amount=701 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1=2 film2= film3=1 film4= film5= film6= film7= classification= isportable=0 wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason=COUGH briefhistory= isstat=0 stattext=0 readerid=D7 emailcharge=0 queuenum= radtechid= performreason= requestnum=O0000003 transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=F sectionid=2 revenueid=XR linerevenueid=MD itemid=D7 description=PROF. FEE: DR. SANTOS, ANA quantity=2 amount=150 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason= briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O linekind=F sectionid=2 revenueid=XR linerevenueid=MD itemid=D7 description=PROF. FEE: DR. SANTOS, ANA quantity=2 amount=50 hospnum=H100 idnum=V200 requestdoctorcode=D7 requestdoctorname= userid=U1 roomid= film1= film2= film3= film4= film5= film6= film7= classification= isportable= wardrequestnum= media= creatinine= ekg= oximeter= particular= relevant= precaution= imagingreason= briefhistory= isstat=0 stattext=0 readerid= emailcharge=0 queuenum= radtechid= performreason= requestnum= transdate=2026-12-12 09:30:00
)"},
                        {"tbVizivedurRequests", "RequestNum", R"(
revenueid=XR refnum=C100X slipnum=C100X hospnum=H100 idnum=V200 itemid=X1 description=CHEST PA sectionid=2 requestdoctorcode=D7 status=W transdate=2026-12-12 09:30:00 imagingreason=COUGH requestdoctorname= emailresult=0 isstat=0
revenueid=CT refnum=C100X slipnum=C100X hospnum=H100 idnum=V200 itemid=C1 description=CT BRAIN PLAIN sectionid=1 requestdoctorcode=D7 status=W transdate=2026-12-12 09:30:00 imagingreason=COUGH requestdoctorname= emailresult=0 isstat=0
revenueid=XR refnum=C100X slipnum=C100X hospnum=H100 idnum=V200 itemid=X1 description=CHEST PA sectionid=2 requestdoctorcode=D7 status=W transdate=2026-12-12 09:30:00 imagingreason=COUGH requestdoctorname= emailresult=0 isstat=0
)"},
                        {"tbRadioDoctorFees", "FeeID", R"(
refnum=C100X patienttype=O idnum=V200 hospnum=H100 doctorid=D7 amount=150 userid=U1 accountnum= revenueid=MD transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O idnum=V200 hospnum=H100 doctorid=D7 amount=50 userid=U1 accountnum= revenueid=MD transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O idnum=V200 hospnum=H100 doctorid=D7 amount=750 userid=U1 accountnum= revenueid=MD transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O idnum=V200 hospnum= doctorid=D7 amount=300 userid=U1 accountnum= revenueid=MD transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O idnum=V200 hospnum=H100 doctorid=D7 amount=150 userid=U1 accountnum= revenueid=MD transdate=2026-12-12 09:30:00
refnum=C100X patienttype=O idnum=V200 hospnum=H100 doctorid=D7 amount=50 userid=U1 accountnum= revenueid=MD transdate=2026-12-12 09:30:00
)"},
                        {"tbInvStockCard", "StockCardID", R"(
hospnum=H100 idnum=V200 itemid=1001 transdate=12/12/2026 09:30 refnum=C100X quantity=1 amount=0 userid=U1 transtype=PRN requestedbyid= locationid=20 roomid= deptcode=CS transflag= requestnum= movementcode=O extraamount=
hospnum=H100 idnum=V200 itemid=1001 transdate=12/12/2026 09:30 refnum=C100X quantity=2 amount=0 userid=U1 transtype=PRN requestedbyid= locationid=20 roomid= deptcode=CS transflag= requestnum= movementcode=O extraamount=
hospnum=H100 idnum=V200 itemid=1001 transdate=12/12/2026 09:30 refnum=C100X quantity=3 amount=38.25 userid=U1 transtype=PRN requestedbyid= locationid=20 roomid= deptcode=CS transflag= requestnum= movementcode=O extraamount=
hospnum=H100 idnum=V200 itemid=1001 transdate=12/12/2026 09:30 refnum=C100X quantity=1 amount=0 userid=U1 transtype=PRN requestedbyid= locationid=20 roomid= deptcode=CS transflag= requestnum= movementcode=O extraamount=
)"}};
        for (const auto& t : expected)
            QCOMPARE(rowsOf(t.table, t.key), QString(t.rows).split('\n', Qt::SkipEmptyParts));
    }

    // A request-only row names its patient type last ("O" when left out); any
    // other type is refused and writes nothing.
    void aRequestOnlyRowsPatientType_data() {
        QTest::addColumn<QString>("type"); // "-": none sent
        QTest::addColumn<QString>("stored"); // "": refused
        QTest::newRow("none sent") << "-"
                                   << "O";
        QTest::newRow("in-patient") << "I"
                                    << "I";
        QTest::newRow("out-patient") << "O"
                                     << "O";
        QTest::newRow("unknown") << "X"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void aRequestOnlyRowsPatientType() {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        for (const bool fee : {true, false}) {
            db::execute("DELETE FROM tbRadioCharges");
            QStringList a{"XR", "H100", "V200", "D7", "D7", "1", "100", "", "C9S", "MD", "ADMIN"};
            a << (fee ? QStringList{"0", "0"} : QStringList(11, QString()));
            if (type != "-") a << type;
            if (stored.isEmpty()) {
                QVERIFY_THROWS_EXCEPTION(db::Error, db::call("VIZIVEDUR..spRadio_SaveRequestOnly", a));
                QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
            } else {
                db::call("VIZIVEDUR..spRadio_SaveRequestOnly", a);
                QCOMPARE(db::open("SELECT PatientType FROM tbRadioCharges").text("PatientType"), stored);
            }
        }
    }

    // The patient's photo prints on a directly printed request form only when
    // the site asks for it; a patient without a photo, or a stored file that
    // is no picture, still gets the form.
    void thePatientPhotoOnTheRequestForm_data() {
        QTest::addColumn<bool>("photoOnForm");
        QTest::addColumn<bool>("autoPrint");
        QTest::addColumn<QString>("photo"); // "red": a red PNG; "none": NULL; else these bytes
        QTest::addColumn<bool>("drawn");
        QTest::newRow("photo, printed directly") << true << true << "red" << true;
        QTest::newRow("site does not ask") << false << true << "red" << false;
        QTest::newRow("shown in the viewer") << true << false << "red" << false;
        QTest::newRow("no photo stored") << true << true << "none" << false;
        QTest::newRow("not a picture") << true << true << "garbage" << false;
    }
    void thePatientPhotoOnTheRequestForm() {
        QFETCH(bool, photoOnForm);
        QFETCH(bool, autoPrint);
        QFETCH(QString, photo);
        QFETCH(bool, drawn);
        QVariant bytes(QMetaType(QMetaType::QByteArray));
        if (photo == "red") {
            QImage img(60, 60, QImage::Format_RGB32);
            img.fill(Qt::red);
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            bytes = png;
        } else if (photo != "none") {
            bytes = photo.toUtf8();
        }
        db::execute("UPDATE tbMaster SET Photo = ? WHERE HospNum = ?", {bytes, QString("H100")});
        session().CurrentRevenueID = "XR";
        session().RisSettings.PatientPhotoOnForm = photoOnForm;
        session().DeptSetup.AutoPrintForms = autoPrint;

        // The prepared document holds the picture exactly when asked for.
        const auto images = [](const report::Document& doc) {
            int n = 0;
            for (const auto& page : doc.pages)
                for (const auto& op : page.ops) n += op.kind == report::DrawOp::Image;
            return n;
        };
        const report::Document doc = charging::PrepareDocument(charging::RequestDocument::RequestForm, "X100S", "V200",
                                                               "H100", photoOnForm && autoPrint)
                                         ->render();
        QCOMPARE(images(doc), drawn ? 1 : 0);
        QVERIFY(doc.pages.value(0).text().contains("RADIOLOGY REQUEST FORM"));

        // The window's own printing: the request form reaches the printer
        // (or the viewer) without a message, with the photo on paper.
        openWindow();
        w->PrintRequestForm("X100S");
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        if (!autoPrint) return;
        QString form;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"})) {
            const QString path = tst::TestDb::tempDir() + "/pdf/" + f;
            if (savetest::pdfText(path).contains("RADIOLOGY REQUEST FORM")) form = path;
        }
        QVERIFY(!form.isEmpty());
        const QString png = tst::TestDb::tempDir() + "/form";
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", "36", "-png", "-singlefile", "-f", "1", "-l", "1", form, png});
        QVERIFY(pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0);
        const QImage page(png + ".png");
        QVERIFY(!page.isNull());
        int reds = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                reds += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        QCOMPARE(reds > 100, drawn);
    }

    // The documentation's pictures of a saved request's charge slip and
    // request form (docs/charge-slip.png, docs/request-form.png); skipped
    // unless VIZIVEDUR_SCREENSHOT names a folder.
    void documentPictures() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        session().CurrentRevenueID = "CT";
        session().CurrentGtype = "1";
        session().CurrentDeptForm = "CTSCAN";
        session().HospitalInfo.Address1 = "12 RIZAL AVENUE, SAN PABLO CITY";
        session().DeptSetup.AutoPrintForms = false;
        host_.onModal([&](QDialog* d) {
            w = qobject_cast<frmOutPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            enterRequest();
            box("txtReason")->setText("HEADACHE FOR 3 DAYS");
            tst::ctl<QTextEdit>(*w, "txtBriefHistory")->setPlainText("FELL FROM A LADDER 1 WEEK AGO");
            button("cmdSave")->click();
            return d->result();
        });
        frmOutPatient::IdNum = "V200";
        frmOutPatient& win = frmOutPatient::instance();
        tst::ctl<QLineEdit>(win, "txtSname")->setText("DELA CRUZ");
        tst::ctl<QLineEdit>(win, "txtFname")->setText("JUAN");
        tst::ctl<QLineEdit>(win, "txtMname")->setText("P");
        tst::ctl<QLineEdit>(win, "txtHospNo")->setText("H100");
        tst::ctl<QLineEdit>(win, "txtOPDNo")->setText("V200");
        win.Show();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        auto picture = [&](charging::RequestDocument d, const QString& file) {
            const report::Document doc = charging::PrepareDocument(d, "C500S", "V200", "H100")->render();
            const double scale = 110.0 / 1440; // 110 dots to the inch
            QImage img(int(doc.width * scale), int(doc.height * scale * 0.55), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(scale, scale);
            doc.paintPage(p, 0);
            p.end();
            QDir().mkpath(folder);
            QVERIFY(img.save(folder + "/" + file));
        };
        picture(charging::RequestDocument::ChargeSlipNewFormat, "charge-slip.png");
        picture(charging::RequestDocument::RequestForm, "request-form.png");
    }

private:
    // The ten-line save's messages once its statements are prepared (5 on
    // PostgreSQL, 6 on SQLite): the transaction (2), the request numbers
    // with the server's time, the slip number, and the charge and request
    // rows (PostgreSQL: one statement; SQLite: one multi-row INSERT each).
    // Writing the same rows in bulk takes four (the transaction and two
    // INSERTs); the bound is twice that.
    static constexpr int kTenLineSaveBound = 8;
    // The same lines alternating between two sections: the user's sections,
    // and the sections' numbers with their set-up rows, read at once (2 more).
    static constexpr int kTwoSectionSaveBound = 10;
    // Films, a reader's fee and a standard supply on each of the ten lines
    // (5 on PostgreSQL, 8 on SQLite): the fee's charge row goes in one INSERT
    // with the exams' rows, and the fees' and stock card's rows go with the
    // other tables' (on SQLite two INSERTs more). The same rows in bulk take
    // six; the bound is twice that.
    static constexpr int kMixedSaveBound = 12;
    // The first save on a connection prepares what a later one reuses: its
    // statements and the catalogue's column lengths.
    static constexpr int kFirstSaveExtra = 4;
};

RIS_TEST(TstOutPatientSave)
#include "tst_outpatientsave.moc"
