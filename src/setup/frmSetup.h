#pragma once
// "Settings": the department set-up window. It edits the set-up row of the
// session's current department (the department options switch the whole
// session to another section), the workstation's own options in the per-user
// registry, the workstation's module registration, the numbered settings and
// the main window's background picture.
//
// Calling order: show instance() modally through ui::host(); nothing is set
// before and nothing is read back. The opener checks the user's right to it.
//
// Loading fills the department's controls in a fixed order, and a check box
// given a new state in code runs its change rule as a click would (the rules
// that exclude or disable partner boxes), so the order decides the result.
// The registry boxes are filled without writing: only a user's click stores
// an option. The tabs and "SAVE" appear once a department option is clicked.
#include "SetupQueries.h"

#include <common/Form.h>

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <utility>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace grid {
class FlexGrid;
}

namespace setup {

class frmSetup : public common::Form, public ui::SharedForm<frmSetup> {
    Q_OBJECT
    friend class ui::SharedForm<frmSetup>;

public:
    // Fills the department's controls from the current department's row.
    void LoadSetup();
    // Stores the window's department controls as the current department's row.
    void SaveSetup();
    // Fills the numbered-settings grid.
    void LoadRisSettings();

private:
    frmSetup();
    void build() override;
    void Form_Load() override;

    // One page a tab, each built by its member.
    void addPages(QTabWidget* tabs, std::initializer_list<std::pair<const char*, void (frmSetup::*)(QWidget*)>> pages);
    void buildGeneral(QWidget* tab);
    void buildMarkups(QWidget* tab);
    void buildRequests(QWidget* tab);
    void buildResult(QWidget* tab);
    void buildPacs(QWidget* tab);
    void buildReports(QWidget* tab);
    void buildWorkstation(QWidget* tab);
    void buildFeatures(QWidget* tab);
    void buildEmail(QWidget* tab);
    void connectRules();
    void connectWorkstationOptions();

    void optDepartment_Click(int index);
    void showRow(const SetupValues& row);
    void loadWorkstation();
    SetupValues rowFromControls() const;

    // Tools.
    void cmdRegister_Click();
    void grdFeatures_Click();
    void cmdSaveFeature_Click();
    void cmdAddPicture_Click();
    void SavePhoto();
    void cmdSMSEmailUpdate_Click();
    void cmdDeleteResult_Click();
    // Says so and returns true for a sender results could not be mailed from
    // (an empty one leaves the mail configuration's sender); `box` gets the focus.
    bool senderRefused(const QString& sender, QLineEdit* box);

    QCheckBox* box(const char* name) const;

    QLabel* lblModalities = nullptr;
    QList<QRadioButton*> optDepartment; // items 1 to 12 (0 unused)
    QList<QRadioButton*> optByDepartment; // items 1 to 11 (0 unused)
    QGroupBox* fraByDepartment = nullptr;
    QTabWidget *SSTab1 = nullptr, *SSTab3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QToolButton* imgSave = nullptr;

    // Option groups.
    QRadioButton *rbtnCashRate = nullptr, *rbtnOPDRate = nullptr, *rbtnSocRate = nullptr;
    QRadioButton *rbtnCompanyEnabled = nullptr, *rbtnCompanyDisabled = nullptr, *rbtnRateH = nullptr,
                 *rbtnSocialized = nullptr, *optHmoRates = nullptr;
    QRadioButton *optPerSection = nullptr, *OptAll = nullptr;
    QRadioButton *optCancelStatusPending = nullptr, *optCancelStatusDraft = nullptr;
    QRadioButton *optQuorra = nullptr, *optSiemens = nullptr, *Option2 = nullptr;
    QDateTimeEdit *dtRegFrom = nullptr, *dtRegTo = nullptr;
    QLineEdit *txtCompanyMarkup = nullptr, *txtFileNo = nullptr, *txtPrefix = nullptr, *txtHMOFileNum = nullptr,
              *txtCashFileNum = nullptr, *txtVerbenaFileNum = nullptr, *txtResultEdit = nullptr;

    // Workstation tools.
    QLineEdit *txtPrintCopies = nullptr, *txtTotalLineBreaks = nullptr;
    QPushButton *cmdRegister = nullptr, *cmdAddPicture = nullptr, *cmdDeleteResult = nullptr;
    QCheckBox* chkAddRevenue = nullptr;
    QWidget* pctPreview = nullptr;
    QLabel* imgPhoto = nullptr;
    QToolButton *Image1 = nullptr, *Image7 = nullptr;
    grid::FlexGrid* grdFeatures = nullptr;
    QLabel* lblCaption = nullptr;
    QLineEdit* txtSet = nullptr;
    QPushButton* cmdSaveFeature = nullptr;
    QLineEdit *txtSender = nullptr, *txtDefaultSubject = nullptr;
    QPlainTextEdit* txtDefaultMessage = nullptr;
    QPushButton* cmdSMSEmailUpdate = nullptr;

    QString picturePath_; // the picture file last chosen
    QString featureID_; // the numbered setting chosen in the grid; empty: none
};

// Opens the window modally, loaded afresh (the menu, the login step for a
// section without a row and the user-rights windows' F2 call it).
void ShowSetupWindow();

} // namespace setup
