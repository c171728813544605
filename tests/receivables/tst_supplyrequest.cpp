// The pharmacy and central-supply request windows driven as a user would:
// a patient accepted or refused by the checks, items entered by code,
// dosage and quantity against the stock on hand, and the save of every
// complete row into the nurses' log book in one transaction.
#include "charging/inpatientfixture.h"
#include "support/testrunner.h"

#include <db/procedures.h>
#include <platform/grid/flexgrid.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <receivables/frmCSEntry.h>
#include <receivables/frmPHEntry.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using receivables::frmCSEntry;
using receivables::frmPHEntry;
using receivables::SupplyRequestEntry;

// Drives the pharmacy and central-supply windows through their common base pointer; init rebuilds
// the data and installs the scripted host before each test function, and cleanup unloads every
// form afterwards.
class TstSupplyRequest : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // Set by open() to the chosen window's single instance, and every helper reads it, so open()
    // must come before any of them.
    SupplyRequestEntry* w = nullptr;

    // Looks a control up by object name and aborts the whole run with qFatal when it is missing,
    // so callers never receive null.
    template <class T> T* child(const char* name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    QLineEdit* entry() { return child<QLineEdit>("txtEntry"); }
    FlexGrid* grid() { return child<FlexGrid>("mshflexEntry"); }
    QString cell(int row, int col) { return grid()->TextMatrix(row, col); }

    // With pharmacy true the pharmacy window is opened, otherwise the central-supply one.
    void open(bool pharmacy) {
        if (pharmacy) w = &frmPHEntry::instance();
        else w = &frmCSEntry::instance();
        w->show();
    }
    // Types a patient's name or number with the patient type chosen and presses Enter.
    void findPatient(const QString& text, bool outPatient) {
        // Here optType_1 is used as out-patient and optType_2 as admitted; the type is chosen
        // before the Enter that starts the search.
        child<QRadioButton>(outPatient ? "optType_1" : "optType_2")->setChecked(true);
        QLineEdit* name = child<QLineEdit>("txtPname");
        // The field is cleared first so the typed text replaces an earlier patient's instead of
        // extending it.
        name->clear();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    }
    // Types into the cell editor where it stands and confirms with Enter.
    void type(const QString& text) {
        // Fails with the grid's current row and column when no editor is shown, for instance after
        // a refusal or once the cursor has moved out of the editable cells.
        QVERIFY2(entry()->isVisible(), qPrintable(QString("no editor at %1,%2").arg(grid()->Row()).arg(grid()->Col())));
        entry()->clear();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    // Two complete rows (one of each medicine, dosage TID, quantity 1); the editor then stands on
    // row 3.
    void enterTwoMedicines() {
        // Each row takes four confirmations: code, dosage, quantity 1 and empty remarks. The last
        // one moves the editor to the next row, so after two items the grid has 4 rows (header,
        // two items and one blank).
        for (const char* code : {"2001", "2002"}) {
            type(code);
            type("TID");
            type("1");
            type("");
        }
    }
    // The condition is pasted into the SQL text as given; the default 1 = 1 counts every log-book
    // row.
    int logRows(const QString& where = "1 = 1") {
        return db::open("SELECT COUNT(*) FROM tbNurseLogbook WHERE " + where).valueAt(0, 0).toInt();
    }
    QStringList messages() {
        QStringList texts;
        for (const auto& m : host_.shown) texts << m.text;
        return texts;
    }

private slots:
    // Runs before every test function. On top of the department and admission fixtures it adds:
    // doctor D7 as attending of 7001, dosages TID (frequency 3) and Q2H (frequency 12), items 2001
    // and 2002 as active, 2003 with Status 1 (refused as inactive below), and stock of 10, 100 and
    // 50 in location 20, plus 5002 with 300 in location 21.
    void init() {
        optest::freshDepartment();
        ipwindow::admissions();
        tst::TestDb::exec("UPDATE tbPatient SET AttendingDR1 = 'D7' WHERE IdNum = '7001';\n"
                          "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D7', "
                          "'SANTOS', 'ANA', 'M');\n"
                          "INSERT INTO tbCoDosage (DosageID, Dosage, Frequency) VALUES ('TID', 'THREE TIMES A "
                          "DAY', '3');\n"
                          "INSERT INTO tbCoDosage (DosageID, Dosage, Frequency) VALUES ('Q2H', 'EVERY TWO "
                          "HOURS', '12');\n"
                          "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('2001', 'PARACETAMOL 500MG "
                          "TAB');\n"
                          "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('2002', 'VITAMIN C 500MG "
                          "TAB');\n"
                          "INSERT INTO tbInvMaster (ItemID, Description, Status) VALUES ('2003', 'ASPIRIN 80MG "
                          "TAB', '1');\n"
                          "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('5002', 'SYRINGE 10CC');\n"
                          "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                          "VALUES ('2001', '20', 10, 5.25, 6);\n"
                          "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                          "VALUES ('2002', '20', 100, 2.10, 2.50);\n"
                          "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                          "VALUES ('2003', '20', 50, 1, 1);\n"
                          "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                          "VALUES ('5002', '21', 300, 12.50, 15);\n"
                          // Out-patient visits: V600A open with its doctor, V700A revoked, V800A under cash
                          // basis.
                          "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES ('H600', "
                          "'LIM', 'ROSA', 'T', 'F');\n"
                          "INSERT INTO tbOutPatient (IdNum, HospNum, DoctorID1) VALUES ('V600A', 'H600', 'D7');\n"
                          "INSERT INTO tbOutPatient (IdNum, HospNum, OPDStatus) VALUES ('V700A', 'H600', 'R');\n"
                          "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('V800A', 'H600');\n"
                          "INSERT INTO tbPatient2 (IdNum, AskCashbasis) VALUES ('V800A', '1');\n");
        // New drug and code-search objects on the session for each test, so no state is carried
        // over from the previous one.
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        session().CodeSearch = std::make_shared<suite::clsCodeSearch>();
        // The host's recorded messages are cleared so each test starts with an empty list.
        ui::setHost(&host_);
        host_.clear();
    }
    // Runs after every test function; the posted DeferredDelete events are sent at once so windows
    // scheduled for deletion are destroyed before the next test asks for an instance.
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        // An invalid QDateTime clears any fixed server time, so the next test starts without one.
        db::Connection::setServerNowForTests(QDateTime());
    }

    // An admitted patient's pharmacy request: each item by code, its dosage
    // (whose frequency becomes the quantity), a quantity and remarks; the
    // save writes one log-book row per item with the request's one time.
    void aPharmacyRequestIsSavedWithEveryRow() {
        // The grid stays disabled until a patient has been accepted.
        open(true);
        QVERIFY(!grid()->isEnabled());
        findPatient("7001", false);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // These values come from the admission fixture for 7001.
        QCOMPARE(child<QLineEdit>("txtHospNum")->text(), QString("H100"));
        QCOMPARE(child<QLineEdit>("txtRoomNo")->text(), QString("C"));
        QCOMPARE(child<QLineEdit>("txtPname")->text(), QString("DELA CRUZ, JUANP"));
        QVERIFY(grid()->isEnabled());

        // The code fills the description and the in-patient unit price 5.25, and the editor skips
        // ahead to the dosage column.
        type("2001");
        QCOMPARE(cell(1, 2), QString("PARACETAMOL 500MG TAB"));
        QCOMPARE(cell(1, 5), QString("5.25"));
        QCOMPARE(grid()->Col(), 3); // the description is skipped now
        // TID has frequency 3, which becomes the quantity, so the amount is 3 × 5.25 = 15.75; a
        // complete row also appends the next blank row, making 3 rows.
        type("TID");
        QCOMPARE(cell(1, 3), QString("TID"));
        QCOMPARE(cell(1, 4), QString("3"));
        QCOMPARE(cell(1, 5), QString("15.75"));
        QCOMPARE(grid()->Rows(), 3); // the complete row opened the next one
        // A typed quantity replaces the frequency's: 4 × 5.25 = 21, and the editor moves on to the
        // remarks column.
        type("4");
        QCOMPARE(cell(1, 5), QString("21"));
        QCOMPARE(grid()->Col(), 6);
        // Remarks are stored upper-cased, and Enter on them moves the editor to column 1 of the
        // next row.
        type("after meals");
        QCOMPARE(cell(1, 6), QString("AFTER MEALS"));
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 1);

        // A second 2001 in the same request is refused with a message and leaves the cell empty,
        // with the editor still in place.
        type("2001"); // the same item twice in one request
        QCOMPARE(host_.lastText(), QString("Can't Request the Same Medicine!"));
        QCOMPARE(cell(2, 1), QString());
        // The messages are cleared so the check at the end of this block sees only what the second
        // item raised.
        host_.clear();
        type("2002");
        type("TID");
        type("2");
        // Here 2 × 2.10 = 4.2; the blank row appended after it is numbered 3 in column 0, which
        // may be padded, hence the trim.
        QCOMPARE(cell(2, 5), QString("4.2"));
        QCOMPARE(grid()->Rows(), 4);
        QCOMPARE(cell(3, 0).trimmed(), QString("3"));
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));

        // cmdMedOption_0 is Save; a successful save shows no message and unloads the window.
        child<QPushButton>("cmdMedOption_0")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QVERIFY(!frmPHEntry::isLoaded());
        // Ordering by ItemID makes row 0 the 2001 item and row 1 the 2002 item.
        db::Recordset r = db::open("SELECT HospNum, IdNum, PatientType, ItemID, Amount, Quantity, Dosage, RevenueID, "
                                   "ChargeRevenueID, "
                                   "DoctorID, UserID, Remarks, Description, RequestingRevenueID, ItemFlag, RequestDate "
                                   "FROM tbNurseLogbook ORDER BY ItemID");
        QCOMPARE(r.rowCount(), 2);
        const QStringList fields{"HospNum", "IdNum",     "PatientType",     "ItemID",
                                 "Dosage",  "RevenueID", "ChargeRevenueID", "DoctorID",
                                 "UserID",  "Remarks",   "Description",     "RequestingRevenueID",
                                 "ItemFlag"};
        // Both rows carry PH as revenue and charge revenue and XR as the requesting department;
        // the second row's empty remarks are stored as an empty text.
        const QList<QStringList> expected{
            {"H100", "7001", "I", "2001", "TID", "PH", "PH", "D7", "U1", "AFTER MEALS", "PARACETAMOL 500MG TAB", "XR",
             "0"},
            {"H100", "7001", "I", "2002", "TID", "PH", "PH", "D7", "U1", "", "VITAMIN C 500MG TAB", "XR", "0"}};
        for (int row = 0; row < 2; ++row) {
            for (int f = 0; f < fields.size(); ++f) QCOMPARE(r.textAt(row, fields[f]), expected[row][f]);
            // The named-field readers below use the current position, whereas textAt takes the row
            // index, so the position is moved first.
            r.setPosition(row);
            // Both rows carry the same request time.
            QCOMPARE(r.toDateTime("RequestDate"), QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
            // Amounts are compared as two-decimal text through Money: 21.00 and 4.20.
            QCOMPARE(platform::Money::fromVariant(r.value("Amount")).toFixed(2), QStringList({"21.00", "4.20"})[row]);
            QCOMPARE(r.toDouble("Quantity"), QList<double>({4, 2})[row]);
        }

        // An item still pending in the log book for the patient is asked about first.
        open(true);
        findPatient("7001", false);
        host_.answer(ui::vbCancel);
        type("2001");
        // The message text begins with a space, which startsWith has to match.
        QVERIFY2(host_.lastText().startsWith(" The Item is already requested at "), qPrintable(host_.lastText()));
        QCOMPARE(cell(1, 1), QString());
        QCOMPARE(cell(1, 2), QString());
    }

    // The stock on hand bounds every quantity, the typed one and the one a
    // dosage's frequency gives; a refused quantity leaves the row incomplete.
    void quantitiesAreCheckedAgainstTheStock_data() {
        // An empty quantity means none is typed, and an empty message means none is expected.
        QTest::addColumn<QString>("dosage");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantityCell");
        QTest::addColumn<QString>("amountCell");
        const QString above = "Available stockOnhand for this item is : (10) \n Please enter "
                              "quantity not greater than the stock onhand";
        // clang-format off
        QTest::newRow("the whole stock")   << "TID" << "10"  << ""    << "10" << "52.5";
        QTest::newRow("one above the stock") << "TID" << "11" << above << "3" << "15.75";
        QTest::newRow("zero") << "TID" << "0" << "Quantity should be greater than zero!" << "3" << "15.75";
        QTest::newRow("a fraction counts its whole part") << "TID" << "1/2" << "" << "1/2" << "5.25";
        QTest::newRow("a frequency above the stock") << "Q2H" << "" << above << "" << "5.25";
        // clang-format on
    }
    void quantitiesAreCheckedAgainstTheStock() {
        QFETCH(QString, dosage);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, quantityCell);
        QFETCH(QString, amountCell);
        open(true);
        findPatient("7001", false);
        type("2001");
        type(dosage);
        // The Q2H row types no quantity, so its message comes from the dosage step alone.
        if (!quantity.isEmpty()) type(quantity);
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(cell(1, 4), quantityCell);
        QCOMPARE(cell(1, 5), amountCell);
        // After a refusal the grid has 3 rows if the dosage had already completed the row, and 2
        // if the quantity stayed empty and the row never completed.
        if (!message.isEmpty()) QCOMPARE(grid()->Rows(), quantityCell.isEmpty() ? 2 : 3);
        // An item out of stock from the pick list, and an inactive one, never enter a row.
        host_.clear();
        // The stock is emptied after the window has loaded, so the refusal shows that stock is
        // read when the item is entered.
        db::execute("UPDATE tbInvent SET OnHand = 0 WHERE ItemID = '2002'");
        // The editor is moved to column 1 of the last, blank row so the next codes go into a new
        // row.
        grid()->setRow(grid()->Rows() - 1);
        grid()->setCol(1);
        // Answers the modal pick list that the text VIT brings up in this test by selecting the
        // 2002 row of grdSelect and clicking cmdSelect.
        host_.onModal([](QDialog* d) {
            auto* list = d->findChild<FlexGrid*>("grdSelect");
            for (int r = 1; r < list->Rows(); ++r)
                if (list->TextMatrix(r, 1) == "2002") list->setRow(r);
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        type("VIT");
        QCOMPARE(host_.lastText(), QString("No stock available for this code!"));
        // Item 2003 has Status 1 from init and is refused as inactive.
        type("2003");
        QCOMPARE(host_.lastText(), QString("Record is inactive...please reenter..."));
        QVERIFY(cell(grid()->Row(), 1) != "2002" && cell(grid()->Row(), 1) != "2003");
    }

    // The patient checks: a closed bill, cash basis and a revoked visit
    // refuse the patient; nothing of him stays usable, and Save writes nothing.
    void patientsAreCheckedBeforeTheyAreAccepted_data() {
        // closeBills sets a billing date on every out-patient visit; title is the expected caption
        // of the last message.
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("outPatient");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("closeBills");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString closed = "Cannot post charges because the patient's account has already been closed. \nPlease "
                               "contact BILLING DEPARTMENT for further instructions.";
        const QString cash = "Cannot post charges because the patient's account has been made under cash basis. ";
        // The pharmacy lists every visit: the closed one is the only one left.
        // clang-format off
        QTest::newRow("pharmacy, closed bill") << true << true << ""
            << "DELETE FROM tbOutPatient WHERE IdNum <> 'V600A'" << true << closed << "Closed Bill";
        QTest::newRow("central supply, out-patient on cash basis") << false << true << "V800A"
            << "" << false << cash << "Message";
        QTest::newRow("central supply, revoked visit") << false << true << "V700A"
            << "" << false << "Patient's Registration is Revoked." << "Message";
        QTest::newRow("central supply, admission on cash basis") << false << false << "7002"
            << "UPDATE tbPatient2 SET AskCashbasis = '1' WHERE IdNum = '7002'" << false
            << "Patient's account has been placed under cash basis." << "Message";
        // OkeyPH 0 in tbPatient2 is the fixture that makes the central supply call 7002's
        // neighbour 7001 closed.
        QTest::newRow("central supply, admission closed") << false << false << "7001"
            << "INSERT INTO tbPatient2 (IdNum, OkeyPH) VALUES ('7001', '0')" << false
            << "Patient's account has already been closed." << "Message";
        // The open visit is accepted with no message at all.
        QTest::newRow("central supply, open visit") << false << true << "V600A" << "" << false << "" << "";
        // clang-format on
    }
    void patientsAreCheckedBeforeTheyAreAccepted() {
        QFETCH(bool, pharmacy);
        QFETCH(bool, outPatient);
        QFETCH(QString, patient);
        QFETCH(QString, fixture);
        QFETCH(bool, closeBills);
        QFETCH(QString, message);
        QFETCH(QString, title);
        if (!fixture.isEmpty()) db::execute(fixture);
        // There is no WHERE clause, so every out-patient visit gets the billing date.
        if (closeBills)
            db::execute("UPDATE tbOutPatient SET BillingDate = ?", {QDateTime(QDate(2026, 12, 11), QTime(16, 0))});
        open(pharmacy);
        findPatient(patient, outPatient);
        QCOMPARE(host_.lastText(), message);
        if (message.isEmpty()) {
            // An accepted out-patient shows room OPD and the name built from tbMaster's H600 row.
            QCOMPARE(child<QLineEdit>("txtIdNum")->text(), patient);
            QCOMPARE(child<QLineEdit>("txtRoomNo")->text(), QString("OPD"));
            QCOMPARE(child<QLineEdit>("txtPname")->text(), QString("LIM , ROSA T"));
            QVERIFY(grid()->isEnabled());
            QVERIFY(child<QGroupBox>("fmeItemList")->isEnabled());
            QVERIFY(child<QPushButton>("cmdMedOption_0")->isEnabled());
            return;
        }
        // On refusal the identifying fields are cleared and the grid is disabled.
        QCOMPARE(host_.shown.last().title, title);
        QCOMPARE(child<QLineEdit>("txtIdNum")->text(), QString());
        QCOMPARE(child<QLineEdit>("txtHospNum")->text(), QString());
        QVERIFY(!grid()->isEnabled());
        // Only the pharmacy window leaves Save enabled; pressing it there only reports that no
        // patient is selected, and the window stays loaded.
        QCOMPARE(child<QPushButton>("cmdMedOption_0")->isEnabled(), pharmacy);
        if (pharmacy) {
            host_.clear();
            child<QPushButton>("cmdMedOption_0")->click();
            QCOMPARE(host_.lastText(), QString("No patient selected. Type the patient's name and press Enter."));
            QVERIFY(frmPHEntry::isLoaded());
        }
        QCOMPARE(logRows(), 0);
    }

    // A save with nothing to write says so and keeps the window with what
    // was typed: no patient, or no complete item (a half-filled one is not
    // sent). Nothing is written.
    void aSaveWithNothingToWriteIsSaid_data() {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        const QString noPatient = "No patient selected. Type the patient's name and press Enter.";
        const QString noItem = "There is no complete item to save.";
        QTest::newRow("pharmacy, no patient") << true << ""
                                              << "" << noPatient;
        QTest::newRow("pharmacy, no item") << true << "7001"
                                           << "" << noItem;
        QTest::newRow("pharmacy, an item without its dosage") << true << "7001"
                                                              << "2001" << noItem;
        QTest::newRow("central supply, no item") << false << "7001"
                                                 << "" << noItem;
    }
    void aSaveWithNothingToWriteIsSaid() {
        QFETCH(bool, pharmacy);
        QFETCH(QString, patient);
        QFETCH(QString, item);
        QFETCH(QString, message);
        open(pharmacy);
        // The patient search and the item are each skipped when empty; 2001 alone leaves a row
        // with no dosage.
        if (!patient.isEmpty()) findPatient(patient, false);
        if (!item.isEmpty()) type(item);
        host_.clear();
        child<QPushButton>("cmdMedOption_0")->click();
        QCOMPARE(host_.lastText(), message);
        // Exactly one message is shown, and whatever was typed stays in row 1.
        QCOMPARE(host_.shown.size(), 1);
        QVERIFY(pharmacy ? frmPHEntry::isLoaded() : frmCSEntry::isLoaded());
        QCOMPARE(cell(1, 1), item);
        QCOMPARE(logRows(), 0);
    }

    // A central-supply request: the item's code leads straight to the
    // quantity; the amount is the quantity at the in-patient or out-patient
    // selling price; no dosage is written.
    void aCentralSupplyRequestIsSaved_data() {
        // The amount is quantity 2 at the in-patient price 12.50 = 25.00, or at the out-patient
        // price 15 = 30.00.
        QTest::addColumn<bool>("outPatient");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("amount");
        QTest::newRow("admitted") << false << "7001" << QString("25.00");
        QTest::newRow("out-patient") << true << "V600A" << QString("30.00");
    }
    void aCentralSupplyRequestIsSaved() {
        QFETCH(bool, outPatient);
        QFETCH(QString, patient);
        QFETCH(QString, amount);
        open(false);
        QVERIFY(!child<QGroupBox>("fmeItemList")->isEnabled());
        findPatient(patient, outPatient);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // Both patient types show 12.5 in the price cell, and the editor skips the dosage column
        // straight to the quantity in column 4.
        type("5002");
        QCOMPARE(cell(1, 5), QString("12.5"));
        QCOMPARE(grid()->Col(), 4);
        type("2");
        QCOMPARE(grid()->Col(), 6);
        type("for iv line");
        // The type the patient was accepted as holds, whatever the options show at the save.
        child<QRadioButton>(outPatient ? "optType_2" : "optType_1")->setChecked(true);
        child<QPushButton>("cmdMedOption_0")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QVERIFY(!frmCSEntry::isLoaded());
        const db::Recordset r = db::open("SELECT IdNum, PatientType, ItemID, Amount, Quantity, "
                                         "Dosage, RevenueID, Remarks, DoctorID "
                                         "FROM tbNurseLogbook");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("IdNum"), patient);
        QCOMPARE(r.text("PatientType"), QString(outPatient ? "O" : "I"));
        QCOMPARE(r.text("ItemID"), QString("5002"));
        QCOMPARE(r.text("RevenueID"), QString("CS"));
        QCOMPARE(r.text("Dosage"), QString());
        QCOMPARE(r.text("Remarks"), QString("FOR IV LINE"));
        // D7 is both 7001's attending doctor and V600A's DoctorID1 from init, so both rows expect
        // it.
        QCOMPARE(r.text("DoctorID"), QString("D7"));
        QCOMPARE(platform::Money::fromVariant(r.value("Amount")).toFixed(2), amount);
    }

    // A failure at the last row leaves no row of the request; the window
    // keeps its rows, and the next save writes them all.
    void aFailureAtTheLastRowLeavesNothing() {
        // The registered procedure is kept by value, and the replacement throws on its third call,
        // which is the third row's append; the original is put back further down.
        const db::Procedure original = *db::procedures::find("Nurse_AppendNurseLogBook");
        int calls = 0;
        db::procedures::replace("Nurse_AppendNurseLogBook", [&](db::Connection& c, const QStringList& a) {
            if (++calls == 3) throw db::Error(db::Error::Statement, "disk full");
            return original(c, a);
        });
        open(true);
        findPatient("7001", false);
        enterTwoMedicines();
        // Item 2004 is added after the window has loaded and has no out-patient price.
        db::execute("INSERT INTO tbInvMaster (ItemID, Description) VALUES ('2004', 'CETIRIZINE 10MG TAB')");
        db::execute("INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn) VALUES "
                    "('2004', '20', 5, 8)");
        // No quantity is typed, so TID's 3 (within the stock of 5) completes the row, and the grid
        // reaches 5 rows.
        type("2004");
        type("TID");
        QCOMPARE(grid()->Rows(), 5);
        host_.clear();
        child<QPushButton>("cmdMedOption_0")->click();
        // The message contains two spaces between the prefix and the database error.
        QCOMPARE(host_.lastText(), QString("Error While Saving Pharmacy Requests  disk full"));
        QCOMPARE(calls, 3);
        // Nothing remains in the log book: the two appends made before the failure were undone
        // with the third.
        QCOMPARE(logRows(), 0);
        QVERIFY(frmPHEntry::isLoaded());
        QCOMPARE(cell(3, 1), QString("2004"));

        db::procedures::replace("Nurse_AppendNurseLogBook", original);
        host_.clear();
        child<QPushButton>("cmdMedOption_0")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // The retry writes all three rows, each with its own RequestNum.
        QCOMPARE(logRows(), 3);
        QCOMPARE(db::open("SELECT COUNT(DISTINCT RequestNum) FROM tbNurseLogbook").valueAt(0, 0).toInt(), 3);
    }

    // Delete asks first, removes the current row and numbers the rows again;
    // on an empty row it only says so. Another patient's search empties the
    // rows entered for the first one.
    void rowsAreDeletedAndBelongToOnePatient() {
        open(true);
        findPatient("7001", false);
        enterTwoMedicines();
        QCOMPARE(grid()->Rows(), 4);
        host_.clear();
        // After enterTwoMedicines the current row is the blank third one, so Delete only reports
        // that it has no entries.
        child<QPushButton>("cmdMedOption_2")->click(); // on the empty third row
        QCOMPARE(host_.lastText(), QString("Row cannot be deleted because there are no entries yet."));
        grid()->setRow(1);
        // The Yes answer is queued before the click so the confirmation accepts; row 1 goes, 2002
        // moves up, and the rows are numbered 1 and 2 again.
        host_.answer(ui::vbYes);
        child<QPushButton>("cmdMedOption_2")->click();
        QCOMPARE(host_.lastText(), QString("Are you sure to delete the request?"));
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(cell(1, 1), QString("2002"));
        QCOMPARE(cell(1, 0), QString("1"));
        QCOMPARE(cell(2, 0), QString("2"));

        // Accepting another patient leaves only the header and one blank row, so Save afterwards
        // writes nothing.
        findPatient("7002", false);
        QCOMPARE(child<QLineEdit>("txtIdNum")->text(), QString("7002"));
        QCOMPARE(grid()->Rows(), 2);
        QCOMPARE(cell(1, 1), QString());
        child<QPushButton>("cmdMedOption_0")->click();
        QCOMPARE(logRows(), 0);
    }

    // docs/pharmacy-request.png, when VIZIVEDUR_SCREENSHOT names a folder.
    void screenshot() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        // Leaves one complete row and the 2002 row holding TID's quantity, with the editor on its
        // quantity cell, for the picture.
        open(true);
        findPatient("7001", false);
        type("2001");
        type("TID");
        type("4");
        type("after meals");
        type("2002");
        type("TID");
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + "/pharmacy-request.png"));
    }
};

RIS_TEST(TstSupplyRequest)
#include "tst_supplyrequest.moc"
