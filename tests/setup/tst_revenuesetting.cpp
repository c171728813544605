// The section table editor: a new section picked from the revenue codes,
// saved and then offered to the user at the next login; the required fields
// and the unique revenue ID (for a new section and for an edited one); an
// edit with the revenue code's department code; the next type ID; the set-up
// window's shortcut.
#include "setuptest.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <setup/frmRevenueSetting.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

class TstRevenueSetting : public st::WindowTest {
    Q_OBJECT

    using W = setup::frmRevenueSetting;
    static QLineEdit* box(W& w, const char* name) { return tst::ctl<QLineEdit>(w, name); }
    static void click(W& w, const char* name) { tst::ctl<QAbstractButton>(w, name)->click(); }
    // Adds an active code FL with location 30 and an inactive FL2. Both match "fluoro", which lets
    // pickRevenueCode prove that only active codes are listed.
    static W& open() {
        db::execute("INSERT INTO tbCoRevenueCode (RevenueID, Description, ItemName, RecordStatus, "
                    "LocationID) "
                    "VALUES ('FL', 'FLUOROSCOPY', 'FLUOROSCOPY', 'A', '30')");
        db::execute("INSERT INTO tbCoRevenueCode (RevenueID, Description, ItemName, RecordStatus) "
                    "VALUES ('FL2', 'OLD FLUOROSCOPY', 'OLD FLUOROSCOPY', 'I')");
        W& w = W::instance();
        w.show();
        return w;
    }
    // Enter in the description lists the matching revenue codes; the first is picked.
    static void pickRevenueCode(W& w, const QString& text) {
        box(w, "txtDescription")->setText(text);
        QTest::keyClick(box(w, "txtDescription"), Qt::Key_Return);
        auto* list = tst::ctl<grid::FlexGrid>(w, "grdAddRevenue");
        QVERIFY(tst::ctl<QWidget>(w, "pctAddRevenueList")->isVisible());
        // Header row plus FL.
        QCOMPARE(list->Rows(), 2); // the inactive code is not offered
        list->setRow(1);
        emit list->DblClick();
    }
    // Column 4 of the section list holds the revenue ID. If the ID is missing, qFatal aborts the
    // whole test run rather than failing only this test.
    static void dblClickSection(W& w, const QString& revenueID) {
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdRevenues");
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 4) == revenueID) {
                g->setRow(r);
                emit g->DblClick();
                return;
            }
        qFatal("section %s is not listed", qPrintable(revenueID));
    }
    // Joins Gtype, Form, SectionName, RefNumSuffix, Active, DeptNum and the detail row's
    // Description, Common and LocationID with '|'. If there is no section row, the result is an
    // empty string.
    static QString stored(const QString& revenueID) {
        const db::Recordset r =
            db::open("SELECT r.Gtype, r.Form, r.SectionName, r.RefNumSuffix, r.Active, r.DeptNum, "
                     "d.Description, "
                     "d.Common, d.LocationID FROM tbVizivedurRevenues r LEFT OUTER JOIN "
                     "tbVizivedurRevenueDetails d ON d.RevenueID = r.RevenueID WHERE r.RevenueID = ?",
                     {revenueID});
        QStringList cells;
        for (int i = 0; i < r.fieldCount() && !r.isEmpty(); ++i) cells << r.text(i);
        return cells.join(QLatin1Char('|'));
    }

private slots:
    // A section added here is offered by the section selectors after the
    // next login of a user of its department.
    void aNewSectionIsOfferedAfterTheNextLogin() {
        auto& w = open();
        click(w, "cmdAdd");
        // The next type ID is the highest in the table plus one, so the seeded table's highest
        // Gtype is 7.
        QCOMPARE(box(w, "txtTypeID")->text(), QString("8"));
        pickRevenueCode(w, "fluoro");
        QCOMPARE(box(w, "txtRevenueID")->text(), QString("FL"));
        QCOMPARE(box(w, "txtLocationID")->text(), QString("30"));
        // The form and suffix are typed in lower case and stored upper case ("fluoro" to FLUORO,
        // "f" to F), while the section name stays as typed.
        box(w, "txtForm")->setText("fluoro");
        box(w, "txtSysDeptID")->setText("IMG");
        box(w, "txtSectionName")->setText("Fluoroscopy");
        box(w, "txtSuffix")->setText("f");
        click(w, "cmdSave");
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        QCOMPARE(stored("FL"), QString("8|FLUORO|Fluoroscopy|F|1|IMG|FLUOROSCOPY|0|30"));
        // A new section also gets a row in tbradiologyrevenues whose ChargeSlipNum starts at 1.
        QCOMPARE(db::open("SELECT ChargeSlipNum FROM tbradiologyrevenues WHERE RevenueID = 'FL'").text(0),
                 QString("1"));
        // After a good save the form is cleared and Save is disabled until Add or an edit starts
        // again.
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdSave")->isEnabled());
        QCOMPARE(box(w, "txtRevenueID")->text(), QString());

        tst::TestDb::loginAs("ADMIN", "admin");
        common::LoadRevenueSections(true);
        QStringList offered;
        for (const RevenueSection& s : session().RevenueSections) offered << s.RevenueID;
        QVERIFY2(offered.contains("FL"), qPrintable(offered.join(',')));
    }

    void refusedSavesWriteNothing_data() {
        QTest::addColumn<QString>("revenueCode");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // All three missing-field rows share one message. Focus goes to the first missing field:
        // with neither form nor suffix it lands on txtForm.
        const QString required = "Fields: Description, Revenue ID, Form, and Suffix are required to save data.";
        QTest::newRow("no suffix") << "fluoro"
                                   << "FLUORO"
                                   << "" << required << "txtSuffix";
        QTest::newRow("no form, no suffix") << "fluoro"
                                            << ""
                                            << "" << required << "txtForm";
        QTest::newRow("no revenue code") << ""
                                         << "FLUORO"
                                         << "F" << required << "txtDescription";
        // X-RAY picks the code XR, which is already a listed section, so the duplicate message is
        // expected; its empty focus skips the focus check.
        QTest::newRow("a listed revenue ID") << "X-RAY"
                                             << "XRAY"
                                             << "Q"
                                             << "XR is already added in the Revenue List."
                                             << "";
    }
    void refusedSavesWriteNothing() {
        QFETCH(QString, revenueCode);
        QFETCH(QString, form);
        QFETCH(QString, suffix);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // XR is added as an active code so the "X-RAY" search finds it.
        db::execute("INSERT INTO tbCoRevenueCode (RevenueID, Description, ItemName, RecordStatus) "
                    "VALUES ('XR', 'X-RAY', 'X-RAY', 'A')");
        auto& w = open();
        click(w, "cmdAdd");
        if (!revenueCode.isEmpty()) pickRevenueCode(w, revenueCode);
        box(w, "txtForm")->setText(form);
        box(w, "txtSuffix")->setText(suffix);
        host->answer(ui::vbOK);
        click(w, "cmdSave");
        QCOMPARE(host->lastText(), message);
        if (!focus.isEmpty()) QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        // The row count is the seeded table's 7, so a refused save wrote nothing.
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbVizivedurRevenues").text(0), QString("7"));
        // Save stays enabled so the user can correct the entry and try again.
        QVERIFY(tst::ctl<QPushButton>(w, "cmdSave")->isEnabled());
    }

    // An edited section keeps its type ID; it cannot take another section's
    // revenue ID, and the department-code box groups its revenue code.
    void editingASection() {
        auto& w = open();
        dblClickSection(w, "MM");
        // Editing keeps MM's type ID 5.
        QCOMPARE(box(w, "txtTypeID")->text(), QString("5"));
        pickRevenueCode(w, "fluoro");
        box(w, "txtSectionName")->setText("FLUORO ROOM");
        tst::ctl<QCheckBox>(w, "chkDepartmenCode")->setChecked(true);
        click(w, "cmdSave");
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        // Picking FL for the MM section moves the row to FL: type 5, form MAMMO and suffix M stay,
        // and no row remains under MM.
        QCOMPARE(stored("FL"), QString("5|MAMMO|FLUORO ROOM|M|1|IMG|FLUOROSCOPY|0|30"));
        QCOMPARE(stored("MM"), QString());
        // With the department-code box ticked, the revenue code's DepartmentCode is set to its own
        // ID.
        QCOMPARE(db::open("SELECT DepartmentCode FROM tbCoRevenueCode WHERE RevenueID = 'FL'").text(0), QString("FL"));

        dblClickSection(w, "CT");
        box(w, "txtDescription")->setText("CT SCAN");
        // Typing FL straight into the revenue ID hits the uniqueness check now that FL is a
        // section, and CT keeps type 1.
        box(w, "txtRevenueID")->setText("FL");
        host->answer(ui::vbOK);
        click(w, "cmdSave");
        QCOMPARE(host->lastText(), QString("FL is already added in the Revenue List."));
        QCOMPARE(stored("CT").section('|', 0, 0), QString("1"));
    }

    // Unticking Active unticks and disables the department-code box.
    void anInactiveSectionNeverGroupsItsRevenueCode() {
        auto& w = open();
        auto* dept = tst::ctl<QCheckBox>(w, "chkDepartmenCode");
        dept->setChecked(true);
        tst::ctl<QCheckBox>(w, "chkActive")->setChecked(false);
        QVERIFY(!dept->isChecked());
        QVERIFY(!dept->isEnabled());
    }

    // The next type ID is the highest number of the whole table plus one.
    void theNextTypeID_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("next");
        // Compared as text, '9' would sort above '10'. Type ID 11 proves the comparison is
        // numeric, and inactive rows still count, giving 13.
        QTest::newRow("empty table") << "DELETE FROM tbVizivedurRevenues"
                                     << "1";
        QTest::newRow("ten and nine, as numbers")
            << "UPDATE tbVizivedurRevenues SET Gtype = '10' WHERE RevenueID = 'NU'"
            << "11";
        QTest::newRow("inactive rows count")
            << "UPDATE tbVizivedurRevenues SET Gtype = '12', Active = '0' WHERE RevenueID = 'OB'"
            << "13";
    }
    void theNextTypeID() {
        QFETCH(QString, setup);
        QFETCH(QString, next);
        db::execute(setup);
        auto& w = open();
        click(w, "cmdAdd");
        QCOMPARE(box(w, "txtTypeID")->text(), next);
    }

    void theSetupWindowOpensTheEditor() {
        QString opened;
        // Records which dialog opened and returns 0 to close it; ticking chkAddRevenue on the
        // set-up window opens the editor modally.
        host->onModal([&](QDialog* d) {
            opened = d->objectName();
            return 0;
        });
        auto& s = st::window();
        tst::ctl<QCheckBox>(s, "chkAddRevenue")->click();
        QCOMPARE(opened, QString("frmRevenueSetting"));
    }
};

RIS_TEST(TstRevenueSetting)
#include "tst_revenuesetting.moc"
