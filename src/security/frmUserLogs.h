#pragma once
// "User Logs Viewer": browses the users' login sessions (tbVizivedur_UserLogin
// through sp_Vizivedur_Search_User) with what each user did in them, and
// prints the activity-log report (Reports/listuserlogs.rpt). Opened modally
// (instance() through ui::host()); nothing passed in or read back.
#include <platform/forms.h>

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace grid { class FlexGrid; }

class frmUserLogs : public QDialog, public ui::SharedForm<frmUserLogs> {
    Q_OBJECT
    friend class ui::SharedForm<frmUserLogs>;

public:
    QLineEdit* txtSearch;
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
    QPushButton* cmdSearch;
    QPushButton* cmdClear;
    QRadioButton* optAllDept;
    QRadioButton* optCommu;
    QRadioButton* optDepartment[11];   // 1 to 10; element 0 is not used
    grid::FlexGrid* gridLog;
    QLineEdit* txtUserID;
    QLineEdit* txtName;
    QLineEdit* txtLogin;
    QLineEdit* txtLogout;
    QPlainTextEdit* txtActivities;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    QGroupBox* frPrint;
    QRadioButton* optSelect;
    QRadioButton* optAll;
    QRadioButton* optUser;
    QPushButton* cmdPrint1;
    QPushButton* cmdCancel;

    void Ini_Grid();
    void Search_Log();
    void Clear_Fields();

    // Column widths and today's date in both date boxes (each activation).
    void Form_Activate();
    // Details of the grid's current row.
    void ShowSession();
    void cmdPrint1_Click();
    void cmdClose_Click();

    // The section filter value sent with both searches.
    QString SectionFilter() const;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    frmUserLogs();
    void Form_Load();
    void SetGridWidths();
    void optDepartment_Click(int index);
    void txtSearch_KeyPress(int& keyAscii);
    void LocateRow(const QString& pattern);
    void closeForm();

    QButtonGroup* filterGroup_;
};
