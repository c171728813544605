// The user rights editor used as an administrator would: search, pick,
// mark rights and sections, save; changing employee; editing the code box
// after a pick; codes kept whole; bad input in the code box.
#include "securitytestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/clsFunction.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <security/frmUserRights.h>
#include <security/modRightsEditors.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {
// Selects each item whose UserRole data is one of the codes. Items already selected stay selected,
// and codes with no item are ignored.
void mark(QListWidget* list, const QStringList& codes) {
    for (int i = 0; i < list->count(); ++i)
        if (codes.contains(list->item(i)->data(Qt::UserRole).toString())) list->item(i)->setSelected(true);
}
// Returns the UserRole codes of the selected items, ordered by numeric value and then by text.
// toInt gives 0 for "CT" and "MM", so section codes tie and fall back to text order, while numeric
// codes sort by value: "12" and "2" come back as "2", "12".
QStringList marked(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) out << list->item(i)->data(Qt::UserRole).toString();
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.toInt() != b.toInt() ? a.toInt() < b.toInt() : a < b;
    });
    return out;
}
// Splits a stored code string and sorts it numerically, so a comparison does not depend on the
// order in which the codes were stored.
QStringList sortedCodes(const QString& stored) {
    QStringList codes = security::SplitCodes(stored);
    std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return codes;
}
// Reads the stored rights row of one employee, with the code bound as a parameter.
db::Recordset rightsOf(const QString& employee) {
    return db::open(
        "SELECT EmployeeRights, RadioSectionID, isActive, UpdatedBy FROM tbRadioUserRights WHERE EmployeeID = ?",
        {employee});
}
} // namespace

class TstUserRights : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Types a code and clicks Search. As the tests use it, one match picks that employee at once,
    // while several matches open the user grid and wait for a pick.
    frmUserRights& pick(const QString& code) {
        auto& f = frmUserRights::instance();
        tst::ctl<QLineEdit>(f, "txtEmployeeID")->setText(code);
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        return f;
    }

private slots:
    // Sets up fresh demo data logged in as ADMIN in XR. TECH02 is then given an employee row but
    // no rights row.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        session().CurrentRevenueIDCopy = "XR";
        session().CurrentRevenueID = "XR";
        session().CurrentDeptForm = "XRAY";
        // A new employee of the department with no rights yet.
        TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment) "
                     "VALUES ('TECH02', 'DIAZ', 'ROSA', 'IMG');");
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        security::links() = security::Links{};
        delete host;
        host = nullptr;
    }

    void loadsWithRightsFrameAndSaveDisabled() {
        auto& f = frmUserRights::instance();
        // The expected title keeps its trailing space.
        QCOMPARE(f.windowTitle(), QString("Add/ Edit User Rights "));
        QVERIFY(!tst::ctl<QGroupBox>(f, "Frame2")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        QVERIFY(tst::ctl<QListWidget>(f, "lstSection")->isEnabled());
        // Seven sections, each shown as "code: description".
        QCOMPARE(tst::ctl<QListWidget>(f, "lstSection")->count(), 7);
        QCOMPARE(tst::ctl<QListWidget>(f, "lstSection")->item(0)->text(), QString("CT: CT-SCAN"));
        // Active items only (5 and 8 are inactive in the demo), ordered by description.
        QCOMPARE(tst::ctl<QListWidget>(f, "lstRights")->count(), 49);
        // Only the first two items are compared, which checks the description order at its start.
        QVERIFY(tst::ctl<QListWidget>(f, "lstRights")->item(0)->text() <
                tst::ctl<QListWidget>(f, "lstRights")->item(1)->text());
    }

    void grantRightsOneAndFourForTwoSections() {
        auto& f = pick("TECH02");
        QCOMPARE(f.pickedEmployee(), QString("TECH02"));
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtEmployee")->text(), QString("DIAZ, ROSA"));
        QVERIFY(tst::ctl<QGroupBox>(f, "Frame2")->isEnabled());
        QVERIFY(tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        QVERIFY(!tst::ctl<QGroupBox>(f, "fmeUsers")->isVisible());
        QVERIFY(marked(tst::ctl<QListWidget>(f, "lstRights")).isEmpty()); // no row yet: nothing marked

        mark(tst::ctl<QListWidget>(f, "lstRights"), {"1", "4"});
        mark(tst::ctl<QListWidget>(f, "lstSection"), {"CT", "MM"});
        // Queues the OK for the "User Rights Updated" box.
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();

        QCOMPARE(host->lastText(), QString("User Rights Updated"));
        QCOMPARE(host->shown.last().title, QString("Message"));
        const db::Recordset r = rightsOf("TECH02");
        QCOMPARE(r.rowCount(), 1);
        // The codes in list order (the list is ordered by description), each after a bar.
        QCOMPARE(sortedCodes(r.text("EmployeeRights")), QStringList({"1", "4"}));
        // Rights and sections are both stored as codes each led by a bar; the sections here give
        // "|CT|MM", with no trailing bar.
        QVERIFY(r.text("EmployeeRights").startsWith('|'));
        QCOMPARE(r.text("RadioSectionID"), QString("|CT|MM"));
        QCOMPARE(r.text("isActive"), QString("1"));
        QCOMPARE(r.text("UpdatedBy"), QString("ADMIN"));
        const db::Recordset audit = db::open("SELECT EmployeeID, Form, Remarks FROM tbBuildUserUpdateLog");
        QCOMPARE(audit.rowCount(), 1);
        QCOMPARE(audit.text("EmployeeID"), QString("ADMIN"));
        QCOMPARE(audit.text("Remarks"), QString("SAVE/EDIT USER RIGHTS; EMPLOYEEID:TECH02"));
        // The logged-in administrator's rights were applied again.
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbRadioDumpUserRights WHERE EmployeeID = 'ADMIN'"), 51);
        // Saving unloads the form, so the next pick opens a new instance that loads the stored
        // marks.
        QVERIFY(!frmUserRights::isLoaded());

        // Opened again, the saved marks come back for the employee.
        auto& g = pick("TECH02");
        QCOMPARE(marked(tst::ctl<QListWidget>(g, "lstRights")), QStringList({"1", "4"}));
        QCOMPARE(marked(tst::ctl<QListWidget>(g, "lstSection")), QStringList({"CT", "MM"}));
    }

    void anEmployeePickedAfterAnotherStartsEmpty() {
        auto& f = pick("RAD01");
        // RAD01's demo rights include 6, so its row is loaded before the switch.
        QVERIFY(marked(tst::ctl<QListWidget>(f, "lstRights")).contains("6"));
        mark(tst::ctl<QListWidget>(f, "lstRights"), {"1"}); // a mark made by hand for RAD01
        tst::ctl<QCheckBox>(f, "chkSelectAll")->setChecked(true); // and "Select All"
        // Picking TECH02 on the same form instance must clear the hand-made mark and the Select
        // All box.
        pick("TECH02");
        QCOMPARE(f.pickedEmployee(), QString("TECH02"));
        QVERIFY(marked(tst::ctl<QListWidget>(f, "lstRights")).isEmpty());
        QVERIFY(marked(tst::ctl<QListWidget>(f, "lstSection")).isEmpty());
        QVERIFY(!tst::ctl<QCheckBox>(f, "chkSelectAll")->isChecked());
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        // Saving with nothing marked stores an empty rights string.
        QCOMPARE(rightsOf("TECH02").text("EmployeeRights"), QString());
        // RAD01 keeps the rights it had.
        QCOMPARE(rightsOf("RAD01").text("EmployeeRights"), QString("|4|6|13|35|36|38|39|41|50|"));
    }

    void editingTheCodeAfterAPickWithdrawsThePick() {
        auto& f = pick("TECH02");
        mark(tst::ctl<QListWidget>(f, "lstRights"), {"1"});
        // keyClicks appends to the text already there, rather than replacing it.
        QTest::keyClicks(tst::ctl<QLineEdit>(f, "txtEmployeeID"), "X"); // now "TECH02X", a code nobody picked
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        QVERIFY(f.pickedEmployee().isEmpty());
        // Saving must also refuse when the routine is called directly, not only through the
        // disabled button.
        f.cmdSave_Click(); // even called directly, nothing is saved
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbRadioUserRights WHERE EmployeeID LIKE 'TECH02%'"), 0);
        // No audit row is written either.
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
    }

    void searchWithSeveralMatchesWaitsForAPick() {
        auto& f = pick("TECH");
        QVERIFY(tst::ctl<QGroupBox>(f, "fmeUsers")->isVisibleTo(&f));
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "grdUsers")->Rows(), 3); // heading + TECH01 + TECH02
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "grdUsers")->TextMatrix(0, 1), QString("Employee Code"));
        QVERIFY(f.pickedEmployee().isEmpty());
        tst::ctl<grid::FlexGrid>(f, "grdUsers")->setRow(2);
        // Picks row 2 directly, as the grid's pick handling would.
        f.grdUsers_Pick();
        QCOMPARE(f.pickedEmployee(), QString("TECH02"));
        QVERIFY(!tst::ctl<QGroupBox>(f, "fmeUsers")->isVisibleTo(&f));
    }

    // A code that finds nobody says so and shows neither an empty user row
    // nor the employee picked before: the window is as it opened.
    void aCodeThatFindsNobodySaysSo() {
        // Leaves the user grid open, then picks TECH02 and marks a right, so the failed search
        // that follows must undo all of these.
        auto& f = pick("TECH");
        QVERIFY(tst::ctl<QGroupBox>(f, "fmeUsers")->isVisibleTo(&f));
        pick("TECH02");
        mark(tst::ctl<QListWidget>(f, "lstRights"), {"1"});
        QVERIFY(host->shown.isEmpty());
        pick("ZZZ");
        // Exactly one box, quoting the code as typed.
        QCOMPARE(sectst::messages(*host), QStringList{"No employee found for ZZZ."});
        QCOMPARE(host->shown.last().icon(), int(ui::vbInformation));
        QVERIFY(!tst::ctl<QGroupBox>(f, "fmeUsers")->isVisibleTo(&f));
        QVERIFY(f.pickedEmployee().isEmpty());
        QVERIFY(tst::ctl<QLineEdit>(f, "txtEmployee")->text().isEmpty());
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtEmployeeID")->text(), QString("ZZZ"));
        QVERIFY(marked(tst::ctl<QListWidget>(f, "lstRights")).isEmpty());
        QVERIFY(!tst::ctl<QGroupBox>(f, "Frame2")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        // The next search finds and picks as usual.
        pick("TECH02");
        QCOMPARE(f.pickedEmployee(), QString("TECH02"));
        // The successful search adds no box of its own.
        QCOMPARE(host->shown.size(), 1);
    }

    void sectionCodesAreKeptWhole() {
        // Adds section 12 beside section 2, plus right 123, and gives TECH02 the stored strings
        // "|123" and "|12". Matching by substring would wrongly mark the shorter codes as well.
        TestDb::exec("INSERT INTO tbRadioSection (RadioSectionID, RadioSection, departmentID, Status) "
                     "VALUES ('12', 'CATH LAB', 'IMG', 'A');\n"
                     "INSERT INTO tbRadioSection (RadioSectionID, RadioSection, departmentID, Status) "
                     "VALUES ('2', 'SECTION TWO', 'IMG', 'A');\n"
                     "INSERT INTO tbRadioUserSettings (ItemID, Description, Status) VALUES (123, 'EXTRA', 'A');\n"
                     "INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID, isActive) "
                     "VALUES ('TECH02', '|123', '|12', '1');");
        auto& f = pick("TECH02");
        QCOMPARE(marked(tst::ctl<QListWidget>(f, "lstSection")), QStringList({"12"})); // not section 2
        QCOMPARE(marked(tst::ctl<QListWidget>(f, "lstRights")), QStringList({"123"})); // not right 23
        mark(tst::ctl<QListWidget>(f, "lstSection"), {"2"});
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        // The untouched rights stay "|123", and the sections become 12 and 2 in any order.
        QCOMPARE(rightsOf("TECH02").text("EmployeeRights"), QString("|123"));
        QCOMPARE(sortedCodes(rightsOf("TECH02").text("RadioSectionID")), QStringList({"2", "12"}));
    }

    void openAndCloseAreInTheActivityLog() {
        // Opens a log session for ADMIN and returns its sequence as text; the form's entries are
        // appended to that row's remarks.
        const QString seq = common::OpenLoginSession("ADMIN");
        tst::ctl<QPushButton>(frmUserRights::instance(), "cmdClose")->click();
        QVERIFY(!frmUserRights::isLoaded());
        const QString remarks =
            db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = ?", {seq.toLongLong()})
                .text("Remarks");
        // Checks only the end of the remarks, so entries written before the form opened do not
        // matter.
        QVERIFY2(remarks.endsWith("Open User Rights Form; Exit User Rights Form; Exit User Rights Form; "),
                 qPrintable(remarks));
    }

    void f3WithAnEmptyCodeAsksForIt() {
        auto& f = frmUserRights::instance();
        // F3 with an empty code box asks for a code and keeps the form loaded.
        f.functionKey(Qt::Key_F3);
        QCOMPARE(host->lastText(), QString("Please enter employee ID."));
        QVERIFY(frmUserRights::isLoaded());
    }

    void badInputInTheCodeBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("apostrophe") << "O'NEIL";
        QTest::newRow("quote and semicolon") << "'; DROP TABLE tbRadioUserRights; --";
        QTest::newRow("like wildcards") << "%_";
        QTest::newRow("overlong") << QString(300, 'A');
    }
    void badInputInTheCodeBox() {
        QFETCH(QString, typed);
        auto& f = frmUserRights::instance();
        // A maximum length of at most 20 makes QLineEdit cut even text given through setText.
        QVERIFY(tst::ctl<QLineEdit>(f, "txtEmployeeID")->maxLength() <= 20);
        tst::ctl<QLineEdit>(f, "txtEmployeeID")->setText(typed);
        QVERIFY(tst::ctl<QLineEdit>(f, "txtEmployeeID")->text().size() <= 20);
        const int rowsBefore = tst::ctl<grid::FlexGrid>(f, "grdUsers")->Rows();
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        // The message quotes the code as the box kept it, trimmed, so the 300-character row shows
        // at most 20 characters.
        QCOMPARE(sectst::messages(*host), QStringList{"No employee found for " +
                                                      tst::ctl<QLineEdit>(f, "txtEmployeeID")->text().trimmed() + "."});
        QVERIFY(!tst::ctl<QGroupBox>(f, "fmeUsers")->isVisibleTo(&f));
        QVERIFY(f.pickedEmployee().isEmpty());
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "grdUsers")->Rows(),
                 rowsBefore); // nothing found: the grid is left as it was
        // No earlier employee is left in the grid's first data row.
        QVERIFY(tst::ctl<grid::FlexGrid>(f, "grdUsers")->TextMatrix(1, 1).isEmpty());
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        // The rights table still holds its six demo rows, so nothing was written or removed.
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbRadioUserRights"), 6);
    }
};

RIS_TEST(TstUserRights)
#include "tst_userrights.moc"
