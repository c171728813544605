#include <server/database.h>
#include "registrations.h"

namespace server {

void registerProcedures() {
    static bool done = false;
    if (done) return;
    done = true;
    registerSessionProcedures();
    registerBackgroundProcedures();
    registerCommonProcedures();
    registerReportProcedures();
    registerShellProcedures();
    registerRightsProcedures();
    registerLookupProcedures();
    registerWorklistProcedures();
    registerResultProcedures();
}

} // namespace server
