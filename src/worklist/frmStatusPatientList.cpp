/*
 * Builds and runs a monitoring window for patient requests: filter controls above (transaction
 * date range, exam statuses, patient, hospital number, accession, doctors, exams, report body,
 * sections), a 30-column request grid beside a command panel, and a hidden settings panel laid
 * over the list. build() creates every control before connecting handlers, and Form_Load then
 * fills them: the dates start at the server's date, the column flags, grid headings, section boxes
 * and stored options are applied in that order, and a search runs at once when automatic search is
 * on. The options live in a WorklistOptions record: regSettings copies it into the controls and
 * starts or stops the pending-request poll, and closing the settings panel writes the controls
 * back before reapplying them to the grid. Timer1 polls for new ward requests each second while
 * Timer2 makes the notice button blink. Picking a row copies its keys into a ListedRow for
 * OpenListedRequest.
 */
#include "frmStatusPatientList.h"
#include "WorklistGuard.h"
#include "WorklistOpen.h"
#include "WorklistPrint.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <common/modColorLookup.h>
#include <common/modInputFilters.h>
#include <common/modWindowPlacement.h>
#include <intake/frmNursingRequest.h>
#include <results/frmResultEntry.h>
#include <platform/controls.h>
#include <printing/ResultPrint.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

using namespace worklist;

namespace {

// The window placement is saved under this key rather than under the form's own object name; the
// constructor hands it to setPlacementKey.
const QString kPlacementKey = QStringLiteral("frmMonitoringSettings");
// The notice button alternates between these two background colours; Timer2_Timer tells which one
// is showing by comparing with kNoticeBlink, so the two values must stay different for the blink
// to work.
const QColor kNoticeColor = ColorFromNumber(16744576);
const QColor kNoticeBlink = ColorFromNumber(16761024);

// A fixed-size boxed label with background filling switched on, so a background colour set on it
// is actually painted; the settings panel uses it as a clickable colour swatch.
QLabel* swatch(QWidget* parent, const char* name) {
    auto* l = ui::make<QLabel>(parent, QLatin1String(name));
    l->setFixedSize(40, 16);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    return l;
}
// A legend mark is a swatch shrunk from 40x16 to 14x12 and filled with the given colour number at
// once; the status boxes use these marks.
QLabel* legend(QWidget* parent, const char* name, qint64 color) {
    auto* l = swatch(parent, name);
    l->setFixedSize(14, 12);
    ui::setBackColor(l, ColorFromNumber(color));
    return l;
}
// Dates are shown as month/day/four-digit year and picked from a calendar drop-down instead of
// being typed field by field.
QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = ui::make<QDateEdit>(parent, QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A heading and its width for one grid column; a width of 0 keeps the column's data in the grid
// without showing it.
struct GridColumn {
    const char* header;
    int width;
};
// Headings and shown widths (twips) of the 30 columns.
const GridColumn kGridColumns[kColumnCount] = {
    {"", 0},
    {"Status", 0},
    {"Status", 2000},
    {"Trans Date", 2400},
    {"Adm No", 1200},
    {"Hosp No", 1200},
    {"Patient Name", 4100},
    {"Item Code", 0},
    {"Procedure Name", 4100},
    {"Transaction Date", 0},
    {"RoomID", 1000},
    {"RequestDoctorCode", 0},
    {"Birthdate", 0},
    {"Age", 600},
    {"Sex", 500},
    {"RefNum", 1500},
    {"Accession#", 1000},
    {"Section", 1500},
    {"Encoded By", 3000},
    {"Edited By", 3000},
    {"Verified By", 3000},
    {"", 0},
    {"Classification", 1500},
    {"Machine", 0},
    {"PROCEDURE DATE", 0},
    {"Time Verified", 1500},
    {"Time Drafted", 0},
    {"Is Released", 0},
    {"SortingDate", 0},
    {"Is Request Email", 0},
};

} // namespace

frmStatusPatientList::frmStatusPatientList()
    : Form(QStringLiteral("frmStatusPatientList"), QStringLiteral("Patients Requests Monitoring ")) {
    // The minimise and maximise buttons are added on top of the flags the form already has.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Set in the constructor, so the key is in place before any saved placement is restored or
    // written.
    setPlacementKey(kPlacementKey);
}

// buildControls must finish first, because connectHandlers connects signals of controls that it
// creates.
void frmStatusPatientList::build() {
    buildControls();
    connectHandlers();
}

void frmStatusPatientList::buildControls() {
    // Menu.
    menuBar = ui::make<QMenuBar>(this, QStringLiteral("menuBar"));
    // The menu gets an object name so it can be found by name like the other controls.
    QMenu* mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuPrintGrid = mnuFile->addAction(QStringLiteral("Print Grid"));
    mnuPrintGrid->setObjectName(QStringLiteral("mnuPrintGrid"));
    // Printing the grid starts disabled; Form_Load enables the menu item and the Print List button
    // only when the session holds Right38.
    mnuPrintGrid->setEnabled(false);

    // Dates.
    cmdSelectdate = ui::make<QPushButton>(this, "cmdSelectdate", QStringLiteral("..."));
    // The "..." button only toggles the visibility of Frame5 with its date pickers; the range is
    // never typed into the text box.
    cmdSelectdate->setToolTip(QStringLiteral("Select Transaction Date"));
    txtTransactionDate = ui::make<QLineEdit>(this, "txtTransactionDate");
    txtTransactionDate->setText(QStringLiteral("12/31/14 to 12/31/14"));
    txtTransactionDate->setToolTip(QStringLiteral("Filter List by Transaction Date"));
    // Read-only because the range is chosen with the pickers; ShowDateRange rewrites this text
    // whenever either picker's date changes, which includes Form_Load setting them to the server's
    // date.
    txtTransactionDate->setReadOnly(true);
    Frame5 = ui::make<QFrame>(this, QStringLiteral("Frame5"));
    fraDates = ui::make<QGroupBox>(Frame5, QStringLiteral("fraDates"), QStringLiteral("Select Date Range"));
    dtSearchStartDate = datePicker(fraDates, "dtSearchStartDate");
    dtSearchEndDate = datePicker(fraDates, "dtSearchEndDate");
    chkAllDates = ui::make<QCheckBox>(Frame5, "chkAllDates", QStringLiteral("All &Date"));
    // Hidden until Form_Load finds SearchAllDate set in the session.
    chkAllDates->setVisible(false);
    CmdToday = ui::make<QPushButton>(Frame5, "CmdToday", QStringLiteral("&Today"));
    cmdYesterday = ui::make<QPushButton>(Frame5, "cmdYesterday", QStringLiteral("&Yesterday"));
    {
        auto* g = new QHBoxLayout(fraDates);
        g->addWidget(ui::make<QLabel>(fraDates, QStringLiteral("Label9"), QStringLiteral("Exam Date Range:")));
        g->addWidget(dtSearchStartDate);
        g->addWidget(dtSearchEndDate);
        auto* l = new QHBoxLayout(Frame5);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(fraDates);
        l->addWidget(chkAllDates);
        l->addWidget(CmdToday);
        l->addWidget(cmdYesterday);
    }

    // Statuses.
    cmdSelectStatus = ui::make<QPushButton>(this, "cmdSelectStatus", QStringLiteral("..."));
    // Like the date button, this one toggles Frame1, which holds the status boxes.
    cmdSelectStatus->setToolTip(QStringLiteral("Select Exam Status"));
    txtStatus = ui::make<QLineEdit>(this, "txtStatus");
    txtStatus->setText(QStringLiteral("Status"));
    txtStatus->setToolTip(QStringLiteral("Filter List by Exam Status"));
    txtStatus->setReadOnly(true);
    Frame1 = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    chkAllExams = ui::make<QCheckBox>(Frame1, "chkAllExams", QStringLiteral("All &Exam Status"));
    // Ticked here before connectHandlers runs, so its toggled handler does not fire; Form_Load
    // calls chkAllExams_Click itself to bring the status boxes into line.
    chkAllExams->setChecked(true);
    fraExams = ui::make<QGroupBox>(Frame1, QStringLiteral("fraExams"));
    optPending = ui::make<QCheckBox>(fraExams, "optPending", QStringLiteral("Pending Requests"));
    optDrafts = ui::make<QCheckBox>(fraExams, "optDrafts", QStringLiteral("Draft Requests"));
    optVerified = ui::make<QCheckBox>(fraExams, "optVerified", QStringLiteral("Verified Results"));
    optCancelled = ui::make<QCheckBox>(fraExams, "optCancelled", QStringLiteral("Cancelled Request"));
    optReleased = ui::make<QCheckBox>(fraExams, "optReleased", QStringLiteral("Released"));
    optOngoingExam = ui::make<QCheckBox>(fraExams, "optOngoingExam", QStringLiteral("Ongoing Exam"));
    {
        auto* g = new QGridLayout(fraExams);
        g->setContentsMargins(4, 2, 4, 2);
        // Each status box sits to the right of its own legend mark in a three-row grid: columns
        // 0–1 hold pending, cancelled and released, columns 2–3 hold drafts, verified and ongoing
        // exam.
        g->addWidget(legend(fraExams, "Shape9", 16761024), 0, 0);
        g->addWidget(optPending, 0, 1);
        g->addWidget(legend(fraExams, "Shape8", 8438015), 1, 0);
        g->addWidget(optCancelled, 1, 1);
        g->addWidget(legend(fraExams, "Shape1", 16776960), 2, 0);
        g->addWidget(optReleased, 2, 1);
        g->addWidget(legend(fraExams, "Shape6", 16744703), 0, 2);
        g->addWidget(optDrafts, 0, 3);
        g->addWidget(legend(fraExams, "Shape11", 8454016), 1, 2);
        g->addWidget(optVerified, 1, 3);
        // Kept in a member, unlike the other marks, because Form_Load hides it together with
        // optOngoingExam when Setting46 is off.
        Shape4 = legend(fraExams, "Shape4", 8454143);
        g->addWidget(Shape4, 2, 2);
        g->addWidget(optOngoingExam, 2, 3);
        auto* l = new QHBoxLayout(Frame1);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(chkAllExams);
        l->addWidget(fraExams);
    }

    // Caption labels and text fields.
    const char* captions[10] = {"&Patient Name:", "&Accession", "&Radiologist:", "Hosp&Num:",     "&Accession",
                                "Resi&dent:",     "Exams:",     "Show by:",      "Modality Code", "&Co-Radiologist:"};
    // The ten captions become Label4[0..9]; index 1 is hidden below, so of the two "&Accession"
    // captions only Label4[4] is visible, next to txtAccession. Index 7 heads the priority boxes
    // in Frame4 and index 8 heads the section row.
    for (int i = 0; i < 10; ++i) {
        Label4[i] = ui::make<QLabel>(this, ui::arrayName(QStringLiteral("Label4"), i), QLatin1String(captions[i]));
        // eventFilter turns a mouse release on any of these captions into Label4_Click with the
        // caption's index.
        Label4[i]->installEventFilter(this);
    }
    Label4[1]->setVisible(false);
    txtSearch = ui::make<QLineEdit>(this, "txtSearch");
    txtHospNum = ui::make<QLineEdit>(this, "txtHospNum");
    txtAccession = ui::make<QLineEdit>(this, "txtAccession");
    txtSearchRadID = ui::make<QLineEdit>(this, "txtSearchRadID");
    txtSearchRadiologistName = ui::make<QLineEdit>(this, "txtSearchRadiologistName");
    // The name boxes are read-only and filled by the doctor lookups; typing in the matching ID box
    // empties the name again.
    txtSearchRadiologistName->setReadOnly(true);
    cmdSearchDoctor = ui::make<QPushButton>(this, "cmdSearchDoctor", QStringLiteral("..."));
    txtSearchRadID2 = ui::make<QLineEdit>(this, "txtSearchRadID2");
    txtSearchRadiologistName2 = ui::make<QLineEdit>(this, "txtSearchRadiologistName2");
    txtSearchRadiologistName2->setReadOnly(true);
    cmdSearchDoctor3 = ui::make<QPushButton>(this, "cmdSearchDoctor3", QStringLiteral("..."));
    txtResidentID = ui::make<QLineEdit>(this, "txtResidentID");
    txtResident = ui::make<QLineEdit>(this, "txtResident");
    txtResident->setReadOnly(true);
    cmdSearchDoctor2 = ui::make<QPushButton>(this, "cmdSearchDoctor2", QStringLiteral("..."));
    txtExams = ui::make<QLineEdit>(this, "txtExams");
    chkExamCode = ui::make<QCheckBox>(this, "chkExamCode", QStringLiteral("(byCode)"));
    // Label6 and txtReportBody are shown only while the interpretation column box is ticked;
    // regSettings applies that.
    Label6 = ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Report Body"));
    txtReportBody = ui::make<QLineEdit>(this, "txtReportBody");
    // The title box sits in the command panel; mnuPrintGrid_Click writes the title asked for into
    // it on each print.
    txtReportTitle = ui::make<QLineEdit>(this, "txtReportTitle");
    Frame4 = ui::make<QFrame>(this, QStringLiteral("Frame4"));
    chkStatExams = ui::make<QCheckBox>(Frame4, "chkStatExams", QStringLiteral("Stat/Special"));
    chkRoutine = ui::make<QCheckBox>(Frame4, "chkRoutine", QStringLiteral("Routine/Regular"));
    {
        auto* l = new QHBoxLayout(Frame4);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(Label4[7]);
        l->addWidget(chkStatExams);
        l->addWidget(chkRoutine);
    }
    // Highlight-on-focus is added only to the typed search boxes, not to the read-only name boxes.
    for (QLineEdit* box : {txtSearch, txtHospNum, txtAccession, txtExams, txtSearchRadID, txtResidentID})
        common::HighlightOnFocus(box);
    // The captions' access keys move the focus to their fields.
    Label4[0]->setBuddy(txtSearch);
    // Label4[1], Label4[6], Label4[7] and Label4[8] get no buddy, so their access keys move no
    // focus.
    Label4[2]->setBuddy(txtSearchRadID);
    Label4[3]->setBuddy(txtHospNum);
    Label4[4]->setBuddy(txtAccession);
    Label4[5]->setBuddy(txtResidentID);
    Label4[9]->setBuddy(txtSearchRadID2);

    // Sections.
    picDept = ui::make<QFrame>(this, QStringLiteral("picDept"));
    {
        // The section row begins with its caption, then boxes 1 to 11 in order; box 0 is added
        // after all of them, just before the stretch.
        auto* l = new QHBoxLayout(picDept);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(Label4[8]);
        for (int i = 0; i < 12; ++i) {
            chkRevenues[i] = ui::make<QCheckBox>(picDept, ui::arrayName(QStringLiteral("chkRevenues"), i));
            // Every section box starts hidden; LoadDepartments decides which of them belong to the
            // user.
            chkRevenues[i]->setVisible(false);
            if (i > 0) l->addWidget(chkRevenues[i]);
        }
        l->addWidget(chkRevenues[0]);
        l->addStretch();
    }

    // The list and the command panel.
    grdRequest = ui::make<grid::FlexGrid>(this, QStringLiteral("grdRequest"));
    // No fixed columns and a single header row; selection covers whole rows, so RowSel names the
    // request that was picked.
    grdRequest->setFixedCols(0);
    grdRequest->setRows(1);
    grdRequest->setSelectionMode(grid::flexSelectionByRow);
    // The tooltip lists the list's gestures: a heading click sorts, a double click opens the row,
    // F5 searches again.
    grdRequest->setToolTip(QStringLiteral("Click Header to Sort |             Double Click to Select |              "
                                          "F5 Key to Refresh List"));
    Frame2 = ui::make<QFrame>(this, QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Label5 = ui::make<QLabel>(Frame2, QStringLiteral("Label5"), QStringLiteral("COMMANDS"));
    cmdSearchPatients = ui::make<QPushButton>(Frame2, "cmdSearchPatients", QStringLiteral("Search (F5)"));
    cmdSelectPatient = ui::make<QPushButton>(Frame2, "cmdSelectPatient", QStringLiteral("S&elect"));
    cmdPrintGrid = ui::make<QPushButton>(Frame2, "cmdPrintGrid", QStringLiteral("Print List"));
    // Starts disabled, like the menu item, until Form_Load checks Right38.
    cmdPrintGrid->setEnabled(false);
    cmdESend = ui::make<QPushButton>(Frame2, "cmdESend", QStringLiteral("Email"));
    chkForEmail = ui::make<QCheckBox>(Frame2, "chkForEmail", QStringLiteral("For Email"));
    // Shown only when e-mail details are on and the user holds Right41.
    chkForEmail->setVisible(false);
    cmdSettings = ui::make<QPushButton>(Frame2, "cmdSettings", QStringLiteral("Settings"));
    chkMyPatient = ui::make<QCheckBox>(Frame2, "chkMyPatient", QStringLiteral("MyPatients"));
    // Shown only when the user is also a doctor, meaning UserDoctorID is not empty at load.
    chkMyPatient->setVisible(false);
    chkPEME = ui::make<QCheckBox>(Frame2, "chkPEME", QStringLiteral("PEME Px"));
    // The new-request notice starts hidden in its steady colour; Timer1 shows it while pending
    // ward requests exist, and a click opens the nursing request window.
    cmdResultEntryPR = ui::make<ui::NoticeButton>(Frame2, "cmdResultEntryPR", QStringLiteral("New Request(s) Found"));
    cmdResultEntryPR->setToolTip(QStringLiteral("View Pending Request"));
    cmdResultEntryPR->setAutoFillBackground(true);
    ui::setBackColor(cmdResultEntryPR, kNoticeColor);
    cmdResultEntryPR->setVisible(false);
    cmdStop = ui::make<QPushButton>(Frame2, "cmdStop", QStringLiteral("Loading... "));
    // A "Loading..." button that stays hidden here; nothing in this file shows it.
    cmdStop->setVisible(false);
    cmdCancel = ui::make<QPushButton>(Frame2, "cmdCancel", QStringLiteral("&Close [esc]"));
    {
        auto* l = new QVBoxLayout(Frame2);
        l->addWidget(Label5);
        for (QWidget* w :
             std::initializer_list<QWidget*>{cmdSearchPatients, cmdSelectPatient, cmdPrintGrid, cmdESend, chkForEmail,
                                             cmdSettings, chkMyPatient, chkPEME, cmdResultEntryPR, cmdStop})
            l->addWidget(w);
        l->addStretch();
        l->addWidget(new QLabel(QStringLiteral("Report Title : "), Frame2));
        l->addWidget(txtReportTitle);
        l->addWidget(cmdCancel);
        // The command panel keeps a fixed 170-pixel width, so the grid takes all extra width in
        // the body row.
        Frame2->setFixedWidth(170);
    }

    // Settings panel (over the list, hidden).
    fraMonitoringSettings = ui::make<QFrame>(this, QStringLiteral("fraMonitoringSettings"));
    fraMonitoringSettings->setFrameShape(QFrame::Box);
    // A filled background keeps the list underneath from showing through the panel while it is
    // open.
    fraMonitoringSettings->setAutoFillBackground(true);
    fraMonitoringSettings->setVisible(false);
    {
        QWidget* p = fraMonitoringSettings;
        auto* title = ui::make<QLabel>(p, QStringLiteral("Label1"),
                                       QStringLiteral("         Monitoring List Settings and Preferences"));
        title->setAutoFillBackground(true);
        ui::setBackColor(title, palette().color(QPalette::Highlight));
        ui::setForeColor(title, Qt::white);
        // The "x" button does not discard anything: cmdOKSettings_Click hides the panel and saves
        // every setting in it.
        cmdOKSettings = ui::make<QPushButton>(p, "cmdOKSettings", QStringLiteral("x"));
        cmdOKSettings->setFixedSize(22, 22);
        chkPatientListAutoSearch =
            ui::make<QCheckBox>(p, "chkPatientListAutoSearch", QStringLiteral("Enable auto search and refresh"));
        chkPatientListAutoSearch->setToolTip(QStringLiteral(
            "This Enables the patientlist form to AUTOSEARCH, when loading form and typing of keywords, and "
            "AUTOREFRESH,when after drafting or verfying result. (UNCHECK IF NETWORK CONNECTION PROBLEM)"));
        chkEmail = ui::make<QCheckBox>(p, "chkEmail", QStringLiteral("Enable Email Color Coding"));
        lblEmailColor = swatch(p, "lblEmailColor");
        chkImageAvail = ui::make<QCheckBox>(p, "chkImageAvail", QStringLiteral("With Image Color"));
        chkImageAvail->setToolTip(QStringLiteral("Images at PACS are available"));
        lblImageAvailColor = swatch(p, "lblImageAvailColor");
        lblImageAvailColor->setToolTip(QStringLiteral("Images at PACS are available"));
        // A click on either swatch opens a colour dialog through eventFilter and PickColor.
        lblEmailColor->installEventFilter(this);
        lblImageAvailColor->installEventFilter(this);
        auto* fraColumn = ui::make<QGroupBox>(p, QStringLiteral("fraColumn"), QStringLiteral("Show columns - LIST"));
        auto* fraFields = new QGroupBox(QStringLiteral("Show Search Fields"), p);
        auto* cg = new QGridLayout(fraColumn);
        auto* fg = new QVBoxLayout(fraFields);
        // Boxes with an index below boxInterpretation are column boxes, placed three per row
        // (index 4 goes to row 1, column 1); from boxInterpretation on, the boxes belong to the
        // search-field group, where the layout places boxPendingReq and boxInterpretation.
        for (int i = 0; i < kColumnBoxCount; ++i) {
            const ColumnBoxInfo& b = columnBox(i);
            columnBoxes[i] = ui::make<QCheckBox>(i < boxInterpretation ? static_cast<QWidget*>(fraColumn) : fraFields,
                                                 b.control, QLatin1String(b.caption));
            if (i < boxInterpretation) cg->addWidget(columnBoxes[i], i / 3, i % 3);
        }
        // The pending-request box is not a list column: regSettings uses it to start or stop
        // Timer1.
        fg->addWidget(columnBoxes[boxPendingReq]);
        fg->addWidget(columnBoxes[boxInterpretation]);
        CheckByExam = ui::make<QCheckBox>(fraFields, "CheckByExam", QStringLiteral("by Exam"));
        mnuGrouping = ui::make<QCheckBox>(fraFields, "mnuGrouping", QStringLiteral("Exam Grouping by"));
        mnuGrouping->setToolTip(QStringLiteral("Search by stat/special OR routine/regular"));
        mnuHospNum = ui::make<QCheckBox>(fraFields, "mnuHospNum", QStringLiteral("Hosp Num"));
        mnuResidentDoctor = ui::make<QCheckBox>(fraFields, "mnuResidentDoctor", QStringLiteral("Resident"));
        mnuResidentDoctor->setToolTip(QStringLiteral("Resident / Draft"));
        mnuAccession = ui::make<QCheckBox>(fraFields, "mnuAccession", QStringLiteral("Accession"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{CheckByExam, mnuGrouping, mnuHospNum, mnuResidentDoctor, mnuAccession})
            fg->addWidget(w);
        auto* fraNumber = new QGroupBox(QStringLiteral("Number of Result"), p);
        // The three count choices share one parent, so Qt makes them mutually exclusive;
        // regSettings and cmdOKSettings store them as "A", "B" and "C".
        mnuSelectAll = ui::make<QRadioButton>(fraNumber, QStringLiteral("mnuSelectAll"), QStringLiteral("ALL"));
        mnuTop100 = ui::make<QRadioButton>(fraNumber, QStringLiteral("mnuTop100"), QStringLiteral("Top 50"));
        mnuTop200 = ui::make<QRadioButton>(fraNumber, QStringLiteral("mnuTop200"), QStringLiteral("Top 100"));
        auto* ng = new QHBoxLayout(fraNumber);
        ng->addWidget(mnuSelectAll);
        ng->addWidget(mnuTop100);
        ng->addWidget(mnuTop200);
        auto* fraOrder = new QGroupBox(QStringLiteral("Order By - LIST"), p);
        auto* fraField = new QGroupBox(QStringLiteral("field"), fraOrder);
        auto* fraDir = new QFrame(fraOrder);
        const char* fields[2] = {" Transdate ", " Lastname, FirstName, Middlename "};
        const char* dirs[2] = {"Ascending", "Descending"};
        auto* ofl = new QVBoxLayout(fraField);
        auto* odl = new QVBoxLayout(fraDir);
        // The field choices and the direction choices have different parents, so each pair is
        // exclusive only within itself and one of each can be ticked.
        for (int i = 0; i < 2; ++i) {
            optOrderByFieldName[i] = ui::make<QRadioButton>(
                fraField, ui::arrayName(QStringLiteral("optOrderByFieldName"), i), QLatin1String(fields[i]));
            optOrderByFieldName[i]->setToolTip(QStringLiteral("Edit caption Proper field name"));
            // A double click on a field caption lets a user who passes CheckUserSettings type a
            // new caption.
            optOrderByFieldName[i]->installEventFilter(this);
            ofl->addWidget(optOrderByFieldName[i]);
            optOrderBy[i] =
                ui::make<QRadioButton>(fraDir, ui::arrayName(QStringLiteral("optOrderBy"), i), QLatin1String(dirs[i]));
            odl->addWidget(optOrderBy[i]);
        }
        auto* ol = new QHBoxLayout(fraOrder);
        ol->addWidget(fraField);
        ol->addWidget(fraDir);

        auto* head = new QHBoxLayout;
        head->addWidget(title, 1);
        head->addWidget(cmdOKSettings);
        auto* colors = new QGridLayout;
        colors->addWidget(chkEmail, 0, 0);
        colors->addWidget(lblEmailColor, 0, 1);
        colors->addWidget(new QLabel(QStringLiteral("- Color"), p), 0, 2);
        colors->addWidget(chkImageAvail, 1, 0);
        colors->addWidget(lblImageAvailColor, 1, 1);
        colors->addWidget(new QLabel(QStringLiteral("- Color"), p), 1, 2);
        auto* lay = new QGridLayout(p);
        lay->addLayout(head, 0, 0, 1, 2);
        lay->addWidget(chkPatientListAutoSearch, 1, 0, 1, 2);
        lay->addLayout(colors, 2, 0, 1, 2);
        lay->addWidget(fraColumn, 3, 0);
        lay->addWidget(fraFields, 3, 1, 2, 1);
        lay->addWidget(fraNumber, 4, 0);
        lay->addWidget(fraOrder, 5, 0, 1, 2);
        // Sized once here; cmdSettings_Click sizes it again before centring it, because the shown
        // contents may have changed.
        p->adjustSize();
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 polls for pending ward requests once a second, but only after regSettings starts it.
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Timer2 swaps the notice colour once a second, so a full blink cycle takes two seconds.
    Timer2->setInterval(1000);

    // Window layout: filters above, sections, then the list beside the command panel.
    auto* filters = new QGridLayout;
    // The filters fill rows 0 to 5 of the grid layout; the date and status panels each span five
    // columns next to their summary boxes.
    filters->addWidget(new QLabel(QStringLiteral("Transaction Date:"), this), 0, 0);
    filters->addWidget(txtTransactionDate, 0, 1);
    filters->addWidget(cmdSelectdate, 0, 2);
    filters->addWidget(Frame5, 0, 3, 1, 5);
    filters->addWidget(new QLabel(QStringLiteral("Exam Status:"), this), 1, 0);
    filters->addWidget(txtStatus, 1, 1);
    filters->addWidget(cmdSelectStatus, 1, 2);
    filters->addWidget(Frame1, 1, 3, 1, 5);
    filters->addWidget(Label4[0], 2, 0);
    filters->addWidget(txtSearch, 2, 1);
    filters->addWidget(Label4[3], 2, 3);
    filters->addWidget(txtHospNum, 2, 4);
    filters->addWidget(Label4[4], 2, 5);
    filters->addWidget(txtAccession, 2, 6);
    filters->addWidget(Frame4, 2, 7);
    filters->addWidget(Label4[2], 3, 0);
    filters->addWidget(txtSearchRadID, 3, 1);
    filters->addWidget(cmdSearchDoctor, 3, 2);
    filters->addWidget(txtSearchRadiologistName, 3, 3, 1, 2);
    filters->addWidget(Label4[9], 3, 5);
    filters->addWidget(txtSearchRadID2, 3, 6);
    filters->addWidget(cmdSearchDoctor3, 3, 7);
    filters->addWidget(txtSearchRadiologistName2, 3, 8);
    filters->addWidget(Label4[5], 4, 0);
    filters->addWidget(txtResidentID, 4, 1);
    filters->addWidget(cmdSearchDoctor2, 4, 2);
    filters->addWidget(txtResident, 4, 3, 1, 2);
    filters->addWidget(Label4[6], 4, 5);
    filters->addWidget(txtExams, 4, 6);
    filters->addWidget(chkExamCode, 4, 7);
    filters->addWidget(Label6, 5, 0);
    filters->addWidget(txtReportBody, 5, 1, 1, 4);
    // Column 9 has no widgets and takes all spare width, so the filter fields keep their natural
    // sizes on a wide window.
    filters->setColumnStretch(9, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(grdRequest, 1);
    body->addWidget(Frame2);
    auto* lay = new QVBoxLayout(this);
    // The menu bar goes in the layout's menu-bar slot, above the filters, not in one of the rows.
    lay->setMenuBar(menuBar);
    lay->addLayout(filters);
    lay->addWidget(picDept);
    lay->addLayout(body, 1);
    // Only an initial size; Form_Load maximises the window unless its restored state is minimised.
    resize(1200, 760);

    // Tab runs through the typed search boxes, then the grid, then the Search button, skipping the
    // read-only name boxes.
    setTabOrder(txtSearch, txtHospNum);
    setTabOrder(txtHospNum, txtAccession);
    setTabOrder(txtAccession, txtSearchRadID);
    setTabOrder(txtSearchRadID, txtSearchRadID2);
    setTabOrder(txtSearchRadID2, txtResidentID);
    setTabOrder(txtResidentID, txtExams);
    setTabOrder(txtExams, txtReportBody);
    setTabOrder(txtReportBody, grdRequest);
    setTabOrder(grdRequest, cmdSearchPatients);
}

void frmStatusPatientList::connectHandlers() {
    // Connects a button's clicked signal to a member handler without arguments; the checked flag
    // that clicked carries is dropped.
    auto act = [this](QAbstractButton* b, void (frmStatusPatientList::*h)()) {
        connect(b, &QAbstractButton::clicked, this, [this, h] { (this->*h)(); });
    };
    act(cmdSearchPatients, &frmStatusPatientList::cmdSearchPatients_Click);
    act(cmdCancel, &frmStatusPatientList::cmdCancel_Click);
    act(cmdSelectPatient, &frmStatusPatientList::cmdSelectPatient_Click);
    act(cmdPrintGrid, &frmStatusPatientList::mnuPrintGrid_Click);
    act(cmdESend, &frmStatusPatientList::cmdESend_Click);
    act(cmdSettings, &frmStatusPatientList::cmdSettings_Click);
    act(cmdOKSettings, &frmStatusPatientList::cmdOKSettings_Click);
    act(CmdToday, &frmStatusPatientList::CmdToday_Click);
    act(cmdYesterday, &frmStatusPatientList::cmdYesterday_Click);
    act(cmdResultEntryPR, &frmStatusPatientList::cmdResultEntryPR_Click);
    act(cmdSearchDoctor2, &frmStatusPatientList::cmdSearchDoctor2_Click);
    connect(mnuPrintGrid, &QAction::triggered, this, [this] { mnuPrintGrid_Click(); });
    // The two radiologist "..." buttons empty their ID box before running the lookup, while Enter
    // in txtSearchRadID runs it with the ID already typed.
    connect(cmdSearchDoctor, &QPushButton::clicked, this, [this] {
        txtSearchRadID->clear();
        LookupRadiologist();
    });
    connect(cmdSearchDoctor3, &QPushButton::clicked, this, [this] {
        txtSearchRadID2->clear();
        LookupCoRadiologist();
    });
    // The date panel is only toggled; the status panel is also raised so it draws above its
    // neighbours.
    connect(cmdSelectdate, &QPushButton::clicked, this, [this] { Frame5->setVisible(!Frame5->isVisible()); });
    connect(cmdSelectStatus, &QPushButton::clicked, this, [this] {
        Frame1->setVisible(!Frame1->isVisible());
        Frame1->raise();
    });
    connect(chkAllDates, &QCheckBox::toggled, this, [this] { chkAllDates_Click(); });
    connect(chkAllExams, &QCheckBox::toggled, this, [this] { chkAllExams_Click(); });
    for (QCheckBox* b : {optPending, optDrafts, optVerified, optCancelled, optReleased, optOngoingExam})
        connect(b, &QCheckBox::toggled, this, [this] { ShowStatusCaption(); });
    // Bold type marks each ticked section; box 0 gets no such handler, just as it is left out of
    // the colour scheme.
    for (int i = 1; i < 12; ++i)
        connect(chkRevenues[i], &QCheckBox::toggled, this, [this, i](bool on) {
            QFont f = chkRevenues[i]->font();
            f.setBold(on);
            chkRevenues[i]->setFont(f);
        });
    // These options connect to clicked, not toggled, so only a user's click saves them; the
    // setChecked calls in Form_Load do not write them back.
    connect(chkMyPatient, &QCheckBox::clicked, this, [this](bool on) { SaveMyPatientsOption(on); });
    connect(chkExamCode, &QCheckBox::clicked, this, [this](bool on) {
        SaveExamByCodeOption(on);
        txtExams->clear();
    });
    connect(chkPatientListAutoSearch, &QCheckBox::clicked, this, [](bool on) { SaveAutoSearchOption(on); });
    // Leaving the start picker saves its date; Form_Load reads it back through
    // DefaultStartingDate, falling back to the server's date.
    connect(dtSearchStartDate, &QDateEdit::editingFinished, this,
            [this] { SaveDefaultStartingDate(dtSearchStartDate->date()); });
    // The summary names the range the search uses, whichever way it was chosen.
    for (QDateEdit* d : {dtSearchStartDate, dtSearchEndDate})
        connect(d, &QDateEdit::dateChanged, this, [this] { ShowDateRange(); });
    // textEdited fires only on user typing, so the setText calls in Form_Load that fill both ID
    // and name do not clear the name again.
    connect(txtSearchRadID, &QLineEdit::textEdited, txtSearchRadiologistName, &QLineEdit::clear);
    connect(txtSearchRadID2, &QLineEdit::textEdited, txtSearchRadiologistName2, &QLineEdit::clear);
    connect(txtResidentID, &QLineEdit::textEdited, txtResident, &QLineEdit::clear);
    // Enter in the radiologist ID box runs the lookup with the typed ID; the key is zeroed once it
    // has been handled.
    ui::onKeyDown(txtSearchRadID, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            LookupRadiologist();
        }
    });
    // Catches an ID that was typed without Enter: leaving the resident box, for example, with
    // "123" in the radiologist ID and no name shown looks "123" up.
    connect(txtResidentID, &QLineEdit::editingFinished, this, [this] {
        if (!txtSearchRadID->text().isEmpty() && txtSearchRadiologistName->text().isEmpty()) LookupRadiologist();
    });
    // Double-click opens the row; the mouse release on the heading row sorts.
    connect(grdRequest, &grid::FlexGrid::DblClick, this, [this] { grdRequest_DblClick(); });
    connect(grdRequest, &grid::FlexGrid::MouseUp, this,
            [this](int b, int s, int x, int y) { grdRequest_MouseUp(b, s, x, y); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 searches from anywhere in the window, and F6 opens the selected row like the Select
    // button.
    connect(f5, &QShortcut::activated, this, [this] { Search(); });
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, [this] { cmdSelectPatient_Click(); });
    ui::setDefaultButton(this, cmdSearchPatients);
}

void frmStatusPatientList::Form_Load() {
    Session& s = session();
    // The list opens maximised (a placement saved minimised stays minimised).
    if (!(windowState() & Qt::WindowMinimized)) setWindowState(windowState() | Qt::WindowMaximized);
    // A result window that saved, verified or printed a result asks the
    // list to search again (while automatic search is on).
    results::frmResultEntry::setWorkListSearch([] {
        if (frmStatusPatientList::isLoaded()) frmStatusPatientList::instance().Search();
    });
    // When Setting46 is off, the ongoing-exam status box and its legend mark are both hidden.
    if (!s.RisSettings.Setting46) {
        optOngoingExam->setVisible(false);
        Shape4->setVisible(false);
    }
    ApplyColorScheme();
    // Both pickers start at the server's date rather than the workstation's; the start date is
    // replaced with the saved default further down.
    const QDate today = common::GetServerDate().date();
    dtSearchStartDate->setDate(today);
    dtSearchEndDate->setDate(today);
    // Where only radiologists may update results, the user's doctor record is reloaded, and if the
    // user is a doctor the radiologist filter starts at the user's own ID and name.
    if (s.DeptSetup.ResultUpdateOnlyByRadiologist) {
        common::ClearUserDoctor();
        QString employee;
        common::LoadUserDoctor(employee);
        if (!s.UserDoctorID.isEmpty()) {
            txtSearchRadID->setText(s.UserDoctorID);
            txtSearchRadiologistName->setText(s.UserDoctorName);
        }
    }
    chkMyPatient->setVisible(!s.UserDoctorID.isEmpty());
    ShowColumnStatus = true;
    // The order matters: InitRequestGrid reads the column flags loaded here, and regSettings reads
    // the interpretation and pending boxes that LoadColumnCheckBoxes ticks.
    LoadColumnFlags();
    LoadColumnCheckBoxes();
    InitRequestGrid();
    LoadDepartments();
    // This must follow LoadDepartments, which sets sectionChoice_; the section row stays visible
    // when sections are unified or when the user has several sections to choose between.
    if (!s.DeptSetup.UnifiedSections && !sectionChoice_) picDept->setVisible(false);
    common::setGridSortColumn(*grdRequest, -1);
    // Applies the stored search fields, count, order and colours, and starts Timer1 if the
    // pending-request box is ticked.
    regSettings();
    if (s.Right36 && s.UnitAccess.PrevResults)
        setWindowTitle(windowTitle() + QStringLiteral("(with access to previous files)"));
    // Printing the list requires Right38.
    cmdPrintGrid->setEnabled(s.Right38);
    mnuPrintGrid->setEnabled(s.Right38);
    // E-mail requires both the EmailDetails setting and Right41; without the setting, the Email
    // button is disabled and its caption emptied.
    if (s.RisSettings.EmailDetails) {
        cmdESend->setEnabled(s.Right41);
        chkForEmail->setVisible(s.Right41);
    } else {
        cmdESend->setEnabled(false);
        cmdESend->setText(QString());
    }
    chkMyPatient->setChecked(MyPatientsOption());
    if (!s.RisSettings.PEMEFilter) chkPEME->setVisible(false);
    chkExamCode->setChecked(ExamByCodeOption());
    // Only the start date takes the saved default; the end date stays at the server's date.
    dtSearchStartDate->setDate(DefaultStartingDate(today));
    if (s.SearchAllDate) chkAllDates->setVisible(true);
    // Run by hand because ticking chkAllExams in buildControls happened before its handler was
    // connected.
    chkAllExams_Click();
    const bool auto_ = AutoSearchOption();
    chkPatientListAutoSearch->setChecked(auto_);
    // With automatic search off, the list stays empty until the user searches.
    if (auto_) Search();
}

// The department's colour scheme: the panels and boxes take "BackColor" (by
// default the scheme window's band colour), the captions "OtherColor" (by
// default its back colour).
void frmStatusPatientList::ApplyColorScheme() {
    // Nothing is recoloured unless the colour scheme is switched on.
    if (!common::ColorSchemeOn()) return;
    const QColor back = platform::OleColor(common::ColorValue(QStringLiteral("BackColor"), common::kDefaultBandColor));
    const QColor fore = platform::OleColor(common::ColorValue(QStringLiteral("OtherColor"), common::kDefaultBackColor));
    QList<QWidget*> backs{this,   chkAllDates,  fraDates,   Frame1,  Frame5,      fraExams,   Frame2,
                          Frame4, chkStatExams, chkRoutine, picDept, chkAllExams, chkForEmail};
    QList<QWidget*> fores{chkAllDates, Label4[0], Label4[4],   Label4[2], Label4[3], Label4[5],  Label4[6],
                          Label4[7],   Label4[8], chkAllExams, fraDates,  fraExams,  chkForEmail};
    // Section boxes 1 to 11 take both colours; box 0 keeps its default look.
    for (int i = 1; i < 12; ++i) {
        backs << chkRevenues[i];
        fores << chkRevenues[i];
    }
    for (QWidget* w : backs)
        if (w) ui::setBackColor(w, back);
    for (QWidget* w : fores)
        if (w) ui::setForeColor(w, fore);
}

// --- Grid layout ------------------------------------------------------------

void frmStatusPatientList::InitRequestGrid() {
    // One flag per column, in the same order as kGridColumns; index 2, the visible Status column,
    // is always shown, and the Encoded By and Edited By columns (18 and 19) both follow
    // ShowColumnRadTech.
    const bool shown[kColumnCount] = {false,
                                      false,
                                      true,
                                      ShowColumnTransDate,
                                      ShowColumnAdmission,
                                      ShowColumnHospital,
                                      ShowColumnLastName,
                                      false,
                                      ShowColumnProcedure,
                                      false,
                                      ShowColumnRoomID,
                                      false,
                                      false,
                                      ShowColumnAge,
                                      ShowColumnSex,
                                      ShowRefnum,
                                      ShowColumnrequestnum,
                                      ShowColumnSection,
                                      ShowColumnRadTech,
                                      ShowColumnRadTech,
                                      ShowColumnVerifiedby,
                                      false,
                                      ShowClassification,
                                      false,
                                      false,
                                      ShowColumnTimeVerified,
                                      false,
                                      false,
                                      false,
                                      false};
    // The column count is set only when it differs, so this can run again after the settings
    // change without calling setCols.
    if (grdRequest->Cols() != kColumnCount) grdRequest->setCols(kColumnCount);
    for (int c = 0; c < kColumnCount; ++c) {
        // A hidden column gets width 0, so it still holds its data; the hidden status letter and
        // item code, for example, are still read when a row is opened.
        grdRequest->setColWidth(c, shown[c] ? kGridColumns[c].width : 0);
        // A heading carrying a sort mark keeps it.
        const QString now = grdRequest->TextMatrix(0, c);
        const QString title = QLatin1String(kGridColumns[c].header);
        // A heading is kept only when it is the title with a sort mark in front: "> Age" stays as
        // it is, while "Age" or a different title is rewritten to the plain title.
        if (now.mid(2) != title || !(now.startsWith(QLatin1String("> ")) || now.startsWith(QLatin1String("< "))))
            grdRequest->setTextMatrix(0, c, title);
    }
}

void frmStatusPatientList::LoadColumnFlags() {
    const WorklistOptions o = WorklistOptions::load();
    // The flag order must match the order of the first boxInterpretation column boxes, since flag
    // i takes box i's stored value.
    bool* flags[boxInterpretation] = {&ShowColumnTransDate,    &ShowColumnHospital,  &ShowColumnAdmission,
                                      &ShowColumnLastName,     &ShowColumnProcedure, &ShowColumnRoomID,
                                      &ShowColumnAge,          &ShowColumnSex,       &ShowColumnrequestnum,
                                      &ShowColumnSection,      &ShowColumnRadTech,   &ShowColumnVerifiedby,
                                      &ShowColumnTimeVerified, &ShowRefnum,          &ShowClassification};
    for (int i = 0; i < boxInterpretation; ++i) *flags[i] = o.boxes[i];
}

void frmStatusPatientList::LoadColumnCheckBoxes() {
    const WorklistOptions o = WorklistOptions::load();
    // Ticks every box, including the interpretation and pending-request boxes beyond the column
    // flags.
    for (int i = 0; i < kColumnBoxCount; ++i) columnBoxes[i]->setChecked(o.boxes[i]);
}

void frmStatusPatientList::SaveColumnSettings() {
    // Loads the stored record first, so saving the boxes leaves its other options as they were.
    WorklistOptions o = WorklistOptions::load();
    for (int i = 0; i < kColumnBoxCount; ++i) o.boxes[i] = columnBoxes[i]->isChecked();
    o.save();
}

// --- Sections ---------------------------------------------------------------

void frmStatusPatientList::LoadDepartments() {
    // The boxes are the sections the user holds a right to; the current
    // department's is ticked, or the user's first when the current one is
    // not his. A section beyond the eleventh box has no box to tick.
    const int index = common::ShowUserSectionOptions(11, [this](int i) { return chkRevenues[i]; });
    // An index of 0 or below means no box was ticked, and the home section falls back to the
    // session's current section.
    if (index >= 1) chkRevenues[index]->setChecked(true);
    homeSection_ = index >= 1 ? ui::Tag(chkRevenues[index]) : session().CurrentRevenueID;
    // Without unified sections the list holds one section at a time: the
    // boxes choose which of the user's sections that is (the ticked one to
    // begin with), so that a user of several sections reaches each
    // section's requests. A single section needs no choice.
    if (session().DeptSetup.UnifiedSections) return;
    int shown = 0;
    // isVisibleTo(picDept) asks whether the box itself was left shown, whether or not picDept is
    // visible yet; an untagged box does not count.
    for (int i = 1; i < 12; ++i)
        if (!ui::Tag(chkRevenues[i]).isEmpty() && chkRevenues[i]->isVisibleTo(picDept)) ++shown;
    // With zero or one section, the boxes behave as plain check boxes.
    if (shown < 2) return;
    // In an exclusive group, ticking one section box clears the ticked one, and clicking the
    // ticked box does not clear it, so exactly one section stays chosen.
    auto* group = new QButtonGroup(picDept);
    group->setExclusive(true);
    for (int i = 1; i < 12; ++i)
        if (!ui::Tag(chkRevenues[i]).isEmpty() && chkRevenues[i]->isVisibleTo(picDept))
            group->addButton(chkRevenues[i]);
    // Form_Load reads this flag to keep the section row visible even without unified sections.
    sectionChoice_ = true;
}

// --- Opening a request -------------------------------------------------------------

void frmStatusPatientList::cmdSelectPatient_Click() {
    RunGuarded([this] {
        ListedRow row;
        row.row = grdRequest->RowSel();
        // A selection outside the data rows falls back to row 0, the heading; row 0 carries no
        // keys, so OpenListedRequest receives empty key fields.
        if (row.row < 0 || row.row >= grdRequest->Rows()) row.row = 0;
        if (row.row > 0) {
            row.requestNum = grdRequest->TextMatrix(row.row, colRequestNum);
            row.hospNum = grdRequest->TextMatrix(row.row, colHospNum);
            row.section = grdRequest->TextMatrix(row.row, colSection);
            row.status = grdRequest->TextMatrix(row.row, colStatusLetter);
            row.itemCode = grdRequest->TextMatrix(row.row, colItemCode);
            row.procedureDate = grdRequest->TextMatrix(row.row, colProcedureDate);
        }
        OpenListedRequest(row);
    });
}

void frmStatusPatientList::grdRequest_DblClick() {
    // A double click on the heading row does nothing here, because sorting is handled on the mouse
    // release.
    if (grdRequest->Row() == 0) return;
    // The busy indicator covers the open and is cleared again after cmdSelectPatient_Click
    // returns.
    ui::host().setBusy(true);
    cmdSelectPatient_Click();
    ui::host().setBusy(false);
}

void frmStatusPatientList::grdRequest_MouseUp(int, int, int, int) {
    // Only a release on the heading row sorts; releases on data rows are ignored.
    if (grdRequest->MouseRow() != 0) return;
    // A list sorted by a heading is the whole list.
    FinishFill();
    // Clicking the Trans Date heading sorts by the hidden SortingDate column instead of the shown
    // text.
    const int col = grdRequest->MouseCol() == colTransDate ? colSortingDate : grdRequest->MouseCol();
    common::SortFlexGridColumn(col, *grdRequest);
}

void frmStatusPatientList::MouseWheel(int, int Rotation, int Xpos, int Ypos) {
    const QPoint local = grdRequest->mapFromGlobal(QPoint(Xpos, Ypos));
    if (!grdRequest->rect().contains(local)) return;
    // A page is the number of rows that fit in the view: a 400-pixel view with 20-pixel rows pages
    // by 20, and a page is never less than 1.
    const int page = qMax(1, grdRequest->viewport()->height() / qMax(1, grdRequest->rowHeightPx(1)));
    const int top = grdRequest->TopRow();
    // A positive rotation scrolls up by a page but never above row 1; any other value scrolls down
    // by a page but never below the last row.
    const int to = Rotation > 0 ? qMax(1, top - page) : qMin(grdRequest->Rows() - 1, top + page);
    if (grdRequest->Rows() > 1) grdRequest->setTopRow(to);
}

// --- E-mail and printing ---------------------------------------------------------------

void frmStatusPatientList::cmdESend_Click() {
    // The grid is hidden while a search or a sort runs.
    if (grdRequest->isHidden()) return;
    const int r = grdRequest->RowSel();
    // Nothing is sent for the heading row or a selection outside the rows.
    if (r <= 0 || r >= grdRequest->Rows()) return;
    const QString released = grdRequest->TextMatrix(r, colReleased).trimmed();
    const QString letter = grdRequest->TextMatrix(r, colStatusLetter);
    // A row can be sent when its Released column holds "1" or its status letter is the verified or
    // released letter.
    if (released != QLatin1String("1") && letter != kVerified && letter != kReleased) {
        ui::MsgBox(QStringLiteral("Unable to send. Request is not yet been verified."), ui::vbInformation,
                   QLatin1String(ui::kMsgTitle));
        return;
    }
    // The Email column holds "1" when the request carries an e-mail mark; that flag is passed on
    // to EmailResultPdf.
    const bool marked = grdRequest->TextMatrix(r, colEmail) == QLatin1String("1");
    // Printing marks a result released too: only an e-mail of it makes it sent.
    bool emailed = false;
    // If the check fails, the handler stops here.
    if (!RunGuarded([&] {
            emailed =
                printing::ResultEmailed(grdRequest->TextMatrix(r, colSection), grdRequest->TextMatrix(r, colRequestNum),
                                        grdRequest->TextMatrix(r, colHospNum));
        }))
        return;
    // An earlier e-mail only brings up a notice; the send still goes ahead.
    if (emailed)
        ui::MsgBox(QStringLiteral("Result already been sent"), ui::vbInformation, QLatin1String(ui::kMsgTitle));
    if (!marked) {
        if (!session().RisSettings.EmailChargeRequired) return;
        ui::MsgBox(QStringLiteral("This request has no E-mail charge."), ui::vbInformation,
                   QLatin1String(ui::kMsgTitle));
    }
    bool sent = false;
    RunGuarded([&] {
        Session& s = session();
        // The row's section becomes current with its own set-up row, so the
        // release mark goes to that section's result table under its rules.
        const QString section = grdRequest->TextMatrix(r, colSection);
        // Switching section happens only when the row belongs to a section other than the current
        // one; if SelectDepartment fails, nothing is sent.
        if (section != s.CurrentRevenueID) {
            if (!common::SelectDepartment(section)) return;
            common::LoadRadioSetup(s.CurrentRevenueID);
        }
        sent = printing::EmailResultPdf(s.CurrentGtype, grdRequest->TextMatrix(r, colHospNum),
                                        grdRequest->TextMatrix(r, colRequestNum),
                                        grdRequest->TextMatrix(r, colAdmission), marked);
    });
    if (!sent) return;
    // The user learns that the message went, and the row shows its new status.
    ui::MsgBox(QStringLiteral("The result has been sent by e-mail."), ui::vbInformation, QLatin1String(ui::kMsgTitle));
    // The search runs again so the row shows the status after the e-mail.
    Search();
}

void frmStatusPatientList::mnuPrintGrid_Click() {
    RunGuarded([this] {
        const WorklistFilter f = CurrentFilter();
        // The order code is built from the chosen field (0 for the transaction date, 1 for the
        // name) and whether Descending is ticked, the same way the settings are saved.
        const int code = PrintOrderCode(optOrderByFieldName[0]->isChecked() ? 0 : 1, !optOrderBy[0]->isChecked());
        const QString title =
            ui::InputBox(QStringLiteral("Report Title "), kPrintCaption, QStringLiteral("Report Title"));
        // The title is asked for on each print and kept in the command panel's box.
        txtReportTitle->setText(title);
        PrintList(f, code, title);
    });
}

// --- Settings ----------------------------------------------------------------------------

void frmStatusPatientList::applySearchFields(const WorklistOptions& o) {
    mnuHospNum->setChecked(o.searchHospNum);
    // Each search field's caption and box are shown or hidden together with the option, and the
    // settings box mirrors the option.
    Label4[3]->setVisible(o.searchHospNum);
    txtHospNum->setVisible(o.searchHospNum);
    mnuResidentDoctor->setChecked(o.searchResident);
    for (QWidget* w : std::initializer_list<QWidget*>{Label4[5], txtResidentID, txtResident, cmdSearchDoctor2})
        w->setVisible(o.searchResident);
    mnuAccession->setChecked(o.searchAccession);
    Label4[4]->setVisible(o.searchAccession);
    txtAccession->setVisible(o.searchAccession);
    mnuGrouping->setChecked(o.groupBy);
    Frame4->setVisible(o.groupBy);
    Label4[7]->setVisible(o.groupBy);
    CheckByExam->setChecked(o.searchByExam);
    for (QWidget* w : std::initializer_list<QWidget*>{Label4[6], txtExams, chkExamCode}) w->setVisible(o.searchByExam);
}

void frmStatusPatientList::regSettings() {
    const WorklistOptions o = WorklistOptions::load();
    applySearchFields(o);
    strSelectAll = o.selectAll;
    // The stored count letter picks the radio: "A" all, "B" mnuTop100, "C" mnuTop200; any other
    // value leaves all three unticked, and strSelectAll keeps it as it is.
    mnuSelectAll->setChecked(o.selectAll == QLatin1String("A"));
    mnuTop100->setChecked(o.selectAll == QLatin1String("B"));
    mnuTop200->setChecked(o.selectAll == QLatin1String("C"));
    // orderField is used directly as an index into a two-element array, so it has to be 0 or 1.
    optOrderByFieldName[o.orderField]->setChecked(true);
    optOrderBy[o.descending ? 1 : 0]->setChecked(true);
    regEnableEmailColorCoding = o.emailColorCoding;
    chkEmail->setChecked(o.emailColorCoding);
    regEnableWithImageColorCoding = o.imageColorCoding;
    chkImageAvail->setChecked(o.imageColorCoding);
    // The colours are kept as text numbers for the colour coding as well as painted on the
    // swatches.
    strcolor = QString::number(o.emailColor);
    ui::setBackColor(lblEmailColor, ColorFromNumber(o.emailColor));
    strImagecolor = QString::number(o.imageColor);
    ui::setBackColor(lblImageAvailColor, ColorFromNumber(o.imageColor));
    SearchByExam = o.searchByExam;
    // Reads the box rather than the stored record, so the boxes must have been loaded first, as
    // Form_Load does.
    const bool body = columnBoxes[boxInterpretation]->isChecked();
    Label6->setVisible(body);
    txtReportBody->setVisible(body);
    if (columnBoxes[boxPendingReq]->isChecked()) {
        // An already running poll is left alone, so reapplying the settings does not restart its
        // one-second cycle.
        if (!Timer1->isActive()) Timer1->start();
    } else {
        Timer1->stop();
    }
}

void frmStatusPatientList::cmdSettings_Click() {
    // The stored options are reloaded into the panel first, then the panel is centred over the
    // window and brought to the front.
    regSettings();
    fraMonitoringSettings->adjustSize();
    fraMonitoringSettings->move((width() - fraMonitoringSettings->width()) / 2,
                                (height() - fraMonitoringSettings->height()) / 2);
    fraMonitoringSettings->setVisible(true);
    fraMonitoringSettings->raise();
}

void frmStatusPatientList::cmdOKSettings_Click() {
    fraMonitoringSettings->setVisible(false);
    WorklistOptions o = WorklistOptions::load();
    o.searchHospNum = mnuHospNum->isChecked();
    // A search field that is switched off is also emptied, so text hidden in it no longer filters
    // the list.
    if (!o.searchHospNum) txtHospNum->clear();
    o.searchResident = mnuResidentDoctor->isChecked();
    if (!o.searchResident) txtResidentID->clear();
    o.searchAccession = mnuAccession->isChecked();
    if (!o.searchAccession) txtAccession->clear();
    o.groupBy = mnuGrouping->isChecked();
    if (!o.groupBy) {
        // Hidden priority boxes must not go on filtering.
        chkStatExams->setChecked(false);
        chkRoutine->setChecked(false);
    }
    o.selectAll = mnuSelectAll->isChecked() ? QStringLiteral("A")
                  : mnuTop100->isChecked()  ? QStringLiteral("B")
                  : mnuTop200->isChecked()  ? QStringLiteral("C")
                                            : strSelectAll;
    strSelectAll = o.selectAll;
    o.orderField = optOrderByFieldName[0]->isChecked() ? 0 : 1;
    o.descending = !optOrderBy[0]->isChecked();
    for (int i = 0; i < kColumnBoxCount; ++i) o.boxes[i] = columnBoxes[i]->isChecked();
    o.emailColorCoding = chkEmail->isChecked();
    // The swatch colours are stored as numbers taken from their painted backgrounds.
    o.emailColor = NumberFromColor(ui::BackColor(lblEmailColor));
    o.imageColorCoding = chkImageAvail->isChecked();
    o.imageColor = NumberFromColor(ui::BackColor(lblImageAvailColor));
    o.searchByExam = CheckByExam->isChecked();
    if (!o.searchByExam) txtExams->clear();
    o.save();
    // The column flags must be reloaded before InitRequestGrid resizes the columns, and
    // regSettings then brings the rest of the window up to date with what was saved.
    LoadColumnFlags();
    InitRequestGrid();
    regSettings();
}

void frmStatusPatientList::PickColor(QLabel* swatchLabel) {
    // Cancelling the dialog returns an invalid colour, which leaves the swatch unchanged; the
    // colour is stored only when the settings panel is closed.
    const QColor picked = QColorDialog::getColor(ui::BackColor(swatchLabel), this);
    if (picked.isValid()) ui::setBackColor(swatchLabel, picked);
}

// --- New-request notice ----------------------------------------------------------------------

void frmStatusPatientList::Timer1_Timer() {
    // A failed poll leaves the notice as it was; the next tick polls again.
    RunGuarded([this] {
        const int pending = PendingWardRequests();
        // A negative count marks a failed poll, so the notice and the blink stay as they were.
        if (pending < 0) return;
        if (pending > 0) {
            if (!Timer2->isActive()) Timer2->start();
            cmdResultEntryPR->setVisible(true);
        } else {
            // When no requests are pending, the blink stops and the steady colour is restored, so
            // the next notice starts from it.
            Timer2->stop();
            cmdResultEntryPR->setVisible(false);
            ui::setBackColor(cmdResultEntryPR, kNoticeColor);
        }
    });
}

void frmStatusPatientList::Timer2_Timer() {
    // Each tick swaps to the other colour, based on the colour currently painted.
    ui::setBackColor(cmdResultEntryPR, ui::BackColor(cmdResultEntryPR) == kNoticeBlink ? kNoticeColor : kNoticeBlink);
}

void frmStatusPatientList::cmdResultEntryPR_Click() { intake::frmNursingRequest::Show(); }

// --- Keys and closing ------------------------------------------------------------------------

void frmStatusPatientList::keyPressEvent(QKeyEvent* e) {
    // Escape goes through the Close button, so the exit is logged the same way as a click.
    if (e->key() == Qt::Key_Escape) {
        cmdCancel->click();
        return;
    }
    Form::keyPressEvent(e);
}

bool frmStatusPatientList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblEmailColor || watched == lblImageAvailColor) {
            PickColor(static_cast<QLabel*>(watched));
            // A swatch click is consumed; caption clicks are passed on after Label4_Click runs.
            return true;
        }
        for (int i = 0; i < 10; ++i)
            if (watched == Label4[i]) Label4_Click(i);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i)
            if (watched == optOrderByFieldName[i]) {
                auto* user = session().CurrentUser.get();
                // Only users who pass CheckUserSettings get the input box, but the double click is
                // consumed either way.
                if (user && user->CheckUserSettings())
                    optOrderByFieldName[i]->setText(ui::InputBox(QStringLiteral("DB Field Name(s), separate by comma."),
                                                                 QLatin1String(ui::kMsgTitle)));
                return true;
            }
    }
    return Form::eventFilter(watched, event);
}

void frmStatusPatientList::cmdCancel_Click() {
    // The exit is written to the activity log before the form is unloaded.
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Exit Retrieve and Inquiry Result Form; "));
    unloadForm();
}

// The close box closes without a log remark.
void frmStatusPatientList::reject() { unloadForm(); }

// Unloading (the kit saves the window's placement): the timers and the fill stop.
void frmStatusPatientList::Form_Unload() {
    // Stopping both timers and the fill means no poll, blink or row filling runs after the window
    // has gone.
    Timer1->stop();
    Timer2->stop();
    stopFill();
}
