#pragma once
// The radiologist look-up of the search facade: the radiologist look-up with
// the dialog caption "Radiologists".
#include "DoctorLookup.h"

namespace lookup {

class clsInterpretation : public DoctorLookup {
public:
    bool Validate(const QString& Criteria);
    void setRevenueID(const QString& id) { revenueID_ = id; } // stored, not used
    QString SectionID; // stored, not used
    QString Code() const { return QString(); }
    QString Description() const { return QString(); }
    QString ExamCode() const { return QString(); }
    QString Normal() const { return QString(); }
    QString SectionName() const { return QString(); }

private:
    QString revenueID_;
};

} // namespace lookup
