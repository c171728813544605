/*
 * Converts the request report's ten named arguments to and from the positional list the report
 * templates bind, in one shared order.
 */
#include "reportargs.h"

#include "callreader.h"

namespace calls {

QStringList RequestReportArgs::toArgs() const {
    return {RevenueID, FirstDay, LastDay, Order, Sub, PatientType, Company, ItemID, DoctorID, Which};
}

RequestReportArgs RequestReportArgs::fromArgs(const QStringList& a) {
    expect(a, {10}, "spRadio_RptRequests");
    Reader r(a);
    RequestReportArgs x;
    r.read({&x.RevenueID, &x.FirstDay, &x.LastDay, &x.Order, &x.Sub, &x.PatientType, &x.Company, &x.ItemID, &x.DoctorID,
            &x.Which});
    return x;
}

} // namespace calls
