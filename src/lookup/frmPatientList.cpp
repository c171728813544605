/*
 * A modal patient picker built on PickList. The caller sets ListOption, SearchField, SearchString
 * and ComboBoxEnable, and Show lays these onto the patient-type combo, the current-registration
 * check box and the search-option radios. A search stores its text and options through
 * PatientList, and rows and rowsFrom feed them to the cash-assessment listing. Picking a non-cash
 * row checks the admission's clearance flag for the session's department form before HospNumber
 * and Idnumber are filled. isCancel and SearchNow tell the caller how the window closed, and the
 * check box and radio choices are saved to settings while loading_ is clear.
 */
#include "frmPatientList.h"

#include "DoctorCodeSearch.h"
#include "LookupQueries.h"
#include "clsAssessInfo.h"

#include <common/modInputFilters.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

namespace {
// Set through setAddWalkInOpener and shared by every instance. While it is empty, the walk-in
// button does nothing.
std::function<void()> g_addWalkIn;
} // namespace

namespace {
const QString kApp = QStringLiteral("QUORRAVIZIVEDUR");
// Left-aligned header captions, separated by bars, for the first five columns of an empty list.
const QString kFormat = QStringLiteral("<Admission No. |<Hospital No. |<Last Name |<First Name |<Middle Name ");

// A clearance flag is set when it reads True or a non-zero number; an empty
// or unreadable flag is not set.
bool flagSet(const QString& text) {
    // Example: " TRUE " trims to a case-insensitive match and is set, "2" is numeric and non-zero
    // and is set, while "0", "" and "abc" are not set.
    const QString v = platform::Trim(text);
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    return platform::IsNumeric(v) && platform::CDbl(v) != 0;
}
} // namespace

frmPatientList::frmPatientList()
    : PickList(QStringLiteral("frmPatientList"), QStringLiteral("Patient List"),
               {.title = QStringLiteral("Patient List"),
                .titleName = QStringLiteral("Label6"),
                .searchButton = true,
                .gridName = QStringLiteral("flexMSHList"),
                .gridFrame = QStringLiteral("Select A Patient from the grid then click SELECT button."),
                .selectName = QStringLiteral("cmdOK"),
                .closeName = QStringLiteral("cmdCancel"),
                .upperCase = true,
                .emphasizeCell = true,
                .width = 900,
                .height = 520}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmPatientList::buildSearchRow(QHBoxLayout* row) {
    auto* type = new QVBoxLayout;
    type->addWidget(
        ui::make<QLabel>(this, QStringLiteral("lblPatientType"), QStringLiteral("1. Select Patient Type:")));
    cmbPatientCode = ui::make<QComboBox>(this, QStringLiteral("cmbPatientCode"));
    cmbPatientCode->addItems({QStringLiteral("Confined Patients"), QStringLiteral("OPD/Regular Patients")});
    type->addWidget(cmbPatientCode);
    chkCurrentt = ui::make<QCheckBox>(this, QStringLiteral("chkCurrentt"), QStringLiteral("CURRENT REGISTRATION"));
    type->addWidget(chkCurrentt);
    row->addLayout(type);
    auto* opts = new QVBoxLayout;
    opts->addWidget(
        ui::make<QLabel>(this, QStringLiteral("lblSearchOption"), QStringLiteral("2. Select Search Option:")));
    auto* optRow = new QHBoxLayout;
    optHosp = ui::make<QRadioButton>(this, QStringLiteral("optHosp"), QStringLiteral("&HospNo."));
    optAdm = ui::make<QRadioButton>(this, QStringLiteral("optAdm"), QStringLiteral("&AdmNo."));
    optLastName = ui::make<QRadioButton>(this, QStringLiteral("optLastName"), QStringLiteral("&Lastname"));
    optLastName->setChecked(true);
    optRow->addWidget(optHosp);
    optRow->addWidget(optAdm);
    optRow->addWidget(optLastName);
    opts->addLayout(optRow);
    row->addLayout(opts);

    // Saves "1" or "0" and renews the title. Show reads the same key back with the default "1".
    ui::onClick(chkCurrentt, [this] {
        if (loading_) return;
        platform::SaveSetting(kApp, QStringLiteral("CURRENTREGSETTINGS"), QStringLiteral("ISENABLED"),
                              chkCurrentt->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        renewTitle();
    });
    // The title follows the patient type even while loading, because renewTitle saves nothing.
    on(cmbPatientCode, &QComboBox::currentIndexChanged, [this] { renewTitle(); });
    // The admission-number option saves 2 under the same key the last-name option saves 3 to.
    ui::onClick(optAdm, [this] {
        if (!loading_ && optAdm->isChecked())
            platform::SaveSetting(kApp, QStringLiteral("OPTIONSETTINGS"), QStringLiteral("HOSP/IDNUM/LASTNAME"),
                                  QStringLiteral("2"));
    });
    ui::onClick(optLastName, [this] {
        // Besides saving, choosing last name moves the keyboard to the search box.
        if (loading_ || !optLastName->isChecked()) return;
        platform::SaveSetting(kApp, QStringLiteral("OPTIONSETTINGS"), QStringLiteral("HOSP/IDNUM/LASTNAME"),
                              QStringLiteral("3"));
        txtSearch->setFocus();
    });
}

void frmPatientList::buildAboveList(QVBoxLayout*) {
    list().setToolTip(QStringLiteral("Click Header to Sort |      Double click to select"));
    list().setFixedCols(0);
    // A mouse-up on the header row (row 0) of a non-empty list sorts by the clicked column.
    on(&list(), &grid::FlexGrid::MouseUp, [this] {
        if (list().MouseRow() != 0 || dataRows() == 0) return;
        FinishFill(); // every row, so that none arrives after the sort
        common::SortGridColumn(list().MouseCol(), list());
    });
    // Up or Page Up on the first data row goes back to the search box: at once
    // when the list was entered or clicked on that row, else at the second press.
    on(&list(), &grid::FlexGrid::EnterCell, [this] { backToSearch_ = false; });
    on(&list(), &grid::FlexGrid::Click, [this] { backToSearch_ = onFirstDataRow(); });
    // The key arrives by reference, so setting it to 0 consumes the press and the grid does not
    // also move.
    connect(&list(), &grid::FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key != ui::vbKeyUp && key != ui::vbKeyPageUp) return;
        if (!onFirstDataRow()) return;
        if (!backToSearch_) {
            backToSearch_ = true;
            return;
        }
        key = 0;
        backToSearch_ = false;
        txtSearch->setFocus();
    });
    // Lets eventFilter see the list's focus changes and arm backToSearch_.
    list().installEventFilter(this);
}

// The first data row is the one just below the fixed rows.
bool frmPatientList::onFirstDataRow() const { return onDataRow() && list().Row() == list().FixedRows(); }

bool frmPatientList::eventFilter(QObject* watched, QEvent* e) {
    // Gaining focus counts as entering the list, then the event is passed on so PickList still
    // handles it.
    if (watched == &list() && e->type() == QEvent::FocusIn) backToSearch_ = onFirstDataRow();
    return common::PickList::eventFilter(watched, e);
}

void frmPatientList::buildButtonRow(QHBoxLayout* row) {
    // "Add Walkin" closes the picker as cancelled and opens the walk-in
    // registration (another module's window, wired in through the opener);
    // a registration saved there hands its number back as HospNumber and Idnumber.
    cmdAddWalkIn = ui::make<QPushButton>(this, QStringLiteral("cmdAddWalkIn"), QStringLiteral("Add Walkin"));
    row->insertWidget(0, cmdAddWalkIn);
    onClick(cmdAddWalkIn, [this] {
        // Without an opener, the click does nothing and the picker stays open.
        if (!g_addWalkIn) return;
        // Marked cancelled before reject, so the caller does not read the walk-in as a pick.
        isCancel = true;
        reject();
        g_addWalkIn();
    });
}

void frmPatientList::setAddWalkInOpener(std::function<void()> open) { g_addWalkIn = std::move(open); }

void frmPatientList::Show() {
    loading_ = true;
    // The outputs are cleared first, so a window closed without a pick does not hand back a
    // previous one. isCancel starts true, and only a pick clears it.
    HospNumber.clear();
    Idnumber.clear();
    searchOption1_.clear();
    SearchNow = false;
    isCancel = true;

    chkCurrentt->setVisible(session().RisSettings.Setting34);
    applyScheme();
    searchingForm_.clear();
    if (!SearchString.isEmpty()) txtSearch->setText(SearchString);
    // The walk-in button is enabled only for ListOption 1, which also selects the out-patient type
    // below. Whether it shows at all depends on the department set-up.
    cmdAddWalkIn->setEnabled(ListOption == 1);
    // ListOption 4 or 1 selects OPD/Regular (index 1); any other value selects confined patients.
    cmbPatientCode->setCurrentIndex(ListOption == 4 || ListOption == 1 ? 1 : 0);
    cmbPatientCode->setEnabled(ComboBoxEnable);
    (SearchField == 1 ? optHosp : SearchField == 2 ? optAdm : optLastName)->setChecked(true);
    cmdAddWalkIn->setVisible(session().DeptSetup.WalkIn);
    // With no saved setting, the default "1" starts the current-registration box ticked.
    chkCurrentt->setChecked(platform::GetSetting(kApp, QStringLiteral("CURRENTREGSETTINGS"),
                                                 QStringLiteral("ISENABLED"),
                                                 QStringLiteral("1")) == QLatin1String("1"));
    clearList();
    list().setFormatString(kFormat);
    loading_ = false;
    renewTitle();
    // No search runs on opening: the search box, not the empty list, takes
    // the keyboard, so that Enter searches the text handed over.
    txtSearch->setFocus();
    ui::host().showModal(this);
    // Within this file only pick() sets SearchNow, so any other way of closing reports cancelled.
    isCancel = !SearchNow;
    // Reset to true after every showing, so a caller that wants no clearance refusal must clear it
    // again before each Show.
    ForCharging = true;
}

void frmPatientList::renewTitle() {
    QString t =
        cmbPatientCode->currentIndex() == 0 ? QStringLiteral("InPatient List ") : QStringLiteral("OutPatient List");
    if (chkCurrentt->isChecked()) t += QStringLiteral(" - (Currently Registered/Admitted) ");
    lblTitle->setText(t);
}

int frmPatientList::currentListOption() const {
    const bool ticked = chkCurrentt->isChecked();
    // Example: out-patients ticked give 4, unticked 5; confined ticked give 3, unticked 6.
    if (cmbPatientCode->currentIndex() == 1) return ticked ? 4 : 5;
    return ticked ? 3 : 6;
}

// Search and Enter search with the options as set.
void frmPatientList::searchPressed() {
    // Writes the chosen options back to the public fields, so the next Show reopens with them.
    ListOption = currentListOption();
    // SearchField is 1 for hospital number, 2 for admission number and 3 for last name.
    SearchField = optHosp->isChecked() ? 1 : optAdm->isChecked() ? 2 : 3;
    SearchString = txtSearch->text();
    PatientList(txtSearch->text(), ListOption, SearchField);
}

void frmPatientList::PatientList(const QString& text, int listOption, int searchField) {
    text_ = text;
    listOption_ = listOption;
    // Kept for rows and rowsFrom, which read these instead of the controls, so a later change to
    // the controls does not alter a listing already under way.
    searchField_ = searchField;
    Search();
}

// The cash-assessment listing reports its own failure and gives no rows then.
frmPatientList::Rows frmPatientList::rows() {
    const auto rs = AssessInfo().PatientList(listOption_, searchField_, text_);
    // A null result becomes an empty list rather than an error.
    return rs ? *rs : Rows{};
}

// A page of the listing, so that a short search text shows its first
// patients at once.
frmPatientList::Rows frmPatientList::rowsFrom(int first, int count) {
    const auto rs = AssessInfo().PatientList(listOption_, searchField_, text_, first, count);
    return rs ? *rs : Rows{};
}

void frmPatientList::formatList() {
    // With no data rows, the five fixed captions are put back.
    if (dataRows() == 0) list().setFormatString(kFormat);
    // Example: a list 9000 twips wide gives w = 9000 / 6 - 300 = 1200. Column 1 gets 600, columns
    // 8 to 11 are hidden at 0, columns 12 to 16 get 900 and the rest get 1200. On a narrow list,
    // visible columns still get at least 300.
    const int w = platform::CLng(platform::twips(list().width()) / 6.0 - 300);
    for (int c = 0; c < list().Cols(); ++c) {
        int width = w;
        if (c == 1) width = w - 600;
        else if (c >= 8 && c <= 11) width = 0;
        else if (c >= 12 && c <= 16) width = 900;
        list().setColWidth(c, std::max(width, c >= 8 && c <= 11 ? 0 : 300));
    }
}

void frmPatientList::Emphasize(grid::FlexGrid& g, bool highlight) { EmphasizeCell(g, highlight); }

void frmPatientList::pick(int r) {
    // Column 0 is the admission number, or CASH for a cash patient, and column 1 is the hospital
    // number.
    const QString id = list().TextMatrix(r, 0), hosp = list().TextMatrix(r, 1);
    if (id == QLatin1String("CASH")) {
        // A cash row uses the hospital number for both outputs and skips the clearance check.
        HospNumber = hosp;
        Idnumber = hosp;
    } else {
        // An admission's clearance flag for the current section refuses it
        // when the picker charges; an admission without a clearance row, like
        // a registered out-patient, is cleared. A number that is neither is
        // said so and the list stays open.
        enum { Failed, Refused, Cleared, NotFound } outcome = Failed;
        // The outcome starts as Failed and stays so if the body does not set it. Like Refused, it
        // then returns without picking and without the not-on-file message.
        action([&] {
            const auto adm = AdmissionClearance(id);
            if (!adm.isEmpty()) {
                // Maps the department form to its clearance column. A form not in the table gets
                // an empty column and is never refused.
                static const QHash<QString, QString> flags{
                    {"XRAY", "OkeyXRay"},   {"CTSCAN", "OkeyCT"},  {"ULTRA", "OkeyUltra"}, {"MRI", "OkeyMRI"},
                    {"MAMMO", "OkeyMammo"}, {"OBULTRA", "OkeyOB"}, {"NUCLEAR", "OkeyNU"}};
                const QString column = flags.value(session().CurrentDeptForm);
                if (ForCharging && !column.isEmpty() && flagSet(adm.text(column))) {
                    ui::MsgBox(QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."),
                               ui::vbInformation, QStringLiteral("Message Alert"));
                    outcome = Refused;
                    return;
                }
                outcome = Cleared;
            } else {
                // An admission number with no clearance row is still accepted when it is a known
                // patient number.
                outcome = IsKnownPatientNumber(id) ? Cleared : NotFound;
            }
        });
        if (outcome == NotFound) SayNotOnFile(QStringLiteral("Patient"), id);
        if (outcome != Cleared) return;
        HospNumber = hosp;
        Idnumber = id;
    }
    isCancel = false;
    SearchNow = true;
    // Records the list option in force at the moment of the pick.
    searchOption1_ = QString::number(currentListOption());
    accept();
}

void frmPatientList::closeList() {
    // Closing without a pick always reports cancelled.
    isCancel = true;
    reject();
}

} // namespace lookup
