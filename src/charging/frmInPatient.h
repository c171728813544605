#pragma once
// "In-Patient Request Entry": the department charges exams, doctors' fees
// and supplies to an admitted patient's account on the request grid.
//
// Openers set the public properties first (only stored; they belong to the
// window's one shared instance and outlive its unloading, except
// NursingRequest and SchedRequest, which the unload clears), touch
// instance() (which loads the window), fill the patient boxes when they hand
// a request over, and show it modally with Show(). Opened empty (the main
// window's F4), the user picks the admission by typing in txtSname.
//
// Grid columns (every cell holds text): InPatientColumn in ChargeColumns.h.
#include "ChargeLines.h"
#include "FileNumberPanel.h"
#include "MarkUpEngine.h"
#include "RequestPanels.h"
#include "chargegrid.h"

#include <common/Form.h>

#include <array>
#include <memory>
#include <optional>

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
namespace suite {
class clsCodeSearch;
}

namespace charging {

class PatientHeader;

class frmInPatient : public common::Form, public ui::SharedForm<frmInPatient>, public MarkUpWindow {
    Q_OBJECT
    friend class ui::SharedForm<frmInPatient>;

public:
    // Hand-over properties.
    static inline bool NursingRequest = false, SchedRequest = false;
    static inline QString IdNum, ItemID, RoomClassID, RequestingNurse, NursingRemarks;
    // The department code of the ward request or schedule handed over
    // (the request intake sets it); used only while the window works on one.
    static inline QString RequestDeptCode;

    // The patient of a request an opener hands over (the ward-request inbox,
    // the schedule). Sex "M" or "F" picks the sex option; empty leaves it.
    // A doctor code given replaces the one the request loaded.
    struct HandedPatient {
        QString HospNum, LastName, FirstName, MiddleName, AdmNo, RoomNo, AdmDate, BirthDate, Age, House, Barangay, Town,
            CivilStatus, Sex, Gender, Philhealth, AccountName, ItemID, Remarks;
        std::optional<QString> DoctorID;
    };
    // Fills the patient boxes with the handed-over patient; the identity
    // boxes can no longer be edited.
    void HandOverPatient(const HandedPatient& p);
    // "Send for Payment" shown or hidden (the inbox decides by the patient's class).
    void ShowSendPayment(bool shown);
    // Save and Save&Print on or off; never on after the regular hours could not be read.
    void EnableSaves(bool on);
    // The number of the ward or scheduled request the load read; empty when none.
    QString HandedRequestNum() const { return SourceRequestNum; }

    void Show();
    ChargeGrid& chargeGrid() { return *grid_; }

    // Sum of the lines' amounts, reader's and professional fees into txtTotal.
    void ComputeTotal();
    // The admission's diagnosis and surgical reason into txtDiagnosis and
    // txtBriefKo. A failure is reported (the boxes keep their text) and gives
    // false.
    bool GetDiagnosis();
    // True when a line other than the current one (the last, empty entry line
    // excluded) holds the code, both trimmed.
    bool Check_Code(const QString& Code) const;
    // Prices the current line's typed code (see InPatientRateChain.h); true
    // when the line was priced and written. A refused line is cleared whole.
    bool ValidateExams(QString& Criteria);
    // A ward request handed over: prices the line of the exam code by the
    // rate chain (ValidateExams on that line) and computes its amount and the
    // total; false when there is no such line or the exam was refused.
    bool PriceHandedExam(const QString& code);

    // Mark-up engine's view of the window.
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
    frmInPatient();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Activate();
    void InitRequestGrid();
    void LoadWardRequest();
    void LoadScheduledRequest();
    void cmdClose_Click();

    // Saving and printing (frmInPatient_Save.cpp).
    void cmdSave_Click();
    void cmdPrint_Click();
    bool ReasonGiven();
    // What Save and Save&Print share: the doctor checks, the confirmation of
    // the acting employee, the save and its audit row. The slip number when
    // the request was saved.
    std::optional<QString> SaveConfirmed(bool printing);
    PatientHeader patientHeader() const;
    // The checks, then the writes; the slip number when the request was saved.
    // The rows are charged under actor, the user the save confirmed.
    std::optional<QString> SaveInPatientRequest(const QString& actor);
    void PrintRequestForm(const QString& ReferenceNo);
    void cmdSendPayment_Click();
    // The supplies frame shows or hides; the procedures viewer opens (F12, "View/Print SOP").
    void cmdSupplies_Click();
    void Label12_Click();

    // Patient and admission.
    void txtSname_Validate();
    // Leaving the admission number's box: an empty box is refused; a number
    // typed while no patient is in the window finds its admission.
    void txtAdmNo_Validate();
    enum class AdmissionSearch { Found, NotFound, Failed, Closed };
    // Finds the current admission of `criteria` (its admission number, or a
    // last name to pick from the listing when `listing`) and fills the
    // patient boxes; Closed: its account was closed and the window unloaded.
    AdmissionSearch FindAdmission(const QString& criteria, bool listing);
    // The charge grid's current cell is entered (the first line's at first).
    void EnterChargeGrid();
    bool hoursReadable_ = true;
    QStringList bookedItems_; // opened with bookings: the exam of each
    void cmdDoctor_Click();
    void cmdRadCode_Click();
    void grdDoctors_Pick();
    void txtDoctorID_Enter();
    void cmdFilm_Click();
    // Standard supplies of the lines (grdSupplies, one row per supply, column 8 the line's row).
    void InitSuppliesGrid();
    void LoadBuildSupplies(const QString& ExamCode, const QString& Department, int ExamRow);
    void ClearExamSupplies(int ExamRow);
    void afterAdvance();
    // File numbers of the section.
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void cmdSaveFileNum_Click();
    void txtFileNumber_Validate();
    // A number the series proposed is taken from the series when it is saved.
    bool FileNumberProposed = false;
    QString ProposedFileNumber;
    std::unique_ptr<FileNumberPanel> fileNumbers_;

    // Grid editing and code entry (frmInPatient_Grid.cpp).
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void grdTable_DblClick();
    void cmbType_Enter();
    void txtEntry_GotFocus();
    void txtEntry_Enter();
    void CheckClearance();
    // False when the cursor may not leave the line (a cleared section).
    bool skipCell();
    void ProcessItemCode(const QString& Criteria, const QString& LineDepartment);
    bool LoadSupplyItem(const QString& ItemCode, const QString& LocationID);
    bool IsExamSelected(int Row, const QString& Code, const QString& Department) const;
    void ComputeLineAmount();
    void clearLine(int row);
    void markUpBox_Click(MarkUpKind box);
    MarkUpCheckBoxes checkBoxes() const;
    QCheckBox* boxOf(MarkUpKind box) const;

    QString cell(int col) const;
    void setCell(int col, const QString& text);
    static suite::clsCodeSearch& codeSearch();
    lookup::DoctorBoxes* doctorBoxes_ = nullptr; // txtDoctorID and txtDoctor

    ChargeGrid* grid_ = nullptr;
    std::unique_ptr<GridLines> lines_;
    MarkUpEngine engine_{MarkUpVariant::InPatient()};
    int FirstActivation = 0;
    // The window's state after a code was priced.
    QString RequestRevenueID, ExamDepartment, SourceRequestNum, ItemOpenQuantity = QStringLiteral("0");

    // Controls, named as their objectName.
    FlexGrid* grdTable = nullptr;
    FlexGrid* grdSupplies = nullptr;
    FlexGrid* grdDoctors = nullptr;
    QFrame* pctDoctors = nullptr;
    QLabel* lblDoctors = nullptr;
    QPushButton* Image7 = nullptr;
    QFrame *Shape1 = nullptr, *Shape2 = nullptr;
    QLabel *Label6 = nullptr, *lblExecPackage = nullptr, *lblItemID = nullptr, *lblRadTech = nullptr,
           *lblCSlip = nullptr, *lblTransplant = nullptr;
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtHospNo = nullptr, *txtAdmNo = nullptr,
              *txtRoomNo = nullptr, *txtAdmDate = nullptr, *txtBirth = nullptr, *txtAge = nullptr, *txtHouse = nullptr,
              *txtBarangay = nullptr, *txtTown = nullptr, *txtCivil = nullptr, *txtGender = nullptr,
              *txtAccountName = nullptr, *txtPhilhealth = nullptr, *txtDoctorID = nullptr, *txtDoctor = nullptr,
              *txtDiagnosis = nullptr, *txtReason = nullptr, *txtBriefKo = nullptr, *txtPReason = nullptr,
              *txtTotal = nullptr, *txtCSlip = nullptr, *txtRadTech = nullptr, *txtRadTechID = nullptr,
              *txtFileNumber = nullptr;
    QRadioButton *optSex_0 = nullptr, *optSex_1 = nullptr;
    QComboBox* cmboTransplan = nullptr;
    QCheckBox *chkHoliday = nullptr, *chkStat = nullptr, *chkERPatient = nullptr, *chkPortable = nullptr;
    QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr, *cmdSendPayment = nullptr,
                *ScheduleExam = nullptr, *cmdSupplies = nullptr, *cmdCDF = nullptr, *cmdDoctor = nullptr,
                *cmdRadCode = nullptr, *cmdEmailDetails = nullptr, *cmdFileNum = nullptr, *CmdNewFileNo = nullptr,
                *cmdSaveFileNum = nullptr, *Label12 = nullptr;
    QGroupBox *fraFileNumber = nullptr, *fraSupplies = nullptr;
    std::unique_ptr<EmailPanel> email_; // fraEmail and its boxes
};

} // namespace charging
