// The look-up buttons of windows the main window opens, in a session started
// as the program starts it: the buttons that search through the session's
// search object, the requesting-doctor "..." of a box holding "0" (a doctor
// not on file), and the demo's admitted patients in the cash patient list of
// the ledger and the charge-slip duplicate; look-ups that find nothing say so.
#include "shellfixture.h"
#include "lookup/lookuptest.h"
#include "support/testrunner.h"

#include <charging/frmAssess.h>
#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <receivables/frmReceivableEntry.h>
#include <intake/frmCashPatient.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <results/frmResultEntry.h>
#include <session/session.h>
#include <shell/Main.h>
#include <worklist/WorklistQuery.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace lookupbuttons {

// What a user meets on the way; the first obstacle is kept.
struct Visit {
    // The host is held by reference, so it must outlive the Visit; every pick list and window hook
    // below is registered on it.
    explicit Visit(ui::ScriptedUiHost& h) : host(h) {}
    ui::ScriptedUiHost& host;
    // Empty while the walk has met nothing; the tests compare it with an empty string first, so a
    // broken walk reports its first obstacle instead of a mismatched result string.
    QString failure;

    // Only the first reason is kept: fail("a") then fail("b") leaves failure as "a", because later
    // obstacles usually follow from the first.
    void fail(const QString& why) {
        if (failure.isEmpty()) failure = why;
    }
    // Returns the named child only if it exists, is visible within the window and is enabled;
    // otherwise it records why and returns null, so callers guard with `if (auto* c = ...)` and
    // the walk goes on without a crash. A null window is reported as "no window".
    template <class T> T* reach(QWidget* window, const QString& name) {
        T* c = window ? window->findChild<T*>(name) : nullptr;
        if (!c) fail(name + " is not in " + (window ? window->objectName() : QStringLiteral("no window")));
        else if (!c->isVisibleTo(window) || !c->isEnabled()) fail(name + " is hidden or disabled"), c = nullptr;
        return c;
    }
    // Clicks only what reach hands back; a missing, hidden or disabled button is recorded and not
    // clicked.
    void click(QWidget* window, const QString& name) {
        if (auto* b = reach<QAbstractButton>(window, name)) b->click();
    }
    // Menu entries are QActions rather than widgets, so reach is not used and the window is
    // searched directly; unlike reach, the window must not be null here.
    void trigger(QWidget* window, const QString& name) {
        QAction* a = window->findChild<QAction*>(name);
        if (!a || !a->isVisible() || !a->isEnabled()) return fail(name + " is not an enabled menu entry");
        a->trigger();
    }
    // Runs `open`, which shows a modal window; `use` acts inside it, then it is closed.
    void inside(const std::function<void()>& open, const std::function<void(QDialog*)>& use) {
        // Set by the hook, so an `open` that shows no modal window is recorded as a failure after
        // it returns.
        bool shown = false;
        // The hook is registered before `open` runs, so the modal window that `open` shows is the
        // one this hook answers.
        host.onModal([&](QDialog* d) {
            shown = true;
            use(d);
            // A dialog still showing, or one with no accepted result (0), is rejected so its exec
            // returns; the host is always told Rejected.
            if (d->isVisible() || d->result() == 0) d->reject();
            return int(QDialog::Rejected);
        });
        open();
        if (!shown) fail("no window opened");
    }
    // The next modal window is a pick list: what it shows, then `pick`
    // chooses a row (or closes it).
    QString list;
    void nextList(const std::function<void(QDialog*)>& pick) {
        // Reset first, so a button that opens no list leaves "no list" in the comparison rather
        // than the previous list's name.
        list = QStringLiteral("no list");
        // The hook runs later, when the list opens, so `this` must still be alive then and `pick`
        // is copied into the lambda.
        host.onModal([this, pick](QDialog* d) {
            // The common search list shows its caption in its title label.
            auto* title = d->findChild<QLabel*>(QStringLiteral("lblSTitle"));
            // For a frmSearch whose lblSTitle reads Sections this gives frmSearch "Sections"; a
            // list without that label falls back to its window title.
            list = d->objectName() + QStringLiteral(" \"") + (title ? title->text() : d->windowTitle()) +
                   QStringLiteral("\"");
            pick(d);
            // When `pick` chose nothing the result is still 0, so the list is rejected and the
            // host gets that result.
            if (d->result() == 0) d->reject();
            return d->result();
        });
    }
    // A missing box yields a placeholder such as "<no txtFileNo>", so the comparison names the
    // absent box instead of quietly matching an empty expected value.
    QString text(QWidget* window, const char* name) {
        auto* box = window->findChild<QLineEdit*>(QLatin1String(name));
        return box ? box->text() : QStringLiteral("<no ") + QLatin1String(name) + QLatin1Char('>');
    }
};

// The common search list: the row whose column `col` holds `code`.
std::function<void(QDialog*)> searchListPick(int col, const QString& code) {
    // Captures column and code by value; the returned function runs later, inside the list.
    return [col, code](QDialog* d) {
        auto* g = lt::gridOf(d, "grdDispWindow");
        const int r = g ? lt::findRow(*g, col, code) : -1;
        // When the grid is missing or no row holds the code, nothing is selected, so
        // Visit::nextList rejects the list and the window's boxes stay as they were.
        if (r < 0) return;
        g->setRow(r);
        lt::button(d, "cmdSelect")->click();
    };
}

// The code search's list of doctors: the doctor of `code`, and how many were offered.
std::function<void(QDialog*)> doctorListPick(const QString& code, int& offered) {
    // `offered` is captured by reference, so the caller's int must outlive the list's opening; it
    // is set to -1 when the list has no lstCodes.
    return [code, &offered](QDialog* d) {
        auto* l = d->findChild<QListWidget*>("lstCodes");
        offered = l ? l->count() : -1;
        // Each item is matched on its UserRole data, not its text; if several match, the last one
        // stays current.
        for (int i = 0; l && i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toString() == code) l->setCurrentRow(i);
        // OK is pressed even when no item matched, letting the window decide what an unmatched
        // choice does.
        if (auto* ok = d->findChild<QPushButton*>("cmdOK")) ok->click();
    };
}

} // namespace lookupbuttons

// Each test starts its own ScriptedUiHost and administrator session; main_ is set by
// startAsAdministrator and points at the main window until cleanup ends the session.
class TstLookupButtons : public QObject {
    Q_OBJECT

    frmMain* main_ = nullptr;

    // Types the section into a charge line's Department cell and the code
    // into its Code cell, the latter inside `answer`; the Code cell after.
    static QString typeCode(charging::ChargeGrid& cg, const QString& dept, const QString& code,
                            const std::function<void(const std::function<void()>&)>& answer) {
        // Row 1 is the first charge line; column 1 is its Department cell and column 2 its Code
        // cell, the one read back below.
        cg.setCell(1, 1);
        cg.enterCell();
        shelltest::typeInLine(cg, dept);
        // Only the code's typing goes through `answer`, so messages raised while the department
        // was typed are not collected as the code's.
        answer([&] { shelltest::typeInLine(cg, code); });
        // Empty when the code matched nothing; the matched code otherwise.
        return cg.grid()->TextMatrix(1, 2);
    }

    // The administrator's session on the demo, started as the program starts.
    bool startAsAdministrator(ui::ScriptedUiHost& host) {
        shell::InstallResultWindows(); // as the program's start does
        main_ = shelltest::start(host, "ADMIN", "admin");
        // On a failed start main_ stays null and false goes back to QVERIFY, which stops the test.
        if (!main_) return false;
        main_->show();
        // Messages shown during start-up are dropped, so later checks of host.shown see only what
        // the test's own steps raised.
        host.clear();
        return true;
    }

private slots:
    void init() { shelltest::prepare(); }
    void cleanup() {
        // Result windows are deleted before the session ends, so none is carried into the next
        // test's session.
        for (results::frmResultEntry* w : results::frmResultEntry::openWindows()) delete w;
        shelltest::finish();
    }

    // Each button opens its list through the session's search object, and
    // the row picked there fills the window.
    void searchButtonsListThroughTheSession_data() {
        // Each row's `seen` is walk.list, ": ", then the filled boxes, e.g. frmSearch "Sections"
        // plus "US ULTRASOUND" from txtSectionID and txtSection.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("seen");
        QTest::newRow("Exams/Charges, section") << 0 << "frmSearch \"Sections\": US ULTRASOUND";
        QTest::newRow("Interpretation, section") << 1 << "frmSearch \"Sections\": CT CT-SCAN";
        QTest::newRow("Borrow/Return, F3 in Borrowed By") << 2 << "frmSearch \"Employees\": REYES, JUAN CRUZ";
        QTest::newRow("result window, file number") << 3 << "frmPatientListOPD \"File Numbers\": X-000102";
        QTest::newRow("cash patient, registered out-patient")
            << 4 << "frmPatientListOPD \"Registered Outpatients\": Register New Patient";
    }
    void searchButtonsListThroughTheSession() {
        QFETCH(int, button);
        QFETCH(QString, seen);
        // The department keeps file numbers, so the result window shows its frame.
        tst::TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = '1' WHERE SettingID = 3");
        // The workstation may add exams ("Enable Update Procedure/Exam Price Command").
        platform::SaveSetting("QUORRAVIZIVEDUR", "UPDATEPROCPRICE", "ISENABLED", "1");
        ui::ScriptedUiHost host;
        QVERIFY(startAsAdministrator(host));
        // Steps after an obstacle still run, but reach returns null for them, so the first failure
        // stays the one reported.
        lookupbuttons::Visit walk(host);
        QWidget* m = main_;
        QString filled;
        switch (button) {
        case 0: // Maintenance > Exams/Charges > New > "..." of the section
        case 1: // Maintenance > Interpretation > New > "Section : "
            walk.click(m, "cmdMain_2");
            // The maintenance window is modal: everything in the second lambda happens while it is
            // open, and it is closed afterwards.
            walk.inside([&] { walk.click(m, button == 0 ? "btnExam" : "btnInterpretation"); },
                        [&](QDialog* w) {
                            walk.click(w, "cmdNew");
                            // The list's answer is queued before cmdSection is clicked, so the
                            // section search that button opens picks US or CT from column 2.
                            walk.nextList(lookupbuttons::searchListPick(2, button == 0 ? "US" : "CT"));
                            walk.click(w, "cmdSection");
                            filled = walk.text(w, "txtSectionID") + " " + walk.text(w, "txtSection");
                        });
            break;
        case 2: { // Request > Borrow/Return, a request; code "0", then F3 in the name box
            walk.click(m, "cmdMain_1");
            // This hook answers the patient search that Borrow/Return raises first: DELA CRUZ is
            // searched and the row whose column 1 holds L0001 is selected.
            host.onModal([](QDialog* d) {
                auto* box = tst::ctl<QLineEdit>(*d, "txtSearch");
                QTest::keyClicks(box, "DELA CRUZ");
                QTest::keyClick(box, Qt::Key_Return);
                auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
                g->setRow(lt::findRow(*g, 1, "L0001"));
                tst::ctl<QPushButton>(*d, "cmdSelect")->click();
                return d->result();
            });
            // The next modal window, the request list, takes its first data row (the row after the
            // fixed header rows).
            host.onModal([](QDialog* d) { // the patient's first request of the section
                auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
                g->setRow(g->FixedRows());
                tst::ctl<QPushButton>(*d, "cmdSelect")->click();
                return d->result();
            });
            walk.inside([&] { walk.click(m, "btnBorrow"); },
                        [&](QDialog* w) {
                            // The borrower code "0" and Enter come first; F3 in the name box then
                            // opens the employee list queued just before it.
                            if (auto* code = walk.reach<QLineEdit>(w, "txtBorrowerCode")) {
                                QTest::keyClicks(code, "0");
                                QTest::keyClick(code, Qt::Key_Return);
                            }
                            // TECH01 is looked for in column 2 of the employee list; filled is
                            // read from txtBorrowedBy afterwards.
                            walk.nextList(lookupbuttons::searchListPick(2, "TECH01"));
                            if (auto* name = walk.reach<QLineEdit>(w, "txtBorrowedBy"))
                                QTest::keyClick(name, Qt::Key_F3);
                            filled = walk.text(w, "txtBorrowedBy");
                        });
            break;
        }
        case 3: { // Results > an X-ray request > "..." of the file number
            walk.click(m, "cmdMain_0");
            QWidget* list = nullptr;
            // The work-list is modeless, so it is found among the visible top-level widgets rather
            // than through the host.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmStatusPatientList" && top->isVisible()) list = top;
            if (!list) {
                walk.fail("the work-list did not open");
                break;
            }
            // Every visible section box is checked so the search lists requests of all sections,
            // X-ray among them.
            for (QCheckBox* box : list->findChildren<QCheckBox*>())
                if (box->objectName().startsWith("chkRevenues") && box->isVisibleTo(list)) box->setChecked(true);
            walk.click(list, "cmdSearchPatients");
            auto* g = tst::ctl<grid::FlexGrid>(*list, "grdRequest");
            // Only the fixed header rows remain when nothing was found, so the walk stops there.
            if (g->Rows() <= g->FixedRows()) {
                walk.fail("the work-list lists nothing");
                break;
            }
            // An X-ray request: its file numbers are the X-ray section's.
            const int row = lt::findRow(*g, worklist::colSection, "XR");
            if (row < 0) {
                walk.fail("the work-list lists no X-ray request");
                break;
            }
            lt::doubleClickCell(g, row, worklist::colPatient);
            // The double-click on the patient cell opens the result window; the first open one is
            // used.
            const auto open = results::frmResultEntry::openWindows();
            if (open.isEmpty()) {
                walk.fail("no result window opened");
                break;
            }
            QWidget* w = open.first();
            // Two patients of the name: the list offers their X-ray numbers.
            if (auto* name = w->findChild<QLineEdit*>("txtSname")) name->setText("DELA");
            walk.nextList([](QDialog* d) {
                auto* g = lt::gridOf(d, "grdTable");
                // The X-000102 row is double-clicked in column 1 to pick it; if it is absent the
                // list is rejected and txtFileNo keeps its text.
                if (g && lt::findRow(*g, 1, "X-000102") >= 0) lt::doubleClickCell(g, lt::findRow(*g, 1, "X-000102"), 1);
            });
            walk.click(w, "cmdFileNum");
            filled = walk.text(w, "txtFileNo");
            break;
        }
        case 4: // Cash Patient List > a receipt's patient: search the registered out-patients
            // The cash patient window is opened directly with a patient name and receipt number,
            // not through the main window.
            walk.inside([&] { intake::frmCashPatient::Open("SANTOS, MARIA", "OR-1"); },
                        [&](QDialog* w) {
                            if (auto* by = walk.reach<QComboBox>(w, "cboSearchBy")) by->setCurrentText("Out-Patient");
                            if (auto* name = w->findChild<QLineEdit*>("txtName")) name->clear();
                            // `filled` becomes the Register button's caption only when that button
                            // shows, so a list without it compares as an empty value.
                            walk.nextList([&filled](QDialog* d) {
                                auto* reg = d->findChild<QPushButton*>("cmdRegister");
                                if (reg && reg->isVisibleTo(d)) filled = reg->text();
                            });
                            walk.click(w, "cmdSearch");
                        });
            break;
        }
        // The walk's failure is checked before the result string, so a broken walk fails with its
        // own reason.
        QCOMPARE(walk.failure, QString());
        QCOMPARE(walk.list + ": " + filled, seen);
    }

    // A doctor box holding "0" (a doctor not on file): its "..." opens the
    // list of all doctors as an empty box does, and the doctor picked there
    // fills the boxes.
    void doctorBoxHoldingZeroListsAllDoctors_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("seen");
        // Each row's `seen` is txtDoctorID, a space, then txtDoctor; the cash assessment shows the
        // name in its own form.
        QTest::newRow("Tools > Edit Reffering Physician") << 0 << "LD02 SANTIAGO, PEDRO ";
        QTest::newRow("cash assessment") << 1 << "LD02 DR. SANTIAGO,PEDRO ";
        QTest::newRow("in-patient request, admission without attending doctor") << 2 << "LD02 SANTIAGO, PEDRO ";
        QTest::newRow("out-patient request, outside doctors allowed") << 3 << "LD02 SANTIAGO, PEDRO ";
    }
    void doctorBoxHoldingZeroListsAllDoctors() {
        QFETCH(int, window);
        QFETCH(QString, seen);
        // Only the out-patient row allows outside doctors; the other windows are left with the
        // demo's set-up.
        if (window == 3) tst::TestDb::connection().execute("UPDATE tbRadioSetup SET OutsideDoctors = '1'");
        ui::ScriptedUiHost host;
        QVERIFY(startAsAdministrator(host));
        lookupbuttons::Visit walk(host);
        QWidget* m = main_;
        int offered = 0;
        QString boxes, before;
        // `before` records the doctor box before the look-up, and the test checks that it held
        // "0"; the list is queued, then cmdDoctor opens it.
        const auto lookUp = [&](QDialog* w) {
            before = walk.text(w, "txtDoctorID");
            walk.nextList(lookupbuttons::doctorListPick("LD02", offered));
            walk.click(w, "cmdDoctor");
            boxes = walk.text(w, "txtDoctorID") + " " + walk.text(w, "txtDoctor");
        };
        switch (window) {
        // Edit Reffering Physician is a Tools menu action, so it is triggered rather than clicked.
        case 0: walk.inside([&] { walk.trigger(m, "cmbModifyRP"); }, lookUp); break;
        case 1:
            walk.click(m, "cmdMain_1");
            walk.inside([&] { walk.click(m, "btnAssessment"); },
                        [&](QDialog* w) {
                            // BAUTISTA, JOSE (9200002), admitted without an attending doctor.
                            walk.click(w, "optConfined");
                            if (auto* name = walk.reach<QLineEdit>(w, "txtSname")) name->setText("9200002");
                            walk.click(w, "cmdFind");
                            lookUp(w);
                        });
            break;
        case 2:
            walk.click(m, "cmdMain_1");
            walk.inside([&] { walk.click(m, "btnInRequest"); },
                        [&](QDialog* w) {
                            // BAUTISTA, JOSE (9200002) has no attending doctor.
                            if (auto* name = walk.reach<QLineEdit>(w, "txtSname")) {
                                QTest::keyClicks(name, "9200002");
                                QTest::keyClick(name, Qt::Key_Return);
                            }
                            lookUp(w);
                        });
            break;
        case 3:
            // The out-patient window is shown directly through its instance, not from the main
            // window.
            walk.inside([] { charging::frmOutPatient::instance().Show(); },
                        [&](QDialog* w) {
                            // This window's box is set to "0" by hand; in the other rows the
                            // patient's admission leaves "0" there.
                            if (auto* id = walk.reach<QLineEdit>(w, "txtDoctorID")) id->setText("0");
                            lookUp(w);
                        });
            break;
        }
        QCOMPARE(walk.failure, QString());
        QCOMPARE(before, QString("0"));
        QCOMPARE(walk.list, QString("frmCodeList \"Doctors\""));
        // The list of an empty box: every doctor.
        const int all = tst::TestDb::connection().call("spRadio_CodeSearch", {"1", "list", "", ""}).rowCount();
        QVERIFY(all > 1);
        // The list must offer exactly as many doctors as the empty search returns, i.e. the same
        // list an empty box gets.
        QCOMPARE(offered, all);
        QCOMPARE(boxes, seen);
    }

    // A look-up that finds nothing answers with a message; one that finds
    // the item fills the window.
    void lookUpsThatFindNothingSaySo_data() {
        // `said` is every message shown, joined with " | ", and empty when nothing was said;
        // `filled` is what the window's boxes hold afterwards.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("filled");
        QTest::newRow("Out Patient, account not on file") << 0 << "A-100"
                                                          << "Account A-100 not found on file."
                                                          << "A-100";
        QTest::newRow("Cash Patient List, a name nobody paid under") << 1 << "ZZZ"
                                                                     << "No paid cash patient ZZZ to process."
                                                                     << "";
        QTest::newRow("Default Radiologist, Enter in a code on file") << 2 << "LD02"
                                                                      << ""
                                                                      << "LD02 SANTIAGO PEDRO";
        // The code stays and the names clear: "ZZ9", a space, the empty surname, a space and the
        // empty first name give "ZZ9  ".
        QTest::newRow("Default Radiologist, Enter in a code not on file") << 2 << "ZZ9"
                                                                          << "Doctor ZZ9 not found on file."
                                                                          << "ZZ9  ";
        QTest::newRow("Edit Reffering Physician, no number") << 3 << ""
                                                             << "Please enter the Chargeslip Number / OR Number."
                                                             << "";
        QTest::newRow("Edit Reffering Physician, unknown number") << 3 << "NOPE"
                                                                  << "The request NOPE was not found."
                                                                  << "";
        // Every box and cell that looks a code up says when it matches nothing.
        const QString none = QStringLiteral("Item does not exists.");
        QTest::newRow("Out Patient grid, Code cell") << 4 << "ZZZ" << none << "";
        QTest::newRow("Receivable Entry grid, Code cell") << 5 << "ZZZ" << none << "";
        QTest::newRow("In-Patient Request grid, Code cell") << 6 << "ZZZ" << none << "";
        QTest::newRow("Out Patient, requesting doctor \"...\"") << 7 << "ZZZ" << none << "ZZZ";
        // The code typed gives way to the doctor the boxes held (none: "0").
        QTest::newRow("In-Patient Request, Enter in the doctor box") << 8 << "ZZZ" << none << "0";
        QTest::newRow("Cash Assessment, requesting doctor \"...\"") << 9 << "ZZZ" << none << "ZZZ";
        QTest::newRow("Modify Requesting Doctor, doctor \"...\"") << 10 << "ZZZ" << none << "ZZZ";
        // "ZZZ " is the typed section code, a space and the section name left empty.
        QTest::newRow("Interpretation, \"Section :\"") << 11 << "ZZZ" << none << "ZZZ ";
        QTest::newRow("Exams/Charges, section \"...\"") << 12 << "ZZZ" << none << "ZZZ ";
        QTest::newRow("Interpretation, Enter in the exam code, code not on file") << 13 << "ZZZ" << none << "ZZZ ";
        QTest::newRow("Interpretation, Enter in the exam code, a CT exam") << 13 << "OCT01"
                                                                           << ""
                                                                           << "OCT01 CT SCAN BRAIN PLAIN";
        QTest::newRow("Credit Memo, OR Num. no receipt number") << 14 << "ZZZ"
                                                                << "OR Num. ZZZ not found on file."
                                                                << "";
        QTest::newRow("Credit Memo, OR Num. not on file") << 14 << "OR-NOPE"
                                                          << "OR Num. OR-NOPE not found on file."
                                                          << "";
    }
    void lookUpsThatFindNothingSaySo() {
        QFETCH(int, window);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, filled);
        // The workstation may add exams ("Enable Update Procedure/Exam Price Command").
        if (window == 12) platform::SaveSetting("QUORRAVIZIVEDUR", "UPDATEPROCPRICE", "ISENABLED", "1");
        ui::ScriptedUiHost host;
        QVERIFY(startAsAdministrator(host));
        lookupbuttons::Visit walk(host);
        QWidget* m = main_;
        QStringList messages;
        QString boxes;
        // What the window says when `act` runs; `fill` reads the boxes after it.
        const auto answer = [&](const std::function<void()>& act) {
            // Counting from the size before `act` keeps messages from the way to the window out of
            // `messages`; only those `act` raised are collected.
            const qsizetype before = host.shown.size();
            act();
            for (qsizetype i = before; i < host.shown.size(); ++i) messages << host.shown.at(i).text;
        };
        switch (window) {
        case 0: // Out Patient > DELA CRUZ, MARIA (810001B), account typed over > "..." of the account
            walk.click(m, "cmdMain_1");
            // Answers the patient list that cmdCharge shows before the out-patient window: the row
            // holding 810001B in column 1 is double-clicked.
            host.onModal([](QDialog* d) {
                auto* g = d->findChild<grid::FlexGrid*>("grdTable");
                const int r = g ? lt::findRow(*g, 1, "810001B") : -1;
                if (r >= 0) lt::doubleClickCell(g, r, 2);
                return d->result();
            });
            walk.inside([&] { walk.click(m, "cmdCharge"); },
                        [&](QDialog* w) {
                            // The account number is typed over before the "..." looks it up; the
                            // box is read back after the message.
                            if (auto* box = walk.reach<QLineEdit>(w, "txtAccountNum")) box->setText(typed);
                            answer([&] { walk.click(w, "cmdAccount"); });
                            boxes = walk.text(w, "txtAccountNum");
                        });
            break;
        case 1: // Request > Cash Patient List > "..."
            walk.inside([&] { walk.trigger(m, "mnuCashList"); },
                        [&](QDialog* w) {
                            if (auto* box = walk.reach<QLineEdit>(w, "txtSearch")) box->setText(typed);
                            answer([&] { walk.click(w, "cmdSearch"); });
                        });
            break;
        case 2: // File > Default Radiologist > Enter in "Doctors Code"
            walk.inside([&] { walk.trigger(m, "mnuDefault"); },
                        [&](QDialog* w) {
                            // All four boxes are cleared first, so what is read back comes from
                            // the look-up alone.
                            for (const char* name : {"txtCode", "txtSname", "txtFname", "txtMname"})
                                if (auto* box = walk.reach<QLineEdit>(w, QLatin1String(name))) box->clear();
                            auto* code = walk.reach<QLineEdit>(w, "txtCode");
                            // No code box: reach has already recorded the failure.
                            if (!code) return;
                            QTest::keyClicks(code, typed);
                            answer([&] { QTest::keyClick(code, Qt::Key_Return); });
                            boxes = walk.text(w, "txtCode") + " " + walk.text(w, "txtSname") + " " +
                                    walk.text(w, "txtFname");
                        });
            break;
        case 3: // Tools > Edit Reffering Physician > "Search"
            walk.inside([&] { walk.trigger(m, "cmbModifyRP"); },
                        [&](QDialog* w) {
                            if (auto* box = walk.reach<QLineEdit>(w, "Text1")) box->setText(typed);
                            answer([&] { walk.click(w, "cmdSearch"); });
                        });
            break;
        case 4: // Out Patient > a registered visit > the grid: the section, then the code
            walk.click(m, "cmdMain_1");
            // The visit 910010B is queued as the pick of the patient list that cmdCharge opens.
            shelltest::pickOutPatient(host, QStringLiteral("910010B"));
            walk.inside([&] { walk.click(m, "cmdCharge"); },
                        [&](QDialog* w) {
                            auto* op = qobject_cast<charging::frmOutPatient*>(w);
                            // A window of another type records the failure and leaves; `return
                            // walk.fail(...)` returns void.
                            if (!op) return walk.fail("the out-patient window did not open");
                            boxes = typeCode(op->chargeGrid(), "CT", typed, answer);
                        });
            break;
        case 5: // Receivable Entry > a billed visit > the grid
            walk.click(m, "cmdMain_1");
            // inReceivableEntry returning false records a failure; if the lambda already recorded
            // one, that first reason is kept.
            if (!shelltest::inReceivableEntry(host, *m, QStringLiteral("9200006"), [&](QDialog& w) {
                    auto* re = qobject_cast<receivables::frmReceivableEntry*>(&w);
                    if (!re) return walk.fail("the receivable entry did not open");
                    // A visit without a doctor gets LD03 through cmdDoctor before the grid is
                    // used.
                    if (walk.text(re, "txtDoctorID").trimmed().isEmpty()) {
                        shelltest::pickDoctor(host, QStringLiteral("LD03"));
                        walk.click(re, "cmdDoctor");
                    }
                    boxes = typeCode(re->chargeGrid(), "CT", typed, answer);
                }))
                walk.fail("the receivable entry did not open");
            break;
        case 6: // In-Patient Request > an admission > the grid
        case 8: // In-Patient Request > Enter in the requesting doctor's code
            walk.click(m, "cmdMain_1");
            walk.inside([&] { walk.click(m, "btnInRequest"); },
                        [&](QDialog* w) {
                            auto* ip = qobject_cast<charging::frmInPatient*>(w);
                            if (!ip) return walk.fail("the in-patient window did not open");
                            auto* name = walk.reach<QLineEdit>(w, "txtSname");
                            if (!name) return;
                            QTest::keyClicks(name, "9200002"); // admitted without an attending doctor
                            QTest::keyClick(name, Qt::Key_Return);
                            auto* doctor = walk.reach<QLineEdit>(w, "txtDoctorID");
                            if (!doctor) return;
                            // Selecting everything first makes the typed keys replace the box's
                            // contents instead of adding to them.
                            doctor->selectAll();
                            // The doctor-box row stops here; `boxes` is the box's own text after
                            // Enter.
                            if (window == 8) {
                                QTest::keyClicks(doctor, typed);
                                answer([&] { QTest::keyClick(doctor, Qt::Key_Return); });
                                boxes = doctor->text();
                                return;
                            }
                            // The grid row enters the doctor LD03 first, then types into the
                            // charge line.
                            QTest::keyClicks(doctor, "LD03");
                            QTest::keyClick(doctor, Qt::Key_Return);
                            boxes = typeCode(ip->chargeGrid(), "CT", typed, answer);
                        });
            break;
        case 7: // Out Patient > a registered visit > the requesting doctor's "..."
            walk.click(m, "cmdMain_1");
            shelltest::pickOutPatient(host, QStringLiteral("910010B"));
            walk.inside([&] { walk.click(m, "cmdCharge"); },
                        [&](QDialog* w) {
                            if (auto* id = walk.reach<QLineEdit>(w, "txtDoctorID")) id->setText(typed);
                            answer([&] { walk.click(w, "cmdDoctor"); });
                            boxes = walk.text(w, "txtDoctorID");
                        });
            break;
        case 9: // Cash Assessment > an admission > the requesting doctor's "..."
            walk.click(m, "cmdMain_1");
            walk.inside([&] { walk.click(m, "btnAssessment"); },
                        [&](QDialog* w) {
                            walk.click(w, "optConfined");
                            if (auto* name = walk.reach<QLineEdit>(w, "txtSname")) name->setText("9200002");
                            walk.click(w, "cmdFind");
                            if (auto* id = walk.reach<QLineEdit>(w, "txtDoctorID")) id->setText(typed);
                            answer([&] { walk.click(w, "cmdDoctor"); });
                            boxes = walk.text(w, "txtDoctorID");
                        });
            break;
        case 10: // Tools > Edit Reffering Physician > the doctor's "..."
            walk.inside([&] { walk.trigger(m, "cmbModifyRP"); },
                        [&](QDialog* w) {
                            // Looked up with findChild instead of reach, so a disabled box or
                            // button is not recorded as a failure.
                            auto* id = w->findChild<QLineEdit*>("txtDoctorID");
                            if (!id) return walk.fail("txtDoctorID is not in " + w->objectName());
                            id->setText(typed);
                            auto* b = w->findChild<QAbstractButton*>("cmdDoctor");
                            if (!b) return walk.fail("cmdDoctor is not in " + w->objectName());
                            // The button is enabled by hand, so the look-up runs even where the
                            // window keeps it disabled.
                            b->setEnabled(true);
                            answer([&] { b->click(); });
                            boxes = id->text();
                        });
            break;
        case 11: // Maintenance > Interpretation > New > "Section : "
        case 12: // Maintenance > Exams/Charges > New > the section's "..."
            walk.click(m, "cmdMain_2");
            walk.inside([&] { walk.click(m, window == 11 ? "btnInterpretation" : "btnExam"); },
                        [&](QDialog* w) {
                            walk.click(w, "cmdNew");
                            // The section code is typed over before the "..." or "Section :"
                            // button looks it up.
                            if (auto* box = walk.reach<QLineEdit>(w, "txtSectionID")) box->setText(typed);
                            answer([&] { walk.click(w, "cmdSection"); });
                            boxes = walk.text(w, "txtSectionID") + " " + walk.text(w, "txtSection");
                        });
            break;
        case 13: // Maintenance > Interpretation (the session opens on the CT section) > New > Enter in the exam code
            walk.click(m, "cmdMain_2");
            walk.inside([&] { walk.click(m, "btnInterpretation"); },
                        [&](QDialog* w) {
                            walk.click(w, "cmdNew");
                            auto* code = walk.reach<QLineEdit>(w, "txtExamID");
                            if (!code) return;
                            // The exam code is set, then Enter in the box does the look-up.
                            code->setText(typed);
                            answer([&] { QTest::keyClick(code, Qt::Key_Return); });
                            boxes = code->text() + " " + walk.text(w, "txtExamName");
                        });
            break;
        case 14: // Billing > Credit Memo > Enter in "OR Num."
            walk.inside([&] { walk.trigger(m, "mnuCreditMemo"); },
                        [&](QDialog* w) {
                            auto* box = walk.reach<QLineEdit>(w, "txtCSlip");
                            if (!box) return;
                            box->setText(typed);
                            answer([&] { QTest::keyClick(box, Qt::Key_Return); });
                            // Only the hospital number box is read back; each Credit Memo row
                            // expects it empty.
                            boxes = walk.text(w, "txtHospNo");
                        });
            break;
        }
        QCOMPARE(walk.failure, QString());
        // Messages are compared in order, so one message too many or one missing fails the row.
        QCOMPARE(messages.join(" | "), said);
        QCOMPARE(boxes, filled);
    }

    // The demo's admitted patient AQUINO, ROSA (9200001) is picked in the
    // patient list of the ledger and of the charge-slip duplicate.
    void admittedPatientIsPickedInTheCashPatientList_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Patient's Ledger") << "cmdLedger";
        QTest::newRow("Charge Slip Duplicate") << "cmdDuplicate";
    }
    void admittedPatientIsPickedInTheCashPatientList() {
        QFETCH(QString, button);
        ui::ScriptedUiHost host;
        QVERIFY(startAsAdministrator(host));
        lookupbuttons::Visit walk(host);
        QWidget* m = main_;
        walk.click(m, "cmdMain_2");
        bool listClosed = false;
        // Types AQUINO, then queues the patient list: Search, the row with 9200001 in column 0,
        // OK. It returns txtHospNum and txtIDNum joined by a space, expected "I0001 9200001".
        const auto pickAquino = [&](QWidget* w) {
            if (auto* search = w->findChild<QLineEdit*>("txtSearch")) search->setText("AQUINO");
            host.onModal([&](QDialog* d) {
                lt::button(d, "cmdSearch")->click();
                auto* g = lt::gridOf(d, "flexMSHList");
                const int r = lt::findRow(*g, 0, "9200001");
                if (r >= 0) g->setRow(r);
                lt::button(d, "cmdOK")->click();
                // Only an accepted list counts as closed by the pick; QDialog::result() is
                // compared with Accepted.
                listClosed = d->result() == QDialog::Accepted;
                // A list that was not accepted is rejected, so its exec returns and the test goes
                // on.
                if (!listClosed) d->reject();
                return d->result();
            });
            walk.click(w, "cmdSearch");
            return walk.text(w, "txtHospNum") + " " + walk.text(w, "txtIDNum");
        };
        QString picked;
        // The ledger opens modally and is used inside `inside`; the duplicate is modeless and is
        // taken as the host's last modeless window.
        if (button == "cmdLedger") {
            walk.inside([&] { walk.click(m, button); }, [&](QDialog* w) { picked = pickAquino(w); });
        } else {
            walk.click(m, button);
            QWidget* w = host.modeless.isEmpty() ? nullptr : host.modeless.last();
            if (!w) walk.fail("the duplicate did not open");
            else picked = pickAquino(w);
        }
        QCOMPARE(walk.failure, QString());
        QVERIFY(listClosed);
        // Any message fails the row, and the last one is shown.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(picked, QString("I0001 9200001"));
    }
};

RIS_TEST(TstLookupButtons)
#include "tst_lookupbuttons.moc"
