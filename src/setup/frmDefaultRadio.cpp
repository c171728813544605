/*
 * Sets the current revenue section's default radiologist. Form_Load fills the boxes from the
 * stored row, or a code or last-name look-up fills them. foundCode_ records the code of the doctor
 * the boxes show, and Save accepts only that code. The look-ups share the session's code searcher
 * where one exists and restore its search mode afterwards. Save confirms a protected action,
 * stores the row, logs the click, copies the code and the "First Last" name into the session, and
 * unloads the window.
 */
#include "frmDefaultRadio.h"

#include "ExamBuildQueries.h"

#include <common/Form.h>
#include <lookup/DoctorCodeSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace setup {

frmDefaultRadio::frmDefaultRadio() : Form(QStringLiteral("frmDefaultRadio"), QStringLiteral("Default Radiologist")) {
    // This activity name is registered with the form alongside the entries written by LogActivity
    // in this file.
    setActivityName(QStringLiteral("Default Radiologist form"));
    setUnloadOnClose(true);
}

void frmDefaultRadio::Show() {
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

void frmDefaultRadio::build() {
    picTitle = ui::make<QFrame>(this, QStringLiteral("picTitle"));
    lblTitle = ui::make<QLabel>(picTitle, QStringLiteral("lblTitle"), QStringLiteral("Default Radiologist"));
    (new QHBoxLayout(picTitle))->addWidget(lblTitle);

    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [label, name, box] :
         {std::tuple{"Doctors Code", "txtCode", &txtCode}, std::tuple{"Last Name", "txtSname", &txtSname},
          std::tuple{"First Name", "txtFname", &txtFname}, std::tuple{"Middle Name", "txtMname", &txtMname}}) {
        *box = ui::make<QLineEdit>(this, QLatin1String(name));
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(*box, row++, 1);
    }
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picTitle);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    setScheme({picTitle}, {lblTitle}, false);

    // Enter in the code box runs the code look-up inside action(). The last-name box upper-cases
    // what is typed, moves the focus on with Enter, and searches names when editing finishes.
    ui::onEnter(txtCode, [this] { action([this] { txtCode_Enter(); }); });
    ui::upperCaseTyping(txtSname);
    ui::onEnter(txtSname, [this] { focusNextChild(); });
    on(txtSname, &QLineEdit::editingFinished, [this] { txtSname_Validate(); });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmDefaultRadio::Form_Load() {
    // foundCode_ is cleared first, so a section with no stored row leaves nothing Save would
    // accept.
    foundCode_.clear();
    const db::Recordset r = ReadDefaultRadiologist(session().CurrentRevenueID);
    if (r.isEmpty()) return;
    txtCode->setText(r.text(QStringLiteral("Code")));
    txtSname->setText(r.text(QStringLiteral("LastName")));
    txtFname->setText(r.text(QStringLiteral("FirstName")));
    txtMname->setText(r.text(QStringLiteral("MiddleName")));
    // The stored doctor counts as found, so Save accepts the row as loaded without any look-up.
    foundCode_ = platform::Trim(txtCode->text());
}

// The boxes show the doctor a look-up found; Save stores only such a doctor.
void frmDefaultRadio::showDoctor(const suite::DoctorRecordType& d) {
    txtCode->setText(d.ResultCode);
    txtSname->setText(d.LastName);
    // A filled name is marked unmodified so that leaving the box does not search that name again.
    txtSname->setModified(false);
    txtFname->setText(d.FirstName);
    txtMname->setText(d.MiddleName);
    // The trimmed code is kept, because cmdOk_Click compares it with the trimmed text of the code
    // box.
    foundCode_ = platform::Trim(d.ResultCode);
}

// Enter in the code box looks the doctor up by code (an empty box lists
// every doctor) and fills the names; a code not on file is said so.
bool frmDefaultRadio::lookUpCode() {
    Session& s = session();
    suite::clsCodeSearch local;
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    // The helper runs in the caller's search mode, which is restored after the helper returns.
    const bool mode = search.SearchMode;
    const suite::clsCodeSearch::OwnWords quiet(search);
    const bool found = lookup::SearchDoctorOfCodeBox(search, txtCode->text());
    search.SearchMode = mode;
    if (!found) {
        // A cancelled search is silent. A code that is not on file is reported, and foundCode_ is
        // left as it was.
        if (!search.Cancelled) lookup::SayNotOnFile(QStringLiteral("Doctor"), txtCode->text());
        return false;
    }
    showDoctor(search.DoctorRecord);
    return true;
}

void frmDefaultRadio::txtCode_Enter() {
    // The focus moves to the last-name box only after a successful look-up.
    if (lookUpCode()) txtSname->setFocus();
}

// A last name the look-up does not find is said so and empties the code and
// the other names, so that no other doctor's code is stored with the typed
// name.
void frmDefaultRadio::txtSname_Validate() {
    // Only a non-empty name typed since the last fill is searched.
    if (txtSname->text().isEmpty() || !txtSname->isModified()) return;
    // The flag is cleared before searching, so a second editingFinished for the same text does
    // nothing.
    txtSname->setModified(false);
    Session& s = session();
    suite::clsCodeSearch local;
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    // A name is no code: the look-up searches the names and lets the user pick.
    const bool mode = std::exchange(search.SearchMode, true);
    QString text = txtSname->text();
    const suite::clsCodeSearch::OwnWords quiet(search);
    const bool found = search.SearchListing(text, suite::ListDoctors);
    search.SearchMode = mode;
    if (found) {
        showDoctor(search.DoctorRecord);
        return;
    }
    // A failed or cancelled name search empties the code and the other names, so the typed name
    // cannot be saved with an earlier doctor's code.
    foundCode_.clear();
    txtCode->clear();
    txtFname->clear();
    txtMname->clear();
    if (!search.Cancelled) lookup::SayNotOnFile(QStringLiteral("Doctor"), txtSname->text());
}

void frmDefaultRadio::cmdOk_Click() {
    // A last name typed but not yet validated is searched first, which may replace or empty the
    // code.
    txtSname_Validate();
    // A code typed without Enter is looked up now: the names beside it are
    // still those of the doctor shown before.
    const QString code = platform::Trim(txtCode->text());
    // Example: the boxes show D01 and the user types D02 without pressing Enter. D02 differs from
    // foundCode_, so it is looked up now, and a miss stops the save after the not-on-file message.
    if (!code.isEmpty() && code != foundCode_ && !lookUpCode()) return;
    // An empty code box, or a code that is still not the found one, is refused.
    if (foundCode_.isEmpty() || platform::Trim(txtCode->text()) != foundCode_) {
        ui::MsgBox(QStringLiteral("Please select a radiologist on file."), ui::vbInformation);
        txtSname->setFocus();
        return;
    }
    QString acting;
    // If the user declines confirmation, nothing is stored and the window stays open.
    if (!security::ConfirmProtectedAction(&acting)) return;
    Session& s = session();
    SaveDefaultRadiologist(s.CurrentRevenueID, txtCode->text(), txtSname->text(), txtFname->text(), txtMname->text(),
                           acting, s.CurrentDeptForm);
    common::LogActivity(QStringLiteral("Click Save; "));
    s.DefaultRadiologistCode = platform::Trim(txtCode->text());
    // The session's name is first name, one space, last name, each trimmed; for example, "Juan
    // Cruz".
    s.DefaultRadiologistName = platform::Trim(txtFname->text()) + QLatin1Char(' ') + platform::Trim(txtSname->text());
    // The window closes only after a successful save.
    unloadForm();
}

void frmDefaultRadio::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Close Default Radiologist form; "));
    unloadForm();
}

} // namespace setup
