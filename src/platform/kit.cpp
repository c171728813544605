/*
 * Implements the platform half of the window kit: setting a control's caption, placing it in
 * twips, key hooks installed as event filters that are children of the widget they watch, and the
 * guarded action. Every guard variant goes through failureOf, which runs the function under an
 * optional busy pointer and turns any exception into a description. run adds the report's prefix
 * and suffix and shows one message box; while one report is on screen, further failures go to the
 * warning log instead. guardNote and guardSilent show no box: they hand the text to a callback or
 * to the log.
 */
#include "kit.h"

#include "controls.h"
#include "convert.h"
#include "uihost.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <optional>

namespace ui {

void detail::setCaption(QWidget* w, const QString& caption) {
    // The caption is applied according to the widget's kind; any other widget takes it as its
    // window title.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(caption);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(caption);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(caption);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(caption);
    else w->setWindowTitle(caption);
}

void place(QWidget* w, int left, int top, int width, int height) {
    // Each of the four twip values is converted to pixels separately.
    w->setGeometry(platform::px(left), platform::px(top), platform::px(width), platform::px(height));
}

namespace {

// Runs fn for one key pressed in a widget and stops that key.
class KeyHook : public QObject {
public:
    // The hook is a child of box, so it is deleted with box; it installs itself as box's event
    // filter.
    KeyHook(QWidget* box, QList<int> keys, std::function<void()> fn)
        : QObject(box), keys_(std::move(keys)), fn_(std::move(fn)) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Only the listed keys with no modifier other than the keypad flag are taken; all else
        // passes on.
        if (!keys_.contains(k->key()) || (k->modifiers() & ~Qt::KeypadModifier)) return false;
        // Claimed before the window's shortcuts (default and cancel buttons) see it.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // Every KeyPress event runs fn, auto-repeats included, and the key is consumed.
        fn_();
        return true;
    }

private:
    QList<int> keys_;
    std::function<void()> fn_;
};

// Enter on the focused button presses it, before the window's default
// button (a shortcut) or a dialog's own Enter handling see the key.
class EnterPresses : public QObject {
public:
    explicit EnterPresses(QAbstractButton* b) : QObject(b), button_(b) { b->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A disabled or hidden button lets Enter pass on to other handlers.
        if (!button_->isEnabled() || !button_->isVisible()) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // An auto-repeated Enter is still consumed but does not click again.
        if (!k->isAutoRepeat()) button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

} // namespace

void detail::pressOnEnter(QAbstractButton* button) { new EnterPresses(button); }

void onEnter(QWidget* box, std::function<void()> fn) {
    new KeyHook(box, {Qt::Key_Return, Qt::Key_Enter}, std::move(fn));
}
void onEscape(QWidget* box, std::function<void()> fn) { new KeyHook(box, {Qt::Key_Escape}, std::move(fn)); }
void onDown(QWidget* box, std::function<void()> fn) { new KeyHook(box, {Qt::Key_Down}, std::move(fn)); }

void upperCaseTyping(QWidget* box) {
    // A typed 8-bit character is replaced by its capital only when that capital also lies below
    // 256; other characters are left as typed.
    onKeyPress(box, [](int& k) {
        const QChar c = platform::AnsiChar(k);
        const QChar u = c.toUpper();
        if (u != c && u.unicode() < 256) k = platform::AnsiCode(u);
    });
}

// ---- Guarded action -----------------------------------------------------------------------

namespace {
const char* const kTitleProperty = "kitMessageTitle";

// Keeps the busy pointer on for one action, also when it fails.
struct Busy {
    bool on;
    explicit Busy(bool b) : on(b) {
        // Switches the busy pointer off in the destructor, so it ends even when fn throws.
        if (on) host().setBusy(true);
    }
    ~Busy() {
        if (on) host().setBusy(false);
    }
};

// True while a failure message box is on screen.
bool g_reporting = false;

struct Report {
    QString title, prefix, suffix;
    int icon = vbCritical;
};

// Runs fn (with the busy pointer when `busy`); the description of its
// failure, or nothing when it ended normally. `raw`: the exception's own
// text even when empty.
std::optional<QString> failureOf(const std::function<void()>& fn, bool busy, bool raw = false) {
    Busy pointer(busy);
    try {
        fn();
        return std::nullopt;
    } catch (const std::exception& e) {
        // raw keeps what() even when empty, whereas describe substitutes "Unexpected error".
        // Exceptions not derived from std::exception always give that text.
        return raw ? QString::fromUtf8(e.what()) : describe(e);
    } catch (...) {
        return QStringLiteral("Unexpected error");
    }
}

bool run(const Report& report, const std::function<void()>& fn, bool busy) {
    const std::optional<QString> failed = failureOf(fn, busy);
    if (!failed) return true;
    const QString failure = report.prefix + *failed + report.suffix;
    // A failure during another report's message box goes to the warning log instead of a second
    // box.
    if (g_reporting) {
        qWarning("%s", qPrintable(failure));
        return false;
    }
    // Reported after the pointer is back to normal.
    g_reporting = true;
    // Done clears the flag on every exit from run, including an exception from MsgBox.
    struct Done {
        ~Done() { g_reporting = false; }
    } done;
    MsgBox(failure, report.icon, report.title.isEmpty() ? QString::fromLatin1(kAppTitle) : report.title);
    return false;
}
} // namespace

void setMessageTitle(QWidget* window, const QString& title) { window->setProperty(kTitleProperty, title); }

QString messageTitle(const QWidget* widget) {
    // Walks up the parents to the first widget that carries the title property, falling back to
    // the program title.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant t = w->property(kTitleProperty);
        if (t.isValid()) return t.toString();
    }
    return QString::fromLatin1(kAppTitle);
}

QString describe(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("Unexpected error") : text;
}

static Report named(const QString& title, const QString& what) {
    // A non-empty `what` becomes a "what: " prefix, and the icon is always critical.
    return {title, what.isEmpty() ? QString() : what + QStringLiteral(": "), {}, vbCritical};
}

bool guard(const QString& title, const std::function<void()>& fn, const QString& what) {
    return run(named(title, what), fn, true);
}
bool guard(const QWidget* widget, const std::function<void()>& fn) {
    return run(named(messageTitle(widget), {}), fn, true);
}
bool guardQuiet(const QString& title, const std::function<void()>& fn, const QString& what) {
    return run(named(title, what), fn, false);
}
bool guardAs(const QString& title, int icon, const QString& prefix, const QString& suffix,
             const std::function<void()>& fn) {
    return run({title, prefix, suffix, icon}, fn, true);
}

bool guardNote(const std::function<void()>& fn, const std::function<void(const QString& description)>& failed) {
    // The description as the exception words it, even when empty.
    const std::optional<QString> failure = failureOf(fn, false, true);
    if (!failure) return true;
    // `failed` may be empty and is checked before it is called.
    if (failed) failed(*failure);
    return false;
}

BusyPointer::BusyPointer() { host().setBusy(true); }
BusyPointer::~BusyPointer() { host().setBusy(false); }

bool guardSilent(const std::function<void()>& fn) {
    const std::optional<QString> failure = failureOf(fn, true);
    if (!failure) return true;
    qWarning("%s", qPrintable(*failure));
    return false;
}

} // namespace ui
