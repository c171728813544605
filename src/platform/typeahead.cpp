#include "typeahead.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <memory>

#if __has_include(<xcb/xproto.h>)
#include <xcb/xproto.h>
#define TYPEAHEAD_XCB 1
#endif

namespace platform {

namespace {

// How often the router looks again while no window has the keyboard.
constexpr int kRetryMs = 20;
// When no window takes the keyboard within this many looks (two seconds of
// waiting), the held keys go to the windows they were typed in, if these
// are still shown and free, and are dropped otherwise: the typist has
// waited long enough to see that the keys went nowhere, and keys handed to
// a window that opens much later would surprise them. Looks are counted
// rather than the clock read, so that time the program spends busy (a
// slow server opening the next window) does not count as waiting.
constexpr int kGiveUpAfterLooks = 2000 / kRetryMs;
// A window asked to take the keyboard may lose it again to the closing
// window's own deactivation, which the window system reports later: the
// router asks again after this many looks while no window is active.
constexpr int kAskAgainAfterLooks = 5;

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

// Whether a modal window other than `w` (and not opened over it) is up.
bool blocked(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && !belongsTo(w, modal);
}

// Whether `w` is a window that takes no keyboard (a notice shown over a
// window the user types in).
bool takesNoKeys(const QWidget* w) {
    return w && w->isWindow() && w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// The window that types for `w`: `w`, or for a window that takes no
// keyboard the window it stands over.
QWidget* typingWindow(QWidget* w) {
    while (takesNoKeys(w) && w->parentWidget()) w = w->parentWidget()->window();
    return w;
}

// The window that has the keyboard: the active window, unless a modal
// window blocks it (then the modal window); none until that window is shown
// and active. A window that takes no keyboard never has it: where the
// window system made one active all the same, the window it stands over has
// it.
QWidget* keyboardWindow() {
    QWidget* active = QApplication::activeWindow();
    QWidget* w = typingWindow(active);
    if (!w || blocked(w)) w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || takesNoKeys(w)) return nullptr;
    if (!w->isActiveWindow() && typingWindow(active) != w) return nullptr;
    return w;
}

// The modal window that is shown. Qt may no longer list a modal window
// as its modal window once a modal window opened over it has closed.
QWidget* shownModalWindow() {
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) return w;
    return nullptr;
}

// Whether the window system's key for `window` can go its usual way: the
// window is not a widget's, or it is the window that has the keyboard.
bool takesKeys(const QWindow* window) {
    const QWidget* w = widgetOf(window);
    return !w || (w == keyboardWindow());
}

// Where a key handed on goes: an open pop-up (a menu, a combo box's list),
// else the focused control of `window`.
QWidget* keyTarget(QWidget* window) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    return window->focusWidget();
}

#ifdef TYPEAHEAD_XCB
// The window whose native window is `id`.
QWidget* nativeWidget(WId id) {
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == id) return widgetOf(w);
    return nullptr;
}

// Qt drops a key for a window that a modal window blocks before any event
// filter sees it. Under X, without a window manager, the keys typed while
// one window closes and a modal one opens may go to the window under them
// (the main window) until the new window has the keyboard. Such a key is
// turned here, as Qt reads it, to the modal window, where the router holds
// it until that window has the keyboard.
class BlockedWindowKeys : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        if (QApplication::activePopupWidget()) return false;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle()) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(e);
        const QWidget* to = nativeWidget(WId(key->event));
        if (!to || !to->isVisible() || !blocked(to)) return false;
        key->event = xcb_window_t(modal->windowHandle()->winId());
        return false;
    }
};
#endif

class TypeAheadRouter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::WindowActivate) {
            // A window that takes no keyboard gives it back at once to the
            // window it stands over (a window system may activate a window
            // it shows, whatever the window asks).
            if (auto* w = qobject_cast<QWidget*>(o); takesNoKeys(w) && w->parentWidget()) {
                QPointer<QWidget> back = typingWindow(w);
                QTimer::singleShot(0, this, [back] {
                    if (back && back->isVisible()) back->activateWindow();
                });
            }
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
            askedAt_ = -kAskAgainAfterLooks;
            looks_ = 0;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        held_.push_back(
            {std::make_unique<QKeyEvent>(t, k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                                         k->nativeModifiers(), k->text(), k->isAutoRepeat(), ushort(k->count())),
             window});
        schedule(0);
        return true;
    }

private:
    struct Held {
        std::unique_ptr<QKeyEvent> key;
        QPointer<QWindow> typedIn;
    };

    // Hands on the first held key when its turn comes. Another turn of the
    // event loop is queued for the next key, so that the events the key
    // posted (a window shown or activated, focus moved) run before it.
    void handOn() {
        queued_ = false;
        if (held_.empty()) return;
        QWidget* window = keyboardWindow();
        if (!window && looks_ - askedAt_ >= kAskAgainAfterLooks) {
            // A modal window that got the keyboard back from a window over
            // it (a pick list closed) is activated where no window manager
            // does it, so that the keys typed for it reach it.
            QWidget* modal = shownModalWindow();
            if (modal && !QApplication::activeWindow()) {
                askedAt_ = looks_;
                modal->activateWindow();
            }
        }
        if (!window || !window->focusWidget()) {
            if (++looks_ >= kGiveUpAfterLooks) giveUp();
            else schedule(kRetryMs);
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
        std::unique_ptr<QKeyEvent> k = std::move(held_.front().key);
        held_.pop_front();
        looks_ = 0;
        askedAt_ = -kAskAgainAfterLooks;
        // Sent synchronously: a key that opens a modal window returns only
        // once that window closes, and the keys behind it are handed on
        // meanwhile by the turns the modal window's event loop runs.
        if (QPointer<QWidget> target = keyTarget(window)) QCoreApplication::sendEvent(target, k.get());
        // A key that handed the keyboard to another window (or closed this
        // one) makes the next key wait until the new window has settled.
        if (keyboardWindow() != settled_) settled_ = nullptr;
        if (!held_.empty()) schedule(0);
    }

    // No window took the keyboard in time: each held key goes where the
    // window system sent it, if that window is still shown and free.
    void giveUp() {
        std::deque<Held> keys;
        keys.swap(held_);
        for (Held& h : keys) {
            QWidget* w = h.typedIn ? typingWindow(widgetOf(h.typedIn)) : nullptr;
            if (w && w->isVisible() && !blocked(w))
                QCoreApplication::sendEvent(keyTarget(w) ? keyTarget(w) : w, h.key.get());
        }
    }

    void schedule(int ms) {
        if (queued_) return;
        queued_ = true;
        QTimer::singleShot(ms, this, [this] { handOn(); });
    }

    std::deque<Held> held_;
    QPointer<QWidget> settled_; // the window the held keys go to, once settled
    int looks_ = 0; // since the last key was held or handed on
    bool queued_ = false;
    int askedAt_ = 0; // the look at which the router last asked a window to take the keyboard
};

} // namespace

void routeTypeAhead() {
    static QPointer<TypeAheadRouter> router;
    if (!router && QCoreApplication::instance()) {
        router = new TypeAheadRouter;
        router->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(router);
#ifdef TYPEAHEAD_XCB
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            static BlockedWindowKeys blockedKeys;
            QCoreApplication::instance()->installNativeEventFilter(&blockedKeys);
        }
#endif
    }
}

} // namespace platform
