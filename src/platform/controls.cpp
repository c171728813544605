/*
 * Gives Qt widgets the control-array, click, key, default-button, tag and colour conventions the
 * rest of the program relies on. A control array is only a set of object names ending in "_index",
 * so every lookup parses the names again. Key handlers are event filters owned by their box. They
 * turn Qt key events into the program's key and character codes and let the handler change or
 * swallow them. Enter is routed to the window's default button, which setDefaultButton records as
 * a window property and arms with Return and Enter shortcuts.
 */
#include "controls.h"

#include "convert.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <qdrawutil.h>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QTextEdit>

namespace ui {

// ---- Control arrays ---------------------------------------------------------

QString arrayName(const QString& name, int index) { return name + QLatin1Char('_') + QString::number(index); }

// Example: "optDepartment_3" gives 3, while "txt_", "txt_a" and a negative suffix all give -1.
int arrayIndex(const QObject* element) {
    const QString n = element->objectName();
    const int us = n.lastIndexOf(QLatin1Char('_'));
    if (us < 0 || us == n.size() - 1) return -1;
    bool ok = false;
    const int i = n.mid(us + 1).toInt(&ok);
    return ok && i >= 0 ? i : -1;
}

QString arrayBase(const QObject* element) {
    const QString n = element->objectName();
    // A name that is not an array element, such as "txt_a", is returned whole.
    if (arrayIndex(element) < 0) return n;
    return n.left(n.lastIndexOf(QLatin1Char('_')));
}

int UBound(const QObject* parent, const QString& name) {
    int hi = -1;
    // Searches all descendants, not only direct children; gives -1 when no element of the array
    // exists.
    for (QObject* o : parent->findChildren<QObject*>())
        if (arrayBase(o) == name && arrayIndex(o) >= 0) hi = std::max(hi, arrayIndex(o));
    return hi;
}

// ---- Click handlers ------------------------------------------------------------

void onClick(QAbstractButton* button, std::function<void()> handler) {
    // Check boxes fire on any state change, including one made from code; radio buttons fire only
    // when turned on, so moving a selection runs the handler once and not twice.
    if (qobject_cast<QCheckBox*>(button)) {
        QObject::connect(static_cast<QCheckBox*>(button), &QCheckBox::stateChanged, button,
                         [handler](int) { handler(); });
    } else if (qobject_cast<QRadioButton*>(button)) {
        QObject::connect(button, &QAbstractButton::toggled, button, [handler](bool on) {
            if (on) handler();
        });
    } else {
        QObject::connect(button, &QAbstractButton::clicked, button, [handler] { handler(); });
    }
}

int Value(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setValue(QCheckBox* box, int value) {
    // Value 2 turns tri-state on first, since a two-state box cannot hold the partial state; any
    // value other than 1 or 2 unchecks the box.
    if (value == 2) box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// ---- Keys ---------------------------------------------------------------------------

int vbKeyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    // F1 to F24 map onto consecutive codes starting at vbKeyF1.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Slash: return 191;
    // Keys without a code give 0, which KeyFilter does not pass to a key-down handler.
    default: return 0;
    }
}

int vbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

int vbKeyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Tab: return vbKeyTab;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const QChar c = t.at(0);
    // Text below 32 counts as a character only while Ctrl is held; otherwise the key gives 0,
    // meaning no character.
    if (c.unicode() < 32 && !(e->modifiers() & Qt::ControlModifier)) return 0;
    return platform::AnsiCode(c);
}

namespace {

bool isMultiLine(QWidget* w) { return qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w); }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

const char* const kDefaultButton = "ui.defaultButton";

// What Enter presses in `window`: the focused button, else the default button.
void pressDefault(QWidget* window, QAbstractButton* button) {
    QWidget* focus = window->focusWidget();
    // Multi-line editors keep Enter for new lines.
    if (focus && isMultiLine(focus)) return;
    // A focused, enabled button wins over the default, so Enter on another button presses that
    // button.
    if (auto* other = qobject_cast<QAbstractButton*>(focus); other && other->isEnabled()) {
        other->click();
        return;
    }
    if (button->isVisible() && button->isEnabled()) button->click();
}

// The window of `box` that has a default button, and that button.
std::pair<QWidget*, QAbstractButton*> defaultButtonOf(QWidget* box) {
    // Walks up from the box, so the nearest ancestor that registered a default button answers.
    for (QWidget* w = box; w; w = w->parentWidget())
        if (auto* button = qobject_cast<QAbstractButton*>(w->property(kDefaultButton).value<QObject*>()))
            return {w, button};
    return {nullptr, nullptr};
}

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* box, std::function<void(int&)> press, std::function<void(int&, int)> down)
        : QObject(box), press_(std::move(press)), down_(std::move(down)) {}

protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        auto* box = qobject_cast<QWidget*>(o);
        if (ev->type() == QEvent::ShortcutOverride) {
            // The box's own handler sees Enter before the window's default
            // button: the key comes to the box, and presses the default
            // button only when the handler leaves it (keyPressed).
            auto* e = static_cast<QKeyEvent*>(ev);
            // Only single-line boxes inside a window with a default button take the override;
            // otherwise the window's Enter shortcut fires as usual.
            if (!isEnter(e) || !box || isMultiLine(box) || !defaultButtonOf(box).second) return false;
            e->accept();
            return true;
        }
        if (ev->type() != QEvent::KeyPress) return false;
        auto* e = static_cast<QKeyEvent*>(ev);
        // A filter made by onKeyDown has only down_, and one made by onKeyPress has only press_,
        // so exactly one of the two paths below runs.
        if (down_) {
            int code = vbKeyCode(e);
            if (code) {
                down_(code, vbShift(e->modifiers()));
                // The handler swallows a key by setting its code to 0, and the box never sees that
                // key.
                if (code == 0) return true;
            }
            return keyLeft(box, e);
        }
        const int original = vbKeyAscii(e);
        // A key with no character code, or a filter with no handler, still goes through keyLeft,
        // so Enter reaches the default button.
        if (!original || !press_) return keyLeft(box, e);
        int key = original;
        press_(key);
        if (key == 0) return true;
        // An unchanged key goes on as usual; a handler that turns 97 into 65, for example, takes
        // the path below instead.
        if (key == original) return keyLeft(box, e);
        // The handler changed the character: type the new one instead.
        const QString text(platform::AnsiChar(key));
        QKeyEvent replaced(QEvent::KeyPress, e->key(), e->modifiers(), text, e->isAutoRepeat(), e->count());
        if (auto* le = qobject_cast<QLineEdit*>(o)) {
            // A line edit takes the new character directly at its cursor.
            le->insert(text);
            return true;
        }
        // Other boxes get the replaced event without running the filter again.
        o->removeEventFilter(this);
        QCoreApplication::sendEvent(o, &replaced);
        // Reinstalling places the filter first again, because Qt runs the filter installed most
        // recently first.
        o->installEventFilter(this);
        return true;
    }

private:
    // A key the handler left goes on to the box, except Enter, which then
    // presses the window's default button as it would have without the handler.
    static bool keyLeft(QWidget* box, const QKeyEvent* e) {
        // Returning true consumes the Enter, so the box does not handle it a second time.
        if (!box || !isEnter(e) || isMultiLine(box)) return false;
        const auto [window, button] = defaultButtonOf(box);
        if (!button) return false;
        pressDefault(window, button);
        return true;
    }

    std::function<void(int&)> press_;
    std::function<void(int&, int)> down_;
};

} // namespace

void onKeyPress(QWidget* box, std::function<void(int& keyAscii)> handler) {
    // The filter's parent is the box, so it is deleted with the box; each call adds one more
    // filter.
    box->installEventFilter(new KeyFilter(box, std::move(handler), {}));
}

void onKeyDown(QWidget* box, std::function<void(int& keyCode, int shift)> handler) {
    box->installEventFilter(new KeyFilter(box, {}, std::move(handler)));
}

// ---- Default and cancel buttons ---------------------------------------------------

void setDefaultButton(QWidget* window, QAbstractButton* button) {
    if (auto* pb = qobject_cast<QPushButton*>(button)) pb->setDefault(true);
    // KeyFilter looks this property up; the shortcuts cover Enter while focus is not in a filtered
    // box.
    window->setProperty(kDefaultButton, QVariant::fromValue<QObject*>(button));
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* sc = new QShortcut(QKeySequence(key), window);
        sc->setContext(Qt::WindowShortcut);
        // Return and keypad Enter each get a shortcut, and both go through pressDefault.
        QObject::connect(sc, &QShortcut::activated, button, [window, button] { pressDefault(window, button); });
    }
}

void setCancelButton(QWidget* window, QAbstractButton* button) {
    auto* sc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    sc->setContext(Qt::WindowShortcut);
    QObject::connect(sc, &QShortcut::activated, button, [button] {
        // Escape does nothing while the cancel button is hidden or disabled.
        if (button->isVisible() && button->isEnabled()) button->click();
    });
}

// ---- Tag ------------------------------------------------------------------------------

QString plainCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Example: "&Save && Close" gives "Save & Close"; a trailing "&" stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i; // the mark goes; "&&" keeps its second "&"
        out += caption[i];
    }
    return out;
}

// The tag is a dynamic property, so a control never given one returns an empty string.
QString Tag(const QObject* control) { return control->property("Tag").toString(); }
void setTag(QObject* control, const QString& tag) { control->setProperty("Tag", tag); }

// ---- Colours ------------------------------------------------------------------------

void setBackColor(QWidget* control, const QColor& color) {
    // Only the control's own colour role: a container's colour must not reach
    // the text boxes inside it through palette inheritance.
    QPalette pal = control->palette();
    // Text boxes and scroll areas paint their content with Base, and buttons with Button; Window
    // is set for every control, so BackColor reads the colour back.
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractScrollArea*>(control))
        pal.setColor(QPalette::Base, color);
    else if (qobject_cast<QAbstractButton*>(control)) pal.setColor(QPalette::Button, color);
    pal.setColor(QPalette::Window, color);
    control->setPalette(pal);
    // Without auto-fill, plain widgets would not paint their Window colour.
    control->setAutoFillBackground(true);
}

void setForeColor(QWidget* control, const QColor& color) {
    QPalette pal = control->palette();
    // Setting all three roles covers label text, text-box content and button captions in one call.
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    control->setPalette(pal);
}

QColor BackColor(const QWidget* control) { return control->palette().color(QPalette::Window); }
QColor ForeColor(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

void NoticeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const bool sunken = isDown() || isChecked();
    // Paints a one-pixel shaded panel in the button's own colour in place of the style's bevel,
    // sunken while down or checked, and then lets the style draw only the label.
    qDrawShadePanel(&p, rect(), palette(), sunken, 1, &palette().brush(QPalette::Button));
    style()->drawControl(QStyle::CE_PushButtonLabel, &o, &p, this);
    if (hasFocus()) {
        QStyleOptionFocusRect f;
        f.initFrom(this);
        // The focus rectangle sits 3 pixels inside the edge, so it stays clear of the panel.
        f.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
    }
}

} // namespace ui
