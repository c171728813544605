// Server procedures of the department work-list.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {

// spRadio_PatientsMonitoringRows(print key, order code): the rows of one
// print list, ordered by the transaction date itself (1 ascending, 2
// descending) or by the patient's name (3 ascending, 4 and anything else
// descending).
db::RowStream patientsMonitoringRows(db::Connection&, const QStringList& a) {
    const int code = a.value(1).trimmed().toInt();
    QString order;
    switch (code) {
    case 1: order = QStringLiteral("TransDate ASC, LineNo ASC"); break;
    case 2: order = QStringLiteral("TransDate DESC, LineNo ASC"); break;
    case 3: order = QStringLiteral("PatientName ASC, LineNo ASC"); break;
    default: order = QStringLiteral("PatientName DESC, LineNo ASC"); break;
    }
    return db::RowStream{
        QStringLiteral("SELECT HospNum, PatientName, ProcedureName, TransactionDate, Age, Transcribedby, "
                       "Verifiedby, TimeVerified FROM tbRadio_PatientsMonitring WHERE PrintKey = ? "
                       "ORDER BY ") +
            order,
        {a.value(0)},
        {},
        {}};
}

} // namespace

// The request-status list's procedures (requeststatus.cpp).
void registerRequestStatusProcedures();

void registerWorklistProcedures() {
    registerRequestStatusProcedures();
    db::procedures::addStream(QStringLiteral("spRadio_PatientsMonitoringRows"), patientsMonitoringRows);
}

} // namespace server
