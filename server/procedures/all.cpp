/*
 * Fills the procedure table with every server procedure group, once per process unless
 * registerProceduresAfresh clears the table and the guard flag and registers the same groups
 * again.
 */
#include <server/database.h>
#include "registrations.h"

#include <db/procedures.h>

namespace server {

namespace {
// True from the start of the first registerProcedures call; it is not reset when a group throws,
// so a later call does not register again.
bool g_registered = false;
}

void registerProceduresAfresh() {
    db::procedures::clear();
    g_registered = false;
    registerProcedures();
}

void registerProcedures() {
    if (g_registered) return;
    // Set before the groups run, so a call made from inside a group returns at once.
    g_registered = true;
    registerSessionProcedures();
    registerBackgroundProcedures();
    registerCommonProcedures();
    registerReportProcedures();
    registerReportFamilyProcedures();
    registerShellProcedures();
    registerRightsProcedures();
    registerLookupProcedures();
    registerOutpatientProcedures();
    registerChargingProcedures();
    registerExamSetupProcedures(); // the full build-supplies procedure, before the results' reading one
    registerResultProcedures();
    registerWorklistProcedures();
    registerPrintingProcedures();
    registerInpatientProcedures();
    registerAssessProcedures();
    registerSetupProcedures();
    registerSectionTableProcedures();
    registerFilmProcedures();
    registerIntakeProcedures();
    registerWalkInProcedures();
    registerLedgerProcedures();
    registerDischargeProcedures();
    registerAppointmentProcedures();
    registerCashPatientProcedures();
    registerDailyReportProcedures();
    registerBillingProcedures();
    registerSupplyRequestProcedures();
    registerReceivableProcedures();
}

} // namespace server
