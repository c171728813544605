/*
 * Each method calls DoctorLookup's Run with the same procedure and its own four mode strings, list
 * caption and key column, so the four doctor kinds differ only in those arguments.
 */
#include "clsRadiologist.h"

namespace lookup {

bool clsRadiologist::Validate(const QString& c) {
    return Run({"spRadio_SearchRadiologists", "1", "2", "0", "1", "Doctors", "DoctorID"}, c);
}
bool clsRadiologist::ValidateResident(const QString& c) {
    return Run({"spRadio_SearchRadiologists", "4", "6", "5", "4", "Resident Doctors", "DoctorID"}, c);
}
bool clsRadiologist::ValidateCardio(const QString& c) {
    return Run({"spRadio_SearchRadiologists", "8", "9", "7", "8", "Doctors", "DoctorID"}, c);
}
bool clsRadiologist::ValidateVascular(const QString& c) {
    return Run({"spRadio_SearchRadiologists", "11", "12", "10", "11", "Doctors", "DoctorID"}, c);
}

} // namespace lookup
