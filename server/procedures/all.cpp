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
    registerOutpatientProcedures();
    registerChargingProcedures();
    registerResultProcedures();
    registerWorklistProcedures();
    registerPrintingProcedures();
    registerInpatientProcedures();
    registerAssessProcedures();
}

} // namespace server
