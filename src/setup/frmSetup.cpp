// The set-up window's controls and its loading.
#include "frmSetup.h"
#include "SetupBindings.h"
#include "WorkstationOptions.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace setup {

namespace {
// Each option array is indexed from 1, with slot 0 held by a null pointer. Valid indexes are 1 to
// 12 for departments and 1 to 11 for the by-modality options.
constexpr int kDepartmentOptions = 12, kByDepartmentOptions = 11;

// Every frame gets a vertical layout, which add() and labelled() append to.
QGroupBox* frame(QWidget* parent, QLayout* into, const char* name, const char* caption) {
    auto* f = ui::make<QGroupBox>(parent, QLatin1String(name), QString::fromLatin1(caption));
    new QVBoxLayout(f);
    into->addWidget(f);
    return f;
}
// The caption is read as UTF-8, while names and the other captions are read as Latin-1.
template <class T> T* add(QGroupBox* f, const char* name, const char* caption = "") {
    T* w = ui::make<T>(f, QLatin1String(name), QString::fromUtf8(caption));
    f->layout()->addWidget(w);
    return w;
}
// A frame holding the row's check boxes of one page, in load order.
QGroupBox* flagFrame(QWidget* parent, QLayout* into, const char* name, const char* caption, Page page) {
    // Boxes are created in flagBoxes() order, keeping only those for this page, so the order on
    // screen matches the table.
    QGroupBox* f = frame(parent, into, name, caption);
    for (const FlagBox& b : flagBoxes())
        if (b.page == page) add<QCheckBox>(f, b.box, b.caption);
    return f;
}
// A label and a box on one row of a frame.
QLineEdit* labelled(QGroupBox* f, const char* label, const char* name) {
    auto* row = new QHBoxLayout;
    if (*label) row->addWidget(new QLabel(QString::fromLatin1(label), f));
    auto* box = ui::make<QLineEdit>(f, QLatin1String(name));
    row->addWidget(box, 1);
    static_cast<QVBoxLayout*>(f->layout())->addLayout(row);
    return box;
}
} // namespace

frmSetup::frmSetup() : Form(QStringLiteral("frmSetup"), QStringLiteral("Settings")) {
    setActivityName(QStringLiteral("Settings"));
    setUnloadOnClose(true);
}

// Shows the shared window modally, then unloads it if it is still loaded when the modal window
// returns.
void ShowSetupWindow() {
    ui::host().showModal(&frmSetup::instance());
    if (frmSetup::isLoaded()) frmSetup::instance().unloadForm();
}

// Looks a check box up by object name among all the form's descendants. The result is used without
// a null check in connectRules, LoadSetup and showRow, so every name passed here must exist once
// build has run.
QCheckBox* frmSetup::box(const char* name) const { return findChild<QCheckBox*>(QLatin1String(name)); }

// ---- Controls ------------------------------------------------------------------------------

void frmSetup::addPages(QTabWidget* tabs,
                        std::initializer_list<std::pair<const char*, void (frmSetup::*)(QWidget*)>> pages) {
    // Each page builder fills a fresh page widget before that widget is placed in its scroll area
    // and tab.
    for (const auto& [caption, build] : pages) {
        // Each page scrolls where the screen is smaller than the page, so
        // that the window keeps within the screen with its commands in sight.
        auto* scroll = new QScrollArea(tabs);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* page = new QWidget(scroll);
        (this->*build)(page);
        scroll->setWidget(page);
        tabs->addTab(scroll, QString::fromLatin1(caption));
    }
}

void frmSetup::build() {
    auto* root = new QVBoxLayout(this);
    lblModalities = ui::make<QLabel>(this, QStringLiteral("lblModalities"),
                                     QStringLiteral("MODALITIES (select a modality to proceed on resettings)"));
    root->addWidget(lblModalities);
    auto* options = new QHBoxLayout;
    // The null slot makes optDepartment[i] match the 1-based index that clicks and LoadSetup use.
    optDepartment.append(nullptr);
    for (int i = 1; i <= kDepartmentOptions; ++i) {
        auto* o = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optDepartment"), i));
        // Department options start hidden; LoadSetup hands them to ShowDepartmentOptions.
        o->hide();
        options->addWidget(o);
        optDepartment.append(o);
        on(o, &QRadioButton::clicked, [this, i] { optDepartment_Click(i); });
    }
    options->addStretch(1);
    root->addLayout(options);

    auto* body = new QHBoxLayout;
    SSTab1 = ui::make<QTabWidget>(this, QStringLiteral("SSTab1"));
    addPages(SSTab1, {{"General", &frmSetup::buildGeneral},
                      {"Markups", &frmSetup::buildMarkups},
                      {"Requests", &frmSetup::buildRequests},
                      {"Result", &frmSetup::buildResult},
                      {"PACS Settings", &frmSetup::buildPacs},
                      {"Reports Enablities", &frmSetup::buildReports}});
    // The department tabs stay hidden until optDepartment_Click has selected a department. The
    // workstation tabs are shown from the start.
    SSTab1->hide();
    body->addWidget(SSTab1, 3);

    SSTab3 = ui::make<QTabWidget>(this, QStringLiteral("SSTab3"));
    addPages(SSTab3, {{"Workstation", &frmSetup::buildWorkstation},
                      {"Other Features Available", &frmSetup::buildFeatures},
                      {"Emailing", &frmSetup::buildEmail}});
    body->addWidget(SSTab3, 2);
    root->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    // The save icon and the SAVE button both call SaveSetup, and both stay hidden until a
    // department is chosen.
    imgSave = ui::make<QToolButton>(this, QStringLiteral("imgSave"));
    imgSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    imgSave->hide();
    buttons->addWidget(imgSave);
    buttons->addWidget(new QLabel(QStringLiteral("AUTOSAVE"), this));
    buttons->addStretch(1);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("SAVE"));
    Command1->hide();
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("CLOSE"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    root->addLayout(buttons);
    setScheme({}, {lblModalities});
    resize(1340, 720); // the form base fits it to a smaller screen

    onClick(Command1, [this] { SaveSetup(); });
    on(imgSave, &QToolButton::clicked, [this] { SaveSetup(); });
    onClick(Command2, [this] { unloadForm(); });
    // The rules look boxes up by name, so they can only be connected after every page has been
    // built.
    connectRules();
    connectWorkstationOptions();
}

void frmSetup::buildGeneral(QWidget* tab) {
    auto* l = new QGridLayout(tab);
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    l->addLayout(left, 0, 0);
    l->addLayout(right, 0, 1);
    flagFrame(tab, left, "fraGeneral", "General", Page::General);
    flagFrame(tab, left, "fraAgent", "Agent Settings", Page::Agent);

    QGroupBox* file = frame(tab, right, "fraFileNo", "File No. Setup");
    optPerSection = add<QRadioButton>(file, "optPerSection", "Per Section");
    OptAll = add<QRadioButton>(file, "OptAll", "All Section");
    txtFileNo = labelled(file, "No", "txtFileNo");
    txtPrefix = labelled(file, "Prefix", "txtPrefix");
    txtHMOFileNum = labelled(file, "HMO", "txtHMOFileNum");
    txtCashFileNum = labelled(file, "Cash", "txtCashFileNum");
    txtVerbenaFileNum = labelled(file, "Verbena", "txtVerbenaFileNum");

    // The by-modality row spans both columns under the two frames. Its frame stays disabled until
    // chkByDepartment is ticked (see connectRules).
    auto* byRow = new QHBoxLayout;
    byRow->addWidget(
        ui::make<QCheckBox>(tab, QStringLiteral("chkByDepartment"), QStringLiteral("By Modality Enabilities")));
    fraByDepartment = ui::make<QGroupBox>(tab, QStringLiteral("fraByDepartment"));
    auto* by = new QHBoxLayout(fraByDepartment);
    optByDepartment.append(nullptr);
    // These options are hidden and have no click handler here; LoadSetup passes them to
    // ShowDepartmentOptions.
    for (int i = 1; i <= kByDepartmentOptions; ++i) {
        auto* o = ui::make<QRadioButton>(fraByDepartment, ui::arrayName(QStringLiteral("optByDepartment"), i));
        o->hide();
        by->addWidget(o);
        optByDepartment.append(o);
    }
    by->addStretch(1);
    fraByDepartment->setEnabled(false);
    byRow->addWidget(fraByDepartment, 1);
    l->addLayout(byRow, 1, 0, 1, 2);
    left->addStretch(1);
    right->addStretch(1);
}

void frmSetup::buildMarkups(QWidget* tab) {
    auto* l = new QGridLayout(tab);
    auto* rate = ui::make<QGroupBox>(tab, QStringLiteral("fraAssessmentRate"), QStringLiteral("Assessment Rate"));
    new QVBoxLayout(rate);
    rbtnCashRate = add<QRadioButton>(rate, "rbtnCashRate", "Cash Rate(G)");
    rbtnOPDRate = add<QRadioButton>(rate, "rbtnOPDRate", "OPD Rate (A)");
    rbtnSocRate = add<QRadioButton>(rate, "rbtnSocRate", "Socialized(BY Room)");
    l->addWidget(rate, 0, 0);

    auto* company =
        ui::make<QGroupBox>(tab, QStringLiteral("fraCompany"), QStringLiteral("Company Markup && Settings"));
    new QVBoxLayout(company);
    rbtnCompanyEnabled = add<QRadioButton>(company, "rbtnCompanyEnabled", "Enabled");
    rbtnCompanyDisabled = add<QRadioButton>(company, "rbtnCompanyDisabled", "Disabled");
    rbtnRateH = add<QRadioButton>(company, "rbtnRateH", "Rate H");
    rbtnSocialized = add<QRadioButton>(company, "rbtnSocialized", "Socialized");
    optHmoRates = add<QRadioButton>(company, "optHmoRates", "HMORates");
    txtCompanyMarkup = labelled(company, "Mark-up", "txtCompanyMarkup");
    l->addWidget(company, 1, 0, 2, 1);

    // The mark-up frames: rate box, operator box and the exception box; a
    // short "Exception from" box reads on in the "MU Limit" label beside it.
    struct MarkUp {
        const char *frameName, *caption, *rate, *op, *exception;
        bool muLimitLabel;
    };
    // Each mark-up frame is described by its frame name, caption, the names of its rate and
    // operator boxes, and its exception box. fraLimit has no exception box.
    const MarkUp markUps[] = {
        {"fraStat", "STAT Mark-up", "txtMarkupRate", "txtStatOperator", "chkExStat", true},
        {"fraPortable", "Portable Mark-up", "txtMrkupRate", "txtOperator", "chkExPortable", true},
        {"fraER", "ER Mark-up", "txtERPatient", "txtEROperator", "chkExER", true},
        {"fraHoliday", "Holiday Mark-up", "txtHoliday", "txtHolidayOperator", "chkExHoliday", true},
        {"fraLimit", "Mark-up Limit", "txtMarkUpLimit", "txtMarkUpLimitOperator", nullptr, false},
        {"fraBeyond", "Beyond Regular Hours Mark-up", "txtBRegHrsRate", "txtBRegHrsOperator", "chkExBeyond", false},
    };
    int row = 0;
    for (const MarkUp& m : markUps) {
        auto* f = ui::make<QGroupBox>(tab, QLatin1String(m.frameName), QString::fromLatin1(m.caption));
        new QVBoxLayout(f);
        labelled(f, "Rate", m.rate);
        labelled(f, "Operator", m.op);
        if (m.exception) {
            // The exception box's name and caption come from the flag table, and the result is
            // dereferenced. Each exception named here must therefore be in flagBoxes().
            const FlagBox* b = flagBox(m.exception);
            auto* line = new QHBoxLayout;
            auto* exception = ui::make<QCheckBox>(f, QLatin1String(b->box), QString::fromLatin1(b->caption));
            line->addWidget(exception);
            if (m.muLimitLabel) {
                auto* mu = new QLabel(QStringLiteral("MU Limit"), f);
                mu->setBuddy(exception);
                line->addWidget(mu);
            }
            line->addStretch(1);
            static_cast<QVBoxLayout*>(f->layout())->addLayout(line);
        }
        // Only the beyond-regular-hours frame gets the From/To time pickers, shown in 12-hour form
        // with seconds.
        if (QLatin1String(m.frameName) == QLatin1String("fraBeyond")) {
            auto* times = new QHBoxLayout;
            times->addWidget(new QLabel(QStringLiteral("From"), f));
            times->addWidget(dtRegFrom = ui::make<QDateTimeEdit>(f, QStringLiteral("dtRegFrom")));
            times->addWidget(new QLabel(QStringLiteral("To"), f));
            times->addWidget(dtRegTo = ui::make<QDateTimeEdit>(f, QStringLiteral("dtRegTo")));
            for (QDateTimeEdit* t : {dtRegFrom, dtRegTo}) t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
            static_cast<QVBoxLayout*>(f->layout())->addLayout(times);
        }
        // Six frames fill three rows in each of columns 1 and 2. For example, the fifth frame,
        // fraLimit at index 4, goes to row 4 % 3 = 1 and column 1 + 4 / 3 = 2.
        l->addWidget(f, row % 3, 1 + row / 3);
        ++row;
    }
    // The three flag groups fill row 3, columns 0 to 2, below the rate, company and mark-up
    // frames.
    const struct {
        const char *name, *caption;
        Page page;
    } groups[] = {{"fraVerbena", "Verbena (Rate F)", Page::Verbena},
                  {"fraERRate", "ER (Rate B)", Page::ERRate},
                  {"fraEvaluate", "Evaluate by Patient Type", Page::Evaluate}};
    int col = 0;
    for (const auto& g : groups) {
        auto* f = ui::make<QGroupBox>(tab, QLatin1String(g.name), QString::fromLatin1(g.caption));
        new QVBoxLayout(f);
        for (const FlagBox& b : flagBoxes())
            if (b.page == g.page) add<QCheckBox>(f, b.box, b.caption);
        l->addWidget(f, 3, col++);
    }
    l->addWidget(
        new QLabel(QStringLiteral("*Zero rate value on Markups signifies that mark-up is inactive/disabled."), tab), 4,
        0, 1, 3);
}

void frmSetup::buildRequests(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    flagFrame(tab, l, "fraRequests", "Requests Options", Page::Requests);
    QGroupBox* cancel = frame(tab, l, "fraAllowCancel", "Allow Cancel");
    optCancelStatusPending = add<QRadioButton>(cancel, "optCancelStatusPending", "Pending");
    optCancelStatusDraft = add<QRadioButton>(cancel, "optCancelStatusDraft", "Draft");
    l->addStretch(1);
}

void frmSetup::buildResult(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    // The number-of-edits box is appended to the same frame, after the result flags.
    QGroupBox* f = flagFrame(tab, l, "fraResults", "Results Options", Page::Result);
    txtResultEdit = labelled(f, "No. of Result Edits:", "txtResultEdit");
    l->addStretch(1);
}

void frmSetup::buildPacs(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    QGroupBox* f = frame(tab, l, "fraPacs", "PACS");
    // chkEnablePACS is ticked from the row's Pacs column in LoadSetup, and the provider options
    // from PACSProvider in showRow.
    add<QCheckBox>(f, "chkEnablePACS", "ENABLE");
    optQuorra = add<QRadioButton>(f, "optQuorra", "Quorra");
    optSiemens = add<QRadioButton>(f, "optSiemens", "Siemens");
    Option2 = add<QRadioButton>(f, "Option2", "-----");
    l->addStretch(1);
}

void frmSetup::buildReports(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    QGroupBox* f = frame(tab, l, "fraReports", "Reports");
    add<QCheckBox>(f, "chkPatientList", "Enable Radiologist Patient List exporting");
    l->addStretch(1);
}

// The department boxes' interplay: each runs when the box's state changes,
// whether by a click or by code.
void frmSetup::connectRules() {
    QCheckBox *bg = box("chkBGImage"), *byDept = box("chkByDepartment"), *unified = box("chkUnifiedSection"),
              *film = box("chkFilm"), *stock = box("chkFilmStockCard");
    // The add-picture button is enabled exactly while the background-image box is ticked.
    connect(bg, &QCheckBox::toggled, this, [this](bool on) { cmdAddPicture->setEnabled(on); });
    // By-modality and unified section exclude each other: ticking either one unticks the other,
    // and unticking either changes nothing else.
    connect(byDept, &QCheckBox::toggled, this, [this, unified](bool on) {
        fraByDepartment->setEnabled(on);
        if (on) unified->setChecked(false);
    });
    connect(unified, &QCheckBox::toggled, this, [byDept](bool on) {
        if (on) byDept->setChecked(false);
    });
    // The stock card box is usable only while Film is ticked, and unticking Film also unticks it.
    connect(film, &QCheckBox::toggled, this, [stock](bool on) {
        stock->setEnabled(on);
        if (!on) stock->setChecked(false);
    });
    // Film starts unticked and no toggle has run yet, so the stock card box is disabled here by
    // hand.
    stock->setEnabled(false);
    // In each group at most one box stays ticked: ticking one unticks the rest. For example,
    // ticking Narrative while Formatted is ticked leaves only Narrative. All boxes of a group may
    // still be unticked.
    const QList<QList<QCheckBox*>> exclusive{{box("chkFormatted"), box("chkNarrative"), box("chkSelectFormat")},
                                             {box("chkPassword"), box("chkThumbPrint")}};
    for (const QList<QCheckBox*>& group : exclusive)
        for (QCheckBox* b : group)
            connect(b, &QCheckBox::toggled, this, [b, group](bool on) {
                if (!on) return;
                for (QCheckBox* other : group)
                    if (other != b) other->setChecked(false);
            });
    // Key filters of the mark-up and number boxes.
    const QString operators = QStringLiteral("+-/*"), numbers = QStringLiteral("1234567890.");
    for (const char* name : {"txtOperator", "txtStatOperator", "txtEROperator", "txtHolidayOperator",
                             "txtBRegHrsOperator", "txtMarkUpLimitOperator"})
        filterKeys(findChild<QLineEdit*>(QLatin1String(name)), operators);
    for (const char* name : {"txtMrkupRate", "txtMarkupRate", "txtERPatient", "txtHoliday", "txtBRegHrsRate",
                             "txtMarkUpLimit", "txtCompanyMarkup", "txtFileNo"})
        filterKeys(findChild<QLineEdit*>(QLatin1String(name)), numbers);
}

// ---- Loading ------------------------------------------------------------------------------

void frmSetup::Form_Load() {
    // LoadSetup runs first for the current revenue ID, then LoadRisSettings.
    LoadSetup();
    LoadRisSettings();
}

void frmSetup::optDepartment_Click(int index) {
    // If SelectDepartment declines the option's tag, nothing else changes. Otherwise the
    // department's setup is loaded for the new current revenue ID and shown, and the department
    // tabs and save commands appear.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    LoadSetup();
    SSTab1->show();
    imgSave->show();
    Command1->show();
}

void frmSetup::LoadSetup() {
    Session& s = session();
    pctPreview->hide();
    common::LoadRevenueSections(true);
    common::ShowDepartmentOptions(kDepartmentOptions, [this](int i) { return optDepartment[i]; });
    // Reads RevenueSections entries 1 to 12, so that list must hold an entry at each of those
    // indexes.
    for (int i = 1; i <= kDepartmentOptions; ++i) optDepartment[i]->setToolTip(s.RevenueSections[size_t(i)].Form);
    if (s.CurrentSectionName.endsWith(QLatin1String("[Default Department]")))
        ui::MsgBox(QStringLiteral("There is no department added to your account.\r\nPlease Contact "
                                  "IT Department to add "
                                  "department.[UserManager]\r\n\r\nDefault department activated."),
                   ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
    common::ShowDepartmentOptions(kByDepartmentOptions, [this](int i) { return optByDepartment[i]; });
    SSTab1->setCurrentIndex(0);

    // With a row, the session's file numbers and edit count are taken from it before they are
    // shown. Without one, the session keeps its earlier values and those are shown.
    const std::optional<SetupValues> row = ReadSetupRow(s.CurrentRevenueID);
    if (row) {
        s.DeptSetup.HMOFileNum = row->value(QStringLiteral("HMOFileNum"));
        s.DeptSetup.CashFileNum = row->value(QStringLiteral("CashFileNum"));
        s.DeptSetup.VerbenaFileNum = row->value(QStringLiteral("VerbenaFileNum"));
        s.DeptSetup.ResultEdit = wholeNumber(row->value(QStringLiteral("ResultEdit")));
        showRow(*row);
    } else {
        findChild<QLineEdit*>(QStringLiteral("txtMarkupRate"))->setText(QStringLiteral("0"));
    }
    // Without a row every column reads as empty. The texts are cleared, PACS is unticked and the
    // file-number option falls to All Section.
    const auto own = [&](const char* column) { return row ? row->value(QLatin1String(column)) : QString(); };
    box("chkEnablePACS")->setChecked(own("Pacs") == QLatin1String("1"));
    // This is evaluated after showRow has ticked the flags, so it reflects the department's stored
    // nurse-request setting.
    box("ChkSchedPerExam")->setEnabled(!box("chkAddNurseRequests")->isChecked());
    (readsTrue(own("FileNoSetup")) ? optPerSection : OptAll)->setChecked(true);
    txtFileNo->setText(own("FileNumber"));
    txtCompanyMarkup->setText(own("CompanyMarkUp"));
    txtPrefix->setText(own("FileNoPrefix"));
    txtHMOFileNum->setText(s.DeptSetup.HMOFileNum);
    txtCashFileNum->setText(s.DeptSetup.CashFileNum);
    txtVerbenaFileNum->setText(s.DeptSetup.VerbenaFileNum);
    txtResultEdit->setText(QString::number(s.DeptSetup.ResultEdit));
    // Without a row the basis is "2", the OPD rate. A row whose value is not 1, 2 or 3 leaves all
    // three options as they were.
    const QString basis = row ? own("CashBasis") : QStringLiteral("2");
    if (basis == QLatin1String("1")) rbtnCashRate->setChecked(true);
    else if (basis == QLatin1String("2")) rbtnOPDRate->setChecked(true);
    else if (basis == QLatin1String("3")) rbtnSocRate->setChecked(true);
    // The codes 1, 2, 4 and 5 choose their options, and any other value, empty or 3 included,
    // chooses Rate H.
    const QString company = own("company");
    if (company == QLatin1String("1")) rbtnCompanyEnabled->setChecked(true);
    else if (company == QLatin1String("2")) rbtnCompanyDisabled->setChecked(true);
    else if (company == QLatin1String("4")) rbtnSocialized->setChecked(true);
    else if (company == QLatin1String("5")) optHmoRates->setChecked(true);
    else rbtnRateH->setChecked(true);

    // Workstation settings are shown last, from the log-in and the registry, not from the
    // department row.
    loadWorkstation();
}

// The columns of a department's row into their controls, in the order whose
// change rules decide which of two excluding boxes stays ticked.
void frmSetup::showRow(const SetupValues& row) {
    // Every text box in the table must exist by name, because the lookup result is used unchecked.
    for (const TextBox& t : textBoxes())
        findChild<QLineEdit*>(QLatin1String(t.box))->setText(row.value(QLatin1String(t.column)));
    for (QDateTimeEdit* picker : {dtRegFrom, dtRegTo}) {
        const QString v =
            row.value(picker == dtRegFrom ? QStringLiteral("BeyondRegHrsFrom") : QStringLiteral("BeyondRegHrsTo"));
        const QDateTime t = timeValue(v);
        // An empty or unreadable stored time shows the server's current date and time instead.
        picker->setDateTime(t.isValid() ? t : common::GetServerDate());
    }
    // Flags without a column are skipped here. Each setChecked(true) runs the exclusion rules, so
    // when two excluding flags are both stored as on, the one later in flagBoxes() stays ticked.
    for (const FlagBox& b : flagBoxes())
        if (b.column) box(b.box)->setChecked(flagOn(b.column, row.value(QLatin1String(b.column))));
    (row.value(QStringLiteral("CancelRequestByStatus")) == QLatin1String("1") ? optCancelStatusPending
                                                                              : optCancelStatusDraft)
        ->setChecked(true);
    (row.value(QStringLiteral("PACSProvider")) == QLatin1String("QUORRA") ? optQuorra : optSiemens)->setChecked(true);
}

// Module registration and the registry options, shown without storing
// anything: a box's write rule runs on a user's click only.
void frmSetup::loadWorkstation() {
    const Session& s = session();
    // The access the log-in gives this workstation: a save that changes
    // nothing stores what it already has.
    const UnitAccessRow access = WorkstationAccess(s.WindowsUser);
    box("chkResultEntry")->setChecked(access.ResultEntry);
    box("chkCharging")->setChecked(access.Charging);
    box("chkPrevResults")->setChecked(access.PrevResults);
    // Each registry box is ticked from the stored option, and the print options are read into
    // their boxes.
    for (const RegistryBox& r : registryBoxes()) box(r.box)->setChecked(registryTicked(r));
    txtTotalLineBreaks->setText(readOption(kLinesPerPage));
    txtPrintCopies->setText(readOption(kPrintCopies));
}

} // namespace setup
