// Log Off with the main window's modeless windows left open: each is closed
// through its own closing and unloaded, the program goes on, and after the
// next login each opens afresh, with nothing of the last user's session, and
// works. A window whose user keeps unsaved work stops the log-off.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <reports/frmReportBrowser.h>
#include <reports/frmReprint.h>
#include <results/frmPrevious.h>
#include <results/frmResultEntry.h>
#include <shell/Main.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

using tst::TestDb;

namespace {

// A window with unsaved work whose user answers "keep it" to its closing.
class KeepsItsWork : public QDialog {
protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

class TstLogOffWindows : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    frmMain* main_ = nullptr;

    void click(QWidget* w, const char* name) { tst::ctl<QAbstractButton>(*w, name)->click(); }

    // The Charge Slip Duplicate: the admission picked in the patient list as
    // the user picks it, and its charges listed.
    void listCharges(QWidget* reprint, const QString& idNum) {
        host->onModal([idNum](QDialog* p) {
            p->findChild<QPushButton*>("cmdSearch")->click();
            auto* g = p->findChild<grid::FlexGrid*>("flexMSHList");
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (g->TextMatrix(r, 0) == idNum) g->setRow(r);
            p->findChild<QPushButton*>("cmdOK")->click();
            return p->result();
        });
        tst::ctl<QLineEdit>(*reprint, "txtSearch")->setText("AQUINO");
        click(reprint, "cmdSearch");
        click(reprint, "cmdViewCharges");
    }

private slots:
    void init() {
        shelltest::prepare();
        host = new ui::ScriptedUiHost;
        main_ = shelltest::start(*host, "ADMIN", "admin");
        QVERIFY(main_);
        main_->show();
    }
    void cleanup() {
        shelltest::finish();
        delete host;
        host = nullptr;
    }

    void windowsLeftOpenAreClosedAndOpenAfresh() {
        click(main_, "cmdDuplicate");
        QVERIFY(reports::frmReprint::isLoaded());
        QPointer<QWidget> reprint = &reports::frmReprint::instance();
        listCharges(reprint, "9200001");
        QCOMPARE(tst::ctl<QLineEdit>(*reprint, "txtIDNum")->text(), QString("9200001"));
        click(main_, "cmdMain_0"); // the work-list
        QVERIFY(frmStatusPatientList::isLoaded());
        QPointer<QWidget> worklistWindow = &frmStatusPatientList::instance();
        click(main_, "cmdMain_3"); // the report menu
        QPointer<QWidget> reportMenu = &reports::frmReportBrowser::instance();
        for (QWidget* w : {reprint.data(), worklistWindow.data(), reportMenu.data()}) QVERIFY(w->isVisible());

        bool shownAtLogin = true;
        host->onModal([&](QDialog* d) {
            shownAtLogin = reprint && reprint->isVisible();
            shownAtLogin = shownAtLogin || (worklistWindow && worklistWindow->isVisible());
            shownAtLogin = shownAtLogin || (reportMenu && reportMenu->isVisible());
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("REC01");
            d->findChild<QLineEdit*>("txtPassword")->setText("rec01");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdLogOff"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shownAtLogin);
        QCOMPARE(shelltest::endedCount(), 0);
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(session().UserEmployeeCode, QString("REC01"));
        QVERIFY(!reports::frmReprint::isLoaded());
        QVERIFY(!frmStatusPatientList::isLoaded());
        QVERIFY(reprint.isNull());
        QVERIFY(worklistWindow.isNull());
        QVERIFY(host->shown.isEmpty());

        // The next user's Charge Slip Duplicate opens empty and works.
        click(main_, "cmdDuplicate");
        QWidget* again = &reports::frmReprint::instance();
        QVERIFY(again->isVisible());
        QCOMPARE(tst::ctl<QLineEdit>(*again, "txtIDNum")->text(), QString());
        QCOMPARE(tst::ctl<grid::FlexGrid>(*again, "grdTable")->TextMatrix(1, 1), QString());
        listCharges(again, "9200001");
        QCOMPARE(tst::ctl<QLineEdit>(*again, "txtIDNum")->text(), QString("9200001"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(*again, "grdTable")->TextMatrix(0, 1), QString("REF. #"));
        click(main_, "cmdMain_3");
        QVERIFY(reports::frmReportBrowser::instance().isVisible());
        QVERIFY(host->shown.isEmpty());
        QCOMPARE(shelltest::endedCount(), 0);
    }

    // A window that keeps its unsaved work stops the log-off: no login is
    // asked, the user and the session's timers stay.
    void aWindowKeepingItsWorkStopsTheLogOff() {
        KeepsItsWork work;
        work.setObjectName("frmResultEntry");
        work.show();
        QStringList modals;
        host->onModal([&modals](QDialog* d) {
            modals << d->objectName();
            d->reject();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdLogOff"), Qt::LeftButton);
        QVERIFY(modals.isEmpty());
        QVERIFY(work.isVisible());
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QVERIFY(session().CurrentUser->Connected);
        QVERIFY(tst::ctl<QTimer>(*main_, "tmrTimer")->isActive());
        QCOMPARE(shelltest::endedCount(), 0);
        work.hide();
    }

    // The work-list, Previous Results and a result with unsaved text, all
    // opened from the main window: Log Off, Exit and the main window's close
    // box ask the result window first, and "No" leaves every window open;
    // "Yes" to Log Off's question then closes them all.
    void noToOneWindowsQuestionKeepsEveryWindow_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("log off") << "log off";
        QTest::newRow("exit") << "exit";
        QTest::newRow("close box") << "close box";
    }
    void noToOneWindowsQuestionKeepsEveryWindow() {
        QFETCH(QString, way);
        shell::InstallResultWindows();
        const auto forget = qScopeGuard([] {
            for (results::frmResultEntry* w : results::frmResultEntry::openWindows()) delete w;
            worklist::setResultWindowOpener({});
        });
        click(main_, "cmdMain_0"); // the work-list
        QPointer<QWidget> list = &frmStatusPatientList::instance();
        for (QCheckBox* box : list->findChildren<QCheckBox*>())
            if (box->objectName().startsWith("chkRevenues") && box->isVisibleTo(list)) box->setChecked(true);
        click(list, "cmdSearchPatients");
        auto* g = tst::ctl<grid::FlexGrid>(*list, "grdRequest");
        QVERIFY(g->Rows() > g->FixedRows());
        lt::doubleClickCell(g, g->FixedRows(), worklist::colPatient);
        QCOMPARE(results::frmResultEntry::openWindows().size(), 1);
        QPointer<results::frmResultEntry> result = results::frmResultEntry::openWindows().first();
        tst::ctl<richtext::RichTextBox>(*result, "txtInterpretation")->setText("CHEST\nA reading not saved yet.");
        click(result, "cmdPreviousresult");
        click(result, "cmdPreviousresult");
        QList<QPointer<QWidget>> open{list.data(), result.data()};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<results::frmPrevious*>(w) && w->isVisible()) open << w;
        QVERIFY(open.size() >= 3);
        host->clear();

        bool loginAsked = false;
        host->onModal([&](QDialog* d) {
            loginAsked = true;
            d->reject();
            return int(QDialog::Rejected);
        });
        if (way == "exit") host->answer(ui::vbYes); // "Want to Exit Program?"
        host->answer(ui::vbNo);
        if (way == "log off") QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdLogOff"), Qt::LeftButton);
        else if (way == "exit") QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdExit"), Qt::LeftButton);
        else main_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(host->shown.size(), way == "exit" ? 2 : 1);
        QVERIFY(host->lastText().startsWith("The result has been changed and not saved."));
        QVERIFY(main_->isVisible());
        QVERIFY(!loginAsked);
        for (const QPointer<QWidget>& w : open)
            QVERIFY2(w && w->isVisible(), w ? qPrintable(w->windowTitle()) : "gone");
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QCOMPARE(shelltest::endedCount(), 0);
        if (way != "log off") return;

        // Asked again, "Yes": every window closes and the next user logs in.
        host->clear();
        host->onModal([&](QDialog* d) {
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("REC01");
            d->findChild<QLineEdit*>("txtPassword")->setText("rec01");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        host->answer(ui::vbYes);
        QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdLogOff"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(host->shown.size(), 1);
        for (const QPointer<QWidget>& w : open) QVERIFY(!w || !w->isVisible());
        QCOMPARE(session().UserEmployeeCode, QString("REC01"));
    }

    // On the locked screen, "Login / Log Out" that a window with unsaved work
    // stops locks the screen again: the locked user's session is never left
    // open to the person at the keyboard.
    void theLockScreensLogOffThatAWindowStopsLocksAgain() {
        KeepsItsWork work;
        work.setObjectName("frmResultEntry");
        work.show();
        QStringList modals;
        host->onModal([&modals](QDialog* d) {
            modals << d->objectName();
            d->findChild<QPushButton*>("cmdChangeUser")->click();
            return d->result();
        });
        host->onModal([&modals](QDialog* d) {
            modals << d->objectName();
            return int(QDialog::Accepted);
        });
        main_->findChild<QAction*>("mnuLock")->trigger();
        QCOMPARE(modals, QStringList({"frmStandBy", "frmStandBy"}));
        QVERIFY(work.isVisible());
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QVERIFY(host->shown.isEmpty());
        QCOMPARE(shelltest::endedCount(), 0);
        work.hide();
    }
};

RIS_TEST(TstLogOffWindows)
#include "tst_logoffwindows.moc"
