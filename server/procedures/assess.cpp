// Procedures of the cash assessment window: the patient's e-mail addresses.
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

} // namespace

void registerAssessProcedures() {
    db::procedures::add(QStringLiteral("spRadio_SaveEmailAddresses"), saveEmailAddresses);
}

} // namespace server
