#pragma once
// One standard operating procedure, filled by frmSOP; prints it through the
// report template Reports/SOP.rpt.
#include <platform/forms.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSOPDetails : public QDialog, public ui::SharedForm<frmSOPDetails> {
    Q_OBJECT
    friend class ui::SharedForm<frmSOPDetails>;

public:
    QLabel* Shape2;
    QLineEdit *txtTitle, *txtSOPNo, *txtSOPCode;
    QPlainTextEdit* txtDescription;
    QPushButton *cmdPrint, *cmdBack, *cmdClose;

    void cmdPrint_Click();

private:
    frmSOPDetails();
    void Form_Load();
    void closeForm(bool closeAll);
};
