#pragma once
// "Out-Patient Request Entry": the receptionist's window in which an
// out-patient's exams, doctors' fees and supplies are entered on the charge
// grid, priced, and sent to the cashier as a cash assessment.
//
// Openers set the static properties, load the window with instance(), hand
// over the patient through the Set... members and show it modally with
// Show(). The window loads on first touch of instance().
//
// Grid columns (every cell holds text): OutPatientColumn in ChargeColumns.h.
#include "ChargeLines.h"
#include "FileNumberPanel.h"
#include "MarkUpEngine.h"
#include "RequestPanels.h"
#include "OutPatientSave.h"
#include "PatientHeader.h"
#include "chargegrid.h"

#include <common/Form.h>
#include <platform/forms.h>

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
namespace lookup {
class DoctorBoxes;
}
namespace suite {
class clsCodeSearch;
}

namespace charging {

class frmOutPatient : public common::Form, public ui::SharedForm<frmOutPatient>, public MarkUpWindow {
    Q_OBJECT
    friend class ui::SharedForm<frmOutPatient>;

public:
    // Properties the openers set before the window loads (each only stores
    // its value). They belong to the window's one shared instance; the unload
    // clears them all, so each opening starts as an ordinary request.
    static inline QString Account, CompanyClassID, RequestingNurse, NursingRemarks, IdNum, ItemID, HospNum;
    static inline bool CashRequest = false, NursingRequest = false, SchedRequest = false;
    // The ward or scheduled request loaded at initialisation.
    static inline QString RequestNum;

    void Show();
    // The grid's editing framework (tests drive the line editor through it).
    ChargeGrid& chargeGrid() { return *grid_; }

    // The patient an opener hands over, as the patient header shows him (the
    // boxes the user cannot change).
    struct HandedPatient {
        QString HospNum, IdNum, RoomNo, LastName, FirstName, MiddleName;
        QString BirthDate; // a date as the database gives it; shown "mm/dd/yyyy"
        QString Age;
        QString Gender; // "Male" or "Female"; empty when the opener does not know it
        QString CivilStatus; // the civil-status text
        // The civil-status option an opener chooses (0 "Child" .. 5 "Divorced");
        // none leaves the options as they are.
        std::optional<int> CivilOption;
        QString House, Barangay, Town, Philhealth;
    };
    // Fills the header: names, numbers, visit and room, birth date, age, sex
    // (text and option), civil status, address parts, insurance number, and
    // the composed age/sex ("age/sex") and address ("house barangay town").
    void HandOverPatient(const HandedPatient& p);
    // The captions of the civil-status options, by index.
    static const QStringList& CivilStatusOptions();
    // "Male" for the sex letter "M", "Female" for any other value.
    static QString GenderOf(const QString& sexLetter);
    // The paying company: its code and name.
    void SetAccount(const QString& accountNum, const QString& company);
    void SetRequestingDoctor(const QString& code, const QString& name);
    // The official receipt a cash patient paid the exams under.
    void SetReceipt(const QString& orNo);
    void SetFileNumber(const QString& fileNumber);
    // The ward's remarks of a ward request.
    void SetWardRemarks(const QString& remarks);
    // The heading over the window ("Out-Patient Request Entry" by design).
    void SetHeading(const QString& heading);
    // Whether the request may go to the cashier ("Send for Payment").
    void ShowSendForPayment(bool shown);
    // The lines an opener hands over (a cash patient's paid exams): the grid
    // holds exactly these lines.
    void SetLines(const QList<ChargeLine>& lines);
    // The patient's identity boxes can no longer be edited.
    void LockIdentity();

    // Recomputes the total, discount and net amount boxes from the lines.
    void ComputeTotals();

    // Fills the diagnosis, reason and history boxes from what is stored for
    // the visit, after sending the reason and history as they stand.
    void GetDiagnosis();
    // The visit carries the foundation flag.
    bool isVerbenaPatient(const QString& idNum);
    // The charge slip and, where the department prints it, the request form
    // of a slip or assessment number.
    void PrintRequestForm(const QString& refNum);

    // The mark-up engine's view of the window.
    ChargeLines& markUpLines() override { return *lines_; }
    MarkUpBoxes markUpBoxes() const override;
    void setMarkUpBox(MarkUpKind box, bool ticked) override;
    void clickMarkUpBox(MarkUpKind box) override;
    void disableMarkUpBox(MarkUpKind box) override;
    void markUpTotals() override { ComputeTotals(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    frmOutPatient();
    // The patient's business class; empty when the visit has none.
    QString GetBusinessClass(const QString& idNum);
    // The sponsor-fund check: a fund patient without balance cannot save
    // (with the message when ShowMessage); others lose the fund button.
    void CheckFundBalance(bool ShowMessage);

    // Saves the request (one transaction); false when a check refused it
    // (with its message shown) or it was saved already. Database errors are
    // thrown after the rollback; the lines stay in the window.
    bool SaveCharges();
    // The slip and file numbers of the save.
    QString SlipNo, ReaderSlipNo;
    // True when no saved charge uses the slip number.
    bool CheckChargeSlip(const QString& slipNo);
    // Shows the standard charge slip of the window's patient.
    void PrintChargeSlip(const QString& slipNo);
    // The forms printed after a save, for a slip or reader's slip number.
    void PrintChargeSlipNewFormat(const QString& refNum);
    void PrintConsultationForm(const QString& refNum);
    void build() override;
    void Form_Load() override;
    void buildControls();
    void InitRequestForm(bool FromDepartmentSwitch);
    void Form_Activate();
    void Form_Unload() override;
    void cmdClose_Click();
    void optDepartment_Click(int index);

    // Grid framework wiring (frmOutPatient_Grid.cpp).
    void InitChargeGrid();
    // Column count, headings and widths of the charge grid (no rule tables).
    void InitChargeGridLayout();
    void InitRequestRows();
    void InitSuppliesGrid();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void grdTable_DblClick();
    void txtEntry_GotFocus();
    void txtEntry_Enter();
    void MoveToNextCell_Locks();
    void moveOn();
    bool StockCheck();
    void ComputeLineAmount();
    void ValidateEntryCode(const QString& Code, const QString& Department);
    bool IsDuplicateExam(int ExceptRow, const QString& Code, const QString& Department);
    bool EnterExamCode(QString Code);
    bool AddSupplyItem(const QString& Code, const QString& LocationID);
    void clearLine(int row);
    void cmdFilm_Click();

    // People and account (frmOutPatient_People.cpp).
    void cmdDoctor_Click();
    void txtDoctorID_Enter();
    void cmdRadCode_Click();
    void grdDoctors_Pick();

    // Cash assessment (frmOutPatient_Assess.cpp).
    void cmdSendPayment_Click();

    // Side panels (frmOutPatient_Panels.cpp).
    // The request header's checks before Save and Save&Print.
    bool HeaderChecked(bool printing);
    void cmdCDF_Click();
    void SaveBuildSupplies(const QString& ExamCode, const QString& RevenueID, int ExamRow);
    void ClearExamSupplies(int ExamRow);
    void LoadRequestSupplies();
    void SuppliesAfterEntry();
    void cmdSupplies_Click();
    int SuppliesRowCount = 0;
    QString ChiefComplaint, AdmDiagnosis;

    // Saving and printing (frmOutPatient_Save.cpp).
    ChargeRequest saveRequest() const;
    PatientHeader patientHeader() const;
    ChargeLine saveLine(int row) const;
    void cmdSave_Click();
    void cmdPrint_Click();
    void writeSaveAudit(const QString& what);
    void printDocument(int document, const QString& refNum, const QString& shownAs, bool withPhoto = false);
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void cmdSaveFileNum_Click();
    void txtFileNumber_Validate();
    // The number in the box came from the series: the request's save takes
    // it from the series unless the panel stored it first.
    void noteFileNumberProposal();
    std::unique_ptr<FileNumberPanel> fileNumbers_;
    bool Saved = false;
    bool FileNumberProposed = false;
    QString ProposedFileNumber;

    // The session's code-search library (created on first use).
    static suite::clsCodeSearch& codeSearch();
    lookup::DoctorBoxes* doctorBoxes_ = nullptr; // txtDoctorID and txtDoctor
    void cmdAccount_Click();
    QString cell(int col) const;
    void setCell(int col, const QString& text);

    // A mark-up box's click handler: a pass over every line.
    void markUpBox_Click(MarkUpKind box);
    void InitMarkUps();
    MarkUpCheckBoxes checkBoxes() const;
    QCheckBox* boxOf(MarkUpKind box) const;

    ChargeGrid* grid_ = nullptr;
    MarkUpEngine engine_{MarkUpVariant::OutPatient()};
    std::unique_ptr<GridLines> lines_;
    bool Activated = false;
    QString LineRevenueID, StockOnHandText;

    // Controls, named as their objectName.
    FlexGrid* grdTable = nullptr;
    FlexGrid* grdSupplies = nullptr;
    FlexGrid* grdDoctors = nullptr;
    QWidget *Shape1 = nullptr, *Shape2 = nullptr, *pctDoctors = nullptr;
    QLabel *lblRequestCaption = nullptr, *lblChargeCount = nullptr, *lblDiscount = nullptr,
           *lblDiscountCaption = nullptr, *lblPatientClass = nullptr, *lblAccountName = nullptr, *lblDoctors = nullptr,
           *lblNetAmount = nullptr, *lblTransplant = nullptr;
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtHospNo = nullptr, *txtOPDNo = nullptr,
              *txtAge = nullptr, *txtGender = nullptr, *txtHouse = nullptr, *txtBarangay = nullptr, *txtTown = nullptr,
              *txtBirth = nullptr, *txtCivil = nullptr, *txtPhilhealth = nullptr, *txtAgeSex = nullptr,
              *txtAddress = nullptr, *txtAccountNum = nullptr, *txtAccount = nullptr, *txtDoctorID = nullptr,
              *txtDoctor = nullptr, *txtRadTechID = nullptr, *txtRadTech = nullptr, *txtReason = nullptr,
              *txtDiagnosis = nullptr, *txtPReason = nullptr, *txtORNo = nullptr, *txtTotal = nullptr,
              *txtDiscount = nullptr, *txtNetAmount = nullptr, *txtFileNumber = nullptr, *txtRoomNo = nullptr,
              *txtMedia = nullptr, *txtCreatinine = nullptr, *txtEKG = nullptr, *txtOximeter = nullptr,
              *txtParticular = nullptr, *txtRelevant = nullptr, *txtPrecaution = nullptr;
    std::unique_ptr<EmailPanel> email_; // fraEmail and its boxes
    QTextEdit* txtBriefHistory = nullptr;
    QCheckBox *chkPortable = nullptr, *chkStat = nullptr, *chkERPatient = nullptr, *chkHoliday = nullptr;
    QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdSendPayment = nullptr, *cmdClose = nullptr,
                *cmdCDF = nullptr, *cmdEmailDetails = nullptr, *ScheduleExam = nullptr, *cmdDoctor = nullptr,
                *cmdRadCode = nullptr, *cmdAccount = nullptr, *Image7 = nullptr, *cmdFileNum = nullptr,
                *CmdNewFileNo = nullptr, *cmdSaveFileNum = nullptr, *cmdSupplies = nullptr, *lblOpenAddInfo = nullptr,
                *lblCloseAddInfo = nullptr;
    QGroupBox *fraExam = nullptr, *frRad = nullptr, *fraFileNumber = nullptr, *frdepartment = nullptr,
              *frmAddInfo = nullptr, *fraSupplies = nullptr;
    QWidget* cmboTransplan = nullptr;
    QList<QRadioButton*> optDepartment; // index 0 unused
    // The sex (0 "Male", 1 "Female") and civil-status options of the header:
    // the boxes txtGender and txtCivil show them; the options are not shown.
    std::array<QRadioButton*, 2> optSex{};
    std::array<QRadioButton*, 6> optCivil{};
};

} // namespace charging
