// The user's data folder is private and the single-instance lock lives in
// the user's own runtime folder.
#include "support/testrunner.h"

#include <platform/os.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Masking a folder's permissions with this gives 0 only when nothing is granted beyond the owner.
const QFileDevice::Permissions kGroupOrOthers(0x0077); // any group or others bit
// Owner read, write and execute: the data folder must have all three, and the runtime folders are
// set to exactly these.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Sets an environment variable for the scope of the object.
struct Env {
    // The old value and whether the variable was set are read before the change; a null value
    // unsets the variable instead of setting it empty.
    Env(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    // Restores the variable as it was before, unset or with its old value. The Env objects in a
    // test are destroyed in reverse order, so the last one restores first.
    ~Env() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
    const char* name_;
    QByteArray old_;
    bool had_;
};
} // namespace

class TstPrivateFiles : public QObject {
    Q_OBJECT
private slots:
    void newDataFolderIsPrivate() {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/data/Vizivedur";
        Env data("VIZIVEDUR_DATA", folder.toUtf8());
        // The folder does not exist yet; dataFolder returns the VIZIVEDUR_DATA path and the checks
        // below find it created, owner-only.
        QCOMPARE(platform::os::dataFolder(), folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(int(QFileInfo(folder).permissions() & kGroupOrOthers), 0);
        QCOMPARE(QFileInfo(folder).permissions() & kOwnerOnly, kOwnerOnly);
    }

    void lockLivesInTheUsersRuntimeFolder() {
        QTemporaryDir dir;
        const QString runtime = dir.path() + "/run";
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, kOwnerOnly);
        // A null value unsets VIZIVEDUR_LOCKDIR, so the lock's place is decided by XDG_RUNTIME_DIR
        // alone.
        Env lockDir("VIZIVEDUR_LOCKDIR", QByteArray());
        Env xdg("XDG_RUNTIME_DIR", runtime.toUtf8());
        // The process id in the name keeps this lock apart from other running copies of the test.
        const QString name = QStringLiteral("vizivedur-lock-%1").arg(QCoreApplication::applicationPid());
        {
            platform::os::SingleInstance first(name);
            QVERIFY(first.tryAcquire());
            QVERIFY(QFileInfo::exists(runtime + "/" + name + ".lock"));
            QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/" + name + ".lock"));
            platform::os::SingleInstance second(name);
            // A second holder of the same name is refused while the first lives; leaving the block
            // destroys both.
            QVERIFY(!second.tryAcquire());
        }
        // Another account's runtime folder is another lock: never shared.
        QTemporaryDir other;
        Env xdg2("XDG_RUNTIME_DIR", other.path().toUtf8());
        QFile::setPermissions(other.path(), kOwnerOnly);
        platform::os::SingleInstance held(name);
        QVERIFY(held.tryAcquire());
        QVERIFY(QFileInfo::exists(other.path() + "/" + name + ".lock"));
    }
};

RIS_TEST(TstPrivateFiles)
#include "tst_privatefiles.moc"
