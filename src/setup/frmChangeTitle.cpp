/*
 * Edits the two texts stored for a doctor tagged as a reader. A look-up by code goes through the
 * session's code search, and then the texts are read for whatever code the box holds. loadedCode_,
 * oldTitle_ and oldExtension_ record which reader is loaded and what the texts were, so Save can
 * write them and audit the change. Save is enabled only while a loaded reader's code is unchanged
 * in the box: typing in the code box, a failed read or a failed save all disable it.
 */
#include "frmChangeTitle.h"

#include "DoctorQueries.h"

#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

frmChangeTitle::frmChangeTitle()
    : Form(QStringLiteral("frmChangeTitle"), QStringLiteral("Doctor's Title and Position")) {
    // Unload-on-close makes closing the window discard the loaded reader.
    setUnloadOnClose(true);
}

void frmChangeTitle::Show() {
    // If the window is still loaded after the modal run, it is unloaded here.
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

void frmChangeTitle::build() {
    auto* layout = new QVBoxLayout(this);
    auto* search = ui::make<QGroupBox>(this, QStringLiteral("fraSearch"), QStringLiteral("Search Doctor"));
    auto* sl = new QHBoxLayout(search);
    txtDoctorID = ui::make<QLineEdit>(search, QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(100);
    txtDoctor = ui::make<QLineEdit>(search, QStringLiteral("txtDoctor"));
    txtDoctor->setReadOnly(true);
    cmdDoctor = ui::make<QPushButton>(search, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    sl->addWidget(txtDoctorID);
    sl->addWidget(txtDoctor, 1);
    sl->addWidget(cmdDoctor);
    layout->addWidget(search);
    // The two group boxes are built from the table, and each tuple's pointer receives its line
    // edit, filling txtTitle and Text1.
    for (auto [frame, caption, name, box] : {std::tuple{"fraTitle", "DOCTOR TITLE", "txtTitle", &txtTitle},
                                             std::tuple{"fraExtension", "DOCTOR EXTENSION", "Text1", &Text1}}) {
        auto* f = ui::make<QGroupBox>(this, QLatin1String(frame), QString::fromLatin1(caption));
        *box = ui::make<QLineEdit>(f, QLatin1String(name));
        (new QHBoxLayout(f))->addWidget(*box);
        layout->addWidget(f);
    }
    cmbSave = ui::make<QPushButton>(this, QStringLiteral("cmbSave"), QStringLiteral("&Save"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmbSave);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    onClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    ui::onEnter(txtDoctorID, [this] { action([this] { cmdDoctor_Click(); }); });
    onClick(cmbSave, [this] { cmbSave_Click(); });
    // The texts shown belong to the reader looked up: another code must be looked up first.
    connect(txtDoctorID, &QLineEdit::textEdited, this, [this] { cmbSave->setEnabled(false); });
}

// Save starts disabled until a look-up loads a reader.
void frmChangeTitle::Form_Load() { cmbSave->setEnabled(false); }

void frmChangeTitle::cmdDoctor_Click() {
    Session& s = session();
    suite::clsCodeSearch local;
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    // The code is trimmed and backticked before the search.
    QString code = platform::Backticked(platform::Trim(txtDoctorID->text()));
    // On a match the box is replaced by the doctor's result code, and the name is shown as "Last,
    // First Middle".
    if (search.SearchListing(code, suite::ListDoctors)) {
        const suite::DoctorRecordType& d = search.DoctorRecord;
        txtDoctorID->setText(d.ResultCode);
        txtDoctor->setText(d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    }
    // The texts are read for the code now in the box even when the search failed or was cancelled,
    // so an exact code typed by hand still loads.
    const QString shown = platform::Backticked(txtDoctorID->text());
    const std::optional<ReaderTitle> t = ReadReaderTitle(shown);
    // With no reader row, Save is disabled and loadedCode_ is cleared, so no earlier reader can be
    // written.
    if (!t) {
        cmbSave->setEnabled(false);
        loadedCode_.clear();
        return;
    }
    txtTitle->setText(platform::Unbackticked(t->position));
    Text1->setText(platform::Unbackticked(t->title));
    // The texts as shown, with backticks removed, are kept for the audit's "From" part.
    oldTitle_ = txtTitle->text();
    oldExtension_ = Text1->text();
    loadedCode_ = shown;
    cmbSave->setEnabled(true);
}

void frmChangeTitle::cmbSave_Click() {
    // Save does nothing unless a look-up has loaded a reader.
    if (loadedCode_.isEmpty()) return;
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    // The audit text names the doctor shown, with the old and new title and extension.
    const QString audit = QStringLiteral("Change Doctor`s Title ") + txtDoctor->text() + QStringLiteral(" From ") +
                          oldTitle_ + QStringLiteral(" To ") + txtTitle->text() +
                          QStringLiteral(" And Doctors Extension Name From ") + oldExtension_ + QStringLiteral(" to ") +
                          Text1->text() + QLatin1Char(' ');
    // When the store fails, Save is disabled and loadedCode_ is cleared, so the user must look the
    // reader up again before retrying.
    if (!SaveReaderTitle(loadedCode_, {platform::Backticked(txtTitle->text()), platform::Backticked(Text1->text())},
                         acting, session().CurrentDeptForm, platform::Backticked(audit))) {
        cmbSave->setEnabled(false);
        loadedCode_.clear();
        return;
    }
    ui::MsgBox(QStringLiteral("Done."));
    // After a successful save every box and recorded value is cleared, leaving the window ready
    // for the next look-up.
    for (QLineEdit* b : {txtDoctorID, txtDoctor, txtTitle, Text1}) b->clear();
    oldTitle_.clear();
    oldExtension_.clear();
    loadedCode_.clear();
    cmbSave->setEnabled(false);
}

} // namespace setup
