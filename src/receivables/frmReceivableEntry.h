#pragma once
// "Receivable Request Entry": late charges (exams, supplies and doctors'
// fees) for a patient whose bill has been made. The billed-patient search
// hands the patient over and shows the window; the user enters lines on the
// request grid, priced for the patient's rate class and account, and saves
// them in one transaction under one document number (Save/Print also
// prints the charge slip and, where the department uses it, the request
// form).
//
// Grid columns (text cells): charging::ReceivableColumn in ChargeColumns.h.
// Mark-ups: the engine's receivable variant (every mark-up column adds to
// the line's amount).
#include <charging/ChargeLines.h>
#include <charging/FileNumberPanel.h>
#include <charging/MarkUpEngine.h>
#include <charging/chargegrid.h>

#include <common/Form.h>

#include <array>
#include <memory>

class QCheckBox;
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
class EmailPanel;
}

namespace receivables {

struct ReceivableEntry;

// What the billed-patient search hands over (trimmed list cells).
struct BilledPatient {
    QString HospNo, OPDNo, LastName, FirstName, MiddleName, RoomNo, BirthDate, Age;
    bool Male = false;
    QString CivilStatus; // "0" .. "5"; anything else: single
    QString House, Barangay, Town, Account, CompanyClassID;
};

class frmReceivableEntry : public common::Form,
                           public ui::SharedForm<frmReceivableEntry>,
                           public charging::MarkUpWindow {
    Q_OBJECT
    friend class ui::SharedForm<frmReceivableEntry>;

public:
    // Hand-over properties (the search sets Account and CompanyClassID).
    QString Account, CompanyClassID, RequestingNurse, NursingRemarks, IdNum;
    bool CashRequest = false, NursingRequest = false;

    // Writes the patient into the window's boxes and empties the doctor.
    void HandOver(const BilledPatient& p);
    // Shows the window modally; it unloads when it closes.
    void Show();

    // The line editing framework (tests drive the line editor through it).
    charging::ChargeGrid& chargeGrid() { return *grid_; }
    // The patient's rate class (set at activation) and the number of the last save.
    QString RateClass() const { return RateClass_; }
    QString LastDocumentNumber() const { return lastNumber_; }

    void ComputeTotal();
    // The department's mark-ups: settings, Sunday, holiday, regular hours,
    // then every line recomputed.
    void EvaluateMarkUps();
    void EvaluatedblAmount();
    // Sends the reason and surgical history as the request's brief history.
    void GetDiagnosis();

    charging::ChargeLines& markUpLines() override { return *lines_; }
    charging::MarkUpBoxes markUpBoxes() const override;
    void setMarkUpBox(charging::MarkUpKind box, bool ticked) override;
    void clickMarkUpBox(charging::MarkUpKind box) override;
    void disableMarkUpBox(charging::MarkUpKind box) override;
    void markUpTotals() override { ComputeTotal(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    frmReceivableEntry();
    ~frmReceivableEntry() override;
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Activate();
    bool QueryClose() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    // Patient (frmReceivableEntry.cpp).
    void LoadPatientDetails();
    void cmdDoctor_Click();
    // Enter in the doctor's code box: the typed code looked up (its list
    // when it is not one doctor's code).
    void txtDoctorID_Enter();
    void takeDoctor(bool found);
    lookup::DoctorBoxes* doctorBoxes_ = nullptr; // txtDoctorID and txtDoctor
    bool sharedChecks();
    void cmdSave_Click(bool print);
    bool SaveRequests(QString& number);
    ReceivableEntry entry() const;
    void PrintRequestForm(const QString& number);
    bool confirmClose();

    // Lines (frmReceivableEntry_Grid.cpp).
    void InitExamGrid();
    void grdTable_EnterCell();
    void txtEntry_GotFocus();
    void txtEntry_Enter();
    void lineLocks();
    // The current line is the e-mail service fee, whose amount is its price.
    bool serviceFeeLine() const;
    void afterAdvance();
    void ValidateEntryCode(const QString& code, const QString& department);
    bool AddExamByCode(const QString& code);
    bool AddSupplyItem(const QString& code, const QString& location);
    bool IsExamAlreadySelected(int row, const QString& code, const QString& department) const;
    // A refused code: the line keeps no price of an item it no longer names.
    void clearLinePricing();
    void ComputeLineAmount();
    void InitMarkUps();
    void cmdFilm_Click();
    void InitSuppliesGrid();
    void LoadBuildSupplies(const QString& examCode, const QString& revenueID, int examRow);
    void ClearExamSupplies(int examRow);
    QString cell(int col) const;
    void setCell(int col, const QString& text);

    std::unique_ptr<charging::ChargeGrid> gridHolder_;
    charging::ChargeGrid* grid_ = nullptr;
    std::unique_ptr<charging::GridLines> lines_;
    // The receivable variant; a line whose price or quantity is still to be
    // typed (a doctor's fee as entered) waits for it.
    static charging::MarkUpVariant markUpVariant();
    charging::MarkUpEngine engine_{markUpVariant()};
    bool activated_ = false; // the first activation's steps have run
    bool closing_ = false;
    QString RateClass_, EntryDeptCode, lastNumber_;
    QString loadedAdmNo_; // the admission whose details the boxes hold
    int lastSupplyRow_ = 0;

    grid::FlexGrid *grdTable = nullptr, *grdSupplies = nullptr;
    QGroupBox *fraExams = nullptr, *fraDiagnosis = nullptr, *fraSupplies = nullptr, *frmAddInfo = nullptr;
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtBirth = nullptr, *txtAge = nullptr,
              *txtHouse = nullptr, *txtBarangay = nullptr, *txtTown = nullptr, *txtAdmNo = nullptr, *txtOPDNo = nullptr,
              *txtRoomNo = nullptr, *txtHospNo = nullptr, *txtORNo = nullptr, *txtDoctorID = nullptr,
              *txtDoctor = nullptr, *txtReason = nullptr, *txtSurgical = nullptr, *txtDiagnosis = nullptr,
              *txtTotal = nullptr;
    QLineEdit *txtMedia = nullptr, *txtCreatinine = nullptr, *txtEKG = nullptr, *txtOximeter = nullptr,
              *txtParticular = nullptr, *txtRelevant = nullptr, *txtPrecaution = nullptr;
    std::array<QRadioButton*, 2> optSex{};
    std::array<QRadioButton*, 6> optCivil{};
    QCheckBox *chkStat = nullptr, *chkERPatient = nullptr, *chkHoliday = nullptr, *chkPortable = nullptr;
    QLabel *lblRequestCaption = nullptr, *lblChargeType = nullptr;
    // "Additional Diagnosis": opens and closes the CT additional information.
    QPushButton* lblOpenAddInfo = nullptr;
    QFrame *Shape1 = nullptr, *Shape2 = nullptr;
    QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr, *cmdDoctor = nullptr;
    // The patient's file number of the section (shown with file-number entry on).
    QLabel* lblFileNumber = nullptr;
    QLineEdit* txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr, *CmdNewFileNo = nullptr, *cmdSaveFileNum = nullptr;
    std::unique_ptr<charging::FileNumberPanel> fileNumbers_;
    // The result e-mail addresses (shown with the e-mail details setting on):
    // the patient's stored ones at the hand-over; a save charging the e-mail
    // fee asks for one when there is none.
    QPushButton* cmdEmailDetails = nullptr;
    std::unique_ptr<charging::EmailPanel> email_;
};

} // namespace receivables
