#pragma once
// Resident doctors (spRadio_SearchResidentDoctor).
#include "DoctorLookup.h"

namespace lookup {

class clsResidentDoctors : public DoctorLookup {
public:
    bool Validate(const QString& Criteria);
};

} // namespace lookup
