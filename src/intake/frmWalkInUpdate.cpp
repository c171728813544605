/*
 * Runs the walk-in master file window. The search tab lists walk-in patients by last name or
 * hospital number, and the edit tab loads one patient, lets his details be changed and saves them
 * back. Open unloads any loaded instance before and after the modal showing, so each opening
 * starts from Form_Load's cleared state. Search fills the grid from ListWalkIn and enables Edit
 * only when rows came back; Edit reads the hidden number column, and LoadWalkIn copies that record
 * into the edit fields and enables Save. Saving builds a WalkInEntry, calls UpdateWalkIn, clears
 * the fields and runs the search again.
 */
#include "frmWalkInUpdate.h"
#include "TitleBand.h"

#include "WalkInQueries.h"

#include <common/gridbind.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include "NullableDateEdit.h"
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace intake {

namespace {
const QString kWalkInFileTitle = QStringLiteral("Walk-In Master File");
// Listed in the order whose index is the stored civil status id, so combo index and saved code
// agree; e.g. index 2 is MARRIED.
const char* kCivilCodes[] = {"CHILD", "SINGLE", "MARRIED", "WIDOW/ER", "SEPARATED", "DIVORCED"};
} // namespace

frmWalkInUpdate::frmWalkInUpdate() : Form(QStringLiteral("frmWalkInUpdate"), kWalkInFileTitle) {
    setActivityName(QStringLiteral("Update Walk In Update Form"));
    setUnloadOnClose(true);
}

void frmWalkInUpdate::Open() {
    // Unloading first drops a window left loaded earlier, so the one shown is freshly built and
    // loaded.
    if (isLoaded()) instance().unloadForm();
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

void frmWalkInUpdate::build() {
    auto* root = new QVBoxLayout(this);
    // band and title are kept for the colour scheme set at the end of build.
    const auto [band, title] = AddTitleBand(this, root, kWalkInFileTitle);

    ssWalkIn = ui::make<QTabWidget>(this, QStringLiteral("ssWalkIn"));
    // Tab 0: the search.
    auto* search = new QWidget;
    auto* sl = new QVBoxLayout(search);
    auto* by = new QHBoxLayout;
    cmbSearchBy = ui::make<QComboBox>(search, QStringLiteral("cmbSearchBy"));
    txtSearch = ui::make<QLineEdit>(search, QStringLiteral("txtSearch"));
    by->addWidget(new QLabel(QStringLiteral("Search by"), search));
    by->addWidget(cmbSearchBy);
    by->addWidget(txtSearch, 1);
    sl->addLayout(by);
    auto* list = ui::make<QGroupBox>(search, QStringLiteral("Frame1"), QStringLiteral("Search List"));
    auto* ll = new QVBoxLayout(list);
    grdTable = ui::make<grid::FlexGrid>(list, QStringLiteral("grdTable"));
    grdTable->setMinimumSize(620, 240);
    ll->addWidget(grdTable);
    sl->addWidget(list, 1);
    cmdEdit = ui::make<QPushButton>(search, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    sl->addWidget(cmdEdit, 0, Qt::AlignRight);
    ssWalkIn->addTab(search, QStringLiteral("&Search Entry     "));

    // Tab 1: the edit fields.
    auto* edit = new QWidget;
    auto* el = new QVBoxLayout(edit);
    const auto box = [](QWidget* parent, const char* name) {
        return ui::make<QLineEdit>(parent, QString::fromLatin1(name));
    };
    txtHospNum = box(edit, "txtHospNum");
    // Read-only: the number identifies the record to update and comes only from LoadWalkIn.
    txtHospNum->setReadOnly(true);
    auto* hosp = new QHBoxLayout;
    hosp->addWidget(new QLabel(QStringLiteral("Hospital #"), edit));
    hosp->addWidget(txtHospNum);
    hosp->addStretch();
    el->addLayout(hosp);
    auto* name = ui::make<QGroupBox>(edit, QStringLiteral("fraName"), QStringLiteral("Name"));
    auto* nl = new QGridLayout(name);
    txtLastName = box(name, "txtLastName");
    txtFirstName = box(name, "txtFirstName");
    txtMiddleName = box(name, "txtMiddleName");
    const std::pair<const char*, QLineEdit*> names[] = {
        {"Last Name", txtLastName}, {"First Name", txtFirstName}, {"Middle Name", txtMiddleName}};
    for (int i = 0; i < 3; ++i) {
        nl->addWidget(new QLabel(QString::fromLatin1(names[i].first), name), 0, i);
        nl->addWidget(names[i].second, 1, i);
    }
    el->addWidget(name);
    auto* personal = ui::make<QGroupBox>(edit, QStringLiteral("fraPersonal"), QStringLiteral("Personal Information"));
    auto* pl = new QGridLayout(personal);
    dtpBirthDate = ui::make<intake::NullableDateEdit>(personal, QStringLiteral("dtpBirthDate"));
    txtAge = box(personal, "txtAge");
    cmbSex = ui::make<QComboBox>(personal, QStringLiteral("cmbSex"));
    cmbCivil = ui::make<QComboBox>(personal, QStringLiteral("cmbCivil"));
    pl->addWidget(new QLabel(QStringLiteral("Birth Date:"), personal), 0, 0);
    pl->addWidget(dtpBirthDate, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Age"), personal), 0, 2);
    pl->addWidget(txtAge, 0, 3);
    pl->addWidget(new QLabel(QStringLiteral("Sex:"), personal), 1, 0);
    pl->addWidget(cmbSex, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("Civil Status"), personal), 1, 2);
    pl->addWidget(cmbCivil, 1, 3);
    el->addWidget(personal);
    auto* address = ui::make<QGroupBox>(edit, QStringLiteral("fraAddress"), QStringLiteral("Address"));
    auto* al = new QGridLayout(address);
    txtAddress1 = box(address, "txtAddress1");
    txtAddress2 = box(address, "txtAddress2");
    txtZipCode = box(address, "txtZipCode");
    txtAddress3 = box(address, "txtAddress3");
    // Filled only by the zip code look-up, together with txtZipCode.
    txtAddress3->setReadOnly(true);
    cmdZipCode = ui::make<QPushButton>(address, QStringLiteral("cmdZipCode"), QStringLiteral("..."));
    al->addWidget(new QLabel(QStringLiteral("House # / Street"), address), 0, 0);
    al->addWidget(txtAddress1, 0, 1, 1, 3);
    al->addWidget(new QLabel(QStringLiteral("Barangay"), address), 1, 0);
    al->addWidget(txtAddress2, 1, 1, 1, 3);
    al->addWidget(new QLabel(QStringLiteral("Town /  Province"), address), 2, 0);
    al->addWidget(txtZipCode, 2, 1);
    al->addWidget(cmdZipCode, 2, 2);
    al->addWidget(txtAddress3, 2, 3);
    el->addWidget(address);
    cmdSave = ui::make<QPushButton>(edit, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    el->addWidget(cmdSave, 0, Qt::AlignRight);
    ssWalkIn->addTab(edit, QStringLiteral("&Edit Entry     "));
    root->addWidget(ssWalkIn, 1);

    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    ui::setCancelButton(this, cmdClose);
    root->addWidget(cmdClose, 0, Qt::AlignRight);
    setScheme({band}, {title});

    // The age and birth date are left out: they take digits, not letters.
    for (QLineEdit* e : {txtSearch, txtLastName, txtFirstName, txtMiddleName, txtAddress1, txtAddress2, txtZipCode})
        ui::upperCaseTyping(e);
    ui::onEnter(txtSearch, [this] { action([this] { Search(); }); });
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        // Down arrow in the search box moves into the result list.
        if (key == Qt::Key_Down) grdTable->setFocus();
    });
    // Edit is enabled only when the last search returned rows, so double-click or Enter on an
    // empty grid opens nothing.
    const auto enterable = [this] { return cmdEdit->isEnabled(); };
    connect(grdTable, &grid::FlexGrid::DblClick, this, [this, enterable] {
        if (enterable()) action([this] { cmdEdit_Click(); });
    });
    ui::onEnter(grdTable, [this, enterable] {
        if (enterable()) action([this] { cmdEdit_Click(); });
    });
    // The address look-up: the button lists every address, Enter looks the typed zip code up.
    onClick(cmdZipCode, [this] { LookUpZipCode({}); });
    ui::onEnter(txtZipCode, [this] { action([this] { LookUpZipCode(txtZipCode->text()); }); });
    // Enter moves along the edit fields.
    const QList<QWidget*> order{txtLastName, txtFirstName, txtMiddleName, dtpBirthDate, cmbSex,
                                cmbCivil,    txtAddress1,  txtAddress2,   txtZipCode};
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i + 1];
        // For the birth date, Enter is caught on the inner date editor, which holds the keyboard
        // focus.
        ui::onEnter(order[i] == dtpBirthDate ? static_cast<QWidget*>(dtpBirthDate->dateEdit()) : order[i], [next] {
            // Focus moves only to a visible field, i.e. while the edit tab is showing.
            if (next->isVisible()) next->setFocus();
        });
    }
    // Leaving the birth date checks the age against it.
    connect(dtpBirthDate, &intake::NullableDateEdit::left, this, [this] { action([this] { dtpBirthDate_Left(); }); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
}

void frmWalkInUpdate::Form_Load() {
    // The selected index is sent to ListWalkIn as the search mode: "0" for last name, "1" for
    // hospital number.
    cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    // Index 0 is MALE, which the save turns into "M"; anything else is saved as "F".
    cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    for (const char* c : kCivilCodes) cmbCivil->addItem(QString::fromLatin1(c));
    cmbSearchBy->setCurrentIndex(0);
    ssWalkIn->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    // Also disables Save, so nothing can be saved before a patient is loaded.
    ClearWalkInEntry();
    txtSearch->setFocus();
}

void frmWalkInUpdate::Search() {
    const db::Recordset r = ListWalkIn(QString::number(cmbSearchBy->currentIndex()), txtSearch->text());
    // An empty result disables Edit, and with it the grid's double-click and Enter.
    cmdEdit->setEnabled(!r.isEmpty());
    grdTable->setRedraw(false);
    grdTable->setFixedCols(1);
    common::BindRecordset(*grdTable, r);
    // Column 0 is the fixed column, hidden at zero width; column 1 holds the hospital number that
    // Edit reads.
    grdTable->setColWidth(0, 0);
    const std::pair<const char*, int> columns[] = {
        {"Hospital #", 1500}, {"Last Name", 2250}, {"First Name", 2250}, {"Middle Name", 2250}};
    // The bound skips columns the result lacks: with 3 columns only columns 1 and 2 get headers
    // and widths.
    for (int c = 0; c < 4 && c + 1 < grdTable->Cols(); ++c) {
        grdTable->setTextMatrix(0, c + 1, QString::fromLatin1(columns[c].first));
        grdTable->setColWidth(c + 1, columns[c].second);
    }
    grdTable->setRedraw(true);
    // Focus goes back to the search box only while the search tab is showing, so the save's rerun
    // does not move it.
    if (txtSearch->isVisible()) txtSearch->setFocus();
}

void frmWalkInUpdate::LookUpZipCode(const QString& text) {
    // An empty text lists every address; a cancelled or failed look-up leaves both boxes as they
    // were.
    const std::optional<suite::AddressRecordType> address = LookUpAddress(text);
    if (!address) return;
    txtZipCode->setText(address->ResultCode);
    txtAddress3->setText(TownAndProvince(*address));
    if (cmdSave->isVisible()) cmdSave->setFocus();
}

void frmWalkInUpdate::cmdEdit_Click() {
    common::LogActivity(QStringLiteral("Click Edit; "));
    // Without a data row nothing is loaded, but the edit tab still opens, holding the fields as
    // they were.
    if (common::OnDataRow(*grdTable)) LoadWalkIn(grdTable->TextMatrix(grdTable->Row(), 1));
    ssWalkIn->setCurrentIndex(1);
}

void frmWalkInUpdate::LoadWalkIn(const QString& hospNum) {
    const db::Recordset r = intake::LoadWalkIn(hospNum);
    // An unknown number leaves the fields and the Save button as they were.
    if (r.isEmpty()) return;
    const QString civil = r.text(QStringLiteral("CivilStatusId")).trimmed();
    // A blank civil status shows as SINGLE; e.g. "3" shows WIDOW/ER, while "7" or a non-number
    // throws before any field is set.
    int civilIndex = 1;
    if (!civil.isEmpty()) {
        bool ok = false;
        civilIndex = civil.toInt(&ok);
        if (!ok || civilIndex < 0 || civilIndex > 5)
            throw db::Error(db::Error::Statement, QStringLiteral("Invalid civil status \"%1\".").arg(civil));
    }
    txtHospNum->setText(r.text(QStringLiteral("HospNum")));
    txtLastName->setText(r.text(QStringLiteral("LastName")));
    txtFirstName->setText(r.text(QStringLiteral("FirstName")));
    txtMiddleName->setText(r.text(QStringLiteral("MiddleName")));
    dtpBirthDate->offer(db::serverNow().date());
    // A null birth date leaves the date editor empty rather than showing a default date.
    dtpBirthDate->setValue(r.isNull(QStringLiteral("BirthDate"))
                               ? std::nullopt
                               : std::optional<QDate>(r.toDateTime(QStringLiteral("BirthDate")).date()));
    txtAge->setText(r.text(QStringLiteral("Age")));
    // Only an exact "M" selects MALE; any other stored value shows FEMALE.
    cmbSex->setCurrentIndex(r.text(QStringLiteral("Sex")) == QLatin1String("M") ? 0 : 1);
    cmbCivil->setCurrentIndex(civilIndex);
    txtAddress1->setText(r.text(QStringLiteral("Address1")));
    txtAddress2->setText(r.text(QStringLiteral("Address2")));
    txtAddress3->setText(r.text(QStringLiteral("Address3")));
    txtZipCode->setText(r.text(QStringLiteral("ZipCode")));
    // A record is loaded, so its changes may now be saved.
    cmdSave->setEnabled(true);
}

void frmWalkInUpdate::cmdSave_Click() {
    Session& s = session();
    // When a login ID is set, the save needs administrator verification; a refusal returns with
    // nothing written.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const QString acting = s.actingEmployeeCode();
    WalkInEntry e;
    e.lastName = txtLastName->text();
    e.firstName = txtFirstName->text();
    e.middleName = txtMiddleName->text();
    const std::optional<QDate> birth = dtpBirthDate->value();
    // An empty birth date is sent as an empty string; otherwise the date is formatted as
    // MM/dd/yyyy.
    e.birthDate = birth ? birth->toString(QStringLiteral("MM/dd/yyyy")) : QString();
    e.age = txtAge->text();
    e.sex = cmbSex->currentIndex() == 0 ? QStringLiteral("M") : QStringLiteral("F");
    // The combo index is the civil status code, as in kCivilCodes.
    e.civilStatus = QString::number(cmbCivil->currentIndex());
    e.houseStreet = txtAddress1->text();
    e.barangay = txtAddress2->text();
    // The zip code box is editable, so the code saved is whatever it holds, looked up or typed.
    e.addressCode = txtZipCode->text();
    // The read-only number from the loaded record picks the row that UpdateWalkIn changes.
    const QString number = txtHospNum->text();
    UpdateWalkIn(number, e, acting, s.CurrentDeptForm);
    common::LogActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(QStringLiteral("Patient's information has been updated."), ui::vbInformation);
    // Clearing also disables Save until another patient is loaded.
    ClearWalkInEntry();
    ssWalkIn->setCurrentIndex(0);
    // The search runs again with the current search text, so the list reflects the update.
    Search();
}

void frmWalkInUpdate::ClearWalkInEntry() {
    for (QLineEdit* e : {txtAddress1, txtAddress2, txtAddress3, txtAge, txtFirstName, txtHospNum, txtLastName,
                         txtMiddleName, txtZipCode})
        e->clear();
    dtpBirthDate->offer(db::serverNow().date());
    // The birth date is emptied along with the text boxes.
    dtpBirthDate->setValue(std::nullopt);
    // Emptied fields name no patient: nothing to save until the next load.
    cmdSave->setEnabled(false);
}

void frmWalkInUpdate::dtpBirthDate_Left() {
    const std::optional<QDate> birth = dtpBirthDate->value();
    if (!birth) return;
    // Measured against the database server's date, as at registration.
    const int years = AgeInYears(*birth, db::serverNow().date());
    // An age box already holding the computed years (e.g. 41 and 41) changes nothing and shows no
    // message.
    if (platform::Val(txtAge->text()) == years) return;
    ui::MsgBox(QStringLiteral("The patient's age will be updated to ") + QString::number(years) + QStringLiteral("."));
    // e.g. a box holding 40 against a computed 41 is announced and then set to 41.
    txtAge->setText(QString::number(years));
}

} // namespace intake
