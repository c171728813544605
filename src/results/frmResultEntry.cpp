// The result window: the opening of a request (load sequence), the request's
// and patient's details, closing and keys. Its controls are made in
// frmResultEntry_Controls.cpp, its layout and command rules applied in
// frmResultEntry_Layout.cpp, staff pickers in frmResultEntry_Staff.cpp, the
// panels and tools in frmResultEntry_Panels.cpp.
#include "frmResultEntry.h"
#include "storedtext.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <db/db.h>
#include <editor/ResultTools.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <common/modConfirm.h>
#include <common/modWindowPlacement.h>
#include <lookup/clsPatientInfo.h>
#include <lookup/clsRequestSearch.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <printing/PrintQueries.h>
#include <printing/ResultPrint.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QLabel>

namespace results {

namespace {

// Live result windows: each constructor appends itself and each destructor removes it, so
// openWindows returns only windows not yet destroyed.
QList<frmResultEntry*>& registry() {
    static QList<frmResultEntry*> windows;
    return windows;
}
// Holds the work-list search set through setWorkListSearch; LoadAutoSearchSetting calls it only
// when one is set.
std::function<void()>& workListSearch() {
    static std::function<void()> f;
    return f;
}

} // namespace

frmResultEntry::frmResultEntry() : Form(QStringLiteral("frmResultEntry"), QString()) {
    // A closed window deletes itself, and its destructor then takes it out of the registry.
    setAttribute(Qt::WA_DeleteOnClose);
    registry().append(this);
    kitLoad(); // builds the controls; the request is loaded by OpenRequest
}

void frmResultEntry::build() { buildControls(); }

frmResultEntry::~frmResultEntry() { registry().removeAll(this); }

QList<frmResultEntry*> frmResultEntry::openWindows() { return registry(); }
void frmResultEntry::setWorkListSearch(std::function<void()> search) { workListSearch() = std::move(search); }
namespace {
// Holds the help callback that F1 calls with tab 1; an unset callback makes F1 do nothing.
std::function<void(int)>& helpWindow() {
    static std::function<void(int)> f;
    return f;
}
} // namespace
void frmResultEntry::setHelpWindow(std::function<void(int tab)> show) { helpWindow() = std::move(show); }

// ---- Opening ---------------------------------------------------------------------

bool frmResultEntry::OpenRequest() {
    bool ok = false;
    // ok changes only from loadRequest's own return, so if Guarded stops it early ok stays false
    // and the opening fails.
    Guarded([&] { ok = loadRequest(); }, QStringLiteral(" ObjectRef(LoadingMainForm)"));
    if (!ok) {
        // loadStopped_ makes QueryClose ask nothing and closeEvent skip unloadForm; the window is
        // hidden and deleted later instead of being shown.
        loadStopped_ = true;
        hide();
        deleteLater();
        return false;
    }
    ui::host().showModeless(this);
    return true;
}

std::optional<printing::ResultForm> frmResultEntry::StoredForm(const QString& revenueID, const QString& gType,
                                                               const QString& requestNum, const QString& hospNum) {
    // The unique_ptr destroys the hidden window on every return, which also takes it out of the
    // registry.
    std::unique_ptr<frmResultEntry> w(new frmResultEntry);
    w->propRequestnum = requestNum;
    w->propRevenueID = revenueID;
    w->propGType = gType;
    w->PropHospNum = hospNum;
    w->loadStopped_ = true; // never shown: nothing to ask or to store when it goes
    bool ok = false;
    Guarded([&] { ok = w->loadRequest(); }, QStringLiteral(" ObjectRef(LoadingMainForm)"));
    if (!ok) return std::nullopt;
    // The birth date is read after a successful load, because it is looked up by the hospital
    // number that loadRequest filled in.
    w->LoadPatientBirthDate();
    return w->resultForm();
}

// The opening's one reading of what the window shows (OpenResultRead); a
// request it does not find by its number is looked up as the request
// search looks it up (which may offer its list), then read by the number
// found. Empty when the request is not found.
db::Recordset frmResultEntry::readOpening() {
    const QString me = session().currentEmployeeCode();
    // The first read uses the request number as given; only an empty result falls back to the
    // request search.
    db::Recordset o = OpenResultRead(propRevenueID, propGType, propRequestnum, PropHospNum, me);
    if (!o.isEmpty()) return o;
    lookup::clsRequestSearch search;
    search.RevenueID = propRevenueID;
    // An invalid number or an empty number from the search returns the empty first read, which
    // loadRequest reports as not found.
    if (!search.Validate(propRequestnum) || search.RequestNum().isEmpty()) return o;
    return OpenResultRead(propRevenueID, propGType, search.RequestNum(), PropHospNum, me);
}

bool frmResultEntry::loadRequest() {
    // loading_ and the cached verified state are reset on every exit, including the not-found
    // return, through the scope guard.
    loading_ = true;
    verifiedAtOpening_.reset();
    const auto loaded = qScopeGuard([this] {
        loading_ = false;
        verifiedAtOpening_.reset();
    });
    Session& s = session();
    setup_ = s.DeptSetup;
    const SectionInfo section = SectionOf(propRevenueID);
    sectionKeyword_ = section.keyword;
    sectionName_ = section.name;

    // Steps 1-5: tools, placement, panels.
    layoutRulesL1();
    common::RestoreFormPlacement(this, QStringLiteral("Result Entry"));
    placePanels();
    // What the opening shows, read at once: the request, its result, the
    // patient, the staff, the user's doctor record.
    const db::Recordset o = readOpening();
    if (!o.isEmpty()) {
        // Verified means a non-empty VerifiedBy; this seeds the value isVerified returns for the
        // rest of the opening.
        verifiedAtOpening_ = !o.text("VerifiedBy").isEmpty();
        loadedVerified_ = *verifiedAtOpening_;
    }
    // Step 6: the status of the request.
    if (PropRequestStatus.isEmpty())
        PropRequestStatus = !o.isEmpty() && !o.isNull("Stored") ? QStringLiteral("Y") : QStringLiteral("X");
    // Steps 7-8.
    layoutRulesD1();
    VerifyByID.clear();
    cmdPreviousresult->setEnabled(true);
    // Steps 9-10: the request. A request that is not found ends the opening at once.
    if (o.isEmpty() || (o.text("HospNum").isEmpty() && o.text("examid").isEmpty())) {
        ui::MsgBox(QStringLiteral("Request not found! Please notify IRM."), ui::vbCritical);
        return false;
    }
    const QString hospNum = o.text("HospNum"), idNum = o.text("IdNum"), exam = o.text("Exam");
    ExamID = o.text("examid");
    RequestRefNum = o.text("RefNum");
    // Step 11: supplies (the exam's build read only when it lists any).
    InitSuppliesGrid();
    // The exam's supply build is read only when Supplies is above 0; the grid is initialised
    // either way.
    if (o.value("Supplies").toInt() > 0) LoadSupplies(ExamID, propRevenueID, QStringLiteral("S"));
    // Step 12: header fields.
    txtHospNo->setText(hospNum);
    txtAdmNo->setText(idNum);
    txtTest->setText(exam);
    txtTransNo->setText(propRequestnum);
    // Step 13: the result. Its stamp was read with its text, so that a save
    // stored meanwhile is never taken for the one loaded.
    if (PropRequestStatus != QLatin1String("X")) {
        // -1 marks a result with no stored row.
        loadedVersion_ = o.isNull("Stored") ? -1 : o.value("RowVersion").toLongLong();
        loadExistingResult(o);
    } else {
        // A new result starts with the exam's name as its text; marking it stored makes that name
        // the closing baseline, so closing untouched asks nothing.
        txtInterpretation->setText(platform::Unbackticked(txtTest->text()));
        markReportStored(); // the exam's name alone is nothing to lose
        LoadRequestDetails(propRequestnum);
    }
    // Step 14: the patient.
    loadPatient(o);
    // printedRoomRead_ exists only while LoadNewLayout runs and is reset right after it.
    printedRoomRead_ = PrintedRoomRead{o.text("RequestNum").trimmed(), o.text("HospNum").trimmed(),
                                       o.text("RoomID").trimmed(), o.text("PrintedRoom")};
    LoadNewLayout();
    printedRoomRead_.reset();
    LoadHistory(o);
    // Step 15.
    loadTechnologist(o);
    // Step 16.
    setWindowTitle(txtPatientName->text() + QLatin1Char(' ') + sectionName_ + QStringLiteral(" Result Form"));
    cmdView->setText(QStringLiteral("Show Versions"));
    // Taken after the patient load, which may have filled the file number from the section.
    LoadedFileNum = platform::Trim(txtFileNo->text());
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Open Retrieve and Inquiry Result: ") +
                                                         txtTransNo->text() + QStringLiteral("; "));
    // Step 18: rules C1-C3.
    commandRulesC1toC3();
    // Step 19: the user's doctor record.
    common::SetUserDoctor(o.text("UserDoctorID"), o.text("UserDoctorName"), o.value("UserIsRadiologist").toInt() == 1);
    // Step 20.
    defaultRadiologist(o);
    // Step 21: rules C4-C6.
    commandRulesC4toC6();
    // Steps 22-23: layouts.
    layoutRulesStep22();
    layoutRulesStep23();
    // Step 24.
    if (s.RisSettings.Setting37) LoadVerifyRights(o.text("VerifyAccess"));
    // Step 25.
    loadClassification(o);
    // Step 26.
    layoutRulesStep26();
    // The version list is read only when Versions is above 0; otherwise an empty list is shown.
    if (o.value("Versions").toInt() > 0) LoadVersionList();
    else showVersionList({});
    // The staff and details as opened: a change to any of them is asked about at closing.
    detailsBaseline_ = storedDetails();
    return true;
}

void frmResultEntry::loadExistingResult(const db::Recordset& r) {
    // E1-E2: the stored text, edit count and template equipment.
    if (r.value("Interpreted").toInt() > 0) {
        // An interpreted result without a stored row gets a zero edit count and no equipment, and
        // the editor text is left as it is.
        if (r.isNull("Stored")) {
            EditCount = 0;
            InstrumentCode.clear();
        } else {
            EditCount = r.value("EditCount").toInt();
            InstrumentCode = r.text("Equipment");
            txtInterpretation->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
            // The RTF as the editor reads it back is kept, for Form_Unload to compare against.
            LoadedInterpretation = txtInterpretation->TextRTF();
            loadedPlain_ = txtInterpretation->Text();
            markReportStored();
        }
    }
    // E3-E8: the result row.
    if (r.isNull("ResultRow")) return;
    existingRow_ = true;
    txtControlNum->setText(r.text("ControlNum"));
    txtTest->setText(r.text("Examination"));
    txtProcedure->setText(r.text("Examination"));
    const QDateTime resultDate = storedDateTime(r.text("ResultDate"));
    txtTransDate->setText(resultDate.isValid() ? platform::Format(resultDate, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                                               : QString());
    txtDoctorID->setText(r.text("DoctorID"));
    // Doctor ID "0" means a doctor named as free text in DoctorName.
    txtDoctor->setText(txtDoctorID->text() == QLatin1String("0") ? r.text("DoctorName") : r.text("Doctor"));
    txtRadioID->setText(r.text("RadiologistID"));
    txtRadio->setText(r.text("Radiologist"));
    txtFileNo->setText(r.text("FileNum"));
    txtRoomNo->setText(r.text("RoomID"));
    if (resultDate.isValid()) dtpResultDate->setDate(resultDate.date());
    const QDateTime examDate = storedDateTime(r.text("ExamDate"));
    if (examDate.isValid()) {
        dtpExamDate->setDateTime(examDate);
        examDateNull_ = false;
    } else {
        dtpExamDate->setDateTime(dtpExamDate->minimumDateTime());
        examDateNull_ = true;
    }
    const QDateTime transDate = storedDateTime(r.text("TransDate"));
    txtAdmDate->setText(transDate.isValid() ? platform::Format(transDate, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                                            : QString());
    TranscribedByID = r.text("TranscribedByID");
    VerifyByID = r.text("VerifyByID");
    ResultCode = r.text("Resultcode");
    // E7: staff, each code with its doctor's name (an unknown code keeps
    // what E4 put there).
    if (!r.text("CoRadiologistID").isEmpty()) {
        txtRadioID2->setText(r.text("CoRadiologistID"));
        txtRadio2->setText(r.text("CoRadiologistName"));
    }
    const std::array<std::pair<std::pair<const char*, const char*>, std::pair<QLineEdit*, QLineEdit*>>, 4> staff{
        {{{"CoRadiologistID3", "CoRadiologist3Name"}, {txtRadioID3, txtRadio3}},
         {{"CoRadiologistID4", "CoRadiologist4Name"}, {txtRadioID4, txtRadio4}},
         {{"DoctorID", "DoctorFullName"}, {txtDoctorID, txtDoctor}},
         {{"RadiologistID", "RadiologistFullName"}, {txtRadioID, txtRadio}}}};
    // Each pair is overwritten only when its code is non-empty and its name column is not null;
    // for DoctorID "12" with a null DoctorFullName the doctor set earlier stays. Codes are
    // trimmed.
    for (const auto& [columns, boxes] : staff) {
        const QString code = r.text(QLatin1String(columns.first));
        if (code.isEmpty() || r.isNull(QLatin1String(columns.second))) continue;
        boxes.first->setText(code.trimmed());
        boxes.second->setText(r.text(QLatin1String(columns.second)));
    }
    // E8.
    txtReason->setText(platform::Trim(r.text("ImagingReason")));
    txtSurgical->setText(platform::Trim(r.text("SurgicalReason")));
    // E9: rules C0 and C0'.
    if (isVerified()) {
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        cmdCoded->setEnabled(false);
        cmdDirectPrintVerify->setEnabled(true);
        mnuFile->hide();
    } else {
        txtInterpretation->setLocked(false);
        cmdDirectPrintVerify->setEnabled(true);
    }
}

bool frmResultEntry::isVerified() {
    // An opening reads it once: its rules all see the state it was loaded in.
    if (loading_ && verifiedAtOpening_) return *verifiedAtOpening_;
    const bool verified = common::IsResultVerified(txtTransNo->text(), propGType);
    if (loading_) verifiedAtOpening_ = verified;
    return verified;
}

void frmResultEntry::loadPatient(const db::Recordset& p) {
    txtSname->setText(p.text("LastName"));
    txtFname->setText(p.text("FirstName"));
    txtMname->setText(p.text("MiddleName"));
    PatientCivilStatus = p.text("CivilStatus");
    // A sex other than "M" or "F" leaves both options as they were.
    if (p.text("Sex") == QLatin1String("M")) {
        optSex_0->setChecked(true);
        optSex_1->setChecked(false);
    } else if (p.text("Sex") == QLatin1String("F")) {
        optSex_1->setChecked(true);
        optSex_0->setChecked(false);
    }
    txtBirth->setText(p.text("BirthDate"));
    txtAge->setText(p.text("Age"));
    // P2: the file number of the window's own section.
    if (txtFileNo->text().isEmpty()) txtFileNo->setText(p.text("SectionFileNum"));
    txtTelNum->setText(p.text("TelNum"));
    QString address;
    // Each non-empty part of the address is followed by ", ".
    if (!p.text("HouseStreet").isEmpty()) address += p.text("HouseStreet") + QStringLiteral(", ");
    if (!p.text("Barangay").isEmpty()) address += p.text("Barangay") + QStringLiteral(", ");
    if (!p.text("ZipCode").isEmpty()) address += p.text("Town") + QStringLiteral(", ") + p.text("Province");
    txtAddress->setText(address);
}

void frmResultEntry::loadTechnologist(const db::Recordset& r) {
    // Without a technologist row the boxes keep what they held.
    if (r.isNull("TechRow")) return;
    txtRadTechID->setText(r.text("RadTech"));
    txtRadTech->setText(r.text("RadTechName"));
}

void frmResultEntry::defaultRadiologist(const db::Recordset& r) {
    // Precedence: the stored result's radiologist, then the session's user when that user is a
    // radiologist, then the read's ProfName; with none of these nothing is set.
    if (!txtRadioID->text().isEmpty()) {
        // The stored result's radiologist, named as its print names him.
        showRadiologist(txtRadioID->text(), txtRadio->text(), r.value("RadiologistPrintName"));
        return;
    }
    const Session& s = session();
    if (!s.UserDoctorID.isEmpty() && s.UserIsRadiologist) {
        showRadiologist(s.UserDoctorID, s.UserDoctorName, r.value("UserDoctorPrintName"));
        return;
    }
    if (r.isNull("ProfName")) return;
    showRadiologist(r.text("profID"), r.text("ProfName"), r.value("ProfPrintName"));
}

void frmResultEntry::showRadiologist(const QString& code, const QString& name,
                                     const std::optional<QVariant>& printedName) {
    // With a print name, DoctorPrintName gets it as a third argument; without one the two-argument
    // form is used. The same printed name goes to both name boxes.
    const QString printed =
        printedName ? common::DoctorPrintName(code, name, *printedName) : common::DoctorPrintName(code, name);
    txtRadioID->setText(code);
    txtRadio->setText(printed);
    txtRadiologist->setText(printed);
}

void frmResultEntry::loadClassification(const db::Recordset& r) {
    // Classification is shown only when OfPatient is 1; the case-number box is hidden when the
    // letterhead setting is off.
    if (r.value("OfPatient").toInt() != 1) return;
    txtPayService->setText(r.text("MSSClassification"));
    if (session().RisSettings.RtfLetterhead) txtNumcase->setText(r.text("NumCase"));
    else txtNumcase->hide();
}

// ---- Request and patient details ------------------------------------------------

void frmResultEntry::LoadRequestDetails(const QString& RequestNum) {
    const auto r = LoadRequest(propGType, RequestNum);
    // An empty read leaves every box unchanged, but the dates below are still set to the server's
    // time.
    if (!r.isEmpty()) {
        ExamID = r.text("Code");
        txtSname->setText(r.text("LastName"));
        txtFname->setText(r.text("FirstName"));
        txtMname->setText(r.text("MiddleName"));
        txtHospNo->setText(r.text("HospNum"));
        txtAdmNo->setText(r.text("IdNum"));
        txtAdmDate->setText(mmddyyyy(r.text("AdmDate")));
        txtRoomNo->setText(r.text("RoomID"));
        txtTransNo->setText(r.text("RequestNum"));
        txtTransDate->setText(mmddyyyy(r.text("TransDate")));
        txtFileNo->setText(r.text("FileNum"));
        txtBirth->setText(mmddyyyy(r.text("BirthDate")));
        txtAge->setText(r.text("Age"));
        txtTest->setText(r.text("Description"));
        txtProcedure->setText(r.text("Description"));
        txtDoctorID->setText(r.text("DoctorID"));
        const QString doctor = platform::Trim(txtDoctorID->text());
        // An empty doctor ID clears the name, "0" takes the free-text name, any other ID joins
        // first, middle and last name, leaving out null parts.
        if (doctor.isEmpty()) {
            txtDoctor->clear();
        } else if (doctor == QLatin1String("0")) {
            txtDoctor->setText(r.text("DoctorName"));
        } else {
            QString name = r.text("DrFirstName");
            if (!r.isNull("DrMiddleName")) name += QLatin1Char(' ') + r.text("DrMiddleName");
            if (!r.isNull("DrLastName")) name += QLatin1Char(' ') + r.text("DrLastName");
            txtDoctor->setText(name);
        }
        if (r.text("Sex") == QLatin1String("M")) {
            optSex_0->setChecked(true);
            optSex_1->setChecked(false);
        } else if (r.text("Sex") == QLatin1String("F")) {
            optSex_1->setChecked(true);
            optSex_0->setChecked(false);
        }
        // The next control number: a stored "0000000041" gives 42, shown with ten zero places as
        // "0000000042".
        txtControlNum->setText(platform::Format(platform::Val(r.text("ControlNum")) + 1, QStringLiteral("0000000000")));
        txtReason->setText(platform::Trim(r.text("ImagingReason")));
        txtSurgical->setText(platform::Trim(r.text("SurgicalReason")));
    }
    const QDateTime now = common::GetServerDate();
    dtpResultDate->setDateTime(now);
    // The exam date starts at midnight of the server's date and counts as set.
    dtpExamDate->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    examDateNull_ = false;
    txtSname->setReadOnly(true);
}

void frmResultEntry::LoadHistory(const db::Recordset& r) {
    QString nurse;
    // Nurse remarks are read only when the reason box is empty, the only case where they are used.
    if (platform::Trim(txtReason->text()).isEmpty()) nurse = platform::Backticked(r.text("NurseRemarks"));
    const QString chief = r.text("ChiefComplaint"), diagnosis = r.text("Diagnosis"), brief = r.text("BriefHistory"),
                  imaging = r.text("RequestImagingReason"), surgical = r.text("RequestSurgicalReason");
    // Empty boxes are filled from the server's values; a placeholder only
    // where the server has nothing either (the boxes' own text is kept).
    if (platform::Trim(txtReason->text()).isEmpty()) {
        // The request's imaging reason wins; otherwise nurse remarks and chief complaint are
        // joined, e.g. "fever; cough".
        if (!imaging.isEmpty()) {
            txtReason->setText(imaging);
        } else {
            QStringList parts;
            if (!platform::Trim(nurse).isEmpty()) parts << nurse;
            if (!platform::Trim(chief).isEmpty()) parts << chief;
            txtReason->setText(parts.join(QStringLiteral("; ")));
        }
        // The surgical placeholder is set only inside the empty-reason branch, so a filled reason
        // leaves an empty surgical box as it is.
        if (platform::Trim(txtSurgical->text()).isEmpty())
            txtSurgical->setText(surgical.isEmpty() ? QStringLiteral("No Surgical History.") : surgical);
    }
    // The diagnosis wins; without one the brief history fills the box.
    if (platform::Trim(txtAdmDiagnosis->text()).isEmpty())
        txtAdmDiagnosis->setText(!diagnosis.isEmpty() ? diagnosis : brief);
}

void frmResultEntry::LoadPatientBirthDate() {
    const QString b = PatientBirthDate(txtHospNo->text());
    // An empty answer keeps the birth date held before.
    if (!b.isEmpty()) PatientBirthDateText = b;
}

void frmResultEntry::GetPatientAge() {
    Guarded([&] {
        const auto r = ViewAge(txtHospNo->text());
        const QString age = r.isEmpty() ? QString() : r.text("Age");
        // No age found shows "0".
        txtAge->setText(age.isEmpty() ? QStringLiteral("0") : age);
    });
}

QString frmResultEntry::GetMammogramNum(const QString& HospNum) { return MammogramNum(HospNum); }

// ---- Details read for the window ---------------------------------------------

QString frmResultEntry::GetDocID(const QString& EmployeeID) { return DoctorIDOfUser(EmployeeID); }

QString frmResultEntry::GetFindings(const QString& IdNum) {
    // Findings exist only for the XR and US departments; any other gives an empty string.
    if (propRevenueID != QLatin1String("XR") && propRevenueID != QLatin1String("US")) return QString();
    return XrayFindings(IdNum);
}

QString frmResultEntry::GetRemarks(const QString& IdNum) {
    if (propRevenueID != QLatin1String("XR") && propRevenueID != QLatin1String("US")) return QString();
    return XrayFindingsNote(IdNum);
}

void frmResultEntry::LoadAutoSearchSetting() {
    // The setting defaults to "1", so auto-search runs when the setting has never been written and
    // a search is registered.
    if (platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("AUTOSEARCHING"),
                             QStringLiteral("ISENABLED"), QStringLiteral("1")) == QLatin1String("1") &&
        workListSearch())
        workListSearch()();
}

// ---- Closing and keys ------------------------------------------------------------

bool frmResultEntry::QueryClose() {
    // Nothing is asked for a stopped opening or an unchanged window; the question's default button
    // is No.
    return loadStopped_ || (!reportChangedSinceStored() && !detailsChangedSinceStored()) ||
           ui::MsgBox(QStringLiteral(
                          "The result has been changed and not saved.\n\nClose the window and discard the changes?"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QLatin1String(ui::kMsgTitle)) == ui::vbYes;
}

void frmResultEntry::closeEvent(QCloseEvent* e) {
    // A refused close keeps the window open, with nothing released or unloaded.
    if (!closeAllowed()) {
        e->ignore();
        return;
    }
    releaseReader();
    // A stopped opening never ran its unload steps, so it skips them here too.
    if (!loadStopped_) unloadForm();
    e->accept();
}

// A report typed over since it was opened or last stored; an emptied editor
// holds nothing to lose.
bool frmResultEntry::reportChangedSinceStored() const {
    // Whitespace-only text counts as empty; trimmed text is compared with the trimmed baseline.
    const QString plain = platform::Trim(txtInterpretation->Text());
    return !plain.isEmpty() && plain != platform::Trim(closingBaseline_);
}

QStringList frmResultEntry::storedDetails() const {
    // A code counts only while its name box holds text, so a code left without a name compares as
    // empty.
    const auto slot = [](const QLineEdit* name, const QLineEdit* code) {
        return platform::Trim(name->text()).isEmpty() ? QString() : platform::Trim(code->text());
    };
    return {slot(txtRadiologist, txtRadioID),
            slot(txtRadio2, txtRadioID2),
            slot(txtRadio3, txtRadioID3),
            slot(txtRadio4, txtRadioID4),
            slot(txtRadTech, txtRadTechID),
            platform::Trim(txtDoctorID->text()),
            platform::Trim(txtFileNo->text()),
            examDateText(),
            dtpResultDate->date().toString(Qt::ISODate)};
}

void frmResultEntry::markReportStored() {
    // Both baselines move together, so after this neither the report nor the details count as
    // changed.
    closingBaseline_ = txtInterpretation->Text();
    detailsBaseline_ = storedDetails();
}

void frmResultEntry::Form_Unload() {
    // Each step runs on its own: a failing one never keeps the timer off or
    // the being-typed mark set.
    const Session& s = session();
    // Read before the steps run, so each step sees the text as it was at unloading.
    const QString plain = platform::Trim(txtInterpretation->Text());
    Guarded([&] {
        ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Exit Retrieve and Inquiry Result: ") +
                                                             txtTransNo->text() + QStringLiteral("; "));
    });
    // Unchanged means an empty report or RTF equal to the text loaded at opening.
    const bool unchanged = plain.isEmpty() || txtInterpretation->TextRTF() == LoadedInterpretation;
    // The PACS unload URL is opened only for a changed report, a URL provider, enabled image
    // viewing and a non-zero AutoClosePACS.
    if (!unchanged && setup_.PACSProvider == QLatin1String("URL") && cmdViewImages->isEnabled() &&
        platform::Val(s.AutoClosePACS) != 0) {
        Guarded([&] {
            const QString url = GeneratePACSURL(pacsArgs(QStringLiteral("OEM_UNLOAD"), QStringLiteral("2")));
            if (!url.isEmpty()) OpenURL(url);
        });
    }
    if (s.RisSettings.Setting22)
        Guarded([&] {
            ActivityLog().UpdateRequestAsOngoingResult(txtTransNo->text(), txtHospNo->text(), propRevenueID, QString());
        });
    Guarded([&] { common::SaveFormPlacement(this, QStringLiteral("Result Entry")); });
    // The main window's polling timer stopped itself while a result window was open.
    Guarded([] {
        // Every top-level window's direct child timer named tmrTimer is restarted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = w->findChild<QTimer*>(QStringLiteral("tmrTimer"), Qt::FindDirectChildrenOnly)) t->start();
    });
}

bool frmResultEntry::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = ui::vbKeyCode(k);
        // F2 in the user-ID box goes to its own handler and not to Form_KeyDown.
        if (watched == txtUserid && code == ui::vbKeyF1 + 1) {
            txtUserid_KeyDown(code);
            return true;
        }
        // F1 to F11 are consumed here, so the focused control never sees them.
        if (code >= ui::vbKeyF1 && code <= ui::vbKeyF1 + 10) {
            Form_KeyDown(code, ui::vbShift(k->modifiers()));
            return true;
        }
        // Every typed apostrophe becomes a backtick.
        if (k->text() == QLatin1String("'")) {
            // The replacement event is sent to the same control and the original is dropped by
            // returning true.
            QKeyEvent replaced(QEvent::KeyPress, Qt::Key_QuoteLeft, k->modifiers(), QStringLiteral("`"));
            QCoreApplication::sendEvent(watched, &replaced);
            return true;
        }
    } else if (e->type() == QEvent::MouseMove) {
        hidePopupsOnMove(watched);
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label38)
            ui::MsgBox(QStringLiteral("Please contact IT Department for template, page, formattin settings."),
                       ui::vbInformation, QLatin1String(ui::kMsgTitle));
        else if (watched == lblPageNum)
            ui::MsgBox(QStringLiteral("Please contact IT Department for result template settings."), ui::vbInformation,
                       QLatin1String(ui::kMsgTitle));
        else if (watched == pctDiagnosis || watched == pctPrevious) static_cast<QWidget*>(watched)->hide();
    } else if (e->type() == QEvent::MouseButtonPress && (watched == pctDoctors || watched == pctPreviousResults)) {
        // The two list panels can be dragged: the dropped panel's top-left
        // corner goes to the drop point.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) dragging_ = static_cast<QWidget*>(watched);
    } else if (e->type() == QEvent::MouseButtonRelease && dragging_ && watched == dragging_) {
        QWidget* panel = dragging_;
        dragging_ = nullptr;
        // The release point is mapped to the parent, so the panel's top-left corner lands where
        // the button was released.
        panel->move(panel->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint()));
        panel->raise();
        return true;
    } else if (e->type() == QEvent::MouseButtonPress && watched == imgNoteFromPacs) {
        imgNoteFromPacs_Click();
        return true;
    } else if (e->type() == QEvent::MouseButtonPress &&
               (watched == pctEntry || watched == Picture2 || watched == txtInterpretation->viewport())) {
        // A click into the entry area, its header or the report closes the
        // version panels; the click itself goes on.
        imgClosePrevious_Click();
    }
    return Form::eventFilter(watched, e);
}

void frmResultEntry::keyPressEvent(QKeyEvent* e) {
    const int code = ui::vbKeyCode(e);
    // The same F1 to F11 range as the filter, for key presses that reach the window itself.
    if (code >= ui::vbKeyF1 && code <= ui::vbKeyF1 + 10) Form_KeyDown(code, ui::vbShift(e->modifiers()));
    else Form::keyPressEvent(e);
}

void frmResultEntry::Form_KeyDown(int keyCode, int shift) {
    auto run = [](QPushButton* b) {
        if (b->isEnabled()) b->click();
    };
    // The function-key number: F5 gives 5 and clicks Save; only an enabled button is clicked, F11
    // only warns when no patient is shown and other keys do nothing.
    switch (keyCode - ui::vbKeyF1 + 1) {
    case 2: run(cmdDirectPrintVerify); break;
    case 3: run(cmdSaveVerify); break;
    case 4: run(cmdPrintVerify); break;
    case 5: run(cmdSave); break;
    case 6: run(cmdPrint); break;
    case 11:
        if (txtSname->text().isEmpty() && txtFname->text().isEmpty())
            ui::MsgBox(QStringLiteral("Unable to proceed, No patient selected"), ui::vbInformation,
                       QStringLiteral("ERROR"));
        break;
    case 1:
        if (helpWindow()) helpWindow()(1); // the result window's keys
        break;
    default: break;
    }
}

void frmResultEntry::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // The panels are placed again for the new size after the base handler has run.
    placePanels();
}

} // namespace results
