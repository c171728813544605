#pragma once
// The main window. Its load runs the start-up: the current-user object, the
// login and the session; closing it ends the program.
#include <platform/forms.h>

#include <QMainWindow>

class QLabel;

class frmMain : public QMainWindow, public ui::SharedForm<frmMain> {
    Q_OBJECT
    friend class ui::SharedForm<frmMain>;

public:
    QLabel* lblUser;
    QLabel* lblDate;

    // Logs a user in through the user library's dialog; an unconnected user
    // unloads the window, which ends the program.
    void Login();
    bool loggedIn() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmMain();
    void Form_Load();
};
