// Shared windows (ui::SharedForm): loaded on first touch, unloaded by Unload.
#include "support/testrunner.h"

#include <platform/forms.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A window whose load gives itself up, as the main window does when its
// log-in is given up.
class GivesUpAtLoad : public QDialog, public ui::SharedForm<GivesUpAtLoad> {
public:
    void Form_Load() {
        setObjectName(QStringLiteral("GivesUpAtLoad"));
        Unload();
    }
};

// A window its opener gives a parent window, as the main window's menus do.
class OwnedWindow : public QDialog, public ui::SharedForm<OwnedWindow> {
public:
    void Form_Load() {}
};

// The parent of OwnedWindow, itself a shared window.
class OwnerWindow : public QDialog, public ui::SharedForm<OwnerWindow> {
public:
    void Form_Load() {}
};

// Runs fn; one that has not ended within `seconds` ends the test program
// with a failure, so a loop shows as a failed test, never as a hang.
void endsWithin(int seconds, const char* what, const std::function<void()>& fn) {
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (ended.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; })) return;
        std::fprintf(stderr, "FAIL!  : %s did not end within %d s\n", what, seconds);
        std::fflush(stderr);
        std::_Exit(1);
    });
    fn();
    {
        const std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
}

} // namespace

class TstSharedForms : public QObject {
    Q_OBJECT
private slots:
    // The opener still gets the window it asked for (to see that it is not
    // loaded), and the event loop destroys it.
    void aWindowThatUnloadsAtItsLoadIsStillTheOnesGiven() {
        QPointer<GivesUpAtLoad> w = &GivesUpAtLoad::instance();
        QVERIFY(!GivesUpAtLoad::isLoaded());
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("GivesUpAtLoad"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(ui::loadedFormCount(), 0);
    }

    // A shared window destroyed with its parent (never unloaded itself) is
    // no longer listed: the program's end unloads what is left and ends,
    // and the next opening loads a fresh window.
    void aWindowDestroyedWithItsParentIsForgotten_data() {
        QTest::addColumn<bool>("parentShared");
        QTest::newRow("a plain parent, deleted") << false;
        QTest::newRow("a shared parent, unloaded") << true;
    }
    void aWindowDestroyedWithItsParentIsForgotten() {
        QFETCH(bool, parentShared);
        std::unique_ptr<QWidget> plain;
        QWidget* parent = nullptr;
        if (parentShared) parent = &OwnerWindow::instance();
        else plain = std::make_unique<QWidget>(), parent = plain.get();
        OwnedWindow& owned = OwnedWindow::instance();
        owned.setParent(parent, owned.windowFlags());
        QCOMPARE(ui::loadedFormCount(), parentShared ? 2 : 1);

        if (parentShared) {
            OwnerWindow::Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            plain.reset();
        }
        QVERIFY(!OwnedWindow::isLoaded());
        endsWithin(10, "unloadAllForms()", [] { ui::unloadAllForms(); });
        QCOMPARE(ui::loadedFormCount(), 0);

        QPointer<OwnedWindow> again = &OwnedWindow::instance();
        QVERIFY(OwnedWindow::isLoaded());
        QCOMPARE(ui::loadedFormCount(), 1);
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(again.isNull());
        QCOMPARE(ui::loadedFormCount(), 0);
    }

    // Unloading every window visits each listed window once, also one whose
    // unload leaves it listed.
    void unloadingEveryWindowVisitsEachOnce() {
        auto window = std::make_unique<QWidget>();
        int unloads = 0;
        ui::detail::registerLoaded(
            &unloads, [&unloads] { ++unloads; }, window.get());
        QPointer<OwnedWindow> owned = &OwnedWindow::instance();
        endsWithin(10, "unloadAllForms()", [] { ui::unloadAllForms(); });
        QCOMPARE(unloads, 1);
        QCOMPARE(ui::loadedFormCount(), 0);
        QVERIFY(!OwnedWindow::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(owned.isNull());
    }
};

RIS_TEST(TstSharedForms)
#include "tst_sharedforms.moc"
