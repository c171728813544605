// Procedures of the in-patient request window: the admission's brief history.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {

// Radio_BriefHistory(mode, admission, reason, brief history): AdmDiagnosis
// and SurgicalReason of the admission; no row when it is unknown. The
// request's reason and history are the window's and are not stored here.
db::Recordset briefHistory(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT COALESCE(AdmDiagnosis, '') AS AdmDiagnosis, COALESCE(SurgicalReason, '') AS SurgicalReason "
                                 "FROM tbPatient WHERE IdNum = ?"),
                  {a.value(1).trimmed()});
}

} // namespace

void registerInpatientProcedures() {
    db::procedures::add(QStringLiteral("Radio_BriefHistory"), briefHistory);
}

} // namespace server
