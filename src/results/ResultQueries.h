#pragma once
// The statements of the result window and its neighbours, one named function
// each. Every one throws db::Error on a database failure; the window action
// that called it reports it. A missing row gives the answer stated.
//
// The section a result belongs to is always the window's own (its revenue
// code or group type), never the session's current department: several result
// windows of different sections may be open at once.
#include <calls/resultargs.h>
#include <db/recordset.h>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>

namespace db {
class Dialect;
}

namespace results {

// The section keyword (tbVizivedurRevenues.Form: "XRAY", "CTSCAN", ...) and
// display name of a revenue code; empty when the code is unknown.
struct SectionInfo {
    QString revenueID, keyword, gtype, name;
};
// The sections are read once a session (sections change only in set-up).
SectionInfo SectionOf(const QString& RevenueID);
// The keyword of the section a group type or revenue code names: the
// revenue code's own, else the first section (by revenue code) of that
// group type; empty when none.
QString SectionKeywordOf(const QString& Key);
// Everything the result window's opening shows of a request, in one
// statement (spRadio_OpenResult): one row, none when the request is not the
// section's or was cancelled. EmployeeID: whose doctor record to read.
db::Recordset OpenResultRead(const QString& RevenueID, const QString& GType, const QString& RequestNum,
                             const QString& HospNum, const QString& EmployeeID);
// The result table of a section keyword (tbXRResult ... tbResultMaster).
QString ResultTableOf(const QString& keyword);

// ---- Opening a request -------------------------------------------------------
// A results row exists for the request in the section (status "Y" vs "X").
bool HasResultsRow(const QString& RequestNum, const QString& RevenueID);
db::Recordset InquiryInterpret(const QString& GType, const QString& TransNo, const QString& HospNum);
// One row (Count, instrumentcode) or none.
db::Recordset EditCountRow(const QString& RequestNum, const QString& RevenueID);
// The stored result's edit count for the verification check: `error` holds the
// database's description when the count cannot be read (nothing is thrown).
struct EditCountRead {
    bool found = false;
    int count = 0;
    QString error;
};
EditCountRead ReadEditCount(const QString& RequestNum, const QString& RevenueID);
db::Recordset InquiryResult(const QString& GType, const QString& TransNo);
// The technologist of the stored result (RadTech, RadTechName): its RadTech,
// else the transcriber when no doctor, else the requester of the request.
db::Recordset Technologist(const QString& keyword, const QString& TransNo);
// The professional requested for a request still pending: neither
// cancelled (the request's status "X") nor done (swfin "Y"); profID, Name.
db::Recordset RequestedProfessional(const QString& RevenueID, const QString& RequestNum);
// The technologist recorded for an exam of a charge reference by the
// departmental technologist list (RadTech, RadName), as site VX keeps it.
db::Recordset SiteTechnologist(const QString& RefNum, const QString& ItemID);
// MSSClassification (and NumCase when withNumCase) of the request.
db::Recordset Classification(const QString& RequestNum, const QString& RevenueID, const QString& HospNum,
                             bool withNumCase);

// A doctor by exact code: the code as stored and "First Middle Last"; false
// when no doctor has the code.
bool DoctorByCode(const QString& Code, QString& FoundCode, QString& Name);
// The same for several codes in one statement: by each code found (trimmed,
// as stored), its doctor's "First Middle Last"; codes of no doctor are absent.
QHash<QString, QString> DoctorsByCode(const QStringList& Codes);

// ---- Request and patient details ---------------------------------------------
db::Recordset LoadRequest(const QString& GType, const QString& RequestNum);
// The ward's remarks of the exam's nurse request, "" when none.
QString NurseRemarks(const QString& RevenueID, const QString& IdNum, const QString& ExamID);
db::Recordset PrintDiagnosis(const QString& TransNo, const QString& RevenueID);
// Birth date of the patient as "mm/dd/yyyy" (cash patients for numbers
// starting with "T"); empty when none.
QString PatientBirthDate(const QString& HospNum);
db::Recordset ViewAge(const QString& HospNum);
QString MammogramNum(const QString& HospNum);
// The room as the request's printed result gives it (spRadio_PrintedRoom):
// `RoomID`, else the request's own, its charges' or its admission's room,
// with its ward ("IP-A101 / NS1"); "" when none is known.
QString PrintedRoom(const QString& RequestNum, const QString& HospNum, const QString& RoomID);

// ---- Rights ---------------------------------------------------------------------
// The verify-rights Access text of an active user; "" when none.
QString VerifyAccess(const QString& EmployeeID);
// The revenue code of a group type; "" when none.
QString RevenueOfGType(const QString& GType);
// The doctor code of a user; "" when the user is no doctor.
QString DoctorIDOfUser(const QString& EmployeeID);
// The reading doctors of the request's stored result in the section (its
// keyword): the first (the result's radiologist) and the second (the
// section's co-radiologist), "" where none; nothing without a stored result.
struct ReadingDoctors {
    QString first, second;
};
std::optional<ReadingDoctors> ReadingDoctorsOf(const QString& RequestNum, const QString& RevenueID,
                                               const QString& keyword);
// Physical-examination findings status and remarks of an admission; "" when none.
QString XrayFindings(const QString& IdNum);
QString XrayFindingsNote(const QString& IdNum);
// One audit row (spBuild_LogUserUpdate) for the acting employee.
void AuditRow(const QString& SectionKeyword, const QString& Text);
// One audit row for the given employee.
void AuditRowOf(const QString& EmployeeID, const QString& SectionKeyword, const QString& Text);

// The earlier texts (drafts) of one request, and one of them with its text.
db::Recordset ResultHistory(const QString& RevenueID, const QString& HospNum, const QString& Kind,
                            const QString& RequestNum);
db::Recordset ResultHistoryEntry(const QString& RevenueID, const QString& HospNum, const QString& Key,
                                 const QString& RequestNum);

// ---- Previous results, templates ------------------------------------------------
db::Recordset ListPreviousResults(const QString& Section, const QString& HospNum);
db::Recordset PreviousResult(const QString& Section, const QString& HospNum, const QString& Mode, const QString& Key);
// The section's normal templates whose description holds the search text
// and that fit the exam (one for no exam, the exam's own, or one linked to
// it), the radiologist and the patient's sex ("M"/"F").
db::Recordset NormalTemplates(const QString& RevenueID, const QString& Search, const QString& ExamCode,
                              const QString& RadiologistID, const QString& Sex);
// The coded templates the database selects for a request: its section, the
// search text, the exam, the radiologist and the patient's sex ("M"/"F").
db::Recordset CodedTemplates(const QString& RevenueID, const QString& Search, const QString& ExamCode,
                             const QString& RadiologistID, const QString& Sex);
// The template text of a code in a section; none when the section has no such code.
db::Recordset TemplateText(const QString& Code, const QString& RevenueID);

// ---- Staff pick lists: (Code, Name) -----------------------------------------------
db::Recordset StaffPickList(const QString& Title, const QString& Text);

// ---- Supplies and films --------------------------------------------------------------
db::Recordset BuildSupplies(const QString& RevenueID, const QString& ExamCode);
// The supply revenue codes active for a section keyword (RevenueID, Revenue).
db::Recordset SupplyRevenues(const QString& keyword);
void UpdateFilmsUsed(const QString& GType, const QString& RequestNum, const std::array<int, 8>& Films);

// ---- PACS -----------------------------------------------------------------------------
QString StudyUID(const QString& HospNum, const QString& RequestNum, const QString& RevenueID);
// The viewer address the server builds from the arguments (the rows joined); "" when none.
QString GeneratePACSURL(const calls::PacsUrlArgs& Args);

// ---- File numbers of a section -------------------------------------------------------
struct FileNumberSeries {
    bool found = false;
    QString counter, prefix;
};
FileNumberSeries FileNumberSeriesOf(const QString& RevenueID);
// The hospital number holding a file number in the section; "" when none.
QString FileNumberHolder(const QString& RevenueID, const QString& FileNum);
// Stores the patient's file number of the section and, when advance, moves
// the section's series past it; one transaction.
void StoreFileNumber(const QString& RevenueID, const QString& FileNum, const QString& HospNum, const QString& LastName,
                     const QString& FirstName, const QString& MiddleName, bool advance);

// ---- Saving ------------------------------------------------------------------------------
// The stamp of a request's stored result: RowVersion changes with every store
// of its text (0 for a result stored before stamps were kept); -1 when the
// request has no stored result.
struct ResultStamp {
    qlonglong version = -1;
    QString savedBy; // who stored it last, by name (the code when not an employee); "" when unknown
    QDateTime savedAt; // when, at server time; invalid when unknown
};
ResultStamp StoredResultStamp(const QString& RequestNum, const QString& RevenueID);
// Who stored the result last and when: "<name> on mm/dd/yyyy hh:mm:ss"
// ("another user" when unknown; no date when unknown).
QString SavedByText(const ResultStamp& stamp);
// The question asked when a first result is saved while a draft of the
// request was stored meanwhile (by another window): "Result has already been
// drafted by <who> on <when>.", two line breaks, "Proceed on drafting?". The
// save that follows is refused: the window did not load that draft.
QString DraftedMeanwhileQuestion(const QString& RequestNum, const QString& RevenueID);

// A save refused because the stored result is no longer the one its window
// loaded; what() is the message for the user. Nothing was stored.
class ResultChanged : public std::runtime_error {
public:
    explicit ResultChanged(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// ---- Verification -----------------------------------------------------------------------
// True when the employee holds verification rights for the section (its
// group type is one of the sections of the user's verification-rights row,
// and the user is active).
bool MayVerifySection(const QString& EmployeeID, const QString& GType);

// One save of a result (a draft or a verification), in one transaction:
// first the check that the stored result is still the one the window loaded
// (loadedVersion, the stamp's version it loaded; -1: it loaded none), which
// throws ResultChanged and stores nothing otherwise; then the patient's file
// number when fileNumArgs is not empty (department, number, hospital number,
// names; with advanceFileNumber the section's file-number series moves past
// the stored number, one the series proposed), for a stored result the edit
// count (when verifying), the version row (when there is one: the text as
// stored before this save), the result (spRadio_SaveResult of firstArgs for a
// first result, else spRadio_SaveRetrieve of storedArgs), the verifier marks of the
// section's table (when verifying), and the audit row. The edit count is
// raised in the row the limit is read from and copied to the section's
// table; with editLimit >= 0 a stored count above the limit refuses the save
// (none returned, nothing written), so two windows can never raise the count
// past it. An empty audit text writes no audit row (the caller writes its
// own). The save's rows are held and written together just before its
// COMMIT (db::SaveScope): the save reads first (the request's row locked with
// the stored result's stamp, one statement; the result procedures' own
// reading), then draws the new stamp with the save's time in one statement.
// Returns the stamp's version of the stored result.
struct ResultSave {
    bool firstResult = false, verifying = false;
    QString requestNum, revenueID, keyword;
    qlonglong loadedVersion = -1;
    calls::FirstResultArgs firstArgs;
    calls::StoredResultArgs storedArgs;
    std::optional<calls::ResultVersionArgs> version;
    QStringList fileNumArgs;
    int editLimit = -1;
    bool advanceFileNumber = false;
    QString auditKeyword, auditText;
    QString auditEmployee; // who signs the audit row; empty: the acting employee
    // A draft: a result verified meanwhile refuses it (ResultVerified).
    bool refuseVerified = false;
    // The activity-log remark written with the save (none when empty).
    QString remarkEmployee, remark;
};
// A draft refused because the stored result is verified.
class ResultVerified : public std::runtime_error {
public:
    ResultVerified() : std::runtime_error("Request has already been verified. Please refresh list.") {}
};
std::optional<qlonglong> StoreResult(const ResultSave& save);
// StoreResult's locked reading of the request and its stored result.
QString LockedResultSql(const db::Dialect& d);
// The statements of the result window's opening and saves whose text
// depends on the session's section only, for the log-in to prepare ahead
// (shell/LogInStatements.h).
QStringList ResultStatements(const db::Dialect& d);
// Of them, the opening's reading of the session's current section (of its
// first when the current one is none of them); empty when it has none.
QString ResultOpeningSql(const db::Dialect& d);

// The verified versions of a request (Version, VerifyDate, VerifiedBy), and
// one of them (Version, VerifyDate, Interpretation, Resident, Reason,
// ReasonCategory, OtherCategory); none when the version does not exist.
db::Recordset ResultVersions(const QString& RequestNum, const QString& RevenueID);
db::Recordset ResultVersion(const QString& RequestNum, const QString& RevenueID, const QString& Version);

// ---- Deleting a wrong result ----------------------------------------------------------------
// The result of a request of that patient in the section: true when it exists.
bool HasResultOfPatient(const QString& RequestNum, const QString& RevenueID, const QString& HospNum);
// Deletes that one result (Radio_DeleteWrongResult) and writes the audit row
// for the employee, in one transaction; the number of results removed (0:
// nothing was removed and no audit row written).
int DeleteWrongResult(const QString& RequestNum, const QString& RevenueID, const QString& HospNum,
                      const QString& EmployeeID, const QString& Reason, const QString& AuditKeyword,
                      const QString& AuditText);

// ---- Plain text of stored results -----------------------------------------------------
// Gives every row of a section's result table that was stored without its
// plain text (before it was kept, or by the demo) the plain text of its rich
// text, as the result window stores it, so that a search of the report body
// reads words, never markup. One transaction; a table name that is not a
// plain name is left alone.
void FillResultPlainTexts(const QString& Table);

// ---- Request file and cancel-result windows ------------------------------------------
db::Recordset RequestFile(const QString& HospNum, const QString& RevenueID);
db::Recordset GetRequest(const QString& RequestNum, const QString& RevenueID);
// Removes the stored result; the number of results removed.
int CancelResult(const QString& RequestNum, const QString& RevenueID);

} // namespace results
