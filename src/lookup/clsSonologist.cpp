/*
 * Validates a sonologist through DoctorLookup's Run with the sonologist procedure.
 */
#include "clsSonologist.h"

namespace lookup {

bool clsSonologist::Validate(const QString& c) {
    return Run({"spRadio_SearchSonologists", "1", "2", "0", "1", "Radiologists", "DoctorID"}, c);
}

} // namespace lookup
