#pragma once
// "Biometric Verification": a doctor confirms identity with a finger. The
// person types an employee code (the field arrives with the logged-in
// user's code) and places a finger; the scan is compared with every template
// enrolled for the code in tbFingerPrint until one matches, which closes the
// window with OkFingerPrint true and Verifier the matched (trimmed) code.
//
// Calling order: show instance() modally through ui::host(), then read
// OkFingerPrint() and Verifier(); the results are kept by the class, so they
// stay readable after the window has closed and unloaded.
//
// The reader compares a scan while it takes it (see devices::FingerprintReader),
// so the window keeps the reader waiting with the gallery of the typed code's
// templates, taken anew whenever the code changes and after each attempt.
// Each sample starts a fresh attempt: a failed scan ends it and nothing of an
// earlier scan is ever compared. A sample that arrives while a comparison
// runs waits until it has ended.
#include <platform/devices/fingerprint.h>
#include <common/Form.h>
#include <QPointer>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFingerPrintScan : public common::Form, public ui::SharedForm<frmFingerPrintScan> {
    Q_OBJECT
    friend class ui::SharedForm<frmFingerPrintScan>;

public:
    static bool GetForm() { return s_getForm; }
    static void setGetForm(bool v) { s_getForm = v; }
    static bool OKProceed() { return s_okProceed; }
    static void setOKProceed(bool v) { s_okProceed = v; }
    static QString VerifyID() { return s_verifyID; }
    static void setVerifyID(const QString& v) { s_verifyID = v; }
    static QString VerifyName() { return s_verifyName; }
    static void setVerifyName(const QString& v) { s_verifyName = v; }
    // Read-only for callers.
    static bool OkFingerPrint() { return s_okFingerPrint; }
    static QString Verifier() { return s_verifier; }

    // True when spRadio_CheckIfCanVerify accepts the code and password for
    // the current department; sets VerifyName. Throws db::Error.
    static bool GetPassword(const QString& employeeCode, const QString& password);

    // The reader's event for each finger placed.
    void curdev_SampleAcquired(const devices::FingerprintSample& pRawSample);
    void doVerifyFinger();
    void doExtractFeatures(int Ttype);
    void VerifyFingerPrint();
    void OpenFP();
    void SubscribeFP();
    void reject() override;

    // The reader this window listens to (null without a reader).
    devices::FingerprintReader* reader() const { return curdev; }
    // True while the stored templates are being compared.
    bool comparing() const { return comparing_; }
    // Templates compared in the last comparison (for the log of a test).
    int comparedTemplates() const { return compared_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void done(int r) override;

private:
    frmFingerPrintScan();
    void build() override;
    void txtUserid_KeyPress(int& key);
    // Keeps the reader waiting for a finger with the typed code's templates.
    void armReader();
    void release();

    devices::FingerprintReader* curdev = nullptr;
    std::optional<devices::FingerprintSample> RawSample; // the sample being converted
    std::optional<devices::FingerprintSample> Sample; // converted, until extraction
    std::optional<devices::FingerprintSample> Template; // features of this attempt's scan
    std::optional<devices::FingerprintSample> waiting_; // arrived during a comparison
    bool comparing_ = false;
    bool rearm_ = false;
    bool closing_ = false;
    int compared_ = 0;

    static inline bool s_getForm = false;
    static inline bool s_okProceed = false;
    static inline QString s_verifyID;
    static inline QString s_verifyName;
    static inline bool s_okFingerPrint = false;
    static inline QString s_verifier;
    QLineEdit* txtUserid = nullptr;
    QLabel* picSample = nullptr;
    QLabel* lblQuality = nullptr;
    QLabel* lblTemplateID = nullptr;
    QLabel* lblEvents = nullptr;
    QPushButton* cmdClose = nullptr;
};
