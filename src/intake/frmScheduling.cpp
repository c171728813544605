/*
 * Books exams ahead for a patient of the current department and manages those bookings in a
 * two-tab window. On the "Add New" tab, Find, the doctor button and the exam button fill the entry
 * boxes, and Add to Grid copies each exam with its date and time into grdExams. Save then writes
 * each grid line through SaveBooking and removes it from the grid. On the list tab, cmdGo_Click
 * loads Bookings for a date range into grdSchedule, and clicking a row enables Process and Cancel,
 * which act on that row through cur(). Two statics span window lifetimes: PendingRequest locks the
 * patient fields, and s_next holds the request window that Show opens once this modal window has
 * closed.
 */
#include "frmScheduling.h"
#include "RequestHandOff.h"

#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/gridbind.h>
#include <common/modInputFilters.h>
#include <common/modReport.h>
#include <lookup/clsAssessInfo.h>
#include <lookup/frmPatientList.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace intake {

using namespace schedule;
using charging::frmInPatient;
using charging::frmOutPatient;

namespace {

// Caption passed to setMessageTitle and inform, so every message box of this window carries the
// same title.
const QString kSchedTitle = QStringLiteral("Viderurize Rerudev Odazoz");
// Format used both to write the exam grid's time column and to read it back in grdExams_DblClick;
// the two must match, or the time parsed back is invalid.
const QString kTimeText = QStringLiteral("hh:mm:ss");

// Information box with this window's caption, used for every validation and success message here.
void inform(const QString& text) { ui::MsgBox(text, ui::vbInformation, kSchedTitle); }

// Creates the session's code search object on first use, so the doctor and exam look-ups share one
// instance whose result records and settings persist between calls.
suite::clsCodeSearch& codeSearch() {
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    return *s.CodeSearch;
}

} // namespace

// Closing the window unloads the form instead of only hiding it.
frmScheduling::frmScheduling() : Form(QStringLiteral("frmScheduling"), QStringLiteral("Patient Scheduling")) {
    setMessageTitle(kSchedTitle);
    setUnloadOnClose(true);
}

// Runs modally, so nothing below executes until the window closes. std::exchange takes s_next and
// clears it in one step, so a request window queued by ProcessToInPatient or ProcessToOutPatient
// opens once and only after this window is gone.
void frmScheduling::Show() {
    ui::host().showModal(this);
    Unload();
    PendingRequest = false;
    if (auto next = std::exchange(s_next, nullptr)) ui::guard(QString(), next);
}

// Unloads any loaded window first, then shows instance() with PendingRequest left as the caller
// set it.
void frmScheduling::Open() {
    Unload();
    instance().Show();
}

// PendingRequest is set before instance() so the load sees it and disables the patient controls.
void frmScheduling::OpenFor(const charging::ScheduleHandOver& e) {
    Unload();
    PendingRequest = e.PendingRequest;
    // The boxes are filled after instance() because the load calls cmdGo_Click, and that clears
    // these boxes through ResetScheduleEntry.
    frmScheduling& w = instance();
    // Only the entry boxes are filled; grdExams stays empty, so the handed exam still needs Add to
    // Grid before Save accepts it.
    const std::pair<QLineEdit*, QString> fields[] = {{w.txtLastname, e.LastName},
                                                     {w.txtFirstName, e.FirstName},
                                                     {w.txtMiddleName, e.MiddleName},
                                                     {w.txtHospNum, e.HospNum},
                                                     {w.txtIDNum, e.IdNum},
                                                     {w.txtAge, e.Age},
                                                     {w.txtDoctorID, e.DoctorID},
                                                     {w.txtDoctor, e.Doctor},
                                                     {w.txtAddress, e.Address},
                                                     {w.txtExamID, e.ExamID},
                                                     {w.txtExam, e.Exam}};
    for (const auto& [box, text] : fields) box->setText(text);
    w.Show();
}

// ---- Controls -----------------------------------------------------------------------------

void frmScheduling::build() {
    auto* root = new QVBoxLayout(this);
    Shape9 = ui::make<QFrame>(this, QStringLiteral("Shape9"));
    Shape9->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(Shape9);
    auto* options = new QHBoxLayout;
    // Twelve department option slots; a click passes its slot index to optDepartment_Click.
    addDepartmentOptions(Shape9, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    band->addLayout(options);
    Label6 = ui::make<QLabel>(Shape9, QStringLiteral("Label6"), QStringLiteral("Patient Scheduling"));
    QFont heading = Label6->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label6->setFont(heading);
    band->addWidget(Label6, 0, Qt::AlignHCenter);
    root->addWidget(Shape9);

    // Index 0 is the scheduled list and index 1 is "Add New"; Form_Load and the currentChanged
    // handler rely on these indices.
    SSTab1 = ui::make<QTabWidget>(this, QStringLiteral("SSTab1"));
    root->addWidget(SSTab1, 1);

    // Tab 0: the scheduled list.
    auto* list = new QWidget;
    auto* l = new QVBoxLayout(list);
    auto* range = new QHBoxLayout;
    dtStart = ui::make<QDateEdit>(list, QStringLiteral("dtStart"));
    dtEnd = ui::make<QDateEdit>(list, QStringLiteral("dtEnd"));
    for (QDateEdit* d : {dtStart, dtEnd}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    cmdGo = ui::make<QPushButton>(list, QStringLiteral("cmdGo"), QStringLiteral("Search"));
    range->addWidget(new QLabel(QStringLiteral("Schedule Date"), list));
    range->addWidget(dtStart);
    range->addWidget(new QLabel(QStringLiteral("to"), list));
    range->addWidget(dtEnd);
    range->addWidget(cmdGo);
    range->addStretch();
    l->addLayout(range);
    auto* schedules = ui::make<QGroupBox>(list, QStringLiteral("fraSchedules"), QStringLiteral("Schedules"));
    auto* sl = new QVBoxLayout(schedules);
    grdSchedule = ui::make<grid::FlexGrid>(schedules, QStringLiteral("grdSchedule"));
    sl->addWidget(grdSchedule);
    l->addWidget(schedules, 1);
    auto* listButtons = new QHBoxLayout;
    cmdViewReport = ui::make<QPushButton>(list, QStringLiteral("cmdViewReport"), QStringLiteral("Print Grid"));
    cmdProcess = ui::make<QPushButton>(list, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    cmdRevoke = ui::make<QPushButton>(list, QStringLiteral("cmdRevoke"), QStringLiteral("&Cancel Exam"));
    listButtons->addStretch();
    for (QPushButton* b : {cmdViewReport, cmdProcess, cmdRevoke}) listButtons->addWidget(b);
    l->addLayout(listButtons);
    SSTab1->addTab(list, QStringLiteral("&Scheduled List"));

    // Tab 1: a new booking.
    auto* entry = new QWidget;
    auto* g = new QGridLayout(entry);
    // Places a caption at col and its edit box at col + 1, so a second pair on the same row starts
    // at column 3 and span widens only the box.
    auto box = [&](QLineEdit*& e, const char* name, const char* caption, int row, int col, int span = 1) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), entry), row, col);
        e = ui::make<QLineEdit>(entry, QString::fromLatin1(name));
        g->addWidget(e, row, col + 1, 1, span);
    };
    box(txtIDNum, "txtIDNum", " Adm/Hosp No", 0, 0);
    cmdFind = ui::make<QPushButton>(entry, QStringLiteral("cmdFind"), QStringLiteral("Find"));
    g->addWidget(cmdFind, 0, 2);
    box(txtHospNum, "txtHospNum", " Hosp. No.", 0, 3);
    box(txtLastname, "txtLastname", " Lastname ", 1, 0);
    box(txtFirstName, "txtFirstName", " Firstname", 1, 3);
    box(txtMiddleName, "txtMiddleName", " Middlename ", 2, 0);
    box(txtAge, "txtAge", " Age/Gender", 2, 3);
    box(txtAddress, "txtAddress", " Address", 3, 0, 4);
    box(txtDoctorID, "txtDoctorID", " Req. Doctor", 4, 0);
    cmdDoctor = ui::make<QPushButton>(entry, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    g->addWidget(cmdDoctor, 4, 2);
    txtDoctor = ui::make<QLineEdit>(entry, QStringLiteral("txtDoctor"));
    g->addWidget(txtDoctor, 4, 3, 1, 2);
    box(txtExamID, "txtExamID", " Exam ", 5, 0);
    cmdExam = ui::make<QPushButton>(entry, QStringLiteral("cmdExam"), QStringLiteral("..."));
    g->addWidget(cmdExam, 5, 2);
    txtExam = ui::make<QLineEdit>(entry, QStringLiteral("txtExam"));
    g->addWidget(txtExam, 5, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral(" Date "), entry), 6, 0);
    dtSchedDate = ui::make<QDateEdit>(entry, QStringLiteral("dtSchedDate"));
    dtSchedDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtSchedDate->setCalendarPopup(true);
    dtSchedTime = ui::make<QTimeEdit>(entry, QStringLiteral("dtSchedTime"));
    dtSchedTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    g->addWidget(dtSchedDate, 6, 1);
    g->addWidget(dtSchedTime, 6, 2);
    cmdAddGrid = ui::make<QPushButton>(entry, QStringLiteral("cmdAddGrid"), QStringLiteral("Add to Grid "));
    g->addWidget(cmdAddGrid, 6, 3);
    auto* exams = ui::make<QGroupBox>(entry, QStringLiteral("fraExams"), QStringLiteral("Exams"));
    auto* el = new QVBoxLayout(exams);
    grdExams = ui::make<grid::FlexGrid>(exams, QStringLiteral("grdExams"));
    el->addWidget(grdExams);
    g->addWidget(exams, 7, 0, 1, 5);
    auto* entryButtons = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(entry, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(entry, QStringLiteral("cmdClose"), QStringLiteral("&Reset"));
    entryButtons->addStretch();
    entryButtons->addWidget(cmdSave);
    entryButtons->addWidget(cmdClose);
    g->addLayout(entryButtons, 8, 0, 1, 5);
    SSTab1->addTab(entry, QStringLiteral("Add New"));

    // Names are read-only and come only from the look-ups; the user types only the ID, doctor ID
    // and exam ID boxes.
    for (QLineEdit* e : {txtLastname, txtFirstName, txtMiddleName, txtHospNum, txtAddress, txtAge, txtDoctor, txtExam})
        e->setReadOnly(true);
    ui::upperCaseTyping(txtIDNum);
    setScheme({Shape9}, {Label6});

    onClick(cmdFind, [this] { cmdFind_Click(); });
    // Enter in the ID box runs the same search as the Find button; the doctor and exam ID boxes
    // follow the same pattern below.
    ui::onEnter(txtIDNum, [this] { action([this] { cmdFind_Click(); }); });
    onClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    ui::onEnter(txtDoctorID, [this] { action([this] { cmdDoctor_Click(); }); });
    onClick(cmdExam, [this] { cmdExam_Click(); });
    ui::onEnter(txtExamID, [this] { action([this] { cmdExam_Click(); }); });
    onClick(cmdAddGrid, [this] { cmdAddGrid_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    onClick(cmdGo, [this] { cmdGo_Click(); });
    onClick(cmdRevoke, [this] { cmdRevoke_Click(); });
    onClick(cmdViewReport, [this] { cmdViewReport_Click(); });
    onClick(cmdProcess, [this] { cmdProcess_Click(); });
    on(grdExams, &grid::FlexGrid::DblClick, [this] { grdExams_DblClick(); });
    on(grdSchedule, &grid::FlexGrid::Click, [this] { grdSchedule_Click(); });
    // A double-click processes the row only when grdSchedule_Click has found it complete and
    // enabled Process.
    on(grdSchedule, &grid::FlexGrid::DblClick, [this] {
        if (cmdProcess->isEnabled()) cmdProcess_Click();
    });
    // A mouse-up on the header row (row 0) sorts by the clicked column, and only when the grid
    // holds data rows.
    connect(grdSchedule, &grid::FlexGrid::MouseUp, this, [this](int, int, int, int) {
        if (grdSchedule->MouseRow() == 0 && common::DataRows(*grdSchedule) > 0)
            action([this] { common::SortGridColumn(grdSchedule->MouseCol(), *grdSchedule); });
    });
    // Switching to "Add New" focuses the ID box and returns to ADD mode, except while a request's
    // patient is locked.
    on(SSTab1, &QTabWidget::currentChanged, [this] {
        if (PendingRequest || SSTab1->currentIndex() != 1) return;
        txtIDNum->setFocus();
        ModeForm = QStringLiteral("ADD");
    });
    resize(1000, 680);
}

// ---- Opening ------------------------------------------------------------------------------

void frmScheduling::Form_Load() {
    // Keeps the busy pointer for the whole load, including the server queries below.
    const ui::BusyPointer busy;
    Session& s = session();
    // With unified sections, the user picks the department first; an index below 1 leaves the
    // current department in place.
    if (s.DeptSetup.UnifiedSections) {
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
        }
    }
    // The grid is set up and both range dates are set to the server's date before cmdGo_Click
    // runs, so the first list shows only today's bookings.
    InitScheduleGrid();
    const QDateTime now = common::GetServerDate();
    dtEnd->setDate(now.date());
    dtSchedDate->setDate(now.date());
    dtSchedTime->setTime(now.time());
    dtStart->setDate(now.date());
    ModeForm = QStringLiteral("ADD");
    // Save stays off until an exam is chosen through cmdExam_Click.
    cmdSave->setEnabled(false);
    cmdGo_Click();
    SSTab1->setCurrentIndex(1);
    // For a request's patient, the ID search, Reset, the exam grid, the doctor button, the list
    // tab and every department option are disabled; the exam search stays open until the first Add
    // to Grid.
    if (PendingRequest) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtIDNum, cmdFind, cmdClose, grdExams, cmdDoctor})
            w->setEnabled(false);
        SSTab1->setTabEnabled(0, false);
        for (QRadioButton* o : optDepartment)
            if (o) o->setEnabled(false);
    }
}

// Clears the lock so the next plain Open starts with the patient fields enabled.
void frmScheduling::Form_Unload() { PendingRequest = false; }

// Loads the department's setup only when SelectDepartment accepts the option's tag; otherwise
// nothing changes.
void frmScheduling::optDepartment_Click(int index) {
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
}

// Builds 22 columns; width 0 hides columns 0, 3 and 10 to 13, while columns 14, 15 and 17 to 21
// keep the grid's default width.
void frmScheduling::InitScheduleGrid() {
    grdSchedule->Clear();
    grdSchedule->setRows(1);
    grdSchedule->setFixedRows(1);
    grdSchedule->setFixedCols(0);
    grdSchedule->setCols(22);
    const std::pair<int, int> widths[] = {{0, 0},    {1, 1000}, {2, 1200}, {3, 0},   {4, 1000},
                                          {5, 1500}, {6, 1500}, {7, 1500}, {8, 500}, {9, 2500},
                                          {10, 0},   {11, 0},   {12, 0},   {13, 0},  {16, 1000}};
    for (const auto& [col, width] : widths) grdSchedule->setColWidth(col, width);
}

// Clears the entry and rebuilds the exam grid as a header plus 19 lines, which is where
// cmdAddGrid_Click's limit of row 19 comes from. The time is not reset, only the date.
void frmScheduling::ResetScheduleEntry() {
    for (QLineEdit* e : {txtAddress, txtAge, txtExam, txtExamID, txtFirstName, txtHospNum, txtIDNum, txtLastname,
                         txtMiddleName, txtDoctorID, txtDoctor})
        e->clear();
    dtSchedDate->setDate(common::GetServerDate().date());
    grdExams->Clear();
    grdExams->setCols(4);
    grdExams->setRows(20);
    grdExams->setFixedRows(1);
    grdExams->setFixedCols(0);
    ModeForm = QStringLiteral("ADD");
}

// ---- Look-ups ---------------------------------------------------------------------------------

void frmScheduling::cmdFind_Click() {
    // Tries the typed ID directly first; a found "CASH" number is shown as "TEMP". This path does
    // not fill the age or the doctor.
    lookup::clsAssessInfo& info = lookup::AssessInfo();
    if (info.PatientInformationFound(4, 2, txtIDNum->text())) {
        txtLastname->setText(info.LastName);
        txtFirstName->setText(info.FirstName);
        txtHospNum->setText(info.HospNumber);
        txtMiddleName->setText(info.MiddleName);
        txtIDNum->setText(info.Idnumber == QLatin1String("CASH") ? QStringLiteral("TEMP") : info.Idnumber);
    } else {
        // On a miss, the patient list opens with the typed text. Its chosen number is written back
        // even when empty, and the second look-up uses the list's search option, or 1 when that is
        // blank.
        auto& picker = lookup::frmPatientList::instance();
        picker.ListOption = 4;
        picker.SearchString = txtIDNum->text();
        picker.ComboBoxEnable = true;
        picker.Show();
        txtIDNum->setText(picker.Idnumber);
        SearchNow = picker.SearchNow;
        const QString option = picker.SearchOption1();
        if (!picker.Idnumber.isEmpty() &&
            info.PatientInformationFound(option.isEmpty() ? 1 : int(platform::Val(option)), 2, picker.Idnumber)) {
            txtLastname->setText(info.LastName);
            txtFirstName->setText(info.FirstName);
            txtHospNum->setText(info.HospNumber);
            txtIDNum->setText(info.Idnumber);
            txtMiddleName->setText(info.MiddleName);
            txtAge->setText(info.Age);
            txtDoctorID->setText(info.ReqDocID);
            txtDoctor->setText(info.ReqDocName);
        }
    }
    // Focus moves to the exam ID whether or not a patient was found.
    txtExamID->setFocus();
}

// Searches with the doctor name box as criteria; on a pick, last "CRUZ", first "ANA" and middle
// "B" become "DR. CRUZ,ANA B", and the doctor ID gets the result code.
void frmScheduling::cmdDoctor_Click() {
    QString text = txtDoctor->text();
    suite::clsCodeSearch& search = codeSearch();
    if (!search.SearchListing(text, suite::ListDoctors)) return;
    const auto& d = search.DoctorRecord;
    txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') +
                       d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
}

// Picks the exam list from the department form: CTSCAN, XRAY, ULTRA and NUCLEAR have their own
// lists, and any other form lists other revenue filtered by the current revenue ID. On a pick it
// fills txtExam and replaces Criteria with the exam code; a cancelled search returns false and
// leaves both untouched.
bool frmScheduling::SearchExam(QString& Criteria) {
    suite::clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    const Session& s = session();
    const QString form = s.CurrentDeptForm;
    int kind = suite::ListOtherRevenue;
    if (form == QLatin1String("CTSCAN")) kind = suite::ListCTExams;
    else if (form == QLatin1String("XRAY")) kind = suite::ListXRayExams;
    else if (form == QLatin1String("ULTRA")) kind = suite::ListUltrasoundExams;
    else if (form == QLatin1String("NUCLEAR")) kind = suite::ListNuclearExams;
    else search.OtherSectionID = s.CurrentRevenueID;
    if (!search.SearchListing(Criteria, kind)) return false;
    switch (kind) {
    case suite::ListCTExams:
        txtExam->setText(search.CTExamRecord.CTExam);
        Criteria = search.CTExamRecord.ResultCode;
        break;
    case suite::ListXRayExams:
        txtExam->setText(search.XRayExamRecord.XRAYExam);
        Criteria = search.XRayExamRecord.ResultCode;
        break;
    case suite::ListUltrasoundExams:
        txtExam->setText(search.UltraSoundRecord.ULTRAExam);
        Criteria = search.UltraSoundRecord.ResultCode;
        break;
    case suite::ListNuclearExams:
        txtExam->setText(search.NuclearExamRecord.NuclearExam);
        Criteria = search.NuclearExamRecord.ResultCode;
        break;
    default:
        txtExam->setText(search.OtherRevenueRecord.otherrevenue);
        Criteria = search.OtherRevenueRecord.ResultCode;
        break;
    }
    return true;
}

// Criteria starts as the typed code and comes back as the chosen exam's code; a chosen exam
// enables both Save and Add to Grid.
void frmScheduling::cmdExam_Click() {
    QString criteria = txtExamID->text();
    if (!SearchExam(criteria)) return;
    txtExamID->setText(criteria);
    cmdSave->setEnabled(true);
    cmdAddGrid->setEnabled(true);
    dtSchedDate->setFocus();
}

// ---- The exam grid ------------------------------------------------------------------------

void frmScheduling::cmdAddGrid_Click() {
    // For a request's patient, the first press locks the exam choice and Reset. This runs before
    // the checks below, so it also applies when they reject the press.
    if (PendingRequest) {
        cmdAddGrid->setEnabled(false);
        cmdSave->setEnabled(true);
        txtExam->setReadOnly(true);
        txtExamID->setReadOnly(true);
        cmdExam->setEnabled(false);
        cmdClose->setEnabled(false);
    }
    if (txtExamID->text().isEmpty() || txtExam->text().isEmpty()) {
        inform(QStringLiteral("Please Search an exam."));
        return;
    }
    // Only the date is checked against the server's date; a past time on today's date is accepted.
    if (dtSchedDate->date() < common::GetServerDate().date()) {
        inform(QStringLiteral("Invalid Date/Time."));
        return;
    }
    grdExams->setFormatString(QStringLiteral("Exam ID|Exam Name|Exam Date|Exam Time"));
    grdExams->setColWidth(1, 5000);
    for (int r = 1; r <= 19 && r < grdExams->Rows(); ++r) {
        const QString code = grdExams->TextMatrix(r, 0);
        if (code == txtExamID->text() && ModeForm == QLatin1String("ADD")) {
            inform(QStringLiteral("Exam is already added to grid."));
            txtExamID->clear();
            txtExam->clear();
            return;
        }
        if (code.isEmpty() || code == txtExamID->text()) {
            grdExams->setTextMatrix(r, 0, txtExamID->text());
            grdExams->setTextMatrix(r, 1, txtExam->text());
            grdExams->setTextMatrix(r, 2, dtSchedDate->date().toString(QStringLiteral("MM/dd/yyyy")));
            grdExams->setTextMatrix(r, 3, dtSchedTime->time().toString(kTimeText));
            ModeForm = QStringLiteral("ADD");
            txtExamID->clear();
            txtExam->clear();
            return;
        }
    }
}

// Loads the double-clicked line into the boxes and switches to EDIT, so the next Add to Grid
// rewrites that line; the header or an empty line leaves the boxes cleared and the mode unchanged.
void frmScheduling::grdExams_DblClick() {
    txtExamID->clear();
    txtExam->clear();
    const int r = grdExams->Row();
    if (r < 1 || grdExams->TextMatrix(r, 0).isEmpty()) return;
    ModeForm = QStringLiteral("EDIT");
    txtExamID->setText(grdExams->TextMatrix(r, 0));
    txtExam->setText(grdExams->TextMatrix(r, 1));
    dtSchedDate->setDate(QDate::fromString(grdExams->TextMatrix(r, 2), QStringLiteral("MM/dd/yyyy")));
    dtSchedTime->setTime(QTime::fromString(grdExams->TextMatrix(r, 3), kTimeText));
}

// ---- Saving -----------------------------------------------------------------------------------

void frmScheduling::cmdSave_Click() {
    // A booking needs a patient and at least one exam line.
    if (platform::Trim(txtIDNum->text()).isEmpty() || platform::Trim(txtHospNum->text()).isEmpty()) {
        inform(QStringLiteral("Please select a patient."));
        return;
    }
    // Lines are filled from the top, so an empty first line means no exam was added.
    if (grdExams->Rows() < 2 || grdExams->TextMatrix(1, 0).isEmpty()) {
        inform(QStringLiteral("Please Search an exam."));
        return;
    }
    QString actor;
    // The confirmation supplies the acting user recorded with each booking; a refusal returns
    // before anything is written.
    if (!security::ConfirmProtectedAction(&actor)) return;
    const Session& s = session();
    // A line is dropped from the grid once written, so that a save retried
    // after a failure does not book the written lines twice.
    while (grdExams->Rows() > 1 && !grdExams->TextMatrix(1, 0).isEmpty()) {
        // Each line is written with its own date and time but the shared patient, doctor,
        // department and user. RemoveItem(1) moves the next line up to row 1, and the loop stops
        // at the first empty line or when only the header remains.
        SaveBooking(grdExams->TextMatrix(1, 2), grdExams->TextMatrix(1, 3), txtHospNum->text(), txtIDNum->text(),
                    grdExams->TextMatrix(1, 0), actor, s.CurrentRevenueID, txtDoctorID->text());
        grdExams->RemoveItem(1);
    }
    // The refresh also clears the entry boxes through ResetScheduleEntry. Clearing PendingRequest
    // does not re-enable the controls the load disabled.
    inform(QStringLiteral("Record Successfully Saved."));
    cmdGo_Click();
    cmdSave->setEnabled(false);
    PendingRequest = false;
}

// "Reset" turns off Save and Add to Grid until another exam is chosen, then clears the entry.
void frmScheduling::cmdClose_Click() {
    cmdSave->setEnabled(false);
    cmdAddGrid->setEnabled(false);
    ResetScheduleEntry();
    txtIDNum->setFocus();
}

// ---- The scheduled list -----------------------------------------------------------------

void frmScheduling::cmdGo_Click() {
    // Clears the entry, then queries the current department's bookings between the two range
    // dates. The grid is rebuilt before binding, so old rows never mix with new ones.
    ResetScheduleEntry();
    const db::Recordset rows = Bookings(session().CurrentRevenueID, dtStart->date(), dtEnd->date());
    InitScheduleGrid();
    // An empty result disables the grid and printing. Process and Cancel are turned off in both
    // cases until a row is clicked.
    if (rows.isEmpty()) {
        grdSchedule->setEnabled(false);
        cmdViewReport->setEnabled(false);
    } else {
        common::BindRecordset(*grdSchedule, rows);
        grdSchedule->setEnabled(true);
        cmdViewReport->setEnabled(true);
    }
    cmdProcess->setEnabled(false);
    cmdRevoke->setEnabled(false);
}

// Returns the current row's text in col, or an empty string for the header row or an out-of-range
// position, so callers treat a missing value as empty.
QString frmScheduling::cur(int col) const {
    const int r = grdSchedule->Row();
    if (r < 1 || r >= grdSchedule->Rows() || col >= grdSchedule->Cols()) return {};
    return grdSchedule->TextMatrix(r, col);
}

void frmScheduling::grdSchedule_Click() {
    // Only a complete row enables the actions; they then act on the current row.
    const bool complete = !cur(scHospNum).isEmpty() && !cur(scIdNum).isEmpty();
    cmdProcess->setEnabled(complete);
    cmdRevoke->setEnabled(complete);
}

void frmScheduling::cmdRevoke_Click() {
    // The sequence is trimmed, and both it and the ID must be present; the question defaults to
    // No.
    const QString sequence = platform::Trim(cur(scSequence));
    if (sequence.isEmpty() || cur(scIdNum).isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Cancel the scheduled exam of ") + cur(scFirstName) + QLatin1Char(' ') +
                       cur(scLastName) + QStringLiteral("?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kSchedTitle) != ui::vbYes)
        return;
    CancelBooking(sequence, session().CurrentRevenueID);
    inform(QStringLiteral("Record Successfully Cancelled."));
    cmdGo_Click();
}

void frmScheduling::cmdViewReport_Click() {
    // When the schedule report is missing from the reports folder, this returns without a message.
    const QString file = common::ReportsFolder() + QStringLiteral("Report_Schedule.rpt");
    if (!common::FileExists(file)) return;
    const Session& s = session();
    // Passes the department, the range dates in MM/dd/yyyy and the hospital's name and first
    // address line as report parameters.
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), file, QStringLiteral("SCHEDULE"), false,
                                 {s.CurrentRevenueID, dtStart->date().toString(QStringLiteral("MM/dd/yyyy")),
                                  dtEnd->date().toString(QStringLiteral("MM/dd/yyyy")), s.HospitalInfo.Company,
                                  s.HospitalInfo.Address1});
}

// ---- The hand-off -----------------------------------------------------------------------------

void frmScheduling::cmdProcess_Click() {
    const QString idNum = cur(scIdNum);
    if (idNum.isEmpty()) return;
    // Opened from a request window: that window's entry is not replaced.
    if (frmInPatient::isLoaded() || frmOutPatient::isLoaded()) {
        inform(QStringLiteral("Please close the request window first."));
        return;
    }
    // The department code is set on the in-patient window before the branch, so it is set for
    // out-patient bookings too.
    frmInPatient::RequestDeptCode = session().CurrentRevenueID;
    // An admission number goes to the in-patient window; any other number goes to the out-patient
    // window.
    if (handoff::IsAdmission(idNum)) {
        if (frmInPatient::isLoaded()) frmInPatient::instance().unloadForm();
        frmInPatient::SchedRequest = true;
        frmInPatient::IdNum = idNum;
        ProcessToInPatient();
    } else {
        if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
        frmOutPatient::SchedRequest = true;
        frmOutPatient::NursingRequest = false;
        frmOutPatient::CashRequest = false;
        frmOutPatient::IdNum = idNum;
        ProcessToOutPatient();
    }
}

void frmScheduling::ProcessToInPatient() {
    const QString idNum = cur(scIdNum);
    // ItemID and the cleared nurse are set before instance(), because loading that window reads
    // them to find the booking.
    frmInPatient::ItemID = cur(scItemID);
    // No nurse asked for a booking; the admission's room class prices the exams.
    frmInPatient::RequestingNurse.clear();
    // If the hand-over fails inside action, the half-filled request window is unloaded and its
    // scheduled-request flag cleared, so it does not stay in that mode.
    const bool filled = action([&] {
        frmInPatient& w = frmInPatient::instance(); // loads the booking
        frmInPatient::HandedPatient p;
        p.HospNum = cur(scHospNum);
        p.LastName = cur(scLastName);
        p.FirstName = cur(scFirstName);
        p.MiddleName = cur(scMiddleName);
        p.Age = cur(scAge);
        p.Barangay = cur(scBarangay);
        p.Town = cur(scTown);
        p.CivilStatus = cur(scCivilStatus);
        p.DoctorID = cur(scDoctorID);
        p.Philhealth = common::GetInPatientPhilhealthNum(idNum);
        p.AdmNo = idNum;
        p.ItemID = cur(scItemID);
        p.Gender = cur(scGender);
        p.AccountName = common::GetAccountCompany(idNum);
        w.HandOverPatient(p);
        w.ComputeTotal();
        frmInPatient::RoomClassID = common::GetRateClass(idNum);
    });
    if (!filled) {
        if (frmInPatient::isLoaded()) frmInPatient::instance().unloadForm();
        frmInPatient::SchedRequest = false;
        return;
    }
    // This window unloads, and the request window opens only from Show once the modal loop has
    // ended.
    unloadForm();
    s_next = [] { frmInPatient::instance().Show(); };
}

void frmScheduling::ProcessToOutPatient() {
    const QString idNum = cur(scIdNum);
    // The hospital number and the cleared nurse and account are set before instance(), which loads
    // the booked exams.
    frmOutPatient::RequestingNurse.clear();
    frmOutPatient::HospNum = cur(scHospNum);
    frmOutPatient::Account.clear();
    const bool filled = action([&] {
        frmOutPatient& w = frmOutPatient::instance(); // loads the booked exams
        frmOutPatient::HandedPatient p;
        p.HospNum = cur(scHospNum);
        p.IdNum = idNum;
        // Out-patient hand-overs use the room "OPD".
        p.RoomNo = QStringLiteral("OPD");
        p.LastName = cur(scLastName);
        p.FirstName = cur(scFirstName);
        p.MiddleName = cur(scMiddleName);
        p.BirthDate = cur(scBirthDate);
        p.Age = cur(scAge);
        p.Gender = cur(scGender);
        p.CivilStatus = cur(scCivilStatus);
        p.House = cur(scHouse);
        p.Barangay = cur(scBarangay);
        p.Town = cur(scTown);
        p.Philhealth = common::GetOutPatientPhilhealthNum(idNum);
        w.HandOverPatient(p);
        handoff::FillOutPatientAccount(w, idNum);
        // The doctor's name is looked up from the row's doctor ID and trimmed before it is shown.
        w.SetRequestingDoctor(cur(scDoctorID), platform::Trim(common::GetDoctorsName(cur(scDoctorID))));
        handoff::LockIdentity(w);
    });
    // Failure undoes the out-patient window the same way as the in-patient path; success also
    // queues its Show through s_next.
    if (!filled) {
        if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
        frmOutPatient::SchedRequest = false;
        return;
    }
    unloadForm();
    s_next = [] { frmOutPatient::instance().Show(); };
}

} // namespace intake
