/*
 * Both look-ups use spRadio_SearchNucMed. The technologist one uses modes 8, 7, 9 and 8 and fills
 * DoctorID from Employeeid.
 */
#include "clsNucmed.h"

namespace lookup {

bool clsNucmed::Validate(const QString& c) {
    return Run({"spRadio_SearchNucMed", "1", "2", "0", "1", "Doctors", "DoctorID"}, c);
}
bool clsNucmed::ValidateNucTech(const QString& c) {
    return Run({"spRadio_SearchNucMed", "8", "7", "9", "8", "Doctors", "Employeeid"}, c);
}

} // namespace lookup
