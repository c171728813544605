#pragma once
// The patient header every charging window shows above its lines: who is
// charged, for which visit, by which doctor and why. One class fills the
// window's boxes from a patient or admission look-up, and reads them back
// into a charge request's header for the save.
#include "ChargeRequest.h"

#include <QString>
#include <array>
#include <functional>

class QLineEdit;
class QWidget;

namespace charging {

// What a patient or admission look-up found for the header.
struct PatientFound {
    QString LastName, FirstName, MiddleName, HospNum, IdNum, RoomID, Age;
};

// The window's header boxes; a box the window does not have stays null.
struct PatientHeaderBoxes {
    QLineEdit *LastName = nullptr, *FirstName = nullptr, *MiddleName = nullptr;
    QLineEdit *HospNum = nullptr, *IdNum = nullptr, *RoomID = nullptr, *Age = nullptr;
    QLineEdit *DoctorID = nullptr, *DoctorName = nullptr, *Reason = nullptr;
    std::function<QString()> BriefHistory; // the history box's text (a line or a text box)
    std::array<QLineEdit*, 3> Emails{};
    QLineEdit* FileNumber = nullptr;
};

class PatientHeader {
public:
    explicit PatientHeader(PatientHeaderBoxes boxes) : b_(std::move(boxes)) {}
    // The header of a charging window: the boxes every such window names alike
    // (txtSname, txtFname, txtMname, txtAge, txtDoctorID, txtDoctor, txtReason,
    // txtEmailAdd_0 to _2) are found among its controls; `own` gives the boxes
    // the window names its own way (numbers, room, history, file number).
    PatientHeader(const QWidget& window, PatientHeaderBoxes own);

    // The patient found, into the name, number, visit, room and age boxes.
    void show(const PatientFound& p) const;
    // The request's header as the boxes hold it (the rest stays empty).
    ChargeHeader header() const;

private:
    PatientHeaderBoxes b_;
};

// The requesting doctor's code box of a charging window: Enter runs `enter`
// (the window's look-up, under its guarded action); every other key, zeros
// included, types as itself.
void DoctorCodeKeys(QLineEdit* code, std::function<void()> enter);

// The imaging reason is missing where the department requires it: the
// message (information icon, `title`) and the focus back in the reason box.
void SayNoReason(QLineEdit* reason, const QString& title = QStringLiteral("MESSAGE"));

} // namespace charging
