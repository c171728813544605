#pragma once
// Printing a result: the public entry points the result window and the
// work-list call. The module does not know the result window: the window
// hands over its values as a ResultForm and owns one ResultSections (the
// twelve section boxes of the own layout).
//
//   printing::ResultSections sections;            // once per window (loads the logos)
//   printing::ResultForm f = valuesOfTheWindow();
//   printing::Preview(f, sections);               // the "Previe&w" command
//   printing::DraftPrint(f, state, sections, hooks);   // "Draft && &Print" (checks, draft save, then Preview)
//   printing::VerifyPrintFileCheck(f);            // Verify & Print's check before ValidateResult
//   printing::PrintVersion(f);                    // "Print Result" of a version
//   printing::PrintAfterVerify(f, sections, actingUser);   // Verify & Print, after the save
//   printing::DirectPrintVerify(f, hooks);        // "Direct Print/Verif&y"
//   printing::PrintResult(refNum, hospNum, userID, revenueID, requestNum);  // own layout on paper
//   printing::EmailResultPdf(gtype, hospNum, requestNum, idNum, released);  // the work-list's e-mail
//
// Every function runs on the GUI thread. Failures of the database or the
// report engine reach the caller as exceptions (db::Error, report::Error)
// unless the function says it reports them itself; the caller runs it under
// the window kit's guarded action.
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace richtext {
class RichTextBox;
}

namespace printing {

// The result window's values that printing reads (its controls and fields).
struct ResultForm {
    QString txtTransNo, txtTransNum, txtHospNo, txtAdmNo; // request, copy of it, hospital number, ID number
    QString txtSname, txtFname, txtMname; // patient's last, first and middle name
    bool male = true; // first button of optSex
    QString txtDoctorID; // the requesting doctor's code ("0": a doctor not on file)
    QString txtAge, txtTest, txtDoctor, txtRoomNo, txtAddress, txtTelNum, txtFileNo, txtControlNum;
    QString txtTransDate; // request date as the box shows it
    QString txtNumcase; // case number
    QDateTime examDate; // dtpExamDate; invalid when empty
    QString interpretationRtf; // the editor's rich text
    QString txtRadio, txtRadioID, txtRadio2, txtRadioID2, txtRadio3, txtRadioID3, txtRadio4, txtRadioID4;
    QString txtRadTechID;
    QString propRevenueID, propGType, propRequestnum, PropRequestStatus;
    QString SelectedVersion, ResultEquipment, CivilStatusCode, PatientBirthDate, TranscribedByID;
    QString VerifierEmployeeCode;
};

// The twelve section boxes of the own layout, in their fixed order: the body
// (index 0, the interpretation) and RichTextBox2 to RichTextBox12 (index 1 to
// 11). Made hidden; the constructor loads the two logo sections for the
// site, as the result window does when it opens.
class ResultSections {
public:
    ResultSections();
    ~ResultSections();
    ResultSections(const ResultSections&) = delete;
    ResultSections& operator=(const ResultSections&) = delete;

    enum Box { Body = 0, H, F1, F2, F3, F4, F5, F6, HP1, HP2, HPL1, HPL2, Count };
    richtext::RichTextBox* box(int index) const { return boxes_[index].get(); }
    // RichTextBox2 ... RichTextBox12 by their number (2 to 12).
    richtext::RichTextBox* RichTextBox(int number) const { return boxes_[number - 1].get(); }

private:
    std::array<std::unique_ptr<richtext::RichTextBox>, Count> boxes_;
};

// The margins both callers pass, twips.
inline constexpr int kMargin = 1400;

// ---- Work table and report paths -------------------------------------------------------
// Who fills the work table and how: the user key (argument 18 and the
// deletion), the version (21), the case number (29, absent when not set) and
// whether argument 13 is the doctor's specialization (site ARLO, preview and verify).
struct WorkTableFill {
    QString user;
    QString version;
    std::optional<QString> caseNumber;
    bool specializationAsRadiologist = false;
};
// The requesting doctor and the radiologist as every print and the e-mail
// write them into the work table: "name, M.D." (empty without a name) and
// "name, title" (or, with `specialization`, the doctor's specialization).
QString RequestingDoctorText(const QString& doctor);
QString RadiologistText(const QString& name, const QString& doctorID, bool specialization);
// One fill of the work table, a print job of its own: its key names the
// job's rows (the result report reads those only), and the job ends when the
// handle goes (its rows then stay as the user's earlier rows of the visit).
class WorkRowsJob {
public:
    WorkRowsJob() = default;
    explicit WorkRowsJob(QString key) : key_(std::move(key)) {}
    WorkRowsJob(WorkRowsJob&& o) noexcept : key_(std::exchange(o.key_, QString())) {}
    WorkRowsJob& operator=(WorkRowsJob&& o) noexcept;
    WorkRowsJob(const WorkRowsJob&) = delete;
    WorkRowsJob& operator=(const WorkRowsJob&) = delete;
    ~WorkRowsJob() { end(); }
    const QString& key() const { return key_; }
    // Ends the job now (a failure leaves its rows held for a day at most).
    void end() noexcept;

private:
    QString key_;
};
// Replaces the user's earlier rows of the visit with one row from the form
// (rows of another print or e-mail still running stay), in one transaction.
WorkRowsJob FillPrintWorkTable(const ResultForm& f, const WorkTableFill& how);

// "PRINTRESULT", "VIEWRESULTONLY" or empty, and the viewer caption.
struct PrintKind {
    QString type, caption;
};
PrintKind ResultPrintKind(const ResultForm& f);

// Prints or shows Reports/RadioResult.rpt for the form's request from the work table.
// Reports its own failures; false when nothing was put out.
bool PrintResultCrystal(const ResultForm& f, const QString& actingUser, const WorkRowsJob& job);
// The result document itself, as printed and as e-mailed: opens
// Reports/RadioResult.rpt (a site's customised copy first) over the work rows
// of `userKey` for the form's visit (the job's rows only, where the template
// takes the job), with its signature subreports, into common::CrystalReport.
// False (after the message) when the template is missing. Throws what the
// report engine throws.
bool PrepareResultDocument(const ResultForm& f, const QString& userKey, const WorkRowsJob& job);
// Prints or shows Reports/RadioResult_Formatted.rpt (one output path, by the print kind).
// Reports its own failures; false when nothing was put out.
bool PrintResultFormatted(const ResultForm& f);
// The employee's name (FullName) or initials; the employee code itself when
// the employee is unknown; empty for an empty code.
QString GetSignatoryName(const QString& EmployeeID, bool FullName);

// ---- Own layout ------------------------------------------------------------------------
// The "Previe&w" command: fills the work table as the logged-in user, writes
// the audit row and follows the print layout mode (the preview window for
// mode 3). Reports its own failures with "@Ref_cmdPrint1_only. ".
void Preview(const ResultForm& f, ResultSections& sections);
// Prints the own layout of the work-table row (request, hospital number,
// user) on the printer; the department and request key the layout row.
// Returns true when the job was handed to the printer; a missing row, a
// missing layout or a printer failure is reported and gives false.
bool PrintResult(const QString& RefNum, const QString& HospNum, const QString& UserID, const QString& RevenueID,
                 const QString& RequestNum);
// Template sections (print layout mode 2): preview (ForPrint false) or print.
// Returns false when there was no template row or the print failed (reported).
bool PrintResultSP(ResultSections& sections, const QString& RefNum, const QString& HospNum, const QString& UserID,
                   bool ForPrint, const QString& RevenueID, const QString& RequestNum);

// ---- Print commands --------------------------------------------------------------------
// What "Draft && &Print" needs of the result window.
struct DraftPrintHooks {
    std::function<QString()> editorPlainText; // the editor's plain text
    std::function<void()> saveNewResult; // SaveNewResult (status "X")
    std::function<void()> saveRetrievedResult; // SaveRetrievedResult as a draft
    // The question when the request was drafted meanwhile (naming who and
    // when); none: "Result has already been drafted.", two line breaks, "Proceed on drafting?".
    std::function<QString()> draftedMeanwhileQuestion;
    std::function<void()> openRadiologistPicker; // cmdRadiologist_Click
    std::function<void()> openTechPicker; // cmdRadCode_Click, then the focus on txtRadTech
    std::function<bool()> verifyAdministrator; // VerifyAdministrator; sets session().VerifiedEmployeeID
    std::function<void()> loadAutoSearchSetting; // LoadAutoSearchSetting
    std::function<void()> closeWindow;
};
// The window's values Draft & Print reads and changes besides the form.
struct DraftState {
    QString txtRadiologist, txtRadTech; // the name fields as shown
    QString savedResultText; // the plain text as loaded or last saved
    QString actingUser; // set before the save hooks run: who saves
    bool detailsChanged = false; // the staff, a date or the file number changed since loaded or last saved
};
// The whole "Draft && &Print" command: its checks and questions, the draft
// save, the audit and activity rows, then the Preview command. The form's
// PropRequestStatus, txtRadio and txtRadTechID and the state's
// savedResultText come back changed as the window must show them. Returns
// true when the draft was saved (the window is then closed through the hook).
bool DraftPrint(ResultForm& f, DraftState& state, ResultSections& sections, const DraftPrintHooks& hooks);
// The check of "Verify && &Print" before the result checks: at site KEDRO a
// CT or X-ray result needs its file number. False (after the message) stops.
bool VerifyPrintFileCheck(const ResultForm& f);

// "Print Result" of the version chosen in the versions grid (after the
// window cleared its verifier code). Reports failures with "@Ref_cmdPrintVersion. ".
void PrintVersion(const ResultForm& f);
// The print part of Verify & Print, after the verified save: the acting user
// is the one the verification confirmed. False when a reported failure put nothing out.
// Writes no audit row: the verification audits its print itself.
bool PrintAfterVerify(const ResultForm& f, ResultSections& sections, const QString& actingUser);

// What "Direct Print/Verif&y" needs of the result window.
struct DirectPrintHooks {
    std::function<bool(ResultForm&)>
        verifyThumbPrint; // VerifyThumbPrint; puts the verified person into VerifierEmployeeCode
    std::function<void()> saveRetrievedResult; // SaveRetrievedResult with SaveAsVerified set
    std::function<void()> loadPatientBirthDate; // refreshes the form's PatientBirthDate
};
// The whole command; returns true when the result was saved and printed.
bool DirectPrintVerify(ResultForm& f, const DirectPrintHooks& hooks);

// ---- E-mail ----------------------------------------------------------------------------
// The result window's values of a stored result (revenue code, section
// number, request and hospital numbers), as the window loads them to print
// it; empty when the request cannot be loaded. The result window installs it.
using ResultFormLoader = std::function<std::optional<ResultForm>(const QString& revenueID, const QString& gType,
                                                                 const QString& requestNum, const QString& hospNum)>;
void setResultFormLoader(ResultFormLoader loader);

// The line the e-mail adds to the defaults message when no sender is set.
inline constexpr const char* kNoSenderHint =
    "\n\nNo sender address is set: fill numbered setting 18 (\"Vizivedur Setup\", tab \"Other Features "
    "Available\"), or mail/Sender in the site configuration file.";

// Sends the verified result to the patient's addresses as a PDF attachment
// and then marks it released ('1' with an e-mail charge, '2' without), only
// when the mail server accepted the message. The PDF is the printed document
// (PrepareResultDocument over the result window's values of the request,
// under the work-row key "AdminEmail"). Reports every failure itself; returns
// true when the message was sent.
bool EmailResultPdf(const QString& InquiryKey, const QString& HospNum, const QString& RequestNum, const QString& IdNum,
                    bool Released);
// Removes the result PDFs of the user's data folder that no running send
// holds: those of sends killed before they removed their file. The program's
// start and every send call it; a running send's file (of this or another
// process on the same data folder) stays.
void RemoveLeftResultPdfs();
// True once an e-mail of the request's result was sent (a print does not
// count, though it marks the result released too).
bool ResultEmailed(const QString& revenueID, const QString& requestNum, const QString& hospNum);

} // namespace printing
