#pragma once
// The form base of the window kit (see platform/kit.h for the platform half).
//
// A window:
//
//   class frmX : public common::Form, public ui::SharedForm<frmX> {
//       Q_OBJECT
//       friend class ui::SharedForm<frmX>;
//   public:            // the contract: what openers set and read back
//       QString Result() const;
//       void Show();
//   private:
//       frmX();                         // name, caption, title, log name, placement key
//       void build() override;          // controls (ui::make) and connections (on)
//       void Form_Load() override;      // the load steps: fill the controls
//       QLineEdit* txtCode = nullptr;   // controls stay private; tests find them by name
//   };
//
// frmX::instance() creates the window and loads it once, in this order:
// build(); the colour scheme (bands and labels the constructor named);
// the saved placement; the "Open …; " log remark; Form_Load(), guarded.
// Shown, the window is fitted into its screen's available area (frame included).
// unloadForm() runs Form_Unload(), saves the placement, logs "Exit …; " and
// destroys the shared instance (the next instance() loads a fresh one).
// Every action is connected with on(...), which runs it guarded: a failure
// shows its description with the window's message title and the window goes on.
// SQL never goes here: call the named query functions of the subsystem.
#include <platform/forms.h>
#include <platform/kit.h>

#include <QDialog>
#include <QList>
#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QRadioButton;

namespace common {

class Form : public QDialog {
    Q_OBJECT

public:
    // Build-then-load, once per instance (called by SharedForm::instance()).
    void kitLoad();
    // Closes and destroys the window (see above). Safe to call twice.
    void unloadForm();
    // The window's question before it closes, where it keeps work ("close
    // and discard the changes?"): true when its user lets it close. It only
    // asks: a later close asks again, unless it is closeAsAgreed().
    bool askToClose() { return QueryClose(); }
    // Closes the window without asking again: its user agreed already.
    void closeAsAgreed();

protected:
    // `name` is the window's objectName (its class name), `caption` its title bar.
    Form(const QString& name, const QString& caption);

    // ---- Set in the constructor ---------------------------------------------------------
    // The title of the window's messages and failure reports (default: the program's).
    void setMessageTitle(const QString& title) { ui::setMessageTitle(this, title); }
    QString messageTitle() const { return ui::messageTitle(this); }
    // Registry section of the window's saved size and place; empty: not kept.
    void setPlacementKey(const QString& key) { placementKey_ = key; }
    // "Open <name>; " at load and "Exit <name>; " at unload in the activity log; empty: none.
    void setActivityName(const QString& name) { activityName_ = name; }
    // Closing the window (title-bar button, or Escape where nothing in the
    // window claims it) unloads it, as unloadForm(), so the next opening
    // loads afresh.
    void setUnloadOnClose(bool on) { unloadOnClose_ = on; }
    // Escape closes the window as its title-bar button does, wherever the
    // focus is (a list included), unless the focused box claims the key.
    // For a window without a button of its own that Escape presses.
    void setCloseOnEscape();

    // ---- Colour scheme (painted at load and by applyScheme) ------------------------------
    // Bands get "BandColor", labels "OtherColor"; the window's own background
    // "BackColor" unless paintWindow is false. Null widgets are skipped.
    void setScheme(const QList<QWidget*>& bands, const QList<QWidget*>& labels, bool paintWindow = true);
    void applyScheme();

    // ---- Steps --------------------------------------------------------------------------
    virtual void build() = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // The window's own question before it closes (unsaved work); true when
    // it may close. A window that asks calls closeAllowed() in its closing.
    virtual bool QueryClose() { return true; }
    // True when the window may close now: agreed before, or its user says so.
    bool closeAllowed() { return closeAgreed_ || QueryClose(); }

    // ---- Guarded actions ---------------------------------------------------------------
    // Runs fn guarded with this window's title; false when it failed.
    bool action(const std::function<void()>& fn) { return ui::guard(this, fn); }
    // Connects a signal to fn, run guarded.
    template <class Sender, class Signal> void on(Sender* sender, Signal signal, std::function<void()> fn) {
        ui::connectGuarded(sender, signal, this, std::move(fn));
    }
    // A button's click, run guarded.
    void onClick(QAbstractButton* button, std::function<void()> fn);
    // A row of hidden section options optDepartment_0 … optDepartment_<count - 1>
    // in `parent`, laid out in `row` and followed by a stretch; a click on
    // option i runs clicked(i), guarded. The options are shown by
    // ShowDepartmentOptions (ModFunc_Dept.h).
    void addDepartmentOptions(QWidget* parent, QHBoxLayout* row, QRadioButton** options, int count,
                              const std::function<void(int)>& clicked);

    void closeEvent(QCloseEvent* e) override;
    // Escape and the close box end the window; one set to unload on close
    // is unloaded. A window that asks before it goes overrides this.
    void reject() override;
    // Every window opens inside its screen's available area: one larger than
    // the area is made smaller (down to what its layout allows) and moved in.
    void showEvent(QShowEvent* e) override;

private:
    QString placementKey_, activityName_;
    QList<QWidget*> bands_, labels_;
    bool paintWindow_ = true;
    bool loaded_ = false, unloaded_ = false, unloadOnClose_ = false, closeAgreed_ = false;
};

// Closes the windows only when every one of them lets it: each window that
// keeps work asks its question first, and none closes unless all agree
// (then none asks again). False when one stayed open.
bool CloseWindowsIfAllAgree(const QList<QWidget*>& windows);

// Writes one remark to the current user's activity log (never fails).
void LogActivity(const QString& remark);

} // namespace common
