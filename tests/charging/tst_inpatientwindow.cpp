// The in-patient request window driven as the department does: an
// admission picked, two exams of two sections, a doctor's fee and a supply
// priced to the cent by the patient's room class; refusals (duplicate, cash
// basis, no room class) that leave no trace; bad input in the editable
// columns; a closed account and the exit; a failing brief history told.
#include "inpatientfixture.h"
#include <db/db.h>
#include "support/controls.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <charging/frmFilms.h>
#include <charging/frmInPatient.h>
#include <charging/SopOpener.h>
#include <db/procedures.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using charging::frmInPatient;

class TstInPatientWindow : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmInPatient* w = nullptr;

    charging::ChargeGrid& cg() { return w->chargeGrid(); }
    grid::FlexGrid* grd() { return tst::ctl<grid::FlexGrid>(*w, "grdTable"); }
    QLineEdit* entry() { return cg().entry(); }
    QString at(int row, int col) { return grd()->TextMatrix(row, col); }

    void open(const QString& admission) {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmInPatient::instance();
        w->show();
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtSname"), admission);
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtSname"), Qt::Key_Return);
    }
    void type(const QString& text) {
        QVERIFY2(entry()->isVisible(), qPrintable(QString("no editor at %1,%2").arg(grd()->Row()).arg(grd()->Col())));
        entry()->selectAll();
        entry()->del();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    void startLine(int row, const QString& dept) {
        cg().setCell(row, 1);
        cg().enterCell();
        type(dept);
        QCOMPARE(grd()->Col(), 2);
    }

private slots:
    void init() {
        frmInPatient::NursingRequest = false;
        frmInPatient::SchedRequest = false;
        frmInPatient::IdNum.clear();
        optest::freshDepartment();
        ipwindow::admissions();
        ipwindow::priceList();
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        ui::setHost(&host_);
        host_.clear();
        open("7001");
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    void theAdmissionFillsThePatientBoxes() {
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtSname")->text(), QString("DELA CRUZ"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFname")->text(), QString("JUAN"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtAdmNo")->text(), QString("7001"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtHospNo")->text(), QString("H100"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRoomNo")->text(), QString("R201"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTown")->text(), QString("NAGA, CAMARINES SUR"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtGender")->text(), QString("Male"));
        // No attending doctor: code "0", no name.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtDoctorID")->text(), QString("0"));
        QVERIFY(host_.shown.isEmpty());
        // The grid's first cell is open on the current department.
        QCOMPARE(grd()->Row(), 1);
        QCOMPARE(grd()->Col(), 1);
        QCOMPARE(entry()->text(), QString("XR"));
    }

    // The first cell comes filled with the current section: typed over, it
    // takes the typed department and the code goes into the Code column.
    void aDepartmentTypedOverTheDefaultReplacesIt() {
        QCOMPARE(at(1, 1), QString("XR"));
        QTest::keyClicks(entry(), "ct");
        QCOMPARE(at(1, 1), QString("CT"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(grd()->Col(), 2);
        QTest::keyClicks(entry(), "c1");
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(at(1, 1), QString("CT"));
        QCOMPARE(at(1, 2), QString("C1"));
        QCOMPARE(at(1, 3), QString("CT BRAIN PLAIN"));
    }

    // The same line typed without waiting for the window (the keys come as
    // the window system sends them, none handled before the last is in):
    // each key lands in the cell the keys before it led to.
    void aLineTypedWithoutPausesFillsItsCells() {
        QVERIFY(tst::typeIntoActiveWindow(w, "CT\rC1\r"));
        QCOMPARE(at(1, 1), QString("CT"));
        QCOMPARE(at(1, 2), QString("C1"));
        QCOMPARE(at(1, 3), QString("CT BRAIN PLAIN"));
        QCOMPARE(grd()->Row(), 1);
        QVERIFY(grd()->Col() > 3);
    }

    // The e-mail button says what it is for.
    // A click into the department the line was given keeps it selected, as
    // arriving by Enter does: what is typed replaces it.
    void aClickIntoThePrefilledDepartmentKeepsItSelected() {
        cg().setCell(1, 1);
        cg().enterCell();
        QVERIFY(!entry()->text().isEmpty());
        QTest::mouseClick(entry(), Qt::LeftButton, {}, QPoint(entry()->width() - 2, entry()->height() / 2));
        QTest::keyClicks(entry(), "CT");
        QCOMPARE(at(1, 1), QString("CT"));
    }

    void theEmailButtonSaysWhatItIsFor() {
        auto* b = tst::ctl<QPushButton>(*w, "cmdEmailDetails");
        QCOMPARE(b->text(), QString("&E-Mail"));
        QCOMPARE(b->toolTip(), QString("E-Mail Address(es) entry."));
    }

    // A zero price is refused unless the price list marks the item free, as
    // in the other charge grids: the free repeat view is taken at 0.00 and
    // takes no mark-up with STAT ticked; any other zero-priced item leaves
    // nothing in the line.
    void aZeroPriceIsRefusedUnlessTheItemIsFree_data() {
        QTest::addColumn<QString>("freeItem");
        QTest::addColumn<QString>("message");
        QTest::newRow("free") << "1"
                              << "";
        QTest::newRow("not free")
            << "0"
            << "Cannot process Zero Amount.REPEAT VIEW. Please Contact IT department for details.";
    }
    void aZeroPriceIsRefusedUnlessTheItemIsFree() {
        QFETCH(QString, freeItem);
        QFETCH(QString, message);
        db::execute("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, Classification, "
                    "FixRate, isFreeItem) VALUES ('XR', 'F1', 'REPEAT VIEW', 0, 0, 'A', 'Y', ?)",
                    {freeItem});
        tst::TestDb::exec("INSERT INTO tbCoXrayExam (XrayExamID, Description, Unrestricted, FixRate) "
                          "VALUES ('F1', 'REPEAT VIEW', '1', 'Y');\n"
                          "UPDATE tbRadioSetup SET Markup = '100', MarkUpOperator = '+' WHERE Department = 'XR';\n");
        open("7001");
        tst::ctl<QCheckBox>(*w, "chkStat")->setChecked(true);
        host_.clear();
        startLine(1, "XR");
        type("F1");
        if (grd()->Row() == 1 && grd()->Col() == 5) type("1");
        QCOMPARE(host_.lastText(), message);
        if (!message.isEmpty()) {
            // The window's own form: OK only, no icon, the application's title.
            QCOMPARE(host_.shown.last().icon(), 0);
            QCOMPARE(host_.shown.last().buttons(), int(ui::vbOKOnly));
            QCOMPARE(host_.shown.last().title, QString("Vizivedur"));
        }
        if (message.isEmpty()) {
            QCOMPARE(at(1, 2), QString("F1"));
            QCOMPARE(at(1, 4), QString("0.00"));
            QCOMPARE(at(1, 6), QString("0.00"));
        } else {
            for (int c : {2, 4, 6}) QCOMPARE(at(1, c), QString());
        }
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("0.00"));
    }

    void twoExamsADoctorsFeeAndASupplyArePricedByTheRoomClass() {
        startLine(1, "XR");
        type("x1");
        QCOMPARE(at(1, 2), QString("X1"));
        QCOMPARE(at(1, 3), QString("CHEST PA"));
        QCOMPARE(at(1, 4), QString("350.50")); // class C, not A
        QCOMPARE(at(1, 36), QString("100.00"));
        QCOMPARE(at(1, 39), QString("50.00"));
        QCOMPARE(at(1, 9), QString("N"));
        QCOMPARE(at(1, 7), QString("A"));
        QCOMPARE(grd()->Col(), 5);
        type("2");
        QCOMPARE(at(1, 6), QString("701.00"));
        QCOMPARE(grd()->Row(), 2);

        startLine(2, "CT");
        type("C1");
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(at(2, 4), QString("4500.25"));
        QCOMPARE(at(2, 36), QString("750.00"));
        QCOMPARE(at(2, 7), QString("B"));
        type("1");
        QCOMPARE(at(2, 6), QString("4500.25"));

        startLine(3, "MD");
        type("D7");
        QCOMPARE(at(3, 3), QString("DR. SANTOS, ANA"));
        QCOMPARE(grd()->Col(), 4);
        type("500");
        QCOMPARE(at(3, 4), QString("500.00")); // in cents, as every price
        QCOMPARE(at(3, 6), QString("500.00"));
        if (grd()->Row() == 3) type("1");
        QCOMPARE(grd()->Row(), 4);

        startLine(4, "CS");
        type("1001");
        QCOMPARE(at(4, 3), QString("SYRINGE 5CC"));
        QCOMPARE(at(4, 4), QString("10.00")); // the in-patient selling price
        QCOMPARE(grd()->Col(), 5);
        type("3");
        QCOMPARE(at(4, 6), QString("30.00"));

        // 701.00 + 100.00 + 50.00 + 4500.25 + 750.00 + 500.00 + 30.00
        // The readers' and professional fees are not counted: the department
        // charges none per item here (ItemReader and ItemPF are off).
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("5731.25"));
        QStringList shown;
        for (const auto& m : host_.shown) shown << m.text;
        QCOMPARE(shown.join("|"), QString());
    }

    // A supply typed by name is chosen from the location's items, the list
    // titled with the supply department's name in capitalised words; a list
    // closed without a choice leaves the line unpriced.
    void aSupplyIsPickedByName_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("closed") << false;
    }
    void aSupplyIsPickedByName() {
        QFETCH(bool, choose);
        tst::TestDb::exec("INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1002', 'SYRINGE 10CC');\n"
                          "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                          "VALUES ('1002', '20', 5, 15, 18);\n");
        QStringList listed;
        QString title;
        host_.onModal([&](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>("grdSelect");
            if (!g) return d->result();
            title = d->windowTitle();
            for (int r = 1; r < g->Rows(); ++r) listed << g->TextMatrix(r, 2);
            g->setRow(1);
            d->findChild<QPushButton*>(choose ? "cmdSelect" : "cmdClose")->click();
            return d->result();
        });
        startLine(1, "CS");
        type("syr");
        QCOMPARE(title, QString("Central Supply"));
        QCOMPARE(listed, (QStringList{"SYRINGE 10CC", "SYRINGE 5CC"}));
        if (choose) {
            QCOMPARE(at(1, 2), QString("1002"));
            QCOMPARE(at(1, 3), QString("SYRINGE 10CC"));
            QCOMPARE(at(1, 4), QString("15.00")); // the in-patient selling price
        } else {
            QCOMPARE(at(1, 4), QString());
            QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text().toDouble(), 0.0);
        }
    }

    // Refused codes show the message and leave neither the line nor the total changed.
    void refusalsLeaveNoTrace_data() {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("setting49");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("duplicate") << "7001"
                                   << ""
                                   << "X1" << QStringList{"Exam already selected."};
        QTest::newRow("duplicate typed in lower case") << "7001"
                                                       << ""
                                                       << "x1" << QStringList{"Exam already selected."};
        QTest::newRow("cash basis") << "7002"
                                    << "1"
                                    << "X2"
                                    << QStringList{
                                           "Patient has been placed under cash basis. Please contact the credit and "
                                           "collections officer.\r\n Unable to continue.",
                                           "Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please "
                                           "proceed to Cash Assessment entry. "};
        QTest::newRow("room without a class")
            << "7003"
            << ""
            << "X2" << QStringList{"Unidentified Room Classification. Room:R999\r\nPlease Contact IT Department."};
        QTest::newRow("unknown code") << "7001"
                                      << ""
                                      << "NOPE" << QStringList{"Item does not exists."};
    }
    void refusalsLeaveNoTrace() {
        QFETCH(QString, admission);
        QFETCH(QString, setting49);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        session().RisSettings.Setting49 = setting49;
        if (admission != "7001") open(admission);
        QString before = "0.00";
        if (admission == "7001") {
            startLine(1, "XR");
            type("X1");
            type("1");
            before = "350.50"; // no fee counted: none is charged per item
        }
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), before);
        const int row = grd()->Row();
        host_.clear();
        startLine(row, "XR");
        type(code);
        QStringList shown;
        for (const auto& m : host_.shown) shown << m.text;
        QCOMPARE(shown, messages);
        // The department's description stays; code, prices and fees are gone.
        for (int c : {2, 4, 6, 10, 36, 39}) QCOMPARE(at(row, c), QString());
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), before);
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdSave")->isEnabled(), setting49.isEmpty());
    }

    // The brief history's call also stores the reason and history typed:
    // when it fails, the window says so (on picking the patient and on
    // Save), and the save that asked for it stops with nothing charged.
    void aFailingBriefHistoryIsToldAndStopsTheSave() {
        const db::Procedure original = *db::procedures::find("Radio_BriefHistory");
        db::procedures::replace("Radio_BriefHistory", [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Statement, "the brief history is locked");
        });
        const auto back = qScopeGuard([&] { db::procedures::replace("Radio_BriefHistory", original); });
        host_.clear();
        open("7001");
        QCOMPARE(host_.lastText(), QString("the brief history is locked"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFname")->text(), QString("JUAN"));
        // The section's set-up asks for the reason (a line's section is read anew).
        db::execute("UPDATE tbRadioSetup SET ImagingReason = '1'");
        session().DeptSetup.ImagingReason = true;
        startLine(1, "XR");
        type("X1");
        type("1");
        tst::ctl<QLineEdit>(*w, "txtReason")->setText("CHEST PAIN");
        tst::ctl<QLineEdit>(*w, "txtDoctorID")->setText("D7");
        tst::ctl<QLineEdit>(*w, "txtDoctor")->setText("SANTOS, ANA M");
        host_.clear();
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host_.lastText(), QString("the brief history is locked"));
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbRadioCharges").toInt("n"), 0);
        QVERIFY(frmInPatient::isLoaded());
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtReason")->text(), QString("CHEST PAIN"));
    }

    // Bad input in each editable column: a message, and nothing else changes.
    void badInputIsRefusedWithAMessage_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown department") << 1 << "ZZ"
                                            << "Item does not exists.";
        QTest::newRow("empty department") << 1 << ""
                                          << "Please enter a department code.";
        QTest::newRow("empty code") << 2 << ""
                                    << "Please enter an item code.";
        QTest::newRow("code too long") << 2 << "X123456789012345678901"
                                       << "The entry is too long: at most 20 characters.";
        QTest::newRow("quantity not a number") << 5 << "1.2.3"
                                               << "Please enter a quantity of zero or more.";
        QTest::newRow("quantity with a sign") << 5 << "+"
                                              << "Please enter a quantity of zero or more.";
        QTest::newRow("doctor's fee not a number") << 4 << "5..0"
                                                   << "Please enter an amount of zero or more.";
    }
    void badInputIsRefusedWithAMessage() {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        startLine(1, "XR");
        type("X1");
        type("1");
        startLine(2, "MD");
        type("D7");
        type("250");
        if (grd()->Row() == 2) type("1");
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("600.50"));
        const int row = col == 4 ? 2 : (col == 5 ? 1 : grd()->Row());
        if (col == 2) {
            startLine(row, "XR");
        } else {
            cg().setCell(row, col);
            cg().enterCell();
        }
        QStringList before;
        for (int c = 1; c <= 40; ++c) before << at(row, c);
        host_.clear();
        type(text);
        QCOMPARE(host_.lastText(), message);
        QStringList after;
        for (int c = 1; c <= 40; ++c) after << at(row, c);
        QCOMPARE(after, before);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("600.50"));
    }

    // "Stat" marks the line up; back to "Routine" takes the stat charge off again.
    void thePriorityComboMarksALineUpAndBack() {
        db::execute("UPDATE tbRadioSetup SET Markup = '100', MarkUpOperator = '+' WHERE Department = 'XR'");
        open("7001");
        startLine(1, "XR");
        type("X1");
        type("1");
        QCOMPARE(at(1, 6), QString("350.50"));
        const auto choose = [&](const QString& priority) {
            cg().setCell(1, 40);
            cg().enterCell();
            QVERIFY(cg().combo()->isVisible());
            cg().combo()->setCurrentText(priority);
            QTest::keyClick(cg().combo(), Qt::Key_Return);
        };
        choose("Stat");
        QCOMPARE(at(1, 28), QString("Y"));
        QCOMPARE(at(1, 40), QString("+ 100"));
        QCOMPARE(at(1, 6), QString("450.50"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("450.50"));
        choose("Routine");
        QCOMPARE(at(1, 40), QString("Routine"));
        QCOMPARE(at(1, 28), QString());
        QCOMPARE(at(1, 6), QString("350.50"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("350.50"));
    }

    // A ward request's lines come with the window; cancelling one revokes it
    // under its own department, keeps the window and the other lines.
    void aWardLineIsCancelledUnderItsOwnDepartment() {
        tst::TestDb::exec(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount) VALUES ('N1', '7001', 'X1', 'XR', 350.50);\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount) VALUES ('N1', '7001', 'X2', 'XR', 420);\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount) VALUES ('N2', '7001', 'X1', 'CT', 0);\n");
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmInPatient::NursingRequest = true;
        frmInPatient::IdNum = "7001";
        w = &frmInPatient::instance();
        tst::ctl<QLineEdit>(*w, "txtAdmNo")->setText("7001");
        tst::ctl<QLineEdit>(*w, "txtSname")->setText("DELA CRUZ");
        tst::ctl<QLineEdit>(*w, "txtFname")->setText("JUAN");
        w->show();
        QCOMPARE(w->HandedRequestNum(), QString("N1"));
        QCOMPARE(at(1, 2), QString("X1"));
        QCOMPARE(at(2, 2), QString("X2"));
        QCOMPARE(at(2, 29), QString("N1"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("770.50"));
        // Another section's line makes CT current.
        startLine(3, "CT");
        type("C1");
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        host_.clear();
        host_.answer(ui::vbYes);
        cg().setCell(1, 3);
        emit grd()->DblClick();
        QCOMPARE(host_.lastText(), QString("Do you want to cancel request?"));
        QVERIFY(frmInPatient::isLoaded());
        const auto status = [](const QString& dept) {
            return db::
                open("SELECT COALESCE(RecordStatus, '') FROM tbNurseCommunicationFile WHERE ItemID = 'X1' AND RevenueID = ?",
                     {dept})
                    .valueAt(0, 0)
                    .toString();
        };
        QCOMPARE(status("XR"), QString("R"));
        QCOMPARE(status("CT"), QString());
        QCOMPARE(at(1, 2), QString("X2"));
        QCOMPARE(at(2, 2), QString("C1"));
        // A line the department added is no ward line: nothing to cancel.
        host_.clear();
        cg().setCell(2, 3);
        emit grd()->DblClick();
        QVERIFY(host_.shown.isEmpty());
    }

    // The requesting doctor: a code holding a zero can be typed and is looked
    // up; "0" with outside doctors allowed opens the name box.
    void theRequestingDoctorIsLookedUpByCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameEditable");
        QTest::newRow("code with a zero") << "D10" << false << "D10"
                                          << "CRUZ, PEDRO L" << false;
        // A code of no doctor leaves the boxes to the doctor they held: here none.
        QTest::newRow("unknown code") << "D99" << false << ""
                                      << "" << false;
        QTest::newRow("outside doctor") << "0" << true << "0"
                                        << "" << true;
    }
    void theRequestingDoctorIsLookedUpByCode() {
        QFETCH(QString, code);
        QFETCH(bool, outside);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, nameEditable);
        db::execute(
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D10', 'CRUZ', 'PEDRO', 'L')");
        session().DeptSetup.OutsideDoctors = outside;
        tst::ctl<QLineEdit>(*w, "txtDoctor")->clear();
        tst::ctl<QLineEdit>(*w, "txtDoctorID")->clear();
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtDoctorID"), code);
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtDoctorID"), Qt::Key_Return);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtDoctorID")->text(), id);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtDoctor")->text(), name);
        QCOMPARE(!tst::ctl<QLineEdit>(*w, "txtDoctor")->isReadOnly(), nameEditable);
    }

    // An X-ray line classified "A" stops on the film cell; the films dialog
    // gets the line's counts and gives them back.
    void theFilmButtonHandsTheLinesCountsToTheFilmsDialog() {
        db::execute("UPDATE tbRadioSetup SET Film = '1' WHERE Department = 'XR'");
        session().DeptSetup.Film = true;
        open("7001");
        QCOMPARE(grd()->ColWidth(8), 500);
        startLine(1, "XR");
        type("X1");
        type("1");
        QCOMPARE(grd()->Col(), 8);
        QVERIFY(cg().button()->isVisible());
        grd()->setTextMatrix(1, 13, "2");
        QList<int> handed;
        host_.onModal([&](QDialog* d) {
            auto* f = static_cast<charging::frmFilms*>(d);
            handed = {f->Film1, f->Film2, f->Film3, f->Film4, f->Film5, f->Film6, f->Film7};
            f->Film1 = 3;
            return int(QDialog::Accepted);
        });
        cg().button()->click();
        QCOMPARE(handed, (QList<int>{0, 2, 0, 0, 0, 0, 0}));
        QStringList cells;
        for (int c = 12; c <= 18; ++c) cells << at(1, c);
        QCOMPARE(cells, (QStringList{"3", "2", "0", "0", "0", "0", "0"}));
        QCOMPARE(grd()->Row(), 2);
    }

    // No code is priced before an admission is in the window.
    void codesNeedAnAdmission() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmInPatient::instance();
        w->show();
        host_.clear();
        startLine(1, "XR");
        type("X1");
        QCOMPARE(host_.lastText(), QString("Enter a Valid Patient!"));
        QCOMPARE(at(1, 2), QString());
        QCOMPARE(at(1, 4), QString());
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("0.00"));
    }

    // A scheduled exam opens the window on the schedule; none left open gives
    // the message with the statement, and the window still opens.
    void aScheduledExamIsHandedOver_data() {
        QTest::addColumn<bool>("scheduled");
        QTest::addColumn<QString>("message");
        QTest::newRow("scheduled") << true << "";
        QTest::newRow("nothing scheduled")
            << false
            << "There was a problem retrieving request data. (VIZIVEDUR.."
               "spRadio_SchedRequestByIdNum_AllSecs '7001','0','XR'). Please contact IT Department.";
    }
    void aScheduledExamIsHandedOver() {
        QFETCH(bool, scheduled);
        QFETCH(QString, message);
        if (scheduled)
            db::execute(
                "INSERT INTO tbRadioSchedule (IDNum, HospNum, RevenueID, ItemID, ScheduleDate) VALUES ('7001', 'H100', 'XR', 'X1', ?)",
                {QDateTime(QDate(2026, 12, 12), QTime(10, 0))});
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.clear();
        // The opening is logged only when the request could be read.
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'U1', '')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "U1";
        const auto openings = [] {
            QString all;
            const db::Recordset r = db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE EmployeeID = 'U1'");
            for (int i = 0; i < r.rowCount(); ++i) all += db::Recordset::textOf(r.valueAt(i, 0));
            return all.count("Open In-Patient Request Entry Form; ");
        };
        const int before = openings();
        session().PatientType.clear();
        frmInPatient::SchedRequest = true;
        frmInPatient::IdNum = "7001";
        w = &frmInPatient::instance();
        QCOMPARE(openings(), before + (scheduled ? 1 : 0));
        // The load names its patient type before it reads the request.
        QCOMPARE(session().PatientType, QString("INPATIENT"));
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(w->HandedRequestNum().isEmpty(), !scheduled);
        QCOMPARE(at(1, 2), QString());
        w->unloadForm();
        QCOMPARE(frmInPatient::SchedRequest, false);
        session().LogSequence.clear();
        session().LogSequenceEmployee.clear();
    }

    // At site ARLO a section that has cleared the admission takes no more
    // lines: the cursor stays and the saves are blocked.
    void aClearedSectionTakesNoMoreLines() {
        db::execute("INSERT INTO tbRadioClearance (IdNum, RevenueID, RecordStatus) VALUES ('7001', 'CT', '1')");
        session().HospitalInfo.ClientName = "ARLO";
        startLine(1, "XR");
        type("X1");
        type("1");
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdSave")->isEnabled());
        QCOMPARE(grd()->Row(), 2);
        cg().setCell(2, 1);
        cg().enterCell();
        host_.clear();
        type("CT");
        QCOMPARE(host_.lastText(), QString("CT is already cleared!"));
        QCOMPARE(grd()->Col(), 1);
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdSave")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdPrint")->isEnabled());
    }

    void aClosedAccountClosesTheWindow() {
        QPointer<frmInPatient> was = w;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.clear();
        w = &frmInPatient::instance();
        w->show();
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtSname"), "7004");
        QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtSname"), Qt::Key_Return);
        QCOMPARE(host_.lastText(), QString("Cannot post charges. The patient's account has been already closed. "
                                           "Please contact billing for further instructions."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmInPatient::isLoaded());
        Q_UNUSED(was);
    }

    // The procedures viewer opens through the installed opener: the link only
    // with a hospital number, F12 on the window and on both save buttons.
    void theProceduresViewerOpensFromTheLinkAndF12_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("hospitalNumber");
        QTest::addColumn<int>("opened");
        QTest::newRow("link with a patient") << "link"
                                             << "H-1" << 1;
        QTest::newRow("link without a patient") << "link"
                                                << "" << 0;
        QTest::newRow("F12 on the window") << "window"
                                           << "" << 1;
        QTest::newRow("F12 on Save") << "cmdSave"
                                     << "H-1" << 1;
        QTest::newRow("F12 on Save&Print") << "cmdPrint"
                                           << "" << 1;
    }
    void theProceduresViewerOpensFromTheLinkAndF12() {
        QFETCH(QString, how);
        QFETCH(QString, hospitalNumber);
        QFETCH(int, opened);
        const auto messages = host_.shown.size();
        int shown = 0;
        charging::setSopWindowOpener([&shown] { ++shown; });
        tst::ctl<QLineEdit>(*w, "txtHospNo")->setText(hospitalNumber);
        if (how == "link") w->findChild<QPushButton*>("Label12")->click();
        else if (how == "window") QTest::keyClick(w, Qt::Key_F12);
        else QTest::keyClick(w->findChild<QPushButton*>(how), Qt::Key_F12);
        charging::setSopWindowOpener({});
        QCOMPARE(shown, opened);
        // Nothing was saved or asked on the way.
        QCOMPARE(host_.shown.size(), messages);
        QVERIFY(frmInPatient::isLoaded());
        // Without an opener the link does nothing and reports nothing.
        tst::ctl<QLineEdit>(*w, "txtHospNo")->setText("H-1");
        w->findChild<QPushButton*>("Label12")->click();
        QCOMPARE(host_.shown.size(), messages);
    }

    void theSuppliesButtonShowsAndHidesTheSuppliesFrame() {
        auto* frame = w->findChild<QGroupBox*>("fraSupplies");
        QVERIFY(!frame->isVisible());
        tst::ctl<QPushButton>(*w, "cmdSupplies")->click();
        QVERIFY(frame->isVisible());
        tst::ctl<QPushButton>(*w, "cmdSupplies")->click();
        QVERIFY(!frame->isVisible());
    }

    // Regular hours that cannot be read: the set-up message, and the grid and
    // both saves stay off, also after an admission is picked.
    void unreadableRegularHoursLeaveNothingToSave() {
        db::execute(
            "UPDATE tbRadioSetup SET BeyondRegHrsFrom = 'late', BeyondRegHrsTo = '17:00:00' WHERE Department = 'XR'");
        host_.clear();
        open("7001");
        QStringList shown;
        for (const auto& m : host_.shown) shown << m.text;
        QVERIFY(shown.contains("Please provide setup for XRAY. Please contact IT department for details."));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtAdmNo")->text(), QString("7001"));
        QVERIFY(!grd()->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdSave")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdPrint")->isEnabled());
    }

    // Emptying a priced line's code takes the line out of the request: its
    // prices and fees leave the total; the other lines stay.
    void anEmptiedCodeTakesTheLineOut() {
        startLine(1, "XR");
        type("X1");
        type("2");
        startLine(2, "CT");
        type("C1");
        type("1");
        host_.clear();
        cg().setCell(2, 2);
        cg().enterCell();
        type("");
        for (int c : {2, 4, 6, 36, 39}) QCOMPARE(at(2, c), QString());
        QCOMPARE(at(1, 6), QString("701.00"));
        // X1: 701.00; its reader's and physician's fees are not counted (the
        // department charges none per item here).
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTotal")->text(), QString("701.00"));
        QVERIFY(host_.shown.isEmpty());
    }

    // The admission number's box: a number typed while no patient is in the
    // window finds its admission and opens the first line; an unknown
    // number is refused and taken away; an empty box is refused when it is
    // left (Enter leaves it); once an admission is in, the box only shows it.
    void theAdmissionNumberFindsTheAdmission_data() {
        QTest::addColumn<bool>("picked"); // an admission was picked by the last name first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("admission");
        QTest::newRow("no patient yet, nothing typed") << false << ""
                                                       << "Enter a Valid Patient!"
                                                       << ""
                                                       << "";
        QTest::newRow("an admission number") << false << "7001"
                                             << ""
                                             << "DELA CRUZ"
                                             << "7001";
        QTest::newRow("blanks around the number") << false << " 7002 "
                                                  << ""
                                                  << "REYES"
                                                  << "7002";
        QTest::newRow("an unknown number") << false << "7999"
                                           << "Enter a Valid Patient!"
                                           << ""
                                           << "";
        QTest::newRow("an admission picked, the box only shows it") << true << "7002"
                                                                    << ""
                                                                    << "DELA CRUZ"
                                                                    << "7001";
    }
    void theAdmissionNumberFindsTheAdmission() {
        QFETCH(bool, picked);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, lastName);
        QFETCH(QString, admission);
        if (!picked) {
            ui::unloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w = &frmInPatient::instance();
            w->show();
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        host_.clear();
        auto* box = tst::ctl<QLineEdit>(*w, "txtAdmNo");
        box->setFocus();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtSname")->text(), lastName);
        QCOMPARE(box->text(), admission);
        if (!lastName.isEmpty() && !picked) {
            // The first line's department cell is open for the typist.
            QVERIFY(box->isReadOnly());
            QVERIFY(entry()->hasFocus());
            QCOMPARE(grd()->Row(), 1);
            QCOMPARE(grd()->Col(), 1);
        }
        // A refused number leaves the box for another try; an empty one is left.
        QCOMPARE(box->hasFocus(), message.isEmpty() ? false : !typed.isEmpty());
    }

    void exitAsksOnlyWhenAPatientIsIn() {
        host_.answer(ui::vbNo);
        tst::ctl<QPushButton>(*w, "cmdClose")->click();
        QCOMPARE(host_.lastText(), QString("Data is not saved. Abandon current entry?"));
        QCOMPARE(host_.shown.last().defaultButton(), 1); // No: Enter keeps the entry
        QVERIFY(frmInPatient::isLoaded());
        host_.answer(ui::vbYes);
        tst::ctl<QPushButton>(*w, "cmdClose")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmInPatient::isLoaded());
    }
};

RIS_TEST(TstInPatientWindow)
#include "tst_inpatientwindow.moc"
