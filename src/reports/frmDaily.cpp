/*
 * Runs the daily report dialog. Form_Load lays it out for one or two dates according to
 * siteRules().monthlyCensus and fills the boxes. cmdOk_Click dispatches on the session's
 * DailyReportCode to a Print method, and these follow three paths. PrintNamed opens a template and
 * sets its parameters by name. PrepareReport, FillPreparedReport and ShowReport run in that order
 * with positional values and prepared rows. ShowReportWithParams does it all in one call. The
 * account-type code instead opens a side panel; its radio buttons run the summary and are
 * unchecked after each run and on every show.
 */
#include "frmDaily.h"

#include "OptionsPanel.h"
#include "ReportQueries.h"
#include "frmDateRange.h"

#include <common/ModFunc_Lookups.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCurrentUser.h>

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace reports {

namespace {

// The database name that most reports here log their tables on to or are prepared against.
const QString kViz = QStringLiteral("VIZIVEDUR");

// The current employee's name, or an empty string when the session has no current user. It fills
// the encoder or prepared-by values.
QString userName() {
    const Session& s = session();
    return s.CurrentUser ? s.CurrentUser->employeename() : QString();
}

} // namespace

frmDaily::frmDaily() : Form(QStringLiteral("frmDaily"), QStringLiteral("Date Range Filter")) { setUnloadOnClose(true); }

void frmDaily::Show() { ui::host().showModal(&instance()); }

void frmDaily::build() {
    // The custom flags leave a title bar with only a close button, so there is no minimise or
    // maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"), {}, 0, 0, 9195, 615);
    Shape2->setAutoFillBackground(true);
    Shape2->setStyleSheet(QStringLiteral("background-color: #808080; border: 1px solid #808080;"));
    Label6 = ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Date Range Filter"), 150, 150, 3135, 255);
    Label6->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"), {}, 300, 750, 4035, 855);
    Label1[0] = ui::make<QLabel>(Picture1, QStringLiteral("Label1_0"), QStringLiteral("Enter Date (mm/dd/yyyy)"), 60,
                                 120, 2655, 255);
    mskRange1 = ui::make<QLineEdit>(Picture1, QStringLiteral("mskRange1"), {}, 2820, 90, 1095, 315);
    Label1[1] = ui::make<QLabel>(Picture1, QStringLiteral("Label1_1"), QStringLiteral("End Date (mm/dd/yyyy)"), 60, 480,
                                 2655, 255);
    mskRange2 = ui::make<QLineEdit>(Picture1, QStringLiteral("mskRange2"), {}, 2820, 450, 1095, 315);
    // Each box takes eight digits in the mm/dd/yyyy shape. With the mask's two slashes that is
    // exactly the ten characters of the length limit.
    for (QLineEdit* box : {mskRange1, mskRange2}) {
        box->setInputMask(QStringLiteral("00/00/0000"));
        box->setMaxLength(10);
    }
    Picture3 = ui::make<QWidget>(this, QStringLiteral("Picture3"), {}, 270, 1710, 4005, 315);
    chkSection = ui::make<QCheckBox>(Picture3, QStringLiteral("chkSection"), QStringLiteral("Group by Exam Section"),
                                     60, 0, 2445, 285);
    // The station/doctor grouping is designed but never offered.
    Picture2 = ui::make<QWidget>(this, QStringLiteral("Picture2"), {}, 270, 2040, 4005, 315);
    chkGroup = ui::make<QCheckBox>(Picture2, QStringLiteral("chkGroup"), QStringLiteral("By Station/Doctor"), 60, 0,
                                   1635, 285);
    // With its panel hidden the user cannot tick chkGroup, so the census methods take the
    // ...Ungroup templates whenever it stays unchecked.
    Picture2->hide();
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), 1560, 2370, 1365, 495);
    cmdCancel =
        ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 2970, 2370, 1365, 495);

    // The panel sits at left 6270, beyond the dialog's fixed width of 4650. It starts hidden and
    // is handled by ShowOptionsPanel and HideOptionsPanel.
    pctPatientType = ui::make<QFrame>(this, QStringLiteral("pctPatientType"), {}, 6270, 660, 4095, 1635);
    pctPatientType->setAutoFillBackground(true);
    pctPatientType->setStyleSheet(QStringLiteral("QFrame#pctPatientType { background-color: #8EBBFF; }"));
    Label30 = ui::make<QLabel>(pctPatientType, QStringLiteral("Label30"), QStringLiteral("Account Options"), 600, 180,
                               2685, 375);
    Image2 = ui::make<QToolButton>(pctPatientType, QStringLiteral("Image2"), QStringLiteral("x"), 3720, 90, 160, 160);
    const char* captions[] = {"HMO", "PDAF", "Corporate Accounts"};
    // The left positions do not follow caption order: HMO is at 180, Corporate Accounts at 960 and
    // PDAF at 3000.
    const int lefts[] = {180, 3000, 960};
    for (int i = 0; i < 3; ++i) {
        optPatientType[i] = ui::make<QRadioButton>(pctPatientType, ui::arrayName(QStringLiteral("optPatientType"), i),
                                                   QString::fromLatin1(captions[i]), lefts[i], 840, 1700, 285);
        // The captured index is the position in captions[], which optPatientType_Click maps to an
        // account letter.
        onClick(optPatientType[i], [this, i] { optPatientType_Click(i); });
    }
    pctPatientType->hide();
    setScheme({Shape2}, {Label6});

    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(Image2, [this] { Image2_Click(); });
    // Enter in either date box moves focus to the next control instead of doing anything else.
    ui::onEnter(mskRange1, [this] { focusNextChild(); });
    ui::onEnter(mskRange2, [this] { focusNextChild(); });
    ui::onEscape(this, [this] { cmdCancel_Click(); });
}

void frmDaily::Form_Load() {
    // The code is read when the form loads, so the opener must store it before Show.
    const QString code = session().DailyReportCode;
    const QDate today = QDate::currentDate();
    // Goes back to the first of the month. On the 17th, day() - 1 is 16, and addDays(-16) gives
    // the 1st.
    const QDate first = today.addDays(-(today.day() - 1));
    // Finds the month's last day: March 1 plus one month is April 1, minus one day is March 31.
    const QDate last = first.addMonths(1).addDays(-1);
    // The end box gets the end of the workstation's month, while the start box gets the server's
    // date. Only the monthly layout then replaces the start with the 1st.
    mskRange2->setText(platform::Format(last, QStringLiteral("mm/dd/yyyy")));
    mskRange1->setText(platform::Format(common::GetServerDate(), QStringLiteral("mm/dd/yyyy")));
    // Grouping by exam section is offered only for the census codes "IN" and "OUT".
    Picture3->setVisible(code == QLatin1String("IN") || code == QLatin1String("OUT"));
    // The monthly census asks for a start and an end date.
    const bool twoDates = siteRules().monthlyCensus;
    const int width = platform::px(4650);
    if (twoDates) {
        setFixedSize(width, platform::px(3300));
        Label1[0]->setText(QStringLiteral("Start Date (mm/dd/yyyy)"));
        mskRange1->setText(platform::Format(first, QStringLiteral("mm/dd/yyyy")));
        Label1[1]->show();
        mskRange2->show();
        // The taller date panel (855) holds both date rows. The one-date layout below shrinks it
        // to 495 so that the end-date row is cut off.
        ui::place(Picture1, 300, 750, 4035, 855);
    } else {
        setFixedSize(width, platform::px(3015));
        Label1[1]->hide();
        mskRange2->hide();
        ui::place(Picture1, 300, 750, 4035, 495);
    }
    // Everything under the date panel moves up by 390 when there is no end date. The checkbox rows
    // follow at +0 and +330 and the buttons at +660, so in the monthly layout OK sits at 2370.
    const int top = twoDates ? 1710 : 1320;
    ui::place(Picture3, 270, top, 4005, 315);
    ui::place(Picture2, 270, top + 330, 4005, 315);
    ui::place(cmdOk, 1560, top + 660, 1365, 495);
    ui::place(cmdCancel, 2970, top + 660, 1365, 495);
}

void frmDaily::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Runs on every show, so the panel never opens with the last account type still checked.
    clearAccountOptions();
}

// Each return to the dialog clears the account options, so that the one used
// last can be chosen again.
void frmDaily::clearAccountOptions() {
    // setChecked(false) does not uncheck the checked button of an auto-exclusive set. Exclusivity
    // is therefore dropped around the reset, which leaves no option checked so that any option,
    // the last one included, can be clicked again.
    for (QRadioButton* o : optPatientType) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

QString frmDaily::date() const {
    // The reports get the date parsed by CDate and written again as mm/dd/yyyy, not the raw mask
    // text.
    return platform::Format(platform::CDate(mskRange1->text()), QStringLiteral("mm/dd/yyyy"));
}

QString frmDaily::endDate() const {
    return platform::Format(platform::CDate(mskRange2->text()), QStringLiteral("mm/dd/yyyy"));
}

bool frmDaily::templateThere(const QString& file, QString& path) const {
    // The path is set before the check, so the caller has it even when the method returns false.
    path = common::ReportsFolder() + file;
    if (common::FileExists(path)) return true;
    ShowMissingTemplate(path);
    return false;
}

void frmDaily::cmdCancel_Click() { unloadForm(); }

void frmDaily::Image2_Click() { HideOptionsPanel(*this, *pctPatientType); }

void frmDaily::optPatientType_Click(int index) {
    // Index 0 (HMO) gives "A", 1 (PDAF) gives "B" and 2 (Corporate Accounts) gives "C", following
    // the creation order in build.
    static const char* const letters[] = {"A", "B", "C"};
    PrintDailySummaryByPatientType(QString::fromLatin1(letters[index]));
    clearAccountOptions(); // the viewer has closed: the dialog is active again
}

void frmDaily::cmdOk_Click() {
    const QString code = session().DailyReportCode;
    // Comparisons are exact and case-sensitive, and the first match wins.
    if (code == QLatin1String("XRAY-FILM")) PrintDailyFilmConsumption();
    else if (code == QLatin1String("XRAY-WASTE")) PrintFilmWastage();
    else if (code == QLatin1String("DIPS-REPORT")) PrintDIPSReport();
    else if (code == QLatin1String("24HOURS")) Print24Hours();
    else if (code == QLatin1String("DailySummaryPatientType")) {
        // This only opens the panel. The summary runs when an account option is clicked.
        ShowOptionsPanel(*this, *pctPatientType);
    } else if (code == QLatin1String("DAILYPROFFEES")) PrintDailyProfFees();
    else if (code == QLatin1String("DAILYDISCHARGEPF")) PrintDischargePFMonitor();
    else if (code == QLatin1String("DAILYDISCHARGE")) PrintDailyDischargeList();
    else if (code == QLatin1String("DISCHARGENOTICE")) PrintDischargeNotices();
    else {
        // Every code not matched above is treated as a census: "IN" gives "I", and anything else,
        // "OUT" included, gives "O".
        const QString type = code == QLatin1String("IN") ? QStringLiteral("I") : QStringLiteral("O");
        if (siteRules().monthlyCensus) PrintMonthlyCensus(type);
        else PrintDailyCensus(type);
    }
}

void frmDaily::PrintNamed(const QString& file, const QList<QPair<QString, QVariant>>& values, const QString& caption,
                          report::WorkRowsFill rows) {
    // Opens the template directly, with no templateThere step.
    auto report = report::Report::open(common::ReportsFolder() + file);
    // The work rows are filled before any parameter is set.
    report->fillFirst(std::move(rows));
    // The open report is published in common::CrystalReport while the viewer runs, and it is reset
    // once the modal viewer returns.
    common::CrystalReport = report;
    for (report::DatabaseTable& t : report->Tables()) common::SetTableLogOn(t, kViz);
    // Each parameter's upper-cased name is compared with the keys, which are all written in upper
    // case. The first matching key sets it. A parameter with no key keeps its value, and a key
    // with no parameter is ignored.
    for (report::ParameterField& f : report->ParameterFields())
        for (const auto& [name, value] : values)
            if (f.Name().toUpper() == name) {
                f.SetCurrentValue(value);
                break;
            }
    frmReport viewer;
    viewer.setCaption(caption);
    viewer.setDisplayGroupTree(false);
    viewer.setReportSource(report);
    viewer.ViewReport();
    // Blocks until the viewer is closed.
    ui::host().showModal(&viewer);
    common::CrystalReport.reset();
}

void frmDaily::PrintDailyFilmConsumption() {
    const Session& s = session();
    const QString text = mskRange1->text();
    // Only the "As of" text uses the parsed date. The caption shows the box text as typed, and the
    // rows get date().
    PrintNamed(QStringLiteral("RadioDaily.rpt"),
               {{"STRCENSUS", QStringLiteral("XRAY-FILM CONSUMPTION REPORTS")},
                {"STRASOF",
                 QStringLiteral("As of ") + platform::Format(platform::CDate(text), QStringLiteral("mmmm dd, yyyy"))},
                {"HOSPITAL", s.HospitalInfo.Company},
                {"ADDRESS", s.HospitalInfo.Address1},
                {"USERID", session().currentEmployeeCode()},
                {"ENCODER", userName()}},
               QStringLiteral("DAILY CENSUS REPORT ( ") + text + QStringLiteral(")"),
               FilmConsumptionRows(date(), session().currentEmployeeCode()));
}

void frmDaily::PrintFilmWastage() {
    const Session& s = session();
    const QString day = date();
    QString path;
    // A missing template stops the run after its message, before anything is prepared.
    if (!templateThere(QStringLiteral("RadioDaily.rpt"), path)) return;
    common::PrepareReport(path, kViz,
                          {QStringLiteral("XRAY-FILM WASTAGE REPORT"),
                           QStringLiteral("As of ") +
                               platform::Format(platform::CDate(mskRange1->text()), QStringLiteral("mmmm dd, yyyy")),
                           s.HospitalInfo.Company, s.HospitalInfo.Address1, session().currentEmployeeCode(),
                           userName()});
    // The one day is both ends of the range, in the same (start, user, end) order as the call in
    // frmDateRange.
    common::FillPreparedReport(DailyWasteRows(day, session().currentEmployeeCode(), day));
    common::ShowReport(false, QStringLiteral("Daily Report"), false, 1, {}, {}, {}, {}, {});
}

void frmDaily::PrintDIPSReport() {
    const Session& s = session();
    const QString text = mskRange1->text();
    // Both the start and the end parameters get the raw box text, so the report covers a single
    // day. No work rows are filled.
    PrintNamed(QStringLiteral("RadioDailyDIPSReport.rpt"),
               {{"@STARTDATE", text},
                {"@ENDDATE", text},
                {"@REVENUEID", s.CurrentRevenueID},
                {"HOSPITALNAME", s.HospitalInfo.Company},
                {"HOSPITALADDRESS", s.HospitalInfo.Address1},
                {"PREPAREDBY", userName()}},
               QStringLiteral("DIPS REPORT"));
}

void frmDaily::Print24Hours() {
    const Session& s = session();
    const QString day = date();
    // The template path is not checked here. The five values are positional, and the day is
    // repeated as both ends of the range.
    common::ShowReportWithParams(kViz, common::ReportsFolder() + QStringLiteral("RadioFilm.rpt"),
                                 QStringLiteral("24 Hours Report"), false,
                                 {s.HospitalInfo.Company, s.HospitalInfo.Address1, userName(), day, day});
}

void frmDaily::PrintDailySummaryByPatientType(const QString& accountType) {
    const Session& s = session();
    // The path found is kept in reportPath_ for PrepareReport.
    if (!templateThere(QStringLiteral("DailySummaryPerPatientType.rpt"), reportPath_)) return;
    common::PrepareReport(reportPath_, kViz,
                          {s.HospitalInfo.Company, s.HospitalInfo.Address1, QStringLiteral("DAILY SUMMARY OF PATIENTS"),
                           date(), accountType, s.CurrentRevenueID});
    common::ShowReport(false, QStringLiteral("DAILY SUMMARY OF PATIENTS"), false, 1, {}, {}, {}, {}, {});
}

void frmDaily::PrintFees(const QString& file) {
    const Session& s = session();
    // The question comes before the template check, so a missing template is reported only after
    // the answer. No is the default button: Yes sends "1", and No sends "0".
    const bool include = ui::MsgBox(QStringLiteral("Do you want to include patients exam requests?"),
                                    ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) == ui::vbYes;
    QString path;
    if (!templateThere(file, path)) return;
    common::ShowReportWithParams(kViz, path, QStringLiteral("Daily Summary of Professional Fees"), false,
                                 {s.HospitalInfo.Company, s.HospitalInfo.Address1, session().currentEmployeeCode(),
                                  date(), include ? QStringLiteral("1") : QStringLiteral("0")});
}

void frmDaily::PrintDailyProfFees() { PrintFees(QStringLiteral("DailyCensusProfFee.rpt")); }

void frmDaily::PrintDischargePFMonitor() { PrintFees(QStringLiteral("DailyDischargePFMonitor.rpt")); }

void frmDaily::PrintDailyDischargeList() {
    const QString day = date();
    QString path;
    if (!templateThere(QStringLiteral("DailyDischargeList.rpt"), path)) return;
    // The one normalised day is both the template's first value and the argument of
    // DailyDischargeRows.
    common::ShowReportWithParams(QStringLiteral("PATIENT_DATA"), path, QStringLiteral("Daily Discharge List"), false,
                                 {day, userName()}, DailyDischargeRows(day));
}

void frmDaily::PrintDischargeNotices() {
    QString path;
    if (!templateThere(QStringLiteral("DischargeNoticeMonitoring.rpt"), path)) return;
    common::ShowReportWithParams(QStringLiteral("BILLING"), path, QStringLiteral("List of Discharge Notices"), false,
                                 {date()});
}

void frmDaily::PrintDailyCensus(const QString& patientType) {
    const Session& s = session();
    ui::BusyPointer busy;
    // One reading of the box for the preparation and the template.
    const QString text = mskRange1->text();
    // A ticked chkGroup selects the grouped template.
    const QString file =
        chkGroup->isChecked() ? QStringLiteral("DailyReport.rpt") : QStringLiteral("DailyReportUngroup.rpt");
    if (!templateThere(file, reportPath_)) return;
    common::PrepareReport(reportPath_, kViz,
                          {s.CurrentGtype, text, session().currentEmployeeCode(), patientType, s.HospitalInfo.Company,
                           s.HospitalInfo.Address1,
                           chkSection->isChecked() ? QStringLiteral("2") : QStringLiteral("1")});
    // The template gets the box text as typed, and the rows get the same box reparsed into
    // mm/dd/yyyy.
    common::FillPreparedReport(DailyCensusRows(patientType, s.CurrentGtype, date(), session().currentEmployeeCode()));
    common::ShowReport(true, QStringLiteral("Audit Report"), false, 1, {}, {}, {}, {}, {});
}

void frmDaily::PrintMonthlyCensus(const QString& patientType) {
    const Session& s = session();
    ui::BusyPointer busy;
    const QString startText = mskRange1->text(), endText = mskRange2->text();
    const QString file =
        chkGroup->isChecked() ? QStringLiteral("MonthlyCensusReport.rpt") : QStringLiteral("MonthlyCensusUngroup.rpt");
    if (!templateThere(file, reportPath_)) return;
    common::PrepareReport(reportPath_, kViz,
                          {s.CurrentGtype, startText, endText, session().currentEmployeeCode(), patientType,
                           s.HospitalInfo.Company, s.HospitalInfo.Address1,
                           chkSection->isChecked() ? QStringLiteral("2") : QStringLiteral("1")});
    // Both dates are reparsed for the rows, while the template gets both texts as typed.
    common::FillPreparedReport(
        MonthlyCensusRows(patientType, s.CurrentGtype, date(), endDate(), session().currentEmployeeCode()));
    common::ShowReport(true, QStringLiteral("Audit Report"), false, 1, {}, {}, {}, {}, {});
}

} // namespace reports
