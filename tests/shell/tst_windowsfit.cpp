// Every window the main window opens, on a 1366 x 768 screen: each command of
// the main window (its buttons and menu entries) opens its window, and the
// window, frame included, lies inside the screen's available area. The test
// runs on an offscreen screen of that size (see this folder's CMakeLists.txt).
// The windows some of those windows open in turn are checked too, and the
// professional-fee status with its details and manual-bill panel shown. The
// cancellation window with a request loaded is the department's day's
// (tests/road).
#include "shellfixture.h"
#include "support/testrunner.h"

#include <common/Form.h>
#include <platform/forms.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>

namespace {

const QRect kScreen(0, 0, 1366, 768);

QString describe(const QWidget* w) {
    const QRect f = w->frameGeometry();
    return QStringLiteral("%1 at %2,%3 size %4x%5")
        .arg(w->objectName())
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height());
}

} // namespace

class TstWindowsFit : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QPointer<frmMain> main_;
    QStringList opened_, outside_;
    QList<QPointer<QWidget>> seen_;

    // Records a window as it opens; a window outside the screen is noted.
    void check(QWidget* w) {
        QApplication::processEvents();
        opened_ << w->objectName();
        seen_ << w;
        if (!w->screen()->availableGeometry().contains(w->frameGeometry())) outside_ << describe(w);
    }
    // Runs a command of the main window (a button or a menu entry); false
    // when there is none enabled.
    bool trigger(const QString& control) {
        if (auto* b = main_->findChild<QAbstractButton*>(control)) {
            if (!b->isEnabled()) return false;
            b->click();
            return true;
        }
        for (QAction* a : main_->findChildren<QAction*>())
            if (a->objectName() == control && a->isEnabled()) {
                a->trigger();
                return true;
            }
        return false;
    }
    // Every modal window shown from now on is checked and closed; a window it
    // opens in turn (a look-up before the window itself) is checked as well.
    void recordModals() {
        host_.onModal([this](QDialog* d) {
            check(d);
            recordModals();
            d->reject();
            return int(QDialog::Rejected);
        });
    }

private slots:
    void initTestCase() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QVERIFY2(screen->geometry() == kScreen, "run on the 1366x768 offscreen screen of this folder's tests");
        shelltest::prepare();
        main_ = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main_);
        main_->show();
        QApplication::processEvents();
        QVERIFY(screen->availableGeometry().contains(main_->frameGeometry()));
    }
    void cleanupTestCase() {
        ui::unloadAllForms();
        shelltest::finish();
    }

    void commandOpensAWindowOnScreen_data() {
        QTest::addColumn<QString>("control");
        const char* controls[] = {
            // The four section buttons and the request pane.
            "cmdMain_0", "cmdMain_3", "cmdCharge", "btnInRequest", "btnAssessment", "btnAssessmentStatus",
            "btnRequestEntry", "cmdSlip", "btnRequestStat", "lblRequest", "cmdPrepaid", "cmdPackage",
            "cmdReceivableEntry", "btnPHRequest", "btnCSRequest", "cmdAppointment", "cmdScheduledRequests",
            "btnDischargePatient", "cmdWalkInUpdate", "cmdAppoint", "btnCancellation", "btnAdjust", "btnWaste",
            // The maintenance pane.
            "cmdVerifyRights", "cmdUserlogs", "cmdUserRights", "cmdFileNumbers", "btnExam", "btnDefault",
            "btnInterpretation", "cmdLedger", "cmdDuplicate", "cmdCensus", "btnBorrow", "btnBorrowedFilmsStatus",
            "btnFilms",
            // The menu entries.
            "mnuSetup", "mnuDefault", "mnuColorScheme", "mnuCreditMemo", "mnuPaidAssessment", "mnuCashList",
            "mnuRequestForm", "mnuPatientLedger", "mnuConsolidated", "DoctorPF", "DoctorPFReport", "mnuPFStat",
            "cmbModifyRP", "cmbCathAdd", "invConsign", "mnuAppointmentList", "mnuNewAppointment"};
        for (const char* c : controls) QTest::newRow(c) << QString::fromLatin1(c);
    }
    void commandOpensAWindowOnScreen() {
        QFETCH(QString, control);
        QVERIFY(main_);
        host_.clear();
        opened_.clear();
        outside_.clear();
        recordModals();
        QVERIFY2(trigger(control), "no such command, or the command is disabled");
        const QList<QWidget*> modeless = host_.modeless;
        for (QWidget* w : modeless) check(w);
        host_.clear();
        for (QWidget* w : modeless) {
            if (auto* f = qobject_cast<common::Form*>(w)) f->unloadForm();
            else w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!opened_.isEmpty(), "no window opened");
        QVERIFY2(outside_.isEmpty(), qPrintable(outside_.join(QStringLiteral("; "))));
    }

    // A button of a window the main window opens opens a window in turn on
    // the screen: the first window (the first one shown by the command) is
    // opened afresh, the button clicked as a user would, and every window
    // it opens checked. The buttons are those that open a window with
    // nothing chosen or typed before.
    void aWindowsButtonOpensAWindowOnScreen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        const char* rows[][2] = {{"cmdCharge", "cmdSelect"},
                                 {"btnInRequest", "cmdDoctor"},
                                 {"cmdAppointment", "cmdFind"},
                                 {"cmdAppointment", "cmdDoctor"},
                                 {"cmdAppointment", "cmdExam"},
                                 {"cmdScheduledRequests", "cmdFind"},
                                 {"cmdScheduledRequests", "cmdDoctor"},
                                 {"cmdScheduledRequests", "cmdExam"},
                                 {"cmdWalkInUpdate", "cmdZipCode"},
                                 {"btnAdjust", "cmdRadSearch"},
                                 {"btnWaste", "cmdRadSearch"},
                                 {"btnBorrow", "cmdRadSearch"},
                                 {"btnInterpretation", "cmdInsert"},
                                 {"btnInterpretation", "cmdSymbols"},
                                 {"cmdLedger", "cmdSearch"},
                                 {"mnuPatientLedger", "cmdSearch"},
                                 {"mnuSetup", "cmdDeleteResult"},
                                 {"mnuSetup", "chkAddRevenue"}};
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r[0]), QLatin1String(r[1]))))
                << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void aWindowsButtonOpensAWindowOnScreen() {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QVERIFY(main_);
        host_.clear();
        opened_.clear();
        outside_.clear();
        seen_.clear();
        QPointer<QWidget> first;
        bool clicked = false;
        const auto clickIn = [&](QWidget* w) {
            first = w;
            if (auto* b = w->findChild<QAbstractButton*>(button)) {
                // A button on a page of tabs: its page is chosen first.
                for (QWidget* p = b; p != w; p = p->parentWidget())
                    if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
                        tabs && tabs->indexOf(p) >= 0)
                        tabs->setCurrentWidget(p);
                recordModals();
                clicked = b->isEnabled() && b->isVisible();
                if (clicked) b->click();
            }
        };
        host_.onModal([&](QDialog* d) {
            clickIn(d);
            return int(QDialog::Rejected);
        });
        QVERIFY(trigger(command));
        QList<QWidget*> modeless = host_.modeless;
        if (!first && !modeless.isEmpty()) {
            host_.modeless.clear();
            clickIn(modeless.first());
        }
        for (QWidget* w : host_.modeless) {
            check(w);
            modeless << w;
        }
        host_.clear();
        for (QWidget* w : modeless) {
            if (auto* f = qobject_cast<common::Form*>(w)) f->unloadForm();
            else w->close();
        }
        // The next row opens the first window afresh.
        seen_ << first;
        for (const QPointer<QWidget>& w : std::as_const(seen_))
            if (w) ui::unloadForm(w);
        seen_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(clicked, "the button is not on the first window, or not enabled");
        QVERIFY2(!opened_.isEmpty(), "no window opened");
        QVERIFY2(outside_.isEmpty(), qPrintable(outside_.join(QStringLiteral("; "))));
    }

    // The professional-fee status, past its password question, with its
    // details shown and the manual-bill panel open: the window and the
    // panel's buttons lie on the screen.
    void theProfessionalFeeStatusFitsTheScreen() {
        QVERIFY(main_);
        host_.clear();
        opened_.clear();
        outside_.clear();
        QStringList offScreen;
        host_.onModal([this](QDialog* password) {
            password->findChild<QLineEdit*>(QStringLiteral("txtUserid"))->setText(QStringLiteral("ADMIN"));
            password->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("admin"));
            password->findChild<QPushButton*>(QStringLiteral("cmdEnter"))->click();
            return int(QDialog::Accepted);
        });
        host_.onModal([&](QDialog* pf) {
            recordModals();
            pf->findChild<QPushButton*>(QStringLiteral("cmdShowDetails"))->click();
            pf->findChild<QPushButton*>(QStringLiteral("cmdInsertOR"))->click();
            check(pf);
            for (const char* name : {"lblUpdatePF", "Label2", "cmdRefresh", "cmdInsertOR"}) {
                const auto* b = pf->findChild<QPushButton*>(QLatin1String(name));
                const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
                if (!b->isVisible() || !pf->screen()->availableGeometry().contains(r)) offScreen << name;
            }
            return int(QDialog::Rejected);
        });
        main_->findChild<QAction*>(QStringLiteral("mnuPFStat"))->trigger();
        QCOMPARE(opened_, QStringList{"frmPFStat"});
        QVERIFY2(outside_.isEmpty(), qPrintable(outside_.join(QStringLiteral("; "))));
        QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen.join(QStringLiteral(", "))));
    }

    // The receivable entry, which the billed-patient search opens on a pick.
    void theReceivableEntryFitsTheScreen() {
        QVERIFY(main_);
        host_.clear();
        opened_.clear();
        outside_.clear();
        host_.onModal([this](QDialog* search) {
            check(search);
            recordModals();
            auto* text = search->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            text->setText(QStringLiteral("GARCIA")); // billed on the demo
            QTest::keyClick(text, Qt::Key_Return);
            search->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
            return int(QDialog::Rejected);
        });
        main_->findChild<QAbstractButton*>(QStringLiteral("cmdReceivableEntry"))->click();
        QCOMPARE(opened_, (QStringList{"frmReceivableSearch", "frmReceivableEntry"}));
        QVERIFY2(outside_.isEmpty(), qPrintable(outside_.join(QStringLiteral("; "))));
    }
};

RIS_TEST(TstWindowsFit)
#include "tst_windowsfit.moc"
