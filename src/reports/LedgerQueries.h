#pragma once
// Statements of the patient ledger, the charge reprint and the list of
// emergency patients later admitted. Each throws db::Error on failure.
#include <report/Report.h>
#include <db/recordset.h>

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// The patient information row of one admission or out-patient visit
// (sp_Hemo_PatientInfoForSOA); null texts read as empty.
struct PatientInfo {
    QString AccountNum, PatientName, Address1, Address2, company, HospNum, AdmDate, AdmTime, DcrDate, DcrTime, RoomID,
        RoomRate;
    // Address1, a blank and Address2; Address1 alone when Address2 is empty.
    QString Address() const;
};

// The row for the hospital number and the admission number; none when the
// patient has no such admission or visit.
std::optional<PatientInfo> LoadPatientInfo(const QString& hospNum, const QString& idNum);

// The user's ledger rows (spRadio_Ledger) for the admission and the section,
// read by RadioLedger.rpt: the fill of its reading (report::Report::fillFirst),
// since one user's other workstation fills rows under the same code.
report::WorkRowsFill LedgerRows(const QString& patientType, const QString& idNum, const QString& revenueID,
                                const QString& userCode);

// The section's charge lines of the admission (spRadio_ChargesbyPatient):
// RefNum, TransDate, ItemID, Description, Quantity, Amount, UserID.
db::Recordset ChargesByPatient(const QString& revenueID, const QString& idNum);

// The charge lines of emergency visits of patients admitted afterwards
// (Radio_CheckAdmittedER), charged in the days; an empty revenue code means
// every section. Columns: PatientName, "Admission #", ERNum, Itemdesc,
// DateRequest, Amount, DRName, AdmDate, RoomID, Stat.
db::Recordset AdmittedER(const QString& criteria, const QDate& start, const QDate& end, const QString& revenueID);

} // namespace reports
