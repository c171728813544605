#pragma once
// The arguments of the report procedures, by name. The report templates bind
// them positionally ("bind =" in Reports/*.rpt); as with the charging saves
// (saveargs.h) the list keeps its order and number, and fromArgs refuses a
// call with another number of values.
#include <QString>
#include <QStringList>

namespace calls {

// spRadio_RptRequests (10 values): a section's requests of the days.
struct RequestReportArgs {
    QString RevenueID; // a revenue code or a section keyword
    QString FirstDay, LastDay; // "mm/dd/yyyy"
    QString Order; // the grouping ("DAY", "ITEM", ..., "NONE"; two joined by "/")
    QString Sub; // the staff kind or sub-code the grouping reads
    QString PatientType, Company, ItemID, DoctorID;
    QString Which = QStringLiteral("DONE"); // DONE, CANCELLED, PENDING, VERIFIED, RELEASED, PORTABLE, ALL

    QStringList toArgs() const;
    static RequestReportArgs fromArgs(const QStringList& a);
    bool operator==(const RequestReportArgs&) const = default;
};

} // namespace calls
