/*
 * Wraps each ledger statement as one stored-procedure call through db::call, with the arguments in
 * the procedure's order and the dates in a fixed text form.
 */
#include "LedgerQueries.h"

#include <db/db.h>
#include <platform/convert.h>

namespace reports {

// For example, "A" and "B" give "A B". An empty Address1 with a non-empty Address2 gives a leading
// blank.
QString PatientInfo::Address() const { return Address2.isEmpty() ? Address1 : Address1 + QLatin1Char(' ') + Address2; }

std::optional<PatientInfo> LoadPatientInfo(const QString& hospNum, const QString& idNum) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..sp_Hemo_PatientInfoForSOA"), {hospNum, idNum});
    // An empty result gives none rather than a PatientInfo of empty texts.
    if (r.isEmpty()) return std::nullopt;
    PatientInfo p;
    // Pairs each of the twelve members with its column name, so that one loop fills them all by
    // name.
    const std::pair<QString*, const char*> fields[] = {
        {&p.AccountNum, "AccountNum"}, {&p.PatientName, "PatientName"}, {&p.Address1, "Address1"},
        {&p.Address2, "Address2"},     {&p.company, "company"},         {&p.HospNum, "HospNum"},
        {&p.AdmDate, "AdmDate"},       {&p.AdmTime, "AdmTime"},         {&p.DcrDate, "DcrDate"},
        {&p.DcrTime, "DcrTime"},       {&p.RoomID, "RoomID"},           {&p.RoomRate, "RoomRate"}};
    for (const auto& [to, name] : fields) *to = r.text(QLatin1String(name));
    return p;
}

report::WorkRowsFill LedgerRows(const QString& patientType, const QString& idNum, const QString& revenueID,
                                const QString& userCode) {
    const QStringList args{patientType, idNum, revenueID, userCode};
    // The procedure is not run here but only when the returned fill's function is called. The four
    // arguments are copied into the lambda, so the fill can run after this call has returned.
    return {{QStringLiteral("tbRadioLedger")}, [args] { db::call(QStringLiteral("VIZIVEDUR..spRadio_Ledger"), args); }};
}

db::Recordset ChargesByPatient(const QString& revenueID, const QString& idNum) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_ChargesbyPatient"), {revenueID, idNum});
}

db::Recordset AdmittedER(const QString& criteria, const QDate& start, const QDate& end, const QString& revenueID) {
    // Dates in one fixed form whatever the workstation's locale.
    return db::call(QStringLiteral("Vizivedur..Radio_CheckAdmittedER"),
                    {criteria, platform::Format(start, QStringLiteral("mm/dd/yyyy")),
                     platform::Format(end, QStringLiteral("mm/dd/yyyy")), revenueID});
}

} // namespace reports
