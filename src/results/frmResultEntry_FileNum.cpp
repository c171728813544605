// The file-number frame of the result window: find a patient's number,
// propose the section's next number, and store it.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <common/ModFunc_Patient.h>
#include <lookup/clsRadioSearch.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>

namespace results {

void frmResultEntry::connectFileNumbers() {
    // Each click runs its handler inside Guarded. The member pointer is captured by value, so one
    // lambda serves all three buttons.
    auto guarded = [this](QPushButton* b, void (frmResultEntry::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    guarded(cmdFileNum, &frmResultEntry::cmdFileNum_Click);
    guarded(CmdNewFileNo, &frmResultEntry::CmdNewFileNo_Click);
    guarded(cmdOk, &frmResultEntry::cmdOk_Click);
}

void frmResultEntry::cmdFileNum_Click() {
    // The searcher is shared through the session. Its RevenueID is set to this window's section
    // before the listing and set again after it returns.
    lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
    searcher.RevenueID = propRevenueID;
    // The field is filled only when the listing succeeds and FileNum() gives a non-null result.
    if (searcher.PatientListing(txtSname->text(), 206, true) && searcher.FileNum()) {
        txtFileNo->setText(searcher.FileNum()->Code);
        txtFileNo->setFocus();
    }
    searcher.RevenueID = propRevenueID;
}

void frmResultEntry::CmdNewFileNo_Click() {
    const FileNumberSeries series = FileNumberSeriesOf(propRevenueID);
    // When the section has no series, the field is cleared. Generate_NewFileNo then sees it empty
    // and asks whether to try again.
    if (!series.found) {
        txtFileNo->clear();
    } else {
        // The counter is a 16-bit number: 32766 is the last one that can grow.
        bool ok = false;
        // Example: counter " 41 " trims to 41 and gives prefix + "42". A counter of "32767" or one
        // that is not a number throws before anything is shown.
        const int counter = platform::Trim(series.counter).toInt(&ok);
        if (!ok || counter > 32766 || counter < -32768)
            throw std::runtime_error(
                QStringLiteral("Overflow: the file-number counter \"%1\" of %2 cannot be increased.")
                    .arg(series.counter, propRevenueID)
                    .toStdString());
        QString number = series.prefix + QString::number(counter + 1);
        const Session& s = session();
        // The HMO prefix is prepended first and the Verbena prefix second. With prefix "R",
        // counter 41 and both cases true, the result is Verbena + HMO + "R42".
        if (common::IsHMOByClass(txtIDNum->text())) number = s.DeptSetup.HMOFileNum + number;
        if (common::IsVerbenaPatient(platform::Trim(txtAdmNo->text()))) number = s.DeptSetup.VerbenaFileNum + number;
        txtFileNo->setText(number);
        // Remembering the proposal lets cmdOk_Click advance the series only when the saved number
        // is this one.
        proposedFileNo_ = number;
    }
    Generate_NewFileNo();
}

void frmResultEntry::Generate_NewFileNo() {
    if (!platform::Trim(txtFileNo->text()).isEmpty()) {
        // A filled field turns off the new-number command and enables Save.
        CmdNewFileNo->setEnabled(false);
        cmdOk->setEnabled(true);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Confirmation")) == ui::vbYes) {
        // A Yes answer runs the proposal again, then locks the new-number command and moves focus
        // to the field.
        CmdNewFileNo_Click();
        CmdNewFileNo->setEnabled(false);
        cmdOk->setEnabled(true);
        txtFileNo->show();
        txtFileNo->setFocus();
    } else {
        ui::MsgBox(QStringLiteral("User cancelled the transaction!"));
        CmdNewFileNo->setEnabled(true);
        cmdOk->setEnabled(true);
    }
}

void frmResultEntry::cmdOk_Click() {
    const QString number = platform::Trim(txtFileNo->text());
    if (number.isEmpty()) {
        ui::MsgBox(QStringLiteral("No file number found!"));
        return;
    }
    // The number is stored for this patient only when no other patient of
    // the section holds it; the series advances only past a number it
    // proposed, in the same transaction as the store.
    const QString holder = FileNumberHolder(propRevenueID, number);
    // A number already held by this same hospital number may be stored again.
    if (!holder.isEmpty() && holder != platform::Trim(txtHospNo->text())) {
        ui::MsgBox(QStringLiteral("File number ") + number + QStringLiteral(" already belongs to hospital number ") +
                       holder + QStringLiteral("."),
                   ui::vbExclamation);
        return;
    }
    StoreFileNumber(propRevenueID, number, txtHospNo->text(), txtSname->text(), txtFname->text(), txtMname->text(),
                    !proposedFileNo_.isEmpty() && number == platform::Trim(proposedFileNo_));
    // Clearing the proposal stops a later save of the same number from advancing the series a
    // second time.
    proposedFileNo_.clear();
    ui::MsgBox(QStringLiteral("File Number Saved!"));
}

} // namespace results
