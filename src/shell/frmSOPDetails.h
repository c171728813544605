#pragma once
// One standard operating procedure, filled by frmSOP; prints it through the
// report template Reports/SOP.rpt. Back closes it; Close and Print && Close
// also ask the search window to close (session().SOPCloseAll).
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSOPDetails : public common::Form, public ui::SharedForm<frmSOPDetails> {
    Q_OBJECT
    friend class ui::SharedForm<frmSOPDetails>;

public:
    // The procedure shown.
    void setProcedure(const QString& code, const QString& number, const QString& title, const QString& description);

    void cmdPrint_Click();

private:
    frmSOPDetails();
    void build() override;
    void closeForm(bool closeAll);

    QLabel* Shape2 = nullptr;
    QLineEdit *txtTitle = nullptr, *txtSOPNo = nullptr, *txtSOPCode = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdBack = nullptr, *cmdClose = nullptr;
};
