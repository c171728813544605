#pragma once
// The requesting-doctor look-up of the request windows' doctor-code boxes.
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace suite {
class clsCodeSearch;
struct DoctorRecordType;
}

namespace lookup {

// Looks the doctor of a code box up through the code-search library, with
// its pick list: the box's text is trimmed, and "0" (the code of a doctor
// who is not on file) names no doctor, so the list of all doctors opens as
// for an empty box. True when a doctor was found or picked; the library's
// DoctorRecord then holds him.
bool SearchDoctorOfCodeBox(suite::clsCodeSearch& search, const QString& boxText);

// A request window's requesting doctor: its code box and its name box,
// always one doctor's. A code typed clears the name beside it; a look-up
// that finds a doctor shows him in both boxes, in the window's own form of
// the name; one that finds nothing, or is given up, shows again the doctor
// the boxes held before the code was typed, code and name. What the window
// puts into the boxes itself (a patient's doctor, a handed-over request's)
// is the doctor held.
class DoctorBoxes : public QObject {
public:
    // The name box's text for a doctor found.
    using NameForm = std::function<QString(const suite::DoctorRecordType&)>;
    // "LAST, FIRST MIDDLE", the form of the request windows.
    static QString LastFirstMiddle(const suite::DoctorRecordType& d);

    DoctorBoxes(QLineEdit* code, QLineEdit* name, NameForm form = LastFirstMiddle);

    // Looks the code box's doctor up (SearchDoctorOfCodeBox) and shows the
    // outcome as above; true when a doctor was found.
    bool LookUp(suite::clsCodeSearch& search);
    // The same for a look-up the window ran itself (`found`: it ended with
    // the search's DoctorRecord).
    bool Take(const suite::clsCodeSearch& search, bool found);
    // The typed code stands as typed: the outside doctor's "0", whose name
    // is typed next into the name box.
    void KeepTypedCode();

private:
    void showHeld();
    void show(const QString& code, const QString& name);

    QLineEdit *code_, *name_;
    NameForm form_;
    QString heldCode_, heldName_;
    bool typedOver_ = false; // the code box holds a code typed since
    bool editing_ = false; // a user's edit of the code box is under way
};

// Tells the user that a code look-up found nothing for the typed text
// ("Account A-100 not found on file."; "No account on file." for an empty
// box), so that a look-up never ends without an answer.
void SayNotOnFile(const QString& what, const QString& text);

} // namespace lookup
