// Both fingerprint windows on a workstation without a reader.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <platform/devices/fingerprint.h>
#include <platform/uihost.h>
#include <security/frmFingerPrintScan.h>
#include <security/frmRegFingerPrint.h>
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each test starts from a fresh demo database, logged in as RAD01 with revenue "XR", and installs
// a scripted UI host so modal dialogs and message boxes are answered by the test.
class tst_fingerprintnoreader : public QObject {
    Q_OBJECT
    std::unique_ptr<ui::ScriptedUiHost> host_;

private slots:
    void initTestCase() {
        qunsetenv("FP_VIRTUAL_IMAGE");
        qunsetenv("FP_VIRTUAL_DEVICE");
        // Both tests expect no reader, so with one attached the whole class is skipped.
        if (devices::ReaderCollection().Count() > 0) QSKIP("a fingerprint reader is attached to this machine");
    }
    void init() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("RAD01", "rad01");
        session().CurrentRevenueID = session().CurrentRevenueIDCopy = "XR";
        host_ = std::make_unique<ui::ScriptedUiHost>();
        ui::setHost(host_.get());
    }
    void cleanup() {
        // Forms are unloaded while the host is still installed; the host is detached before it is
        // freed, so ui::host() never points at a destroyed object.
        ui::unloadAllForms();
        ui::setHost(nullptr);
        host_.reset();
    }

    // Only Escape (or the OPD password) leaves the verification window, never verified.
    void verificationWithoutReader() {
        QString shown;
        bool noReader = false;
        // The handler runs inside showModal; it records the label and the reader state by
        // reference before Escape closes the window, and the checks run after showModal returns.
        host_->onModal([&](QDialog* d) {
            auto* w = static_cast<frmFingerPrintScan*>(d);
            shown = tst::ctl<QLabel>(*w, "lblEvents")->text();
            noReader = !w->reader();
            QTest::keyClick(tst::ctl<QLineEdit>(*w, "txtUserid"), Qt::Key_Escape);
            return w->result();
        });
        ui::host().showModal(&frmFingerPrintScan::instance());
        QCOMPARE(shown, QStringLiteral("Device disconnected. Check connection."));
        QVERIFY(noReader);
        QVERIFY(!frmFingerPrintScan::OkFingerPrint());
    }

    void enrolmentWithoutReader() {
        auto& w = frmRegFingerPrint::instance();
        w.show();
        // The OK answer is queued before the click so the critical message raised by cmdNew is
        // dismissed, not left waiting.
        host_->answer(ui::vbOK);
        QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdNew"), Qt::LeftButton);
        QCOMPARE(host_->lastText(), QStringLiteral("Problem encountered while starting finger scanner.Please contact "
                                                   "IT department for details. (No fingerprint reader is attached.)"));
        QCOMPARE(host_->shown.last().icon(), int(ui::vbCritical));
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdSave")->isEnabled());
    }
};

RIS_TEST(tst_fingerprintnoreader)
#include "tst_fingerprintnoreader.moc"
