#pragma once
// Window conventions of the original toolkit on Qt widgets:
//   - control arrays: elements are named "name_index" (cmdMain_0); look an
//     element up by name and index, or get a widget's index;
//   - check boxes and option buttons: their Click handler runs whenever the
//     value changes, from code as well as from the user (onClick);
//   - key codes: KeyDown codes, KeyPress character codes and shift state of
//     a Qt key event; a KeyPress filter for text boxes (onKeyPress);
//   - default and cancel buttons of any window (Enter and Escape press them);
//   - the Tag text every control carries;
//   - back and fore colours of any control.
// Access keys: "&" in a button's, check box's or option button's caption is
// handled by Qt itself (Alt+letter clicks it); a label's "&" moves the focus
// to its buddy (QLabel::setBuddy).
#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>

class QCheckBox;
class QKeyEvent;
class QLineEdit;

namespace ui {

// ---- Control arrays ---------------------------------------------------------
QString arrayName(const QString& name, int index);
// The index of an element ("cmdMain_3" -> 3), -1 when the name has none.
int arrayIndex(const QObject* element);
// The part of an element's name before its index ("cmdMain_3" -> "cmdMain").
QString arrayBase(const QObject* element);

// Element `index` of the array `name` among the children of `parent`, or nullptr.
template <class T = QWidget> T* element(const QObject* parent, const QString& name, int index) {
    return parent->findChild<T*>(arrayName(name, index));
}

// Every element of the array, ordered by index.
template <class T = QWidget> QList<T*> elements(const QObject* parent, const QString& name) {
    QList<T*> out;
    const QString prefix = name + QLatin1Char('_');
    for (T* w : parent->findChildren<T*>()) {
        if (w->objectName().startsWith(prefix) && arrayIndex(w) >= 0 && arrayBase(w) == name) out.append(w);
    }
    std::sort(out.begin(), out.end(), [](T* a, T* b) { return arrayIndex(a) < arrayIndex(b); });
    return out;
}

// The highest index of the array, -1 when it has no element.
int UBound(const QObject* parent, const QString& name);

// ---- Click handlers of check boxes and option buttons -------------------------
// A check box's handler runs whenever its value changes (user or code); an
// option button's when it becomes the chosen one (user or code); a push
// button's when it is clicked (or click() is called).
void onClick(QAbstractButton* button, std::function<void()> handler);

// Check-box value: 0 unchecked, 1 checked, 2 grayed.
int Value(const QCheckBox* box);
void setValue(QCheckBox* box, int value);

// ---- Keys -------------------------------------------------------------------------
enum : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
};
enum : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The KeyDown code of a key event (letters 65-90, digits 48-57, F1 112 ...), 0 when none.
int vbKeyCode(const QKeyEvent* e);
// The shift state of a key or mouse event's modifiers.
int vbShift(Qt::KeyboardModifiers m);
// The KeyPress character code (0-255) a key event types, 0 when it types none.
int vbKeyAscii(const QKeyEvent* e);

// Runs `handler` with the character code of every key typed into `box`,
// before the box takes it: a handler that sets the code to 0 swallows the
// key; one that changes it types the new character instead.
void onKeyPress(QWidget* box, std::function<void(int& keyAscii)> handler);
// Runs `handler` with the KeyDown code and shift state of every key pressed
// in `box`; setting the code to 0 stops the key.
void onKeyDown(QWidget* box, std::function<void(int& keyCode, int shift)> handler);

// ---- Default and cancel buttons -------------------------------------------------
// Enter anywhere in the window presses the default button (except in a
// multi-line text box, or when another button has the focus: that button is
// pressed; in a box with a KeyDown or KeyPress handler the handler sees
// Enter first, and the button is pressed only when it leaves the key);
// Escape anywhere presses the cancel button.
void setDefaultButton(QWidget* window, QAbstractButton* button);
void setCancelButton(QWidget* window, QAbstractButton* button);

// ---- Captions as read ------------------------------------------------------------------
// A caption as its user reads it, without access-key marks: an "&" before a
// character goes ("Log &Off" -> "Log Off"), "&&" is one literal "&" ("Draft
// && &Print" -> "Draft & Print"), an "&" that ends the caption stays.
QString plainCaption(const QString& caption);

// ---- Tag -----------------------------------------------------------------------------
QString Tag(const QObject* control);
void setTag(QObject* control, const QString& tag);

// ---- Colours of any control ------------------------------------------------------
void setBackColor(QWidget* control, const QColor& color);
void setForeColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);
QColor ForeColor(const QWidget* control);

// A notice button (one that blinks to announce work): a raised panel filled
// with its back colour, its caption and focus drawn by the style. A blink
// repaints it with plain fills on the GUI thread alone; the style's own
// button is painted with gradients that the painter shares out to pooled
// threads, so every blink would wake them.
class NoticeButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace ui
