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

    // The patient found, into the name, number, visit, room and age boxes.
    void show(const PatientFound& p) const;
    // The request's header as the boxes hold it (the rest stays empty).
    ChargeHeader header() const;

private:
    PatientHeaderBoxes b_;
};

} // namespace charging
