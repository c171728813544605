#pragma once
// "Patient`s Assessment Status": the current department's cash assessments
// as the cashier's table holds them (waiting, paid, revoked, cancelled,
// expired), searched by patient name or hospital number, today's or all;
// an assessment with no paid line is revoked from here and any assessment's
// charge slip shown again. Revoked lines show in red. One button per
// section of the user switches the session's department; Report > Print List
// prints the department's assessments of today.
//
// The main window shows it modally with Show().
#include <common/Form.h>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace charging {

class frmAssessStatus : public common::Form, public ui::SharedForm<frmAssessStatus> {
    Q_OBJECT
    friend class ui::SharedForm<frmAssessStatus>;

public:
    void Show();
    // Fills the list from the search box and the show-previous box.
    void LoadAssessmentStatus();

private:
    frmAssessStatus();
    void build() override;
    void Form_Load() override;
    void txtLastname_Enter();
    void chkShowPrevious_Click();
    void cmdRevoke_Click();
    void cmdReprint_Click();
    void MarkAssessmentRows();
    void optDepartment_Click(int index);
    void MnuPrintList_Click();

    // Buttons 1 to 11 (0 unused), shown for the user's sections.
    std::array<QRadioButton*, 12> optDepartment{};
    QWidget* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtLastname = nullptr;
    QRadioButton *optLastName = nullptr, *optHospNum = nullptr;
    QCheckBox* chkShowPrevious = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton *cmdReprint = nullptr, *cmdRevoke = nullptr, *cmdClose = nullptr;
};

} // namespace charging
