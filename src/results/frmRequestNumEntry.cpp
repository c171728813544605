/*
 * Cancels a verified result so that a new one can be entered. The user types an accession number
 * and a hospital number, retrieves the result to see exam, verifier, date and patient, gives a
 * reason and cancels it. The window keeps its own department (revenueID_, gtype_, keyword_),
 * copied from the session at load or replaced by a section option, and every query uses these
 * copies. A successful cmdRetrieve_Click records the numbers it showed, and cmdDelete_Click works
 * only from those recorded values. Editing either number, changing department or a failed retrieve
 * disables the cancel button until the next successful retrieve.
 */
#include "frmRequestNumEntry.h"

#include "ResultQueries.h"
#include "departmentoptions.h"
#include "storedtext.h"

#include <common/clsFunction.h>
#include <lookup/clsPatientInfo.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace results {

frmRequestNumEntry::frmRequestNumEntry()
    : Form(QStringLiteral("frmRequestNumEntry"), QStringLiteral("Verified Result Cancellation")) {
    setActivityName(QStringLiteral("Verified Result Cancellation"));
}

void frmRequestNumEntry::build() {
    auto* root = new QVBoxLayout(this);
    auto* keys = new QGridLayout;
    keys->addWidget(new QLabel(QStringLiteral("Accession Number:"), this), 0, 0);
    keys->addWidget(txtRequestNum = ui::make<QLineEdit>(this, QStringLiteral("txtRequestNum")), 0, 1);
    keys->addWidget(new QLabel(QStringLiteral("and / or"), this), 0, 2);
    keys->addWidget(new QLabel(QStringLiteral("Hospital Number:"), this), 0, 3);
    keys->addWidget(txtHospNum = ui::make<QLineEdit>(this, QStringLiteral("txtHospNum")), 0, 4);
    keys->addWidget(
        cmdRetrieve = ui::make<QPushButton>(this, QStringLiteral("cmdRetrieve"), QStringLiteral("&Retrieve")), 0, 5);
    root->addLayout(keys);
    auto* options = new QHBoxLayout;
    // Option 0 of the returned list is never wired or checked below; only options 1 onward act as
    // sections.
    optDepartment = makeDepartmentOptions(this, options);
    root->addLayout(options);

    auto* details = ui::make<QGroupBox>(this, QStringLiteral("fraDetails"), QStringLiteral("Patient Request Details"));
    auto* d = new QGridLayout(details);
    // Each detail row is a caption plus a read-only box written back through the pointer
    // reference, so the member pointers are set here.
    auto field = [&](int row, const QString& caption, QLineEdit*& box, const char* name) {
        d->addWidget(new QLabel(caption, details), row, 0);
        box = ui::make<QLineEdit>(details, QLatin1String(name));
        box->setReadOnly(true);
        d->addWidget(box, row, 1);
    };
    field(0, QStringLiteral("Patient Name :"), txtPatientName, "txtPatientName");
    // Age and sex share the name's row in column 2 and are read-only like the other details.
    d->addWidget(txtAgeSex = ui::make<QLineEdit>(details, QStringLiteral("txtAgeSex")), 0, 2);
    txtAgeSex->setReadOnly(true);
    field(1, QStringLiteral("Exam Name:"), txtExam, "txtExam");
    field(2, QStringLiteral("Verifier:"), txtRadiologist, "txtRadiologist");
    field(3, QStringLiteral("Verified Date :"), txtDateVerified, "txtDateVerified");
    root->addWidget(details);
    auto* reason = new QHBoxLayout;
    reason->addWidget(new QLabel(QStringLiteral("Cancel Reason:"), this));
    reason->addWidget(txtCancelReason = ui::make<QLineEdit>(this, QStringLiteral("txtCancelReason")), 1);
    root->addLayout(reason);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete =
                           ui::make<QPushButton>(this, QStringLiteral("cmdDelete"), QStringLiteral("&Cancel Result")));
    buttons->addWidget(cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Close")));
    root->addLayout(buttons);
    setMinimumWidth(platform::px(9000));
    setScheme({}, {});

    onClick(cmdRetrieve, [this] { cmdRetrieve_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdCancel, [this] { unloadForm(); });
    // Enter moves from the accession number to the hospital number, and Enter there runs a
    // retrieve.
    ui::onEnter(txtRequestNum, [this] { txtHospNum->setFocus(); });
    ui::onEnter(txtHospNum, [this] { action([this] { cmdRetrieve_Click(); }); });
    ui::onEscape(txtRequestNum, [this] { unloadForm(); });
    ui::onEscape(txtHospNum, [this] { unloadForm(); });
    // What is cancelled is what was shown: a changed number needs a new retrieve.
    for (QLineEdit* box : {txtRequestNum, txtHospNum}) {
        // textEdited fires only for the user's typing, so text set by the code never disables the
        // button.
        connect(box, &QLineEdit::textEdited, cmdDelete, [this] { cmdDelete->setEnabled(false); });
        // The filter only recolours the two boxes on focus changes.
        box->installEventFilter(this);
    }
    for (int i = 1; i < optDepartment.size(); ++i) {
        QRadioButton* o = optDepartment[i];
        on(o, &QRadioButton::clicked, [this, o] { optDepartment_Click(o); });
    }
}

void frmRequestNumEntry::Form_Load() {
    const Session& s = session();
    revenueID_ = s.CurrentRevenueID;
    gtype_ = s.CurrentGtype;
    keyword_ = s.CurrentDeptForm;
    // Only a visible option whose tag equals the session's revenue ID is checked; when
    // showDepartmentOptions returns false no option is touched.
    if (showDepartmentOptions(optDepartment)) {
        for (int i = 1; i < optDepartment.size(); ++i)
            if (optDepartment[i]->isVisibleTo(this) && ui::Tag(optDepartment[i]) == revenueID_)
                optDepartment[i]->setChecked(true);
    }
    // Nothing can be cancelled before a retrieve.
    cmdDelete->setEnabled(false);
}

// The two numbers are light yellow while they have the focus.
bool frmRequestNumEntry::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == txtRequestNum || watched == txtHospNum) &&
        (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        ui::setBackColor(static_cast<QWidget*>(watched),
                         e->type() == QEvent::FocusIn ? QColor(255, 255, 192) : QColor(255, 255, 255));
    // Events are always passed on to the base filter, so focus handling itself is never swallowed.
    return Form::eventFilter(watched, e);
}

// The window's own department; the session's stays as it is.
void frmRequestNumEntry::optDepartment_Click(QRadioButton* option) {
    const SectionInfo section = SectionOf(ui::Tag(option));
    // An option whose tag maps to no section leaves the department, button and details as they
    // were.
    if (section.revenueID.isEmpty()) return;
    revenueID_ = section.revenueID;
    gtype_ = section.gtype;
    keyword_ = section.keyword;
    cmdDelete->setEnabled(false);
    // Clearing the recorded numbers means a cancel in the new department needs a new retrieve.
    clearDetails();
}

void frmRequestNumEntry::clearDetails() {
    for (QLineEdit* box : {txtExam, txtRadiologist, txtDateVerified, txtPatientName, txtAgeSex}) box->clear();
    retrievedRequest_.clear();
    retrievedHospNum_.clear();
}

QString frmRequestNumEntry::canceller() const {
    // A CancelledBy of only spaces counts as empty; for " E12 " the trimmed "E12" is used.
    if (!platform::Trim(CancelledBy).isEmpty()) return platform::Trim(CancelledBy);
    return session().currentEmployeeCode();
}

void frmRequestNumEntry::cmdRetrieve_Click() {
    const QString title = QString::fromLatin1(ui::kMsgTitle);
    // Disabled first, so that every early return below leaves nothing cancellable.
    cmdDelete->setEnabled(false);
    const QString request = platform::Trim(txtRequestNum->text()), hospNum = platform::Trim(txtHospNum->text());
    // Both numbers are required; focus goes to the empty one, the accession number when both are
    // empty.
    if (request.isEmpty() || hospNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide Patient request's ACCESSION and HOSPITAL number."), ui::vbInformation,
                   title);
        (request.isEmpty() ? txtRequestNum : txtHospNum)->setFocus();
        return;
    }
    const auto r = InquiryResult(gtype_, request);
    // The result must be this patient's: a number of another patient finds nothing.
    if (r.isEmpty() || !HasResultOfPatient(request, revenueID_, hospNum)) {
        // A failed retrieve drops both the shown details and the recorded numbers.
        clearDetails();
        ui::MsgBox(QStringLiteral("Result not found! (") + txtHospNum->text() + QLatin1Char('-') +
                       txtRequestNum->text() + QLatin1Char(')'),
                   ui::vbCritical, title);
        return;
    }
    txtExam->setText(r.text("Examination"));
    txtRadiologist->setText(r.text("Radiologist"));
    // An unreadable stored date leaves the verified-date box empty.
    const QDateTime verified = storedDateTime(r.text("ResultDate"));
    txtDateVerified->setText(verified.isValid() ? platform::Format(verified, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                                                : QString());
    lookup::clsPatientInfo p;
    // The patient's name, sex and age are looked up by hospital number alone.
    p.Search(hospNum, QString(), QString(), QString());
    txtPatientName->setText(p.FirstName() + QLatin1Char(' ') + p.LastName());
    txtAgeSex->setText(p.Sex() + QLatin1Char('/') + p.Age());
    // The trimmed numbers as shown are what a cancel will act on, whatever the boxes hold later.
    retrievedRequest_ = request;
    retrievedHospNum_ = hospNum;
    cmdDelete->setEnabled(true);
}

void frmRequestNumEntry::cmdDelete_Click() {
    const Session& s = session();
    const QString title = QString::fromLatin1(ui::kMsgTitle);
    // Without a successful retrieve the click does nothing, with no message.
    if (retrievedRequest_.isEmpty()) return;
    // "No" ends the action: no override is asked and nothing more is said.
    if (ui::MsgBox(QStringLiteral("Proceed on Result Cancellation?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, title) != ui::vbYes)
        return;
    // The administrator check runs only when the department set-up has LoginID set; a failed check
    // ends silently.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    // The reason is checked after the confirmation and the administrator check, so an empty reason
    // is reported only after both have passed.
    if (platform::Trim(txtCancelReason->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Reason for cancellation or result is empty"), ui::vbOKOnly);
        return;
    }
    const QString who = canceller();
    // The remark names the recorded request, the displayed patient name and the cancelling
    // employee.
    const QString remark = QStringLiteral("Cancelled Result with administrator right,") + retrievedRequest_ +
                           QLatin1Char('-') + txtPatientName->text() + QStringLiteral("; ") + who;
    // The reason goes through Backticked both on its own and inside the remark passed to the
    // delete.
    const QString reason = platform::Backticked(txtCancelReason->text());
    // The returned count of removed rows decides between the not-found message and the success
    // path.
    const int removed = DeleteWrongResult(retrievedRequest_, revenueID_, retrievedHospNum_, who, reason, keyword_,
                                          remark + QStringLiteral(" REASON:") + reason);
    if (removed == 0) {
        // Cancelled meanwhile elsewhere: nothing was removed, and nothing is claimed.
        cmdDelete->setEnabled(false);
        ui::MsgBox(QStringLiteral("Result not found! (") + retrievedHospNum_ + QLatin1Char('-') + retrievedRequest_ +
                       QLatin1Char(')'),
                   ui::vbCritical, title);
        return;
    }
    // The log entry is written under the session's user, while the cancelling employee appears
    // inside the remark.
    ActivityLog().Update_LogFile(s.UserEmployeeCode, remark);
    ui::MsgBox(QStringLiteral("Request already updated. You can now enter new result."), ui::vbInformation,
               QStringLiteral("Update Successful"));
    // After a successful cancel the window closes.
    unloadForm();
}

} // namespace results
