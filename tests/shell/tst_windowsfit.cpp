// Every window the main window opens, on a 1366 x 768 screen: each command of
// the main window (its buttons and menu entries) opens its window, and the
// window, frame included, lies inside the screen's available area. The test
// runs on an offscreen screen of that size (see this folder's CMakeLists.txt).
// The cancellation window with a request loaded is the department's day's
// (tests/road).
#include "shellfixture.h"
#include "support/testrunner.h"

#include <common/Form.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QScreen>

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

    // Records a window as it opens; a window outside the screen is noted.
    void check(QWidget* w) {
        QApplication::processEvents();
        opened_ << w->objectName();
        if (!w->screen()->availableGeometry().contains(w->frameGeometry())) outside_ << describe(w);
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
        if (auto* b = main_->findChild<QAbstractButton*>(control)) {
            QVERIFY2(b->isEnabled(), "the command is disabled");
            b->click();
        } else {
            QAction* a = nullptr;
            for (QAction* x : main_->findChildren<QAction*>())
                if (x->objectName() == control) a = x;
            QVERIFY2(a, "no such command");
            QVERIFY2(a->isEnabled(), "the command is disabled");
            a->trigger();
        }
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
