/*
 * Each method runs one procedure, catches db::Error, shows it through ShowDbError and never throws
 * to its caller. Search gathers every column into a Fields value and assigns f_ only after all of
 * them are read, so a miss or a failure keeps the previous patient's data.
 */
#include "clsPatientInfo.h"

#include "LookupProtocol.h"

#include <db/error.h>

namespace lookup {

QString clsPatientInfo::getHospNum(const QString& admission) {
    // "CASH" is returned both when no row answers and when the statement fails.
    QString answer = QStringLiteral("CASH");
    try {
        const db::Recordset r = Statement(QStringLiteral("Vizivedur.dbo.spRadio_GetHospitalNumber"), {admission}).run();
        // A found row with an empty HospNum returns empty text, not "CASH".
        if (!r.isEmpty()) answer = r.text(QStringLiteral("HospNum"));
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    return answer;
}

bool clsPatientInfo::Search(const QString& hosp, const QString& id, const QString& rev, const QString& exam) {
    try {
        const db::Recordset r =
            Statement(QStringLiteral("VIZIVEDUR..spRadio_PatientInfo"), {hosp, id, rev, exam}).run();
        // No row returns false with no message, leaving f_ unchanged.
        if (r.isEmpty()) return false;
        auto t = [&r](const char* name) { return r.text(QLatin1String(name)); };
        Fields n;
        n.HospNum = t("HospNum");
        n.LastName = t("LastName");
        n.FirstName = t("FirstName");
        n.MiddleName = t("MiddleName");
        n.CivilStatus = t("CivilStatus");
        n.Sex = t("Sex");
        n.BirthDate = t("BirthDate");
        n.Age = t("Age");
        n.XRayNum = t("XRayNum");
        n.UltraNum = t("UltraNum");
        n.CTNum = t("CTNum");
        n.MRINum = t("MRINum");
        n.MAMMONum = t("MAMMONum");
        n.OBNum = t("OBNum");
        n.TelNum = t("TelNum");
        n.HouseStreet = t("HouseStreet");
        n.Barangay = t("Barangay");
        n.ZipCode = t("ZipCode");
        n.Town = t("Town");
        n.Province = t("Province");
        n.NucNum = t("NucNum");
        f_ = n;
        return true;
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return false;
    }
}

} // namespace lookup
