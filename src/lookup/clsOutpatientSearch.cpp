/*
 * Queries registrations with the fixed arguments "0" and "1" plus the criteria. When exactly one
 * row answers, it is taken at once. Otherwise the pick dialog opens and the chosen ResultCode is
 * queried again the same way. Fields are copied into a copy that replaces *this only after every
 * read, so a cancel, an empty re-query or a db::Error leaves the previous patient intact. Errors
 * are shown and return false.
 */
#include "clsOutpatientSearch.h"

#include "LookupProtocol.h"
#include "frmRegisteredOPD.h"

#include <db/error.h>
#include <platform/convert.h>

namespace lookup {

namespace {
Statement registered(const QString& criteria) {
    return Statement(QStringLiteral("VIZIVEDUR..spGlobal_RegisteredOPD"),
                     {QStringLiteral("0"), QStringLiteral("1"), criteria});
}
// A null column gives empty text for both date and time. For example, a null DcrDate leaves
// DcrDate and DcrTime as "".
QString dateOf(const db::Recordset& r, const char* f) {
    return r.isNull(QLatin1String(f)) ? QString()
                                      : platform::Format(r.toDateTime(QLatin1String(f)), QStringLiteral("mm/dd/yyyy"));
}
QString timeOf(const db::Recordset& r, const char* f) {
    return r.isNull(QLatin1String(f)) ? QString()
                                      : platform::Format(r.toDateTime(QLatin1String(f)), QStringLiteral("hh:nnAM/PM"));
}
} // namespace

bool clsOutpatientSearch::ValidatePatient(const QString& criteria) {
    try {
        db::Recordset r = registered(criteria).run();
        // Zero rows open the dialog too, not only several.
        if (r.rowCount() != 1) {
            frmRegisteredOPD& dlg = frmRegisteredOPD::instance();
            dlg.setPatientRecord(criteria);
            dlg.Show();
            if (!dlg.Valid()) return false;
            r = registered(dlg.ResultCode()).run();
            if (r.isEmpty()) return false;
        }
        auto t = [&r](const char* f) { return r.text(QLatin1String(f)); };
        clsOutpatientSearch n = *this;
        n.Idnumber = t("IdNum");
        n.HospitalNumber = t("HospNum");
        n.LastName = t("LastName");
        n.FirstName = t("FirstName");
        n.MiddleName = t("MiddleName");
        n.AccountNum = t("AccountNum");
        n.company = t("company");
        n.AdmDate = dateOf(r, "AdmDate");
        n.AdmTime = timeOf(r, "AdmDate");
        n.DcrDate = dateOf(r, "DcrDate");
        n.DcrTime = timeOf(r, "DcrDate");
        n.BillingDate = dateOf(r, "BillingDate");
        n.Sex = t("Sex");
        n.BirthDate = t("BirthDate");
        n.Age = t("Age");
        n.HouseStreet = t("HouseStreet");
        n.Barangay = t("Barangay");
        n.Town = t("Town");
        n.Province = t("Province");
        // A registration without a civil status reads as "1".
        n.CivilStatus = t("CivilStatus").isEmpty() ? QStringLiteral("1") : t("CivilStatus");
        *this = n;
        return true;
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return false;
    }
}

} // namespace lookup
