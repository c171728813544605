#include "os.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>
#include <utility>

namespace platform::os {

namespace {
QString g_programFolder;
std::function<qint64()> g_clock;
qint64 g_lastInput = 0;

qint64 now() {
    if (g_clock) return g_clock();
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t.elapsed();
}

// The text cursor blinks while the user works and rests, shown steadily,
// once no input came for a while: a blinking cursor would wake an idle
// workstation twice a second. The check wakes only while input comes in.
class CaretRest : public QObject {
public:
    static constexpr int kRestMs = 10000;

    CaretRest() {
        check_.setSingleShot(true);
        connect(&check_, &QTimer::timeout, this, [this] { restIfIdle(); });
    }
    void input() {
        if (flashTime_ > 0) {
            QGuiApplication::styleHints()->setCursorFlashTime(std::exchange(flashTime_, 0));
        }
        if (!check_.isActive()) check_.start(kRestMs);
    }
    void restIfIdle() {
        if (!qGuiApp) return;
        const qint64 idle = idleMilliseconds();
        if (idle < kRestMs) {
            check_.start(int(kRestMs - idle));
            return;
        }
        check_.stop();
        QStyleHints* hints = QGuiApplication::styleHints();
        if (flashTime_ > 0 || hints->cursorFlashTime() <= 0) return;
        flashTime_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    }
    bool resting() const { return flashTime_ > 0; }

private:
    QTimer check_;
    int flashTime_ = 0; // the blink's time while the cursor rests, else 0
};

class InputWatcher : public QObject {
public:
    CaretRest caret;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            noteInput();
            caret.input();
            break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
};

InputWatcher* g_watcher = nullptr;
} // namespace

QString userName() {
    QString n = qEnvironmentVariable("USERNAME");
    if (n.isEmpty()) n = qEnvironmentVariable("USER");
    return n;
}

namespace {
bool holdsProgramFiles(const QDir& folder) {
    return folder.exists(QStringLiteral("Reports")) && folder.exists(QStringLiteral("merlin.acs")) &&
           folder.exists(QStringLiteral("Bonzi.acs"));
}
} // namespace

QString findProgramFolder(const QString& executableFolder, const QString& sourceTree) {
    for (QDir d(executableFolder);;) {
        if (holdsProgramFiles(d)) return d.absolutePath();
        if (!d.cdUp()) break;
    }
    if (!sourceTree.isEmpty() && holdsProgramFiles(QDir(sourceTree))) return QDir(sourceTree).absolutePath();
    return executableFolder;
}

QString programFolder() {
    if (!g_programFolder.isEmpty()) return g_programFolder;
    const QString env = qEnvironmentVariable("VIZIVEDUR_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    // Looked for once: the files do not move while the program runs.
    static const QString found = findProgramFolder(QCoreApplication::applicationDirPath(), builtFromFolder());
    return found;
}

void setProgramFolder(const QString& folder) { g_programFolder = folder; }

QString dataFolder() {
    QString d = qEnvironmentVariable("VIZIVEDUR_DATA");
    if (d.isEmpty()) d = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QFileInfo::exists(d)) {
        // The folder holds patients' data: made private to the user (0700).
        QDir().mkpath(d);
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return d;
}

QString privateFolder(const QString& name) {
    const QString folder = dataFolder() + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw std::runtime_error("The folder " + folder.toStdString() + " cannot be made private");
    return folder;
}

void makePrivateFile(const QString& file) {
    constexpr QFileDevice::Permissions kOwner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(file);
    // A new file is made with the mode at once; one that exists is narrowed
    // before it is emptied.
    if (f.exists() && !f.setPermissions(kOwner))
        throw std::runtime_error("The file " + file.toStdString() + " cannot be made private");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwner) || !f.setPermissions(kOwner))
        throw std::runtime_error("The file " + file.toStdString() + " cannot be made");
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool startDetached(const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); }

SingleInstance::SingleInstance(const QString& name) {
    // The user's own runtime folder (XDG_RUNTIME_DIR, else a private folder
    // Qt makes), never the shared temp folder: another account's copy must
    // neither block this one nor be blocked by it.
    QString dir = qEnvironmentVariable("VIZIVEDUR_LOCKDIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    QDir().mkpath(dir);
    lock_ = std::make_unique<QLockFile>(dir + "/" + name + ".lock");
    lock_->setStaleLockTime(0); // a crashed copy's lock is recognised by its dead pid
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() { return lock_->tryLock(0); }

qint64 tickCount() { return now(); }

qint64 idleSeconds() { return idleMilliseconds() / 1000; }

qint64 idleMilliseconds() { return now() - g_lastInput; }

void watchInput() {
    if (!g_watcher && QCoreApplication::instance()) {
        g_watcher = new InputWatcher;
        QCoreApplication::instance()->installEventFilter(g_watcher);
        noteInput();
        g_watcher->caret.input();
    }
}

void restCaretIfIdle() {
    if (g_watcher) g_watcher->caret.restIfIdle();
}

bool caretResting() { return g_watcher && g_watcher->caret.resting(); }

void noteInput() { g_lastInput = now(); }

void setClock(std::function<qint64()> msClock) {
    g_clock = std::move(msClock);
    g_lastInput = now();
}

} // namespace platform::os
