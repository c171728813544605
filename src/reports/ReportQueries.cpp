#include "ReportQueries.h"

#include <db/db.h>

namespace reports {

void PrepareDailyWaste(const QString& startDate, const QString& userCode, const QString& endDate) {
    db::call(QStringLiteral("spRadio_InOutDailyRep_Waste"), {startDate, userCode, endDate});
}

void PrepareDailyCensus(const QString& patientType, const QString& gtype, const QString& date,
                        const QString& userCode) {
    db::call(patientType == QLatin1String("I") ? QStringLiteral("VIZIVEDUR..spRadio_DailyIn")
                                               : QStringLiteral("VIZIVEDUR..spRadio_DailyOut"),
             {gtype, date, userCode});
}

void PrepareMonthlyCensus(const QString& patientType, const QString& gtype, const QString& startDate,
                          const QString& endDate, const QString& userCode) {
    db::call(patientType == QLatin1String("I") ? QStringLiteral("VIZIVEDUR..spRadio_MonthlyIn")
                                               : QStringLiteral("VIZIVEDUR..spRadio_MonthlyOut"),
             {gtype, startDate, endDate, userCode});
}

void PrepareFilmConsumption(const QString& date, const QString& userCode) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_InOutDailyRep"), {date, userCode});
}

void PrepareDailyDischarges(const QString& date) {
    db::call(QStringLiteral("patient_data..sp_Adm_DailyDischarges"), {date});
}

void PrepareInPatientCensus(bool byStation, const QString& day) {
    db::call(byStation ? QStringLiteral("Patient_Data..sp_adm_censusbystation")
                       : QStringLiteral("Patient_Data..sp_adm_censusallpatient"),
             {day, QString()});
}

} // namespace reports
