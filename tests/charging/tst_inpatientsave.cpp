// Saving an in-patient request through the window: every row the save
// writes, the charge slip as a PDF, a failure at the last statement that
// leaves nothing, the refusals, the stored e-mail addresses, lines the
// patient's clearance leaves out, and the user the rows are charged under.
#include "inpatientfixture.h"
#include "savefixture.h"
#include "security/securitytestutil.h"
#include "support/controls.h"
#include "support/testrunner.h"
#include "lookup/lookuptest.h"

#include <charging/ChargeSave.h>
#include <charging/OutPatientAssessment.h>
#include <charging/frmInPatient.h>
#include <db/procedures.h>

#include <QScopeGuard>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmInPatient;

class TstInPatientSave : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmInPatient* w = nullptr;

    charging::ChargeGrid& cg() { return w->chargeGrid(); }
    grid::FlexGrid* grd() { return tst::ctl<grid::FlexGrid>(*w, "grdTable"); }
    QLineEdit* entry() { return cg().entry(); }

    void type(const QString& text) {
        QVERIFY2(entry()->isVisible(), qPrintable(QString("no editor at %1,%2").arg(grd()->Row()).arg(grd()->Col())));
        entry()->selectAll();
        entry()->del();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    void line(int row, const QString& dept, const QString& code, const QString& qty, const QString& price = {}) {
        // The cursor may stop on the reader's and fee cells of the line before; the line starts afresh.
        if (grd()->Rows() <= row) grd()->setRows(row + 1);
        cg().setCell(row, 1);
        cg().enterCell();
        type(dept);
        type(code);
        if (!price.isEmpty()) type(price);
        if (grd()->Row() == row && grd()->Col() == 5) type(qty);
    }
    void openWindow() {
        w = &frmInPatient::instance();
        w->show();
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtSname"), "7001");
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtSname"), Qt::Key_Return);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtDoctor")->text(), QString("SANTOS, ANA M"));
    }
    // Two exams of two sections with their doctors' fees, a doctor's fee line and a supply.
    void enterRequest() {
        line(1, "XR", "X1", "2");
        line(2, "CT", "C1", "1");
        line(3, "MD", "D7", "1", "500");
        line(4, "CS", "1001", "3");
        for (int r : {1, 2}) grd()->setTextMatrix(r, 34, "D7");
        grd()->setTextMatrix(1, 37, "D7");
        w->ComputeTotal(); // the fees are charged now that their doctors are named
        // 701.00 + 100.00 + 50.00 + 4500.25 + 750.00 + 500.00 + 30.00
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("6631.25"));
        // The sections charge under one slip: each line is saved under its section.
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        session().DeptSetup.UnifiedSections = true;
    }
    QString counter(const char* table) { return db::open(QString("SELECT CSlip FROM %1").arg(table)).text("CSlip"); }

private slots:
    void init() {
        optest::freshDepartment();
        ipwindow::admissions();
        ipwindow::priceList();
        tst::TestDb::exec("UPDATE tbPatient SET AttendingDR1 = 'D7' WHERE IdNum = '7001';\n"
                          "INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
                          "INSERT INTO tbCTOpd (CSlip) VALUES (500);\n"
                          "UPDATE tbRadioSetup SET ItemReader = '1', ItemPF = '1', AutoPrintForms = '1', "
                          "AdmRequestForm = '1';\n");
        QVERIFY(savetest::installTemplates());
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        session().DeptSetup.ItemReader = true;
        session().DeptSetup.ItemPF = true;
        session().DeptSetup.AutoPrintForms = true;
        session().DeptSetup.AdmRequestForm = true;
        session().Right44 = true;
        session().HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
        platform::print::setPdfFolder(tst::TestDb::tempDir() + "/pdf");
        QDir(tst::TestDb::tempDir() + "/pdf").removeRecursively();
        platform::print::resetInstalledPrinters();
        QVERIFY(platform::print::printer().select(platform::print::kMicrosoftPdf));
        ui::setHost(&host_);
        host_.clear();
        openWindow();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        platform::print::resetInstalledPrinters();
    }

    void aRequestIsSavedWithEveryRowAndItsSlipPrinted() {
        db::execute("INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, SortOrder) "
                    "VALUES ('H100', 'C1X', 'juan@example.org', 0)");
        enterRequest();
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdPrint")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmInPatient::isLoaded());

        // One slip number, of the section current when the save began (CT).
        const QString slip = "C500S";
        QCOMPARE(counter("tbCTOpd"), QString("501"));
        QCOMPARE(counter("tbXROpd"), QString("100"));
        const db::Recordset c = db::open(
            "SELECT RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, Description, Quantity, "
            "Amount, HospNum, IdNum, RequestDoctorCode, ReaderID FROM tbRadioCharges ORDER BY ChargeID");
        const QStringList expected[] = {
            {slip, "I", "C", "2", "XR", "XR", "X1", "CHEST PA", "2", "701", "H100", "7001", "D7", "D7"},
            {slip, "I", "F", "2", "XR", "MD", "D7", "PROF. FEE: DR. SANTOS, ANA", "2", "100", "H100", "7001", "D7", ""},
            {slip, "I", "F", "2", "XR", "MD", "D7", "PROF. FEE: DR. SANTOS, ANA", "2", "50", "H100", "7001", "D7", ""},
            {slip, "I", "C", "1", "CT", "CT", "C1", "CT BRAIN PLAIN", "1", "4500.25", "H100", "7001", "D7", "D7"},
            {slip, "I", "F", "1", "CT", "MD", "D7", "PROF. FEE: DR. SANTOS, ANA", "1", "750", "H100", "7001", "D7", ""},
            {slip, "I", "R", "1", "CT", "MD", "D7", "PROF. FEE: DR. SANTOS, ANA", "1", "500", "H100", "7001", "D7", ""},
            {slip, "I", "R", "1", "CT", "CS", "1001", "SYRINGE 5CC", "3", "30", "H100", "7001", "D7", ""}};
        // Every row of the request, fees and supply included, is an in-patient's.
        QCOMPARE(c.rowCount(), 7);
        for (int r = 0; r < 7; ++r) {
            QStringList got;
            for (int f = 0; f < 14; ++f) {
                const QString t = c.valueAt(r, f).toString();
                got << (f == 8 || f == 9 ? QString::number(t.toDouble()) : t);
            }
            QCOMPARE(got, expected[r]);
        }
        // The doctors' fees payable under the slip.
        const db::Recordset fees =
            db::open("SELECT RefNum, DoctorID, Amount, RevenueID FROM tbRadioDoctorFees ORDER BY FeeID");
        QCOMPARE(fees.rowCount(), 4);
        QStringList amounts;
        for (int r = 0; r < 4; ++r)
            amounts << QString::number(fees.valueAt(r, 2).toDouble()) + "/" + fees.textAt(r, "RevenueID");
        QCOMPARE(amounts, (QStringList{"100/MD", "50/MD", "750/MD", "500/MD"}));
        // The two exams reach their sections' work-lists; the supply leaves stock.
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RefNum = 'C500S' AND Status = 'W'"), 2);
        const db::Recordset stock = db::open("SELECT ItemID, RefNum, Quantity FROM tbInvStockCard");
        QCOMPARE(stock.rowCount(), 1);
        QCOMPARE(stock.text("RefNum"), slip);
        QCOMPARE(stock.toDouble("Quantity"), 3.0);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = "
                                "'SAVE/PRINT IPD REQUEST; HOSPNUM:H100; IDNUM:7001'"),
                 1);
        // Stored e-mail addresses are untouched by a save that did not edit them.
        QCOMPARE(
            db::open("SELECT EmailAddress FROM tbRISPatientEmailAddresses WHERE HospNum = 'H100'").text("EmailAddress"),
            QString("juan@example.org"));

        // The charge slip went to the PDF printer: patient, exams, total.
        QString slipText;
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"})) {
            const QString t = savetest::pdfText(tst::TestDb::tempDir() + "/pdf/" + f);
            if (t.contains("CHARGE SLIP")) slipText = t;
        }
        QVERIFY2(slipText.contains("DELA CRUZ"), qPrintable(slipText));
        QVERIFY(slipText.contains("CHEST PA"));
        QVERIFY(slipText.contains("CT BRAIN PLAIN"));
        QVERIFY(slipText.contains("6,631.25"));
        QVERIFY(slipText.contains(slip));
    }

    // The one save called without the window's grid check (the grid
    // refuses these as they are typed): a negative quantity, price or amount
    // is refused where the rows are written, with the grid's words; nothing
    // is written and no slip number taken.
    void aNegativeLineIsRefusedByTheSave_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("amount") << "100.00"
                                << "1"
                                << "-100.00"
                                << "Please enter an amount of zero or more.";
        QTest::newRow("price") << "-100.00"
                               << "1"
                               << "-100.00"
                               << "Please enter an amount of zero or more.";
        QTest::newRow("quantity") << "100.00"
                                  << "-1"
                                  << "-100.00"
                                  << "Please enter a quantity of zero or more.";
    }
    void aNegativeLineIsRefusedByTheSave() {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        charging::ChargeRequest q;
        q.Header.LastName = "DELA CRUZ";
        q.Header.FirstName = "JUAN";
        q.Header.HospNum = "H100";
        q.Header.IdNum = "7001";
        q.Header.RoomID = "R201";
        q.Header.DoctorID = "0";
        q.Header.ActingUser = "U1";
        const auto item = [](int row, const QString& code, const QString& p, const QString& qty, const QString& a) {
            charging::RequestItem l;
            l.Department = "XR";
            l.Code = code;
            l.Exam = code == "X1" ? "CHEST PA" : "SKULL APL";
            l.Price = p;
            l.Quantity = qty;
            l.Amount = a;
            l.Row = row;
            return l;
        };
        // A sound line before the refused one: nothing of either is kept.
        q.Lines << item(1, "X2", "420.00", "1", "420.00") << item(2, "X1", price, quantity, amount);
        const charging::SaveOutcome out = charging::SaveInPatientRequest(q);
        QVERIFY(!out.saved());
        QCOMPARE(out.refusal->message, message);
        QCOMPARE(out.refusal->line, 1);
        for (const char* t : {"tbRadioCharges", "tbRadioDoctorFees", "tbVizivedurRequests", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(counter("tbXROpd"), QString("100"));
    }

    // A database error at the save's last statement (the file number) leaves
    // nothing written and the slip number unused; the window keeps its lines,
    // and the next save succeeds.
    void aFailureAtTheLastStatementLeavesNothing() {
        session().RisSettings.FileNumEntry = true;
        const db::Procedure original = *db::procedures::find("spRadio_FileNumUpdate");
        db::procedures::replace("spRadio_FileNumUpdate", [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Statement, "disk full");
        });
        enterRequest();
        tst::ctl<QLineEdit>(*w, "txtFileNumber")->setText("CT-7");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        db::procedures::replace("spRadio_FileNumUpdate", original);
        QCOMPARE(host_.lastText(), QString("disk full"));
        for (const char* t : {"tbRadioCharges", "tbRadioDoctorFees", "tbVizivedurRequests", "tbInvStockCard",
                              "tbRadFileNum", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(counter("tbCTOpd"), QString("500"));
        QVERIFY(frmInPatient::isLoaded());
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdSave")->isEnabled());
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("6631.25"));

        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(counter("tbCTOpd"), QString("501"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE RefNum = 'C500S'"), 7);
        QCOMPARE(db::open("SELECT FileNum FROM tbRadFileNum WHERE HospNum = 'H100'").text("FileNum"), QString("CT-7"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = "
                                "'SAVE IN-PATIENT REQUEST; HOSPNUM:H100; IDNUM:7001'"),
                 1);
    }

    // The lines' remarks go to the activity log inside the save: where the
    // log refuses them, the save is refused whole, and the cashier is told
    // that nothing was saved and why (not only the database's words). Once
    // the log takes remarks again the same request saves.
    void aRefusedActivityLogEntryRefusesTheSaveAndSaysSo() {
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'U1', 'Login; ')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "U1";
        session().UserEmployeeCode = "U1";
        const auto restore = qScopeGuard([] {
            session().LogSequence.clear();
            session().LogSequenceEmployee.clear();
            db::execute("DROP TRIGGER IF EXISTS trLogClosed" +
                        QString(tst::TestDb::postgres() ? " ON tbVizivedur_UserLogin" : ""));
            if (tst::TestDb::postgres()) db::execute("DROP FUNCTION IF EXISTS fnLogClosed()");
        });
        if (tst::TestDb::postgres()) {
            db::execute("CREATE FUNCTION fnLogClosed() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'the activity log "
                        "is closed'; END $$ LANGUAGE plpgsql");
            db::execute("CREATE TRIGGER trLogClosed BEFORE UPDATE ON tbVizivedur_UserLogin FOR EACH ROW EXECUTE "
                        "FUNCTION fnLogClosed()");
        } else {
            db::execute("CREATE TRIGGER trLogClosed BEFORE UPDATE ON tbVizivedur_UserLogin BEGIN SELECT "
                        "RAISE(ABORT, 'the activity log is closed'); END");
        }
        enterRequest();
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        const QString shown = host_.lastText();
        QVERIFY2(shown.startsWith("Nothing was saved: "), qPrintable(shown));
        QVERIFY2(shown.contains("the activity-log entry could not be written. The database answered: "),
                 qPrintable(shown));
        QVERIFY2(shown.contains("the activity log is closed"), qPrintable(shown));
        for (const char* t :
             {"tbRadioCharges", "tbRadioDoctorFees", "tbVizivedurRequests", "tbInvStockCard", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(counter("tbCTOpd"), QString("500"));
        QCOMPARE(db::open("SELECT Remarks FROM tbVizivedur_UserLogin").text("Remarks"), QString("Login; "));
        QVERIFY(frmInPatient::isLoaded());
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("6631.25"));

        db::execute("DROP TRIGGER trLogClosed" + QString(tst::TestDb::postgres() ? " ON tbVizivedur_UserLogin" : ""));
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE RefNum = 'C500S'"), 7);
        QVERIFY(db::open("SELECT Remarks FROM tbVizivedur_UserLogin").text("Remarks").contains("C500S"));
    }

    // A ten-line save talks to the server in a bounded number of messages
    // once its statements are prepared: the lines' remarks go to the
    // activity log in one statement after the lines, which waits with the
    // held rows (on PostgreSQL in their statement); the log row holds every
    // line's remark in order. With lines
    // of two sections under unified sections the doctor is looked for with
    // the sections, in one statement.
    void aTenLineSaveSendsFewMessages_data() {
        QTest::addColumn<bool>("twoSections"); // the lines alternate X-ray and CT under unified sections
        QTest::addColumn<int>("bound"); // messages once the statements are prepared
        QTest::newRow("one section") << false << 12;
        // SQLite writes the held rows with one INSERT a table and the
        // remarks by their own UPDATE (two more).
        QTest::newRow("two sections alternating") << true << kTwoSectionSaveBound + (tst::TestDb::postgres() ? 0 : 2);
    }
    void aTenLineSaveSendsFewMessages() {
        QFETCH(bool, twoSections);
        QFETCH(int, bound);
        if (twoSections) {
            db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
            session().DeptSetup.UnifiedSections = true;
        }
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'U1', '')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "U1";
        session().UserEmployeeCode = "U1";
        charging::ChargeRequest in;
        in.Header.HospNum = "H100";
        in.Header.IdNum = "7001";
        in.Header.RoomID = "R201";
        in.Header.DoctorID = "D7";
        in.Header.LastName = "DELA CRUZ";
        in.Header.FirstName = "JUAN";
        in.Header.ActingUser = "U1";
        for (int i = 0; i < 10; ++i) {
            charging::RequestItem l;
            l.Row = i + 1;
            l.Department = "XR";
            l.Code = i % 2 ? "X2" : "X1";
            l.Exam = i % 2 ? "SKULL APL" : "CHEST PA";
            l.Quantity = "1";
            l.Amount = i % 2 ? "420.00" : "350.50";
            if (twoSections && i % 2) {
                l.Department = "CT";
                l.Code = "C1";
                l.Exam = "CT BRAIN PLAIN";
            }
            in.Lines << l;
        }
        db::Connection& c = db::connection();
        int messages = 0, logs = 0, doctors = 0;
        QString slip;
        for (int run = 0; run < 2; ++run) {
            c.clearSent();
            c.setRecording(true);
            const auto saved = charging::SaveInPatientRequest(in);
            c.setRecording(false);
            QVERIFY2(saved.saved(), qPrintable(saved.refusal ? saved.refusal->message : QString()));
            slip = saved.Number;
            messages = logs = doctors = 0;
            for (const db::Sent& sent : c.sent()) {
                messages += sent.messages;
                if (sent.text.contains("UPDATE tbVizivedur_UserLogin")) ++logs;
                if (sent.text.contains("tbCoDoctor")) ++doctors;
            }
        }
        const QString remarks =
            db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = 7").text("Remarks");
        session().LogSequence.clear();
        session().LogSequenceEmployee.clear();
        QCOMPARE(logs, 1);
        QCOMPARE(doctors, 1);
        QVERIFY2(messages <= bound, qPrintable(QString::number(messages)));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 20);
        if (twoSections) QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE RevenueID = 'CT'"), 10);
        for (const QString& s : {QString("C100X"), slip}) {
            QString expected;
            for (int i = 0; i < 10; ++i)
                expected += "Save supplies from In-Patient Request Entry Form: " + s + " and " +
                            (i % 2 ? (twoSections ? "C1" : "X2") : "X1") + "; ";
            QVERIFY2(remarks.contains(expected), qPrintable(remarks));
        }
    }

    // The patient's stored addresses come with the patient and survive a
    // save; the panel's additions are stored with the slip; a bad address
    // stops the save before anything is written.
    void emailAddressesSurviveASave_data() {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("panel off") << false << "" << QStringList{"juan@example.org"} << "";
        QTest::newRow("panel on, untouched") << true << "" << QStringList{"juan@example.org"} << "";
        QTest::newRow("panel on, one added")
            << true << "ana@example.org" << QStringList{"juan@example.org", "ana@example.org"} << "";
        QTest::newRow("bad address") << true << "ana@@example" << QStringList{"juan@example.org"}
                                     << "Invalid Email address";
    }
    void emailAddressesSurviveASave() {
        QFETCH(bool, panel);
        QFETCH(QString, added);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        db::execute("INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, SortOrder) "
                    "VALUES ('H100', 'C1X', 'juan@example.org', 0)");
        session().RisSettings.EmailDetails = panel;
        session().RisSettings.Setting04 = panel;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdEmailDetails")->isVisible(), panel);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtEmailAdd_0")->text(), QString("juan@example.org"));
        tst::ctl<QLineEdit>(*w, "txtEmailAdd_1")->setText(added);
        line(1, "XR", "X1", "1");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host_.lastText(), message);
        QStringList got;
        const db::Recordset r = db::open("SELECT EmailAddress FROM tbRISPatientEmailAddresses WHERE HospNum = 'H100' "
                                         "ORDER BY SortOrder");
        for (int i = 0; i < r.rowCount(); ++i) got << r.textAt(i, "EmailAddress");
        QCOMPARE(got, stored);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), message.isEmpty() ? 1 : 0);
    }

    // File numbers: a proposed number is taken from the series when the
    // request is saved; a typed number of another patient is refused.
    void fileNumbersOfTheSection() {
        db::execute("UPDATE tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'CT-' WHERE Department = 'CT'");
        db::execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('CT', 'H200', 'CT-9')");
        session().RisSettings.FileNumEntry = true;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        line(1, "CT", "C1", "1");
        // Another patient's number: answered No, the box is emptied.
        tst::ctl<QLineEdit>(*w, "txtFileNumber")->setText("CT-9");
        host_.clear();
        host_.answer(ui::vbNo);
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtFileNumber"), Qt::Key_Return);
        QCOMPARE(host_.lastText(),
                 QString("The File Num. CT-9 is assigned to REYES, ANA . Do you want to use a computer "
                         "generated number?"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFileNumber")->text(), QString());
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFileNumber")->text(), QString("CT-42"));
        // Another workstation takes CT-42 meanwhile: the save takes the next one.
        db::execute("UPDATE tbRadioSetup SET FileNumber = '42' WHERE Department = 'CT'");
        db::execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('CT', 'H300', 'CT-42')");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(db::open("SELECT FileNum FROM tbRadFileNum WHERE HospNum = 'H100'").text("FileNum"), QString("CT-43"));
        QCOMPARE(db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'CT'").text("FileNumber"),
                 QString("43"));
    }

    // Another patient's number: Yes gives the owner's control number plus one
    // in ten digits (in full when longer), No empties the box.
    void anotherPatientsNumberOffersAComputerGeneratedOne_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<qlonglong>("control");
        QTest::addColumn<QString>("box");
        QTest::newRow("No") << int(ui::vbNo) << 57LL << "";
        QTest::newRow("Yes") << int(ui::vbYes) << 57LL << "0000000058";
        QTest::newRow("Yes, eleven digits") << int(ui::vbYes) << 99999999999LL << "100000000000";
    }
    void anotherPatientsNumberOffersAComputerGeneratedOne() {
        QFETCH(int, answer);
        QFETCH(qlonglong, control);
        QFETCH(QString, box);
        db::execute(
            "INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum, ControlNum) VALUES ('XR', 'H200', 'XR-9', ?)",
            {control});
        session().RisSettings.FileNumEntry = true;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        auto* number = tst::ctl<QLineEdit>(*w, "txtFileNumber");
        number->setText("XR-9");
        host_.clear();
        host_.answer(answer);
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(host_.lastText(), QString("The File Num. XR-9 is assigned to REYES, ANA . Do you want to use a "
                                           "computer generated number?"));
        QCOMPARE(number->text(), box);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadFileNum WHERE HospNum = 'H100'"), 0);
    }

    // "..." finds the section's number by the patient's last name: one
    // patient of the name at once, several through the pick list; closing
    // the list keeps the box. "Save" then stores the box's number and moves
    // the series on; another patient's number is refused when answered No.
    void theFileNumberIsFoundByLastNameAndStored_data() {
        QTest::addColumn<bool>("namesake");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("counter");
        QTest::newRow("one patient of the name") << false << ""
                                                 << "XR-5"
                                                 << "XR-5"
                                                 << "42";
        QTest::newRow("another patient's, chosen") << true << "XR-6"
                                                   << "XR-6"
                                                   << "XR-5"
                                                   << "41";
        QTest::newRow("list closed, typed number kept") << true << ""
                                                        << "XR-90"
                                                        << "XR-90"
                                                        << "42";
    }
    void theFileNumberIsFoundByLastNameAndStored() {
        QFETCH(bool, namesake);
        QFETCH(QString, pick);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, counter);
        db::execute("UPDATE tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-' WHERE Department = 'XR'");
        optest::fileNumbersByLastName(namesake);
        session().RisSettings.FileNumEntry = true;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        auto* number = tst::ctl<QLineEdit>(*w, "txtFileNumber");
        number->setText("XR-90");
        QStringList listed;
        bool listShown = false;
        host_.clear();
        host_.onModal(lt::pickFromList(pick, listShown, listed));
        tst::ctl<QPushButton>(*w, "cmdFileNum")->click();
        QCOMPARE(number->text(), shown);
        QCOMPARE(listShown, namesake);
        if (namesake) QCOMPARE(listed, QStringList({"XR-5", "XR-6"}));
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));

        host_.answer(ui::vbNo);
        tst::ctl<QPushButton>(*w, "cmdSaveFileNum")->click();
        QCOMPARE(host_.lastText(), stored == shown ? QString("File Number Saved!")
                                                   : QString("The File Num. XR-6 is assigned to DELA CRUZ, MARIA S. Do "
                                                             "you want to use a computer generated number?"));
        QCOMPARE(
            db::open("SELECT FileNum FROM tbRadFileNum WHERE RevenueID = 'XR' AND HospNum = 'H100'").text("FileNum"),
            stored);
        QCOMPARE(db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'").text("FileNumber"), counter);
    }

    // "*New" in a section without a series asks whether to generate again
    // (again while there is none); No cancels with both buttons usable.
    void aNewNumberWithoutASeriesAsks_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("No") << QList<int>{ui::vbNo};
        QTest::newRow("Yes, then No") << QList<int>{ui::vbYes, ui::vbNo};
    }
    void aNewNumberWithoutASeriesAsks() {
        QFETCH(QList<int>, answers);
        session().RisSettings.FileNumEntry = true;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        db::execute("DELETE FROM tbRadioSetup WHERE Department = 'XR'");
        host_.clear();
        for (int a : answers) host_.answer(a);
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        QCOMPARE(host_.shown.size(), answers.size() + 1);
        for (int i = 0; i < answers.size(); ++i) {
            QCOMPARE(host_.shown[i].text, QString("Do you want to generate a new File Number?"));
            QCOMPARE(host_.shown[i].title, QString("Confirmation"));
        }
        QCOMPARE(host_.lastText(), QString("User cancelled the transaction!"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFileNumber")->text(), QString());
        QVERIFY(tst::ctl<QPushButton>(*w, "CmdNewFileNo")->isEnabled());
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdSaveFileNum")->isEnabled());
    }

    // A typed number another patient of the section took since the box was
    // checked refuses the whole save when it is stored.
    void aTypedFileNumberTakenMeanwhileRefusesTheSave() {
        session().RisSettings.FileNumEntry = true;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        line(1, "XR", "X1", "1");
        tst::ctl<QLineEdit>(*w, "txtFileNumber")->setText("XR-7"); // free when typed
        db::execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'H300', 'XR-7')");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host_.lastText().contains("File number XR-7 already belongs to hospital number H300."),
                 qPrintable(host_.lastText()));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(counter("tbXROpd"), QString("100"));
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadFileNum WHERE HospNum = 'H100'"), 0);
        QVERIFY(frmInPatient::isLoaded());
    }

    // With films and supplies through stock cards, an exam's standard supplies
    // come with its line and leave stock when the line is charged.
    void standardSuppliesLeaveStockWithTheirLine() {
        db::execute("UPDATE tbRadioSetup SET FilmStockCard = '1'");
        db::execute(
            "INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, ItemID, Itemdesc, Quantity, "
            "Location, InventoryCode) VALUES ('XR', 'X1', 'CS', '1001', 'SYRINGE 5CC', '2', '20', 'CS')");
        session().DeptSetup.FilmStockCard = true;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        line(1, "XR", "X1", "1");
        for (int i = 0; i < 8 && grd()->Row() == 1; ++i) QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(grd()->Row(), 2);
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->Rows(), 2);
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, 2), QString("1001"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdSupplies")->TextMatrix(1, 8), QString("1"));
        host_.clear();
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'U1', '')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "U1";
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        const QString remarks =
            db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = 7").text("Remarks");
        session().LogSequence.clear();
        session().LogSequenceEmployee.clear();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // The line's supplies are noted in the activity log with the slip.
        QVERIFY2(remarks.contains("Save supplies from In-Patient Request Entry Form: C100X and X1; "),
                 qPrintable(remarks));
        const db::Recordset stock = db::open("SELECT ItemID, RefNum, Quantity FROM tbInvStockCard");
        QCOMPARE(stock.rowCount(), 1);
        QCOMPARE(stock.text("ItemID"), QString("1001"));
        QCOMPARE(stock.text("RefNum"), QString("C100X"));
        QCOMPARE(stock.toDouble("Quantity"), 2.0);
    }

    // The technologist is picked from the list and saved on the exam's charge (site VX).
    void theTechnologistIsPickedAndSaved() {
        db::execute("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment) "
                    "VALUES ('T5', 'LUNA', 'MARK', 'S', 'IMG')");
        db::execute("INSERT INTO tbRadTechnologist (EmployeeID, Active) VALUES ('T5', 'Y')");
        session().HospitalInfo.ClientName = "VX";
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdRadCode")->isVisible());
        tst::ctl<QLineEdit>(*w, "txtRadTech")->setText("LUN");
        tst::ctl<QPushButton>(*w, "cmdRadCode")->click();
        QVERIFY(tst::ctl<QFrame>(*w, "pctDoctors")->isVisible());
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->Rows(), 2);
        tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->setRow(1);
        emit tst::ctl<grid::FlexGrid>(*w, "grdDoctors")->Click();
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTechID")->text(), QString("T5"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTech")->text(), QString("LUNA, MARK S"));
        QVERIFY(!tst::ctl<QFrame>(*w, "pctDoctors")->isVisible());
        line(1, "XR", "X1", "1");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(db::open("SELECT RadTechID FROM tbRadioCharges WHERE ItemID = 'X1'").text("RadTechID"), QString("T5"));
    }

    // Send for Payment: every coded line under one assessment number, each
    // line's own ward request marked with it.
    void sendingForPaymentMarksEachLinesWardRequest() {
        tst::TestDb::exec(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount) VALUES ('N1', '7001', 'X1', 'XR', 350.50);\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount) VALUES ('N2', '7001', 'C1', 'CT', 4500.25);\n");
        line(1, "XR", "X1", "2");
        line(2, "CT", "C1", "1");
        grd()->setTextMatrix(1, 29, "N1");
        grd()->setTextMatrix(2, 29, "N2");
        tst::ctl<QPushButton>(*w, "cmdSendPayment")->show();
        host_.clear();
        host_.answer(ui::vbYes);
        tst::ctl<QPushButton>(*w, "cmdSendPayment")->click();
        QCOMPARE(host_.shown.first().text, QString("Payment will be made first in the cashier before the patient will "
                                                   "undergo this exam or procedure. Do you want to proceed?"));
        QCOMPARE(host_.shown.size(), 1);
        // Each exam line, and the reader's fee each carries (its reader "0").
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbCashAssessment WHERE RefNum = 'CT1'"), 4);
        const db::Recordset a = db::open("SELECT RefNum, ItemID, IdNum, HospNum FROM tbCashAssessment "
                                         "WHERE RevenueID <> 'MD' ORDER BY ItemID");
        QCOMPARE(a.rowCount(), 2);
        QCOMPARE(a.textAt(0, "RefNum"), QString("CT1"));
        QCOMPARE(a.textAt(1, "RefNum"), QString("CT1"));
        QCOMPARE(a.textAt(0, "IdNum"), QString("7001"));
        QCOMPARE(savetest::rows(
                     "SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum = 'CT1' AND RecordStatus = 'X'"),
                 2);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), 0);
        QCOMPARE(savetest::rows(
                     "SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = 'ASSESSMENT ENTRY; HOSPNUM:H100'"),
                 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmInPatient::isLoaded());
    }

    void sendingAnEmptyRequestTakesNoNumber() {
        tst::ctl<QPushButton>(*w, "cmdSendPayment")->show();
        host_.clear();
        host_.answer(ui::vbYes);
        tst::ctl<QPushButton>(*w, "cmdSendPayment")->click();
        QCOMPARE(host_.lastText(), QString("There are no entries to be saved."));
        QCOMPARE(db::open("SELECT AssessmentNum FROM tbAssessmentNum").valueAt(0, 0).toInt(), 1);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbCashAssessment"), 0);
        QVERIFY(frmInPatient::isLoaded());
    }

    // Two workstations taking an assessment number at the same time: the
    // second waits for the first's transaction and gets the next number.
    void twoConnectionsGetDistinctAssessmentNumbers() {
        cleanup();
        db::Connection& first = tst::TestDb::freshFile();
        optest::assessmentCounterRow();
        session().CurrentRevenueID = "XR";
        QString other;
        db::Transaction t(first);
        const QString mine = charging::GetNextAssessmentNum(first);
        const QString failure =
            tst::TestDb::secondWorkstation(t, [&](db::Connection& c) { other = charging::GetNextAssessmentNum(c); });
        QCOMPARE(failure, QString());
        QCOMPARE(QStringList({mine, other}), QStringList({"XR1", "XR2"}));
        QCOMPARE(db::open("SELECT AssessmentNum FROM tbAssessmentNum").valueAt(0, 0).toInt(), 3);
    }

    // Lines the patient may no longer be charged (placed under cash basis
    // after they were entered) are named before the rest is saved: "No"
    // keeps everything in the window, "Yes" saves the other lines only.
    void linesLeftOutAreNamedFirst_data() {
        QTest::addColumn<bool>("withCT"); // a CT line besides the refused X-ray line
        QTest::addColumn<int>("answer"); // to the question; 0: no question expected
        QTest::addColumn<int>("charges"); // tbRadioCharges rows written
        QTest::newRow("some left out, saved") << true << int(ui::vbYes) << 1;
        QTest::newRow("some left out, not saved") << true << int(ui::vbNo) << 0;
        QTest::newRow("every line left out") << false << 0 << 0;
    }
    void linesLeftOutAreNamedFirst() {
        QFETCH(bool, withCT);
        QFETCH(int, answer);
        QFETCH(int, charges);
        session().RisSettings.Setting49 = "1";
        line(1, "XR", "X1", "1");
        if (withCT) line(2, "CT", "C1", "1");
        db::execute("INSERT INTO tbPatient2 (IdNum, OkeyXRay) VALUES ('7001', '0')");
        host_.clear();
        if (answer) host_.answer(answer);
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        session().RisSettings.Setting49 = "0";
        QVERIFY(!host_.shown.isEmpty());
        QVERIFY2(host_.shown.first().text.contains("CHEST PA"), qPrintable(host_.shown.first().text));
        QVERIFY(!host_.shown.first().text.contains("CT BRAIN PLAIN"));
        QCOMPARE(host_.pendingAnswers(), 0);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges"), charges);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbRadioCharges WHERE ItemID = 'X1'"), 0);
        QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), charges);
        if (charges) {
            QCOMPARE(db::open("SELECT ItemID FROM tbRadioCharges").text("ItemID"), QString("C1"));
            QCOMPARE(counter("tbCTOpd"), QString("501")); // the section current when the save began
        } else {
            // Nothing saved, no number taken: the lines stay as entered.
            QCOMPARE(counter("tbXROpd"), QString("100"));
            QCOMPARE(counter("tbCTOpd"), QString("500"));
            QVERIFY(frmInPatient::isLoaded());
            QCOMPARE(grd()->TextMatrix(1, 2), QString("X1"));
            QCOMPARE(grd()->TextMatrix(1, 1), QString("XR"));
        }
    }

    // The charge rows and the audit row name one user: the one the save
    // confirmed, or the logged-in user when no confirmation was asked (Save
    // and Print at DROMEK by a six-character code), never an earlier
    // confirmation left in the session.
    void rowsCarryTheUserTheSaveConfirmed_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("asked"); // the password dialog is expected
        QTest::addColumn<QString>("actor");
        QTest::newRow("save") << "" << false << true << "AD1";
        QTest::newRow("save and print") << "" << true << true << "AD1";
        QTest::newRow("DROMEK save") << "DROMEK" << false << true << "AD1";
        QTest::newRow("DROMEK save and print, six characters") << "DROMEK" << true << false << "TECH06";
    }
    void rowsCarryTheUserTheSaveConfirmed() {
        QFETCH(QString, site);
        QFETCH(bool, print);
        QFETCH(bool, asked);
        QFETCH(QString, actor);
        tst::TestDb::exec(
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
            "VALUES ('TECH06', 'SIX', 'TECH', 'IMG', '{SCRAMBLE:t6}', '');\n"
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
            "VALUES ('AD1', 'ADMIN', 'ONE', 'IMG', '{SCRAMBLE:ad1}', '');\n");
        tst::TestDb::loginAs("TECH06", "t6");
        line(1, "XR", "X1", "1");
        Session& s = session();
        s.HospitalInfo.ClientName = site;
        s.DeptSetup.LoginID = true;
        s.VerifiedEmployeeID = "OLD99"; // an earlier confirmation
        host_.clear();
        int dialogs = 0;
        if (asked) sectst::answerPassword(host_, "AD1", "ad1");
        else
            host_.onModal([&](QDialog*) {
                ++dialogs;
                return 0;
            });
        (print ? tst::ctl<QPushButton>(*w, "cmdPrint") : tst::ctl<QPushButton>(*w, "cmdSave"))->click();
        s.DeptSetup.LoginID = false;
        s.HospitalInfo.ClientName.clear();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(dialogs, 0);
        const db::Recordset c = db::open("SELECT UserID FROM tbRadioCharges WHERE ItemID = 'X1'");
        QCOMPARE(c.rowCount(), 1);
        QCOMPARE(c.text("UserID"), actor);
        const db::Recordset a =
            db::open("SELECT EmployeeID FROM tbBuildUserUpdateLog WHERE Remarks LIKE '%IDNUM:7001'");
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(a.text("EmployeeID"), actor);
    }

    // Send for Payment with LoginID on asks the override; the assessment
    // lines and the audit row carry the confirmed user, and a refusal sends nothing.
    void sendingForPaymentActsAsTheConfirmedUser_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }
    void sendingForPaymentActsAsTheConfirmedUser() {
        QFETCH(bool, confirmed);
        tst::TestDb::exec(
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
            "VALUES ('AD1', 'ADMIN', 'ONE', 'IMG', '{SCRAMBLE:ad1}', '');\n");
        line(1, "XR", "X1", "1");
        tst::ctl<QPushButton>(*w, "cmdSendPayment")->show();
        Session& s = session();
        s.DeptSetup.LoginID = true;
        s.VerifiedEmployeeID = "OLD99";
        host_.clear();
        host_.answer(ui::vbYes);
        int dialogs = 0;
        if (confirmed) {
            sectst::answerPassword(host_, "AD1", "ad1");
        } else {
            host_.onModal([&](QDialog*) {
                ++dialogs;
                return 0;
            });
        }
        tst::ctl<QPushButton>(*w, "cmdSendPayment")->click();
        s.DeptSetup.LoginID = false;
        if (!confirmed) {
            QCOMPARE(dialogs, 1);
            QCOMPARE(host_.lastText(), QString("Access denied!"));
            QCOMPARE(savetest::rows("SELECT COUNT(*) FROM tbCashAssessment"), 0);
            QCOMPARE(db::open("SELECT AssessmentNum FROM tbAssessmentNum").valueAt(0, 0).toInt(), 1);
            QVERIFY(frmInPatient::isLoaded());
            return;
        }
        QCOMPARE(host_.shown.size(), 1); // the payment question only
        const db::Recordset a = db::open("SELECT UserID FROM tbCashAssessment WHERE ItemID = 'X1'");
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(a.text("UserID"), QString("AD1"));
        QCOMPARE(
            db::open("SELECT EmployeeID FROM tbBuildUserUpdateLog WHERE Remarks = 'ASSESSMENT ENTRY; HOSPNUM:H100'")
                .text("EmployeeID"),
            QString("AD1"));
    }

    // Checks that stop a save before anything is written.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("print"); // Save & Print rather than Save
        QTest::addColumn<QString>("message");
        QTest::newRow("no coded line") << "empty" << false << "There are no entries to be saved.";
        QTest::newRow("lines without codes") << "names only" << false << "There are no entries to be saved.";
        QTest::newRow("zero quantity") << "zero quantity" << false << "Enter the quantity for CHEST PA.";
        QTest::newRow("no doctor") << "no doctor" << false << "Pls verify the doctor name.";
        QTest::newRow("no doctor, printing") << "no doctor" << true << "Pls verify the doctor name.";
        // Save & Print checks the doctor's code first; Save leaves it to the save's own check.
        QTest::newRow("unknown doctor code, printing") << "unknown doctor" << true << "Pls verify the doctor code.";
        QTest::newRow("unknown doctor code") << "unknown doctor" << false << "Please enter patient's requesting doctor";
        QTest::newRow("cash basis of a line's section") << "cash basis" << false
                                                        << "Patient has been placed under cash basis. "
                                                           "Please contact the credit and collections officer.";
    }
    void refusalsWriteNothing() {
        QFETCH(QString, setup);
        QFETCH(bool, print);
        QFETCH(QString, message);
        if (setup == "names only") {
            grd()->setTextMatrix(1, 1, "XR");
            grd()->setTextMatrix(1, 3, "CHEST PA");
            grd()->setTextMatrix(1, 5, "1");
        } else if (setup != "empty") {
            line(1, "XR", "X1", "1");
            if (setup == "zero quantity") grd()->setTextMatrix(1, 5, "0");
            if (setup == "no doctor") tst::ctl<QLineEdit>(*w, "txtDoctor")->clear();
            if (setup == "unknown doctor") tst::ctl<QLineEdit>(*w, "txtDoctorID")->setText("NOSUCH");
            if (setup == "cash basis") db::execute("INSERT INTO tbPatient2 (IdNum, OkeyXRay) VALUES ('7001', 'False')");
        }
        host_.clear();
        (print ? tst::ctl<QPushButton>(*w, "cmdPrint") : tst::ctl<QPushButton>(*w, "cmdSave"))->click();
        QCOMPARE(host_.lastText(), message);
        QVERIFY(frmInPatient::isLoaded());
        for (const char* t : {"tbRadioCharges", "tbVizivedurRequests", "tbBuildUserUpdateLog"})
            QVERIFY2(savetest::rows(QString("SELECT COUNT(*) FROM %1").arg(t)) == 0, t);
        QCOMPARE(counter("tbXROpd"), QString("100"));
        QCOMPARE(counter("tbCTOpd"), QString("500"));
    }

private:
    // Ten lines alternating X-ray and CT under unified sections, once the
    // statements are prepared: the doctor with the sections (1), the
    // transaction (2), the request numbers with the server's time, the slip
    // number, the user's sections and the sections' numbers with their
    // set-up rows (2), and the held rows with the activity log's remarks,
    // which wait with them (PostgreSQL: one statement; SQLite: one a table
    // and the remarks' UPDATE).
    static constexpr int kTwoSectionSaveBound = 8;
};

RIS_TEST(TstInPatientSave)
#include "tst_inpatientsave.moc"
