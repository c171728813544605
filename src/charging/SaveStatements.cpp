/*
 * Produces the fixed SQL texts that charging saves prepare at log-in, appended after the common
 * save statements.
 */
#include "SaveStatements.h"

#include <common/SaveStatements.h>

namespace charging {

// Each pair adds two placeholders, joined by OR. With 2 pairs the condition reads (RevenueID = ?
// AND ItemID = ?) OR (RevenueID = ? AND ItemID = ?), taking four parameters. A missing flag is
// read as '0'.
QString MarksSql(int pairs) {
    QStringList terms;
    for (int i = 0; i < pairs; ++i) terms << QStringLiteral("(RevenueID = ? AND ItemID = ?)");
    return QStringLiteral("SELECT RevenueID, ItemID, COALESCE(isFreeItem, '0') AS isFreeItem, "
                          "COALESCE(isEmailCharge, '0') AS isEmailCharge FROM tbBillExamListing WHERE ") +
           terms.join(QStringLiteral(" OR "));
}

QString SectionsAndDoctorSql() {
    return QStringLiteral("SELECT RevenueID, 0 AS Doctor FROM tbVizivedurRevenues UNION ALL "
                          "SELECT DoctorID, 1 FROM tbCoDoctor WHERE DoctorID = ?");
}

// With kMarksReadAtOnce at 8, this adds an 8-pair and a 16-pair variant.
QStringList SaveStatements(const db::Dialect& d) {
    // Saves of up to two blocks of lines (a ten-line save among them).
    return common::SaveStatements(d) << MarksSql(kMarksReadAtOnce) << MarksSql(2 * kMarksReadAtOnce)
                                     << SectionsAndDoctorSql();
}

} // namespace charging
