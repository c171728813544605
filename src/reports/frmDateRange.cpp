/*
 * Runs the date-range report dialog. state() holds process-wide settings that an opener sets
 * (ReportCode, criteria, sub-code, patient type) together with values computed during a run.
 * Form_Load lays out the controls for that code. cmdOk_Click checks the range, looks the code up
 * with catalogueRow and passes the row to runRow. runRow calls before() for any question or
 * computed value, then opens the options panel, calls a dedicated Print method, or checks the
 * template and launches it with parameters built from values(). Form_Unload clears the opener-set
 * fields of the state, apart from ReportCode.
 */
#include "frmDateRange.h"

#include "OptionsPanel.h"
#include "ReportQueries.h"

#include <common/frmReport.h>
#include <common/modReport.h>
#include <lookup/clsRadioRevenueCode.h>
#include <lookup/clsRadiologist.h>
#include <platform/convert.h>
#include <platform/os.h>
#include <platform/processstate.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsQUORRA.h>
#include <suite/clsCurrentUser.h>

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <utility>

namespace reports {

namespace {

// The code-search library of the session (a searching one of our own when
// the shell has not made it).
suite::clsCodeSearch& codeSearch() {
    // The search object is created once, on the session, with SearchMode set, and every later
    // lookup here reuses it.
    Session& s = session();
    if (!s.CodeSearch) {
        s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
        s.CodeSearch->SearchMode = true;
    }
    return *s.CodeSearch;
}

QString appTitle() { return QString::fromLatin1(ui::kAppTitle); }

} // namespace

// One DateRangeState serves the whole process, so openers write it before Show and the methods
// here read and update it.
DateRangeState& frmDateRange::state() { return platform::processWide<DateRangeState>(); }

frmDateRange::frmDateRange() : Form(QStringLiteral("frmDateRange"), QStringLiteral("Date Range Filter")) {
    setUnloadOnClose(true);
}

void frmDateRange::Show() { ui::host().showModal(&instance()); }

void frmDateRange::build() {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"), {}, 0, 0, 9195, 465);
    Shape2->setAutoFillBackground(true);
    Shape2->setStyleSheet(QStringLiteral("background-color: grey;"));
    Label6 = ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Date Range Filter"), 210, 90, 5385, 255);
    Label6->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"), {}, 435, 585, 5325, 1185);
    Label1[0] =
        ui::make<QLabel>(Picture1, QStringLiteral("Label1_0"), QStringLiteral("Beginning Date:"), 120, 150, 3435, 255);
    mskRange1 = ui::make<QLineEdit>(Picture1, QStringLiteral("mskRange1"), {}, 3720, 120, 1215, 315);
    Label1[1] =
        ui::make<QLabel>(Picture1, QStringLiteral("Label1_1"), QStringLiteral("Ending Date:"), 120, 630, 3435, 285);
    mskRange2 = ui::make<QLineEdit>(Picture1, QStringLiteral("mskRange2"), {}, 3720, 600, 1215, 315);
    for (QLineEdit* box : {mskRange1, mskRange2}) {
        box->setInputMask(QStringLiteral("00/00/0000"));
        // The filter validates each box when it loses focus (see eventFilter).
        box->installEventFilter(this);
    }
    Line1 = ui::make<QFrame>(Picture1, QStringLiteral("Line1"), {}, 150, 1230, 4890, 15);
    Line1->setFrameShape(QFrame::HLine);
    const char* pxCaptions[] = {"Inpatient", "Outpatient", "Both"};
    const int pxLefts[] = {990, 2280, 3720};
    for (int i = 0; i < 3; ++i)
        optPxType[i] = ui::make<QRadioButton>(Picture1, QStringLiteral("optPxType_%1").arg(i),
                                              QString::fromLatin1(pxCaptions[i]), pxLefts[i], 1320, 1215, 285);
    Label1[2] = ui::make<QLabel>(Picture1, QStringLiteral("Label1_2"), QStringLiteral("Company"), -60, 1710, 1275, 255);
    txtCompName = ui::make<QLineEdit>(Picture1, QStringLiteral("txtCompName"), {}, 1440, 1710, 2985, 360);
    txtCompName->setReadOnly(true);
    // Sits on top of txtCompName in the same place but is hidden in Form_Load. It only carries the
    // chosen company code into values().
    txtCompID = ui::make<QLineEdit>(Picture1, QStringLiteral("txtCompID"), {}, 1440, 1710, 705, 375);
    cmdSearchAccount = ui::make<QPushButton>(Picture1, QStringLiteral("cmdSearchAccount"), QStringLiteral("..."), 4440,
                                             1710, 465, 345);
    Label1[3] =
        ui::make<QLabel>(Picture1, QStringLiteral("Label1_3"), QStringLiteral("Procedure"), 225, 2175, 1095, 255);
    txtProcedure = ui::make<QLineEdit>(Picture1, QStringLiteral("txtProcedure"), {}, 1440, 2100, 3000, 360);
    // Hidden and holding the chosen procedure code, which values() passes as procedureCode.
    txtCode = ui::make<QLineEdit>(Picture1, QStringLiteral("txtCode"), {}, 1395, 2085, 1305, 360);
    cmdProcedure =
        ui::make<QPushButton>(Picture1, QStringLiteral("cmdProcedure"), QStringLiteral("..."), 4485, 2085, 420, 330);

    // These three make up the exam row, which Form_Load shows only for the site income report or
    // the logbook by exam.
    txtExamID = ui::make<QLineEdit>(this, QStringLiteral("txtExamID"), {}, 430, 1580, 400, 285);
    IncomeReport =
        ui::make<QPushButton>(this, QStringLiteral("IncomeReport"), QStringLiteral("..."), 830, 1560, 400, 300);
    txtExamName = ui::make<QLineEdit>(this, QStringLiteral("txtExamName"), QStringLiteral("Exam/Item Name"), 1200, 1580,
                                      4550, 285);
    Picture3 = ui::make<QWidget>(this, QStringLiteral("Picture3"), {}, 420, 1820, 5325, 315);
    chkSection = ui::make<QCheckBox>(Picture3, QStringLiteral("chkSection"), QStringLiteral("Group by Exam Section"),
                                     60, 0, 2445, 285);
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), 2880, 2195, 1395, 585);
    cmdCancel =
        ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 4350, 2190, 1395, 585);

    // The radiologist row sits at top 4200, below the tallest layout (4150), so it is out of view
    // unless PROFFEES moves it up in Form_Load.
    Label3 =
        ui::make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Select Radiologist :"), 330, 4230, 1785, 225);
    txtRadioID = ui::make<QLineEdit>(this, QStringLiteral("txtRadioID"), {}, 480, 4200, 525, 285);
    cmdRadio = ui::make<QPushButton>(this, QStringLiteral("cmdRadio"), QStringLiteral("..."), 1050, 4200, 315, 285);
    txtRadio = ui::make<QLineEdit>(this, QStringLiteral("txtRadio"), {}, 1425, 4200, 2730, 285);
    txtRadio->setReadOnly(true);

    // Placed at left 6600, past the fixed width of 5890, and hidden in Form_Load. Only a
    // Launch::Panel row opens it.
    pctPatientType = ui::make<QFrame>(this, QStringLiteral("pctPatientType"), {}, 6600, 480, 4095, 1635);
    pctPatientType->setAutoFillBackground(true);
    Label30 =
        ui::make<QLabel>(pctPatientType, QStringLiteral("Label30"), QStringLiteral("Options"), 810, 120, 1605, 375);
    Image2 = ui::make<QToolButton>(pctPatientType, QStringLiteral("Image2"), QStringLiteral("x"), 3640, 160, 160, 160);
    const char* userTypes[] = {"Consultant", "Technologist", "Resident", "Typist", "Receptionist", "Referrals"};
    // The positions are paired by index with userTypes[]: Technologist sits lowest in the left
    // column at 1200, below Resident at 930.
    const int lefts[] = {90, 90, 90, 1860, 1860, 1860}, tops[] = {660, 1200, 930, 630, 930, 1230};
    for (int i = 0; i < 6; ++i) {
        optPatientType[i] = ui::make<QRadioButton>(pctPatientType, QStringLiteral("optPatientType_%1").arg(i),
                                                   QString::fromLatin1(userTypes[i]), lefts[i], tops[i], 1700, 285);
        onClick(optPatientType[i], [this, i] { optPatientType_Click(i); });
    }
    setScheme({Shape2}, {Label6});

    QWidget::setTabOrder(mskRange1, mskRange2);
    QWidget::setTabOrder(mskRange2, cmdOk);
    onClick(cmdOk, [this] {
        cmdOk_Click();
        // If closeWhenDone_ is set by the time cmdOk_Click returns, it is reset and the form
        // unloads; otherwise the dialog stays open.
        if (closeWhenDone_) {
            closeWhenDone_ = false;
            unloadForm();
        }
    });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdRadio, [this] { cmdRadio_Click(); });
    onClick(cmdProcedure, [this] { cmdProcedure_Click(); });
    onClick(cmdSearchAccount, [this] { cmdSearchAccount_Click(); });
    onClick(IncomeReport, [this] { IncomeReport_Click(); });
    onClick(Image2, [this] { Image2_Click(); });
    ui::onEnter(mskRange1, [this] { mskRange2->setFocus(); });
    ui::onEnter(mskRange2, [this] { cmdOk->setFocus(); });
    // Enter in the radiologist ID opens the radiologist list, and Enter in the company name opens
    // the account search.
    ui::onEnter(txtRadioID, [this] { action([this] { cmdRadio_Click(); }); });
    ui::onEnter(txtCompName, [this] { action([this] { cmdSearchAccount_Click(); }); });
    ui::onEscape(this, [this] { cmdCancel_Click(); });
    txtCompName->installEventFilter(this);
}

// The width is always 5890. The heights used are 3270 by default, 3000 for PROFFEES and 4150 when
// criteria are shown.
void frmDateRange::setHeight(int twips) { setFixedSize(platform::px(5890), platform::px(twips)); }

void frmDateRange::Form_Load() {
    const DateRangeState& st = state();
    // Design state of the controls.
    txtCompID->hide();
    txtCompID->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(txtProcedure),
                       static_cast<QWidget*>(txtCode), static_cast<QWidget*>(pctPatientType)})
        w->hide();
    txtExamID->setEnabled(false);
    txtExamName->setEnabled(false);
    // "Both" starts checked, so the logbook patient type is "A" unless the user picks another.
    optPxType[2]->setChecked(true);
    setHeight(3270);

    // The current month, from the workstation's calendar.
    const QDate today = QDate::currentDate();
    // The range covers the workstation's current month, for example 03/01/2024 to 03/31/2024.
    const QDate first(today.year(), today.month(), 1);
    mskRange1->setText(platform::Format(first, QStringLiteral("mm/dd/yyyy")));
    mskRange2->setText(platform::Format(first.addMonths(1).addDays(-1), QStringLiteral("mm/dd/yyyy")));

    // The upper-cased code drives the site checks below. "PROFFEES" and "CENSUSPERITEM" are
    // compared with ReportCode as stored, so case matters for those two.
    const QString code = st.ReportCode.toUpper();
    if (st.ReportCode == QLatin1String("PROFFEES")) {
        setHeight(3000);
        // The radiologist this report needs, inside the client area.
        ui::place(Label3, 435, 1600, 1785, 225);
        ui::place(txtRadioID, 2160, 1570, 525, 285);
        ui::place(cmdRadio, 2730, 1570, 315, 285);
        ui::place(txtRadio, 3090, 1570, 2655, 285);
    }
    if (st.criteria) {
        ShowCompanyCriteria();
        // ShowExamCriteria hides the company controls that ShowCompanyCriteria has just shown, so
        // CENSUSPERITEM ends up with the procedure row instead.
        if (st.ReportCode == QLatin1String("CENSUSPERITEM")) ShowExamCriteria();
    }
    // The site's own income report and its logbook by exam take an exam;
    // their layout has no separator line, whatever the report.
    const SiteRules& rules = siteRules();
    const bool income = code == QLatin1String("INCOME");
    // For example, INCOME with siteIncomeReport set shows the exam row. INCOME without it shows
    // the section checkbox, and RADLOGBOOK needs logbookByExam.
    const bool examRow =
        (rules.siteIncomeReport && income) || (rules.logbookByExam && code == QLatin1String("RADLOGBOOK"));
    txtExamName->setVisible(examRow);
    txtExamID->setVisible(examRow);
    IncomeReport->setVisible(examRow);
    Picture3->setVisible(!rules.siteIncomeReport && income);
    // With either site rule set, the line is hidden for every report code.
    if (rules.siteIncomeReport || rules.logbookByExam) Line1->hide();
}

void frmDateRange::ShowCompanyCriteria() {
    setHeight(4150);
    // The date panel grows to 2355 tall to reveal the patient-type and company rows below the
    // line.
    ui::place(Picture1, 435, 585, 5325, 2355);
    for (QWidget* w : {static_cast<QWidget*>(optPxType[0]), static_cast<QWidget*>(optPxType[1]),
                       static_cast<QWidget*>(optPxType[2]), static_cast<QWidget*>(Label1[2]),
                       static_cast<QWidget*>(cmdSearchAccount), static_cast<QWidget*>(txtCompName)})
        w->show();
    Label1[3]->hide();
    txtProcedure->hide();
    cmdProcedure->hide();
    // Both criteria layouts move the buttons to top 3210, inside the height of 4150.
    ui::place(cmdOk, 2880, 3210, 1395, 585);
    ui::place(cmdCancel, 4350, 3210, 1395, 585);
}

void frmDateRange::ShowExamCriteria() {
    setHeight(4150);
    ui::place(Picture1, 435, 585, 5325, 2355);
    for (QWidget* w : {static_cast<QWidget*>(optPxType[0]), static_cast<QWidget*>(optPxType[1]),
                       static_cast<QWidget*>(optPxType[2]), static_cast<QWidget*>(Label1[2]),
                       static_cast<QWidget*>(cmdSearchAccount), static_cast<QWidget*>(txtCompName)})
        w->hide();
    // The procedure row moves up from 2085 to 1700 into the place of the company row.
    ui::place(Label1[3], 225, 1700, 1095, 255);
    ui::place(txtProcedure, 1440, 1700, 3000, 360);
    ui::place(cmdProcedure, 4485, 1700, 420, 330);
    Label1[3]->show();
    txtProcedure->show();
    cmdProcedure->show();
    ui::place(cmdOk, 2880, 3210, 1395, 585);
    ui::place(cmdCancel, 4350, 3210, 1395, 585);
}

void frmDateRange::Form_Unload() {
    common::LogActivity(QStringLiteral("Exit Verification of Result; "));
    DateRangeState& st = state();
    // Only the opener-set fields are cleared. ReportCode, reportTitle, monthName and selectionCode
    // keep their last values.
    st.criteria = false;
    st.ReportSubCode.clear();
    st.PatientType.clear();
    st.RevID.clear();
}

void frmDateRange::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    clearUserTypes();
}

void frmDateRange::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Activation is handled too, so returning from a viewer opened by an option also clears the
    // choices.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) clearUserTypes();
}

// Each return to the dialog clears the user-type options, so that the one
// used last can be chosen again.
void frmDateRange::clearUserTypes() {
    for (QRadioButton* o : optPatientType) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

bool frmDateRange::eventFilter(QObject* watched, QEvent* event) {
    // An invalid date shows a message and takes focus back to the box. The event is still passed
    // on to Form.
    if (event->type() == QEvent::FocusOut && (watched == mskRange1 || watched == mskRange2)) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (!mskRange_Validate(box)) box->setFocus();
    }
    // The company name is read-only, so Backspace is the one way to clear it. It clears the hidden
    // ID with it and consumes the key.
    if (watched == txtCompName && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        txtCompID->clear();
        txtCompName->clear();
        return true;
    }
    return Form::eventFilter(watched, event);
}

bool frmDateRange::mskRange_Validate(QLineEdit* box) {
    // An empty or partial mask entry that IsDate rejects fails here too.
    if (platform::IsDate(box->text())) return true;
    ui::MsgBox(QStringLiteral("Invalid date ") + box->text() + QStringLiteral("."), ui::vbCritical);
    return false;
}

void frmDateRange::cmdCancel_Click() { unloadForm(); }

void frmDateRange::Image2_Click() { HideOptionsPanel(*this, *pctPatientType); }

void frmDateRange::cmdRadio_Click() {
    lookup::clsRadiologist doctor;
    // Validate opens the list with no starting text. A false result, such as a cancel, leaves both
    // boxes unchanged.
    if (!doctor.Validate(QString())) return;
    txtRadioID->setText(doctor.DoctorID);
    txtRadio->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
}

void frmDateRange::cmdSearchAccount_Click() {
    suite::clsCodeSearch& search = codeSearch();
    QString text;
    // The ID box gets the bare code, and the name box shows it as "code : name".
    if (!search.SearchListing(text, suite::ListCompanies)) return;
    txtCompID->setText(search.CompanyRecord.ResultCode);
    txtCompName->setText(search.CompanyRecord.ResultCode + QStringLiteral(" : ") + search.CompanyRecord.CompanyName);
}

void frmDateRange::cmdProcedure_Click() {
    const Session& s = session();
    // The session's revenue code must validate before any list opens.
    if (!lookup::RevenueCodeSearch().Validate(s.CurrentRevenueID)) return;
    const QString form = s.CurrentDeptForm, rev = s.CurrentRevenueID;
    const bool unified = s.DeptSetup.UnifiedSections;
    suite::clsCodeSearch& search = codeSearch();
    QString text = txtProcedure->text();
    auto pick = [&](int listing, const QString& code, const QString& name) {
        txtCode->setText(code);
        txtProcedure->setText(name);
        // The listing number is not used.
        Q_UNUSED(listing);
    };
    if (form == QLatin1String("CTSCAN")) {
        // Each department form needs its own revenue code unless sections are unified. Otherwise
        // it returns silently without opening a list.
        if (rev != QLatin1String("CT") && !unified) return;
        if (search.SearchListing(text, suite::ListCTExams))
            pick(14, search.CTExamRecord.ResultCode, search.CTExamRecord.CTExam);
    } else if (form == QLatin1String("XRAY")) {
        if (rev != QLatin1String("XR") && !unified) return;
        if (search.SearchListing(text, suite::ListXRayExams))
            pick(29, search.XRayExamRecord.ResultCode, search.XRayExamRecord.XRAYExam);
    } else if (form == QLatin1String("ULTRA")) {
        if (rev != QLatin1String("US") && !unified) return;
        if (search.SearchListing(text, suite::ListUltrasoundExams))
            pick(27, search.UltraSoundRecord.ResultCode, search.UltraSoundRecord.ULTRAExam);
    } else if (form == QLatin1String("NUCLEAR")) {
        if (rev != QLatin1String("NU") && !unified) return;
        if (search.SearchListing(text, suite::ListNuclearExams))
            pick(20, search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.NuclearExam);
    } else if (search.SearchListing(text, suite::ListOtherRevenue)) {
        pick(21, search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.otherrevenue);
    }
}

void frmDateRange::IncomeReport_Click() {
    suite::clsCodeSearch& search = codeSearch();
    // The trimmed exam ID is the starting text of the search.
    QString text = platform::Trim(txtExamID->text());
    const QString form = session().CurrentDeptForm;
    if (form == QLatin1String("XRAY")) {
        if (!search.SearchListing(text, suite::ListXRayExams)) return;
        txtExamID->setText(search.XRayExamRecord.ResultCode);
        txtExamName->setText(search.XRayExamRecord.XRAYExam);
    } else if (form == QLatin1String("CTSCAN")) {
        if (!search.SearchListing(text, suite::ListCTExams)) return;
        txtExamID->setText(search.CTExamRecord.ResultCode);
        txtExamName->setText(search.CTExamRecord.CTExam);
    } else if (form == QLatin1String("ULTRA")) {
        if (!search.SearchListing(text, suite::ListUltrasoundExams)) return;
        txtExamID->setText(search.UltraSoundRecord.ResultCode);
        txtExamName->setText(search.UltraSoundRecord.ULTRAExam);
    } else {
        if (!search.SearchListing(text, suite::ListOtherRevenue)) return;
        txtExamID->setText(search.OtherRevenueRecord.ResultCode);
        txtExamName->setText(search.OtherRevenueRecord.otherrevenue);
    }
}

void frmDateRange::optPatientType_Click(int index) {
    // The options do not map in caption order: Consultant gives A, Technologist C, Resident B,
    // Typist D, Receptionist E and Referrals F.
    static const char letters[] = {'A', 'C', 'B', 'D', 'E', 'F'};
    // The code is stored in the state because PrintStatisticalSummaryPerUser reads it from there.
    state().selectionCode = QString(QLatin1Char(letters[index]));
    PrintStatisticalSummaryPerUser();
    clearUserTypes(); // the viewer has closed: the dialog is active again
}

// A snapshot of the session, the state and the controls, rebuilt at each use so that it reflects
// values before() has just set.
ParamValues frmDateRange::values() const {
    const Session& s = session();
    const DateRangeState& st = state();
    ParamValues v;
    v.hospitalName = s.HospitalInfo.Company;
    v.hospitalAddress = s.HospitalInfo.Address1;
    v.revenueCode = s.CurrentRevenueID;
    v.sectionName = s.CurrentSectionName;
    v.sectionKeyword = s.CurrentDeptForm;
    v.startText = mskRange1->text();
    v.endText = mskRange2->text();
    v.userCode = s.currentEmployeeCode();
    // Empty when the session has no current user.
    v.userName = s.CurrentUser ? s.CurrentUser->employeename() : QString();
    v.reportTitle = st.reportTitle;
    v.monthName = st.monthName;
    v.selectionCode = st.selectionCode;
    v.subCode = st.ReportSubCode;
    v.patientType = st.PatientType;
    v.companyCode = txtCompID->text();
    v.examCode = txtExamID->text();
    v.procedureCode = txtCode->text();
    v.groupBySection = chkSection->isChecked();
    return v;
}

void frmDateRange::MissingTemplate(const QString& path) { ShowMissingTemplate(path); }

void ShowMissingTemplate(const QString& path) {
    // The dialog title takes the first two parts of VIZIVEDUR_VERSION: "3.2.15" gives "3.2" and
    // "4" gives "4.0".
    const QStringList version = QStringLiteral(VIZIVEDUR_VERSION).split(QLatin1Char('.'));
    ui::MsgBox(
        QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support."),
        ui::vbCritical, appTitle() + QLatin1Char(' ') + version.value(0) + QLatin1Char('.') + version.value(1, "0"));
}

void frmDateRange::cmdOk_Click() {
    const QDateTime start = platform::CDate(mskRange1->text());
    const QDateTime end = platform::CDate(mskRange2->text());
    // Equal dates pass, so a single-day range is allowed.
    if (end < start) {
        ui::MsgBox(QStringLiteral("The ending date must be equal or greater than ending date."), ui::vbExclamation);
        return;
    }
    // The row depends on both the upper-cased report code and the hospital's client name.
    const CatalogueRow* row = catalogueRow(state().ReportCode.toUpper(), session().HospitalInfo.ClientName);
    // A report code without a report of its own says so instead of doing nothing.
    if (!row) {
        ui::MsgBox(QStringLiteral("No report is defined for this option yet."), ui::vbInformation);
        return;
    }
    runRow(*row);
}

// What the row asks or computes before its template; false ends the action.
bool frmDateRange::before(const CatalogueRow& row) {
    DateRangeState& st = state();
    // The rows are cleared on each run so that rows from an earlier run never reach this template.
    st.workRows = {};
    switch (row.before) {
    case Before::ChooseDoctor: {
        suite::clsCodeSearch& search = codeSearch();
        QString text;
        // The quiet guard lasts to the end of this case, while the search runs.
        const suite::clsCodeSearch::OwnWords quiet(search); // the report says it in its own words
        // A search that returns no code counts the same as a cancel.
        if (!search.SearchListing(text, suite::ListDoctors) || search.DoctorRecord.ResultCode.isEmpty()) {
            ui::MsgBox(QStringLiteral("Invalid Doctor Code."), ui::vbInformation);
            return false;
        }
        st.selectionCode = search.DoctorRecord.ResultCode;
        break;
    }
    case Before::ChooseRadiologist: {
        // A cancelled list ends the action, as the doctor list does: a report
        // for no doctor is not what the user asked for.
        lookup::clsRadiologist doctor;
        if (!doctor.Validate(QString())) {
            st.selectionCode.clear();
            ui::MsgBox(QStringLiteral("Invalid Doctor Code."), ui::vbInformation);
            return false;
        }
        st.selectionCode = doctor.DoctorID;
        break;
    }
    case Before::RequireRadiologist:
        if (platform::Trim(txtRadioID->text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("Provide criteria for Radiologist field."), ui::vbOKOnly);
            txtRadioID->setFocus();
            return false;
        }
        break;
    case Before::LogbookPatientType:
        // "Both" and the unchecked case both give "A".
        st.PatientType = optPxType[0]->isChecked()   ? QStringLiteral("I")
                         : optPxType[1]->isChecked() ? QStringLiteral("O")
                                                     : QStringLiteral("A");
        break;
    case Before::PrepareWaste: {
        const ParamValues v = values();
        // The two dates are formatted as the StartFmt and EndFmt parameters would format them.
        const QVariantList dates = BuildParameters({P::StartFmt, P::EndFmt}, v);
        st.workRows = DailyWasteRows(dates[0].toString(), v.userCode, dates[1].toString());
        break;
    }
    case Before::None: break;
    }
    // The title is expanded after the switch, so it can use the selectionCode and PatientType just
    // set.
    if (!row.title.isEmpty()) st.reportTitle = ExpandTitle(row.title, values());
    for (const Arg& a : row.args)
        if (a.kind == P::MonthName)
            st.monthName = platform::Format(platform::CDate(mskRange2->text()), QStringLiteral("mmmm"));
    return true;
}

void frmDateRange::runRow(const CatalogueRow& row) {
    DateRangeState& st = state();
    if (!before(row)) return;
    if (row.launch == Launch::Panel) {
        // The print waits for an option click, which reuses the state that before() has just set.
        ShowOptionsPanel(*this, *pctPatientType);
        return;
    }
    if (row.launch == Launch::Printer) {
        switch (row.printer) {
        case Printer::BMDAudit: PrintBMDAudit(); break;
        case Printer::Mammography: PrintMammographyReport(); break;
        case Printer::Income: PrintIncomeReport(); break;
        case Printer::MammoAudit: PrintMammoAudit(); break;
        case Printer::AuditARLO: PrintAuditARLO(); break;
        case Printer::IncomeARLO: PrintIncomeARLO(); break;
        case Printer::ProfFeesRevenue: PrintProfFeesRevenue(); break;
        case Printer::UnsettledProfFees: PrintUnsettledProfFees(); break;
        case Printer::DiagnosticLog: PrintDiagnosticLog(); break;
        case Printer::None: break;
        }
        // Printer rows return here without the template check below.
        return;
    }

    // Only Customised rows look in the customised/ subfolder.
    st.reportPath = common::ReportsFolder() +
                    (row.check == Check::Customised ? QStringLiteral("customised/") : QString()) + row.file;
    switch (row.check) {
    case Check::Message:
    case Check::Customised:
        if (!common::FileExists(st.reportPath)) {
            MissingTemplate(st.reportPath);
            return;
        }
        break;
    case Check::Silent:
        // A Silent row with no template does nothing and shows no message.
        if (!common::FileExists(st.reportPath)) return;
        break;
    case Check::None: break;
    }
    // The customised copy is opened by the launch itself; its path is the standard one.
    const QString launchPath = common::ReportsFolder() + row.file;
    const ParamValues v = values();
    const QVariantList list = BuildParameters(row.args, v);
    const QString caption = ExpandTitle(row.caption, v);
    switch (row.launch) {
    case Launch::Viewer:
    case Launch::ViewerSubs:
    case Launch::Export:
        common::PrepareReport(launchPath, row.database, list);
        // std::exchange hands the rows over and leaves st.workRows empty for the next run.
        common::FillPreparedReport(std::exchange(st.workRows, {}));
        // Sub-reports only of a report that was prepared.
        if (common::ReportOpened)
            for (const Subreport& sub : row.subreports)
                common::PrepareSubreport(sub.name, row.database, BuildParameters(sub.args, v));
        // The export is offered only when the report was prepared, before it is shown.
        if (row.launch == Launch::Export && common::ReportOpened) ExportRadiologistList();
        common::ShowReport(row.viewerOption, caption, false, 1, {}, {}, {}, {}, {});
        break;
    case Launch::OneStep:
        common::ShowReportWithParams(row.database, launchPath, caption, row.viewerOption, list);
        break;
    case Launch::Suite: {
        if (session().SuiteClasses) session().SuiteClasses->UseDefaultDatabase = true;
        // The Suite launch uses st.reportPath, the customised one when the row asks for it, rather
        // than launchPath.
        OpenMainReport(st.reportPath, caption, list);
        break;
    }
    case Launch::Printer:
    case Launch::Panel: break;
    }
}

void frmDateRange::ExportRadiologistList() {
    const QString enabled = platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("REPORTING"),
                                                 QStringLiteral("EXPORTENABLE"), QStringLiteral("False"));
    // A missing setting counts as "False", so exporting is off unless it is turned on.
    if (!platform::CBool(enabled)) return;
    // A real workbook: named .xlsx, so that the spreadsheet program opens it as one.
    // It lists patients: it goes to the user's private exports folder (0700,
    // the file 0600), never the program folder; the message says where.
    const QString file =
        platform::os::privateFolder(QStringLiteral("Exports")) + QStringLiteral("/RadiologisPatientList_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss")) + QStringLiteral(".xlsx");
    // The file name is built first, but nothing is written unless the user answers Yes.
    if (ui::MsgBox(QStringLiteral("Do you want to export the file?"), ui::vbInformation | ui::vbYesNo,
                   QString::fromLatin1(ui::kMsgTitle)) != ui::vbYes)
        return;
    common::CrystalReport->exportXlsx(file);
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + file, ui::vbInformation,
               QStringLiteral("Information"));
}

void OpenMainReport(QString& path, const QString& caption, const QVariantList& values) {
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), path, caption, false, values);
}

} // namespace reports
