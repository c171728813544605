#pragma once
// "Assessment Entry": the cashier-side pricing of walk-in, out-patient and
// in-patient cash patients. The user picks the patient type, finds the
// patient, enters department and exam, supply or doctor codes on the grid,
// and saves the lines as a cash assessment that the cashier collects.
//
// Openers: the main window shows it modally with Show(). The walk-in
// registration sets HospitalNumber, txtHospNum and txtSname and SearchNow;
// the next activation searches the patient once (SearchNow is then cleared).
// The cash communication sets ItemID, Paid and OrNumber (stored only) and
// the last name (HandOverPaid).
//
// Grid columns (text cells): AssessColumn in ChargeColumns.h; the line's
// transaction type ("Routine" or "Stat") is chosen in the cmbType combo over
// its cell, and a Stat line carries the department's stat mark-up.
#include "AssessPricing.h"
#include "FileNumberPanel.h"
#include "ChargeLines.h"
#include "MarkUpEngine.h"
#include "RequestPanels.h"
#include "chargegrid.h"

#include <common/Form.h>

#include <array>
#include <utility>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace lookup {
class DoctorBoxes;
}

namespace charging {

struct ChargeRequest;
class PatientHeader;
struct AssessSlipValues;

class frmAssess : public common::Form, public ui::SharedForm<frmAssess>, public MarkUpWindow {
    Q_OBJECT
    friend class ui::SharedForm<frmAssess>;

public:
    // Hand-over properties: stored for the openers; only SearchNow is read.
    bool SearchNow = false;
    QString HospitalNumber, OrNumber, ItemID;
    bool Paid = false;

    void Show();
    // The cash communication's hand-over: the items paid under an OR number
    // ("|item|item") and the patient's last name in the search box.
    void HandOverPaid(const QString& orNumber, const QString& items, const QString& lastName);
    // The assessment number of the last successful save (empty before).
    QString LastAssessmentNumber() const { return lastNumber_; }
    // The grid's editing framework (tests drive the line editor through it).
    ChargeGrid& chargeGrid() { return *grid_; }

    // The admission details of the patient whose ID number stands in the
    // window: the chief complaint and the admission diagnosis, kept until the
    // window closes (a patient without details keeps the earlier ones). No
    // command of the window runs it; a failing look-up is thrown to the caller.
    void GetDiagnosis();
    QString ChiefComplaint() const { return chiefComplaint_; }
    QString AdmDiagnosis() const { return admDiagnosis_; }

    // Recomputes the total from the lines' amounts (readers' fees are not in it).
    void ComputeTotal();
    // Empties the patient and doctor boxes, the total and the grid.
    void ClearEntry();
    void InitAssessGrid();

    // Documents of a saved assessment that no command of the window prints:
    // the assessment slip of `number` with this window's patient; site
    // FENWIL's request form (the slip, then its consultation form; false
    // elsewhere); and the slips kept for the visit and the user, printed
    // again (how many).
    void PrintAssessmentSlip(const QString& number);
    bool PrintRequestForm(const QString& number);
    int ReprintSavedSlip(const QString& idNum);

    ChargeLines& markUpLines() override { return *lines_; }
    MarkUpBoxes markUpBoxes() const override;
    void setMarkUpBox(MarkUpKind box, bool ticked) override;
    void clickMarkUpBox(MarkUpKind box) override;
    void disableMarkUpBox(MarkUpKind box) override;
    void markUpTotals() override { ComputeTotal(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmAssess();
    void build() override;
    void Form_Load() override;
    void Form_Activate();
    bool confirmClose();
    bool QueryClose() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    // Patient (frmAssess.cpp).
    int listOption() const;
    void optType_Click();
    void optType_DblClick(QRadioButton* option);
    std::pair<QString, QString> captionKey(QRadioButton* option) const;
    void readCaption(QRadioButton* option);
    void cmdFind_Click();
    void fillPatient(bool walkInCash);
    void txtSname_Change();
    void loadEmailAddresses();
    void cmdEmailDetails_Click();
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void cmdDoctor_Click();
    void txtDoctorID_Enter();
    lookup::DoctorBoxes* doctorBoxes_ = nullptr; // txtDoctorID and txtDoctor
    void reasonLeft();
    // How a finished entry leaves the window: saved, saved with its charge
    // slip, or saved as a quotation (printed, then revoked at once).
    enum class Finish { Save, Print, Quote };
    void cmdSave_Click(Finish how);
    bool CommandChecked(Finish how);
    ChargeRequest entry() const;
    PatientHeader patientHeader() const;
    AssessSlipValues slipValues(const QString& number) const;

    // Lines (frmAssess_Grid.cpp).
    void grdTable_EnterCell();
    void txtEntry_GotFocus();
    void txtEntry_Enter();
    void txtEntry_KeyDown(int key);
    void txtEntry_Edited();
    bool isSupplyLine() const;
    bool stockShort();
    bool stockRefuses();
    void txtEntry_Validate();
    AssessPatientType patientType() const;
    void lineLocks();
    bool ValidateDepartmentCode(const QString& code);
    void ValidateCode(const QString& code);
    void refuseCode();
    void dropUnconfirmedCode();
    bool AddExamLine(const QString& code);
    bool AddSupplyLine(const QString& code, const QString& location);
    // On a new line below an exam of the current department, with films kept
    // on a stock card: the exam's first default film as a supply line.
    void afterLineMove();
    void LoadDefaultFilms();
    bool AddDoctorFeeLine(const QString& code);
    bool ValidateReaderCode(const QString& code);
    bool FindDuplicateLine(int row, const QString& code, const QString& dept) const;
    void ComputeLineAmount();
    void clearLine(int row);
    void cmdFilm_Click();
    void cmbType_Change();
    void cmbType_Enter();
    void markRoutine();
    void InitMarkUps();
    MarkUpCheckBoxes checkBoxes() const;
    QString cell(int col) const;
    void setCell(int col, const QString& text);

    ChargeGrid* grid_ = nullptr;
    std::unique_ptr<GridLines> lines_;
    MarkUpEngine engine_{MarkUpVariant::Assessment()};
    // The line editor stands over a code cell (item code or reader) whose
    // typed text is not accepted yet.
    bool codeOpen_ = false;
    bool EntrySaved = false;
    bool closing_ = false;
    QString lastNumber_;
    QString chiefComplaint_, admDiagnosis_;

    FlexGrid* grdTable = nullptr;
    QGroupBox *fraExams = nullptr, *fraEmail = nullptr, *fraFileNumber = nullptr, *fraDiagnosis = nullptr,
              *frRad = nullptr;
    QRadioButton *optWalkin = nullptr, *optReg = nullptr, *optConfined = nullptr;
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtIDNum = nullptr, *txtHospNum = nullptr,
              *txtAge = nullptr, *txtReason = nullptr, *txtSurgical = nullptr, *txtRemarks = nullptr,
              *txtGross = nullptr, *txtDoctorID = nullptr, *txtDoctor = nullptr, *txtFileNumber = nullptr,
              *txtCPNum = nullptr, *txtEmailChargeSlip = nullptr, *txtRadTech = nullptr, *txtRadTechID = nullptr;
    std::array<QLineEdit*, 3> txtEmailAdd{};
    QLabel *Label6 = nullptr, *lblTransplant = nullptr, *lblDoctors = nullptr;
    QFrame* pctDoctors = nullptr;
    FlexGrid* grdDoctors = nullptr;
    QWidget* Shape2 = nullptr;
    QComboBox* patientTypeCmb = nullptr;
    QCheckBox *chkStat = nullptr, *chkERPatient = nullptr, *chkHoliday = nullptr, *chkPortable = nullptr;
    QPushButton *cmdFind = nullptr, *cmdEmailDetails = nullptr, *cmdOkEmailAdds = nullptr, *cmdCancelOK = nullptr,
                *cmdDoctor = nullptr, *cmdSave = nullptr, *cmdPrint = nullptr, *cmdRequestQuotation = nullptr,
                *cmdClose = nullptr, *cmdFileNum = nullptr, *cmdNewFileNo = nullptr, *cmdSaveFileNum = nullptr,
                *cmdRadCode = nullptr, *Image7 = nullptr;
    std::unique_ptr<FileNumberPanel> fileNumbers_;
};

} // namespace charging
