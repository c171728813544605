// The verification rights editor: marking sections for an employee, the
// stored Access text, picking another employee, group types kept whole.
#include "securitytestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <security/frmVerifyRights.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {
// Selects each list row whose Qt::UserRole data, the group type, is one of `groups`. Rows that are
// already selected stay selected, and group types that have no row are ignored.
void markGroups(QListWidget* list, const QStringList& groups) {
    for (int i = 0; i < list->count(); ++i)
        if (groups.contains(list->item(i)->data(Qt::UserRole).toString())) list->item(i)->setSelected(true);
}
// Returns the group types of the selected rows in list order, so a comparison also checks the
// order in which the form shows them.
QStringList markedGroups(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}
// Reads the Access text stored for one employee. "<no row>" stands for a missing row, so that a
// missing row and an empty Access text compare differently.
QString accessOf(const QString& employee) {
    const db::Recordset r = db::open("SELECT Access FROM tbVerifyRights WHERE EmployeeId = ?", {employee});
    return r.isEmpty() ? QString("<no row>") : r.text("Access");
}
} // namespace

class TstVerifyRights : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Types the code into the employee box and clicks search. It returns
    // `frmVerifyRights::instance()`, so a pick made while the form is open works on the same form
    // object the caller already holds.
    frmVerifyRights& pick(const QString& code) {
        auto& f = frmVerifyRights::instance();
        tst::ctl<QLineEdit>(f, "txtEmployeeID")->setText(code);
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        return f;
    }

private slots:
    // Each test starts from a fresh demo database with ADMIN logged in and XR and XRAY current. It
    // adds a section whose group type "12" shares digits with "1" and "2", so a stored text must
    // keep it whole.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        session().CurrentRevenueIDCopy = "XR";
        session().CurrentDeptForm = "XRAY";
        // A site-added section with a two-digit group type.
        TestDb::exec("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, Active, DeptNum) "
                     "VALUES ('CL', 'CATH', '12', 'CATH LAB', '1', 'IMG');");
        // The scripted host answers message boxes and records what they show. It is made anew for
        // each test, so queued answers and recorded texts do not carry over.
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        delete host;
        host = nullptr;
    }

    void saveStoresTheMarkedGroupTypesWhole() {
        auto& f = pick("TECH01");
        QCOMPARE(f.pickedEmployee(), QString("TECH01"));
        QVERIFY(markedGroups(tst::ctl<QListWidget>(f, "lstRights")).isEmpty());
        markGroups(tst::ctl<QListWidget>(f, "lstRights"), {"2", "12"});
        // The OK answer is queued before the click, because saving shows the "User Rights Updated"
        // message.
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("User Rights Updated"));
        // List order is by revenue code: CL (12) before XR (2).
        QCOMPARE(accessOf("TECH01"), QString("|12|2"));
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID = 'ADMIN' "
                               "AND Remarks = 'SAVE/EDIT USER RIGHTS; EMPLOYEEID:TECH01'"),
                 1);
        // Saving unloads the form, so the next pick opens it anew and takes its marks from the
        // stored Access text.
        QVERIFY(!frmVerifyRights::isLoaded());

        auto& g = pick("TECH01");
        QCOMPARE(markedGroups(tst::ctl<QListWidget>(g, "lstRights")), QStringList({"12", "2"}));
    }

    // RAD01 has seven marks. They must be cleared when TECH01 is picked on the same form, or
    // saving TECH01 would store them too. RAD01's own text stays as it was.
    void anotherEmployeeStartsWithoutTheFirstOnesMarks() {
        auto& f = pick("RAD01");
        QCOMPARE(markedGroups(tst::ctl<QListWidget>(f, "lstRights")).size(), 7);
        pick("TECH01");
        QVERIFY(markedGroups(tst::ctl<QListWidget>(f, "lstRights")).isEmpty());
        markGroups(tst::ctl<QListWidget>(f, "lstRights"), {"1"});
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        QCOMPARE(accessOf("TECH01"), QString("|1"));
        QCOMPARE(accessOf("RAD01"), QString("|1|2|3|4|5|6|7"));
    }

    // NUR01 has a verify row but is never picked. IMG09 is a new employee whose verify row holds
    // "|1|2", yet picking IMG09 shows nothing marked.
    void anEmployeeWithoutAUserRightsRowGetsNoMarks() {
        TestDb::exec(
            "INSERT INTO tbVerifyRights (EmployeeId, Access) VALUES ('NUR01', '|1|2');\n"
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, OriginalDepartment) VALUES ('IMG09', 'LIM', 'IMG');\n"
            "INSERT INTO tbVerifyRights (EmployeeId, Access) VALUES ('IMG09', '|1|2');");
        auto& f = pick("IMG09");
        QCOMPARE(f.pickedEmployee(), QString("IMG09"));
        QVERIFY(markedGroups(tst::ctl<QListWidget>(f, "lstRights")).isEmpty());
    }

    // Typing after the pick makes the code differ from the picked employee. Save is disabled, and
    // even a direct call of the click handler writes no row under either code.
    void editedCodeCannotBeSaved() {
        auto& f = pick("TECH01");
        QTest::keyClicks(tst::ctl<QLineEdit>(f, "txtEmployeeID"), "9");
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        f.cmdSave_Click();
        QCOMPARE(accessOf("TECH01"), QString("<no row>"));
        QCOMPARE(accessOf("TECH019"), QString("<no row>"));
    }

    void badInputGivesACleanNotFound_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("apostrophe") << "D'ANGELO";
        QTest::newRow("overlong") << QString(100, 'Z');
    }
    // Picking a code that finds nobody must show no message at all. On failure, the check's text
    // lists every message the host was shown.
    void badInputGivesACleanNotFound() {
        QFETCH(QString, typed);
        auto& f = pick(typed);
        QVERIFY2(host->shown.isEmpty(), qPrintable(sectst::messages(*host).join(" / ")));
        QVERIFY(f.pickedEmployee().isEmpty());
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
    }
};

RIS_TEST(TstVerifyRights)
#include "tst_verifyrights.moc"
