#pragma once
// A registered out-patient (a visit): exactly one answering registration is
// taken at once; otherwise the pick dialog frmRegisteredOPD opens and the
// chosen registration is read again by its admission number.
#include <QString>

namespace lookup {

class clsOutpatientSearch {
public:
    bool ValidatePatient(const QString& Criteria);

    QString Idnumber, HospitalNumber, LastName, FirstName, MiddleName, AccountNum, company, AdmDate, AdmTime, DcrDate,
        DcrTime, BillingDate, Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province, CivilStatus;
};

} // namespace lookup
