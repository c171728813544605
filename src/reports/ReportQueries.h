#pragma once
// Statements the report dialogs send themselves (the templates read their
// own rows through the report procedures of server/procedures/reports.cpp).
#include <report/Report.h>

#include <QString>

namespace reports {

// The work rows below are kept under the user's code, which one user's
// other workstation shares: each is the fill of the report that reads them
// (report::Report::fillFirst), run with the report's reading.

// The user's daily waste rows (films wasted, requests without a verified
// result) for the days, read by RadioDaily.rpt and
// RadioCanceledRequests.rpt. Dates "mm/dd/yyyy".
report::WorkRowsFill DailyWasteRows(const QString& startDate, const QString& userCode, const QString& endDate);

// The census work rows of the user: the in-patient ("I") or out-patient
// ("O") requests of the section (section number) of one day, or of the days
// (the monthly census), read by the census templates. Dates "mm/dd/yyyy".
report::WorkRowsFill DailyCensusRows(const QString& patientType, const QString& gtype, const QString& date,
                                     const QString& userCode);
report::WorkRowsFill MonthlyCensusRows(const QString& patientType, const QString& gtype, const QString& startDate,
                                       const QString& endDate, const QString& userCode);
// The user's daily film rows: the films used on the day (RadioDaily.rpt).
report::WorkRowsFill FilmConsumptionRows(const QString& date, const QString& userCode);
// The admissions' census rows of a day are every workstation's (tbAdmCensus):
// each fill replaces the day's rows of its kind.
// The admissions discharged on the day (DailyDischargeList.rpt).
report::WorkRowsFill DailyDischargeRows(const QString& date);
// The admissions in the house on the day ("yyyy/mm/dd"), alphabetical or by
// station (GrandCensus_GLOMIR.RPT, CensusStation.RPT).
report::WorkRowsFill InPatientCensusRows(bool byStation, const QString& day);

} // namespace reports
