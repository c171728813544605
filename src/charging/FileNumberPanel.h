#pragma once
// The file-number controls of a charging window: a box, "..." (pick from the
// section's list by last name), "*New" (propose the section's next number)
// and "Save" (store it for the patient). Both charging windows drive one
// panel; they differ only in the codes put in front of a proposed number.
// Database errors are db::Error (the window's guarded action reports them).
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

namespace charging {

struct FileNumberControls {
    QLineEdit* box = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* saveButton = nullptr;
    QLineEdit* hospNum = nullptr;
    QLineEdit* lastName = nullptr;
    QLineEdit* firstName = nullptr;
    QLineEdit* middleName = nullptr;
};

class FileNumberPanel {
public:
    // `leadingCodes` gives the codes put in front of a proposed number.
    FileNumberPanel(FileNumberControls controls, std::function<QString()> leadingCodes);

    // Leaving the box: a number stored for another patient is either
    // replaced by the computer-generated number or cleared, as the user answers.
    void Validate();
    // "...": the section's numbers listed by the last-name box.
    void Pick();
    // "*New": the section's next number (the counter moves only on Save).
    void Generate();
    // "Save": stores the number for the patient and moves the section's
    // counter on, in one transaction; refuses an empty box and a number
    // that another patient of the section holds.
    void Store();

private:
    // Whether the number is free for the patient; asks otherwise (see Validate).
    bool acceptOwner(const QString& number);
    void proposeNext();
    void confirmNew();

    FileNumberControls c_;
    std::function<QString()> leadingCodes_;
    bool validating_ = false;
};

} // namespace charging
