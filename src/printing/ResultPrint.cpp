// The print work table, the report paths and the print commands of the
// result window.
#include "ResultPrint.h"

#include "PrintQueries.h"
#include "Renderers.h"
#include "SectionTexts.h"

#include <common/ModFunc_Patient.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <common/modConfirm.h>
#include <common/modReport.h>
#include <common/modWindowPlacement.h>
#include <platform/convert.h>
#include <platform/kit.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <report/ReportTemplate.h>
#include <session/session.h>
#include <session/siterules.h>

namespace printing {

namespace {

// The code of the logged-in employee, read fresh from the session on each call; the preview and
// version prints use it as the printing user.
QString employeeCode() { return session().currentEmployeeCode(); }
QString msgTitle() { return QLatin1String(ui::kMsgTitle); }
// Numbered setting 47: the preview passes the case number to the work table.
bool useCaseNumber() { return session().RisSettings.RtfLetterhead; }

// Gives "Surname, First Middle" with each part trimmed; an empty middle name still leaves the
// trailing space after the first name.
QString patientName(const ResultForm& f) {
    return platform::Trim(f.txtSname) + QStringLiteral(", ") + platform::Trim(f.txtFname) + QLatin1Char(' ') +
           platform::Trim(f.txtMname);
}

// Each doctor is named in one form on every print of the result, whichever
// form the window's box took (DoctorPrintName).
QString requestingDoctor(const ResultForm& f) {
    // DoctorPrintName picks the printed form from the doctor ID and the box text, and
    // RequestingDoctorText then adds the ", M.D." suffix.
    return RequestingDoctorText(common::DoctorPrintName(f.txtDoctorID, f.txtDoctor));
}

QString coRadiologist(const QString& name, const QString& code) {
    // A co-radiologist with no name gives an empty column, so its slot on the print stays blank;
    // otherwise the value is "printname, title" for that doctor code.
    return name.isEmpty() ? QString()
                          : platform::Trim(common::DoctorPrintName(code, name)) + QStringLiteral(", ") +
                                common::GetDoctorTitle(code);
}

// A request date box's text as "mm/dd/yyyy" (kept as typed when it is no date).
QString requestDate(const QString& text) {
    const QString t = platform::Trim(text);
    // The formats are tried in order and the first valid parse wins, so a "yyyy-MM-dd HH:mm:ss"
    // text comes out as "MM/dd/yyyy" with its time dropped.
    for (const char* f :
         {"MM/dd/yyyy", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy hh:mm AP", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) return d.toString(QStringLiteral("MM/dd/yyyy"));
    }
    // Last try: only the first ten characters, so a text that starts with a "MM/dd/yyyy" date but
    // has other trailing content still gives that date.
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : t;
}

// Copies the window's fields into the one row that FillPrintWorkTable stores; the report paths
// later read that row back by its job key.
calls::ResultPrintArgs workRow(const ResultForm& f, const WorkTableFill& how) {
    calls::ResultPrintArgs a;
    a.PatientName = patientName(f), a.HospNum = platform::Trim(f.txtHospNo), a.Doctor = requestingDoctor(f);
    a.Examination = platform::Trim(f.txtTest);
    // The civil status is looked up only for a non-blank code, so an unset code prints as empty
    // and not as a looked-up default.
    a.CivilStatus = f.CivilStatusCode.trimmed().isEmpty() ? QString() : common::GetCivilStatus(f.CivilStatusCode);
    // Anything but the male flag prints as FEMALE.
    a.Age = f.txtAge, a.Sex = f.male ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
    a.AdmNum = f.txtAdmNo, a.RequestNum = f.txtTransNo, a.RoomID = f.txtRoomNo;
    // An unset exam date leaves the column empty rather than writing an invalid date text.
    a.ExamDate = f.examDate.isValid() ? f.examDate.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) : QString();
    a.Interpretation = f.interpretationRtf;
    a.Radiologist = RadiologistText(common::DoctorPrintName(f.txtRadioID, f.txtRadio), f.txtRadioID,
                                    how.specializationAsRadiologist);
    // The address is cut to its first 60 characters before it is stored.
    a.Address = f.txtAddress.left(60), a.TelNum = platform::Trim(f.txtTelNum), a.FileNum = f.txtFileNo;
    a.ControlNum = f.txtControlNum, a.UserKey = how.user, a.Radiologist2 = coRadiologist(f.txtRadio2, f.txtRadioID2);
    a.Version = how.version;
    // The verifier column holds the radiologist's ID only once the result counts as verified for
    // this request and type; until then it stays empty.
    a.Verifier =
        common::IsResultVerified(platform::Trim(f.txtTransNo), f.propGType) ? platform::Trim(f.txtRadioID) : QString();
    a.Radiologist3 = coRadiologist(f.txtRadio3, f.txtRadioID3),
    a.Radiologist4 = coRadiologist(f.txtRadio4, f.txtRadioID4);
    a.RevenueID = f.propRevenueID, a.TransDate = requestDate(f.txtTransDate), a.Equipment = f.ResultEquipment;
    // The case number is empty unless the caller set it in WorkTableFill.
    a.NumCase = how.caseNumber;
    return a;
}

// Part i of a "name|title" value; a missing part is empty.
QString part(const QString& joined, int i) {
    // An empty value is split as "|", which gives two empty parts, and an index past the parts
    // also gives empty; for example "A|B" gives "A" for 0 and "B" for 1.
    const QStringList p = (joined.isEmpty() ? QStringLiteral("|") : joined).split(QLatin1Char('|'));
    return i < p.size() ? p[i] : QString();
}

// The signature blocks of a work row, by department.
void buildSignatures(ResultSections& s, const QString& department, const WorkRow& w) {
    // Empty columns are read as "|" so that both the name part and the title part come out empty.
    const QString R = w.Radiologist.isEmpty() ? QStringLiteral("|") : w.Radiologist;
    const QString V = w.Verifier.isEmpty() ? QStringLiteral("|") : w.Verifier;
    // For P4 the first block pairs the radiologist with the verifier's name, and the second block
    // holds co-radiologists 2 and 3 with the verifier's title. Other departments put
    // co-radiologist 2 in the first block and the verifier's name with co-radiologist 3 in the
    // second.
    if (department == QLatin1String("P4")) {
        s.RichTextBox(4)->setTextRTF(BuildNucMedSignatureRTF(department, part(R, 0), part(V, 0), part(R, 1)));
        s.RichTextBox(5)->setTextRTF(BuildSignatureRTF(department, w.Radiologist2, w.Radiologist3, part(V, 1)));
    } else {
        s.RichTextBox(4)->setTextRTF(BuildNucMedSignatureRTF(department, part(R, 0), w.Radiologist2, part(R, 1)));
        s.RichTextBox(5)->setTextRTF(BuildSignatureRTF(department, part(V, 0), w.Radiologist3, part(V, 1)));
    }
}

void buildPatientBlock(ResultSections& s, const QString& requestNum, const QString& hospNum, const QString& age,
                       const QString& birthDate, const QString& sex, const QString& physician) {
    // The names come from the stored request, by request number and trimmed hospital number; box 9
    // gets the patient block.
    const RequestName n = ReadRequestName(requestNum, platform::Trim(hospNum));
    s.RichTextBox(9)->setTextRTF(
        BuildPatientBlockRTF(n.patientName, n.lastName, n.firstName, n.middleName, age, birthDate, sex, physician));
}

// The report file of the standard folder, found as the report routines find
// it (a site's customised copy first); empty when neither exists.
QString reportFile(const QString& name) {
    // The site's copy in the "customised/" subfolder wins over the standard one.
    const QString custom = common::ReportsFolder() + QStringLiteral("customised/") + name;
    if (common::FileExists(custom)) return custom;
    const QString standard = common::ReportsFolder() + name;
    return common::FileExists(standard) ? standard : QString();
}

// By default the report is previewed, not sent straight to the printer, in one copy.
struct DirectSettings {
    bool direct = false;
    int copies = 1;
};
DirectSettings directSettings() {
    DirectSettings d;
    // Only the exact value "1" turns on direct printing; any other stored value means a preview.
    d.direct = platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                                    QStringLiteral("DIRECTRESULTPRINTING"), QStringLiteral("0")) == QLatin1String("1");
    // The copy count is read as text and converted with CInt; when the setting is unset the
    // default is one copy.
    d.copies = platform::CInt(platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                                                   QStringLiteral("RESULTPRINTCOPIES"), QStringLiteral("1")));
    return d;
}

// Shared last step of both report paths; the print kind's type and caption decide how ShowReport
// offers the result.
void showResultReport(const ResultForm& f, const PrintKind& kind) {
    const DirectSettings d = directSettings();
    // The hospital texts are set only when the report object exists; the call to ShowReport is
    // made either way.
    if (common::CrystalReport)
        common::CrystalReport->setHospitalTexts(session().HospitalInfo.Company, session().HospitalInfo.Address1);
    common::ShowReport(false, kind.caption, d.direct, d.copies, kind.type, f.propGType, f.txtTransNo, f.txtHospNo,
                       f.txtAdmNo);
}

} // namespace

namespace {
// Declared ahead because preview, defined above it, calls it for layout mode 2.
bool printResultSP(ResultSections& sections, const QString& RefNum, const QString& HospNum, const QString& UserID,
                   bool ForPrint, const QString& RevenueID, const QString& RequestNum, const PreviewRequest* request);
} // namespace

// ---- Section boxes ----------------------------------------------------------------------

ResultSections::ResultSections() {
    // Every box is created hidden; the boxes only hold RTF that the render and print routines lay
    // out.
    for (auto& b : boxes_) {
        b = std::make_unique<richtext::RichTextBox>();
        b->hide();
    }
    boxes_[Body]->setObjectName(QStringLiteral("txtInterpretation"));
    // The loop starts at index 1, so index 1 is named RichTextBox2 and index i is named
    // RichTextBox(i+1).
    for (int i = 1; i < Count; ++i) boxes_[i]->setObjectName(QStringLiteral("RichTextBox%1").arg(i + 1));
    const QString site = session().HospitalInfo.ClientName;
    // Both header logos are loaded for the client site when the object is built, so every print
    // path starts with them filled.
    boxes_[HPL1]->setTextRTF(LoadSiteLogoRTF(site));
    boxes_[HPL2]->setTextRTF(Header_Logo2(site));
}

ResultSections::~ResultSections() = default;

// ---- Work table and report paths ------------------------------------------------------

QString RequestingDoctorText(const QString& doctor) {
    // A blank or whitespace-only name gives empty; otherwise the untrimmed text gets ", M.D."
    // appended.
    return platform::Trim(doctor).isEmpty() ? QString() : doctor + QStringLiteral(", M.D.");
}

QString RadiologistText(const QString& name, const QString& doctorID, bool specialization) {
    // With the specialization flag on, the name is ignored and the doctor's specialization stands
    // in the radiologist slot.
    if (specialization) return common::GetDoctorSpecialization(doctorID);
    return platform::Trim(name) + QStringLiteral(", ") + common::GetDoctorTitle(doctorID);
}

WorkRowsJob& WorkRowsJob::operator=(WorkRowsJob&& o) noexcept {
    // The self-check keeps a self-move from releasing its own rows; otherwise this job's rows are
    // released before the other's key is taken, leaving the other's key empty.
    if (this != &o) {
        end();
        key_ = std::exchange(o.key_, QString());
    }
    return *this;
}

void WorkRowsJob::end() noexcept {
    // The key is cleared before the release, so a later end passes an empty key and not the same
    // key again.
    const QString key = std::exchange(key_, QString());
    try {
        // A throw is caught because end is noexcept; letting it escape would terminate the
        // program.
        ReleaseWorkRows(key);
    } catch (const std::exception&) {
        // The rows stay held; the user's fills of the visit take them after a day.
    }
}

WorkRowsJob FillPrintWorkTable(const ResultForm& f, const WorkTableFill& how) {
    // ReplaceWorkRows stores the row and returns its key; the returned job holds that key, and the
    // reports get it through job.key() so they read only this fill.
    return WorkRowsJob(ReplaceWorkRows(workRow(f, how)));
}

PrintKind ResultPrintKind(const ResultForm& f) {
    // The user doctor is cleared and reloaded for the logged-in employee on every call, so a value
    // left by an earlier user does not decide the print rights.
    common::ClearUserDoctor();
    QString code = employeeCode();
    common::LoadUserDoctor(code);
    // An unverified result gives an empty PrintKind, with no type and no caption.
    if (!common::IsResultVerified(f.txtTransNo, f.propGType)) return {};
    const Session& s = session();
    // A user linked to a doctor, or one holding Right39, may print; everyone else only views.
    if (!s.UserDoctorID.isEmpty() || s.Right39)
        return {QStringLiteral("PRINTRESULT"), QStringLiteral("Patient's Examination Result Viewing and Printing")};
    return {QStringLiteral("VIEWRESULTONLY"), QStringLiteral("--[Patient's Examination Result Viewing Only]--")};
}

bool PrepareResultDocument(const ResultForm& f, const QString& userKey, const WorkRowsJob& job) {
    const Session& s = session();
    const QString file = reportFile(QStringLiteral("RadioResult.rpt"));
    if (file.isEmpty()) {
        // The message names the standard path even when the customised copy was also looked for.
        ui::MsgBox(QStringLiteral("The file ") + common::ReportsFolder() + QStringLiteral("RadioResult.rpt") +
                       QStringLiteral(" does not exists. Please contact IT department."),
                   ui::vbCritical, msgTitle());
        return false;
    }
    // The work-row key is passed last, so the report selects only the rows of this job.
    common::PrepareReport(file, QStringLiteral("VIZIVEDUR"),
                          {QString(), s.HospitalInfo.Company, s.HospitalInfo.Address1, userKey, f.txtAdmNo,
                           f.PatientBirthDate, job.key()});
    // ReportOpened is set by PrepareReport; when it is false the signature subreports are not
    // attached.
    if (!common::ReportOpened) return false;
    // Each signature subreport is attached only when its setting is on, keyed by the trimmed
    // radiologist or technologist ID.
    if (s.RisSettings.PhysicianSignature)
        common::PrepareSubreport(QStringLiteral("Signature.rpt"), QStringLiteral("Build_file"),
                                 {platform::Trim(f.txtRadioID)});
    if (s.RisSettings.TechSignature)
        common::PrepareSubreport(QStringLiteral("TechSignature.rpt"), QStringLiteral("Build_file"),
                                 {platform::Trim(f.txtRadTechID)});
    return true;
}

bool PrintResultCrystal(const ResultForm& f, const QString& actingUser, const WorkRowsJob& job) {
    const Session& s = session();
    try {
        // The print kind is taken first; ResultPrintKind also reloads the user doctor before the
        // report is prepared.
        const PrintKind kind = ResultPrintKind(f);
        if (!PrepareResultDocument(f, actingUser, job)) return false;
        showResultReport(f, kind);
        return true;
    } catch (const std::exception& e) {
        QString text = ui::describe(e);
        // The hint names the physician signature whenever that setting is on, and the tech
        // signature otherwise, even when both settings are on.
        if (text == QLatin1String("Invalid subreport name."))
            text += s.RisSettings.PhysicianSignature ? QStringLiteral(" Physician signature.")
                                                     : QStringLiteral(" Tech signature.");
        ui::MsgBox(text, ui::vbCritical, msgTitle());
        return false;
    }
}

// The formatted report reads the result by request number, revenue and version and needs no work
// table, so no job is filled here.
bool PrintResultFormatted(const ResultForm& f) {
    const Session& s = session();
    try {
        const PrintKind kind = ResultPrintKind(f);
        const QString file = reportFile(QStringLiteral("RadioResult_Formatted.rpt"));
        if (file.isEmpty()) {
            ui::MsgBox(QStringLiteral("The file ") + common::ReportsFolder() +
                           QStringLiteral("RadioResult_Formatted.rpt") +
                           QStringLiteral(" does not exists. Please inform Technical Support."),
                       ui::vbCritical);
            return false;
        }
        // One output: shown or printed by the print kind, in the configured copies.
        common::PrepareReport(file, QStringLiteral("VIZIVEDUR"),
                              {f.txtTransNo, f.propRevenueID, f.SelectedVersion, QString(), s.HospitalInfo.Company,
                               s.HospitalInfo.Address1, GetSignatoryName(f.TranscribedByID, false), f.txtAdmNo,
                               f.propRevenueID});
        if (!common::ReportOpened) return false;
        showResultReport(f, kind);
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e), ui::vbOKOnly);
        return false;
    }
}

QString GetSignatoryName(const QString& EmployeeID, bool FullName) {
    // An empty ID gives empty, and an ID with no user row gives the ID itself.
    if (EmployeeID.isEmpty()) return {};
    try {
        const db::Recordset r = ReadUserName(EmployeeID);
        if (r.isEmpty()) return EmployeeID;
        if (FullName)
            return r.text("LastName") + QStringLiteral(", ") + r.text("FirstName") + QLatin1Char(' ') +
                   r.text("MiddleName");
        // The stored initial wins; otherwise the first letters of first, middle and last name are
        // used, so Ann Beth Cole becomes "ABC".
        const QString initial = r.text("Initial").trimmed();
        if (!initial.isEmpty()) return initial;
        return (r.text("FirstName").trimmed().left(1) + r.text("MiddleName").trimmed().left(1) +
                r.text("LastName").trimmed().left(1))
            .toUpper();
    } catch (const std::exception& e) {
        // A lookup error is shown and gives empty, so callers print a blank signatory rather than
        // stop.
        ui::MsgBox(ui::describe(e), ui::vbOKOnly);
        return {};
    }
}

// ---- Own layout -------------------------------------------------------------------------

namespace {
// The Preview command; audited: whether it writes its own audit row (not
// when it runs as the print of Verify & Print, which audits that print itself).
void preview(const ResultForm& f, ResultSections& sections, bool audited) {
    // guardAs catches errors raised inside the lambda and shows them with the command's tag.
    ui::guardAs(QString(), ui::vbOKOnly, QStringLiteral("@Ref_cmdPrint1_only. "), QString(), [&] {
        const Session& s = session();
        // Departments with formatted results take only that report; no work table is filled and no
        // audit is written.
        if (s.DeptSetup.ResultFormatted) {
            PrintResultFormatted(f);
            return;
        }
        // The logged-in user prints; a confirmation given earlier stays as it was.
        const QString user = employeeCode();
        WorkTableFill how;
        how.user = user;
        // The case number is passed only under numbered setting 47.
        if (useCaseNumber()) how.caseNumber = f.txtNumcase;
        how.specializationAsRadiologist = siteRules().specializationAsRadiologist;
        const QString sex = f.male ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
        const QString doctor = requestingDoctor(f);
        // The job is held for the whole lambda, so its rows stay present for ReadWorkRow and for
        // any report run below.
        const WorkRowsJob job = FillPrintWorkTable(f, how);
        if (audited)
            WriteAudit(user, s.CurrentDeptForm,
                       QStringLiteral("SAVE/PRINT EDITED RESULT{ACCNO:") + f.txtTransNum +
                           QStringLiteral("}; HOSPNUM:") + f.txtHospNo + QStringLiteral(" ;IDNUM:") + f.txtAdmNo);
        // Reads back the row just filled, selected by the job key.
        const WorkRow w = ReadWorkRow(f.txtTransNo, platform::Trim(f.txtHospNo), user, job.key());
        // When the row is not found, boxes 3, 7 and 10 keep what they held, and the later steps
        // get the work row's empty fields.
        if (w.found) {
            sections.RichTextBox(3)->setTextRTF(BuildEndOfReportRTF(w.Resultdate));
            sections.RichTextBox(7)->setTextRTF(BuildDraftWatermarkRTF(w.Resultdate));
            sections.RichTextBox(10)->setTextRTF(BuildRequestBlockRTF(
                platform::Trim(f.txtHospNo), f.txtTransNo, f.txtRoomNo, w.Transplant, f.propRevenueID, w.TransaDate,
                w.ExDate, w.ResDate, platform::Trim(f.txtNumcase), false));
        }
        PreviewRequest request{platform::Trim(f.txtHospNo), f.txtAdmNo, f.txtTransNo, f.propRevenueID,
                               f.PropRequestStatus,         user,       f.propGType,  patientName(f)};
        // Layout mode 0 runs only the report; mode 2 fills the boxes from the department template.
        // Mode 4 shows the customised report and then builds the boxes; mode 1 builds the boxes
        // and then runs the report; mode 3 builds them and renders them. Any other value only
        // builds the boxes.
        const int mode = s.RisSettings.PrintLayoutMode;
        if (mode == 0) {
            PrintResultCrystal(f, user, job);
            return;
        }
        if (mode == 2) {
            printResultSP(sections, f.txtTransNo, platform::Trim(f.txtHospNo), user, false, f.propRevenueID,
                          f.propRequestnum, &request);
            return;
        }
        if (mode == 4) {
            // This path opens the "customised/" file directly, without the standard-folder
            // fallback of reportFile.
            const QString file = common::ReportsFolder() + QStringLiteral("customised/RadioResult.rpt");
            common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), file, QString(), false,
                                         {file, QString(), QString(), QStringLiteral("VIZIVEDUR"),
                                          s.HospitalInfo.Company, s.HospitalInfo.Address1, user, f.txtAdmNo, f.txtAge});
        }
        const LetterheadData site = letterheadData();
        sections.RichTextBox(2)->setTextRTF(BuildLetterheadRTF(site, f.propRevenueID, false));
        buildPatientBlock(sections, f.txtTransNo, f.txtHospNo, f.txtAge, w.BirthDate, sex, doctor);
        // Signatures are rebuilt only when the work row's radiologist is empty or in "name|title"
        // form; any other form leaves boxes 4 and 5 as they were.
        if (w.Radiologist.isEmpty() || w.Radiologist.contains(QLatin1Char('|')))
            buildSignatures(sections, f.propRevenueID, w);
        sections.RichTextBox(6)->setTextRTF(BuildDisclaimerRTF());
        sections.RichTextBox(8)->setTextRTF(BuildPrintDateRTF(site, w.dateToday));
        if (mode == 1) {
            PrintResultCrystal(f, user, job);
        } else if (mode == 3) {
            // Only mode 3 fills the body box, from the window's RTF, before rendering.
            sections.box(ResultSections::Body)->setTextRTF(f.interpretationRtf);
            RenderRichTextPreview(sections, Margins{}, 1, f.propRevenueID, f.propRequestnum, request);
        }
    });
}
} // namespace

// The public command always writes its own audit row.
void Preview(const ResultForm& f, ResultSections& sections) { preview(f, sections, true); }

// Rebuilds every box from the stored work row alone, with no window, in a new set of boxes; it
// returns true only when PrintRichTextPages reports success.
bool PrintResult(const QString& RefNum, const QString& HospNum, const QString& UserID, const QString& RevenueID,
                 const QString& RequestNum) {
    bool printed = false;
    ui::guard(msgTitle(), [&] {
        // No job key is given, so the row is looked up by request, hospital number and user alone.
        const WorkRow w = ReadWorkRow(RefNum, HospNum, UserID);
        if (!w.found) {
            ui::MsgBox(QStringLiteral("The result to print was not found. Please open the preview again."),
                       ui::vbExclamation, msgTitle());
            return;
        }
        ResultSections s;
        const LetterheadData site = letterheadData();
        // The letterhead and request block get true here where the preview passes false, telling
        // the builders that this is the printed copy.
        s.RichTextBox(2)->setTextRTF(BuildLetterheadRTF(site, RevenueID, true));
        s.RichTextBox(3)->setTextRTF(BuildEndOfReportRTF(w.Resultdate));
        buildPatientBlock(s, RefNum, HospNum, w.Age, w.BirthDate, w.Sex, w.Doctor);
        s.RichTextBox(10)->setTextRTF(BuildRequestBlockRTF(HospNum, RefNum, w.RoomNo, w.Transplant, w.RevenueID,
                                                           w.TransaDate, w.ExDate, w.ResDate, w.numCase, true));
        s.RichTextBox(7)->setTextRTF(BuildDraftWatermarkRTF(w.Resultdate));
        s.box(ResultSections::Body)->setTextRTF(w.Interpretation);
        buildSignatures(s, RevenueID, w);
        s.RichTextBox(6)->setTextRTF(BuildDisclaimerRTF());
        s.RichTextBox(8)->setTextRTF(BuildPrintDateRTF(site, w.dateToday));
        printed = PrintRichTextPages(s, Margins{}, RevenueID, RequestNum);
    });
    return printed;
}

namespace {
bool printResultSP(ResultSections& sections, const QString& RefNum, const QString& HospNum, const QString& UserID,
                   bool ForPrint, const QString& RevenueID, const QString& RequestNum, const PreviewRequest* request) {
    // The template is read by request, hospital number and user; ForPrint is passed along to the
    // read.
    const auto t = ReadPrintTemplate(RefNum, HospNum, UserID, ForPrint);
    if (!t) {
        ui::MsgBox(QStringLiteral("No print template is set up for this department. Please contact IT department."),
                   ui::vbExclamation, msgTitle());
        return false;
    }
    // The first nine template pieces go to boxes 2 to 10 in order, and the tenth goes to the body.
    static const int boxes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i) sections.RichTextBox(boxes[i])->setTextRTF((*t)[i]);
    sections.box(ResultSections::Body)->setTextRTF((*t)[9]);
    // When printing, the preview request is not used.
    if (ForPrint) return PrintRichTextPages(sections, Margins{}, RevenueID, RequestNum);
    // Without a caller's request, one is made from the arguments and its other fields stay at
    // their defaults.
    PreviewRequest r = request ? *request : PreviewRequest{};
    if (!request) {
        r.hospNum = HospNum;
        r.requestNum = RefNum;
        r.revenueID = RevenueID;
        r.userID = UserID;
    }
    return RenderRichTextPreview(sections, Margins{}, 1, RevenueID, RequestNum, r);
}
} // namespace

bool PrintResultSP(ResultSections& sections, const QString& RefNum, const QString& HospNum, const QString& UserID,
                   bool ForPrint, const QString& RevenueID, const QString& RequestNum) {
    // The public form has no window request, so the preview's request is built from the arguments.
    return printResultSP(sections, RefNum, HospNum, UserID, ForPrint, RevenueID, RequestNum, nullptr);
}

// ---- Print commands ---------------------------------------------------------------------

void PrintVersion(const ResultForm& f) {
    ui::guardAs(QString(), ui::vbOKOnly, QStringLiteral("@Ref_cmdPrintVersion. "), QString(), [&] {
        const Session& s = session();
        if (s.DeptSetup.ResultFormatted) {
            PrintResultFormatted(f);
            return;
        }
        const QString user = employeeCode();
        WorkTableFill how;
        how.user = user;
        // The selected version goes into the work row; this path sets no case number and no
        // specialization option.
        how.version = f.SelectedVersion;
        const WorkRowsJob job = FillPrintWorkTable(f, how);
        WriteAudit(user, s.CurrentDeptForm,
                   QStringLiteral("SAVE/PRINT EDITED RESULT; HOSPNUM:") + f.txtHospNo + QStringLiteral(" ;IDNUM:") +
                       f.txtAdmNo);
        PrintResultCrystal(f, user, job);
    });
}

bool DraftPrint(ResultForm& f, DraftState& state, ResultSections& sections, const DraftPrintHooks& hooks) {
    Session& s = session();
    // Status X with a verification record already on file means the result was drafted in the
    // meantime; No is the default answer, and Yes moves the status to Y so the result is saved as
    // a retrieved one.
    if (f.PropRequestStatus == QLatin1String("X") && common::HasVerificationRecord(f.txtTransNo, f.propGType)) {
        const QString question = hooks.draftedMeanwhileQuestion
                                     ? hooks.draftedMeanwhileQuestion()
                                     : QStringLiteral("Result has already been drafted.\n\nProceed on drafting?");
        if (ui::MsgBox(question, ui::vbYesNo + ui::vbDefaultButton2 + ui::vbInformation, msgTitle()) == ui::vbNo)
            return false;
        f.PropRequestStatus = QStringLiteral("Y");
    }
    if (s.RisSettings.ExamDateRequired && !f.examDate.isValid()) {
        ui::MsgBox(QStringLiteral("Please Enter Exam Date."), ui::vbInformation, msgTitle());
        return false;
    }
    // A draft carries no verifier.
    f.VerifierEmployeeCode.clear();
    // Picker texts that were emptied also clear the stored name and technologist ID, so a removed
    // choice is not printed.
    if (platform::Trim(state.txtRadiologist).isEmpty()) f.txtRadio.clear();
    if (platform::Trim(state.txtRadTech).isEmpty()) f.txtRadTechID.clear();
    // Under this site rule a missing radiologist or technologist stops the save and opens the
    // matching picker when its hook is set.
    if (siteRules().radiologistBeforePrint) {
        if (f.txtRadioID.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please fill up the entry for the RADIOLOGIST. "), ui::vbQuestion);
            if (hooks.openRadiologistPicker) hooks.openRadiologistPicker();
            return false;
        }
        if (f.txtRadTechID.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please fill up the entry for the Radiologic Technologist."), ui::vbInformation);
            if (hooks.openTechPicker) hooks.openTechPicker();
            return false;
        }
    }
    // The editor hook is called unconditionally, so it must be set.
    const QString plain = hooks.editorPlainText();
    // A new result (status X) skips the unchanged check; others must differ in text, after
    // trimming, or in details.
    if (f.PropRequestStatus != QLatin1String("X") && platform::Trim(plain) == platform::Trim(state.savedResultText) &&
        !state.detailsChanged) {
        ui::MsgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the result."),
                   ui::vbInformation);
        return false;
    }
    if (plain.isEmpty()) {
        ui::MsgBox(QStringLiteral("No result has been inputed. Please input result and continue saving the result."),
                   ui::vbInformation);
        return false;
    }
    // The acting user: the administrator who confirmed the save, else the
    // logged-in user (also when a site lets a user save without confirmation).
    QString confirmed;
    // With LoginID on, an administrator must confirm the save, except that six-character codes are
    // exempt under the site rule; a refused or missing confirmation stops the save.
    if (s.DeptSetup.LoginID) {
        const bool exempt = siteRules().sixCharacterCodesUnconfirmed && employeeCode().size() == 6;
        if (!exempt) {
            if (!hooks.verifyAdministrator || !hooks.verifyAdministrator()) return false;
            confirmed = s.VerifiedEmployeeID;
        }
    }
    const QString acting = s.actingEmployeeCode(confirmed);
    state.actingUser = acting;
    QString code = employeeCode();
    common::LoadUserDoctor(code);
    // The status, possibly changed to Y above, chooses between saving a retrieved result and
    // saving a new one.
    if (f.PropRequestStatus != QLatin1String("X")) hooks.saveRetrievedResult();
    else hooks.saveNewResult();
    WriteAudit(acting, s.CurrentDeptForm,
               QStringLiteral("SAVE EDITED RESULT; HOSPNUM:") + f.txtHospNo + QStringLiteral(" ;IDNUM:") + f.txtAdmNo);
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Click Print and Verify Exam Result of ") +
                                                         platform::Trim(f.txtHospNo) + QStringLiteral(" and Trans#: ") +
                                                         f.txtTransNo + QStringLiteral("; "));
    // The saved text is updated so that an immediate retry meets the unchanged check.
    state.savedResultText = plain;
    // Preview writes the print audit and fills the work table as the logged-in user.
    Preview(f, sections);
    f.PropRequestStatus = QStringLiteral("Y");
    if (hooks.loadAutoSearchSetting) hooks.loadAutoSearchSetting();
    if (hooks.closeWindow) hooks.closeWindow();
    return true;
}

bool VerifyPrintFileCheck(const ResultForm& f) {
    // The file number is required only under the site rule, and only for CT and XR.
    if (siteRules().fileNumberBeforeVerify && f.txtFileNo.isEmpty() &&
        (f.propRevenueID == QLatin1String("CT") || f.propRevenueID == QLatin1String("XR"))) {
        ui::MsgBox(QStringLiteral("Please fill-up the the file number."), ui::vbOKOnly);
        return false;
    }
    return true;
}

bool PrintAfterVerify(const ResultForm& f, ResultSections& sections, const QString& actingUser) {
    const Session& s = session();
    // Departments with formatted results go straight to the formatted report, without a work
    // table.
    if (s.DeptSetup.ResultFormatted) return PrintResultFormatted(f);
    WorkTableFill how;
    how.user = actingUser;
    how.caseNumber = f.txtNumcase;
    how.specializationAsRadiologist = siteRules().specializationAsRadiologist;
    WorkRowsJob job = FillPrintWorkTable(f, how);
    // Only mode 0 prints from the rows filled for the acting user.
    if (s.RisSettings.PrintLayoutMode == 0) return PrintResultCrystal(f, actingUser, job);
    // The preview fills the rows it prints itself, in place of these.
    job.end();
    preview(f, sections, false);
    return true;
}

bool DirectPrintVerify(ResultForm& f, const DirectPrintHooks& hooks) {
    const Session& s = session();
    if (f.txtRadioID.isEmpty()) {
        // P4 and NU get the NucMed physician wording.
        const bool nuc = f.propRevenueID == QLatin1String("P4") || f.propRevenueID == QLatin1String("NU");
        ui::MsgBox(nuc ? QStringLiteral("Please fill up the entry for the NucMed Physician.")
                       : QStringLiteral("Please fill up the entry for the RADIOLOGIST."),
                   ui::vbInformation, msgTitle());
        return false;
    }
    // A verifier code and an accepted thumbprint are both needed before anything is saved.
    if (f.VerifierEmployeeCode.isEmpty() || !hooks.verifyThumbPrint(f)) {
        ui::MsgBox(QStringLiteral("Fingerprint is not accepted. Unable to continue verifying the result."),
                   ui::vbExclamation, msgTitle());
        return false;
    }
    const QString acting = s.actingEmployeeCode(s.VerifiedEmployeeID);
    if (f.VerifierEmployeeCode.isEmpty()) f.VerifierEmployeeCode = acting;
    // The result is saved before either print so that the report reads the saved text.
    hooks.saveRetrievedResult();
    if (s.DeptSetup.ResultFormatted) {
        // The formatted report is printed directly with no work table, audit or log entry; the
        // signatory is the current user's initial, or empty when there is no user.
        common::PrintReportDirect(
            common::ReportsFolder() + QStringLiteral("RadioResult_Formatted.rpt"), QStringLiteral("VIZIVEDUR"),
            {f.txtTransNo, f.propRevenueID, f.SelectedVersion, QString(), s.HospitalInfo.Company,
             s.HospitalInfo.Address1, s.CurrentUser ? s.CurrentUser->Initial() : QString(), f.txtAdmNo, QString()});
        return true;
    }
    WorkTableFill how;
    how.user = acting;
    const WorkRowsJob job = FillPrintWorkTable(f, how);
    WriteAudit(acting, s.CurrentDeptForm,
               QStringLiteral("SAVE/PRINT EDITED RESULT; HOSPNUM:") + f.txtHospNo + QStringLiteral(" ;IDNUM:") +
                   f.txtAdmNo);
    ActivityLog().Update_LogFile(
        s.UserEmployeeCode, QStringLiteral("Click Print and Verify Exam Result of ") + platform::Trim(f.txtHospNo) +
                                QStringLiteral(" and Request: ") + f.txtTransNo + QStringLiteral("; "));
    // The birth-date hook runs before the print that passes f.PatientBirthDate.
    if (hooks.loadPatientBirthDate) hooks.loadPatientBirthDate();
    // The standard file is used without the customised-copy fallback, and the first parameter is
    // the current section name.
    common::PrintReportDirect(common::ReportsFolder() + QStringLiteral("RadioResult.rpt"), QStringLiteral("VIZIVEDUR"),
                              {s.CurrentSectionName, s.HospitalInfo.Company, s.HospitalInfo.Address1, acting,
                               f.txtAdmNo, f.PatientBirthDate, job.key()});
    return true;
}

} // namespace printing
