/*
 * Drives a fingerprint reader to confirm a person by the typed employee code. showEvent resets
 * every per-showing field, opens the first reader, connects its signals and arms it with that
 * code's gallery. Each SampleAcquired is one attempt: the sample is checked, passed from RawSample
 * through Sample to Template, and compared by VerifyFingerPrint with the stored templates read
 * again from tbFingerPrint. A match sets the statics OkFingerPrint and Verifier and accepts;
 * otherwise the reader is armed again. comparing_ and waiting_ allow one comparison at a time, and
 * release, run from hide, reject and done, stops everything.
 */
#include "frmFingerPrintScan.h"
#include "SecurityQueries.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/modEncryption.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmFingerPrintScan::frmFingerPrintScan() : Form(QStringLiteral("frmFingerPrintScan"), QString()) {}

void frmFingerPrintScan::build() {
    txtUserid = ui::make<QLineEdit>(this, QStringLiteral("txtUserid"));
    txtUserid->setMaxLength(20);
    picSample = ui::make<QLabel>(this, QStringLiteral("picSample"));
    picSample->setFixedSize(150, 200);
    picSample->setFrameShape(QFrame::Box);
    picSample->setAlignment(Qt::AlignCenter);
    lblQuality = ui::make<QLabel>(this, QStringLiteral("lblQuality"));
    lblTemplateID = ui::make<QLabel>(this, QStringLiteral("lblTemplateID"));
    lblEvents =
        ui::make<QLabel>(this, QStringLiteral("lblEvents"),
                         QStringLiteral("Input your Employee Code then Scan your Finger Print to verify the result."));
    lblEvents->setWordWrap(true);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("close"));

    auto* code = new QHBoxLayout;
    code->addWidget(ui::make<QLabel>(this, QStringLiteral("lblEmployeeCode"), QStringLiteral("Employee Code :")));
    code->addWidget(txtUserid);
    auto* side = new QVBoxLayout;
    side->addLayout(code);
    side->addWidget(lblQuality);
    side->addWidget(lblTemplateID);
    side->addWidget(lblEvents);
    side->addStretch();
    side->addWidget(cmdClose, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picSample);
    layout->addLayout(side, 1);
    setMinimumWidth(460);
    setScheme({}, {}, false);

    onClick(cmdClose, [this] { reject(); });
    ui::onKeyPress(txtUserid, [this](int& key) { txtUserid_KeyPress(key); });
    // Reader events and the typing that re-arms the reader: no busy pointer.
    connect(txtUserid, &QLineEdit::textChanged, this,
            [this] { ui::guardQuiet(messageTitle(), [this] { armReader(); }); });
}

// Each showing loads the window's state afresh (the instance is kept so that
// a caller's scripted modal show never outlives it).
void frmFingerPrintScan::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    setWindowTitle(QStringLiteral("Biometric Verification"));
    lblQuality->clear();
    lblTemplateID->clear();
    picSample->clear();
    lblEvents->setText(QStringLiteral("Input your Employee Code then Scan your Finger Print to verify the result."));
    s_okFingerPrint = false;
    s_verifier.clear();
    RawSample.reset();
    Sample.reset();
    Template.reset();
    waiting_.reset();
    // release left closing_ true; without clearing it, armReader and the sample handler would
    // return at once during this showing.
    closing_ = false;
    comparing_ = false;
    rearm_ = false;
    compared_ = 0;
    // OpenFP has to run first: SubscribeFP reports a disconnected device while curdev is still
    // null.
    OpenFP();
    SubscribeFP();
    // Activation.
    s_okProceed = false;
    s_verifyID.clear();
    const Session& s = session();
    {
        // Blocking signals keeps this fill-in from firing textChanged; the reader is armed once,
        // below.
        const QSignalBlocker quiet(txtUserid);
        txtUserid->setText(s.currentEmployeeCode());
    }
    txtUserid->setFocus();
    armReader();
}

void frmFingerPrintScan::OpenFP() {
    QString failure;
    curdev = devices::FirstReader(&failure);
    if (!failure.isEmpty()) lblEvents->setText(failure);
}

void frmFingerPrintScan::SubscribeFP() {
    if (!curdev) {
        lblEvents->setText(QStringLiteral("Device disconnected. Check connection."));
        return;
    }
    // Dropping earlier connections first keeps a window shown again from handling each reader
    // event twice.
    disconnect(curdev, nullptr, this, nullptr);
    connect(curdev, &devices::FingerprintReader::SampleAcquired, this, [this](const devices::FingerprintSample& s) {
        ui::guardQuiet(messageTitle(), [this, &s] { curdev_SampleAcquired(s); });
    });
    connect(curdev, &devices::FingerprintReader::Error, this, [this](int, const QString& description) {
        // The attempt ends; the reader is asked again after a pause (a reader
        // that cannot even be opened is not asked again until the code changes).
        lblEvents->setText(description);
        // The retry waits 1000 ms and goes through armReader, so it still stops if the window is
        // closing or hidden by then.
        if (curdev && curdev->isOpen())
            QTimer::singleShot(1000, this, [this] { ui::guardQuiet(messageTitle(), [this] { armReader(); }); });
    });
    connect(curdev, &devices::FingerprintReader::Removed, this,
            [this] { lblEvents->setText(QStringLiteral("Device disconnected. Check connection.")); });
}

void frmFingerPrintScan::armReader() {
    // A request made during a comparison is only recorded in rearm_.
    if (!curdev || closing_ || !isVisible()) return;
    if (comparing_) {
        rearm_ = true;
        return;
    }
    // The gallery is read again on every call with the trimmed code, so a changed code or a newly
    // stored template takes effect at the next arm; an empty code arms with an empty gallery.
    curdev->Acquire(security::EnrolledTemplates(platform::Trim(txtUserid->text())));
}

void frmFingerPrintScan::curdev_SampleAcquired(const devices::FingerprintSample& pRawSample) {
    if (closing_) return;
    if (comparing_) {
        // Only the latest such sample is kept; a sample already waiting is overwritten.
        waiting_ = pRawSample; // taken up when the running comparison has ended
        return;
    }
    // A new attempt: nothing of an earlier scan may be compared.
    Template.reset();
    Sample.reset();
    RawSample = pRawSample;
    if (platform::Trim(txtUserid->text()).isEmpty()) {
        lblEvents->setText(QStringLiteral("Please input first the Doctor Code then scan fingerprint."));
        RawSample.reset();
        armReader();
        return;
    }
    if (RawSample->isEmpty()) {
        lblEvents->setText(QStringLiteral("No raw sample available"));
        RawSample.reset();
        armReader();
        return;
    }
    if (RawSample->Quality() != devices::QualityGood || RawSample->Picture().isNull()) {
        // The conversion failed: the attempt ends here.
        lblEvents->setText(QStringLiteral("Raw Sample Convert failed"));
        RawSample.reset();
        armReader();
        return;
    }
    Sample = RawSample;
    picSample->setPixmap(QPixmap::fromImage(Sample->Picture(picSample->width(), picSample->height())));
    RawSample.reset();

    doVerifyFinger();

    if (s_okFingerPrint) {
        s_verifier = platform::Trim(txtUserid->text());
        // The waiting sample is dropped so nothing is replayed after a match; accept() goes
        // through done, which runs release.
        waiting_.reset();
        accept();
        return;
    }
    if (waiting_) {
        const devices::FingerprintSample next = *waiting_;
        waiting_.reset();
        rearm_ = false;
        // Replayed from a zero-delay timer, after this call has returned, and captured by value
        // because waiting_ has just been reset.
        QTimer::singleShot(
            0, this, [this, next] { ui::guardQuiet(messageTitle(), [this, &next] { curdev_SampleAcquired(next); }); });
        return;
    }
    rearm_ = false;
    armReader();
}

void frmFingerPrintScan::doVerifyFinger() {
    doExtractFeatures(2);
    VerifyFingerPrint();
}

void frmFingerPrintScan::doExtractFeatures(int) {
    if (!Sample) {
        lblEvents->setText(QStringLiteral("No sample available"));
        return;
    }
    // Template takes the sample and Sample is emptied, so each sample is compared at most once.
    Template = Sample;
    Sample.reset();
}

void frmFingerPrintScan::VerifyFingerPrint() {
    s_okFingerPrint = false;
    compared_ = 0;
    comparing_ = true;
    // doEvents below can close or delete the window; the QPointer catches deletion and closing_
    // catches release, and both cases return before touching more state.
    QPointer<frmFingerPrintScan> self(this);
    const QString code = platform::Trim(txtUserid->text());
    lblEvents->setToolTip(QString());
    QList<QByteArray> rows;
    QString failure;
    // The rows are read again rather than reusing the reader's gallery, so a read failure shows
    // here, with the database's description as the tooltip.
    if (!security::ReadFingerTemplates(code, &rows, &failure)) {
        s_okFingerPrint = false;
        lblEvents->setText(QStringLiteral("No registered fingerprint found"));
        lblEvents->setToolTip(failure);
    } else {
        if (rows.isEmpty()) {
            lblEvents->setText(QStringLiteral("No registered fingerprint found!"));
        } else {
            bool anyCompared = false;
            for (const QByteArray& bytes : rows) {
                ui::host().doEvents(); // the dialog stays responsive between templates
                if (!self) return;
                if (closing_) {
                    comparing_ = false;
                    return;
                }
                devices::FingerprintTemplate stored;
                // An unreadable template is skipped; the employee's others are still tried.
                if (stored.Import(bytes) != 0) continue;
                if (!Template) {
                    lblEvents->setText(QStringLiteral("No verification template available"));
                    break;
                }
                // Only templates that imported and were compared are counted: with three rows
                // where the first fails to import, the second does not verify and the third does,
                // compared_ ends at 2 and OkFingerPrint is true.
                ++compared_;
                anyCompared = true;
                if (Template->Compare(stored) == devices::FingerprintSample::Verified) {
                    s_okFingerPrint = true;
                    lblEvents->setText(QStringLiteral("Fingerprint Accepted."));
                    break;
                }
                s_okFingerPrint = false;
                lblEvents->setText(
                    QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."));
            }
            // When every row fails to import, the loop never set the not-accepted message, so it
            // is set here.
            if (!anyCompared && Template)
                lblEvents->setText(
                    QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."));
        }
    }
    // After deletion no member may be touched, so comparing_ is cleared only while the window
    // still exists.
    if (self) comparing_ = false;
}

void frmFingerPrintScan::txtUserid_KeyPress(int& key) {
    if (key == ui::vbKeyReturn) {
        key = 0;
        action([this] {
            const auto password = security::OutpatientPasswordText();
            // Enter compares the whole untrimmed text with the stored out-patient password; a
            // match rejects, and with no hospital row nothing happens.
            if (!password) return;
            if (txtUserid->text() == *password) {
                reject(); // closes without granting verification
                return;
            }
            ui::MsgBox(QStringLiteral("Invalid Password."), ui::vbOKOnly);
        });
    } else if (key == ui::vbKeyEscape) {
        key = 0;
        reject();
    }
}

bool frmFingerPrintScan::GetPassword(const QString& employeeCode, const QString& password) {
    const QString scrambled =
        suite::EncryptDecrypt(QStringLiteral("E"), suite::scramblerKey(), platform::Trim(password));
    const auto r = security::CheckIfCanVerify(platform::Trim(session().CurrentRevenueIDCopy),
                                              platform::Trim(employeeCode), scrambled);
    // Only a returned row counts as accepted; VerifyName is taken from it when the field is
    // present and cleared otherwise.
    if (r.isEmpty()) return false;
    s_verifyName = r.hasField(QStringLiteral("VerifyName")) ? r.text("VerifyName") : QString();
    return true;
}

void frmFingerPrintScan::release() {
    // closing_ stops armReader, the sample handler and the comparison loop; disconnecting before
    // Cancel keeps events raised during the cancel away from this window.
    closing_ = true;
    waiting_.reset();
    RawSample.reset();
    Sample.reset();
    Template.reset();
    if (curdev) {
        disconnect(curdev, nullptr, this, nullptr);
        curdev->Cancel();
    }
}

// However the window goes away, the reader stops waiting for it.
void frmFingerPrintScan::hideEvent(QHideEvent* e) {
    release();
    QDialog::hideEvent(e);
}

void frmFingerPrintScan::reject() {
    release();
    QDialog::reject();
}

void frmFingerPrintScan::done(int r) {
    release();
    QDialog::done(r);
}
