#pragma once
// "User Logs Viewer": browses the users' login sessions (tbVizivedur_UserLogin
// through sp_Vizivedur_Search_User) with what each user did in them, and
// prints the activity-log report (Reports/listuserlogs.rpt). Opened modally
// (instance() through ui::host()); nothing passed in or read back.
#include <common/Form.h>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

class frmUserLogs : public common::Form, public ui::SharedForm<frmUserLogs> {
    Q_OBJECT
    friend class ui::SharedForm<frmUserLogs>;

public:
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
    void build() override;
    void Form_Load() override;
    void SetGridWidths();
    void optDepartment_Click(int index);
    void txtSearch_KeyPress(int& keyAscii);
    void LocateRow(const QString& pattern);
    void closeForm();

    QButtonGroup* filterGroup_ = nullptr;
    QRadioButton* optDepartment[11] = {}; // 1 to 10; element 0 is not used
    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClear = nullptr;
    QRadioButton* optAllDept = nullptr;
    QRadioButton* optCommu = nullptr;
    grid::FlexGrid* gridLog = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtLogout = nullptr;
    QPlainTextEdit* txtActivities = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* frPrint = nullptr;
    QRadioButton* optSelect = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optUser = nullptr;
    QPushButton* cmdPrint1 = nullptr;
    QPushButton* cmdCancel = nullptr;
};
