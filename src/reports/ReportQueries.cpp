/*
 * Builds deferred work-table fills for the report dialogs. Each public function names the work
 * table that a procedure writes and wraps the call of that procedure, with its arguments, in a
 * closure. Building a fill sends nothing to the database. The procedure runs only when the closure
 * is invoked, using the arguments captured by copy when the fill was made.
 */
#include "ReportQueries.h"

#include <db/db.h>

namespace reports {

namespace {
// The rows a procedure writes into one work table.
report::WorkRowsFill procedureRows(const QString& table, const QString& procedure, const QStringList& args) {
    // The lambda copies the procedure name and argument list, so the fill stays usable after the
    // caller's strings are gone. The first member is built from the single table name.
    return {{table}, [procedure, args] { db::call(procedure, args); }};
}
} // namespace

// Arguments go in the order start, user, end. This is not the order of the parameter list's own
// reading.
report::WorkRowsFill DailyWasteRows(const QString& startDate, const QString& userCode, const QString& endDate) {
    return procedureRows(QStringLiteral("tbRadioDailyWaste"), QStringLiteral("spRadio_InOutDailyRep_Waste"),
                         {startDate, userCode, endDate});
}

report::WorkRowsFill DailyCensusRows(const QString& patientType, const QString& gtype, const QString& date,
                                     const QString& userCode) {
    // Only a patient type of exactly "I" picks the daily in-patient procedure. "O", "A", an empty
    // text or anything else goes to the out-patient one.
    return procedureRows(QStringLiteral("tbRadioDailyCensus"),
                         patientType == QLatin1String("I") ? QStringLiteral("VIZIVEDUR..spRadio_DailyIn")
                                                           : QStringLiteral("VIZIVEDUR..spRadio_DailyOut"),
                         {gtype, date, userCode});
}

report::WorkRowsFill MonthlyCensusRows(const QString& patientType, const QString& gtype, const QString& startDate,
                                       const QString& endDate, const QString& userCode) {
    // As in the daily census, only "I" selects the in-patient procedure. Both variants write the
    // same tbRadioDailyCensus table.
    return procedureRows(QStringLiteral("tbRadioDailyCensus"),
                         patientType == QLatin1String("I") ? QStringLiteral("VIZIVEDUR..spRadio_MonthlyIn")
                                                           : QStringLiteral("VIZIVEDUR..spRadio_MonthlyOut"),
                         {gtype, startDate, endDate, userCode});
}

report::WorkRowsFill FilmConsumptionRows(const QString& date, const QString& userCode) {
    // Shares tbRadioDailyWaste with DailyWasteRows but takes a single date and no end date.
    return procedureRows(QStringLiteral("tbRadioDailyWaste"), QStringLiteral("VIZIVEDUR..spRadio_InOutDailyRep"),
                         {date, userCode});
}

report::WorkRowsFill DailyDischargeRows(const QString& date) {
    return procedureRows(QStringLiteral("tbAdmCensus"), QStringLiteral("patient_data..sp_Adm_DailyDischarges"), {date});
}

report::WorkRowsFill InPatientCensusRows(bool byStation, const QString& day) {
    // The second procedure argument is always an empty string. Only the day varies.
    return procedureRows(QStringLiteral("tbAdmCensus"),
                         byStation ? QStringLiteral("Patient_Data..sp_adm_censusbystation")
                                   : QStringLiteral("Patient_Data..sp_adm_censusallpatient"),
                         {day, QString()});
}

} // namespace reports
