// The film build table (codes proposed, duplicates and unusable codes
// refused, changes audited), the film type dialog's text and the two
// consignment lists (trimmed codes, duplicates refused before the override).
#include "support/controls.h"
#include "filmstest.h"
#include "support/testrunner.h"

#include <films/ConsignmentLists.h>
#include <films/frmBuildFilms.h>
#include <platform/grid/flexgrid.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace films;

// init rebuilds the demo database before each test and cleanup unloads every form, so entries
// added in one test never reach another.
class TstBuildFilms : public QObject {
    Q_OBJECT
private slots:
    void init() { ft::fresh(); }
    void cleanup() { ui::unloadAllForms(); }

    void addCheckedAndUpdated() {
        ui::ScriptedUiHost host;
        auto& w = frmBuildFilms::instance();
        const int listed = tst::ctl<grid::FlexGrid>(w, "grdFilms")->Rows();
        QVERIFY(listed > 1); // the demo's X-ray film sizes
        tst::ctl<QPushButton>(w, "cmdAdd")->click();
        // The demo's codes are not whole numbers: the first number is 1.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtCode")->text(), QString("1"));
        tst::ctl<QLineEdit>(w, "txtDescription")->setText("8X10 DRY");
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("Data Successfully Added."));
        // The new entry takes the session's revenue XR and GType 2 set by ft::fresh, and is stored
        // with Active 0.
        QCOMPARE(ft::scalar("SELECT Description || '/' || Active || '/' || revenue FROM "
                            "tbBuildFilms WHERE GType = '2' AND Code = '1'"),
                 QString("8X10 DRY/0/XR"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdFilms")->Rows(), listed); // the list shows it at the next load

        struct Case {
            const char* code;
            const char* description;
            const char* message;
        };
        // Each case is a fresh add: " 1" is refused as a duplicate of the code just added, so the
        // code is trimmed before the check; "A1" fails the whole-number rule; "7" fails for its
        // empty description.
        for (const Case& c :
             {Case{" 1", "AGAIN", "Format Already Exist."}, Case{"A1", "LETTERS", "The code must be a whole number."},
              Case{"7", "", "Please enter the description."}}) {
            tst::ctl<QPushButton>(w, "cmdAdd")->click();
            tst::ctl<QLineEdit>(w, "txtCode")->setText(c.code);
            tst::ctl<QLineEdit>(w, "txtDescription")->setText(c.description);
            tst::ctl<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(host.lastText(), QString(c.message));
        }
        // Of the three codes only the earlier add's "1" is stored, so each refused save wrote
        // nothing.
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbBuildFilms WHERE GType = '2' AND Code IN ('1', 'A1', '7')"),
                 QString("1"));

        // Changing an entry: the list shows it at once, with its audit row.
        int row = -1;
        for (int r = 1; r < tst::ctl<grid::FlexGrid>(w, "grdFilms")->Rows(); ++r)
            if (tst::ctl<grid::FlexGrid>(w, "grdFilms")->TextMatrix(r, 0) == "F0810") row = r;
        QVERIFY(row > 0);
        // A click on the F0810 row loads that entry with the code box locked, leaving only the
        // description and active flag to change.
        tst::ctl<grid::FlexGrid>(w, "grdFilms")->setRow(row);
        emit tst::ctl<grid::FlexGrid>(w, "grdFilms")->Click();
        QVERIFY(!tst::ctl<QLineEdit>(w, "txtCode")->isEnabled());
        QVERIFY(tst::ctl<QCheckBox>(w, "chkActive")->isChecked());
        tst::ctl<QLineEdit>(w, "txtDescription")->setText("FILM 8 X 10 BLUE");
        tst::ctl<QCheckBox>(w, "chkActive")->setChecked(false);
        tst::ctl<QPushButton>(w, "cmdUpdate")->click();
        QCOMPARE(host.lastText(), QString("Data successfully saved."));
        QCOMPARE(ft::scalar("SELECT Description || '/' || Active FROM tbBuildFilms WHERE GType = "
                            "'2' AND Code = 'F0810'"),
                 QString("FILM 8 X 10 BLUE/0"));
        QCOMPARE(ft::scalar("SELECT Remarks FROM tbBuildUserUpdateLog ORDER BY LogID DESC"), QString("SAVE FILM"));
        // The update reloads the grid, which now also shows the code added above, hence listed +
        // 1.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdFilms")->Rows(), listed + 1);
    }

    void nextCodeFollowsTheHighestNumber() {
        for (int i = 1; i <= 12; ++i)
            db::execute("INSERT INTO tbBuildFilms (revenue, GType, Code, Description, Active) "
                        "VALUES ('CT', '1', ?, ?, 1)",
                        {QString::number(i), QString("SIZE %1").arg(i)});
        // The session is switched to CT and GType 1 before the form opens, so it loads the twelve
        // codes just inserted.
        session().CurrentRevenueID = "CT";
        session().CurrentGtype = "1";
        ui::ScriptedUiHost host;
        auto& w = frmBuildFilms::instance();
        // Sorted as text the codes run 1, 10, 11, 12, 2 and so on, so row 2 holds "10".
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdFilms")->TextMatrix(2, 0), QString("10")); // codes in text order
        tst::ctl<QPushButton>(w, "cmdAdd")->click();
        // The proposal follows the highest number, 12 + 1 = 13, not the last code in text order,
        // which would be "9".
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtCode")->text(), QString("13"));
    }

    void filmTypeText() {
        ui::ScriptedUiHost host;
        int rows = 0;
        // The handler types counts into column 3 of rows 1 and 3, leaves the others blank and
        // presses OK.
        host.onModal([&rows](QDialog* d) {
            auto* w = static_cast<frmFilmType*>(d);
            rows = tst::ctl<grid::FlexGrid>(*w, "grdFilms")->Rows();
            tst::ctl<grid::FlexGrid>(*w, "grdFilms")->setTextMatrix(1, 3, "2");
            tst::ctl<grid::FlexGrid>(*w, "grdFilms")->setTextMatrix(3, 3, "1");
            tst::ctl<QPushButton>(*w, "cmdOk")->click();
            return 0;
        });
        // Show returns each counted row as "(count)description", joined with ";" in grid order;
        // blank rows are left out.
        QCOMPARE(frmFilmType::Show(), QString("(2)FILM 8 X 10;(1)FILM 11 X 14"));
        QCOMPARE(rows, 5); // the four demo X-ray sizes
    }

    void consignmentLists() {
        ui::ScriptedUiHost host;
        auto& general = frmInvConsign::instance();
        const int before = general.grdDetails->Rows();
        // The code is typed with spaces around it and later found stored as "C2", so it is trimmed
        // before saving.
        general.Text1->setText(" C2 ");
        general.Text2->setText("SHEATH 6FR");
        general.cmdSave->click();
        QCOMPARE(host.lastText(), QString("Data Successfully Added."));
        QCOMPARE(general.grdDetails->Rows(), before + 1);
        QCOMPARE(general.Text1->text(), QString(" C2 ")); // the general list keeps the boxes
        // A code already listed is refused before the override is asked.
        session().DeptSetup.LoginID = true;
        general.Text1->setText("C2");
        general.cmdSave->click();
        QCOMPARE(host.lastText(), QString("Format Already Exist."));
        // The table still holds a single C2, so the refused save wrote nothing.
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbInvConsignList WHERE ItemCode = 'C2'"), QString("1"));
        // LoginID is set back before the cath list is used, since the session outlives this part
        // of the test.
        session().DeptSetup.LoginID = false;

        auto& cath = frmCathLabCon::instance();
        cath.Text1->setText("NOTINMASTER");
        // The cath list upper-cases the supplier, stores the session's user and clears both boxes
        // after saving, unlike the general list.
        cath.Text2->setText("acme medical");
        cath.cmdSave->click();
        QCOMPARE(ft::scalar("SELECT Supplier || '/' || Userid FROM tbInvCathLabConsignList WHERE "
                            "ItemCode = 'NOTINMASTER'"),
                 QString("ACME MEDICAL/RAD01"));
        QVERIFY(cath.Text1->text().isEmpty() && cath.Text2->text().isEmpty());
        int row = -1;
        for (int r = 1; r < cath.grdDetails->Rows(); ++r)
            if (cath.grdDetails->TextMatrix(r, 0) == "NOTINMASTER") row = r;
        QVERIFY(row > 0);
        // An item code with no match in the item master is still listed, with column 2 left empty.
        QCOMPARE(cath.grdDetails->TextMatrix(row, 2), QString()); // no item master name
    }
};

RIS_TEST(TstBuildFilms)
#include "tst_buildfilms.moc"
