#include "frmRadiologist.h"

#include "DoctorQueries.h"

#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace setup {

frmRadiologist::frmRadiologist() : Form(QStringLiteral("frmRadiologist"), QStringLiteral("Tag Doctor as")) {
    setUnloadOnClose(true);
}

void frmRadiologist::Show() {
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

void frmRadiologist::build() {
    auto* g = new QGridLayout;
    int row = 0;
    for (auto [label, name, box] : {std::tuple{"Doctor's Code : ", "txtDoctorID", &txtDoctorID},
                                    std::tuple{"Doctor's Name :", "txtDoctorName", &txtDoctorName},
                                    std::tuple{"LogIn ID : ", "txtEmployeeCode", &txtEmployeeCode}}) {
        *box = ui::make<QLineEdit>(this, QLatin1String(name));
        g->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        g->addWidget(*box, row++, 1);
    }
    const char* tags[] = {"&Reader/Interventionist", "R&esident/Typist"};
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        chkRadiologist[i] = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("chkRadiologist"), i),
                                                   QString::fromLatin1(tags[i]));
        // One group, none chosen until a doctor's tags are shown or the user chooses.
        chkRadiologist[i]->setAutoExclusive(false);
        options->addWidget(chkRadiologist[i]);
        on(chkRadiologist[i], &QRadioButton::clicked, [this, i] { chooseTag(i); });
    }
    cmdTagRad = ui::make<QPushButton>(this, QStringLiteral("cmdTagRad"), QStringLiteral("Update"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTagRad);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(options);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    ui::onEnter(txtDoctorID, [this] { action([this] { LookUpDoctor(); }); });
    onClick(cmdTagRad, [this] { cmdTagRad_Click(); });
    onClick(cmdCancel, [this] { unloadForm(); });
}

// A click makes the clicked tag the doctor's one tag.
void frmRadiologist::chooseTag(int index) {
    chkRadiologist[index]->setChecked(true);
    chkRadiologist[1 - index]->setChecked(false);
}

// The stored login is shown as it is; a doctor without one shows an empty box.
void frmRadiologist::LookUpDoctor() {
    Session& s = session();
    suite::clsCodeSearch local;
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    QString code = platform::Backticked(txtDoctorID->text());
    if (search.SearchListing(code, suite::ListDoctors)) {
        const suite::DoctorRecordType& d = search.DoctorRecord;
        txtDoctorID->setText(d.ResultCode);
        txtDoctorName->setText(d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName);
        cmdTagRad->setFocus();
    }
    if (platform::Trim(txtDoctorID->text()).isEmpty() || platform::Trim(txtDoctorName->text()).isEmpty()) return;
    const QString shown = platform::Backticked(txtDoctorID->text());
    const std::optional<DoctorTags> tags = ReadDoctorTags(shown);
    if (!tags) return;
    txtEmployeeCode->setText(tags->userID);
    // Both stored tags show as they are: a doctor who is both reader and
    // resident shows both options chosen, so an Update that touches neither
    // keeps both.
    chkRadiologist[0]->setChecked(tags->radiologist);
    chkRadiologist[1]->setChecked(tags->resident);
    loadedCode_ = shown;
}

// The tags go to the doctor whose tags are shown: a code typed after the
// look-up must be looked up first.
void frmRadiologist::cmdTagRad_Click() {
    const QString code = platform::Backticked(platform::Trim(txtDoctorID->text()));
    if (code.isEmpty() || code != loadedCode_) {
        ui::MsgBox(QStringLiteral("No doctor is selected. \nInput Doctor's Code in text area and "
                                  "press Enter to search."));
        return;
    }
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    const DoctorTags tags{platform::Backticked(txtEmployeeCode->text()), chkRadiologist[0]->isChecked(),
                          chkRadiologist[1]->isChecked()};
    if (SaveDoctorTags(loadedCode_, tags) != 1) {
        loadedCode_.clear();
        ui::MsgBox(QStringLiteral("No doctor is selected. \nInput Doctor's Code in text area and "
                                  "press Enter to search."));
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbInformation);
}

} // namespace setup
