/*
 * Declares one parameterless registration function per area, each binding that area's procedure
 * names to their handlers through db::procedures::add, or addStream for handlers that return a row
 * stream.
 */
#pragma once
// One registration function per area of server procedures; all.cpp calls each.
namespace server {
void registerSessionProcedures();
void registerBackgroundProcedures();
void registerCommonProcedures();
// Registers spBuild_LogUserUpdate and the streamed spRadio_ReportUserLogs.
void registerReportProcedures();
// Registers every report family as a stream, except spRadio_InOutDailyRep_Waste, which returns a
// recordset.
void registerReportFamilyProcedures();
void registerShellProcedures();
void registerRightsProcedures();
void registerLookupProcedures();
void registerOutpatientProcedures();
void registerChargingProcedures();
void registerResultProcedures();
void registerWorklistProcedures();
void registerPrintingProcedures();
void registerInpatientProcedures();
void registerAssessProcedures();
void registerSetupProcedures();
void registerExamSetupProcedures();
void registerSectionTableProcedures();
void registerFilmProcedures();
void registerIntakeProcedures();
void registerWalkInProcedures();
void registerLedgerProcedures();
void registerDischargeProcedures();
void registerAppointmentProcedures();
void registerCashPatientProcedures();
void registerDailyReportProcedures();
void registerBillingProcedures();
void registerSupplyRequestProcedures();
// Registers spGlobal_BilledPatients, Lab_GetAge and sp_Pars_UpdateReceivableOtherInfo.
void registerReceivableProcedures();
} // namespace server
