/*
 * Lists the current department's requests, filtered by transaction date range and patient name,
 * and colours each row by its status letter. For the row the user picks, it prints request forms
 * and charge slips and takes procedure times, case numbers (under the case-number site rule), the
 * imaging reason of a processed request, and added clinical information. Selecting a row fills the
 * detail box under the grid and keeps the row's keys in detailRow_. Each overlay panel is a hidden
 * frame outside the layout that centreOverList places over the grid. Each panel copies the row
 * keys when it opens (timesRow_, caseRow_, reasonRow_, addInfoRow_), so its buttons act on that
 * row even if the selection moves. LoadPendingRequests refills the grid and refuses to run while
 * it is already running.
 */
#include "frmRequestStatus.h"
#include <common/frmReport.h>

#include <common/Form.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <common/modInputFilters.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsCurrentUser.h>

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace worklist {

namespace {

// The registry entry that remembers the All Dates choice between openings; Form_Load reads it and
// chkAllDates_Click writes it.
const QString kRegApp = QStringLiteral("QUORRAVIZIVEDUR");
const QString kRegSection = QStringLiteral("REQUESTSTATUS");
const QString kRegKey = QStringLiteral("SEARCHALL");
const QString kTimeFormat = QStringLiteral("hh:mm AP");

// The case-number site rule. It switches the grid's visible columns and turns a double click on a
// data row into the case-number panel.
bool isTerlok() { return siteRules().caseNumberRequestStatus; }

// The employee recorded with stamped procedure times: the current user object's code, else the
// session's plain employee code.
QString employeeCode() {
    const Session& s = session();
    return s.CurrentUser ? s.CurrentUser->employeecode() : s.UserEmployeeCode;
}
QString employeeName() {
    const Session& s = session();
    return s.CurrentUser ? s.CurrentUser->employeename() : QString();
}

QString msgTitle() { return QString::fromLatin1(ui::kMsgTitle); }

// A labelled box of a panel.
QLineEdit* box(QWidget* panel, QGridLayout* g, int row, const QString& name, const QString& caption) {
    // Puts the caption in column 0 and the box across columns 1 to 3 of the given row, so every
    // panel lines up in four columns.
    auto* e = ui::make<QLineEdit>(panel, name);
    g->addWidget(new QLabel(caption, panel), row, 0);
    g->addWidget(e, row, 1, 1, 3);
    return e;
}

// Row 0 holds the bold title, and callers add rows from 1 through g. The frame starts hidden and
// is never put in the window's layout, so it floats where centreOverList moves it.
QFrame* panel(QWidget* parent, const QString& name, const QString& title, QGridLayout*& g) {
    auto* f = ui::make<QFrame>(parent, name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    g = new QGridLayout(f);
    auto* t = new QLabel(title, f);
    QFont bold = t->font();
    bold.setBold(true);
    t->setFont(bold);
    g->addWidget(t, 0, 0, 1, 4);
    f->hide();
    return f;
}

} // namespace

// Maps a status letter to the row colour the legend shows: X processed blue, Y draft magenta, V
// verified green, R cancelled red. Any other letter gives an invalid colour, which
// ColorRequestRows takes to mean the row keeps its default colour.
QColor RequestStatusColor(const QString& letter) {
    if (letter == QLatin1String("X")) return QColor(0, 0, 255);
    if (letter == QLatin1String("Y")) return QColor(255, 0, 255);
    if (letter == QLatin1String("V")) return QColor(0, 192, 0);
    if (letter == QLatin1String("R")) return QColor(255, 0, 0);
    return {};
}

frmRequestStatus::frmRequestStatus() : Form(QStringLiteral("frmRequestStatus"), QStringLiteral("Request Status")) {
    setMessageTitle(msgTitle());
    setUnloadOnClose(true);
}

void frmRequestStatus::Show() {
    // Unload on both sides of the modal show, so each call starts from a newly built window.
    Unload();
    ui::host().showModal(&instance());
    Unload();
}

// ---- Controls -----------------------------------------------------------------------

void frmRequestStatus::build() {
    // Search band.
    fraBGSearchFields = ui::make<QFrame>(this, QStringLiteral("fraBGSearchFields"));
    fraBGSearchFields->setAutoFillBackground(true);
    fraSearchFields = ui::make<QFrame>(fraBGSearchFields, QStringLiteral("fraSearchFields"));
    fraSearchFields->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(fraBGSearchFields);
    band->addWidget(fraSearchFields, 0, Qt::AlignHCenter);
    auto* sf = new QVBoxLayout(fraSearchFields);
    auto* options = new QHBoxLayout;
    addDepartmentOptions(fraSearchFields, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    sf->addLayout(options);
    Label6 = ui::make<QLabel>(fraSearchFields, QStringLiteral("Label6"), QStringLiteral("Request Status"));
    QFont title = Label6->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    Label6->setFont(title);
    sf->addWidget(Label6, 0, Qt::AlignHCenter);
    auto* search = new QHBoxLayout;
    Command1 = ui::make<QPushButton>(fraSearchFields, QStringLiteral("Command1"), QStringLiteral("Search"));
    Command1->setToolTip(QStringLiteral("Search"));
    auto* Label5 = ui::make<QLabel>(fraSearchFields, QStringLiteral("Label5"), QStringLiteral("Date Range"));
    Label5->setToolTip(QStringLiteral("Request Transaction Date"));
    dtStartDate = ui::make<QDateEdit>(fraSearchFields, QStringLiteral("dtStartDate"));
    DTEndDate = ui::make<QDateEdit>(fraSearchFields, QStringLiteral("DTEndDate"));
    for (QDateEdit* d : {dtStartDate, DTEndDate}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    auto* Label7 = ui::make<QLabel>(fraSearchFields, QStringLiteral("Label7"), QStringLiteral("to"));
    auto* Label4 = ui::make<QLabel>(fraSearchFields, QStringLiteral("Label4"), QStringLiteral("Search Patient"));
    txtSearch = ui::make<QLineEdit>(fraSearchFields, QStringLiteral("txtSearch"));
    txtSearch->setToolTip(QStringLiteral("LASTNAME, FIRSTNAME, MIDDLENAME"));
    cmdYesterday = ui::make<QPushButton>(fraSearchFields, QStringLiteral("cmdYesterday"), QStringLiteral("YESTERDAY"));
    CmdToday = ui::make<QPushButton>(fraSearchFields, QStringLiteral("CmdToday"), QStringLiteral("TODAY"));
    chkAllDates = ui::make<QCheckBox>(fraSearchFields, QStringLiteral("chkAllDates"), QStringLiteral("All Dates"));
    // Hidden, yet still in force. Form_Load sets it from the registry, and chkAllDates_Click
    // enables or disables the date range from it.
    chkAllDates->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Label5, dtStartDate, Label7, DTEndDate, Label4,
                                                      txtSearch, cmdYesterday, CmdToday, chkAllDates})
        search->addWidget(w);
    sf->addLayout(search);

    // The list.
    grdRequest = ui::make<grid::FlexGrid>(this, QStringLiteral("grdRequest"));
    grdRequest->setToolTip(QStringLiteral("Click Header to Sort |      Right Click to show the option"));

    // Detail panel.
    frmICD = ui::make<QGroupBox>(this, QStringLiteral("frmICD"));
    auto* d = new QGridLayout(frmICD);
    // Each detail is a caption at col and its value label at col + 1, so three details fill one
    // six-column row.
    auto detail = [&](QLabel*& l, const char* name, const char* caption, int row, int col) {
        d->addWidget(new QLabel(QString::fromLatin1(caption), frmICD), row, col);
        l = ui::make<QLabel>(frmICD, QString::fromLatin1(name));
        l->setMinimumWidth(120);
        d->addWidget(l, row, col + 1);
    };
    detail(lblHospnum, "lblHospnum", "Hospital # ", 0, 0);
    detail(lblAdmNo, "lblAdmNo", "Admission # ", 0, 2);
    detail(lblRequestNum, "lblRequestNum", "Request No. :", 0, 4);
    detail(lblPatientName, "lblPatientName", "Patient Name", 1, 0);
    detail(lblProcedure, "lblProcedure", "Procedure", 1, 2);
    detail(lblRoom, "lblRoom", "Room", 1, 4);
    d->addWidget(new QLabel(QStringLiteral("Birthdate"), frmICD), 2, 0);
    txtBdate = ui::make<QLineEdit>(frmICD, QStringLiteral("txtBdate"));
    txtBdate->setReadOnly(true);
    d->addWidget(txtBdate, 2, 1);
    detail(lblAge, "lblAge", "Age", 2, 2);
    detail(lblGender, "lblGender", "Sex", 2, 4);
    detail(lblDoctor, "lblDoctor", "Doctor", 3, 0);
    lblOpenAddInfo =
        ui::make<QPushButton>(frmICD, QStringLiteral("lblOpenAddInfo"), QStringLiteral("Additional Diagnosis"));
    lblOpenAddInfo->setFlat(true);
    d->addWidget(lblOpenAddInfo, 3, 4);

    // Command band with the legend.
    fraBottom = ui::make<QFrame>(this, QStringLiteral("fraBottom"));
    auto* b = new QHBoxLayout(fraBottom);
    cmdEditWOResult =
        ui::make<QPushButton>(fraBottom, QStringLiteral("cmdEditWOResult"), QStringLiteral("Edit Request W/O Result"));
    cmdPrint = ui::make<QPushButton>(fraBottom, QStringLiteral("cmdPrint"), QStringLiteral("Print Request"));
    CmdTime =
        ui::make<QPushButton>(fraBottom, QStringLiteral("CmdTime"), QStringLiteral("Edit Time of Procedure done"));
    cmdClose = ui::make<QPushButton>(fraBottom, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* p : {cmdEditWOResult, cmdPrint, CmdTime}) b->addWidget(p);
    b->addSpacing(20);
    // The legend repeats RequestStatusColor's colours; only the Verified caption is drawn darker
    // than its box.
    struct Legend {
        const char* caption;
        QColor box, text;
    };
    for (const Legend& l : {Legend{"Processed", QColor(0, 0, 255), QColor(0, 0, 255)},
                            Legend{"Cancelled", QColor(255, 0, 0), QColor(255, 0, 0)},
                            Legend{"Draft Results", QColor(255, 0, 255), QColor(255, 0, 255)},
                            Legend{"Verified Results", QColor(0, 192, 0), QColor(0, 64, 0)}}) {
        auto* sq = new QLabel(fraBottom);
        sq->setFixedSize(12, 12);
        sq->setStyleSheet(QStringLiteral("background-color: %1;").arg(l.box.name()));
        auto* cap = new QLabel(QString::fromLatin1(l.caption), fraBottom);
        cap->setStyleSheet(QStringLiteral("color: %1;").arg(l.text.name()));
        b->addWidget(sq);
        b->addWidget(cap);
    }
    b->addStretch();
    b->addWidget(cmdClose);

    // Pop-up menu.
    mnuFile = new QMenu(QStringLiteral("Pop up Menu"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSplitChargeslipPrintingMenu = mnuFile->addMenu(QStringLiteral("Chargeslips"));
    // The submenu's own action, so hiding it in composePopup hides the whole Chargeslips submenu.
    mnuSplitChargeslipPrinting = mnuSplitChargeslipPrintingMenu->menuAction();
    mnuItemsChargeslipPrinting = mnuSplitChargeslipPrintingMenu->addAction(QStringLiteral("Exams/Items"));
    mnuRFChargeslipPrinting = mnuSplitChargeslipPrintingMenu->addAction(QStringLiteral("Reader's Fee"));
    mnuRequestFormPrinting = mnuFile->addAction(QStringLiteral("Request Form Printing"));
    mnuChargeslipPrinting = mnuFile->addAction(QStringLiteral("Chargeslip Printing"));
    mnuDateandTime = mnuFile->addAction(QStringLiteral("Entry of Date and time performed the procedure"));
    MnuEditWOResult = mnuFile->addAction(QStringLiteral("Edit Request Details"));
    mnuSplitChargeslipPrinting->setObjectName(QStringLiteral("mnuSplitChargeslipPrinting"));
    mnuItemsChargeslipPrinting->setObjectName(QStringLiteral("mnuItemsChargeslipPrinting"));
    mnuRFChargeslipPrinting->setObjectName(QStringLiteral("mnuRFChargeslipPrinting"));
    mnuRequestFormPrinting->setObjectName(QStringLiteral("mnuRequestFormPrinting"));
    mnuChargeslipPrinting->setObjectName(QStringLiteral("mnuChargeslipPrinting"));
    mnuDateandTime->setObjectName(QStringLiteral("mnuDateandTime"));
    MnuEditWOResult->setObjectName(QStringLiteral("MnuEditWOResult"));

    // Procedure-times panel.
    QGridLayout* g = nullptr;
    // g is reassigned by each panel call, so the rows added after it land in that panel's grid.
    frmDatetime = panel(this, QStringLiteral("frmDatetime"), QStringLiteral(" Time of Procedure Done"), g);
    txtPname = box(frmDatetime, g, 1, QStringLiteral("txtPname"), QStringLiteral("Patient Name"));
    txtIdNum = box(frmDatetime, g, 2, QStringLiteral("txtIdNum"), QStringLiteral("ID Num"));
    txtRef = box(frmDatetime, g, 3, QStringLiteral("txtRef"), QStringLiteral("Refnum"));
    txtProc = box(frmDatetime, g, 4, QStringLiteral("txtProc"), QStringLiteral("Procedure"));
    Label30 = ui::make<QLabel>(frmDatetime, QStringLiteral("Label30"), QStringLiteral("Status"));
    txtStatus = ui::make<QLineEdit>(frmDatetime, QStringLiteral("txtStatus"));
    g->addWidget(Label30, 5, 0);
    g->addWidget(txtStatus, 5, 1, 1, 3);
    dtBeginDate = ui::make<QDateEdit>(frmDatetime, QStringLiteral("dtBeginDate"));
    dtBeginTime = ui::make<QTimeEdit>(frmDatetime, QStringLiteral("dtBeginTime"));
    dtReportDate = ui::make<QDateEdit>(frmDatetime, QStringLiteral("dtReportDate"));
    dtReportTime = ui::make<QTimeEdit>(frmDatetime, QStringLiteral("dtReportTime"));
    // Disabled by default, because with Setting46 on the times are stamped by Start and End, not
    // typed. Form_Load enables them when the setting is off.
    for (QDateEdit* e : {dtBeginDate, dtReportDate}) {
        e->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        e->setEnabled(false);
    }
    for (QTimeEdit* e : {dtBeginTime, dtReportTime}) {
        e->setDisplayFormat(kTimeFormat);
        e->setEnabled(false);
    }
    g->addWidget(new QLabel(QStringLiteral("Start Time"), frmDatetime), 6, 0);
    g->addWidget(dtBeginDate, 6, 1);
    g->addWidget(dtBeginTime, 6, 2);
    g->addWidget(new QLabel(QStringLiteral("End Time"), frmDatetime), 7, 0);
    g->addWidget(dtReportDate, 7, 1);
    g->addWidget(dtReportTime, 7, 2);
    cmdStart = ui::make<QPushButton>(frmDatetime, QStringLiteral("cmdStart"), QStringLiteral("Start"));
    cmdEnd = ui::make<QPushButton>(frmDatetime, QStringLiteral("cmdEnd"), QStringLiteral("End"));
    cmdOk = ui::make<QPushButton>(frmDatetime, QStringLiteral("cmdOk"), QStringLiteral("Save"));
    // Save is only for typed times, so it stays hidden unless Form_Load finds Setting46 off.
    cmdOk->hide();
    cmdCancel = ui::make<QPushButton>(frmDatetime, QStringLiteral("cmdCancel"), QStringLiteral("Close"));
    auto* tb = new QHBoxLayout;
    for (QPushButton* p : {cmdStart, cmdEnd, cmdOk, cmdCancel}) tb->addWidget(p);
    g->addLayout(tb, 8, 0, 1, 4);
    for (QLineEdit* e : {txtPname, txtIdNum, txtRef, txtProc, txtStatus}) e->setReadOnly(true);

    // Case-number panel.
    frmPInfo = panel(this, QStringLiteral("frmPInfo"), QStringLiteral("Patient Information"), g);
    txtPatName = box(frmPInfo, g, 1, QStringLiteral("txtPatName"), QStringLiteral("Patient Name"));
    txtIdNumB = box(frmPInfo, g, 2, QStringLiteral("txtIdNumB"), QStringLiteral("ID Num"));
    txtRefNumB = box(frmPInfo, g, 3, QStringLiteral("txtRefNumB"), QStringLiteral("Refnum"));
    txtRefNumberB = box(frmPInfo, g, 4, QStringLiteral("txtRefNumberB"), QStringLiteral("Procedure"));
    txtCaseNum = box(frmPInfo, g, 5, QStringLiteral("txtCaseNum"), QStringLiteral("Add CaseNum"));
    txtPeriod = box(frmPInfo, g, 6, QStringLiteral("txtPeriod"), QStringLiteral("Menstration"));
    for (QLineEdit* e : {txtPatName, txtIdNumB, txtRefNumB, txtRefNumberB}) e->setReadOnly(true);
    cmdSave = ui::make<QPushButton>(frmPInfo, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdExit = ui::make<QPushButton>(frmPInfo, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    auto* pb = new QHBoxLayout;
    pb->addWidget(cmdSave);
    pb->addWidget(cmdExit);
    g->addLayout(pb, 7, 0, 1, 4);

    // Request-without-result panel.
    fraNoResult = panel(this, QStringLiteral("fraNoResult"), QStringLiteral("Examinations Without Result"), g);
    txtPatientName = box(fraNoResult, g, 1, QStringLiteral("txtPatientName"), QStringLiteral("Patient Name"));
    txtAdmNum = box(fraNoResult, g, 2, QStringLiteral("txtAdmNum"), QStringLiteral("Admission #"));
    txtHospNum = box(fraNoResult, g, 3, QStringLiteral("txtHospNum"), QStringLiteral("Hospital #"));
    txtProcedure = box(fraNoResult, g, 4, QStringLiteral("txtProcedure"), QStringLiteral("Procedure"));
    txtRoom = box(fraNoResult, g, 5, QStringLiteral("txtRoom"), QStringLiteral("Room"));
    // The reference box has no caption of its own; it sits in row 6 under the Room line.
    txtRefNum = ui::make<QLineEdit>(fraNoResult, QStringLiteral("txtRefNum"));
    g->addWidget(txtRefNum, 6, 1, 1, 3);
    for (QLineEdit* e : {txtPatientName, txtAdmNum, txtHospNum, txtProcedure, txtRoom, txtRefNum}) e->setReadOnly(true);
    txtImaginReason = box(fraNoResult, g, 7, QStringLiteral("txtImaginReason"), QStringLiteral("Imaging Reason : "));
    lblcancelreason =
        ui::make<QLabel>(fraNoResult, QStringLiteral("lblcancelreason"), QStringLiteral("Cancel Reason : "));
    txtCancelReason = ui::make<QLineEdit>(fraNoResult, QStringLiteral("txtCancelReason"));
    g->addWidget(lblcancelreason, 8, 0);
    g->addWidget(txtCancelReason, 8, 1, 1, 3);
    lblUpdateWoResult =
        ui::make<QPushButton>(fraNoResult, QStringLiteral("lblUpdateWoResult"), QStringLiteral("Update"));
    lblCancelNoResult =
        ui::make<QPushButton>(fraNoResult, QStringLiteral("lblCancelNoResult"), QStringLiteral("Close"));
    for (QPushButton* p : {lblUpdateWoResult, lblCancelNoResult}) p->setFlat(true);
    auto* nb = new QHBoxLayout;
    nb->addWidget(lblUpdateWoResult);
    nb->addWidget(lblCancelNoResult);
    g->addLayout(nb, 9, 0, 1, 4);

    // Additional-information panel; its title becomes the patient's name.
    frmAddInfo = panel(this, QStringLiteral("frmAddInfo"), QString(), g);
    Label10 = ui::make<QLabel>(frmAddInfo, QStringLiteral("Label10"), QStringLiteral("Patient Diagnosis"));
    {
        QFont bold = Label10->font();
        bold.setBold(true);
        Label10->setFont(bold);
    }
    g->addWidget(Label10, 0, 0, 1, 4);
    txtMedia = box(frmAddInfo, g, 1, QStringLiteral("txtMedia"), QStringLiteral("Contrast Media Used"));
    txtCreatinine = box(frmAddInfo, g, 2, QStringLiteral("txtCreatinine"), QStringLiteral("Creatinine Result"));
    txtEKG = box(frmAddInfo, g, 3, QStringLiteral("txtEKG"), QStringLiteral("Need EKG Monitor?"));
    txtOximeter = box(frmAddInfo, g, 4, QStringLiteral("txtOximeter"), QStringLiteral("Need Pulse Oximeter?"));
    txtParticular = box(frmAddInfo, g, 5, QStringLiteral("txtParticular"),
                        QStringLiteral("Particular Clinical attention Requested for the Vizivedurs during Radiologic "
                                       "Interpretation : "));
    txtPrecaution = box(frmAddInfo, g, 6, QStringLiteral("txtPrecaution"),
                        QStringLiteral("Precaution to the Patient During the Radiologic Examination : "));
    txtRelevant = box(frmAddInfo, g, 7, QStringLiteral("txtRelevant"),
                      QStringLiteral("Relevant Clinical Data, Laboratory or Surgery of the Patient : "));
    txtContactNum = box(frmAddInfo, g, 8, QStringLiteral("txtContactNum"), QStringLiteral("Contact Number"));
    lblCloseAddInfo = ui::make<QPushButton>(frmAddInfo, QStringLiteral("lblCloseAddInfo"), QStringLiteral("Update"));
    Label12 = ui::make<QPushButton>(frmAddInfo, QStringLiteral("Label12"), QStringLiteral("Cancel"));
    for (QPushButton* p : {lblCloseAddInfo, Label12}) p->setFlat(true);
    auto* ab = new QHBoxLayout;
    ab->addWidget(lblCloseAddInfo);
    ab->addWidget(Label12);
    g->addLayout(ab, 9, 0, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraBGSearchFields);
    layout->addWidget(grdRequest, 1);
    layout->addWidget(frmICD, 0, Qt::AlignHCenter);
    layout->addWidget(fraBottom);
    resize(1000, 640);
    setScheme({fraBGSearchFields, fraSearchFields}, {});

    // Connections.
    onClick(Command1, [this] { LoadPendingRequests(); });
    onClick(CmdToday, [this] {
        // Today and Yesterday set start and end to the same server day and search at once.
        setDates(common::GetServerDate().date());
        LoadPendingRequests();
    });
    onClick(cmdYesterday, [this] {
        setDates(common::GetServerDate().date().addDays(-1));
        LoadPendingRequests();
    });
    ui::onEnter(txtSearch, [this] { action([this] { LoadPendingRequests(); }); });
    ui::onEscape(txtSearch, [this] { unloadForm(); });
    // Light yellow while the search box has the focus, white again after.
    common::HighlightOnFocus(txtSearch);
    // A typed apostrophe becomes a backtick, as the system's searches take it.
    on(txtSearch, &QLineEdit::textEdited, [this] {
        if (txtSearch->text().contains(QLatin1Char('\''))) {
            const int pos = txtSearch->cursorPosition();
            txtSearch->setText(platform::Backticked(txtSearch->text()));
            txtSearch->setCursorPosition(pos);
        }
    });
    on(chkAllDates, &QCheckBox::toggled, [this] { chkAllDates_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
    onClick(cmdPrint, [this] { PrintRequestForm(); });
    onClick(CmdTime, [this] { mnuDateandTime_Click(); });
    onClick(cmdEditWOResult, [this] { cmdEditWOResult_Click(); });
    on(mnuRequestFormPrinting, &QAction::triggered, [this] { PrintRequestForm(); });
    on(mnuChargeslipPrinting, &QAction::triggered, [this] { PrintChargeSlipAll(); });
    on(mnuItemsChargeslipPrinting, &QAction::triggered, [this] { PrintChargeSlipItems(); });
    on(mnuRFChargeslipPrinting, &QAction::triggered, [this] { PrintChargeSlipReaderFee(); });
    on(mnuDateandTime, &QAction::triggered, [this] { mnuDateandTime_Click(); });

    on(grdRequest, &grid::FlexGrid::Click, [this] { grdRequest_Click(); });
    on(grdRequest, &grid::FlexGrid::DblClick, [this] { grdRequest_DblClick(); });
    // The key handler runs on both key down and key up, so the detail box follows keyboard moves.
    connect(grdRequest, &grid::FlexGrid::KeyDown, this, [this](int&, int) { action([this] { grdRequest_Key(); }); });
    connect(grdRequest, &grid::FlexGrid::KeyUp, this, [this](int&, int) { action([this] { grdRequest_Key(); }); });
    // The popup is composed on any mouse button, since composePopup also sets cmdPrint; only the
    // right button (2) opens the menu.
    connect(grdRequest, &grid::FlexGrid::MouseDown, this,
            [this](int button, int, int, int) { action([this, button] { grdRequest_MouseDown(button); }); });
    connect(grdRequest, &grid::FlexGrid::MouseUp, this,
            [this](int, int, int, int) { action([this] { grdRequest_MouseUp(); }); });

    onClick(cmdStart, [this] { cmdStart_Click(); });
    onClick(cmdEnd, [this] { cmdEnd_Click(); });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdCancel, [this] { frmDatetime->hide(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdExit, [this] { frmPInfo->hide(); });
    onClick(lblUpdateWoResult, [this] { lblUpdateWoResult_Click(); });
    onClick(lblOpenAddInfo, [this] { lblOpenAddInfo_Click(); });
    onClick(lblCloseAddInfo, [this] { lblCloseAddInfo_Click(); });
    onClick(Label12, [this] { frmAddInfo->hide(); });
    // Closing the reason panel empties its boxes, so no text from this row appears for the next
    // one.
    onClick(lblCancelNoResult, [this] {
        fraNoResult->hide();
        for (QLineEdit* e : {txtPatientName, txtAdmNum, txtHospNum, txtProcedure, txtRoom, txtRefNum, txtImaginReason,
                             txtCancelReason})
            e->clear();
    });
}

// ---- Opening ------------------------------------------------------------------------------

void frmRequestStatus::Form_Load() {
    // A chosen department option switches the department first. Only headings are shown on
    // opening; the list loads when the user searches.
    Session& s = session();
    if (s.DeptSetup.UnifiedSections) {
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
        }
    }
    // The range defaults to the server's date, not the workstation's.
    setDates(common::GetServerDate().date());
    Command1->setEnabled(true);
    lblOpenAddInfo->hide();
    // A stored value other than 1, or none at all, means a dated search.
    const bool all = platform::GetSetting(kRegApp, kRegSection, kRegKey, QStringLiteral("0")).toInt() == 1;
    chkAllDates->setChecked(all);
    // Called directly because setChecked emits toggled only when the state changes, and a box set
    // to its current value would otherwise not be applied.
    chkAllDates_Click();
    InitRequestGrid();
    // With Setting46 off the times are typed by hand. The date and time boxes are enabled, Start
    // and End are hidden, Save is shown, and the status line is hidden.
    if (!s.RisSettings.Setting46) {
        for (QWidget* w : std::initializer_list<QWidget*>{dtBeginDate, dtBeginTime, dtReportDate, dtReportTime})
            w->setEnabled(true);
        cmdStart->hide();
        cmdEnd->hide();
        cmdOk->show();
        Label30->hide();
        txtStatus->hide();
    }
}

void frmRequestStatus::setDates(const QDate& d) {
    dtStartDate->setDate(d);
    DTEndDate->setDate(d);
}

void frmRequestStatus::chkAllDates_Click() {
    // Also runs from Form_Load, so the stored value is written back on every opening. Today stays
    // enabled in all-dates mode; Yesterday and the range do not.
    const bool all = chkAllDates->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{dtStartDate, DTEndDate, cmdYesterday}) w->setEnabled(!all);
    // The range labels are found by name because build kept them only as locals.
    for (const char* n : {"Label5", "Label7"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(n))) l->setEnabled(!all);
    platform::SaveSetting(kRegApp, kRegSection, kRegKey, all ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmRequestStatus::InitRequestGrid() {
    grdRequest->Clear();
    grdRequest->setFormatString(
        QStringLiteral(" |^Hospital #|^Admission #|^Patient Name|^Item ID|^Item Description|^Transaction Date"));
    // Fifteen columns give every recordset column a place. Only the first eight get widths here,
    // and applyColumnWidths replaces them after each load.
    grdRequest->setCols(15);
    grdRequest->setRows(grdRequest->FixedRows()); // headings, no rows
    grdRequest->setRowHeight(0, 250);
    const int widths[] = {0, 1000, 1000, 3000, 1000, 3500, 1500, 0};
    for (int c = 0; c < 8; ++c) grdRequest->setColWidth(c, widths[c]);
}

void frmRequestStatus::optDepartment_Click(int index) {
    const QString revenue = ui::Tag(optDepartment[index]);
    if (!common::SelectDepartment(revenue)) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    setWindowTitle(session().CurrentSectionName + QStringLiteral(" REQUESTS STATUS"));
    // The previous department's list is cleared but not reloaded; the user searches again.
    grdRequest->Clear();
}

// ---- Loading ----------------------------------------------------------------------------

void frmRequestStatus::LoadPendingRequests() {
    grdRequest->hide();
    if (loading_) return; // the running load shows the grid again
    loading_ = true;
    Command1->setEnabled(false);
    // Restore's destructor runs on every way out of this method, a thrown exception included. It
    // shows the grid, re-enables Search and clears loading_.
    struct Restore {
        frmRequestStatus* w;
        ~Restore() {
            w->grdRequest->show();
            w->Command1->setEnabled(true);
            w->loading_ = false;
        }
    } restore{this};

    common::LogActivity(QStringLiteral("Open Pending Request Form; "));
    Session& s = session();
    s.RequestFromList = QStringLiteral("1");
    // The filter takes the two dates, the untrimmed name box, the session's gtype and the
    // case-number rule.
    RequestStatusFilter f;
    f.startDate = dtStartDate->date();
    f.endDate = DTEndDate->date();
    f.lastName = txtSearch->text();
    f.gtype = s.CurrentGtype;
    f.terlok = isTerlok();
    const auto rows = SelectRequestStatusRows(f);
    // With no rows the grid keeps only its headings and is disabled, and the print and time
    // actions are turned off. A non-empty load leaves those actions for the next row click to set.
    if (rows.isEmpty()) {
        grdRequest->setRows(grdRequest->FixedRows());
        grdRequest->Clear();
        cmdPrint->setEnabled(false);
        CmdTime->setEnabled(false);
        mnuDateandTime->setEnabled(false);
        grdRequest->setEnabled(false);
    } else {
        common::BindRecordset(*grdRequest, rows);
        grdRequest->setEnabled(true);
        ColorRequestRows();
    }
    // Runs on both branches, so the visible columns match the site rule even for an empty list.
    applyColumnWidths();
}

void frmRequestStatus::ColorRequestRows() {
    grdRequest->setRedraw(false);
    // Starts below the heading rows and colours columns from 1, leaving the fixed column 0 plain.
    for (int r = grdRequest->FixedRows(); r < grdRequest->Rows(); ++r) {
        const QColor c = RequestStatusColor(platform::Trim(grdRequest->TextMatrix(r, rsStatus)));
        if (!c.isValid()) continue;
        for (int col = 1; col < grdRequest->Cols(); ++col) grdRequest->setCellForeColor(r, col, c);
    }
    grdRequest->setRedraw(true);
}

void frmRequestStatus::applyColumnWidths() {
    // Every column is first set to zero, so any column missing from the table below stays hidden.
    for (int c = 0; c < grdRequest->Cols(); ++c) grdRequest->setColWidth(c, 0);
    struct W {
        int col, standard, terlok;
    };
    // Example: with the case-number rule on, column 0 and the hospital number get width 0 while
    // the request and access numbers get 1350. With it off, column 0 is 500, the hospital number
    // 1000, and the request and access numbers 0.
    static const W widths[] = {{0, 500, 0},
                               {rsHospNum, 1000, 0},
                               {rsRegNum, 1000, 1000},
                               {rsPatientName, 3000, 3000},
                               {rsItemCode, 1000, 1000},
                               {rsItemDescription, 2500, 2500},
                               {rsTransDate, 1500, 1500},
                               {rsRefNum, 1350, 1350},
                               {rsRequestNum, 0, 1350},
                               {rsAccessNum, 0, 1350}};
    const bool terlok = isTerlok();
    // The col < Cols test skips entries that a narrower recordset does not have.
    for (const W& w : widths)
        if (w.col < grdRequest->Cols()) grdRequest->setColWidth(w.col, terlok ? w.terlok : w.standard);
}

void frmRequestStatus::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // Keeps any open panel centred over the grid as the window is resized.
    for (QWidget* p : std::initializer_list<QWidget*>{frmDatetime, frmPInfo, fraNoResult, frmAddInfo})
        if (p && p->isVisible()) centreOverList(p);
}

void frmRequestStatus::centreOverList(QWidget* p) {
    p->adjustSize();
    const QRect g = grdRequest->geometry();
    // Both geometries are in this window's coordinates, since panels and grid share it as parent.
    // Example: with the grid at (10, 100) sized 980 by 400, a panel of 300 by 200 goes to (350,
    // 200).
    p->move(g.left() + (g.width() - p->width()) / 2, g.top() + (g.height() - p->height()) / 2);
    // show and raise put the panel above the grid, which it overlaps without being part of the
    // layout.
    p->show();
    p->raise();
}

// ---- Row selection ------------------------------------------------------------------------

frmRequestStatus::PanelRow frmRequestStatus::rowAt(int r) const {
    // Out-of-range rows or columns read as empty, so a PanelRow taken from nothing has empty keys,
    // which the additional-info save checks for.
    auto t = [&](int c) {
        return r >= 0 && r < grdRequest->Rows() && c < grdRequest->Cols() ? grdRequest->TextMatrix(r, c) : QString();
    };
    return {platform::Trim(t(rsRequestNum)), platform::Trim(t(rsHospNum)), platform::Trim(t(rsItemCode)),
            platform::Trim(t(rsRefNum)),     platform::Trim(t(rsStatus)),  platform::Trim(t(rsRevenueID))};
}

void frmRequestStatus::clearDetails() {
    for (QLabel* l :
         {lblPatientName, lblAdmNo, lblRoom, lblHospnum, lblAge, lblGender, lblProcedure, lblRequestNum, lblDoctor})
        l->clear();
    txtBdate->clear();
    // Resetting detailRow_ leaves the additional-info panel with no request, so its Update only
    // closes the panel.
    detailRow_ = {};
}

void frmRequestStatus::FillDetails(int r) {
    // Needs a data row and every column up to rsRevenueID; otherwise nothing changes.
    if (r < grdRequest->FixedRows() || r >= grdRequest->Rows() || grdRequest->Cols() <= rsRevenueID) return;
    auto t = [&](int c) { return grdRequest->TextMatrix(r, c); };
    lblPatientName->setText(t(rsPatientName));
    lblAdmNo->setText(t(rsRegNum));
    lblRoom->setText(t(rsRoom));
    lblHospnum->setText(t(rsHospNum));
    txtBdate->setText(t(rsBirthdate));
    lblAge->setText(t(rsAge));
    lblGender->setText(t(rsSex));
    lblProcedure->setText(t(rsItemDescription));
    lblRequestNum->setText(t(rsRequestNum));
    detailRow_ = rowAt(r);
    lblDoctor->clear();
    // Without a doctor code the Doctor line stays empty, and a code not on file leaves it empty
    // too.
    QString code = platform::Trim(t(rsDoctorCode));
    if (code.isEmpty()) return;
    // An exact look-up: the detail panel never opens a pick list.
    suite::clsCodeSearch search;
    search.SearchMode = false;
    if (search.SearchListing(code, suite::ListDoctors)) {
        const auto& d = search.DoctorRecord;
        // Built from the first, middle and last names, with a space between each even when the
        // middle name is empty.
        lblDoctor->setText(QStringLiteral("DR. ") + d.FirstName + QLatin1Char(' ') + d.MiddleName + QLatin1Char(' ') +
                           d.LastName);
    }
}

void frmRequestStatus::grdRequest_Click() {
    // The details and the selected keys are emptied first, so a click on the heading or outside
    // the data rows leaves nothing from the previous row.
    clearDetails();
    SelectedRefNum.clear();
    SelectedItemID.clear();
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    // Details and the Print test follow RowSel, the end of the selection, while the selected keys
    // and the processed test follow Row. With a one-row selection these are the same row.
    FillDetails(grdRequest->RowSel());
    const int row = grdRequest->Row();
    SelectedRefNum = grdRequest->TextMatrix(row, rsRefNum);
    SelectedItemID = grdRequest->TextMatrix(row, rsItemCode);
    // A cancelled row (R) disables only Print here; the time button is settled below.
    const QString selStatus = platform::Trim(grdRequest->TextMatrix(grdRequest->RowSel(), rsStatus));
    if (selStatus != QLatin1String("R")) {
        cmdPrint->setEnabled(true);
        CmdTime->setEnabled(true);
        mnuDateandTime->setEnabled(true);
    } else {
        cmdPrint->setEnabled(false);
    }
    const bool processed = platform::Trim(grdRequest->TextMatrix(row, rsStatus)) == QLatin1String("X");
    cmdEditWOResult->setEnabled(processed);
    MnuEditWOResult->setEnabled(processed);
    // Overrides the earlier setting: the time button ends up enabled only for a processed (X) row.
    CmdTime->setEnabled(processed);
    const QColor c = grdRequest->CellForeColor(row, grdRequest->Col());
    // The highlight keeps the cell's status colour instead of the default selection colour.
    if (c.isValid()) grdRequest->setForeColorSel(c);
}

void frmRequestStatus::grdRequest_Key() {
    // Follows keyboard moves through the details and Print only. SelectedRefNum and SelectedItemID
    // stay as the last click left them.
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    const QColor c = grdRequest->CellForeColor(grdRequest->Row(), grdRequest->Col());
    if (c.isValid()) grdRequest->setForeColorSel(c);
    FillDetails(grdRequest->RowSel());
    cmdPrint->setEnabled(platform::Trim(grdRequest->TextMatrix(grdRequest->RowSel(), rsStatus)) != QLatin1String("R"));
}

bool frmRequestStatus::composePopup() {
    // Hidden first, so every early return leaves the whole-slip entry off; the split submenu keeps
    // its last state.
    mnuChargeslipPrinting->setVisible(false);
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return false;
    const int sel = grdRequest->RowSel();
    // A cancelled row gets no popup.
    if (platform::Trim(grdRequest->TextMatrix(sel, rsStatus)) == QLatin1String("R")) {
        cmdPrint->setEnabled(false);
        return false;
    }
    const QString ref = platform::Trim(grdRequest->TextMatrix(sel, rsRefNum));
    const Session& s = session();
    // An OR reference can print only as a whole slip, and only where the hospital allows charge
    // slips for cash. Other references get either the split submenu or the whole slip, as the
    // department's SeparateRFCS says.
    if (ref.startsWith(QLatin1String("OR"))) {
        mnuSplitChargeslipPrinting->setVisible(false);
        mnuChargeslipPrinting->setVisible(s.HospitalInfo.enableRISPrintCSlipCashOnRequest);
    } else {
        mnuSplitChargeslipPrinting->setVisible(s.DeptSetup.SeparateRFCS);
        mnuChargeslipPrinting->setVisible(!s.DeptSetup.SeparateRFCS);
    }
    cmdPrint->setEnabled(true);
    return true;
}

void frmRequestStatus::grdRequest_MouseDown(int button) {
    const bool open = composePopup();
    if (open && button == 2) mnuFile->popup(QCursor::pos());
}

void frmRequestStatus::grdRequest_MouseUp() {
    // Only a release on the heading row sorts, by the column under the mouse.
    if (grdRequest->MouseRow() != 0) return;
    common::SortGridColumn(grdRequest->MouseCol(), *grdRequest);
}

// ---- Procedure times ----------------------------------------------------------------------

void frmRequestStatus::mnuDateandTime_Click() {
    // Opens the times panel for the current row; a row with no request number gets a "No Entry"
    // box instead.
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    const int row = grdRequest->Row();
    const PanelRow keys = rowAt(row);
    if (keys.requestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("No Entry"), ui::vbOKOnly);
        return;
    }
    const Session& s = session();
    txtPname->setText(grdRequest->TextMatrix(row, rsPatientName));
    txtIdNum->setText(grdRequest->TextMatrix(row, rsRegNum));
    txtRef->setText(grdRequest->TextMatrix(row, rsRefNum));
    txtProc->setText(grdRequest->TextMatrix(row, rsItemDescription));
    auto setStart = [this](const QDateTime& t) {
        dtBeginDate->setDate(t.date());
        dtBeginTime->setTime(t.time());
    };
    auto setEnd = [this](const QDateTime& t) {
        dtReportDate->setDate(t.date());
        dtReportTime->setTime(t.time());
    };
    // With Setting46 on, there are three cases. No stored record: both times show now, Start is
    // enabled, End disabled, status Not Started. A start without an end: the stored start shows,
    // Start is disabled, End enabled, status Ongoing. Both stored: both buttons are off, status
    // Done.
    if (s.RisSettings.Setting46) {
        const ProcedureTimes t = ReadProcedureTimes(keys.requestNum, s.CurrentGtype);
        if (t.exists && t.start.isValid()) {
            setStart(t.start);
            cmdStart->setEnabled(false);
        } else {
            setStart(common::GetServerDate());
            cmdStart->setEnabled(true);
            txtStatus->setText(QStringLiteral("Not Started"));
        }
        if (t.exists && t.end.isValid()) {
            setEnd(t.end);
            cmdEnd->setEnabled(false);
            txtStatus->setText(QStringLiteral("Done"));
        } else if (t.exists) {
            setEnd(common::GetServerDate());
            txtStatus->setText(QStringLiteral("Ongoing"));
            cmdEnd->setEnabled(true);
        } else {
            setEnd(common::GetServerDate());
            // With no record, Start was just enabled, so End is disabled until a start exists.
            cmdEnd->setEnabled(!cmdStart->isEnabled());
        }
    } else {
        // Without Setting46, times are read only for these department forms; for any other form
        // the boxes keep what they last showed.
        static const QStringList sections{QStringLiteral("CTSCAN"), QStringLiteral("XRAY"),  QStringLiteral("ULTRA"),
                                          QStringLiteral("MRI"),    QStringLiteral("MAMMO"), QStringLiteral("OBULTRA"),
                                          QStringLiteral("NUCLEAR")};
        if (sections.contains(s.CurrentDeptForm)) {
            const ProcedureTimes t = ReadProcedureTimes(keys.requestNum, s.CurrentGtype);
            const QDateTime now = common::GetServerDate();
            // A missing time is shown as the server's now, ready to be adjusted and saved.
            setEnd(t.end.isValid() ? t.end : now);
            setStart(t.start.isValid() ? t.start : now);
        }
    }
    // The keys the panel's buttons save under, whatever the grid shows later.
    timesRow_ = keys;
    centreOverList(frmDatetime);
}

void frmRequestStatus::cmdStart_Click() {
    // Flag 1 stamps the start and 0 the end, both with the current employee. The list is then
    // reloaded so the row shows its new state.
    SaveProcedureExam(timesRow_.requestNum, session().CurrentGtype, timesRow_.hospNum, 1, employeeCode());
    frmDatetime->hide();
    LoadPendingRequests();
}

void frmRequestStatus::cmdEnd_Click() {
    SaveProcedureExam(timesRow_.requestNum, session().CurrentGtype, timesRow_.hospNum, 0, employeeCode());
    frmDatetime->hide();
    LoadPendingRequests();
}

void frmRequestStatus::cmdOk_Click() {
    // Minutes only: the entered times carry no seconds.
    const QTime bt = dtBeginTime->time(), et = dtReportTime->time();
    const QDateTime start(dtBeginDate->date(), QTime(bt.hour(), bt.minute()));
    const QDateTime end(dtReportDate->date(), QTime(et.hour(), et.minute()));
    // Example: a 10:30 start and a 10:15 end on the same date is refused, and the panel stays open
    // for correction.
    if (end < start) {
        ui::MsgBox(QStringLiteral("The end of the procedure cannot be before its start."), ui::vbExclamation,
                   msgTitle());
        return;
    }
    // The C locale keeps AM/PM in English whatever the user's locale. The end is passed before the
    // start.
    const QLocale c = QLocale::c();
    SaveProcedureTimes(timesRow_.requestNum, session().CurrentGtype, timesRow_.hospNum,
                       c.toString(end, QStringLiteral("MM/dd/yyyy hh:mm AP")),
                       c.toString(start, QStringLiteral("MM/dd/yyyy hh:mm AP")));
    // Saving typed times closes the panel without reloading the list.
    frmDatetime->hide();
}

// ---- Case numbers -----------------------------------------------------------------------

void frmRequestStatus::grdRequest_DblClick() {
    if (!isTerlok()) {
        // Elsewhere only a double click on the heading prints: the charge slip
        // of the current data row. A double click on a data row does nothing.
        if (grdRequest->MouseRow() == 0 && grdRequest->Row() != 0) PrintChargeSlipAll();
        return;
    }
    // Under the case-number rule, a double click on a data row opens the case-number panel for
    // that row.
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    const int row = grdRequest->Row();
    const PanelRow keys = rowAt(row);
    // Both boxes start empty and enabled; the steps below decide what stays editable.
    for (QLineEdit* e : {txtCaseNum, txtPeriod}) {
        e->clear();
        e->setEnabled(true);
    }
    txtPatName->setText(grdRequest->TextMatrix(row, rsPatientName));
    txtIdNumB->setText(grdRequest->TextMatrix(row, rsRegNum));
    txtRefNumB->setText(grdRequest->TextMatrix(row, rsRefNum));
    txtRefNumberB->setText(grdRequest->TextMatrix(row, rsItemDescription));
    caseRow_ = keys;
    centreOverList(frmPInfo);
    // For a cancelled (R or C) row the panel still opens, with Save disabled, and the message says
    // why.
    if (keys.status == QLatin1String("R") || keys.status == QLatin1String("C")) {
        cmdSave->setEnabled(false);
        ui::MsgBox(QStringLiteral("Cannot Add Case Number if the Procedure was Revoke!"), ui::vbInformation);
        return;
    }
    const Session& s = session();
    static const QStringList caseSections{QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("US")};
    // Stored numbers are looked up only for these revenue IDs; elsewhere the box stays empty and a
    // number is proposed.
    if (caseSections.contains(s.CurrentRevenueID)) {
        const CaseNumber stored = ReadCaseNumber(s.CurrentRevenueID, keys.requestNum, keys.itemCode);
        if (stored.found) {
            txtCaseNum->setText(stored.accessNum);
            txtPeriod->setText(stored.period);
        }
    }
    if (platform::Trim(txtCaseNum->text()).isEmpty()) {
        const QString proposal = ProposeCaseNumber(s.CurrentRevenueID, keys.itemCode);
        // With no proposal there is nothing to save, so Save is disabled.
        if (proposal.isEmpty()) {
            cmdSave->setEnabled(false);
        } else {
            txtCaseNum->setText(proposal);
            txtCaseNum->setEnabled(true);
            txtCaseNum->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
            cmdSave->setEnabled(true);
            // Male by either the detail box or this row's sex column. The period does not apply
            // then, so it is set to N/A and locked.
            const bool male = lblGender->text() == QLatin1String("M") ||
                              platform::Trim(grdRequest->TextMatrix(row, rsSex)) == QLatin1String("M");
            txtPeriod->setEnabled(!male);
            if (male) txtPeriod->setText(QStringLiteral("N/A"));
        }
    } else {
        // A stored number is shown but not changed here.
        txtCaseNum->setEnabled(false);
        txtPeriod->setEnabled(false);
        cmdSave->setEnabled(false);
    }
    // The focus goes to the period only when it is to be typed.
    if (txtPeriod->isEnabled()) txtPeriod->setFocus();
}

void frmRequestStatus::cmdSave_Click() {
    const Session& s = session();
    // This list holds department forms, not the revenue IDs the panel reads by. Save writes only
    // under these forms; under any other form it just closes the panel and reloads.
    static const QStringList caseForms{QStringLiteral("XRAY"), QStringLiteral("CTSCAN"), QStringLiteral("ULTRA")};
    if (caseForms.contains(s.CurrentDeptForm)) {
        const QString number = platform::Trim(txtCaseNum->text());
        const QString period = platform::Trim(txtPeriod->text());
        // A refused save only warns; the panel still closes and the list reloads.
        if (!SaveCaseNumber(s.CurrentRevenueID, caseRow_.requestNum, caseRow_.itemCode, number, period))
            ui::MsgBox(QStringLiteral("This Case Number is already taken!"), ui::vbCritical);
    }
    frmPInfo->hide();
    LoadPendingRequests();
}

// ---- Requests without result ----------------------------------------------------------------

void frmRequestStatus::cmdEditWOResult_Click() {
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    const int row = grdRequest->Row();
    const PanelRow keys = rowAt(row);
    // Only a processed (X) row has a reason to edit.
    if (keys.status != QLatin1String("X")) return;
    // The cancel reason is not part of this edit, so its box is disabled and its caption hidden.
    txtCancelReason->setEnabled(false);
    lblcancelreason->hide();
    for (QLineEdit* e :
         {txtPatientName, txtAdmNum, txtHospNum, txtProcedure, txtRoom, txtRefNum, txtImaginReason, txtCancelReason})
        e->clear();
    // The reason and the display come from one row: the one the panel is for.
    const auto reason = ReadRequestReason(keys.refNum, keys.itemCode, session().CurrentRevenueID, false);
    // Without a stored reason the panel opens with every box empty.
    if (reason) {
        txtImaginReason->setText(*reason);
        txtPatientName->setText(grdRequest->TextMatrix(row, rsPatientName));
        txtAdmNum->setText(grdRequest->TextMatrix(row, rsRegNum));
        txtRoom->setText(grdRequest->TextMatrix(row, rsRoom));
        txtHospNum->setText(grdRequest->TextMatrix(row, rsHospNum));
        txtProcedure->setText(grdRequest->TextMatrix(row, rsItemDescription));
        txtRefNum->setText(grdRequest->TextMatrix(row, rsRefNum));
    }
    reasonRow_ = keys;
    centreOverList(fraNoResult);
}

void frmRequestStatus::lblUpdateWoResult_Click() {
    const PanelRow& keys = reasonRow_;
    const QString revenue = session().CurrentRevenueID;
    // Checked again on the saved keys. The false flag matches the one ReadRequestReason was given.
    if (keys.status == QLatin1String("X")) {
        UpdateRequestReason(keys.refNum, keys.itemCode, revenue, txtImaginReason->text(), false);
        common::LogActivity(QStringLiteral("Updated Imaging Reason(") + txtImaginReason->text() +
                            QStringLiteral(", Refnum ") + keys.refNum + QStringLiteral(" ItemCode ") + keys.itemCode +
                            QStringLiteral("); "));
    }
    fraNoResult->hide();
    for (QLineEdit* e :
         {txtPatientName, txtAdmNum, txtHospNum, txtProcedure, txtRoom, txtRefNum, txtImaginReason, txtCancelReason})
        e->clear();
}

// ---- Additional information -------------------------------------------------------------------

void frmRequestStatus::lblOpenAddInfo_Click() {
    LoadAdditionalInfo();
    centreOverList(frmAddInfo);
    frmAddInfo->raise();
    Label10->setText(lblPatientName->text());
}

void frmRequestStatus::LoadAdditionalInfo() {
    // Emptied first: a part without a row must not show (and later save) the
    // values of the patient shown before.
    for (QLineEdit* e :
         {txtMedia, txtCreatinine, txtEKG, txtOximeter, txtParticular, txtPrecaution, txtRelevant, txtContactNum})
        e->clear();
    // The keys come from the row last shown in the detail box, with the hospital number taken from
    // its label. A cleared box gives empty keys, and the panel then has nothing to save.
    addInfoRow_ = detailRow_;
    addInfoRow_.hospNum = platform::Trim(lblHospnum->text());
    // The admission number is passed as the label shows it, untrimmed.
    const AdditionalInfo info = ReadAdditionalInfo(addInfoRow_.hospNum, lblAdmNo->text(), addInfoRow_.refNum);
    if (info.requestFound) {
        txtMedia->setText(info.media);
        txtEKG->setText(info.ekg);
        txtOximeter->setText(info.oximeter);
        txtCreatinine->setText(info.creatinine);
        // A particular of just "|" shows the chief complaint instead.
        txtParticular->setText(info.particular == QLatin1String("|") ? info.chiefComplaint : info.particular);
        txtPrecaution->setText(info.precaution);
        txtRelevant->setText(info.relevant);
    }
    // The contact number is read separately and shown even when no request part was found.
    if (info.contactFound) txtContactNum->setText(info.contactNum);
}

void frmRequestStatus::lblCloseAddInfo_Click() {
    const PanelRow& keys = addInfoRow_;
    // Nothing was loaded for a request: there is nothing to save it under.
    if (keys.hospNum.isEmpty() || keys.refNum.isEmpty()) {
        frmAddInfo->hide();
        return;
    }
    AdditionalInfoValues v;
    v.media = txtMedia->text();
    v.creatinine = txtCreatinine->text();
    v.ekg = txtEKG->text();
    v.oximeter = txtOximeter->text();
    v.particular = txtParticular->text();
    v.relevant = txtRelevant->text();
    v.precaution = txtPrecaution->text();
    v.contactNum = txtContactNum->text();
    // Hidden only once saved: a refused save keeps the panel and what was typed.
    SaveAdditionalInfo(keys.hospNum, keys.refNum, v);
    frmAddInfo->hide();
}

// ---- Printing -------------------------------------------------------------------------------

void frmRequestStatus::PrintRequestForm() {
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    const PanelRow keys = rowAt(grdRequest->Row());
    Session& s = session();
    // Under unified sections the row's own department is selected first, so the form prints for
    // that department; a refused switch prints nothing.
    if (s.DeptSetup.UnifiedSections && !keys.revenueID.isEmpty()) {
        if (!common::SelectDepartment(keys.revenueID)) return;
        common::LoadRadioSetup(s.CurrentRevenueID);
    }
    common::LogActivity(QStringLiteral("Click Print Request Form; "));
    const QString folder = common::ReportsFolder();
    // Three templates by site rule: the second version, the ward request form, or the charged
    // consultation form.
    if (siteRules().siteRequestForms) {
        common::PrepareReport(folder + QStringLiteral("RadioConsultation_Version2.rpt"), QStringLiteral("VIZIVEDUR"),
                              {keys.refNum, s.CurrentRevenueID, s.HospitalInfo.Company, s.HospitalInfo.Address1,
                               s.HospitalTitle, employeeName(), keys.hospNum});
    } else if (siteRules().wardRequestForm) {
        // The ward form takes SelectedRefNum and SelectedItemID, which the last click set, rather
        // than the current row's keys.
        common::PrepareReport(folder + QStringLiteral("RadioNurseRequest.rpt"), QStringLiteral("VIZIVEDUR"),
                              {s.CurrentRevenueID, SelectedRefNum, SelectedItemID});
    } else {
        // Here the employee name is upper-cased, and the item ID is passed only when Setting13 is
        // on.
        common::PrepareReport(folder + QStringLiteral("RadioConsultationCharged.rpt"), QStringLiteral("VIZIVEDUR"),
                              {keys.refNum, s.CurrentRevenueID, s.HospitalInfo.Company, s.HospitalInfo.Address1,
                               s.HospitalTitle, employeeName().toUpper(), keys.hospNum,
                               s.RisSettings.Setting13 ? SelectedItemID : QString()});
        // The photo subreport is added only to a report that opened.
        if (common::ReportOpened && s.RisSettings.PatientPhotoOnForm)
            common::PrepareSubreport(QStringLiteral("PatientPhoto"), QStringLiteral("Patient_data"), {keys.hospNum});
    }
    common::ShowReport(false, QStringLiteral("Exam Request Form"), false, 1, {}, {}, {}, {}, {});
}

void frmRequestStatus::PrintRequestFormARLO(const QString& RefNum, const QString& ItemID) {
    // The standard template only: a site copy is not looked for here.
    const auto form = report::Report::open(common::ReportsFolder() + QStringLiteral("RadioNurseRequest.rpt"));
    for (report::DatabaseTable& t : form->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    for (report::ParameterField& p : form->ParameterFields()) {
        QString name = p.Name().toUpper();
        // Names match without letter case and without a leading @, so "@RefNum" and "REFNUM" both
        // take the reference; any other parameter gets no value.
        if (name.startsWith(QLatin1Char('@'))) name.remove(0, 1);
        if (name == QLatin1String("REVENUEID")) p.AddCurrentValue(session().CurrentRevenueID);
        else if (name == QLatin1String("REFNUM")) p.AddCurrentValue(RefNum);
        else if (name == QLatin1String("ITEMID")) p.AddCurrentValue(ItemID);
    }
    ::frmReport viewer;
    viewer.setCaption(QStringLiteral("Exam Request Form"));
    viewer.setReportSource(form);
    viewer.ViewReport();
    ui::host().showModal(&viewer);
}

// Variant 0 prints the whole slip, 1 the exam and item part, 2 the reader's fee part.
void frmRequestStatus::PrintChargeSlipAll() { printChargeSlip(0); }
void frmRequestStatus::PrintChargeSlipItems() { printChargeSlip(1); }
void frmRequestStatus::PrintChargeSlipReaderFee() { printChargeSlip(2); }

void frmRequestStatus::printChargeSlip(int variant) {
    if (!common::OnDataRow(*grdRequest) || grdRequest->Cols() <= rsRevenueID) return;
    // The slip number and the checks come from the same row.
    const int row = grdRequest->Row();
    const PanelRow keys = rowAt(row);
    // The reader's fee slip prints under the number NextChargeSlipNumber gives for the reference;
    // the other two use the reference itself.
    const QString slip = variant == 2 ? NextChargeSlipNumber(keys.refNum) : keys.refNum;
    Session& s = session();
    // Refusals come before the department switch, so a refused print changes nothing.
    if (keys.status == QLatin1String("R")) {
        ui::MsgBox(QStringLiteral("Can't print cancelled transaction!"), ui::vbOKOnly);
        return;
    }
    // An OR reference is refused unless the hospital allows charge slips for cash.
    if (keys.refNum.startsWith(QLatin1String("OR")) && !s.HospitalInfo.enableRISPrintCSlipCashOnRequest) {
        ui::MsgBox(QStringLiteral("Can't print chargeslip for cash basis!"), ui::vbOKOnly);
        return;
    }
    if (!keys.revenueID.isEmpty()) {
        if (!common::SelectDepartment(keys.revenueID)) return;
        common::LoadRadioSetup(s.CurrentRevenueID);
    }
    common::LogActivity(QStringLiteral("Click Print Request Form from Communication; "));
    // For revenue ID MD the item slip is not printed; by this point the department switch and the
    // log entry have already happened.
    if (variant == 1 && s.CurrentRevenueID == QLatin1String("MD")) return;
    // The admission number is read from the same row as the keys; the last parameter is always
    // "0".
    common::ShowReportWithParams(
        QStringLiteral("VIZIVEDUR"), common::ReportsFolder() + QStringLiteral("ChargeSlip_NewFormat.rpt"),
        QStringLiteral("Exam Charge Slip"), false,
        {slip, platform::Trim(grdRequest->TextMatrix(row, rsRegNum)), s.CurrentRevenueID, s.HospitalInfo.Address1,
         s.HospitalInfo.Company, employeeName(), QStringLiteral("0")});
}

} // namespace worklist
