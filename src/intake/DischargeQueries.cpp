/*
 * Wraps the discharge-notice reads, the pending-request check and the clearance write as database
 * calls. ClearPatientForDischarge runs the clearance procedure and the audit-log procedure inside
 * one transaction. generalDate turns a recordset date field into display text.
 */
#include "DischargeQueries.h"

#include <db/db.h>
#include <platform/backtick.h>
#include <platform/convert.h>

namespace intake {

db::Recordset DischargeNotices(const QString& revenueID) {
    return db::call(QStringLiteral("Vizivedur..spRadio_LoadDischargeNotice"), {revenueID});
}

db::Recordset DischargeNoticePatient(const QString& idNum, const QString& revenueID) {
    return db::call(QStringLiteral("Vizivedur..spRadio_LoadDischargeNoticePatient"), {idNum, revenueID});
}

bool CheckWithPending(const QString& idNum, const QString& revenueID) {
    const db::Recordset r =
        db::call(QStringLiteral("LABORATORY..Lab_CheckWithPending"), {platform::Trim(idNum), revenueID});
    // No row, or a Total of zero or less, means nothing is pending.
    return !r.isEmpty() && platform::Val(r.text(QStringLiteral("Total"))) > 0;
}

void ClearPatientForDischarge(const QString& idNum, const QString& revenueID, const QString& actingEmployee,
                              const QString& remarks, const QString& sectionForm) {
    // commit is reached only after both calls have returned.
    db::Transaction t(db::connection());
    db::call(QStringLiteral("Vizivedur..spRadio_ClearPatientForDischarge"),
             {idNum, revenueID, actingEmployee, platform::Backticked(remarks)});
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingEmployee, sectionForm, QStringLiteral("SAVE CLEARANCE OF PATIENT; IDNUM:") + idNum});
    t.commit();
}

QString generalDate(const db::Recordset& r, const char* name) {
    const QString field = QString::fromLatin1(name);
    // A null field gives an empty string rather than a formatted default date.
    return r.isNull(field) ? QString() : platform::Format(r.toDateTime(field), QStringLiteral("General Date"));
}

db::Recordset PatientInfoForSOA(const QString& hospNum, const QString& idNum) {
    return db::call(QStringLiteral("VIZIVEDUR..sp_Hemo_PatientInfoForSOA"), {platform::Trim(hospNum), idNum});
}

} // namespace intake
