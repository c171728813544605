/*
 * Builds the printed monitoring list in three steps. The work-list rows are formatted and stored
 * in a table under a fresh key. The report is then shown with that key as a parameter, and the
 * stored rows are deleted afterwards. PrintList runs these steps in order, and once the rows are
 * stored it deletes them even when the report fails.
 */
#include "WorklistPrint.h"

#include <common/modReport.h>
#include <db/db.h>
#include <session/session.h>

#include <QUuid>

namespace worklist {

// Field 0 orders by transaction date; any other field orders by name. For example, field 1
// descending gives 4.
int PrintOrderCode(int orderField, bool descending) {
    if (orderField == 0) return descending ? 2 : 1;
    return descending ? 4 : 3;
}

int StorePrintRows(const QString& key, const WorklistFilter& filter) {
    WorklistFilter f = filter;
    f.forEmail = false; // the printed list holds every request the other filters select
    const db::Recordset rs = RunWorklist(f);
    // The cells used are the formatted grid columns 8, 9, 13, 18, 20 and 25. These are the
    // description, the readable date, the age, the transcriber, the verifier and the verify time.
    const WorklistRowFormatter cells(rs, QDate(), false, false, false);
    const int transDate = rs.indexOf(QStringLiteral("TransDate"));
    // All inserts share one transaction, so a failed insert leaves none stored.
    db::Transaction t(db::connection());
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QStringList c = cells.cells(r);
        // LineNo numbers the rows from 1 in the list's order.
        db::execute(QStringLiteral("INSERT INTO tbRadio_PatientsMonitring (PrintKey, LineNo, HospNum, PatientName, "
                                   "ProcedureName, TransactionDate, TransDate, Age, Transcribedby, Verifiedby, "
                                   "TimeVerified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key, r + 1, c[colHospNum], c[colPatient], c[8], c[9], rs.valueAt(r, transDate), c[13], c[18],
                     c[20], c[25]});
    }
    t.commit();
    return rs.rowCount();
}

void RemovePrintRows(const QString& key) {
    db::execute(QStringLiteral("DELETE FROM tbRadio_PatientsMonitring WHERE PrintKey = ?"), {key});
}

void PrintList(const WorklistFilter& f, int orderCode, const QString& title) {
    const Session& s = session();
    // A new UUID per print keeps rows of concurrent prints apart in the shared table.
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    StorePrintRows(key, f);
    // The destructor deletes the stored rows whenever PrintList returns or throws after storing.
    // Its own failures are swallowed so they never replace the report's error.
    struct Cleanup {
        QString key;
        ~Cleanup() {
            try {
                RemovePrintRows(key);
            } catch (...) {}
        }
    } cleanup{key};
    common::PrepareReport(common::ReportsFolder() + kPrintReport, QStringLiteral("VIZIVEDUR"),
                          {s.HospitalInfo.Company, s.HospitalInfo.Address1, title, orderCode, key});
    common::ShowReport(false, kPrintCaption, false, 1, QString(), QString(), QString(), QString(), QString());
}

} // namespace worklist
