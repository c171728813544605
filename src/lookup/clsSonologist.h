#pragma once
// Sonologists (spRadio_SearchSonologists).
#include "DoctorLookup.h"

namespace lookup {

class clsSonologist : public DoctorLookup {
public:
    bool Validate(const QString& Criteria);
};

} // namespace lookup
