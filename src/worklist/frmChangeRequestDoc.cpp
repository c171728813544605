/*
 * Modal form that changes the requesting doctor of one request, found by its chargeslip or OR
 * number in the selected department. Choosing a department selects it and loads its setup. A
 * search fills the read-only patient details and remembers the reference and revenue it was found
 * under. The "..." button picks a doctor through the code search. Save writes the change for the
 * remembered request. The lookedUpRef_ state gates Save: it is enabled only by a successful
 * search, and it is disabled again by a department change, a failed search, or editing the
 * reference away from the looked-up one.
 */
#include "frmChangeRequestDoc.h"

#include "RequestStatusQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <lookup/DoctorCodeSearch.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsCurrentUser.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace worklist {

frmChangeRequestDoc::frmChangeRequestDoc()
    : Form(QStringLiteral("frmChangeRequestDoc"), QStringLiteral("Modify Requesting Doctor")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmChangeRequestDoc::Show() { ui::host().showModal(&instance()); }

void frmChangeRequestDoc::build() {
    auto* options = new QHBoxLayout;
    addDepartmentOptions(this, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });

    auto* refFrame =
        ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Chargeslip Number / OR Number"));
    Text1 = ui::make<QLineEdit>(refFrame, QStringLiteral("Text1"));
    cmdSearch = ui::make<QPushButton>(refFrame, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    auto* rl = new QHBoxLayout(refFrame);
    rl->addWidget(Text1);
    rl->addWidget(cmdSearch);

    auto* details = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Patient Details"));
    auto* dl = new QGridLayout(details);
    Text2 = ui::make<QLineEdit>(details, QStringLiteral("Text2"));
    Text3 = ui::make<QLineEdit>(details, QStringLiteral("Text3"));
    Text4 = ui::make<QLineEdit>(details, QStringLiteral("Text4"));
    int row = 0;
    // The three boxes only show the looked-up request, so they are made read-only.
    for (auto [caption, box] :
         {std::pair{"Patient name", Text2}, std::pair{"TransDate", Text3}, std::pair{"Doctor Name", Text4}}) {
        box->setReadOnly(true);
        dl->addWidget(new QLabel(QString::fromLatin1(caption), details), row, 0);
        dl->addWidget(box, row++, 1);
    }

    auto* change = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Change Requesting Doctor"));
    txtDoctorID = ui::make<QLineEdit>(change, QStringLiteral("txtDoctorID"), QStringLiteral("0"));
    txtDoctorID->setMaximumWidth(90);
    txtDoctor = ui::make<QLineEdit>(change, QStringLiteral("txtDoctor"));
    cmdDoctor = ui::make<QPushButton>(change, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    auto* cl = new QHBoxLayout(change);
    cl->addWidget(txtDoctorID);
    cl->addWidget(txtDoctor, 1);
    cl->addWidget(cmdDoctor);

    cmbSave = ui::make<QPushButton>(this, QStringLiteral("cmbSave"), QStringLiteral("Save"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmbSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(refFrame);
    layout->addWidget(details);
    layout->addWidget(change);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    onClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    onClick(cmbSave, [this] { cmbSave_Click(); });
    ui::onEnter(Text1, [this] { action([this] { cmdSearch_Click(); }); });
    // A number typed after the look-up must be looked up before it can be saved.
    on(Text1, &QLineEdit::textEdited, [this] {
        // This can only disable Save. Typing the looked-up number back in leaves Save disabled
        // until a new search.
        if (platform::Trim(Text1->text()) != lookedUpRef_) cmbSave->setEnabled(false);
    });
}

void frmChangeRequestDoc::Form_Load() {
    InitDepartmentOptions();
    // No request has been looked up yet, so Save starts disabled.
    cmbSave->setEnabled(false);
}

void frmChangeRequestDoc::InitDepartmentOptions() {
    const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
    // Only an index of 1 or more selects a department; otherwise no option is checked here.
    if (index >= 1) {
        optDepartment[index]->setChecked(true);
        optDepartment_Click(index);
    }
}

void frmChangeRequestDoc::optDepartment_Click(int index) {
    // The set-up row follows the department, so the save obeys that section's rules.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    cmbSave->setEnabled(false);
    lookedUpRef_.clear();
}

void frmChangeRequestDoc::cmdSearch_Click() {
    const QString ref = platform::Trim(Text1->text());
    // An empty reference is not looked up. The message below picks its text by whether the
    // reference was empty.
    const RequestDoctor d = ref.isEmpty() ? RequestDoctor() : LookupRequestDoctor(ref, session().CurrentRevenueID);
    if (!d.found) {
        cmbSave->setEnabled(false);
        lookedUpRef_.clear();
        // The fields keep the previous request; the message says none was found.
        ui::MsgBox(ref.isEmpty() ? QStringLiteral("Please enter the Chargeslip Number / OR Number.")
                                 : QStringLiteral("The request %1 was not found.").arg(ref),
                   ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
        Text1->setFocus();
        return;
    }
    Text2->setText(platform::Unbackticked(d.patientName));
    Text3->setText(platform::Unbackticked(d.transDate));
    Text4->setText(platform::Unbackticked(d.doctorName));
    lookedUpRef_ = ref;
    // Save uses this revenue, the one the request was found under, rather than the current one at
    // save time.
    lookedUpRevenue_ = session().CurrentRevenueID;
    cmbSave->setEnabled(true);
}

void frmChangeRequestDoc::cmdDoctor_Click() {
    Session& s = session();
    suite::clsCodeSearch local;
    // Uses the session's code searcher when there is one, otherwise a local one. The record is
    // read before the local one goes out of scope.
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    // If no doctor is chosen, both doctor boxes keep their text.
    if (!lookup::SearchDoctorOfCodeBox(search, txtDoctorID->text())) return;
    const auto& d = search.DoctorRecord;
    txtDoctorID->setText(d.ResultCode);
    txtDoctor->setText(d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName);
}

void frmChangeRequestDoc::cmbSave_Click() {
    const QString code = platform::Trim(txtDoctorID->text());
    // Nothing happens without a doctor code and a looked-up request.
    if (code.isEmpty() || lookedUpRef_.isEmpty()) return;
    // Code 0 is a doctor not on file: the typed name goes with it.
    bool numeric = false;
    const double value = code.toDouble(&numeric);
    // For example, "0" or "0.0" counts as not on file, so the typed name is sent with it; "15" or
    // a non-numeric code sends no name.
    const bool notOnFile = numeric && value == 0;
    Session& s = session();
    // Administrator verification is asked only when the setup's LoginID is set. A failed
    // verification saves nothing.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const QString acting = s.actingEmployeeCode();
    // The audit text records the old doctor shown in the details and the new name typed in the
    // change box.
    const QString audit = QStringLiteral("Change Requesting Doctor ") + lookedUpRef_ + QStringLiteral(" From ") +
                          Text4->text() + QStringLiteral(" To ") + txtDoctor->text();
    const int changed = ChangeRequestDoctor(lookedUpRef_, lookedUpRevenue_, code,
                                            notOnFile ? platform::Trim(txtDoctor->text()) : QString(), acting,
                                            s.CurrentDeptForm, audit);
    // Zero changed rows means the request was not found. The form stays open with the look-up
    // kept.
    if (changed == 0) {
        ui::MsgBox(QStringLiteral("The request %1 was not found.").arg(lookedUpRef_), ui::vbExclamation,
                   QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    ui::MsgBox(QStringLiteral("Done."), ui::vbOKOnly, QString::fromLatin1(ui::kMsgTitle));
    // The form closes only after a successful change.
    unloadForm();
}

} // namespace worklist
