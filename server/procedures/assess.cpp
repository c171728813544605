// Procedures of the cash assessment windows: the revocation of an assessment.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {

// spAssess_Revoke(line number, assessment number, revenue): revokes the
// assessment's lines that still wait at the cashier. An assessment with any
// paid line is left as it is, so that a receipt is never undone.
db::Recordset assessRevoke(db::Connection& c, const QStringList& a) {
    const QString refNum = a.value(1).trimmed();
    if (refNum.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("spAssess_Revoke: no assessment number."));
    c.execute(QStringLiteral("UPDATE tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = ? "
                             "AND COALESCE(RecordStatus, '') = '' AND NOT EXISTS (SELECT 1 FROM tbCashAssessment p "
                             "WHERE p.RefNum = ? AND (COALESCE(p.RecordStatus, '') = '1' OR COALESCE(p.ORNumber, '') <> ''))"),
              {refNum, refNum});
    return {};
}

} // namespace

void registerAssessProcedures() {
    db::procedures::add(QStringLiteral("spAssess_Revoke"), assessRevoke);
}

} // namespace server
