#pragma once
// The found doctor of the doctor look-ups: four text properties that a
// successful look-up fills and a failed one leaves as they were.
#include "LookupProtocol.h"

#include <QString>

namespace lookup {

class DoctorLookup {
public:
    QString MiddleName, FirstName, LastName, DoctorID;

protected:
    // One look-up over a procedure "vizivedur..<proc> '<mode>','<text>'":
    // exact, count and list modes, the re-query mode after a pick, the dialog
    // caption and the field that fills DoctorID.
    struct Modes {
        const char* procedure;
        const char* exact;
        const char* count;
        const char* list;
        const char* requery;
        const char* caption;
        const char* idField;
    };
    bool Run(const Modes& m, const QString& criteria);
};

} // namespace lookup
