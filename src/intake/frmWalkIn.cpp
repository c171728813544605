/*
 * Runs the walk-in registration window as a shared modal form. Register clears the static save
 * flag, shows the window and returns that flag once the modal call comes back. build lays out the
 * name, sex, birth date, age, civil status and address fields, presets Male and Single, and chains
 * Enter along the focus order. The address button fills the read-only town box and keeps the
 * picked code in addressCode_ for the save. cmdSave_Click checks the birth date, hands a
 * WalkInEntry to RegisterWalkIn, raises the flag and, when opened from the assessment, passes the
 * returned number to the patient picker before unloading.
 */
#include "frmWalkIn.h"

#include "WalkInQueries.h"

#include <common/Form.h>
#include <db/db.h>
#include <lookup/frmPatientList.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace intake {

namespace {
// One caption serves as window title, activity name, banner text and the Close log entry.
const QString kWalkInName = QStringLiteral("Walk-In Patient Entry");
} // namespace

frmWalkIn::frmWalkIn() : Form(QStringLiteral("frmWalkIn"), kWalkInName) {
    setActivityName(kWalkInName);
    setUnloadOnClose(true);
}

bool frmWalkIn::Register(bool fromAssessment) {
    frmWalkIn& w = instance();
    w.FromAssessment = fromAssessment;
    // Cleared before showing, so a window shut without Save reports false, whatever the previous
    // opening returned.
    s_newEntry = false;
    ui::host().showModal(&w);
    // Read after showModal returns, so only a save made during this showing makes it true.
    return s_newEntry;
}

void frmWalkIn::InstallPickerOpener() {
    // The picker's opener always passes true, so a save made from there writes the new number back
    // into the picker.
    lookup::frmPatientList::setAddWalkInOpener([] { Register(true); });
}

void frmWalkIn::build() {
    auto* banner = ui::make<QLabel>(this, QStringLiteral("Label6"), kWalkInName);
    auto* fields = new QGridLayout;
    // Each box is capped at its field's length, e.g. 3 characters for the age and 10 for the birth
    // date.
    const auto box = [this](const char* name, int limit) {
        auto* e = ui::make<QLineEdit>(this, QString::fromLatin1(name));
        e->setMaxLength(limit);
        return e;
    };
    txtSname = box("txtSname", 30);
    txtFname = box("txtFname", 30);
    txtMname = box("txtMname", 30);
    txtBirth = box("txtBirth", 10);
    txtAge = box("txtAge", 3);
    txtHouse = box("txtHouse", 30);
    txtBarangay = box("txtBarangay", 30);
    txtTown = box("txtTown", 100);
    // Read-only so the town text and addressCode_ only ever come from the same look-up result.
    txtTown->setReadOnly(true);
    cmdAddress = ui::make<QPushButton>(this, QStringLiteral("cmdAddress"), QStringLiteral("..."));

    auto* sex = ui::make<QGroupBox>(this, QStringLiteral("fraSex"), QStringLiteral("Sex"));
    auto* sl = new QHBoxLayout(sex);
    const char* sexes[] = {"Male", "Female"};
    for (int i = 0; i < 2; ++i) {
        optSex[i] =
            ui::make<QRadioButton>(sex, ui::arrayName(QStringLiteral("optSex"), i), QString::fromLatin1(sexes[i]));
        sl->addWidget(optSex[i]);
    }
    auto* civil = ui::make<QGroupBox>(this, QStringLiteral("fraCivil"), QStringLiteral("Civil Status"));
    auto* cl = new QGridLayout(civil);
    const char* civils[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (int i = 0; i < 6; ++i) {
        optCivil[i] =
            ui::make<QRadioButton>(civil, ui::arrayName(QStringLiteral("optCivil"), i), QString::fromLatin1(civils[i]));
        // Three buttons per row: i = 4 (Separated) lands at row 1, column 1.
        cl->addWidget(optCivil[i], i / 3, i % 3);
    }

    int row = 0;
    const auto line = [&](const char* caption, QWidget* w, QWidget* extra = nullptr) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        fields->addWidget(w, row, 1);
        if (extra) fields->addWidget(extra, row, 2);
        ++row;
    };
    line("Last Name", txtSname);
    line("First Name", txtFname);
    line("Middle Name", txtMname);
    fields->addWidget(sex, row++, 1);
    line("Birth Date", txtBirth);
    line("Age", txtAge);
    fields->addWidget(civil, row++, 1);
    line("House No./Street", txtHouse);
    line("Barangay", txtBarangay);
    line("Province/Town", txtTown, cmdAddress);

    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    ui::setCancelButton(this, cmdClose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // A default is checked in each group, so the save's loop always finds a civil status and the
    // sex test always has an answer.
    optSex[0]->setChecked(true);
    optCivil[1]->setChecked(true);

    // Typed letters become capitals; Enter moves on along the focus order.
    const QList<QWidget*> order{txtSname,    txtFname, txtMname,    optSex[0], txtBirth, txtAge,
                                optCivil[1], txtHouse, txtBarangay, txtTown,   cmdSave,  cmdClose};
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    for (QLineEdit* e : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay}) {
        ui::upperCaseTyping(e);
        // Every edit box listed has a successor in order, since cmdClose is last; txtBarangay
        // passes focus on to txtTown.
        QWidget* next = order.value(order.indexOf(e) + 1);
        ui::onEnter(e, [this, e, next] {
            // Enter in the birth date box fills the age before focus moves on to the age box.
            if (e == txtBirth) action([this] { txtBirth_Enter(); });
            next->setFocus();
        });
    }
    onClick(cmdAddress, [this] { cmdAddress_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmWalkIn::cmdAddress_Click() {
    const std::optional<suite::AddressRecordType> address = LookUpAddress({});
    // A cancelled look-up leaves the town text and the kept code unchanged.
    if (!address) return;
    txtTown->setText(TownAndProvince(*address));
    addressCode_ = address->ResultCode;
}

void frmWalkIn::txtBirth_Enter() {
    const std::optional<QDate> birth = BirthDateOf(txtBirth->text());
    // The age is taken against the database server's date, not the local clock; an unparsable date
    // leaves the age box as typed.
    if (birth) txtAge->setText(QString::number(AgeInYears(*birth, db::serverNow().date())));
}

void frmWalkIn::cmdSave_Click() {
    Session& s = session();
    // When a login ID is set, the save needs administrator verification; a refusal returns with
    // nothing written.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const std::optional<QDate> birth = BirthDateOf(txtBirth->text());
    if (!birth) {
        ui::MsgBox(QStringLiteral("Pls enter a valid date to proceed.."), ui::vbInformation, QStringLiteral("Message"));
        return;
    }
    WalkInEntry e;
    e.lastName = txtSname->text();
    e.firstName = txtFname->text();
    e.middleName = txtMname->text();
    e.houseStreet = txtHouse->text();
    e.barangay = txtBarangay->text();
    e.addressCode = addressCode_;
    // Whatever form BirthDateOf accepted, the entry always carries the date as MM/dd/yyyy.
    e.birthDate = birth->toString(QStringLiteral("MM/dd/yyyy"));
    for (int i = 0; i < 6; ++i)
        if (optCivil[i]->isChecked()) e.civilStatus = QString::number(i);
    e.age = txtAge->text();
    e.sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    const QString acting = s.actingEmployeeCode();
    const QString number = RegisterWalkIn(e, acting, s.CurrentDeptForm);
    common::LogActivity(QStringLiteral("Click Save; "));
    s_newEntry = true;
    // Only in this case does the returned number go anywhere beyond the database.
    if (FromAssessment) {
        lookup::frmPatientList& picker = lookup::frmPatientList::instance();
        picker.HospNumber = number;
        picker.Idnumber = number;
    }
    unloadForm();
}

void frmWalkIn::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit ") + kWalkInName + QStringLiteral("; "));
    // Cleared again so that Register returns false for a window left through Close.
    s_newEntry = false;
    unloadForm();
}

} // namespace intake
