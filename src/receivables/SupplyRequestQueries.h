#pragma once
// The statements of the pharmacy and central-supply request windows: the
// patient checks before a patient is accepted, and the save of a request
// into the nursing stations' log book. All of them throw db::Error.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace receivables {

// An admitted patient as the request windows show him.
struct Admission {
    QString HospitalNumber, Idnumber, LastName, FirstName, MiddleName, RoomClassID, AttendingDrID;
};
std::optional<Admission> ReadAdmission(const QString& idNum);

// True when the out-patient visit exists and is not revoked (OPDStatus "R").
bool GetOPDStatus(const QString& idNum);
// The attending doctor of an out-patient visit; empty when none.
QString VisitDoctor(const QString& idNum);

// The supply clearance of a patient's account (tbPatient2).
enum class SupplyClearance { Open, CashBasis, Closed };
// Out-patient: a clearance row whose AskCashbasis is not "0" (empty included)
// puts the account under cash basis; no row leaves it open.
SupplyClearance OutPatientClearance(const QString& idNum);
// Admission: AskCashbasis 1 is cash basis, else OkeyPH 0 is closed; no row,
// or neither, leaves it open.
SupplyClearance AdmissionClearance(const QString& idNum);

// One requested item, its values as the grid holds them.
struct SupplyRequestLine {
    QString Code, Amount, Quantity, Dosage, Remarks, Description, Flag;
};
struct SupplyRequest {
    QString HospNum, IdNum;
    QString PatientType; // "I" admitted, "O" out-patient
    QString Department; // "PH" pharmacy, "CS" central supply
    QString DoctorID; // the patient's attending doctor
    QString Employee; // the acting employee
    QString RequestingSection; // the current department's revenue code
    QList<SupplyRequestLine> Lines;
};

// Writes every line as one log-book row, all with the server's time of this
// save, in one transaction; `beforeCommit` (may be empty) runs inside it
// after the last row. On any failure nothing is written and the error is
// thrown after the rollback.
void SaveSupplyRequest(const SupplyRequest& request, const std::function<void()>& beforeCommit = {});

} // namespace receivables
