#pragma once
// The result window: one request of the department, its patient and the
// result (interpretation) in the rich-text editor, the staff of the exam, the
// supplies and films used, previous results and templates.
//
// OPENER'S CONTRACT (the work-list's select and release commands):
//
//   auto* w = new results::frmResultEntry;      // one new window per request
//   w->propRequestnum    = row's request number;
//   w->propRevenueID     = row's revenue code (the request's own section);
//   w->propGType         = the section's group type ("1".."7");
//   w->PropHospNum       = row's hospital number;
//   w->PropRequestStatus = row's status letter ("X" no result yet; empty:
//                          decided at opening);
//   w->PropProcedureDate = PACS study date "mm/dd/yyyy", or empty;
//   w->OpenRequest();                           // loads, then shows modeless
//
// The window owns itself once opened: it is deleted when the user closes it
// (or when opening stops: request not found, a failed load). Several windows
// may be open at once, each on its own request; each reads its section's
// tables from propRevenueID and copies the department set-up at opening, and
// no window changes the session's department. The opener may switch the
// session's department to the request's (so that the set-up row copied is the
// request's) before calling OpenRequest.
//
// "&Draft" (F5) stores a draft and closes the window. "&Verify" (F3) and
// "Verify && &Print" (F4) check the result and prove the verifier
// (ValidateResult), then store it as verified (ContinueVerifyPrint): each
// save is one transaction, and a failed save leaves the window open with its
// text. "Preview", "Draft && &Print", "Verify && &Print" and a version's
// "Print Result" print through the result-printing module.
#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <common/Form.h>

#include <db/recordset.h>
#include <platform/devices/fingerprint.h>
#include <session/deptsetup.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QScrollArea;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace grid {
class FlexGrid;
}
namespace richtext {
class RichTextBox;
}
namespace calls {
struct FirstResultArgs;
struct StoredResultArgs;
struct PacsUrlArgs;
} // namespace calls
namespace printing {
struct ResultForm;
class ResultSections;
}

namespace results {

struct ResultSave;
class frmPrevious;

// A floating panel of a window whose controls are made the first time the
// panel is shown or code reaches one of them (most openings never show it).
class PanelFrame : public QFrame {
public:
    PanelFrame(QWidget* parent, std::function<void()> build) : QFrame(parent), build_(std::move(build)) {}
    // Makes the panel's controls, once.
    void make() {
        if (auto build = std::exchange(build_, {})) build();
    }
    void setVisible(bool visible) override {
        if (visible) make();
        QFrame::setVisible(visible);
    }

private:
    std::function<void()> build_;
};

// A control of a PanelFrame: reaching it makes the panel's controls; from then
// on it is a plain pointer. The panel's build assigns every control of the
// panel before it uses any.
template <class T> class PanelControl {
public:
    explicit PanelControl(PanelFrame* const& panel) : panel_(panel) {}
    PanelControl(const PanelControl&) = delete;
    PanelControl& operator=(const PanelControl&) = delete;
    PanelControl& operator=(T* control) {
        control_ = control;
        return *this;
    }
    T* get() const {
        if (!control_) panel_->make();
        return control_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    // Whether the panel's controls were made (without making them).
    bool made() const { return control_ != nullptr; }

private:
    PanelFrame* const& panel_;
    T* control_ = nullptr;
};

class frmResultEntry : public common::Form {
    Q_OBJECT

public:
    frmResultEntry();
    ~frmResultEntry() override;

    // ---- Request properties: set before OpenRequest ----
    QString propRevenueID, propGType, propRequestnum, PropHospNum, PropRequestStatus, PropProcedureDate;

    // Runs the opening (load sequence) and shows the window modeless. Returns
    // false when the opening stopped and the window is gone (deleted later).
    bool OpenRequest();
    // The values the window prints for a stored result, loaded as the window
    // loads the request but never shown (the result e-mail renders its PDF from them).
    static std::optional<printing::ResultForm> StoredForm(const QString& revenueID, const QString& gType,
                                                          const QString& requestNum, const QString& hospNum);
    // The windows open now (for the main window's timer rule and tests).
    static QList<frmResultEntry*> openWindows();

    // ---- Window values the opening leaves (read by the other commands) ----
    QString ExamID, RequestRefNum, InstrumentCode, LoadedInterpretation, TranscribedByID, VerifyByID, ResultCode,
        LoadedFileNum, PatientCivilStatus, PatientBirthDateText;
    int EditCount = 0;
    // The section of the request (from propRevenueID, not the session's).
    QString SectionKeyword() const { return sectionKeyword_; }
    QString SectionName() const { return sectionName_; }

    // ---- Public members of the window ----
    void LoadAutoSearchSetting();
    void LoadNewLayout();
    // The request's clinical history into the empty boxes, from the opening's reading.
    void LoadHistory(const db::Recordset& opening);
    QString GetRevenue(const QString& GType);
    QString GetMammogramNum(const QString& HospNum);
    void LoadPatientBirthDate();
    void GetPatientAge();
    QString GetDocID(const QString& EmployeeID);
    QString GetFindings(const QString& IdNum);
    QString GetRemarks(const QString& IdNum);
    void ShowPrevious();
    void ShowNormalTemplates();
    void ShowCodedTemplates();
    // Formats the template list: bold headings, the first row current, the
    // description and code columns' widths.
    void ShowTemplateGrid();
    void LoadTemplateText();
    void InitSuppliesGrid();
    void LoadSupplies(const QString& ExamCode, const QString& RevenueID, const QString& SourceFlag);
    void ChargeSupplies(const QString& ReferenceNumber, const QString& ExamCode);
    void Init_DoctorsGrid();
    int LoadedSupplyRows() const { return loadedSupplyRows_; }

    // ---- Films ----
    // The mode of AdjustFilmsUsed: 1 adjusts the films used or wasted of a
    // request the user picks; any other value opens the film inventory of the
    // open request ("Films Used" sets 2).
    int FilmAdjustOrWaste = 0;
    void AdjustFilmsUsed();

    // ---- Verification ----
    bool VerifyOnSave = false, PendingVerify = false, PendingPrint = false;
    // The version on display in the version panel, "" when none.
    QString SelectedVersion;
    // The checks before verification, the proof of the verifier and the
    // verification sequence; a refusal shows its message and stores nothing.
    void ValidateResult();
    // Stores the result as verified (after the reason of edit, when one is
    // due), prints it when asked and closes the window. False when it stopped
    // before the end: the reason panel is shown, or the save failed (reported;
    // the window keeps its text, status and pending choices).
    bool ContinueVerifyPrint(bool& Verify, bool& Print);
    // The fingerprint dialog: true when it accepted a finger; VerifyByID is
    // then the employee it accepted.
    bool VerifyThumbPrint();
    // True when the employee may verify results of the department with that
    // password (both trimmed).
    bool GetPassword(const QString& EmployeeID, const QString& Password);
    // Whether the logged-in user may verify the open result: the user's code
    // (the code the user's fingers are enrolled under when the department
    // verifies by fingerprint) must be given; where only radiologists verify,
    // the result must be stored and either have no first reader or be read
    // by the user (the code itself or the user's doctor code as first or
    // second reader). A database failure is reported and answers false.
    bool VerifiedFingerPrint();
    // The hidden reader panel's reader (no step of the window shows the
    // panel): OpenFP takes the first attached reader, SubscribeFP listens to
    // it and keeps it waiting for a finger of the code typed in the panel; an
    // accepted finger continues the pending verification or print as the
    // finger's owner.
    void OpenFP();
    void SubscribeFP();
    devices::FingerprintReader* reader() const { return curdev; }
    // True when the stored edit count does not exceed the department's limit.
    bool CheckWithEditCount();
    QString GetReasonCategories(bool Flag) const;
    void SetReasonCategories(const QString& Flags);
    // The window's values as the result printing reads them.
    printing::ResultForm resultForm() const;
    // A template picked in the template search: three line breaks after the
    // text already there, then the template (rich text or plain), and its
    // code kept as the result's. False (with the message shown) when the
    // result cannot be changed in this window.
    bool InsertInterpretation(const QString& code, const QString& text);

    // The work-list's reload, called after a draft or verification when the
    // user's auto-search setting is on; set by the work-list.
    static void setWorkListSearch(std::function<void()> search);
    // The shortcut-keys window on the tab given, shown by F1; set by the main window.
    static void setHelpWindow(std::function<void(int tab)> show);
    // The film dialogs of the films inventory, each shown modally for a
    // request; set by the main window. usedEntry gives the eight counts the
    // user saved, nothing when the dialog was closed without saving.
    struct FilmWindows {
        std::function<void(const QString& request)> inventory;
        std::function<std::optional<std::array<int, 8>>(const QString& request)> usedEntry;
        std::function<void(const QString& request)> wasteEntry;
        std::function<void(const QString& request, const QString& gtype, const QString& deptForm)> released;
    };
    static void setFilmWindows(FilmWindows windows);

protected:
    bool QueryClose() override;
    void closeEvent(QCloseEvent* e) override;
    // Escape does not close the window (only "Close" and the title bar do).
    void reject() override {}
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- Opening ----
    void buildControls();
    void build() override;
    bool loadRequest();
    db::Recordset readOpening();
    // The opening's steps, each from the opening's one reading (readOpening).
    void loadExistingResult(const db::Recordset& opening);
    void loadPatient(const db::Recordset& opening);
    void loadTechnologist(const db::Recordset& opening);
    void defaultRadiologist(const db::Recordset& opening);
    // The radiologist's slot: his code, and his name as the printed result
    // names him (common::DoctorPrintName) in the hidden and the shown box;
    // the opening gives the name it read with its row (no statement).
    void showRadiologist(const QString& code, const QString& name,
                         const std::optional<QVariant>& printedName = std::nullopt);
    void loadClassification(const db::Recordset& opening);
    void LoadRequestDetails(const QString& RequestNum);
    // The verify rights of the user (as the opening read them, else read now).
    void LoadVerifyRights(const std::optional<QString>& readAccess = std::nullopt);
    void placePanels();
    void layoutRulesL1();
    void layoutRulesD1();
    void layoutRulesStep22();
    void layoutRulesStep23();
    void layoutRulesStep26();
    void commandRulesC1toC3();
    void commandRulesC4toC6();
    bool isVerified();
    // ---- Closing and keys ----
    void Form_Unload() override;
    void Form_KeyDown(int keyCode, int shift);
    // ---- Staff ----
    void cmdRadiologist_Click();
    void cmdRadio2_Click();
    void cmdRadio3_Click();
    void cmdEncoder_Click();
    void cmdRadio4_Click();
    void cmdRadCode_Click();
    void cmdPhysician_Click();
    void pickStaffList(const QString& title, QLineEdit* nameBox, bool show);
    void chooseDoctorRow();
    void connectStaff();
    // ---- Panels, tools ----
    void cmdSupplies_Click();
    void grdSupplies_EnterCell();
    void txtEntry_KeyPress(int& keyAscii);
    void MoveToNextSupplyCell();
    bool LookUpSupplyCell(const QString& Text, const QString& Department);
    bool ValidateSupplyRevenue(const QString& Text);
    bool LookUpSupplyItem(const QString& Text, const QString& Location);
    void txtRevenueID_GotFocus();
    void openSupplyEditor();
    void cmdPreviousresult_Click();
    void cmdDraftHistory_Click();
    void previousOption(const QString& code);
    void grdList_DblClick();
    void grdInterpretations_DblClick();
    void grdInterpretations_KeyDown(int& keyCode, int shift);
    QString templateSex() const;
    db::Recordset codedTemplates() const;
    void showTemplatePanel(const QString& heading);
    void cmdViewImages_Click();
    void imgNoteFromPacs_Click();
    calls::PacsUrlArgs pacsArgs(const QString& mode, const QString& last) const;
    void cmdInsertImage_Click();
    void connectPanels();
    void connectFileNumbers();
    void connectSave();
    void cmdSave_Click();
    QStringList fileNumberArgs(bool firstResult) const;
    bool fileNumberTaken(const QStringList& fileNumArgs);
    QString fileNumberConflict(const QStringList& fileNumArgs);
    void storeDraftForPrint(bool firstResult, const QString& acting);
    bool fileNumberProposed(const QStringList& fileNumArgs) const;
    // The save arguments; acting: the acting employee of the save.
    calls::FirstResultArgs newResultArgs(const QString& acting) const;
    calls::StoredResultArgs storedResultArgs(const QString& acting) const;
    QString examDateText() const;
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void Generate_NewFileNo();
    void cmdOk_Click();
    void hidePopupsOnMove(QObject* watched);
    // ---- Verification, versions, reason of edit ----
    void cmdFilms_Click();
    void cmdFilmsReleased_Click();
    void connectPrint();
    void connectVersionPrint(); // the version panel's "Print Result"
    bool storeDraft();
    void cmdPrint_Click();
    void cmdDirectPrintVerify_Click();
    printing::ResultSections& printSections();
    void buildVerification();
    void connectVerify();
    void cmdSaveVerify_Click();
    void cmdPrintVerify_Click();
    bool passwordProof();
    bool verifierMayVerify();
    // The acting employee of the verification in progress (set by
    // ValidateResult once the verifier is proven; the reason-of-edit panel
    // continues with it); empty outside one: the logged-in user then.
    QString verifyActing_;
    QString verifyActing() const;
    bool SaveNewResult(const QString& auditText);
    bool SaveRetrievedResult(const QString& auditText);
    void showPanelCentred(QWidget* panel);
    void imgSaveReasonEdit_Click();
    void Image12_Click();
    void chkOthers_Click();
    void txtOtherCategory_Validate();
    void clearReason();
    void LoadVersionList();
    void showVersionList(const db::Recordset& versions);
    void SetVersionColumnWidths();
    void cmdView_Click();
    void grdVersions_DblClick();
    void cmdCloseVersion_Click();
    void imgClosePrevious_Click();
    // ---- Reader panel, PACS log-in panel (hidden by the layout) ----
    void buildReaderPanel();
    void buildPacsLogInPanel();
    void txtUserid_KeyDown(int keyCode);
    void txtUserid_KeyPress();
    // The reader's events and the panel's verification of one scan.
    void op_DevConnected();
    void op_DevDisconnected();
    void op_Done(const devices::FingerprintTemplate& pTemplate);
    void op_Error();
    void op_SampleQuality(int Quality);
    void op_SampleReady(const devices::FingerprintSample& pSample);
    void curdev_SampleAcquired(const devices::FingerprintSample& pRawSample);
    void doVerifyFinger();
    void doExtractFeatures(long Ttype);
    void VerifyFingerPrint();
    // Keeps the reader waiting with the templates of the typed code.
    void armReader();
    void releaseReader();
    void handToResultLibrary();
    devices::FingerprintReader* curdev = nullptr;
    devices::EnrollmentOperation* op = nullptr;
    std::optional<devices::FingerprintSample> Sample; // converted, until extraction
    std::optional<devices::FingerprintSample> verifyTemplate_; // features of this scan
    devices::FingerprintTemplate registeredTemplate_;
    bool fingerAccepted_ = false;
    void cmdOkPACS_Click();
    // The hospital's out-patient password was typed into the reader panel.
    bool OPDPasswordAccepted = false;
    // The workstation's viewer address, read by the PACS log-in panel.
    QString pacsUrl_;

    // ---- State ----
    QString sectionKeyword_, sectionName_;
    DeptSetupRow setup_; // the department set-up as it was at opening
    bool existingRow_ = false; // the stored result row was found (E3)
    // The room as the paper prints it, read with the opening's row for its
    // request, patient and stored room: the layout shows it without a
    // statement when the window holds those.
    struct PrintedRoomRead {
        QString requestNum, hospNum, roomID, printed;
    };
    std::optional<PrintedRoomRead> printedRoomRead_;
    bool loading_ = false; // loadRequest is running
    std::optional<bool> verifiedAtOpening_; // the verified state as the running opening read it
    bool loadedVerified_ = false; // the result was verified when the window loaded it
    bool loadStopped_ = false;
    bool examDateNull_ = true;
    int loadedSupplyRows_ = 0;
    std::array<bool, 9> supplyColLocked_{}, supplyColLookup_{};
    std::array<int, 9> supplyColInputKind_{};
    QString PreviousResultsFilter;
    QString proposedFileNo_;
    std::unique_ptr<printing::ResultSections> printSections_;
    QPointer<QWidget> dragging_; // the panel held down by the mouse
    QString loadedPlain_; // the plain text as loaded or last saved   // the number "*New" proposed last
    QString closingBaseline_; // the plain text as opened or last stored: closing asks before dropping a change
    QStringList detailsBaseline_; // storedDetails() as opened or last stored
    // The stored result this window stores over: its stamp's version as
    // loaded or last stored here; -1 when it loaded none.
    qlonglong loadedVersion_ = -1;
    // A save of this window's result: its request, section, the stamp loaded,
    // the result's arguments for the acting employee and the file number to
    // store with it.
    ResultSave newSave(bool firstResult, const QString& acting) const;
    bool reportChangedSinceStored() const;
    // What a save stores besides the report, as the window holds it: the
    // staff (each slot's code, none when its name box is empty), the
    // requesting doctor, the file number and the dates.
    QStringList storedDetails() const;
    bool detailsChangedSinceStored() const { return storedDetails() != detailsBaseline_; }
    void markReportStored();

    // ---- Controls (object names as the window's parts name them; tests find them by name) ----
    QWidget *picHidden = nullptr, *pctEntry = nullptr, *Picture2 = nullptr, *pctButtons = nullptr, *Shape1 = nullptr;
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtHospNo = nullptr, *txtAdmNo = nullptr,
              *txtAdmDate = nullptr, *txtRoomNo = nullptr, *txtTransNo = nullptr, *txtTransDate = nullptr,
              *txtBirth = nullptr, *txtAge = nullptr, *txtTest = nullptr, *txtDoctorID = nullptr, *txtDoctor = nullptr,
              *txtControlNum = nullptr, *txtAddress = nullptr, *txtRadio = nullptr, *txtTelNum = nullptr;
    QRadioButton *optSex_0 = nullptr, *optSex_1 = nullptr;
    QLineEdit *txtPatientName = nullptr, *txtHospitalNo = nullptr, *txtRefPhysician = nullptr,
              *txtPatientAddress = nullptr, *txtIDNum = nullptr, *txtRoomNum = nullptr, *txtAgeSex = nullptr,
              *txtRadiologist = nullptr, *txtDateVerified = nullptr, *txtTransNum = nullptr, *txtProcedure = nullptr,
              *txtReason = nullptr, *txtSurgical = nullptr, *txtAdmDiagnosis = nullptr, *txtPayService = nullptr,
              *txtNumcase = nullptr, *txtGetRemarks = nullptr, *txtFileNo = nullptr, *txtInterpretationCode = nullptr,
              *txtOtherCategory = nullptr;
    QDateTimeEdit *dtpExamDate = nullptr, *dtpResultDate = nullptr;
    // Staff slots.
    QLineEdit *txtRadioID = nullptr, *txtRadioID2 = nullptr, *txtRadio2 = nullptr, *txtRadioID3 = nullptr,
              *txtRadio3 = nullptr, *txtRadioID4 = nullptr, *txtRadio4 = nullptr, *txtRadTechID = nullptr,
              *txtRadTech = nullptr, *txtPhysicianID = nullptr;
    QPushButton *cmdRadiologist = nullptr, *cmdRadio2 = nullptr, *cmdRadio3 = nullptr, *cmdEncoder = nullptr,
                *cmdRadio4 = nullptr, *cmdRadCode = nullptr, *cmdPhysician = nullptr;
    QLabel *Label15 = nullptr, *Label9_3 = nullptr, *Label9_4 = nullptr, *Label9_5 = nullptr, *Label13 = nullptr,
           *Label3 = nullptr, *Label45 = nullptr, *imgNoteFromPacs = nullptr, *lblStatusTolmarine = nullptr,
           *lblLineBreaks = nullptr, *Label38 = nullptr, *lblPageNum = nullptr;
    QGroupBox *frmRemarks = nullptr, *fraFilenum = nullptr, *frmAdditionalRad = nullptr;
    QPushButton *cmdFileNum = nullptr, *CmdNewFileNo = nullptr, *cmdOk = nullptr;
    // Editor and tools.
    richtext::RichTextBox* txtInterpretation = nullptr;
    QWidget* tbrFormatting = nullptr;
    QToolButton* mnuFile = nullptr;
    QPushButton *Spellcheck = nullptr, *cmdInsert = nullptr, *cmdInsertImage = nullptr, *cmdDictate = nullptr;
    // Command bar.
    QPushButton *cmdSave = nullptr, *cmdPrint = nullptr, *cmdSaveVerify = nullptr, *cmdPrintVerify = nullptr,
                *cmdDirectPrintVerify = nullptr, *cmdPrint1 = nullptr, *cmdClose = nullptr, *cmdView = nullptr,
                *cmdPreviousresult = nullptr, *cmdDraftHistory = nullptr, *cmdFilms = nullptr,
                *cmdFilmsReleased = nullptr, *cmdCodedTemp = nullptr, *cmdNormalTemp = nullptr, *cmdCoded = nullptr,
                *cmdViewImages = nullptr, *cmdSupplies = nullptr, *cmdResultDetails = nullptr, *cmdOptions = nullptr;
    // Floating panels.
    QFrame *pctDiagnosis = nullptr, *pctToolTip = nullptr, *pctOptions = nullptr, *picPACSLogIn = nullptr,
           *pctFingerPrint = nullptr;
    // The list panels, whose controls are made when first needed.
    PanelFrame *picSupplies = nullptr, *pctDoctors = nullptr, *pctInterpretations = nullptr,
               *pctPreviousResults = nullptr, *pctPrevious = nullptr, *pctResultVersion = nullptr;
    // Reason of edit, reader and PACS log-in panels.
    QFrame* pctReasonEdit = nullptr;
    std::array<QCheckBox*, 4> chkClassification{};
    QCheckBox* chkOthers = nullptr;
    QLineEdit *txtReasonEdit = nullptr, *txtUserid = nullptr;
    QLabel *picSample = nullptr, *lblEvents = nullptr, *lblQuality = nullptr, *lblTemplateID = nullptr;
    QToolButton* Image1 = nullptr;
    QLineEdit *txtUserNamePACS = nullptr, *txtPasswordPACS = nullptr;
    QPushButton *cmdOkPACS = nullptr, *cmdCancelPACS = nullptr;
    QToolButton *imgSaveReasonEdit = nullptr, *Image12 = nullptr;
    QLineEdit *txtDiagnosis = nullptr, *txtSurgicalToolTip = nullptr;

    // The controls of the list panels.
    template <class T> using Part = PanelControl<T>;
    // The options panel: "Other Details", which has no action of its own, and
    // its close picture. Nothing of the window shows the panel.
    void buildOptionsPanel();
    void buildSuppliesPanel();
    void buildDoctorsPanel();
    void buildTemplatePanel();
    void buildPreviousResultsPanel();
    void buildVersionListPanel();
    void buildVersionPanel();
    // Every control of a panel made after the window's other controls sees
    // its keys first too, as they do.
    void watchPanel(QWidget* panel);
    // Supplies panel.
    Part<grid::FlexGrid> grdSupplies{picSupplies};
    Part<QLineEdit> txtEntry{picSupplies}, txtRevenueID{picSupplies};
    void layoutSuppliesGrid();
    // Staff pick list.
    Part<grid::FlexGrid> grdDoctors{pctDoctors};
    Part<QLabel> lblDoctors{pctDoctors};
    // Templates.
    Part<grid::FlexGrid> grdInterpretations{pctInterpretations};
    Part<QLineEdit> txtInterpretSearch{pctInterpretations};
    Part<QLabel> lblInterpretTitle{pctInterpretations};
    Part<richtext::RichTextBox> txtInterpretPreview{pctInterpretations};
    // Previous results.
    void layoutPreviousList();
    // The previous-results window open on this window's patient, if any.
    frmPrevious* patientsPreviousWindow() const;
    Part<grid::FlexGrid> grdList{pctPreviousResults};
    Part<QLineEdit> txtResultDate1{pctPreviousResults};
    Part<QLabel> lblReader1{pctPreviousResults};
    Part<richtext::RichTextBox> txtViewPrevInterpret{pctPreviousResults};
    Part<QTabWidget> SSTab1{pctPreviousResults};
    Part<QGroupBox> fraList{pctPreviousResults}, frmOLDFiles{pctPreviousResults};
    Part<QRadioButton> optAll{pctPreviousResults}, optXR{pctPreviousResults}, optUS{pctPreviousResults},
        optCT{pctPreviousResults}, OptMRI{pctPreviousResults}, optMammo{pctPreviousResults}, optNU{pctPreviousResults},
        optWC{pctPreviousResults};
    // The verified versions: the list (filled from versions_ when made) and one version.
    db::Recordset versions_;
    void fillVersionList();
    Part<grid::FlexGrid> grdVersions{pctPrevious};
    Part<QToolButton> imgClosePrevious{pctPrevious};
    Part<QLineEdit> txtVerifier{pctResultVersion}, txtDateVerification{pctResultVersion};
    Part<richtext::RichTextBox> txtPrevResult{pctResultVersion};
    Part<QPushButton> cmdPrintVersion{pctResultVersion}, cmdCloseVersion{pctResultVersion};
};

} // namespace results
