/*
 * Drives fingerprint readers through libfprint and reports the results as Qt signals. A
 * ReaderCollection lists the devices once per process into a shared static Library, creating one
 * FingerprintReader for each device. Each reader owns a Device that runs one asynchronous
 * operation at a time (identify, capture or enroll), opening the device first if needed. A new
 * request waits in a single pending slot while the running operation is cancelled, and every
 * completion callback starts it. Results become FingerprintSample and FingerprintTemplate values,
 * which share libfprint prints by reference count. EnrollmentOperation forwards the first reader's
 * enrolment signals.
 */
#include "fingerprint.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <cstring>
#include <optional>

// GLib's headers use "signals" as a field name; Qt defines it as a keyword.
#pragma push_macro("signals")
#undef signals
#include <fprint.h>
#pragma pop_macro("signals")

namespace devices {

namespace {

// The library context, its readers and the GLib pump (process lifetime).
struct Library {
    FpContext* context = nullptr;
    // Readers are created once per device when the devices are first listed and are never deleted.
    QList<FingerprintReader*> readers;
    QString error;
    // This is set before the library context is created, so a failed start is not tried again and
    // error keeps its text.
    bool listed = false;
    QTimer* pump = nullptr;
};

Library& library() {
    static Library lib;
    return lib;
}

// libfprint's callbacks arrive on GLib's default context. Qt's GLib
// dispatcher runs that context on the GUI thread; any other dispatcher gets
// a timer that lets the context run.
void ensureGlibDispatch() {
    Library& lib = library();
    // The check runs at most once, and a pump that has already been created is reused.
    if (lib.pump) return;
    auto* dispatcher = QAbstractEventDispatcher::instance(
        QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr);
    if (dispatcher && QByteArray(dispatcher->metaObject()->className()).contains("Glib")) return;
    lib.pump = new QTimer();
    lib.pump->setInterval(5);
    QObject::connect(lib.pump, &QTimer::timeout, [] {
        // Each 5 ms tick dispatches every ready GLib source without blocking, and stops when none
        // is left.
        while (g_main_context_iteration(nullptr, FALSE)) {}
    });
    lib.pump->start();
}

QString errorText(const GError* e) { return e ? QString::fromUtf8(e->message) : QString(); }

// A retry request of the reader as the SDK's quality number.
int qualityOfRetry(int retry) {
    switch (retry) {
    case FP_DEVICE_RETRY_TOO_SHORT: return QualityNotEnoughFeatures;
    case FP_DEVICE_RETRY_CENTER_FINGER: return QualityNoCentralRegion;
    // Any other retry reason, and any unknown code, is reported as having no quality information.
    default: return QualityNoInfo;
    }
}

// A scan that gave no usable features: a retry request, or an image in which
// no minutiae were found.
bool isBadSample(const GError* e, int* quality) {
    // The quality is written only when true is returned, so callers preset it.
    if (!e) return false;
    if (e->domain == FP_DEVICE_RETRY) {
        *quality = qualityOfRetry(e->code);
        return true;
    }
    if (e->domain == G_IO_ERROR && e->code == G_IO_ERROR_INVALID_DATA) {
        *quality = QualityNotEnoughFeatures;
        return true;
    }
    return false;
}

QImage imageOf(FpImage* img) {
    if (!img) return {};
    gsize len = 0;
    const guchar* data = fp_image_get_data(img, &len);
    const int w = int(fp_image_get_width(img)), h = int(fp_image_get_height(img));
    if (!data || w <= 0 || h <= 0 || len < gsize(w) * gsize(h)) return {};
    QImage out(w, h, QImage::Format_Grayscale8);
    // The image is copied row by row because QImage rows are padded to four bytes; for example, a
    // width of 101 gives 104 bytes per line, while the reader's rows are packed at 101.
    for (int y = 0; y < h; ++y) memcpy(out.scanLine(y), data + gsize(y) * gsize(w), size_t(w));
    return out;
}

QImage imageOfPrint(FpPrint* p) { return p ? imageOf(fp_print_get_image(p)) : QImage(); }

} // namespace

QString qualityText(int quality) {
    switch (quality) {
    case 0: return QStringLiteral("Good");
    case 1: return QStringLiteral("No quality info");
    case 2: return QStringLiteral("Too light");
    case 3: return QStringLiteral("Too dark");
    case 4: return QStringLiteral("Too noisy");
    case 5: return QStringLiteral("Low contrast");
    case 6: return QStringLiteral("Not enough features");
    case 7: return QStringLiteral("No central region");
    // Any number outside 0..7 gives empty text.
    default: return {};
    }
}

// ---------------------------------------------------------------- templates

FingerprintTemplate FingerprintTemplate::adopt(void* fpPrint) {
    FingerprintTemplate t;
    // The template takes its own reference and the caller keeps its reference, so callers can
    // release their print right after. The last copy of the template releases the print.
    if (fpPrint) t.print_ = std::shared_ptr<void>(g_object_ref(fpPrint), g_object_unref);
    return t;
}

int FingerprintTemplate::Import(const QByteArray& bytes) {
    // A failed import leaves the template empty; an import of another reader kind keeps the print
    // but returns 2.
    print_.reset();
    if (bytes.isEmpty()) return 1;
    GError* err = nullptr;
    FpPrint* p = fp_print_deserialize(reinterpret_cast<const guchar*>(bytes.constData()), gsize(bytes.size()), &err);
    if (!p) {
        g_clear_error(&err);
        return 1;
    }
    print_ = std::shared_ptr<void>(p, g_object_unref);
    // A print of another reader kind cannot be compared on this reader.
    ReaderCollection readers;
    // Only the first listed reader is checked. With no reader there is nothing to compare against,
    // so any print that deserializes gives 0.
    if (FingerprintReader* r = readers.Item(1)) {
        if (QString::fromUtf8(fp_print_get_driver(p)) != r->driver()) return 2;
    }
    return 0;
}

QByteArray FingerprintTemplate::Export() const {
    if (!print_) return {};
    guchar* data = nullptr;
    gsize len = 0;
    GError* err = nullptr;
    if (!fp_print_serialize(static_cast<FpPrint*>(print_.get()), &data, &len, &err)) {
        g_clear_error(&err);
        return {};
    }
    // The serialized bytes are copied before the library's buffer is freed.
    QByteArray out(reinterpret_cast<const char*>(data), qsizetype(len));
    g_free(data);
    return out;
}

QString FingerprintTemplate::InstanceID() const {
    if (!print_) return {};
    // The id is the print's address in upper-case hex: copies of one template share an id, while
    // importing the same bytes again gives a new one.
    return QStringLiteral("%1").arg(quintptr(print_.get()), 0, 16).toUpper();
}

bool FingerprintTemplate::sameAs(const FingerprintTemplate& other) const {
    if (!print_ || !other.print_) return false;
    // Templates sharing one print match without asking the library to compare them.
    if (print_ == other.print_) return true;
    return fp_print_equal(static_cast<FpPrint*>(print_.get()), static_cast<FpPrint*>(other.print_.get()));
}

// ---------------------------------------------------------------- samples

FingerprintSample FingerprintSample::make(const QImage& picture, int quality, const FingerprintTemplate& features,
                                          const QList<FingerprintTemplate>& gallery, int matched) {
    FingerprintSample s;
    s.picture_ = picture;
    s.quality_ = quality;
    s.features_ = features;
    s.gallery_ = gallery;
    s.matched_ = matched;
    s.valid_ = true;
    return s;
}

QImage FingerprintSample::Picture(int width, int height) const {
    // A null picture, or a non-positive width or height, returns the picture at its own size.
    if (picture_.isNull() || width <= 0 || height <= 0) return picture_;
    // The aspect ratio is kept, so one side can fall short of the request; for example, 200x300
    // fitted into 100x100 gives about 67x100.
    return picture_.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

FingerprintSample::CompareResult FingerprintSample::Compare(const FingerprintTemplate& stored) const {
    // Samples from a capture or a bad scan have no features, so they never verify.
    if (features_.isEmpty() || stored.isEmpty()) return NotCompared;
    for (int i = 0; i < gallery_.size(); ++i) {
        if (!gallery_[i].sameAs(stored)) continue;
        // Stored must be in the gallery this sample was identified against; within it, only the
        // entry the reader matched verifies. If another entry matched, or none did, the result is
        // NotVerified.
        if (matched_ >= 0 && gallery_.value(matched_).sameAs(stored)) return Verified;
        return NotVerified;
    }
    return NotCompared;
}

// ---------------------------------------------------------------- readers

// The reader's libfprint side: the device, the running operation and the one
// that waits for it to end.
class Device {
public:
    enum Kind { None = 0, Identify, Capture, Enroll };

    Device(FingerprintReader* q, FpDevice* dev) : q(q), dev(dev) {
        g_object_ref(dev);
        // Finger-status changes drive FingerNeeded, and removal drives Removed; both are
        // disconnected in the destructor before the device reference is released.
        g_signal_connect(dev, "notify::finger-status", G_CALLBACK(onFingerStatus), this);
        g_signal_connect(dev, "notify::removed", G_CALLBACK(onRemoved), this);
    }
    ~Device() {
        g_signal_handlers_disconnect_by_data(dev, this);
        g_object_unref(dev);
    }

    void start(Kind kind, const QList<FingerprintTemplate>& gallery);
    static void onOpened(GObject* src, GAsyncResult* res, gpointer self);
    static void onIdentified(GObject* src, GAsyncResult* res, gpointer self);
    static void onCaptured(GObject* src, GAsyncResult* res, gpointer self);
    static void onEnrolled(GObject* src, GAsyncResult* res, gpointer self);
    static void onEnrollProgress(FpDevice*, gint stage, FpPrint* print, gpointer self, GError* error);
    static void onFingerStatus(GObject*, GParamSpec*, gpointer self);
    static void onRemoved(GObject*, GParamSpec*, gpointer self);

    FingerprintReader* q;
    FpDevice* dev;
    Kind running = None;
    bool opening = false;
    // A cancelled operation still calls its completion callback, which clears the state but emits
    // nothing.
    bool cancelled = false; // the running operation reports nothing more
    GCancellable* cancellable = nullptr;
    QList<FingerprintTemplate> gallery;

    // Only one request waits at a time; a newer run() replaces it.
    bool hasPending = false;
    Kind pendingKind = None;
    QList<FingerprintTemplate> pendingGallery;
};

FingerprintReader::FingerprintReader(void* fpDevice)
    : d_(std::make_unique<Device>(this, static_cast<FpDevice*>(fpDevice))) {}

FingerprintReader::~FingerprintReader() = default;

QString FingerprintReader::name() const { return QString::fromUtf8(fp_device_get_name(d_->dev)); }
QString FingerprintReader::driver() const { return QString::fromUtf8(fp_device_get_driver(d_->dev)); }
bool FingerprintReader::isOpen() const { return fp_device_is_open(d_->dev); }
bool FingerprintReader::busy() const { return d_->running != Device::None || d_->opening; }
int FingerprintReader::enrollStages() const { return fp_device_get_nr_enroll_stages(d_->dev); }

void FingerprintReader::Acquire(const QList<FingerprintTemplate>& gallery) {
    run(gallery.isEmpty() ? Device::Capture : Device::Identify, gallery);
}

void FingerprintReader::Enroll() { run(Device::Enroll, {}); }

void FingerprintReader::Cancel() {
    // Both the waiting request and the running operation are dropped; the running one's callback
    // still arrives, but silently.
    d_->hasPending = false;
    d_->pendingGallery.clear();
    if (d_->running != Device::None && !d_->cancelled) {
        d_->cancelled = true;
        if (d_->cancellable) g_cancellable_cancel(d_->cancellable);
    }
    waiting_ = false;
}

void FingerprintReader::run(int kind, const QList<FingerprintTemplate>& gallery) {
    // Nothing waits for a finger for this operation until it has started:
    // a finger placed while the previous one is being cancelled would be
    // taken by that one and lost.
    waiting_ = false;
    d_->hasPending = true;
    d_->pendingKind = Device::Kind(kind);
    d_->pendingGallery = gallery;
    if (d_->running != Device::None || d_->opening) {
        // The running operation ends first; ended() starts this one.
        if (d_->running != Device::None && !d_->cancelled) {
            d_->cancelled = true;
            if (d_->cancellable) g_cancellable_cancel(d_->cancellable);
        }
        return;
    }
    startPending();
}

void FingerprintReader::startPending() {
    if (!d_->hasPending || d_->running != Device::None || d_->opening) return;
    // A closed device is opened first, and onOpened calls back here to start the request that is
    // still pending.
    if (!fp_device_is_open(d_->dev)) {
        d_->opening = true;
        fp_device_open(d_->dev, nullptr, &Device::onOpened, d_.get());
        return;
    }
    const auto kind = d_->pendingKind;
    const auto gallery = d_->pendingGallery;
    // The slot is emptied before starting, so a later run() fills it afresh.
    d_->hasPending = false;
    d_->pendingGallery.clear();
    d_->start(kind, gallery);
}

void Device::start(Kind kind, const QList<FingerprintTemplate>& g) {
    running = kind;
    cancelled = false;
    // Each operation gets its own cancellable, which its completion callback releases.
    cancellable = g_cancellable_new();
    gallery = g;
    if (kind == Identify) {
        GPtrArray* prints = g_ptr_array_new_with_free_func(g_object_unref);
        // The array holds its own reference to each gallery print and releases it when the array
        // is freed.
        for (const auto& t : gallery) g_ptr_array_add(prints, g_object_ref(static_cast<FpPrint*>(t.print())));
        fp_device_identify(dev, prints, cancellable, nullptr, nullptr, nullptr, &Device::onIdentified, this);
        g_ptr_array_unref(prints);
    } else if (kind == Capture) {
        fp_device_capture(dev, TRUE, cancellable, &Device::onCaptured, this);
    } else {
        FpPrint* tmpl = fp_print_new(dev);
        fp_device_enroll(dev, tmpl, cancellable, &Device::onEnrollProgress, this, nullptr, &Device::onEnrolled, this);
    }
}

void Device::onOpened(GObject* src, GAsyncResult* res, gpointer self) {
    auto* d = static_cast<Device*>(self);
    GError* err = nullptr;
    const bool ok = fp_device_open_finish(FP_DEVICE(src), res, &err);
    d->opening = false;
    if (!ok) {
        const QString text = errorText(err);
        // Without a GError the code is 0. A failed open drops the pending request, so nothing is
        // retried.
        const int code = err ? err->code : 0;
        g_clear_error(&err);
        d->hasPending = false;
        d->pendingGallery.clear();
        emit d->q->Error(code, text);
        return;
    }
    // Opened is emitted before the pending request starts.
    emit d->q->Opened();
    d->q->startPending();
}

void Device::onIdentified(GObject* src, GAsyncResult* res, gpointer self) {
    auto* d = static_cast<Device*>(self);
    FpPrint* match = nullptr;
    FpPrint* print = nullptr;
    GError* err = nullptr;
    const bool ok = fp_device_identify_finish(FP_DEVICE(src), res, &match, &print, &err);
    const bool silent = d->cancelled;
    const QList<FingerprintTemplate> gallery = d->gallery;
    int quality = QualityGood;
    std::optional<FingerprintSample> sample;
    int errCode = 0;
    QString errMessage;
    if (ok) {
        int matched = -1;
        for (int i = 0; match && i < gallery.size(); ++i) {
            // The matched print is mapped back to its gallery index, first by identity and then by
            // content, so the sample can name which stored template verified.
            if (gallery[i].print() == match || fp_print_equal(static_cast<FpPrint*>(gallery[i].print()), match)) {
                matched = i;
                break;
            }
        }
        sample = FingerprintSample::make(imageOfPrint(print), QualityGood, FingerprintTemplate::adopt(print), gallery,
                                         matched);
    } else if (isBadSample(err, &quality)) {
        // A bad scan still yields a sample carrying its quality, but with empty features, so
        // Compare on it gives NotCompared.
        sample = FingerprintSample::make(imageOfPrint(print), quality, {}, gallery, -1);
    } else if (!(err && g_error_matches(err, G_IO_ERROR, G_IO_ERROR_CANCELLED))) {
        errCode = err ? err->code : 0;
        errMessage = errorText(err);
    }
    g_clear_object(&match);
    g_clear_object(&print);
    // Cancellation is neither a sample nor an error, so a cancelled identify reports nothing even
    // when it is not silent.
    const bool failed = !ok && !sample && !(err && g_error_matches(err, G_IO_ERROR, G_IO_ERROR_CANCELLED));
    g_clear_error(&err);
    FingerprintReader* q = d->q;
    // State is reset before the signals, so a slot that calls Acquire or Enroll starts it at once;
    // the startPending that follows then finds nothing to do.
    d->running = None;
    g_clear_object(&d->cancellable);
    d->gallery.clear();
    q->waiting_ = false;
    if (!silent) {
        if (sample) emit q->SampleAcquired(*sample);
        else if (failed) emit q->Error(errCode, errMessage);
    }
    q->startPending();
}

void Device::onCaptured(GObject* src, GAsyncResult* res, gpointer self) {
    auto* d = static_cast<Device*>(self);
    GError* err = nullptr;
    FpImage* img = fp_device_capture_finish(FP_DEVICE(src), res, &err);
    const bool silent = d->cancelled;
    int quality = QualityGood;
    std::optional<FingerprintSample> sample;
    int errCode = 0;
    QString errMessage;
    bool failed = false;
    if (img) {
        // A captured image has no features or gallery, so its sample only shows a picture.
        sample = FingerprintSample::make(imageOf(img), QualityGood, {}, {}, -1);
    } else if (isBadSample(err, &quality)) {
        sample = FingerprintSample::make({}, quality, {}, {}, -1);
    } else if (!(err && g_error_matches(err, G_IO_ERROR, G_IO_ERROR_CANCELLED))) {
        failed = true;
        errCode = err ? err->code : 0;
        errMessage = errorText(err);
    }
    g_clear_object(&img);
    g_clear_error(&err);
    FingerprintReader* q = d->q;
    d->running = None;
    g_clear_object(&d->cancellable);
    q->waiting_ = false;
    if (!silent) {
        if (sample) emit q->SampleAcquired(*sample);
        else if (failed) emit q->Error(errCode, errMessage);
    }
    q->startPending();
}

void Device::onEnrollProgress(FpDevice*, gint, FpPrint* print, gpointer self, GError* error) {
    auto* d = static_cast<Device*>(self);
    // Each failed stage is reported as a retry with its quality; an unrecognized error stays
    // QualityNoInfo.
    if (d->cancelled) return;
    if (error) {
        int quality = QualityNoInfo;
        isBadSample(error, &quality);
        emit d->q->EnrollRetry(quality);
        return;
    }
    emit d->q->EnrollSample(
        FingerprintSample::make(imageOfPrint(print), QualityGood, FingerprintTemplate::adopt(print), {}, -1));
}

void Device::onEnrolled(GObject* src, GAsyncResult* res, gpointer self) {
    auto* d = static_cast<Device*>(self);
    GError* err = nullptr;
    FpPrint* p = fp_device_enroll_finish(FP_DEVICE(src), res, &err);
    const bool silent = d->cancelled;
    // The template takes its own reference, so the library's reference is released on the next
    // line.
    FingerprintTemplate tmpl = FingerprintTemplate::adopt(p);
    g_clear_object(&p);
    const bool cancelledErr = err && g_error_matches(err, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    const int errCode = err ? err->code : 0;
    const QString errMessage = errorText(err);
    g_clear_error(&err);
    FingerprintReader* q = d->q;
    d->running = None;
    g_clear_object(&d->cancellable);
    q->waiting_ = false;
    if (!silent) {
        if (!tmpl.isEmpty()) emit q->EnrollDone(tmpl);
        else if (!cancelledErr) emit q->Error(errCode, errMessage);
    }
    q->startPending();
}

void Device::onFingerStatus(GObject*, GParamSpec*, gpointer self) {
    auto* d = static_cast<Device*>(self);
    const bool needed = (fp_device_get_finger_status(d->dev) & FP_FINGER_STATUS_NEEDED) != 0;
    const bool was = d->q->waiting_;
    // A finger is waited for only while an operation runs and has not been cancelled.
    d->q->waiting_ = needed && d->running != None && !d->cancelled;
    // FingerNeeded fires only on the change from not waiting to waiting, so repeated notifications
    // do not repeat it.
    if (d->q->waiting_ && !was) emit d->q->FingerNeeded();
}

void Device::onRemoved(GObject*, GParamSpec*, gpointer self) {
    auto* d = static_cast<Device*>(self);
    gboolean removed = FALSE;
    g_object_get(d->dev, "removed", &removed, nullptr);
    if (removed) emit d->q->Removed();
}

// ---------------------------------------------------------------- collection

ReaderCollection::ReaderCollection() {
    Library& lib = library();
    // Every collection reads the same static list, so only the first one built queries the
    // library. Devices attached later are not added.
    if (lib.listed) return;
    lib.listed = true;
    ensureGlibDispatch();
    lib.context = fp_context_new();
    if (!lib.context) {
        lib.error = QStringLiteral("The fingerprint library could not be started.");
        return;
    }
    GPtrArray* devs = fp_context_get_devices(lib.context);
    for (guint i = 0; devs && i < devs->len; ++i) lib.readers.append(new FingerprintReader(g_ptr_array_index(devs, i)));
}

int ReaderCollection::Count() const { return int(library().readers.size()); }

FingerprintReader* ReaderCollection::Item(int index) const {
    const auto& r = library().readers;
    // Indexes start at 1; 0, negative or past-the-end indexes give nullptr.
    return index >= 1 && index <= r.size() ? r[index - 1] : nullptr;
}

QString ReaderCollection::lastError() const { return library().error; }

// ---------------------------------------------------------------- enrolment

FingerprintReader* FirstReader(QString* failure) {
    ReaderCollection myDevices;
    // The failure text is set even when empty, so a caller can tell "no library" from "no reader"
    // by its value.
    if (failure) *failure = myDevices.lastError();
    if (!myDevices.lastError().isEmpty() || myDevices.Count() == 0) return nullptr;
    return myDevices.Item(1);
}

EnrollmentOperation::EnrollmentOperation(QObject* parent) : QObject(parent) {}

EnrollmentOperation::~EnrollmentOperation() { Stop(); }

int EnrollmentOperation::Start() {
    // Any earlier enrolment is stopped and its connections removed before the first reader is
    // taken again.
    Stop();
    ReaderCollection readers;
    reader_ = readers.Item(1);
    if (!reader_) return 1;
    FingerprintReader* r = reader_;
    links_ << connect(r, &FingerprintReader::Opened, this, &EnrollmentOperation::DevConnected);
    links_ << connect(r, &FingerprintReader::Removed, this, &EnrollmentOperation::DevDisconnected);
    links_ << connect(r, &FingerprintReader::EnrollSample, this, [this](const FingerprintSample& s) {
        emit SampleReady(s);
        // Every accepted stage is also reported as good quality, alongside the failed stages that
        // EnrollRetry reports.
        emit SampleQuality(QualityGood);
    });
    links_ << connect(r, &FingerprintReader::EnrollRetry, this, &EnrollmentOperation::SampleQuality);
    links_ << connect(r, &FingerprintReader::EnrollDone, this, [this](const FingerprintTemplate& t) {
        running_ = false;
        emit Done(t);
    });
    // The library's error text is dropped; only the code is forwarded.
    links_ << connect(r, &FingerprintReader::Error, this, [this](int code, const QString&) {
        running_ = false;
        emit Error(code);
    });
    running_ = true;
    const bool wasOpen = r->isOpen();
    r->Enroll();
    // Opened fires only when the reader opens the device itself, so an already open reader is
    // announced here.
    if (wasOpen) emit DevConnected();
    return 0;
}

int EnrollmentOperation::Stop() {
    // Connections are removed before cancelling, so nothing from the cancelled enrolment reaches
    // this object.
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    if (reader_ && running_) reader_->Cancel();
    running_ = false;
    return 0;
}

} // namespace devices
