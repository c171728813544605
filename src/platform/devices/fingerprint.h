#pragma once
// Fingerprint readers on libfprint, in the shape of the reader SDK the windows
// were written against:
//   ReaderCollection      the attached readers (Count, Item(1))
//   FingerprintReader     one reader: a scan for verification, with its
//                         SampleAcquired event
//   EnrollmentOperation   enrolment with its DevConnected, DevDisconnected,
//                         SampleReady, SampleQuality, Done and Error events
//   FingerprintTemplate   an enrolled or scanned print; Export/Import give
//                         libfprint's own serialisation (fp_print_serialize)
//   FingerprintSample     one scan: its picture and its features
//
// libfprint compares a scan with enrolled prints only while it takes the scan
// (fp_device_identify); it has no call that compares two stored prints. A
// verification scan is therefore taken against the gallery of templates the
// caller passes to FingerprintReader::Acquire, and Compare answers, for each
// template, from the result of that scan. A template that was not in the
// scan's gallery is reported as not compared, never as matching.
//
// Threading: everything runs on the GUI thread. libfprint's asynchronous calls
// complete on GLib's default main context, which Qt's event loop dispatches on
// Linux (its GLib event dispatcher); when Qt runs another dispatcher, a timer
// pumps the GLib context instead. Nothing here blocks the window.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace devices {

// Sample-quality numbers of the SDK's SampleQuality event.
enum SampleQualityCode : int {
    QualityGood = 0,
    QualityNoInfo = 1,
    QualityTooLight = 2,
    QualityTooDark = 3,
    QualityTooNoisy = 4,
    QualityLowContrast = 5,
    QualityNotEnoughFeatures = 6,
    QualityNoCentralRegion = 7,
};
// The text shown for a quality number; empty for a number outside 0 to 7.
QString qualityText(int quality);

// An enrolled template or the features of one scan (a libfprint print).
class FingerprintTemplate {
public:
    FingerprintTemplate() = default;
    bool isEmpty() const { return !print_; }
    // Replaces the template by the deserialised bytes: 0 on success, 1 when
    // the bytes are not a print, 2 when the print needs another reader kind.
    int Import(const QByteArray& bytes);
    // The serialised print (empty for an empty template).
    QByteArray Export() const;
    // An identifier of this template object, as text.
    QString InstanceID() const;
    // Same stored print (libfprint's fp_print_equal).
    bool sameAs(const FingerprintTemplate& other) const;

    void* print() const { return print_.get(); } // FpPrint*
    static FingerprintTemplate adopt(void* fpPrint); // takes a reference
private:
    std::shared_ptr<void> print_;
};

// One scan taken by a reader.
class FingerprintSample {
public:
    enum CompareResult { NotVerified = 0, Verified = 1, NotCompared = 2 };

    // No scan at all (a failed scan is a sample, without features).
    bool isEmpty() const { return !valid_; }
    // The scan as a grey image, scaled to fit width x height pixels when given.
    QImage Picture(int width = 0, int height = 0) const;
    int Quality() const { return quality_; }
    // The features extracted from the scan (empty when none could be found).
    const FingerprintTemplate& features() const { return features_; }
    // Whether the scan matched the stored template. Answered from the
    // comparison libfprint made while taking the scan (see above).
    CompareResult Compare(const FingerprintTemplate& stored) const;

    // Built by the readers.
    static FingerprintSample make(const QImage& picture, int quality, const FingerprintTemplate& features,
                                  const QList<FingerprintTemplate>& gallery, int matched);

private:
    QImage picture_;
    int quality_ = QualityNoInfo;
    FingerprintTemplate features_;
    QList<FingerprintTemplate> gallery_;
    int matched_ = -1;
    bool valid_ = false;
};

class Device;

// One attached reader. One operation runs at a time: asking for another
// cancels the running one and starts the new one when it has ended.
class FingerprintReader : public QObject {
    Q_OBJECT
public:
    QString name() const;
    QString driver() const;
    bool isOpen() const;
    // True while an operation has the reader (opening, waiting, scanning).
    bool busy() const;
    // True while the reader waits for a finger.
    bool waitingForFinger() const { return waiting_; }

    // Takes one scan and compares it with the gallery (none: the scan alone).
    // SampleAcquired follows once; a failure gives Error instead.
    void Acquire(const QList<FingerprintTemplate>& gallery);
    // Enrols one finger: SampleReady/SampleQuality per sample, then
    // EnrollDone or Error. The number of good samples needed is enrollStages().
    void Enroll();
    int enrollStages() const;
    // Cancels the running operation; nothing more is reported for it.
    void Cancel();

signals:
    void Opened();
    void Removed();
    void FingerNeeded();
    void SampleAcquired(const devices::FingerprintSample& sample);
    void EnrollSample(const devices::FingerprintSample& sample);
    void EnrollRetry(int quality);
    void EnrollDone(const devices::FingerprintTemplate& tmpl);
    void Error(int code, const QString& description);

private:
    friend class ReaderCollection;
    friend class Device;
    explicit FingerprintReader(void* fpDevice);
    ~FingerprintReader() override;

    void run(int kind, const QList<FingerprintTemplate>& gallery);
    void startPending();

    std::unique_ptr<Device> d_;
    bool waiting_ = false;
};

// The readers attached to the workstation (libfprint's devices, virtual
// readers included). The list is taken once, on first use.
class ReaderCollection {
public:
    ReaderCollection();
    int Count() const;
    // 1-based; nullptr outside 1..Count().
    FingerprintReader* Item(int index) const;
    // The description of the failure when the library could not list readers.
    QString lastError() const;
};

// The first attached reader (the windows' OpenFP): nullptr when none is
// attached or the readers cannot be listed, with the library's description
// of that failure in `failure` (emptied otherwise).
FingerprintReader* FirstReader(QString* failure);

// The enrolment operation of the reader SDK, on the first attached reader.
class EnrollmentOperation : public QObject {
    Q_OBJECT
public:
    explicit EnrollmentOperation(QObject* parent = nullptr);
    ~EnrollmentOperation() override;
    // Starts taking samples: 0, or 1 when no reader is attached.
    int Start();
    // Ends the operation: 0.
    int Stop();
    bool running() const { return running_; }

signals:
    void DevConnected();
    void DevDisconnected();
    void Done(const devices::FingerprintTemplate& pTemplate);
    void Error(int errcode);
    void SampleQuality(int Quality);
    void SampleReady(const devices::FingerprintSample& pSample);

private:
    QPointer<FingerprintReader> reader_;
    QList<QMetaObject::Connection> links_;
    bool running_ = false;
};

} // namespace devices

Q_DECLARE_METATYPE(devices::FingerprintSample)
Q_DECLARE_METATYPE(devices::FingerprintTemplate)
