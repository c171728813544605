#pragma once
// "ENTER PASSWORD :": asks the hospital's shared out-patient password.
// Show instance() modally, then read CanAccess(): true only when, in that
// showing, the text confirmed with Enter equalled the stored password. The
// value is kept by the class, so it is readable after the window closed.
#include <platform/forms.h>

#include <QDialog>

class QLineEdit;

class frmAccess : public QDialog, public ui::SharedForm<frmAccess> {
    Q_OBJECT
    friend class ui::SharedForm<frmAccess>;

public:
    static bool CanAccess() { return s_canAccess; }

    QLineEdit* txtPassword;

    // Enter in the box: compares with tbHospitalInfo.OPDPassword and closes.
    void txtPassword_Enter();

protected:
    void reject() override;

private:
    frmAccess();
    void Form_Load();

    static inline bool s_canAccess = false;
};
