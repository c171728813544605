#pragma once
// Radiologists, resident doctors, cardiologists and vascular doctors by code
// or a part of the name (spRadio_SearchRadiologists).
#include "DoctorLookup.h"

namespace lookup {

class clsRadiologist : public DoctorLookup {
public:
    bool Validate(const QString& Criteria);
    // Re-reads a picked resident with the exact mode, so that the resident
    // picked is the one returned (the list mode would match codes that only
    // start with the picked one).
    bool ValidateResident(const QString& Criteria);
    bool ValidateCardio(const QString& Criteria);
    bool ValidateVascular(const QString& Criteria);
};

} // namespace lookup
