/*
 * Drives a window's file-number box: checking a typed number against its owner, picking one from a
 * patient search, proposing the next number of the section's series and storing it. acceptOwner is
 * shared by Validate and Store; proposeNext is shared by Generate and confirmNew. The validating_
 * flag stops Validate from re-entering while its question box holds the focus.
 */
#include "FileNumberPanel.h"

#include "FileNumbers.h"

#include <lookup/clsRadioSearch.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>

namespace charging {

namespace {
QString trimmed(const QLineEdit* box) { return box ? platform::Trim(box->text()) : QString(); }
} // namespace

FileNumberPanel::FileNumberPanel(FileNumberControls controls, std::function<QString()> leadingCodes)
    : c_(controls), leadingCodes_(std::move(leadingCodes)) {}

// True when the number is unused or already the hospital number's in the box. Otherwise the user
// is asked: yes puts a computer-generated number in the box, no clears it, and both return false,
// so Store stops even when a replacement was put in.
bool FileNumberPanel::acceptOwner(const QString& number) {
    const FileNumberOwner owner = FindFileNumber(session().CurrentRevenueID, number);
    if (!owner.found || owner.HospNum == trimmed(c_.hospNum)) return true;
    const QString question = QStringLiteral("The File Num. ") + number + QStringLiteral(" is assigned to ") +
                             owner.LastName + QStringLiteral(", ") + owner.FirstName + QStringLiteral(" ") +
                             owner.MiddleName + QStringLiteral(". Do you want to use a computer generated number?");
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
        c_.box->setText(ComputerGeneratedFileNumber(owner));
    else c_.box->clear();
    return false;
}

void FileNumberPanel::Validate() {
    if (validating_) return; // the question itself takes the focus away
    validating_ = true;
    // The guard's destructor clears the flag on every return, the early return for an empty box
    // included.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{validating_};
    const QString number = trimmed(c_.box);
    if (number.isEmpty()) return;
    acceptOwner(number);
}

void FileNumberPanel::Pick() {
    lookup::clsRadioSearch searcher;
    searcher.RevenueID = session().CurrentRevenueID;
    // The box is filled only when the search succeeds and yields a file number.
    if (searcher.PatientListing(c_.lastName->text(), 206, 1) && searcher.FileNum()) {
        c_.box->setText(searcher.FileNum()->Code);
        c_.box->setFocus();
    }
}

void FileNumberPanel::proposeNext() {
    // Codes go in front only of a number the series gave: a section without
    // a series leaves the box empty.
    const QString next = NextNumberOfSeries(session().CurrentRevenueID);
    c_.box->setText(next.isEmpty() ? next : leadingCodes_() + next);
}

void FileNumberPanel::Generate() {
    proposeNext();
    confirmNew();
}

// Keeps asking while the box is empty: no ends with the cancellation message and both buttons
// enabled; yes with a proposed number disables New and focuses the box; a series that gives
// nothing asks again. A box already filled skips the loop and enables both buttons.
void FileNumberPanel::confirmNew() {
    while (trimmed(c_.box).isEmpty()) {
        if (ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                       QStringLiteral("Confirmation")) != ui::vbYes) {
            ui::MsgBox(QStringLiteral("User cancelled the transaction!"));
            c_.newButton->setEnabled(true);
            c_.saveButton->setEnabled(true);
            return;
        }
        proposeNext();
        if (!trimmed(c_.box).isEmpty()) {
            c_.newButton->setEnabled(false);
            c_.saveButton->setEnabled(true);
            c_.box->show();
            c_.box->setFocus();
            return;
        }
    }
    c_.newButton->setEnabled(true);
    c_.saveButton->setEnabled(true);
}

void FileNumberPanel::Store() {
    const QString number = trimmed(c_.box);
    if (number.isEmpty()) {
        ui::MsgBox(QStringLiteral("No file number found!"));
        return;
    }
    // Another workstation may have stored the same proposal meanwhile.
    if (!acceptOwner(number)) return;
    // The number is stored only after the owner check passes at storing time, and the section's
    // series is advanced with it.
    StoreFileNumberAndAdvance(session().CurrentRevenueID, number, c_.hospNum->text(), c_.lastName->text(),
                              c_.firstName->text(), c_.middleName->text());
    ui::MsgBox(QStringLiteral("File Number Saved!"));
}

} // namespace charging
