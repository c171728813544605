#include "PatientHeader.h"

#include <QLineEdit>

namespace charging {

namespace {
void put(QLineEdit* box, const QString& text) {
    if (box) box->setText(text);
}
QString textOf(const QLineEdit* box) { return box ? box->text() : QString(); }
} // namespace

void PatientHeader::show(const PatientFound& p) const {
    put(b_.LastName, p.LastName);
    put(b_.FirstName, p.FirstName);
    put(b_.MiddleName, p.MiddleName);
    put(b_.HospNum, p.HospNum);
    put(b_.IdNum, p.IdNum);
    put(b_.RoomID, p.RoomID);
    put(b_.Age, p.Age);
}

ChargeHeader PatientHeader::header() const {
    ChargeHeader h;
    h.LastName = textOf(b_.LastName);
    h.FirstName = textOf(b_.FirstName);
    h.MiddleName = textOf(b_.MiddleName);
    h.HospNum = textOf(b_.HospNum);
    h.IdNum = textOf(b_.IdNum);
    h.RoomID = textOf(b_.RoomID);
    h.DoctorID = textOf(b_.DoctorID);
    h.DoctorName = textOf(b_.DoctorName);
    h.Reason = textOf(b_.Reason);
    if (b_.BriefHistory) h.BriefHistory = b_.BriefHistory();
    for (int i = 0; i < 3; ++i) h.Emails[i] = textOf(b_.Emails[i]);
    h.FileNumber = textOf(b_.FileNumber);
    return h;
}

} // namespace charging
