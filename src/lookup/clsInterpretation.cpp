/*
 * Runs the doctor look-up over spRadio_SearchRadiologists, filling DoctorID from its DoctorID
 * field.
 */
#include "clsInterpretation.h"

namespace lookup {

bool clsInterpretation::Validate(const QString& c) {
    return Run({"spRadio_SearchRadiologists", "1", "2", "0", "1", "Radiologists", "DoctorID"}, c);
}

} // namespace lookup
