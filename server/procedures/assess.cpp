// Procedures of the cash assessment windows: the patient's e-mail addresses
// and the revocation of an assessment.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {

// spRadio_SaveEmailAddresses(hospital number, reference number, address,
// index 0-2): one e-mail address of the patient.
db::Recordset saveEmailAddresses(db::Connection& c, const QStringList& a) {
    if (a.size() != 4)
        throw db::Error(db::Error::Statement,
                        QStringLiteral("spRadio_SaveEmailAddresses expects 4 values, got %1.").arg(a.size()));
    bool ok = false;
    const int index = a.value(3).trimmed().toInt(&ok);
    if (!ok || index < 0 || index > 2)
        throw db::Error(db::Error::Statement, QStringLiteral("The e-mail address index \"%1\" is not 0, 1 or 2.").arg(a.value(3)));
    if (a.value(0).trimmed().isEmpty() || a.value(2).trimmed().isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("spRadio_SaveEmailAddresses: no hospital number or address."));
    c.execute(QStringLiteral("INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, AddressIndex) "
                             "VALUES (?, ?, ?, ?)"),
              {a.value(0).trimmed(), a.value(1).trimmed(), a.value(2).trimmed(), index});
    return {};
}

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
    db::procedures::add(QStringLiteral("spRadio_SaveEmailAddresses"), saveEmailAddresses);
    db::procedures::add(QStringLiteral("spAssess_Revoke"), assessRevoke);
}

} // namespace server
