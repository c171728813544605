#pragma once
// One patient's demographic data, address and per-section file numbers by
// hospital number (spRadio_PatientInfo). No dialog and no message of its own.
#include <QString>

namespace lookup {

class clsPatientInfo {
public:
    // The admission's or visit's hospital number; "CASH" when none.
    QString getHospNum(const QString& AdmissionNumber);
    // True when the patient was found; the properties then hold the first row.
    bool Search(const QString& HospNum, const QString& IdNum, const QString& RevenueID, const QString& Exam);

    QString HospNum() const { return f_.HospNum; }
    QString LastName() const { return f_.LastName; }
    QString FirstName() const { return f_.FirstName; }
    QString MiddleName() const { return f_.MiddleName; }
    QString CivilStatus() const { return f_.CivilStatus; }
    QString Sex() const { return f_.Sex; }
    QString BirthDate() const { return f_.BirthDate; }
    QString Age() const { return f_.Age; }
    QString XRayNum() const { return f_.XRayNum; }
    QString UltraNum() const { return f_.UltraNum; }
    QString CTNum() const { return f_.CTNum; }
    QString MRINum() const { return f_.MRINum; }
    QString MAMMONum() const { return f_.MAMMONum; }
    QString OBNum() const { return f_.OBNum; }
    QString NucNum() const { return f_.NucNum; }
    QString TelNum() const { return f_.TelNum; }
    QString HouseStreet() const { return f_.HouseStreet; }
    QString Barangay() const { return f_.Barangay; }
    QString ZipCode() const { return f_.ZipCode; }
    QString Town() const { return f_.Town.toUpper(); }
    QString Province() const { return f_.Province.toUpper(); }

private:
    struct Fields {
        QString HospNum, LastName, FirstName, MiddleName, CivilStatus, Sex, BirthDate, Age, XRayNum, UltraNum, CTNum,
            MRINum, MAMMONum, OBNum, TelNum, HouseStreet, Barangay, ZipCode, Town, Province, NucNum;
    } f_;
};

} // namespace lookup
