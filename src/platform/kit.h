#pragma once
// The window kit, platform half. How to write a window:
//
//   1. Derive from common::Form (a plain window) or common::PickList (a
//      look-up list) and ui::SharedForm<frmX>; see common/Form.h for the
//      order of steps (constructor sets the contract, build() makes controls,
//      Form_Load() fills them).
//   2. Make every control with ui::make<T>(parent, "name", "caption"): the
//      object name is the control's designed name; tests find it by it.
//      Give it a place in twips with ui::place() where the design gives one.
//   3. Run every action through the guarded call: Form::on(button, fn) or
//      ui::guard(widget, fn). It holds the busy pointer and reports any
//      failure (database, conversion, anything else) in one message box;
//      never write a try/catch for db::Error in a window.
//   4. Keys: ui::onEnter / ui::onEscape instead of hand-written key handlers.
//   5. No SQL in a window: call named query functions of the subsystem.
//
// Windows of the user library (suite), which sits below common, use this half
// alone: ui::make, ui::setMessageTitle, ui::connectGuarded and the key helpers
// (see suite/frmLogin.cpp). Device events and timer ticks use guardQuiet (no
// busy pointer); start-up steps that word their own reports use guardNote.
//
// This header has no database dependency: the guarded call reports any
// std::exception by its what() text (db::Error carries its description
// there), so the platform layer stays below db.
#include <platform/twips.h>

#include <QAbstractButton>
#include <QObject>
#include <QPushButton>
#include <QToolButton>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <type_traits>

class QAbstractButton;

namespace ui {

// ---- Control factory ----------------------------------------------------------------
namespace detail {
void setCaption(QWidget* w, const QString& caption);
// Enter (Return or keypad Enter) on the focused button presses it.
void pressOnEnter(QAbstractButton* button);
} // namespace detail

// Makes a control of type T on `parent` named `name` (its objectName) with
// its caption (button, check box, option button, label, group box, window
// title of a top-level widget; text boxes start with it as text). Push
// buttons are never auto-default: Enter in a box is handled by onEnter or
// the window's default button, not by whichever button last had the focus.
// Enter on a focused push or tool button presses that button (an onEnter
// hook set on the button itself comes first).
template <class T> T* make(QWidget* parent, const QString& name, const QString& caption = {}) {
    T* w = new T(parent);
    w->setObjectName(name);
    if constexpr (std::is_base_of_v<QPushButton, T>) static_cast<QPushButton*>(w)->setAutoDefault(false);
    if constexpr (std::is_base_of_v<QPushButton, T> || std::is_base_of_v<QToolButton, T>) detail::pressOnEnter(w);
    if (!caption.isEmpty()) detail::setCaption(w, caption);
    return w;
}

// Places a widget at a position and size given in twips (15 to a pixel).
void place(QWidget* w, int left, int top, int width, int height);

// make() and place() in one call, for the controls placed by design.
template <class T>
T* make(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height) {
    T* w = make<T>(parent, name, caption);
    place(w, left, top, width, height);
    return w;
}

// ---- Key helpers -------------------------------------------------------------------------
// Enter (Return or keypad Enter) in `box` runs `fn`; the key goes no further.
void onEnter(QWidget* box, std::function<void()> fn);
// Escape in `box` runs `fn`; the key goes no further.
void onEscape(QWidget* box, std::function<void()> fn);
// Down arrow in `box` runs `fn` (e.g. move the focus from a search box to its list).
void onDown(QWidget* box, std::function<void()> fn);

// Every letter typed into `box` becomes a capital (within the 8-bit character set).
void upperCaseTyping(QWidget* box);

// ---- The guarded action -------------------------------------------------------------------
// The title a window's failure messages carry: its own ("Viderurize Rerudev
// Odazoz" for most) or, when it has none, the program's title.
void setMessageTitle(QWidget* window, const QString& title);
QString messageTitle(const QWidget* widget);

// The text a failure is shown with: the exception's description.
QString describe(const std::exception& e);

// Runs fn with the busy pointer on. Any exception (db::Error, a conversion
// error, any std::exception, anything else) is caught: its description is
// shown in a critical message box titled `title` and guard returns false.
// Nested guards report once, in the innermost. This is the one place that
// makes "no exception leaves an event handler" true.
// A non-empty `what` names what failed in front of the description
// ("Unable to save the user rights: <description>").
bool guard(const QString& title, const std::function<void()>& fn, const QString& what = {});
// The same with the title of the widget's window (see setMessageTitle).
bool guard(const QWidget* widget, const std::function<void()>& fn);
// Without the busy pointer, for timer ticks and the shell's handlers; a
// non-empty `what` names what failed in front of the description
// ("Unable to check the appointments: <description>").
bool guardQuiet(const QString& title, const std::function<void()>& fn, const QString& what = {});
// The guarded action for windows that word the failure report their own
// way: the report reads "<prefix><description><suffix>" with the given icon
// (ui::vbCritical, ui::vbExclamation, ui::vbOKOnly ...) and title (empty: the
// program's). The busy pointer and the one-report rule are those of guard().
bool guardAs(const QString& title, int icon, const QString& prefix, const QString& suffix,
             const std::function<void()>& fn);
// For an action whose failure ends it without a word (the report viewer's
// export): the busy pointer as guard(), the failure written to the warning
// log only. False when it failed.
bool guardSilent(const std::function<void()>& fn);
// For the shell's start-up steps and polls, which word their own reports:
// runs fn without the busy pointer; a failure is not shown but its
// description is handed to `failed`. False when it failed.
bool guardNote(const std::function<void()>& fn, const std::function<void(const QString& description)>& failed);
// Holds the busy pointer from here to the end of the scope, failures
// included (the part of a long action that shows it).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
// While one failure report is on screen (its message box runs an event loop
// in which timers go on ticking), a second failure is not stacked on top of
// it: it is written to the warning log instead.

// Connects a signal to fn run through guard() with the context widget's
// title; signal arguments are dropped.
template <class Sender, class Signal>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QWidget* context, std::function<void()> fn) {
    return QObject::connect(sender, signal, context, [context, fn = std::move(fn)] { guard(context, fn); });
}

} // namespace ui
