#pragma once
// "Password Verification": confirms a person by employee code and password
// for the current department before a protected action. It logs nobody in.
//
// Calling order: show instance() (which loads the window) modally through
// ui::host(), then
// read OKProceed() and, when true, VerifyID(). The results are kept by the
// class, so they stay readable after the window has closed and unloaded;
// each load resets OKProceed and VerifyID.
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QPushButton;

class frmDeletePassword : public common::Form, public ui::SharedForm<frmDeletePassword> {
    Q_OBJECT
    friend class ui::SharedForm<frmDeletePassword>;

public:
    static bool GetForm() { return s_getForm; }
    static void setGetForm(bool v) { s_getForm = v; }
    static bool OKProceed() { return s_okProceed; }
    static void setOKProceed(bool v) { s_okProceed = v; }
    static QString VerifyID() { return s_verifyID; }
    static void setVerifyID(const QString& v) { s_verifyID = v; }
    static QString VerifyName() { return s_verifyName; }
    static void setVerifyName(const QString& v) { s_verifyName = v; }

    // True when the database accepts the code and password for the current
    // department (spRadio_CheckIfCanVerify returns a row); sets VerifyName.
    // Throws db::Error when the check cannot run.
    static bool GetPassword(const QString& employeeCode, const QString& password);

    void cmdEnter_Click();
    // The line above the boxes: why the confirmation is asked.
    void setRemarks(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    frmDeletePassword();
    void build() override;
    void Form_Load() override;

    QLabel* lblRemarks = nullptr;
    QLineEdit* txtUserid = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdEnter = nullptr;

    static inline bool s_getForm = false;
    static inline bool s_okProceed = false;
    static inline QString s_verifyID;
    static inline QString s_verifyName;
};
