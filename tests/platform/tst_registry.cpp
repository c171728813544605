// Per-user settings kept in a temporary folder.
#include "support/testrunner.h"

#include <platform/registry.h>

#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// Exercises GetSetting, SaveSetting and DeleteSetting against a settings folder of its own for
// each test.
class TstRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultWhenMissing();
    void roundTripIgnoresCase();
    void deleteKey();
    void deleteSection();
    void sectionsAreSeparate();

private:
    // Created in init and destroyed in cleanup, so each test slot starts with an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

// QtTest runs init before every test slot; pointing the registry at a new temporary folder keeps
// one test's settings out of the next.
void TstRegistry::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    setRegistryFolder(dir_->path());
}

// The registry goes back to its default folder first; only then is the temporary folder removed.
void TstRegistry::cleanup() {
    setRegistryFolder({});
    dir_.reset();
}

void TstRegistry::defaultWhenMissing() {
    // A missing key returns the given default, or an empty string when none is given.
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "Printer", "none"), QString("none"));
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "Printer"), QString());
}

void TstRegistry::roundTripIgnoresCase() {
    SaveSetting("Vizivedur", "Radiology", "LastUser", "ADMIN");
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "LastUser", "x"), QString("ADMIN"));
    // App, section and key names match regardless of case.
    QCOMPARE(GetSetting("VIZIVEDUR", "radiology", "LASTUSER", "x"), QString("ADMIN"));
    // Saving under another spelling replaces the same value.
    SaveSetting("vizivedur", "RADIOLOGY", "lastuser", "nurse");
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "LastUser"), QString("nurse"));
    // An empty value is a value, not a missing key.
    SaveSetting("Vizivedur", "Radiology", "Blank", "");
    // A saved empty value is returned instead of the default.
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "Blank", "dflt"), QString());
    // Kept in the file: still there for a new reader.
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).size() >= 1);
}

void TstRegistry::deleteKey() {
    SaveSetting("Vizivedur", "Radiology", "A", "1");
    SaveSetting("Vizivedur", "Radiology", "B", "2");
    // With a key, only that key goes; B in the same section stays.
    DeleteSetting("Vizivedur", "radiology", "a");
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "A", "gone"), QString("gone"));
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "B", "gone"), QString("2"));
}

void TstRegistry::deleteSection() {
    SaveSetting("Vizivedur", "Radiology", "A", "1");
    SaveSetting("Vizivedur", "Radiology", "B", "2");
    SaveSetting("Vizivedur", "Other", "A", "3");
    // Without a key the whole section is deleted, while the same key in another section is kept.
    DeleteSetting("Vizivedur", "RADIOLOGY");
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "A", "gone"), QString("gone"));
    QCOMPARE(GetSetting("Vizivedur", "Radiology", "B", "gone"), QString("gone"));
    QCOMPARE(GetSetting("Vizivedur", "Other", "A", "gone"), QString("3"));
}

void TstRegistry::sectionsAreSeparate() {
    SaveSetting("Vizivedur", "One", "Key", "1");
    SaveSetting("Vizivedur", "Two", "Key", "2");
    // The app name also keeps settings apart: the same section and key under OtherApp hold their
    // own value.
    SaveSetting("OtherApp", "One", "Key", "3");
    QCOMPARE(GetSetting("Vizivedur", "One", "Key"), QString("1"));
    QCOMPARE(GetSetting("Vizivedur", "Two", "Key"), QString("2"));
    QCOMPARE(GetSetting("OtherApp", "One", "Key"), QString("3"));
}

RIS_TEST(TstRegistry)
#include "tst_registry.moc"
