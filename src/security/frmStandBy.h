#pragma once
// The lock screen ("STAND-BY MODE"): shown modally over the main window
// while the workstation is locked; it blocks all other work until:
//   - "&Unlock": the locked-in user confirms with code and password and the
//     screen closes; the session goes on untouched (open windows, the
//     department, the login row). When another employee confirms instead,
//     the screen closes and the main window's Logout(False) runs, so the
//     first user's session is closed before the other one logs in on the
//     confirmation just given (security::links().switchUser), asked once.
//   - "&Login / Log Out": the screen closes, then the main window's
//     Logout(False) runs (log-out and the login dialog).
//   - "&Exit Program": the program ends at once.
// The main window sets security::links().logout (and may set endProgram)
// and calls frmStandBy::Lock() from its lock menu, its lock key and its
// idle timer.
#include <common/Form.h>

class QFrame;
class QLabel;
class QPushButton;

class frmStandBy : public common::Form, public ui::SharedForm<frmStandBy> {
    Q_OBJECT
    friend class ui::SharedForm<frmStandBy>;

public:
    // Shows the lock screen modally; returns when it has closed.
    static void Lock();

    // What "&Unlock" does with a confirmation: the employee locked in, the
    // code the dialog returned and whether code and password were valid.
    enum class Unlock { StayLocked, Resume, ChangeUser };
    static Unlock UnlockDecision(const QString& lockedUser, const QString& enteredCode, bool valid);

    // The employee who was logged in when the screen loaded.
    QString lockedUser() const { return lockedUser_; }

    void cmdOK_Click();
    void cmdChangeUser_Click();
    void cmdExit_Click();

protected:
    void reject() override; // Escape and the close box do not unlock
    void changeEvent(QEvent* e) override; // a minimised lock screen comes back

private:
    frmStandBy();
    void build() override;
    void Form_Load() override;
    void closeScreen();

    QFrame* fraDetail = nullptr;
    QLabel* lblStandBy = nullptr;
    QLabel* lblIdle = nullptr;
    QLabel* lblUser = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdChangeUser = nullptr;
    QPushButton* cmdExit = nullptr;

    QString lockedUser_;
};
