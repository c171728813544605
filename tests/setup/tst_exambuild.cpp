// The exam build window: a new exam with its class rates and a result
// format, then priced by the out-patient pricing with its build supplies and
// default film following it; a save keeps the stored supplies exactly (the
// supplies page takes no input); the class-rate view over the
// fourteen classes of each price kind and the reader-fee percentages; a save
// that fails half-way leaves the stored exam as it was.
#include "setuptest.h"
#include "support/testrunner.h"

#include <charging/AssessQueries.h>
#include <charging/ExamPricing.h>
#include <charging/OutPatientQueries.h>
#include <db/procedures.h>
#include <editor/frmBuildFormFormats.h>
#include <platform/grid/celleditor.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <setup/frmExamBuild.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// Drives the exam build window as a user would and checks what it writes, reading the database
// back afterwards. Each test calls open(), which seeds a supplies revenue code, a stocked item, a
// result format and the price-update setting before showing the window. editExam() then selects a
// listed exam and presses Edit. The window's saves are checked through rows() and its wrappers,
// which turn query results into strings for comparison. A new exam is also traced through the
// out-patient pricing, build-supplies and default-film queries. The fixture gives each test a
// fresh database and a scripted host whose queued answers dismiss the window's message boxes.
class TstExamBuild : public st::WindowTest {
    Q_OBJECT

    using W = setup::frmExamBuild;
    static QLineEdit* box(W& w, const QString& name) { return tst::ctl<QLineEdit>(w, name); }
    static void click(W& w, const char* name) { tst::ctl<QAbstractButton>(w, name)->click(); }
    // The supplies page grid; typeInCell works on it together with the txtEntry editor that is
    // laid over its cells.
    static grid::FlexGrid* supplies(W& w) { return tst::ctl<grid::FlexGrid>(w, "grdSupplies"); }
    static grid::GridCellEditor* editor(W& w) { return tst::ctl<grid::GridCellEditor>(w, "txtEntry"); }

    // A supplies revenue code of the X-ray section, stocked at location 20,
    // two stock items there, a result format and the price-update switch on.
    static W& open(const char* updateSwitch = "1") {
        // Written before the window is first taken from instance().
        // newAndEditNeedTheWorkstationSwitch passes "0" here and expects New and Edit to be
        // disabled.
        platform::SaveSetting("QUORRAVIZIVEDUR", "UPDATEPROCPRICE", "ISENABLED", QLatin1String(updateSwitch));
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        // SUP01 is made an active revenue code for the X-ray section. Every supply row inserted
        // later in this file refers to it as its SupplyRevenueID.
        db::execute("INSERT INTO tbCoRevenueCode (RevenueID, Description, ItemName, RecordStatus, "
                    "XRActive) "
                    "VALUES ('SUP01', 'X-RAY SUPPLIES', 'X-RAY SUPPLIES', 'A', 'Y')");
        // Lists SUP01 under the XR section at location 20 with inventory code INV-S, the same
        // location and code the inserted supply rows carry.
        db::execute("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID, "
                    "InvCode, Status) "
                    "VALUES ('XR', 'SUP01', 'X-RAY SUPPLIES', '20', 'INV-S', 'A')");
        db::execute("INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('5002', '20', 50)");
        // FX1 is an active format of XR. The picker in aNewExamIsPricedWithItsSuppliesAndFilm must
        // list it, and the test expects FX1 to be chosen.
        db::execute("INSERT INTO tbRadioFormFormats (FormType, FormDescription, Active, RevenueID) "
                    "VALUES ('FX1', 'CHEST FORMAT', '1', 'XR')");
        W& w = W::instance();
        w.show(); // as the main window shows it; the cell editor lies over the grid
        return w;
    }

    // The picker chooses its first row.
    void pickFirstRow() {
        // The handler must be installed before the button that opens the picker is clicked; the
        // host calls it with the modal dialog it is about to show.
        host->onModal([](QDialog* d) {
            auto* picker = static_cast<editor::frmSearchFormFormats*>(d);
            auto* g = tst::ctl<grid::FlexGrid>(*picker, "grdDispWindow");
            // Row 0 of the grid is its header, as in editExam, so fewer than two rows means the
            // picker lists no format.
            if (g->Rows() < 2) qFatal("the picker lists nothing");
            picker->cmdSelect_Click();
            return 1;
        });
    }

    // Enters a cell as a user does and types into its editor; Enter ends it.
    static void typeInCell(W& w, int row, int col, const QString& text) {
        // The row and column are set first and EnterCell is then emitted by hand, the signal the
        // grid gives when the user enters a cell, which brings up the editor.
        auto* g = supplies(w);
        g->setRow(row);
        g->setCol(col);
        emit g->EnterCell();
        // On failure the message carries the row's texts in columns 1 and 5 and the grid's row and
        // column counts, so a missing editor can be traced to the grid's state.
        QVERIFY2(editor(w)->isVisible(), qPrintable(g->TextMatrix(row, 1) + "/" + g->TextMatrix(row, 5) + "/" +
                                                    QString::number(g->Rows()) + QString::number(g->Cols())));
        // A null text only opens the editor and closes it with Enter. Otherwise the old content is
        // selected first, so the typed keys replace it.
        if (!text.isNull()) {
            editor(w)->selectAll();
            QTest::keyClicks(editor(w), text);
        }
        QTest::keyClick(editor(w), Qt::Key_Return);
    }

    // Each record becomes one line with its fields joined by '|'; no records give an empty string.
    // For example, two supply rows read "SUP01|5001|2|20\nSUP01|5002|3|20".
    static QString rows(const QString& sql, const db::Params& params) {
        QStringList out;
        db::Recordset r = db::open(sql, params);
        for (; !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int i = 0; i < r.fieldCount(); ++i) cells << r.text(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    // Eight columns. For the new exam, rates typed as 1000 + 10·i give RateA = 1000, RateH = 1070
    // (i = 7) and RateN = 1130 (i = 13), hence "SHOULDER AP|XR|A|A|FX1|1000|1070|1130".
    static QString storedExam(const QString& code) {
        return rows("SELECT Description, SectionID, Status, Classification, FORMTYPE, RateA, "
                    "RateH, RateN FROM tbBillExamListing "
                    "WHERE RevenueID = 'XR' AND ItemID = ?",
                    {code});
    }
    // Ordered by ItemID, so the joined text does not depend on the order in which rows were
    // stored.
    static QString storedSupplies(const QString& code) {
        return rows("SELECT SupplyRevenueID, ItemID, Quantity, Location FROM tbRadioExamSupplies "
                    "WHERE RevenueID = 'XR' AND ExamCode = ? ORDER BY ItemID",
                    {code});
    }
    static QString storedFilm(const QString& code) {
        return rows("SELECT FilmCode FROM tbInvDefaultFilm WHERE ItemID = ? AND DepartmentID = 'XR'", {code});
    }
    // The letters 'A' to 'N' name the fourteen class boxes, txtRateA to txtRateN.
    static QStringList classBoxes(W& w) {
        QStringList v;
        for (char c = 'A'; c <= 'N'; ++c) v << box(w, QStringLiteral("txtRate") + QLatin1Char(c))->text();
        return v;
    }
    // Column 1 of grdTable holds the exam code and row 0 is the header. The current row must be
    // set before Edit, which acts on it. A code not listed ends the whole run through qFatal.
    static void editExam(W& w, const QString& code) {
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == code) {
                g->setRow(r);
                click(w, "cmdEdit");
                return;
            }
        qFatal("exam %s is not listed", qPrintable(code));
    }

private slots:
    // A department adds an exam through the window alone; the out-patient
    // pricing then finds it at the class rate the window showed, with its
    // build supplies and default film.
    void aNewExamIsPricedWithItsSuppliesAndFilm_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("rateBox");
        // Each row names a patient and the class box whose rate the pricing must return for him.
        // The HMO patient is inserted by the test itself, with a company of class 'P'.
        QTest::newRow("cash patient: class A") << "9100002"
                                               << "txtRateA";
        QTest::newRow("company patient: class A") << "9100001"
                                                  << "txtRateA";
        QTest::newRow("HMO patient: class H") << "9100099"
                                              << "txtRateH";
    }
    void aNewExamIsPricedWithItsSuppliesAndFilm() {
        QFETCH(QString, idNum);
        QFETCH(QString, rateBox);
        // The company and its admitted patient exist only for the "HMO patient: class H" row, but
        // they are inserted for every row.
        db::execute("INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass) VALUES ('HMO9', "
                    "'DEMO HMO', 'P')");
        db::execute("INSERT INTO tbPatient (IdNum, HospNum, AdmDate, AccountNum) VALUES "
                    "('9100099', 'D0001', '2026-12-01 08:00:00', 'HMO9')");

        auto& x = open();
        // New shows "NEW" as the code until the save. The save is then expected to give the exam
        // the code XR0001.
        click(x, "cmdNew");
        QCOMPARE(box(x, "txtExamID")->text(), QString("NEW"));
        box(x, "txtExam")->setText("SHOULDER AP");
        box(x, "txtSectionID")->setText("XR");
        click(x, "cmdSection");
        // Gives each class a distinct rate: 1000, 1010, … up to 1130, so a wrong class in the
        // pricing shows as a wrong number.
        for (int i = 0; i < 14; ++i)
            box(x, QStringLiteral("txtRate") + QLatin1Char(char('A' + i)))->setText(QString::number(1000 + 10 * i));
        pickFirstRow();
        click(x, "cmdFormat");
        QCOMPARE(box(x, "txtFormatID")->text(), QString("FX1"));
        QVERIFY(!tst::ctl<QTabWidget>(x, "tabBuild")->widget(2)->isEnabled()); // the supplies page takes no input

        // Queued before the click because the save reports its success in a message box that the
        // host must answer.
        host->answer(ui::vbOK);
        click(x, "cmdSave");
        QCOMPARE(host->lastText(), QString("The entry has been saved."));
        const QString code = "XR0001";
        QCOMPARE(storedExam(code), QString("SHOULDER AP|XR|A|A|FX1|1000|1070|1130"));
        // The window stores no supplies for the new exam; its supplies page takes no input.
        QCOMPARE(storedSupplies(code), QString());
        QCOMPARE(rows("SELECT Description FROM tbCoXrayExam WHERE XrayExamID = ?", {code}), QString("SHOULDER AP"));
        // One audit row with this remark is expected from the save.
        QCOMPARE(rows("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = 'SAVE/ADD/EDIT EXAM'", {}),
                 QString("1"));

        // Its build supplies and default film, kept by the stock department,
        // show on the supplies page and stay through a save of the exam.
        for (const char* item : {"5001", "5002"})
            db::execute("INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, ItemID, Itemdesc, "
                        "Quantity, Location, InventoryCode) VALUES ('XR', ?, 'SUP01', ?, 'SUPPLY', ?, '20', 'INV-S')",
                        {code, QString(item), QString(item == QLatin1String("5001") ? "2" : "3")});
        // Supplies 5001 (quantity 2) and 5002 (quantity 3) and film F1417 are written straight to
        // their tables, outside the window, before the exam is opened for editing again.
        db::execute("INSERT INTO tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, FilmCode) "
                    "VALUES (?, 'XR', 'XR', 'F1417')",
                    {code});
        editExam(x, code);
        // The second data row, column 2, holds item 5002, which shows that the supplies page lists
        // what is stored.
        QCOMPARE(supplies(x)->TextMatrix(2, 2), QString("5002"));
        QCOMPARE(box(x, "txtSupplyID")->text(), QString("F1417"));
        host->answer(ui::vbOK);
        click(x, "cmdSave");
        // The second save rewrites the exam, yet both stored supply rows come back with their
        // quantities unchanged.
        QCOMPARE(storedSupplies(code), QString("SUP01|5001|2|20\nSUP01|5002|3|20"));
        QCOMPARE(storedFilm(code), QString("F1417"));

        // The view shows the stored class rates again.
        editExam(x, code);
        // The expected price is read from the window's own class box, 1000 for class A or 1070 for
        // class H, so it shows what the window stored.
        const QString expected = box(x, rateBox)->text();
        QCOMPARE(box(x, "txtExam")->text(), QString("SHOULDER AP"));

        suite::clsCodeSearch search;
        QString found = code;
        // SearchListing looks up the code in the X-ray exam listing. Its record supplies the
        // fields of charging::ExamRecord, of which only rates A, B, F and H are passed on.
        QVERIFY(search.SearchListing(found, suite::ListXRayExams));
        const suite::XRayExamRecordType& rec = search.XRayExamRecord;
        using platform::Money;
        charging::ExamRecord r{rec.ResultCode, rec.XRAYExam, rec.Classification, rec.RateA,
                               rec.RateB,      rec.RateF,    rec.RateH};
        // The pricing's database sources are built from the patient's IdNum and the section, so
        // the patient row decides which class rate comes back.
        charging::outpatient::DbPriceSources sources(idNum, "XR");
        const Money price =
            charging::ExamUnitPrice(charging::ExamBranch::Section, r, charging::PricingSettings{}, sources);
        QCOMPARE(price.toString(), expected);
        // The out-patient build-supplies query finds both supply rows, and the default-film query
        // finds F1417, for the exam the window saved.
        QCOMPARE(charging::outpatient::BuildSupplies("XR", code).rowCount(), 2);
        QCOMPARE(charging::assess::DefaultFilmOf(code, "XR").FilmCode, QString("F1417"));
    }

    // The class boxes over the fourteen classes of each price kind (the demo
    // exam DXR01 holds a distinct value in every one).
    void theClassViewShowsEachKind_data() {
        // option is the index in the optClass_ names. The boxes must read first + step·i, for
        // example 300, 310 … 430 for exam rates and 100 … 113 for reader fees.
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("step");
        QTest::newRow("exam rates") << 0 << 300 << 10;
        QTest::newRow("reader fees") << 1 << 100 << 1;
        QTest::newRow("HMO rates") << 2 << 305 << 10;
        QTest::newRow("HMO reader fees") << 3 << 120 << 1;
    }
    void theClassViewShowsEachKind() {
        QFETCH(int, option);
        QFETCH(int, first);
        QFETCH(int, step);
        auto& x = open();
        editExam(x, "DXR01");
        // Another option is clicked first, so the second click changes the choice even when the
        // wanted option is already checked.
        tst::ctl<QRadioButton>(x, option == 0 ? "optClass_1" : "optClass_0")->click();
        tst::ctl<QRadioButton>(x, qPrintable(QString("optClass_%1").arg(option)))->click();
        QStringList want;
        for (int i = 0; i < 14; ++i) want << QString::number(first + step * i);
        QCOMPARE(classBoxes(x), want);
        // The percentage button is visible only with reader fees chosen, checked relative to the
        // window whether or not it is shown on screen.
        QCOMPARE(tst::ctl<QPushButton>(x, "setRFpercentage")->isVisibleTo(&x), option == 1);
        QVERIFY(tst::ctl<QWidget>(x, "Frame6")->isVisibleTo(&x));
        QVERIFY(host->shown.isEmpty());
    }

    void readerFeesFromAPercentage_data() {
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("boxA");
        QTest::addColumn<QString>("boxN");
        QTest::addColumn<QString>("message");
        // The percentage is applied to DXR01's exam rates: 12.5 % of 300 is 37.5 for class A, and
        // of 430 is 53.75 for class N. At 150 % these give 450 and 645.
        QTest::newRow("12.5 %") << "12.5"
                                << "37.5"
                                << "53.75"
                                << "";
        QTest::newRow("0 %") << "0"
                             << "0"
                             << "0"
                             << "";
        QTest::newRow("150 %") << "150"
                               << "450"
                               << "645"
                               << "";
        // An empty percentage is refused with a message, and the boxes are expected to read 0.
        QTest::newRow("empty") << ""
                               << "0"
                               << "0"
                               << "Please enter a valid numeric percentage.";
    }
    void readerFeesFromAPercentage() {
        QFETCH(QString, percentage);
        QFETCH(QString, boxA);
        QFETCH(QString, boxN);
        QFETCH(QString, message);
        // With RateM null, class M must read "0" after any percentage, including a refused one.
        db::execute("UPDATE tbBillExamListing SET RateM = NULL WHERE ItemID = 'DXR01'");
        auto& x = open();
        editExam(x, "DXR01");
        tst::ctl<QRadioButton>(x, "optClass_1")->click();
        box(x, "RFratepercentage")->setText(percentage);
        // An answer is queued only when a message is expected. When none is expected, lastText
        // must still be the empty string.
        if (!message.isEmpty()) host->answer(ui::vbOK);
        click(x, "setRFpercentage");
        QCOMPARE(host->lastText(), message);
        QCOMPARE(box(x, "txtRateA")->text(), boxA);
        QCOMPARE(box(x, "txtRateM")->text(), QString("0"));
        QCOMPARE(box(x, "txtRateN")->text(), boxN);
    }

    // An exam's save keeps its stored build supplies exactly as they are:
    // a supply without a location, a fractional quantity, a description with
    // an apostrophe.
    void aSaveKeepsTheStoredSupplies_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("description");
        QTest::newRow("no location") << "2"
                                     << ""
                                     << "CONTRAST";
        QTest::newRow("half") << "0.5"
                              << "20"
                              << "CONTRAST";
        QTest::newRow("two and a half") << "2.5"
                                        << "20"
                                        << "CONTRAST";
        QTest::newRow("apostrophe") << "1"
                                    << "20"
                                    << "PATIENT'S GOWN";
    }
    void aSaveKeepsTheStoredSupplies() {
        QFETCH(QString, quantity);
        QFETCH(QString, location);
        QFETCH(QString, description);
        // Bound as parameters, so the apostrophe, the empty location and the fractional quantity
        // are stored as given.
        db::execute("INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, ItemID, Itemdesc, "
                    "Quantity, Location, InventoryCode) VALUES ('XR', 'DXR01', 'SUP01', '5001', ?, ?, ?, 'INV-S')",
                    {description, quantity, location});
        // The stored row is read before the window opens; after the save it must read the same,
        // field for field.
        const QString before = rows("SELECT SupplyRevenueID, ItemID, Itemdesc, Quantity, Location, InventoryCode "
                                    "FROM tbRadioExamSupplies WHERE ExamCode = 'DXR01'",
                                    {});
        auto& x = open();
        editExam(x, "DXR01");
        box(x, "txtRateA")->setText("999");
        host->answer(ui::vbOK);
        click(x, "cmdSave");
        QCOMPARE(host->lastText(), QString("The entry has been saved."));
        // Shows that the save itself took effect, so an unchanged supply row is not just the
        // result of nothing being written.
        QCOMPARE(rows("SELECT RateA FROM tbBillExamListing WHERE ItemID = 'DXR01'", {}), QString("999"));
        QCOMPARE(rows("SELECT SupplyRevenueID, ItemID, Itemdesc, Quantity, Location, InventoryCode "
                      "FROM tbRadioExamSupplies WHERE ExamCode = 'DXR01'",
                      {}),
                 before);
    }

    // A save that fails at its last statement leaves the exam, its supplies
    // and its film exactly as they were, and the entry as typed.
    void aFailedSaveChangesNothing() {
        db::execute("INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, "
                    "ItemID, Itemdesc, Quantity, Location, "
                    "InventoryCode) VALUES ('XR', 'DXR01', 'SUP01', '5001', 'CONTRAST', '0.5', "
                    "'20', 'INV-S')");
        db::execute("INSERT INTO tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, FilmCode) "
                    "VALUES ('DXR01', 'XR', 'XR', 'F0810')");
        // Snapshots taken before any change, to be compared after the failed save.
        const QString exam = storedExam("DXR01"), supply = storedSupplies("DXR01"), film = storedFilm("DXR01");
        auto& x = open();
        editExam(x, "DXR01");
        box(x, "txtExam")->setText("CHANGED");
        box(x, "txtRateA")->setText("999");
        box(x, "txtSupplyID")->clear();
        // The audit procedure is replaced by one that throws. The previous procedure is kept so it
        // can be put back.
        const db::Procedure original =
            db::procedures::replace("spBuild_LogUserUpdate", [](db::Connection&, const QStringList&) -> db::Recordset {
                throw db::Error(db::Error::Statement, "audit log unavailable");
            });
        host->answer(ui::vbOK);
        click(x, "cmdSave");
        // Restored straight after the click and before any check, so a failing check, which
        // returns from the test, cannot leave the throwing procedure in place.
        db::procedures::replace("spBuild_LogUserUpdate", original);
        // The error's text must reach the user. On failure, every message shown is listed.
        QVERIFY2(host->lastText().contains("audit log unavailable"), qPrintable(st::shownTexts(*host)));
        QCOMPARE(storedExam("DXR01"), exam);
        QCOMPARE(storedSupplies("DXR01"), supply);
        QCOMPARE(storedFilm("DXR01"), film);
        // The boxes keep what was typed and the exam code stays DXR01, so the user can retry the
        // save.
        QCOMPARE(box(x, "txtExam")->text(), QString("CHANGED"));
        QCOMPARE(box(x, "txtExamID")->text(), QString("DXR01"));
    }

    // Checks come before any write: a refused save touches nothing.
    void refusedSavesWriteNothing_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("maxQty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no section") << ""
                                    << "1"
                                    << "Please select Section.";
        // A non-numeric maximum quantity is refused even with a section given.
        QTest::newRow("maximum not a number") << "XR"
                                              << "abc"
                                              << "Maximum Quantity should be of type NUMERIC.";
    }
    void refusedSavesWriteNothing() {
        QFETCH(QString, section);
        QFETCH(QString, maxQty);
        QFETCH(QString, message);
        // A supply row with quantity 4 is inserted. Any write by a refused save would show as a
        // change to it.
        db::execute("INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, "
                    "ItemID, Quantity, Location) "
                    "VALUES ('XR', 'DXR01', 'SUP01', '5001', '4', '20')");
        auto& x = open();
        editExam(x, "DXR01");
        box(x, "txtSectionID")->setText(section);
        tst::ctl<QCheckBox>(x, "chkQuantity")->click();
        box(x, "txtMaxQty")->setText(maxQty);
        // Clears the item code in the first grid row; if the refused save wrote supplies from the
        // grid, the stored row would change.
        supplies(x)->setTextMatrix(1, 2, QString());
        host->answer(ui::vbOK);
        click(x, "cmdSave");
        QCOMPARE(host->lastText(), message);
        // The check message is shown and the stored supply is untouched.
        QCOMPARE(storedSupplies("DXR01"), QString("SUP01|5001|4|20"));
    }

    void newAndEditNeedTheWorkstationSwitch() {
        auto& x = open("0");
        QVERIFY(!tst::ctl<QPushButton>(x, "cmdNew")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(x, "cmdEdit")->isEnabled());
        // With the setting off, a double click on the exam list loads no exam into the entry
        // boxes.
        emit tst::ctl<grid::FlexGrid>(x, "grdTable")->DblClick();
        QCOMPARE(box(x, "txtExamID")->text(), QString());
    }

    // The documentation's picture of the window (docs/exam-build-window.png),
    // written when VIZIVEDUR_SCREENSHOT names a folder.
    void pictureForTheDocumentation() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        // Skipped rather than failed, so normal runs write no file.
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        auto& x = open();
        editExam(x, "DXR01");
        // A fixed size, and pending events processed before the grab, so the picture shows the
        // laid-out window.
        x.resize(1100, 620);
        QApplication::processEvents();
        QVERIFY(x.grab().save(folder + "/exam-build-window.png"));
    }
};

RIS_TEST(TstExamBuild)
#include "tst_exambuild.moc"
