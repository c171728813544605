#pragma once
// "ENTER PASSWORD :": asks the hospital's shared out-patient password.
// Show instance() modally, then read CanAccess(): true only when, in that
// showing, the text confirmed with Enter equalled the stored password. The
// value is kept by the class, so it is readable after the window closed.
#include <common/Form.h>

class QLineEdit;

class frmAccess : public common::Form, public ui::SharedForm<frmAccess> {
    Q_OBJECT
    friend class ui::SharedForm<frmAccess>;

public:
    static bool CanAccess() { return s_canAccess; }
    // Enter in the box: compares with tbHospitalInfo.OPDPassword and closes.
    void txtPassword_Enter();

protected:
    void reject() override;

private:
    frmAccess();
    void build() override;
    void Form_Load() override { s_canAccess = false; }

    QLineEdit* txtPassword = nullptr;
    static inline bool s_canAccess = false;
};
