#pragma once
// Fixture for tests that drive libfprint's virtual image reader: synthetic
// fingerprints rendered in code, and the client side of the reader's socket.
//
// A synthetic finger is a field of ridges (a loop around a core, period about
// nine pixels at the reader's 500 dpi) with phase singularities at random
// places; each singularity is a ridge ending or a bifurcation, which the
// library's minutiae detector finds. The finger number chooses the ridge flow
// and the minutiae; the capture number moves the finger a few pixels and adds
// sensor noise, so two captures of one finger are different images.
//
// The virtual image reader (FP_VIRTUAL_IMAGE=<socket>) takes, per image, two
// native 32-bit integers (width, height) and width x height grey bytes; a
// negative width is a command (-1 n: retry request n).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <platform/devices/fingerprint.h>

#include <QHash>
#include <QImage>
#include <QTimer>
#include <functional>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QString>
#include <QTemporaryDir>
#include <QtMath>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>

namespace fpfix {

inline QImage renderFinger(int finger, int capture, int width, int height) {
    QRandomGenerator fg(quint32(0x5EED0000u + quint32(finger) * 7919u));
    const double period = 8.5 + fg.bounded(1.5);
    const double coreX = width * (0.40 + fg.bounded(0.2)), coreY = height * (0.35 + fg.bounded(0.2));
    const double squash = 0.6 + fg.bounded(0.6);
    const double tilt = fg.bounded(0.6) - 0.3;
    struct Singularity {
        double x, y, q;
    };
    QList<Singularity> sing;
    const int n = 34 + int(fg.bounded(10));
    for (int i = 0; i < n; ++i)
        sing.append({width * (0.12 + fg.bounded(0.76)), height * (0.1 + fg.bounded(0.8)), fg.bounded(2) ? 1.0 : -1.0});

    QRandomGenerator cg(quint32(0xCA9E0000u + quint32(finger) * 104729u + quint32(capture) * 31u));
    const double dx = capture ? cg.bounded(9.0) - 4.5 : 0, dy = capture ? cg.bounded(9.0) - 4.5 : 0;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    QImage img(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* line = img.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double fx = x + dx, fy = y + dy;
            const double rx = (fx - coreX) * ct - (fy - coreY) * st;
            const double ry = ((fx - coreX) * st + (fy - coreY) * ct) * squash;
            double phase = 2 * M_PI * std::sqrt(rx * rx + ry * ry) / period;
            for (const auto& s : sing) phase += s.q * std::atan2(fy - s.y, fx - s.x);
            double v = 128 + 100 * std::cos(phase) + (cg.bounded(24.0) - 12.0);
            line[x] = uchar(qBound(0.0, v, 255.0));
        }
    }
    return img;
}

// A capture of a synthetic finger. Rendering is costly and tests place the
// same captures again and again, so each is rendered once per process.
inline QImage syntheticFinger(int finger, int capture, int width = 288, int height = 384) {
    static QHash<QString, QImage> rendered;
    const QString key = QStringLiteral("%1/%2/%3x%4").arg(finger).arg(capture).arg(width).arg(height);
    auto it = rendered.find(key);
    if (it == rendered.end()) it = rendered.insert(key, renderFinger(finger, capture, width, height));
    return *it;
}

// Waits until `done` holds, running the event loop: woken by the reader's
// own events (libfprint completes on the GLib main context Qt dispatches),
// never by a polling interval. False when `timeoutMs` passed first.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // ends the wait at the deadline even when nothing happens
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The socket path the virtual image reader listens on; set before the
// process first lists its readers.
inline QString useVirtualImageReader() {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/virtual-image.socket");
    qputenv("FP_VIRTUAL_IMAGE", path.toLocal8Bit());
    qunsetenv("FP_VIRTUAL_DEVICE");
    return path;
}

// The test's end of the reader's socket.
class ImageFeeder {
public:
    ~ImageFeeder() { close(); }
    bool connectTo(const QString& path) {
        close();
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = path.toLocal8Bit();
        if (size_t(p.size()) >= sizeof(addr.sun_path)) return false;
        memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            close();
            return false;
        }
        // The reader reads on this same thread: never block on a full socket.
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        return true;
    }
    bool isConnected() const { return fd_ >= 0; }
    bool send(const QImage& grey) {
        const QImage img = grey.convertToFormat(QImage::Format_Grayscale8);
        const qint32 hdr[2] = {img.width(), img.height()};
        if (!write(hdr, sizeof(hdr))) return false;
        for (int y = 0; y < img.height(); ++y)
            if (!write(img.constScanLine(y), size_t(img.width()))) return false;
        return true;
    }
    // Asks the reader to report a retry (0 general, 1 too short, 2 centre finger, 3 remove finger).
    bool sendRetry(int code) {
        const qint32 cmd[2] = {-1, code};
        return write(cmd, sizeof(cmd));
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    // Writes everything, letting the event loop run (the reader reads there)
    // while the socket is full.
    bool write(const void* data, size_t len) {
        const char* p = static_cast<const char*>(data);
        QDeadlineTimer deadline(20000);
        while (len > 0) {
            const ssize_t n = ::write(fd_, p, len);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                continue;
            }
            if (n <= 0) return false;
            p += n;
            len -= size_t(n);
        }
        return true;
    }
    int fd_ = -1;
};

// The one connection of the process to the reader's socket.
inline ImageFeeder& feeder() {
    static ImageFeeder f;
    return f;
}

// Waits until the reader asks for a finger, then places the image on it.
inline bool place(devices::FingerprintReader* reader, const QImage& img) {
    if (!waitFor([&] { return reader->waitingForFinger(); }, 20000)) return false;
    if (!feeder().isConnected() && !feeder().connectTo(qEnvironmentVariable("FP_VIRTUAL_IMAGE"))) return false;
    return feeder().send(img);
}

// Like place(), with a retry request instead of an image (a failed capture).
inline bool placeBadSample(devices::FingerprintReader* reader, int retry = 0) {
    if (!waitFor([&] { return reader->waitingForFinger(); }, 20000)) return false;
    if (!feeder().isConnected() && !feeder().connectTo(qEnvironmentVariable("FP_VIRTUAL_IMAGE"))) return false;
    return feeder().sendRetry(retry);
}

// Enrols a synthetic finger directly on the reader (captures 1, 2, ...).
inline devices::FingerprintTemplate enrol(devices::FingerprintReader* reader, int finger) {
    QSignalSpy done(reader, &devices::FingerprintReader::EnrollDone);
    QSignalSpy samples(reader, &devices::FingerprintReader::EnrollSample);
    QSignalSpy failed(reader, &devices::FingerprintReader::Error);
    reader->Enroll();
    for (int capture = 1; samples.size() < reader->enrollStages() && failed.isEmpty() && capture <= 12; ++capture) {
        const qsizetype before = samples.size();
        if (!place(reader, syntheticFinger(finger, capture))) break;
        (void)waitFor([&] { return samples.size() > before || !done.isEmpty() || !failed.isEmpty(); }, 20000);
    }
    (void)waitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, 20000);
    return done.isEmpty() ? devices::FingerprintTemplate() : done.first().first().value<devices::FingerprintTemplate>();
}

// One scan on the reader against a gallery.
inline devices::FingerprintSample scan(devices::FingerprintReader* reader,
                                       const QList<devices::FingerprintTemplate>& gallery, const QImage& img) {
    QSignalSpy acquired(reader, &devices::FingerprintReader::SampleAcquired);
    QSignalSpy failed(reader, &devices::FingerprintReader::Error);
    reader->Acquire(gallery);
    if (!place(reader, img)) return {};
    (void)waitFor([&] { return !acquired.isEmpty() || !failed.isEmpty(); }, 20000);
    return acquired.isEmpty() ? devices::FingerprintSample()
                              : acquired.first().first().value<devices::FingerprintSample>();
}

} // namespace fpfix
