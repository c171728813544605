/*
 * Validates a resident doctor through DoctorLookup's Run with the resident-doctor procedure.
 */
#include "clsResidentDoctors.h"

namespace lookup {

bool clsResidentDoctors::Validate(const QString& c) {
    return Run({"spRadio_SearchResidentDoctor", "1", "2", "0", "1", "Resident Doctors", "DoctorID"}, c);
}

} // namespace lookup
