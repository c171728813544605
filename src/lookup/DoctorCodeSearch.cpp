#include "DoctorCodeSearch.h"

#include <platform/convert.h>
#include <platform/uihost.h>
#include <suite/clsCodeSearch.h>

#include <QLineEdit>

#include <utility>

namespace lookup {

bool SearchDoctorOfCodeBox(suite::clsCodeSearch& search, const QString& boxText) {
    QString code = platform::Trim(boxText);
    if (code == QLatin1String("0")) code.clear();
    search.SearchMode = true;
    return search.SearchListing(code, suite::ListDoctors);
}

QString DoctorBoxes::LastFirstMiddle(const suite::DoctorRecordType& d) {
    return d.LastName + QStringLiteral(", ") + d.FirstName + QStringLiteral(" ") + d.MiddleName;
}

DoctorBoxes::DoctorBoxes(QLineEdit* code, QLineEdit* name, NameForm form)
    : QObject(code), code_(code), name_(name), form_(std::move(form)), heldCode_(code->text()),
      heldName_(name->text()) {
    // Only the window's own texts are the doctor held: a code typed stands
    // apart until the window sets the box again (a look-up's outcome, a
    // patient's doctor, a cleared window). An edit of the user comes as
    // textEdited, then textChanged; the window's setText and clear as
    // textChanged alone. The name goes with the code: the window's, or the
    // outside doctor's typed after the code was kept.
    connect(code_, &QLineEdit::textEdited, this, [this] {
        typedOver_ = editing_ = true;
        name_->clear();
    });
    connect(code_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (std::exchange(editing_, false)) return;
        typedOver_ = false;
        heldCode_ = text;
    });
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!typedOver_) heldName_ = text;
    });
}

bool DoctorBoxes::LookUp(suite::clsCodeSearch& search) {
    return Take(search, SearchDoctorOfCodeBox(search, code_->text()));
}

bool DoctorBoxes::Take(const suite::clsCodeSearch& search, bool found) {
    if (!found) {
        showHeld();
        return false;
    }
    show(search.DoctorRecord.ResultCode, form_(search.DoctorRecord));
    return true;
}

void DoctorBoxes::KeepTypedCode() {
    typedOver_ = false;
    heldCode_ = code_->text();
    heldName_ = name_->text();
}

void DoctorBoxes::showHeld() { show(heldCode_, heldName_); }

// A code typed the same as the one shown changes no text: the doctor shown
// is held all the same.
void DoctorBoxes::show(const QString& code, const QString& name) {
    const QString c = code, n = name;
    code_->setText(c);
    typedOver_ = false;
    heldCode_ = c;
    name_->setText(n);
    heldName_ = n;
}

void SayNotOnFile(const QString& what, const QString& text) {
    const QString typed = platform::Trim(text);
    ui::MsgBox(typed.isEmpty() ? QStringLiteral("No %1 on file.").arg(what.toLower())
                               : QStringLiteral("%1 %2 not found on file.").arg(what, typed),
               ui::vbInformation);
}

} // namespace lookup
