#pragma once
// Nuclear-medicine physicians and technologists (spRadio_SearchNucMed).
#include "DoctorLookup.h"

namespace lookup {

class clsNucmed : public DoctorLookup {
public:
    bool Validate(const QString& Criteria);
    // DoctorID takes the technologist's Employeeid.
    bool ValidateNucTech(const QString& Criteria);
};

} // namespace lookup
