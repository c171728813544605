// Every window of the films, set-up and reports subsystems, the request-form
// printing list and the appointment windows open from the main window as a
// user reaches them: the administrator walks the main window's menus and
// buttons (each control on the way shown and enabled), through the windows in
// between, and the window at the end of the path opens. (The film type dialog
// frmFilmType has no opener: no window of the system opens it.)
#include "shellfixture.h"
#include <shell/Main.h>
#include "lookup/lookuptest.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <results/frmResultEntry.h>
#include <session/session.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>
#include <intake/AppointmentQueries.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace windowopeners {

// One walk through the windows; the first failure on the way is kept.
struct Walk {
    ui::ScriptedUiHost& host;
    QString failure;

    // Returns false so that a bool method can end with `return fail(...)`. It keeps only the first
    // message, so a later step that trips over the same gap cannot replace the real cause.
    bool fail(const QString& why) {
        if (failure.isEmpty()) failure = why;
        return false;
    }
    // A control as a user finds it: there, shown and enabled.
    template <class T> T* reach(QWidget* window, const QString& name) {
        // A null window is not dereferenced. It gives nullptr, and the message then names "no
        // window".
        T* c = window ? window->findChild<T*>(name) : nullptr;
        // The comma operator records the failure first and then makes the whole expression yield
        // nullptr, which fits the pointer return type.
        if (!c) return fail(name + " is not in " + (window ? window->objectName() : "no window")), nullptr;
        // isVisibleTo is measured against the window, so a control on a tab page that is not
        // current counts as hidden. This is why the set-up row switches tabs before clicking.
        if (!c->isVisibleTo(window) || !c->isEnabled()) return fail(name + " is hidden or disabled"), nullptr;
        return c;
    }
    // QAbstractButton::click emits its signals synchronously, so a modal window opened by the
    // button runs, and is handled by the host, before this returns.
    bool click(QWidget* window, const QString& name) {
        auto* b = reach<QAbstractButton>(window, name);
        if (b) b->click();
        return b;
    }
    // A menu entry: shown and enabled, and so is every menu above it.
    bool trigger(QWidget* window, const QString& name) {
        // findChild searches all descendants, so menu entries built under the main window's menus
        // are found by object name alone.
        QAction* a = window->findChild<QAction*>(name);
        if (!a) return fail(name + " is not a menu entry");
        // The loop climbs from the entry to the action of each menu that holds it, stopping at an
        // action no QMenu holds. If an action sits in several menus, the last one listed is the
        // one climbed.
        for (QAction* up = a; up;) {
            // The message names the level that blocks the path, which may be a menu above the
            // entry rather than the entry itself.
            if (!up->isVisible() || !up->isEnabled()) return fail(up->objectName() + " is hidden or disabled");
            QAction* parent = nullptr;
            for (QObject* o : up->associatedObjects())
                if (auto* m = qobject_cast<QMenu*>(o)) parent = m->menuAction();
            up = parent;
        }
        // trigger runs the connected slot synchronously, so any window it opens is handled within
        // this call.
        a->trigger();
        return true;
    }
    // Runs `step`; the name of the window it opens: a modal window runs
    // `inside` (when given) and is closed, a modeless one is the last shown.
    QString opens(const std::function<void()>& step, const std::function<void(QDialog*)>& inside = {}) {
        QString name;
        bool modal = false;
        // The modeless count before the step lets the code tell a newly shown window from those
        // earlier rows left open.
        const qsizetype modeless = host.modeless.size();
        // The handler is queued in the host. Handlers installed before this one are used first:
        // the password handler of the turnaround rows answers the password dialog, and this one
        // gets the window after it. `inside` runs while the dialog still exists, before it is
        // rejected.
        host.onModal([&name, &modal, inside](QDialog* d) {
            modal = true;
            name = d->objectName();
            if (inside) inside(d);
            // Rejecting closes the dialog and hands Rejected back to whoever called exec, so the
            // next row starts with no modal window still up.
            d->reject();
            return int(QDialog::Rejected);
        });
        step();
        // When nothing modal appeared, the handler installed above was never used. host.clear
        // drops it, but clear also empties `shown`, so the record of shown messages is saved and
        // restored; the turnaround test still reads its "Access Denied!" message afterwards.
        if (!modal) {
            // The name is taken only if the list grew. Otherwise it stays empty, meaning the step
            // opened nothing.
            if (host.modeless.size() > modeless) name = host.modeless.last()->objectName();
            const auto shown = host.shown;
            host.clear(); // the unused handler
            host.shown = shown;
        }
        return name;
    }
};

} // namespace windowopeners
using namespace windowopeners;

class TstWindowOpeners : public QObject {
    Q_OBJECT

    frmMain* main_ = nullptr;

    QPushButton* pane(const char* name) { return tst::ctl<QPushButton>(*main_, name); }

private slots:
    // Runs after every test function. Result entry windows opened from the work list are deleted
    // so they do not carry over into the next test, then the fixture is finished.
    void cleanup() {
        for (results::frmResultEntry* w : results::frmResultEntry::openWindows()) delete w;
        shelltest::finish();
    }

    // One test runs every row and compares the complete lists at the end. A broken path therefore
    // shows up in the diff beside all the rows that passed, instead of stopping at the first.
    void everyWindowOpensFromTheMainWindow() {
        shelltest::prepare();
        shell::InstallResultWindows(); // as the program's start does
        ui::ScriptedUiHost host;
        main_ = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(main_);
        main_->show();
        // Clears what the log-in left in the host, so the rows begin with no queued handler and an
        // empty record.
        host.clear();
        Walk walk{host, {}};
        // The main window seen as a QWidget, the form that reach, click and trigger take.
        QWidget* m = main_;

        // The request picker of the film commands: patient L0001, request R1002.
        const auto pickRequest = [&host] { shelltest::pickRequest(host, "DELA CRUZ", "L0001", "R1002"); };
        // A modeless window reached first, then a control in it.
        const auto then = [&walk](const QString& first, const std::function<QString(QWidget*)>& next) {
            // Takes the last visible top-level window with that name. Modeless windows stay open
            // across rows, so the report rows depend on an earlier row having opened the browser
            // or the radiologic report window; the order of the rows matters.
            QWidget* w = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == first && top->isVisible()) w = top;
            // When the window is missing, the failure is recorded and an empty name is returned.
            return w ? next(w) : (walk.fail(first + " is not open"), QString());
        };

        // The buttons of a window a user can press, in their order.
        const auto offered = [](QDialog* d) {
            // Only buttons shown and enabled count, taken in findChildren order with the mnemonic
            // ampersand removed ("&Save" gives "Save"). The expected strings of the appointment
            // rows depend on that order.
            QStringList names;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisibleTo(d) && b->isEnabled()) names << b->text().remove('&');
            return names.join(", ");
        };
        // One appointment of the section to edit.
        intake::AppointmentEntry booked;
        // Saved before the rows run, so that the appointment list has an entry for the Edit row to
        // select and load.
        booked.patientName = "MARIA SANTOS";
        booked.date = QDate::currentDate().addDays(1);
        booked.time = "09:30 AM";
        // Booked under the administrator and the session's current section, the same section the
        // list is opened for.
        intake::SaveAppointment(booked, "ADMIN", session().CurrentRevenueID, QString());

        // One path: the menus and buttons a user follows, the window expected at the end, and a
        // walk that returns the name of the window it actually opened (empty when nothing opened).
        struct Row {
            const char* path;
            const char* window;
            std::function<QString()> open;
        };
        // The rows run in this order and share state. Modeless windows opened by earlier rows, and
        // the main window's pane last chosen by a cmdMain_ button, are used by the rows after
        // them.
        const QList<Row> rows = {
            {"Reports", "frmReportBrowser", [&] { return walk.opens([&] { walk.click(m, "cmdMain_3"); }); }},
            {"Reports > Vizivedur Reports > Film Transactions", "frmDateRange",
             [&] {
                 // btnMenu1_0 shows the group that holds cmdRadReport_1. Without it, reach reports
                 // that button as hidden.
                 return then("frmReportBrowser", [&](QWidget* b) {
                     walk.click(b, "btnMenu1_0");
                     return walk.opens([&] { walk.click(b, "cmdRadReport_1"); });
                 });
             }},
            {"Reports > Vizivedur Reports > Borrow Film Report", "frmBorrowReport",
             [&] {
                 return then("frmReportBrowser",
                             [&](QWidget* b) { return walk.opens([&] { walk.click(b, "cmdBorrowReport"); }); });
             }},
            {"Reports > Vizivedur Reports > Returned Film Report", "frmReturnReport",
             [&] {
                 return then("frmReportBrowser",
                             [&](QWidget* b) { return walk.opens([&] { walk.click(b, "cmdReturnReport"); }); });
             }},
            {"Reports > Census Reports > In-Patient Daily Census", "frmDaily",
             [&] {
                 // btnMenu1_1 switches the browser to the group that holds the in-patient census
                 // button.
                 return then("frmReportBrowser", [&](QWidget* b) {
                     walk.click(b, "btnMenu1_1");
                     return walk.opens([&] { walk.click(b, "cmdInDaily"); });
                 });
             }},
            {"Re&ports > Radiologic Reports", "frmMammoRep",
             [&] { return walk.opens([&] { walk.trigger(m, "Command5"); }); }},
            {"Re&ports > Radiologic Reports > Daily Summary", "frmDaily",
             [&] {
                 return then("frmMammoRep",
                             [&](QWidget* r) { return walk.opens([&] { walk.click(r, "cmdARLODailySummary"); }); });
             }},
            {"Re&ports > Radiologic Reports > Patient Census", "frmDateRange",
             [&] {
                 return then("frmMammoRep",
                             [&](QWidget* r) { return walk.opens([&] { walk.click(r, "cmdPCensus"); }); });
             }},
            {"Re&ports > Daily Discharge List", "frmDaily:DAILYDISCHARGE",
             [&] {
                 // The same daily window serves several menu entries. Appending
                 // session().DailyReportCode, which the entry sets, checks which report was
                 // chosen; a recorded failure still replaces the whole result.
                 return walk.opens([&] { walk.trigger(m, "mnuDailyDischarge"); }) + ":" + session().DailyReportCode;
             }},
            {"Re&ports > Daily Summary of Professional Fees", "frmDaily:DAILYPROFFEES",
             [&] {
                 return walk.opens([&] { walk.trigger(m, "mnuDailyProfFees"); }) + ":" + session().DailyReportCode;
             }},
            {"Re&ports > List of Discharge Notices", "frmDaily:DISCHARGENOTICE",
             [&] {
                 return walk.opens([&] { walk.trigger(m, "mnuDischargeNotices"); }) + ":" + session().DailyReportCode;
             }},
            {"Re&ports > Patient Discharge List of Professional Fee Charges", "frmDaily:DAILYDISCHARGEPF",
             [&] { return walk.opens([&] { walk.trigger(m, "mnuDischargePF"); }) + ":" + session().DailyReportCode; }},
            {"&File > Build Vizivedur Turn Around Time, access password", "frmBuildTAT",
             [&] {
                 // Queued ahead of the handler opens installs, so it answers the password dialog:
                 // it types the access password and presses Return, which closes the dialog. The
                 // window that follows is then caught by opens.
                 host.onModal([](QDialog* d) {
                     auto* box = tst::ctl<QLineEdit>(*d, "txtPassword");
                     QTest::keyClicks(box, "opd123");
                     QTest::keyClick(box, Qt::Key_Return);
                     return d->result();
                 });
                 return walk.opens([&] { walk.trigger(m, "mnuTat"); });
             }},
            {"&File > Default Radiologist", "frmDefaultRadio",
             [&] { return walk.opens([&] { walk.trigger(m, "mnuDefault"); }); }},
            {"&File > Vizivedur Setup", "frmSetup", [&] { return walk.opens([&] { walk.trigger(m, "mnuSetup"); }); }},
            {"&File > Vizivedur Setup > Update Imaging Department Settings", "frmRevenueSetting",
             [&] {
                 // The set-up dialog's own name is dropped; the row reports the window opened from
                 // inside it.
                 QString inner;
                 walk.opens([&] { walk.trigger(m, "mnuSetup"); },
                            [&](QDialog* setup) {
                                // The check box lies on a tab page. Making its page current is
                                // what lets reach see it as shown; if the box does not exist, no
                                // tab changes and reach reports it missing.
                                auto* box = setup->findChild<QCheckBox*>("chkAddRevenue");
                                for (QTabWidget* t : setup->findChildren<QTabWidget*>())
                                    for (int i = 0; box && i < t->count(); ++i)
                                        if (t->widget(i)->isAncestorOf(box)) t->setCurrentIndex(i);
                                // Runs while the set-up dialog is still open, inside the outer
                                // handler, so the nested window is caught before set-up is
                                // rejected.
                                inner = walk.opens([&] { walk.click(setup, "chkAddRevenue"); });
                            });
                 return inner;
             }},
            {"&File > Request Form/Chargeslip Duplicate", "frmReprint",
             [&] { return walk.opens([&] { walk.trigger(m, "mnuRequestForm"); }); }},
            {"&File > Patient Ledger", "frmLedger",
             [&] { return walk.opens([&] { walk.trigger(m, "mnuPatientLedger"); }); }},
            {"&File > Consolidated Patient Search", "frmAdmittedER",
             [&] { return walk.opens([&] { walk.trigger(m, "mnuConsolidated"); }); }},
            {"Professional Fee > Doctor PF Report", "frmDateRangeWithID",
             [&] { return walk.opens([&] { walk.trigger(m, "DoctorPFReport"); }); }},
            {"Tools > Add Consignment (CathLab)", "frmCathLabCon",
             [&] { return walk.opens([&] { walk.trigger(m, "cmbCathAdd"); }); }},
            {"Tools > Inventory > Inventory Add Consignment to Report", "frmInvConsign",
             [&] { return walk.opens([&] { walk.trigger(m, "invConsign"); }); }},
            {"Print Requests", "frmRequestPrinting", [&] { return walk.opens([&] { walk.click(m, "lblRequest"); }); }},
            {"&Request > List of Appointment", "frmEditAppointment: Search, Edit, Revoke, Cancel",
             [&] {
                 QString buttons;
                 // The list dialog's buttons are read while it is open, giving a result such as
                 // "frmEditAppointment: Search, Edit, Revoke, Cancel".
                 const QString opened = walk.opens([&] { walk.trigger(m, "mnuAppointmentList"); },
                                                   [&](QDialog* list) { buttons = offered(list); });
                 return opened + ": " + buttons;
             }},
            {"&Request > List of Appointment > a patient > Edit", "frmAppointment: MARIA SANTOS, New, Save, Cancel",
             [&] {
                 QString inner;
                 walk.opens([&] { walk.trigger(m, "mnuAppointmentList"); },
                            [&](QDialog* list) {
                                // Edit acts on the current item, so the first row of the list is
                                // made current before the button is pressed.
                                auto* l = tst::ctl<QTreeWidget>(*list, "lstAppointment");
                                if (l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
                                QString shown;
                                // The entry window is read while open: the patient name it loaded,
                                // followed by its offered buttons.
                                inner = walk.opens([&] { walk.click(list, "cmdEdit"); },
                                                   [&](QDialog* entry) {
                                                       shown = tst::ctl<QLineEdit>(*entry, "txtPatientName")->text() +
                                                               ", " + offered(entry);
                                                   });
                                // Joins the two parts into the form "frmAppointment: <patient>,
                                // New, Save, Cancel" that the expected string holds.
                                inner += ": " + shown;
                            });
                 return inner;
             }},
            {"&Request > New Appointment", "frmAppointment: New, Cancel",
             [&] {
                 QString buttons;
                 // A new appointment starts empty; its expected buttons are only New and Cancel.
                 const QString opened = walk.opens([&] { walk.trigger(m, "mnuNewAppointment"); },
                                                   [&](QDialog* entry) { buttons = offered(entry); });
                 return opened + ": " + buttons;
             }},
            {"Maintenance > Exams/Charges", "frmExamBuild",
             [&] {
                 // cmdMain_2 switches the main window to its maintenance pane. The next rows click
                 // btnDefault, btnFilms and the other pane buttons without switching again.
                 walk.click(m, "cmdMain_2");
                 return walk.opens([&] { walk.click(m, "btnExam"); });
             }},
            {"Maintenance > Doctor Tagging", "frmRadiologist",
             [&] { return walk.opens([&] { walk.click(m, "btnDefault"); }); }},
            {"Maintenance > Films", "frmBuildFilms", [&] { return walk.opens([&] { walk.click(m, "btnFilms"); }); }},
            {"Maintenance > &Inpatient Census", "frmCensus",
             [&] { return walk.opens([&] { walk.click(m, "cmdCensus"); }); }},
            {"Maintenance > Patient's &Ledger", "frmLedger",
             [&] { return walk.opens([&] { walk.click(m, "cmdLedger"); }); }},
            {"Maintenance > Charge Slip &Duplicate", "frmReprint",
             [&] { return walk.opens([&] { walk.click(m, "cmdDuplicate"); }); }},
            {"Maintenance > Film Inventory, a request", "frmFilmInventory",
             [&] {
                 // The request picker's answers are queued before the button that asks for them.
                 pickRequest();
                 return walk.opens([&] { walk.click(m, "btnWaste"); });
             }},
            {"Maintenance > Film Adjustment, a request, \"Adjust Films Used?\" Yes", "frmFilmsUsedEntry",
             [&] {
                 pickRequest();
                 // Queues the reply to the "Adjust Films Used?" question. Yes leads to the
                 // films-used entry; the next row answers No and gets the waste entry.
                 host.answer(ui::vbYes);
                 return walk.opens([&] { walk.click(m, "btnAdjust"); });
             }},
            {"Maintenance > Film Adjustment, a request, \"Adjust Films Used?\" No", "frmFilmsWasteEntry",
             [&] {
                 pickRequest();
                 host.answer(ui::vbNo);
                 return walk.opens([&] { walk.click(m, "btnAdjust"); });
             }},
            {"Request > &Borrow/Return, a request", "frmBorrow",
             [&] {
                 // cmdMain_1 shows the request pane. The status row after this one relies on that
                 // pane still being shown.
                 walk.click(m, "cmdMain_1");
                 pickRequest();
                 return walk.opens([&] { walk.click(m, "btnBorrow"); });
             }},
            {"Request > &Status", "frmBorrowedFilmStatus",
             [&] { return walk.opens([&] { walk.click(m, "btnBorrowedFilmsStatus"); }); }},
            {"&Results > a request > Films Released", "frmFilmsReleased",
             [&] {
                 // cmdMain_0 opens the results work list as a modeless window, which `then` then
                 // finds among the top-level windows.
                 walk.click(m, "cmdMain_0");
                 return then("frmStatusPatientList", [&](QWidget* list) {
                     // Every visible section box is checked so that the search covers all sections
                     // the user may see.
                     for (QCheckBox* box : list->findChildren<QCheckBox*>())
                         if (box->objectName().startsWith("chkRevenues") && box->isVisibleTo(list))
                             box->setChecked(true);
                     walk.click(list, "cmdSearchPatients");
                     auto* g = tst::ctl<grid::FlexGrid>(*list, "grdRequest");
                     // Rows() includes the fixed header rows, so equal counts mean no data row;
                     // with one fixed row and Rows() of 1, nothing was found.
                     if (g->Rows() <= g->FixedRows()) return walk.fail("the work-list lists nothing"), QString();
                     // Double-clicking the patient cell of the first data row opens a result entry
                     // window. It is found through openWindows rather than through the host, and
                     // cleanup deletes it.
                     lt::doubleClickCell(g, g->FixedRows(), worklist::colPatient);
                     const auto open = results::frmResultEntry::openWindows();
                     if (open.isEmpty()) return walk.fail("no result window opened"), QString();
                     return walk.opens([&] { walk.click(open.first(), "cmdFilmsReleased"); });
                 });
             }},
        };

        QStringList expected, got;
        for (const Row& row : rows) {
            // Cleared before each row so that one row's failure does not appear in the next.
            walk.failure.clear();
            const QString opened = row.open();
            expected << QString::fromLatin1(row.path) + " -> " + QString::fromLatin1(row.window);
            // A recorded failure takes the place of the window name, so the diff shows the step
            // that broke, for example "btnWaste is hidden or disabled".
            got << QString::fromLatin1(row.path) + " -> " + (walk.failure.isEmpty() ? opened : walk.failure);
        }
        // Comparing whole lists reports every differing row at once.
        QCOMPARE(got, expected);
    }

    // The procedure report dialog belongs to the radiation-oncology section's
    // reports: the administrator of a department with that section switches
    // to it in the report menu.
    void radOncoReportsOpenInTheirSection() {
        shelltest::prepare();
        db::Connection& c = tst::TestDb::connection();
        // Adds a radiation-oncology section. The next statements turn on unified sections, give
        // that department a set-up row, and give the administrator rights to every section
        // including it.
        c.execute("INSERT INTO tbVizivedurRevenues VALUES ('RO', 'RADONCO', '8', 'RADONCO', 'R', "
                  "'tbVizivedurRequests', 'tbXRResult', 'tbXrayHistory', '1', 'IMG')");
        c.execute("UPDATE tbRadioSetup SET UnifiedSections = '1'");
        c.execute("INSERT INTO tbRadioSetup (Department, UnifiedSections) SELECT 'RO', '1' FROM tbHospitalInfo");
        c.execute("UPDATE tbRadioUserRights SET RadioSectionID = '|XR|CT|US|MR|MM|OB|NU|RO|' WHERE EmployeeID = "
                  "'ADMIN'");
        ui::ScriptedUiHost host;
        main_ = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(main_);
        main_->show();
        host.clear();
        Walk walk{host, {}};
        // Opening the browser from cmdMain_3 is checked first, since everything after needs it.
        QVERIFY(walk.opens([&] { walk.click(main_, "cmdMain_3"); }) == "frmReportBrowser");
        QWidget* browser = host.modeless.isEmpty() ? nullptr : host.modeless.last();
        QWidget* browserWindow = nullptr;
        // The browser is looked up among the visible top-level windows, as `then` does in the test
        // above.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmReportBrowser" && top->isVisible()) browserWindow = top;
        QVERIFY(browserWindow);
        Q_UNUSED(browser);
        browserWindow->resize(browserWindow->width() + 10, browserWindow->height()); // as the screen maximises it
        // Lets the resize be handled before the department options' visibility is read below.
        QCoreApplication::processEvents();
        QRadioButton* radOnco = nullptr;
        // Looks for the department option whose caption is RO and that is shown within the
        // browser.
        for (QRadioButton* o : browserWindow->findChildren<QRadioButton*>())
            if (o->objectName().startsWith("optDepartment") && o->text() == "RO" && o->isVisibleTo(browserWindow))
                radOnco = o;
        QStringList seen;
        // Lists every option with + for shown and - for hidden, used only in the failure message.
        for (QRadioButton* o : browserWindow->findChildren<QRadioButton*>())
            seen << o->objectName() + "=" + o->text() + (o->isVisibleTo(browserWindow) ? "+" : "-");
        QVERIFY2(radOnco, qPrintable("the report menu offers no RADONCO section: " + seen.join(' ')));
        radOnco->click();
        // btnMenu1_5 shows the group that holds cmdRadOnco.
        walk.click(browserWindow, "btnMenu1_5");
        const QString opened = walk.opens([&] { walk.click(browserWindow, "cmdRadOnco"); });
        QCOMPARE(walk.failure, QString());
        QCOMPARE(opened, QString("frmDateRangeProcedure"));
    }

    // The turnaround targets open only for the hospital's access password and
    // a user with administrator rights; otherwise "Access Denied!".
    void turnaroundTargetsNeedThePasswordAndTheRights_data() {
        // Three cases, and only the first opens the window: a wrong password, or missing
        // administrator rights, each leads to the denial message.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator, access password") << "ADMIN"
                                                        << "opd123" << true;
        QTest::newRow("administrator, another password") << "ADMIN"
                                                         << "opd124" << false;
        QTest::newRow("right 33 without administrator rights") << "TECH01"
                                                               << "opd123" << false;
    }
    void turnaroundTargetsNeedThePasswordAndTheRights() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        shelltest::prepare();
        // TECH01 gets the rights list |4|33|, which holds 33 and no administrator right.
        tst::TestDb::connection().execute(
            "UPDATE tbRadioUserRights SET EmployeeRights = '|4|33|' WHERE EmployeeID = 'TECH01'");
        ui::ScriptedUiHost host;
        // Each user's log-in password is its code in lower case, for example ADMIN and admin.
        main_ = shelltest::start(host, user, user.toLower());
        QVERIFY(main_);
        main_->show();
        host.clear();
        // Answers the password dialog with this row's password. The handler is queued ahead of the
        // one opens adds, so opens only names a window that comes after the dialog.
        host.onModal([password](QDialog* d) {
            auto* box = tst::ctl<QLineEdit>(*d, "txtPassword");
            QTest::keyClicks(box, password);
            QTest::keyClick(box, Qt::Key_Return);
            return d->result();
        });
        Walk walk{host, {}};
        const QString opened = walk.opens([&] { walk.trigger(main_, "mnuTat"); });
        QCOMPARE(walk.failure, QString());
        // On denial no second window opens. The name stays empty and the opens handler is dropped
        // unused.
        QCOMPARE(opened, opens ? QString("frmBuildTAT") : QString());
        if (opens) return;
        // The message survives the host.clear inside opens because opens restores `shown`.
        QCOMPARE(host.lastText(), QString("Access Denied!"));
        QCOMPARE(host.shown.last().title, QString("Message"));
        QCOMPARE(host.shown.last().icon(), int(ui::vbExclamation));
    }

    // "Print Requests" is shown, blinking, to the users with right 37 and
    // opens the request-form printing list; the appointment entries are
    // enabled by right 32. A log-off leaves nothing of them to the next user.
    void rightsOfferPrintRequestsAndAppointments_data() {
        // Two rights are checked independently: one for the print-requests button, one for both
        // appointment entries.
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("printRequests");
        QTest::addColumn<bool>("appointments");
        QTest::newRow("right 37") << "|2|37|" << true << false;
        QTest::newRow("right 32") << "|2|32|" << false << true;
        QTest::newRow("neither") << "|2|" << false << false;
    }
    void rightsOfferPrintRequestsAndAppointments() {
        QFETCH(QString, rights);
        QFETCH(bool, printRequests);
        QFETCH(bool, appointments);
        shelltest::prepare();
        // The row's rights list is bound as a parameter into TECH01's rights.
        tst::TestDb::connection().execute("UPDATE tbRadioUserRights SET EmployeeRights = ? WHERE EmployeeID = 'TECH01'",
                                          {rights});
        ui::ScriptedUiHost host;
        main_ = shelltest::start(host, "TECH01", "tech01");
        QVERIFY(main_);
        main_->show();
        host.clear();
        auto* button = tst::ctl<QPushButton>(*main_, "lblRequest");
        QCOMPARE(button->isVisible(), printRequests);
        QCOMPARE(button->isEnabled(), printRequests);
        Walk walk{host, {}};
        // Without the right, trigger finds the entry disabled and opens returns empty. The failure
        // text is not checked here, only whether a name came back.
        for (const char* entry : {"mnuAppointmentList", "mnuNewAppointment"}) {
            walk.failure.clear();
            const QString opened = walk.opens([&] { walk.trigger(main_, entry); });
            QCOMPARE(opened.isEmpty(), !appointments);
        }
        if (printRequests) {
            // The blinking: light grey and white, one second each.
            QVERIFY(tst::ctl<QTimer>(*main_, "tmrLightRequest")->isActive());
            QStringList colours;
            for (int i = 0; i < 4; ++i) {
                // The timer slot is called directly, four ticks in a row, rather than waiting for
                // the timer. The colours must alternate: the first differs from the second and
                // equals the third.
                main_->tmrLightRequest_Timer();
                colours << button->palette().color(QPalette::Button).name();
            }
            QVERIFY2(colours[0] != colours[1] && colours[0] == colours[2] && colours[1] == colours[3],
                     qPrintable(colours.join(' ')));
            // Sorting makes the check of the two colours independent of which one comes first.
            colours.sort();
            QCOMPARE(colours, QStringList({"#e0e0e0", "#e0e0e0", "#ffffff", "#ffffff"}));
            walk.failure.clear();
            QCOMPARE(walk.opens([&] { walk.click(main_, "lblRequest"); }), QString("frmRequestPrinting"));
        }
        // RAD01 holds neither right.
        shelltest::answerLogin(host, "RAD01", "rad01");
        QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, QString("RAD01"));
        // After the switch the button is hidden and both appointment entries are disabled, so
        // nothing granted to TECH01 is left for the new user.
        QVERIFY(button->isHidden());
        QVERIFY(!main_->findChild<QAction*>("mnuAppointmentList")->isEnabled());
        QVERIFY(!main_->findChild<QAction*>("mnuNewAppointment")->isEnabled());
    }

    // On the demo "Print Requests" lists the out-patient clinics' requests of
    // the user's section that wait for their form; a printed one only when asked.
    void printRequestsListsTheDemosRequests() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        main_ = shelltest::start(host, "REC01", "rec01");
        QVERIFY(main_);
        main_->show();
        host.clear();
        QStringList listed, withPrinted;
        Walk walk{host, {}};
        // Reads each data row from 1 up, skipping rows of zero height as not shown. It joins the
        // patient column (3), with its whitespace collapsed, and the exam column (6).
        const auto shown = [](QDialog* d) {
            QStringList rows;
            const auto* g = tst::ctl<grid::FlexGrid>(*d, "grdRequest");
            for (int r = 1; r < g->Rows(); ++r)
                if (g->RowHeight(r) != 0) rows << g->TextMatrix(r, 3).simplified() + " " + g->TextMatrix(r, 6);
            return rows;
        };
        QCOMPARE(walk.opens([&] { walk.click(main_, "lblRequest"); },
                            [&](QDialog* d) {
                                listed = shown(d);
                                // chkShow adds the requests whose form was already printed, so the
                                // second reading holds one more row.
                                tst::ctl<QCheckBox>(*d, "chkShow")->click();
                                withPrinted = shown(d);
                            }),
                 QString("frmRequestPrinting"));
        QCOMPARE(walk.failure, QString());
        // The listed requests are those of the user's section, which for REC01 is CT.
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(listed, QStringList{"REYES, ANTONIO CRUZ CT SCAN BRAIN PLAIN"});
        QCOMPARE(withPrinted,
                 QStringList({"VILLAR, LIZA M CT SCAN BRAIN PLAIN", "REYES, ANTONIO CRUZ CT SCAN BRAIN PLAIN"}));
    }

    // "Doctor Title" is the title window's menu entry, shown at site ARLO.
    void doctorTitleOpensAtItsSite() {
        shelltest::prepare();
        // The site's client name is set before log-in, since that is when the main window decides
        // which entries to show.
        tst::TestDb::connection().execute("UPDATE tbHospitalInfo SET ClientName = 'ARLO'");
        ui::ScriptedUiHost host;
        main_ = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(main_);
        main_->show();
        host.clear();
        Walk walk{host, {}};
        // The entry is reached through its menus like any other. The failure text then tells
        // whether the entry is shown at this site.
        const QString opened = walk.opens([&] { walk.trigger(main_, "cmbDp"); });
        QCOMPARE(walk.failure, QString());
        QCOMPARE(opened, QString("frmChangeTitle"));
    }
};

RIS_TEST(TstWindowOpeners)
#include "tst_windowopeners.moc"
