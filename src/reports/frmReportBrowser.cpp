/*
 * Builds a report browser window from tables: six menu buttons on the left, each showing one panel
 * inside Picture1. The panels hold report buttons taken from ReportButtons, and each report button
 * opens a parameter dialog, a film report or a sub-panel. Form_Load, ApplySiteSettings and menu
 * clicks read the site rules and change panel heights, captions and which buttons are visible.
 * Department radio buttons are offered only when sections are unified. ShowSection fills the sixth
 * menu and its panel for the chosen department. Hovering over cmdRadReport_ buttons shows a
 * description, and each show or resize lays the window out again.
 */
#include "frmReportBrowser.h"

#include <common/modScreenFit.h>

#include "frmDateRange.h"
#include "frmDaily.h"
#include "frmDateRangeProcedure.h"

#include <common/ModFunc_Dept.h>
#include <common/StoredProcs.h>
#include <common/modReport.h>
#include <common/modScreenFit.h>
#include <films/LendingReports.h>
#include <platform/controls.h>
#include <platform/uihost.h>
#include <security/modUserRights.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

namespace reports {

namespace {

// One report panel: its object name, its place in twips and the name and text of its title label.
struct PanelDef {
    const char* name;
    int left, top, width, height;
    const char* titleName;
    const char* title;
};

// The report panels at load (twips, in the report area), with their title labels.
const PanelDef kPanels[] = {
    {"mnuOtherReports", 90, 120, 6855, 4260, "lblLabel_1", "Vizivedur Reports"},
    {"pctDailyCensus", 120, 120, 3495, 2535, "Label2", "Census Reports"},
    {"pctVizivedurReport", 120, 120, 3495, 6255, "lblLabel_2", "Statistical Reports"},
    {"pctFinancialReport", 120, 1500, 3495, 3540, "lblLabel_3", "Financial Reports"},
    {"pctInventory", 120, 4650, 3495, 2040, "lblLabel_12", "Inventory Report"},
    {"pctCardio", 120, 4650, 6855, 2640, "lblLabel_17", "CARDIO"},
    {"pctRadAndPet", 120, 5060, 3465, 2730, "lblLabel_16", "Reports"},
    {"pctStatisticalReports", 3720, 3000, 6225, 3060, "lblLabel_8", "Statistical Reports"},
    {"pctAssessmentReport", 3720, 1600, 3495, 2040, "lblLabel_4", "Assessment Reports"},
};

// The panel each left button opens; 4 opens the cardiology panel where the
// site has the cardiology reports.
const char* const kMenuPanels[] = {"mnuOtherReports",    "pctDailyCensus", "pctVizivedurReport",
                                   "pctFinancialReport", "pctInventory",   "pctRadAndPet"};

// One left menu button: its top in twips and the name, text, top and standard icon of the label
// under it.
struct MenuButtonDef {
    int top;
    const char* labelName;
    const char* label;
    int labelTop;
    QStyle::StandardPixmap icon;
};

// Entries are indexed 0 to 5 in the same order as kMenuPanels; build() hides entries 4 and 5 until
// site rules or the section show them.
const MenuButtonDef kMenu[] = {
    {120, "Label1_10", "Vizivedur Reports", 840, QStyle::SP_FileDialogDetailedView},
    {1290, "Label1_14", "Census  Reports", 2040, QStyle::SP_FileDialogListView},
    {2430, "lblLabel_15", "Statistical Reports", 3150, QStyle::SP_FileDialogInfoView},
    {3540, "lblLabel_0", "Financial Reports", 4260, QStyle::SP_DriveHDIcon},
    {4650, "lblLabel_13", "Inventory And Supply", 5430, QStyle::SP_DirIcon},
    {6060, "lblLabel_14", "   Pet CT and   Rad Onco", 6780, QStyle::SP_ComputerIcon},
};

} // namespace

const QList<ReportButton>& ReportButtons() {
    // The list is static, so click lambdas can hold references to its entries. Each entry's panel
    // name has to match a kPanels entry, because its button is created inside panel(b.panel).
    // subCode is dereferenced when a dialog opens, so it has to point at a string; an empty one
    // sets no sub-code.
    static const QList<ReportButton> buttons = {
        // Radiology; the films lending reports in a second column.
        {"mnuOtherReports", "cmdRadReport_0", "List of Exams", 120, 720, 3255, 495, Opens::ListOfExams},
        {"mnuOtherReports", "cmdRadReport_1", "Film Transactions", 120, 1320, 3255, 495, Opens::DateRange, "MONTH"},
        {"mnuOtherReports", "cmdRadReport_2", "Logbook", 120, 1890, 3255, 495, Opens::DateRangeCompany, "RADLOGBOOK"},
        {"mnuOtherReports", "cmdRadReport_7", "Radiologist Patient List", 120, 2490, 3255, 495, Opens::DateRange,
         "RadiologistPatientList"},
        {"mnuOtherReports", "cmdRadReport_3", "Adjustment/Cancellation Report", 120, 3090, 3255, 495, Opens::DateRange,
         "ADJUSTMENT"},
        {"mnuOtherReports", "cmdRadReport_9", "Xray Film 24 Hours Report", 120, 4320, 3255, 495, Opens::Daily,
         "24HOURS"},
        {"mnuOtherReports", "cmdBorrowReport", "&Borrow Film Report", 3480, 720, 3255, 495, Opens::BorrowedFilms},
        {"mnuOtherReports", "cmdReturnReport", "&Returned Film Report", 3480, 1320, 3255, 495, Opens::ReturnedFilms},
        // Census.
        {"pctDailyCensus", "cmdInDaily", "In-Patient Daily Census", 120, 720, 3225, 495, Opens::Daily, "IN"},
        {"pctDailyCensus", "cmdOutDaily", "Out-Patient Daily Census", 120, 1320, 3225, 495, Opens::Daily, "OUT"},
        {"pctDailyCensus", "mnuCen", "Census Report", 120, 1890, 3225, 495, Opens::DateRange, "CENSUS"},
        {"pctDailyCensus", "cmdOutpatientCensus", "Inpatient && OutPatient Census Report", 120, 2475, 3225, 495,
         Opens::DateRange, "OutpatientList"},
        {"pctDailyCensus", "mnuCenSec", "Census Report with Demographics", 120, 3000, 3225, 495, Opens::DateRange,
         "CENSUSPERSECTION"},
        {"pctDailyCensus", "mnuCensusDaily", "Census Detailed", 120, 3510, 3225, 495, Opens::DateRangeRevenue,
         "CENSUSV2"},
        // Statistics.
        {"pctVizivedurReport", "cmdProcedureReport", "&Procedure Summary Report", 720, 780, 2655, 495, Opens::DateRange,
         "PROCEDURE"},
        {"pctVizivedurReport", "cmdMosProcReport", "Revenues Summary Report", 720, 1380, 2655, 495, Opens::DateRange,
         "STATISTICALMODALITY"},
        {"pctVizivedurReport", "cmdStatiscalReports", "Modality( Admission Type )", 720, 2010, 2655, 495,
         Opens::DateRange, "STATISCALREPORTS", "1"},
        {"pctVizivedurReport", "Command1", "Modality( Classification )", 720, 2640, 2655, 495, Opens::DateRange,
         "STATISCALREPORTS", "2"},
        {"pctVizivedurReport", "Command2", "Modality( Account Type )", 720, 3270, 2655, 495, Opens::DateRange,
         "STATISCALREPORTS", "3"},
        {"pctVizivedurReport", "cmdStatisticalbyDoc", "By Referring Doctor", 720, 3900, 2655, 495, Opens::DateRange,
         "statdoc"},
        {"pctVizivedurReport", "cmdStatistical", "Medicine and Supplies Report", 720, 4440, 2655, 585, Opens::DateRange,
         "stat"},
        {"pctVizivedurReport", "cmdTopTen", "Top 10 &Doctors", 720, 5070, 2655, 495, Opens::DateRange, "SUMMARY"},
        {"pctVizivedurReport", "cmdToptenDoc", "&Top 10 Doctors by Specialty", 720, 5700, 2655, 495, Opens::DateRange,
         "BYSPECIALTY"},
        {"pctVizivedurReport", "cmdStatisticalReports", "Other Statistical Reports >", 690, 6330, 2655, 495,
         Opens::OtherStatistics},
        // Other statistics.
        {"pctStatisticalReports", "cmdReceptionist", "Receptionist", 480, 750, 2655, 495, Opens::DateRange,
         "OTHERSTATISCALREPORTS", "1"},
        {"pctStatisticalReports", "cmdReleased", "Result Releasing Staff", 480, 1290, 2655, 495, Opens::DateRange,
         "RESULTRELEASING"},
        {"pctStatisticalReports", "cmdTechnologist", "Technologist", 480, 1830, 2655, 495, Opens::DateRange,
         "OTHERSTATISCALREPORTS", "2"},
        {"pctStatisticalReports", "cmdResident", "Resident/Draft", 480, 2370, 2655, 495, Opens::DateRange,
         "OTHERSTATISCALREPORTS", "3"},
        {"pctStatisticalReports", "cmdConsultant", "Consultant/Radiologist", 3210, 750, 2655, 495, Opens::DateRange,
         "OTHERSTATISCALREPORTS", "4"},
        {"pctStatisticalReports", "Command3", "All Procedure Report", 3210, 1290, 2655, 495, Opens::DateRange,
         "ALLPROCEDUREREPORT"},
        {"pctStatisticalReports", "cmpPerCons", "Statistics Per Consultant", 3210, 1830, 2655, 495, Opens::DateRange,
         "PERCONSULTANT"},
        {"pctStatisticalReports", "cmdProcReportDetailed", "Procedure Report", 3210, 2370, 2655, 495, Opens::DateRange,
         "PROCEDUREREPORTDETAILED"},
        // Financial.
        {"pctFinancialReport", "cmdRadReport_12", "&Assessment Reports...", 720, 750, 2655, 495,
         Opens::AssessmentPanel},
        {"pctFinancialReport", "cmdRadReport_13", "&Audit Report", 720, 1290, 2655, 495, Opens::DateRange, "audit"},
        {"pctFinancialReport", "cmdRadReport_14", "&Income Report", 720, 1830, 2655, 495, Opens::DateRange, "income"},
        {"pctFinancialReport", "cmdRadReport_18", "Commission Report", 750, 2400, 2655, 495, Opens::DateRange,
         "WOMEN_COMMISSION"},
        {"pctFinancialReport", "cmdRadReport_17", "Efficiency Report", 720, 3000, 2655, 495, Opens::DateRange,
         "EFFICIENCY"},
        {"pctFinancialReport", "cmdRadReport_21", "Refferal Fee Report", 720, 3600, 2655, 495, Opens::DateRange,
         "CENSUSPERITEM"},
        {"pctFinancialReport", "cmdRadReport_22", "Rebate Report", 720, 3600, 2655, 495, Opens::DateRange, "REBATE"},
        {"pctFinancialReport", "cmdRadReport_19", "Portable Exams", 720, 4200, 2655, 495, Opens::DateRange,
         "PORTABLE_EXAMS"},
        {"pctFinancialReport", "cmdRadReport_20", "Referral Summary", 720, 4800, 2655, 495, Opens::DateRange,
         "REFERRAL SUMMARY"},
        // Assessments.
        {"pctAssessmentReport", "cmdPaid", "&Paid Assessment Report", 720, 720, 2655, 495, Opens::DateRange,
         "PAIDASSESSMENT"},
        {"pctAssessmentReport", "cmdUnpaid", "&Unpaid Assessment Report", 720, 1290, 2655, 495, Opens::DateRange,
         "UNPAIDASSESSMENT"},
        // Inventory.
        {"pctInventory", "cmdInvDet", "&Consignment", 720, 870, 2655, 495, Opens::DateRange, "INVENTORYDETAILED", "4"},
        {"pctInventory", "cmdNonConsign", "&Non Consignment", 720, 1440, 2655, 495, Opens::DateRange,
         "INVENTORYDETAILEDCONSIGN", "4"},
        // Cardiology (QIV).
        {"pctCardio", "cmdCardioLogBook", "&Logbook Report", 720, 870, 2655, 495, Opens::DateRange, "CARDIOLOGBOOK"},
        {"pctCardio", "cmbCardioIncomeReport", "&Income Report", 720, 1440, 2655, 495, Opens::DateRange,
         "CARDIOINCOME"},
        {"pctCardio", "Command4", "&Accounts Recivable Report", 3540, 870, 2655, 495, Opens::DateRange,
         "ACCOUNTSRECIVABLEREPORTCARDIO"},
        {"pctCardio", "Command5", "Monthly Referral Fee", 3510, 1440, 2655, 495, Opens::DateRange,
         "MONTHLYCARDIOREFFFEE"},
        {"pctCardio", "Command6", "Referral Fee Report", 3510, 1980, 2655, 495, Opens::DateRange, "CARDIOREFFFEEE"},
        // Pet CT, Rad Onco, Cath Lab.
        {"pctRadAndPet", "cmdRadOnco", "&Rad Onco Report   (InPatient)", 720, 840, 2655, 525, Opens::Procedure,
         "RADONCOREPORT"},
        {"pctRadAndPet", "RadOncoReportOut", "&Rad Onco Report (OutPatient)", 720, 1440, 2655, 525, Opens::Procedure,
         "RADONCOREPORT_OUT"},
        {"pctRadAndPet", "cmdRadOncoStat", "&Rad Onco Statistical", 720, 2010, 2655, 495, Opens::Procedure,
         "RADONCOREPORTSTATISTICAL"},
        {"pctRadAndPet", "cmdPetCT", "&Pet CT Report", 720, 870, 2655, 495, Opens::DateRange, "PETCTSCANREPORT"},
        {"pctRadAndPet", "cmbCathCon", "&Consignment", 720, 870, 2655, 495, Opens::DateRange, "CATHCONSIGN"},
        {"pctRadAndPet", "cmbCathNonCon", "&Non Consignment", 720, 1440, 2655, 495, Opens::DateRange, "CATHNONCONS"},
    };
    return buttons;
}

namespace {
QString sectionCaption(const QString& sectionName) {
    // Puts the section name in brackets, for example "RADIOLOGY" becomes "(RADIOLOGY)"; an empty
    // name gives an empty caption.
    return sectionName.isEmpty() ? QString() : QStringLiteral("(") + sectionName + QStringLiteral(")");
}
} // namespace

frmReportBrowser::frmReportBrowser() : Form(QStringLiteral("frmReportBrowser"), QStringLiteral("Report Browser")) {}

void frmReportBrowser::Show(QWidget* owner) {
    auto& w = instance();
    // The window is reparented only to a new owner; passing its own window flags keeps it a
    // separate top-level window instead of becoming an embedded child.
    if (owner && w.parentWidget() != owner) w.setParent(owner, w.windowFlags());
    ui::host().showModeless(&w);
}

void frmReportBrowser::build() {
    setWindowFlags(Qt::Window);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#frmReportBrowser { background-color: #404040; }"));
    Shape6 = ui::make<QWidget>(this, QStringLiteral("Shape6"), {}, 0, 0, 12555, 1185);
    Shape6->setStyleSheet(QStringLiteral("background-color: #808080;"));
    lblTitle =
        ui::make<QLabel>(this, QStringLiteral("lblLabel_10"), QStringLiteral("Report Browser"), 240, 90, 3615, 585);
    lblTitle->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold;"));
    lblSection = ui::make<QLabel>(this, QStringLiteral("lblLabel_11"), {}, 3480, 180, 10635, 585);
    lblSection->setStyleSheet(QStringLiteral("color: white; font-size: 12pt;"));
    const int optLefts[] = {270, 1050, 1830, 2610, 3390, 4170, 4950, 5730, 6480, 7260, 8040};
    // The options are indexed 1 to 11, and slot 0 is never built; they stay hidden until
    // LoadDepartmentOptions offers them.
    for (int i = 1; i <= 11; ++i) {
        optDepartment[i] = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optDepartment"), i), {},
                                                  optLefts[i - 1], 660, 780, 405);
        optDepartment[i]->setStyleSheet(QStringLiteral("background-color: #808080; color: #E0E0E0;"));
        optDepartment[i]->hide();
        onClick(optDepartment[i], [this, i] { optDepartment_Click(i); });
    }

    pctReports = ui::make<QWidget>(this, QStringLiteral("pctReports"), {}, 30, 1260, 2175, 8220);
    for (int i = 0; i < 6; ++i) {
        const MenuButtonDef& m = kMenu[i];
        btnMenu1[i] =
            ui::make<QToolButton>(pctReports, ui::arrayName(QStringLiteral("btnMenu1"), i), {}, 120, m.top, 1875, 735);
        btnMenu1[i]->setIcon(style()->standardIcon(m.icon));
        btnMenu1[i]->setIconSize(QSize(32, 32));
        menuLabel[i] = ui::make<QLabel>(pctReports, QString::fromLatin1(m.labelName), QString::fromLatin1(m.label), 120,
                                        m.labelTop, 1875, 255);
        menuLabel[i]->setAlignment(Qt::AlignCenter);
        menuLabel[i]->setStyleSheet(QStringLiteral("color: white;"));
        onClick(btnMenu1[i], [this, i] { btnMenu1_Click(i); });
    }
    // The inventory/cardiology and Pet CT/Rad Onco menus start hidden; ShowInventoryButton,
    // ApplySiteSettings, Form_Load and ShowSection decide when they appear.
    for (int i : {4, 5}) {
        btnMenu1[i]->hide();
        menuLabel[i]->hide();
    }
    cmdClose =
        ui::make<QPushButton>(pctReports, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 120, 7470, 1875, 735);
    onClick(cmdClose, [this] { cmdClose_Click(); });
    ui::onEscape(this, [this] { cmdClose_Click(); });

    Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"), {}, 2250, 1260, 18165, 11655);
    // All panels are built before the report buttons, because each button finds its parent panel
    // by name with findChild.
    for (const PanelDef& p : kPanels) {
        auto* w = ui::make<QWidget>(Picture1, QString::fromLatin1(p.name), {}, p.left, p.top, p.width, p.height);
        w->setAutoFillBackground(true);
        w->setStyleSheet(QStringLiteral("QWidget#%1 { background-color: #606060; } QLabel { color: white; }")
                             .arg(QString::fromLatin1(p.name)));
        ui::make<QLabel>(w, QString::fromLatin1(p.titleName), QString::fromLatin1(p.title), 120, 120, 3255, 375)
            ->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        w->hide();
        panels_ << w;
    }
    for (const ReportButton& b : ReportButtons()) {
        auto* btn = ui::make<QPushButton>(panel(b.panel), QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                          b.left, b.top, b.width, b.height);
        // A NotBuilt entry still gets a visible button, but no click handler.
        if (b.opens == Opens::NotBuilt) continue; // its dialog is not built yet
        // Only cmdRadReport_ buttons are watched for mouse moves and entry, so only those update
        // the description box.
        if (QString::fromLatin1(b.name).startsWith(QLatin1String("cmdRadReport_"))) {
            btn->setMouseTracking(true);
            btn->installEventFilter(this);
        }
        onClick(btn, [this, &b] { ReportButton_Click(b); });
    }
    // cmdRadReport_22 is placed where cmdRadReport_21 is; it stays hidden until a menu click finds
    // the rebate rule set.
    button("cmdRadReport_22")->hide();

    txtDescription = ui::make<QTextEdit>(this, QStringLiteral("txtDescription"), {}, 2250, 9090, 6735, 1455);
    txtDescription->setReadOnly(true);
    setScheme({Shape6}, {lblTitle}, false);
}

// findChild searches all descendants of Picture1 and gives nullptr for an unknown name; callers
// use the result directly, so every name they pass has to exist in the tables.
QWidget* frmReportBrowser::panel(const char* name) const { return Picture1->findChild<QWidget*>(QLatin1String(name)); }

QPushButton* frmReportBrowser::button(const char* name) const {
    return Picture1->findChild<QPushButton*>(QLatin1String(name));
}

// Only the height changes, converted from twips; the width stays as built.
void frmReportBrowser::setPanelHeight(const char* name, int twips) {
    QWidget* p = panel(name);
    p->resize(p->width(), platform::px(twips));
}

void frmReportBrowser::Form_Load() {
    security::registerRightsWindow(QStringLiteral("frmReportBrowser"), this);
    common::Maximize(this);
    // With -1, no menu counts as current, so the first menu click always shows a panel.
    CurrentMenuIndex = -1;
    const SiteRules& rules = siteRules();
    // At 2535 twips the census panel ends before the buttons at 3000 and 3510, so only the first
    // three census reports show. At 4095 the lowest one, at 3510 plus 495, fits.
    if (rules.allCensusReports) {
        button("cmdOutpatientCensus")->show();
        setPanelHeight("pctDailyCensus", 4095);
    } else {
        setPanelHeight("pctDailyCensus", 2535);
        button("cmdOutpatientCensus")->hide();
    }
    if (rules.monthlyCensus) {
        button("cmdInDaily")->setText(QStringLiteral("In-Patient Monthly Census"));
        button("cmdOutDaily")->setText(QStringLiteral("Out-Patient Monthly Census"));
    }
    if (rules.noEfficiencyReport) {
        if (rules.radiologyMenuHeight) setPanelHeight("mnuOtherReports", rules.radiologyMenuHeight);
        button("cmdRadReport_17")->hide();
        button("cmdRadReport_20")->hide();
    }
    const QString section = session().CurrentSectionName;
    // Here the Pet CT section is matched as "PETCT", whereas ShowSection matches "PETCTSCAN".
    const bool pet = section == QLatin1String("PETCT") || section == QLatin1String("RADONCO");
    btnMenu1[5]->setVisible(pet);
    menuLabel[5]->setVisible(pet);
    Form_Resize();
}

void frmReportBrowser::ApplySiteSettings() {
    const SiteRules& rules = siteRules();
    // This repeats some of Form_Load's rule handling, so it can run again after the window is
    // built.
    if (rules.readersFeeReport) button("cmdOutpatientCensus")->setText(QStringLiteral("Readers Fee"));
    // The statistics panel is shown only when the readers-fee rule is set and the statistics menu
    // (index 2) is current; in every other case it is hidden.
    panel("pctVizivedurReport")->setVisible(rules.readersFeeReport && CurrentMenuIndex == 2);
    if (rules.statisticsMenuHeight) setPanelHeight("pctVizivedurReport", rules.statisticsMenuHeight);
    if (rules.cardiologyReports) {
        btnMenu1[4]->show();
        btnMenu1[4]->setEnabled(true);
        menuLabel[4]->show();
        menuLabel[4]->setText(QStringLiteral("Cardiology Reports"));
        button("cmdRadReport_17")->setText(QStringLiteral("Accounts Recivable Report"));
        button("cmdRadReport_19")->setText(QStringLiteral("Monthly Referral Fee Report"));
        button("cmdRadReport_21")->setText(QStringLiteral("Referral Fee Report"));
    }
    if (rules.dailyTransmittal) button("cmdRadReport_21")->setText(QStringLiteral("DAILY TRANSMITAL"));
    if (rules.radiologyMenuHeight) setPanelHeight("mnuOtherReports", rules.radiologyMenuHeight);
    if (rules.monthlyCensus) {
        button("cmdInDaily")->setText(QStringLiteral("In-Patient Monthly Census"));
        button("cmdOutDaily")->setText(QStringLiteral("Out-Patient Monthly Census"));
    }
    if (rules.noEfficiencyReport) button("cmdRadReport_17")->hide();
}

// Shows or hides menu 4 with its label; clicking it still picks the cardiology or inventory panel
// by the site rule.
void frmReportBrowser::ShowInventoryButton(bool on) {
    btnMenu1[4]->setVisible(on);
    menuLabel[4]->setVisible(on);
}

void frmReportBrowser::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Every showing makes these two financial buttons visible again, whatever was done to them
    // before.
    button("cmdRadReport_19")->show();
    button("cmdRadReport_21")->show();
    // Each showing names the department the reports are for, also where no
    // department options are offered, and takes the caption and layout of
    // the session as it is now: the window may have been made before the
    // login, and where no window manager maximizes it no resize follows.
    lblSection->setText(sectionCaption(session().CurrentSectionName));
    action([this] { Form_Resize(); });
}

void frmReportBrowser::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // Resizes that happen while the window is hidden are skipped; showEvent lays the window out
    // anyway.
    if (isVisible()) action([this] { Form_Resize(); });
}

void frmReportBrowser::Form_Resize() {
    // The flag stops a nested call made during the layout from starting it again.
    if (inResize_) return;
    inResize_ = true;
    const int W = width(), H = height(), descH = txtDescription->height();
    // Each area is sized from the window's current size less fixed margins in twips and never goes
    // below zero. The description box keeps its height and is anchored to the bottom.
    Picture1->resize(std::max(0, W - Picture1->x() - platform::px(400)),
                     std::max(0, H - Picture1->y() - descH - platform::px(600)));
    pctReports->resize(pctReports->width(), std::max(0, H - pctReports->y() - platform::px(500)));
    txtDescription->move(txtDescription->x(), std::max(0, H - descH - platform::px(500)));
    txtDescription->resize(std::max(0, W - txtDescription->x() - platform::px(500)), descH);
    Shape6->resize(W, Shape6->height());
    // Department options and the window title are refreshed on each layout, so they follow session
    // changes.
    LoadDepartmentOptions();
    const Session& s = session();
    setWindowTitle(s.HospitalInfo.Company + QStringLiteral(" - ") + QStringLiteral(" Report Browser"));
    inResize_ = false;
}

void frmReportBrowser::LoadDepartmentOptions() {
    if (!session().DeptSetup.UnifiedSections) return;
    // ShowDepartmentOptions fills up to 11 options through the getter and returns the index to
    // select; a value below 1 selects nothing.
    const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
    // Selected without a click: the window never switches the department itself.
    if (index >= 1 && !optDepartment[index]->isChecked()) {
        optDepartment[index]->setChecked(true);
        ShowSection(session().CurrentSectionName);
    }
}

void frmReportBrowser::btnMenu1_Click(int index) {
    const SiteRules& rules = siteRules();
    // The financial panel height and the rebate button are applied on every menu click, even when
    // the same menu is clicked again and nothing else changes.
    setPanelHeight("pctFinancialReport", rules.financialMenuHeight);
    if (rules.rebateReport) button("cmdRadReport_22")->show();
    if (index == CurrentMenuIndex) return;
    CurrentMenuIndex = index;
    HideMenuPanels();
    // Menu 4 opens pctCardio when the site has the cardiology reports, and pctInventory otherwise.
    const char* name = index == 4 && rules.cardiologyReports ? "pctCardio" : kMenuPanels[index];
    panel(name)->show();
}

void frmReportBrowser::HideMenuPanels() {
    // All nine panels are hidden and the description is cleared, so only the chosen panel shows
    // afterwards.
    for (const char* name : {"mnuOtherReports", "pctDailyCensus", "pctVizivedurReport", "pctFinancialReport"})
        panel(name)->hide();
    HideReportPanels();
    txtDescription->clear();
    for (const char* name : {"pctInventory", "pctRadAndPet", "pctCardio"}) panel(name)->hide();
}

void frmReportBrowser::HideReportPanels() {
    panel("pctAssessmentReport")->hide();
    panel("pctStatisticalReports")->hide();
}

void frmReportBrowser::ReportButton_Click(const ReportButton& b) {
    const QString code = QString::fromLatin1(b.code);
    switch (b.opens) {
    case Opens::DateRange:
    case Opens::DateRangeCompany:
    case Opens::DateRangeRevenue:
        frmDateRange::setReportCode(code);
        // An entry's sub-code is set only when it is non-empty; a company search and a revenue ID
        // are set only for their kinds.
        if (*b.subCode) frmDateRange::setReportSubCode(QString::fromLatin1(b.subCode));
        if (b.opens == Opens::DateRangeCompany) frmDateRange::enableSearchingByCompany(true);
        if (b.opens == Opens::DateRangeRevenue) frmDateRange::setRevID(session().CurrentRevenueID);
        frmDateRange::Show();
        break;
    case Opens::ListOfExams: PrintListOfExams(); break;
    case Opens::AssessmentPanel:
        HideReportPanels();
        panel("pctAssessmentReport")->show();
        break;
    case Opens::OtherStatistics: cmdStatisticalReports_Click(); break;
    case Opens::BorrowedFilms: films::frmBorrowReport::Show(); break;
    case Opens::ReturnedFilms: films::frmReturnReport::Show(); break;
    case Opens::NotBuilt: break;
    case Opens::Daily:
        session().DailyReportCode = code;
        frmDaily::Show();
        break;
    case Opens::Procedure:
        // The procedure dialog takes its code from its shared state object, not from a setter.
        frmDateRangeProcedure::state().ReportCode = code;
        frmDateRangeProcedure::Show();
        break;
    }
}

void frmReportBrowser::cmdStatisticalReports_Click() {
    QWidget* p = panel("pctStatisticalReports");
    // A second click on "Other Statistical Reports" hides the panel it opened.
    if (p->isVisible()) {
        p->hide();
        return;
    }
    HideReportPanels();
    p->show();
}

void frmReportBrowser::hover(QPushButton* b) {
    // The ampersands are stripped from the caption, so "&Audit Report" shows as "Audit Report"
    // followed by a new line.
    QString text = b->text().remove(QLatin1Char('&')) + QStringLiteral("\n");
    if (b->objectName() == QLatin1String("cmdRadReport_7")) {
        text += QStringLiteral("Determines which patient has already paid charges by separating the list of "
                               "patients that has partial, full payment or has never made payments yet. Also "
                               "discounts have been deducted from original price of items.") +
                QStringLiteral("\n") +
                QStringLiteral("Generate results are filtered by radiologists and given date range.");
    } else if (b->objectName() == QLatin1String("cmdRadReport_12")) {
        // Hovering over the assessment button opens its panel, and hovering over any other watched
        // button closes both sub-panels.
        panel("pctAssessmentReport")->show();
    } else {
        HideReportPanels();
    }
    txtDescription->setPlainText(text);
}

bool frmReportBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        if (auto* b = qobject_cast<QPushButton*>(watched)) hover(b);
    // The event is always passed on, so hovering never blocks clicks or other handling.
    return Form::eventFilter(watched, event);
}

void frmReportBrowser::optDepartment_Click(int index) {
    // When SelectDepartment rejects the tag, the caption and panels stay as they were.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    ShowSection(session().CurrentSectionName);
}

void frmReportBrowser::ShowSection(const QString& sectionName) {
    lblSection->setText(sectionCaption(sectionName));
    QWidget* p = panel("pctRadAndPet");
    QStringList shown;
    QString caption;
    int height = 0;
    bool known = true;
    // Each known section shows only its own buttons, which share places in the panel: 870 or 840
    // for the first and 1440 for the second.
    if (sectionName == QLatin1String("RADONCO")) {
        shown = {"cmdRadOnco", "RadOncoReportOut", "cmdRadOncoStat"};
        caption = QStringLiteral("Rad Onco Report");
        height = 2610;
    } else if (sectionName == QLatin1String("PETCTSCAN")) {
        shown = {"cmdPetCT"};
        caption = QStringLiteral("PetCT");
        height = 1410;
    } else if (sectionName == QLatin1String("CATHETERIZATION LAB")) {
        shown = {"cmbCathCon", "cmbCathNonCon"};
        caption = QStringLiteral("CathLab Report");
        height = 2010;
        // Only the catheterization lab moves the panel, to a top of 3350 twips; the other sections
        // keep its current place.
        p->move(p->x(), platform::px(3350));
    } else {
        known = false;
    }
    btnMenu1[5]->setVisible(known);
    menuLabel[5]->setVisible(known);
    if (known) menuLabel[5]->setText(caption);
    else p->hide();
    for (const ReportButton& b : ReportButtons())
        if (QLatin1String(b.panel) == QLatin1String("pctRadAndPet"))
            button(b.name)->setVisible(shown.contains(QString::fromLatin1(b.name)));
    // The width is always 3555 twips; the height changes only for a known section, and an unknown
    // one keeps the hidden panel's size.
    p->resize(platform::px(3555), known ? platform::px(height) : p->height());
}

void frmReportBrowser::PrintListOfExams() {
    const Session& s = session();
    const QString path = common::ReportsFolder() + QStringLiteral("ListExams.rpt");
    // A missing template is reported and the report is not prepared.
    if (!common::FileExists(path)) {
        ShowMissingTemplate(path);
        return;
    }
    // The values are positional for the template; the fourth is the fixed text "0".
    common::PrepareReport(path, QStringLiteral("BUILD_FILE"),
                          {s.CurrentSectionName, s.HospitalInfo.Address1, s.CurrentRevenueID, QStringLiteral("0"),
                           s.HospitalInfo.Company});
    common::ShowReport(false, QStringLiteral("LIST OF ASSESSMENTS"), false, 1, {}, {}, {}, {}, {});
}

// Close only hides the window, so the next Show reuses the same instance with its current state.
void frmReportBrowser::cmdClose_Click() { hide(); }

} // namespace reports
