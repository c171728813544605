#include "typeahead.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <memory>

namespace platform {

namespace {

// Held keys are dropped when no window takes the keyboard within this time:
// the typist has waited long enough to see that the keys went nowhere, and
// keys handed to a window that opens much later would surprise them.
constexpr int kDropAfterMs = 2000;
// How often the router looks again while no window has the keyboard.
constexpr int kRetryMs = 20;

QWidget* widgetOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// Whether `w` is the window `modal` or a window opened over it.
bool belongsTo(const QWidget* w, const QWidget* modal) {
    for (; w; w = w->parentWidget())
        if (w == modal) return true;
    return false;
}

// Whether the window system's key for `window` can go its usual way: the
// window is not a widget's, or it is shown and no modal window blocks it.
bool takesKeys(const QWindow* window) {
    const QWidget* w = widgetOf(window);
    if (!w) return true;
    if (!w->isVisible()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || belongsTo(w, modal);
}

// The window that has the keyboard: the modal window on top, else the
// active window, once it is shown, active and has a focused control.
QWidget* keyboardWindow() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w || !w->isVisible() || !w->isActiveWindow() || !w->focusWidget()) return nullptr;
    return w;
}

// Where a key handed on goes: an open pop-up (a menu, a combo box's list),
// else the keyboard window's focused control.
QWidget* keyTarget(QWidget* window) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    return window->focusWidget();
}

class TypeAheadRouter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::WindowActivate) {
            if (!held_.empty()) schedule(0);
            return false;
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
        // The window system's keys reach the QWindow first; a key a program
        // sends to a widget (or a key handed on here) went its way already.
        auto* window = qobject_cast<QWindow*>(o);
        if (!window || !e->spontaneous()) return false;
        if (held_.empty() && (QApplication::activePopupWidget() || takesKeys(window))) return false;
        if (held_.empty()) {
            // A new hold: whichever window takes the keys settles first.
            settled_ = nullptr;
            waiting_.start();
        }
        auto* k = static_cast<QKeyEvent*>(e);
        held_.push_back(std::make_unique<QKeyEvent>(t, k->key(), k->modifiers(), k->nativeScanCode(),
                                                    k->nativeVirtualKey(), k->nativeModifiers(), k->text(),
                                                    k->isAutoRepeat(), ushort(k->count())));
        schedule(0);
        return true;
    }

private:
    // Hands on the first held key when its turn comes. Another turn of the
    // event loop is queued for the next key, so that the events the key
    // posted (a window shown or activated, focus moved) run before it.
    void handOn() {
        queued_ = false;
        if (held_.empty()) return;
        QWidget* window = keyboardWindow();
        if (!window) {
            if (waiting_.hasExpired(kDropAfterMs)) {
                held_.clear();
                return;
            }
            schedule(kRetryMs);
            return;
        }
        if (window != settled_) {
            // A window that has just taken the keyboard may still move its
            // focus in events queued by its showing and activation: one more
            // turn lets them run before the first key reaches it.
            settled_ = window;
            schedule(0);
            return;
        }
        std::unique_ptr<QKeyEvent> k = std::move(held_.front());
        held_.pop_front();
        waiting_.start();
        // Sent synchronously: a key that opens a modal window returns only
        // once that window closes, and the keys behind it are handed on
        // meanwhile by the turns the modal window's event loop runs.
        if (QPointer<QWidget> target = keyTarget(window)) QCoreApplication::sendEvent(target, k.get());
        // A key that handed the keyboard to another window (or closed this
        // one) makes the next key wait until the new window has settled.
        if (keyboardWindow() != settled_) settled_ = nullptr;
        if (!held_.empty()) schedule(0);
    }

    void schedule(int ms) {
        if (queued_) return;
        queued_ = true;
        QTimer::singleShot(ms, this, [this] { handOn(); });
    }

    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QPointer<QWidget> settled_; // the window the held keys go to, once settled
    QElapsedTimer waiting_; // since the last key was held or handed on
    bool queued_ = false;
};

} // namespace

void routeTypeAhead() {
    static QPointer<TypeAheadRouter> router;
    if (!router && QCoreApplication::instance()) {
        router = new TypeAheadRouter;
        router->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(router);
    }
}

} // namespace platform
