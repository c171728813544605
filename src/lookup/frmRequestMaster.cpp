/*
 * Shows a modal list of the requests of the session's current department, filtered by search text,
 * radiologist, verified results and patient class. loading_ is raised while Show and other methods
 * set controls in code, so their handlers do not search or switch departments; user changes to the
 * filters call SearchRequestList. A pick returns the request's code, name, request number and the
 * radiologist code of the filter. frmSearchRadTechRMaster picks a radiologist and writes it
 * straight into the master's fields, whose text change runs the search again.
 */
#include "frmRequestMaster.h"

#include "LookupQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/modWindowPlacement.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

namespace {
// The key under which the window's position is restored on Show and saved on close.
const QString kPlacement = QStringLiteral("frmRequestMaster");
// The six-column header shown when a search finds no requests.
const QString kEmptyHeader = QStringLiteral(" | Code | Lastname | Firstname | Middlename | Request Number");
} // namespace

frmRequestMaster::frmRequestMaster()
    : PickList(QStringLiteral("frmRequestMaster"), QStringLiteral("Requests Master File"),
               {.bandRow = false,
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("Patient List"),
                .upperCase = true,
                .noneFound = QStringLiteral("request"),
                .width = 820,
                .height = 520}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmRequestMaster::buildSearchRow(QHBoxLayout* row) {
    // The department buttons stand above the search row. They are a group of
    // their own: choosing a department leaves the patient class as it is.
    auto* depts = new QHBoxLayout;
    auto* deptGroup = new QButtonGroup(this);
    // Slot 0 is empty, so optDepartment[i] is button i for i from 1 to 10.
    optDepartment << nullptr;
    for (int i = 1; i <= 10; ++i) {
        auto* b = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optDepartment"), i));
        b->setVisible(false);
        deptGroup->addButton(b);
        optDepartment << b;
        depts->addWidget(b);
        ui::onClick(b, [this, b] {
            // Ignored while loading_ is set and when the button is being cleared.
            if (loading_ || !b->isChecked()) return;
            action([b] {
                // Switches to the button's tagged department and reloads the setup of the
                // resulting revenue department; the list is not searched again here.
                common::SelectDepartment(ui::Tag(b));
                common::LoadRadioSetup(session().CurrentRevenueID);
            });
        });
    }
    depts->addStretch(1);
    // Inserted at index 0, so the department row sits above everything else.
    rootLayout()->insertLayout(0, depts);
    row->addWidget(
        ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("Search by HospNum or  LastName")));
}

void frmRequestMaster::buildAboveList(QVBoxLayout* root) {
    auto* filters = new QHBoxLayout;
    ChkAll = ui::make<QCheckBox>(this, QStringLiteral("ChkAll"), QStringLiteral("Show All Doctors"));
    auto* docLabel = ui::make<QLabel>(this, QStringLiteral("lblSearchDoctor"), QStringLiteral("Search Doctor"));
    txtRadsCode = ui::make<QLineEdit>(this, QStringLiteral("txtRadsCode"));
    txtRadsName = ui::make<QLineEdit>(this, QStringLiteral("txtRadsName"));
    // The name is only filled by the radiologist picker or by the logged-in radiologist lookup.
    txtRadsName->setReadOnly(true);
    auto* cmdRadSearch = ui::make<QPushButton>(this, QStringLiteral("cmdRadSearch"), QStringLiteral("..."));
    chkVerified = ui::make<QCheckBox>(this, QStringLiteral("chkVerified"), QStringLiteral("Show Verified Results"));
    filters->addWidget(ChkAll);
    filters->addWidget(docLabel);
    filters->addWidget(txtRadsCode);
    filters->addWidget(txtRadsName, 1);
    filters->addWidget(cmdRadSearch);
    filters->addWidget(chkVerified);
    root->addLayout(filters);

    auto* classes = new QHBoxLayout;
    rbInOutpatients = ui::make<QRadioButton>(this, QStringLiteral("rbInOutpatients"), QStringLiteral("All Patients"));
    rbInpatients = ui::make<QRadioButton>(this, QStringLiteral("rbInpatients"), QStringLiteral("Inpatients"));
    rbChargePatients =
        ui::make<QRadioButton>(this, QStringLiteral("rbChargePatients"), QStringLiteral("Charge Patients"));
    rbCashPatients = ui::make<QRadioButton>(this, QStringLiteral("rbCashPatients"), QStringLiteral("Cash Patients"));
    // Hidden, yet still in the group and still read by rows().
    rbCashPatients->setVisible(false);
    // The patient classes are one group, apart from the department buttons.
    auto* classGroup = new QButtonGroup(this);
    for (auto* b : {rbInOutpatients, rbInpatients, rbChargePatients, rbCashPatients}) {
        classGroup->addButton(b);
        classes->addWidget(b);
    }
    classes->addStretch(1);
    root->addLayout(classes);

    auto openPicker = [](const QString& text) {
        // The picker's box gets the trimmed text before it lists.
        frmSearchRadTechRMaster::instance().setSearchText(platform::Trim(text));
        frmSearchRadTechRMaster::instance().Show();
    };
    // Enter in the code box searches the picker by code; the "..." button searches it by the name
    // shown.
    ui::onEnter(txtRadsCode, [this, openPicker] { openPicker(txtRadsCode->text()); });
    ui::onDown(txtRadsCode, [this] { list().setFocus(); });
    onClick(cmdRadSearch, [this, openPicker] { openPicker(txtRadsName->text()); });
    on(txtRadsCode, &QLineEdit::textChanged, [this] {
        if (loading_) return;
        // An emptied code also empties the name; any other change searches the requests again.
        if (txtRadsCode->text().isEmpty()) txtRadsName->clear();
        else SearchRequestList();
    });
    for (auto* b : {rbInOutpatients, rbInpatients, rbChargePatients, rbCashPatients})
        ui::onClick(b, [this, b] {
            if (!loading_ && b->isChecked()) SearchRequestList();
        });
    ui::onClick(chkVerified, [this] {
        if (!loading_) SearchRequestList();
    });
    ui::onClick(ChkAll, [this] {
        if (!loading_) showAllChanged();
    });
}

void frmRequestMaster::Show() {
    // Raised so the resets below fire no searches or department changes.
    loading_ = true;
    common::RestoreFormPlacement(this, kPlacement);
    for (int i = 1; i <= 10; ++i) optDepartment[i]->setVisible(false);
    bool chooseDept = false;
    int index = 0;
    action([&] {
        // Department buttons appear only with unified sections; an index of 1 or more is checked
        // after loading_ is lowered.
        if (!session().DeptSetup.UnifiedSections) return;
        index = common::ShowDepartmentOptions(10, [this](int i) { return optDepartment[i]; });
        chooseDept = index >= 1;
    });
    // Example: the first time no logged-in radiologist is found in a showing, the value is 2 and
    // no message appears; later misses find 1 and show it.
    radiologistMissing_ = 2;
    txtSearch->setText(SearchCriteria);
    resultCode_.clear();
    valid_ = false;
    ChkAll->setChecked(true);
    txtRadsCode->clear();
    txtRadsName->clear();
    txtRadsCode->setEnabled(false);
    txtRadsName->setEnabled(false);
    chkVerified->setChecked(false);
    rbInOutpatients->setChecked(true);
    // The list opens empty with only its header; nothing is searched until a filter changes or a
    // search runs.
    clearList();
    formatList();
    loading_ = false;
    // Checked after loading_ is cleared, so the guard in the department handler does not hold it
    // back.
    if (chooseDept) optDepartment[index]->setChecked(true);
    applyScheme();
    txtSearch->setFocus();
    ui::host().showModal(this);
}

// accept() and reject() both end here, so the position is saved on every close.
void frmRequestMaster::done(int r) {
    common::SaveFormPlacement(this, kPlacement);
    QDialog::done(r);
}

// "Show All Doctors" empties and locks the radiologist filter; without it the
// filter is open.
void frmRequestMaster::radiologistFieldsFollowShowAll() {
    if (ChkAll->isChecked()) {
        // Cleared under loading_ so the code box's text change does not start a search.
        loading_ = true;
        txtRadsCode->clear();
        txtRadsName->clear();
        loading_ = false;
    }
    txtRadsCode->setEnabled(!ChkAll->isChecked());
    txtRadsName->setEnabled(!ChkAll->isChecked());
}

void frmRequestMaster::showAllChanged() {
    radiologistFieldsFollowShowAll();
    // Unticking Show All fills the filter with the logged-in radiologist before the search.
    if (!ChkAll->isChecked()) LoadLoggedRadiologist();
    SearchRequestList();
}

void frmRequestMaster::LoadLoggedRadiologist() {
    action([this] {
        const QString emp = session().currentEmployeeCode();
        const auto r = LoggedRadiologist(emp);
        // Raised so writing the code below does not search; showAllChanged searches once
        // afterwards.
        loading_ = true;
        if (!r.isEmpty()) {
            txtRadsCode->setText(r.text(QStringLiteral("DoctorID")));
            const QString last = r.text(QStringLiteral("LastName")), first = r.text(QStringLiteral("FirstName"));
            // The name reads "Last, First", or stays empty when both parts are empty.
            txtRadsName->setText(last.isEmpty() && first.isEmpty() ? QString() : last + QStringLiteral(", ") + first);
            ChkAll->setChecked(false);
        } else {
            txtRadsCode->clear();
            txtRadsName->clear();
            if (radiologistMissing_ == 1) {
                loading_ = false;
                ui::MsgBox(
                    QStringLiteral(
                        "No Logged In Radiologist detected. Kindly select a Radiologist to further filter search"),
                    ui::vbInformation);
                txtRadsCode->setFocus();
            }
            radiologistMissing_ = 1;
        }
        loading_ = false;
    });
    // Lowered again even when action fails before its own reset.
    loading_ = false;
}

frmRequestMaster::Rows frmRequestMaster::rows() {
    const QString verified = chkVerified->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The class stays empty for All Patients, "1" for inpatients, "2" for charge and "3" for cash.
    QString cls;
    if (rbInpatients->isChecked()) cls = QStringLiteral("1");
    else if (rbChargePatients->isChecked()) cls = QStringLiteral("2");
    else if (rbCashPatients->isChecked()) cls = QStringLiteral("3");
    // Applied again before the code is read, so a ticked Show All always sends an empty
    // radiologist.
    radiologistFieldsFollowShowAll();
    const QString rad = ChkAll->isChecked() ? QString() : txtRadsCode->text();
    return RequestMasterRows(session().CurrentRevenueID, SearchText(), rad, verified, cls);
}

void frmRequestMaster::formatList() {
    // The header is set only when there are no rows; otherwise the listing's own columns stay.
    if (dataRows() == 0) list().setFormatString(kEmptyHeader);
}

void frmRequestMaster::pick(int r) {
    // Rows need column 5, the request number, so a grid with fewer than six columns takes no pick.
    if (list().Cols() < 6) return;
    valid_ = true;
    resultCode_ = list().TextMatrix(r, 1);
    // Example: "DOE", "JOHN" and an empty middle name give "DOE, JOHN " and, right-trimmed, "DOE,
    // JOHN".
    recordName_ = platform::RTrim(list().TextMatrix(r, 2) + QStringLiteral(", ") + list().TextMatrix(r, 3) +
                                  QStringLiteral(" ") + list().TextMatrix(r, 4));
    requestCode_ = platform::Trim(list().TextMatrix(r, 5));
    // The radiologist code of the filter at pick time; empty under Show All.
    radCode_ = txtRadsCode->text();
    accept();
}

void frmRequestMaster::closeList() {
    valid_ = false;
    reject();
}

// ---- frmSearchRadTechRMaster ------------------------------------------------

frmSearchRadTechRMaster::frmSearchRadTechRMaster()
    : PickList(QStringLiteral("frmSearchRadTechRMaster"), QStringLiteral("Search Radiologist"),
               {.title = QStringLiteral("Search Radiologist"),
                .titleName = QStringLiteral("lblBand"),
                .searchButton = true,
                .totalLabel = true,
                .width = 480,
                .height = 400}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSearchRadTechRMaster::setSearchText(const QString& text) { txtSearch->setText(text); }

void frmSearchRadTechRMaster::Show() {
    applyScheme();
    // Lists with the text setSearchText put in the box before showing.
    SearchRadiologistList();
    ui::host().showModal(this);
}

frmSearchRadTechRMaster::Rows frmSearchRadTechRMaster::rows() { return SearchRadiologists(SearchText()); }

void frmSearchRadTechRMaster::formatList() {
    // With no rows the grid shows a three-column header.
    if (dataRows() == 0) list().setFormatString(QStringLiteral(" |Code | Name "));
}

void frmSearchRadTechRMaster::pick(int r) {
    // Column 1 holds the name and column 2 the code; grids of fewer than three columns take no
    // pick.
    if (list().Cols() < 3) return;
    frmRequestMaster& master = frmRequestMaster::instance();
    // The name is written first: an empty code then clears it again, and any other code starts the
    // search.
    master.txtRadsName->setText(list().TextMatrix(r, 1));
    // Writing the code searches the requests again.
    master.txtRadsCode->setText(list().TextMatrix(r, 2));
    accept();
}

} // namespace lookup
