#include "AssessQueries.h"

#include <db/db.h>

namespace charging::assess {

std::optional<QStringList> ExamClassRates(const QString& revenueID, const QString& itemID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, RateK, RateL, "
                       "RateM, RateN, RateO FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
        {revenueID, itemID});
    if (r.isEmpty()) return std::nullopt;
    QStringList row;
    for (int c = 0; c < 15; ++c) {
        const QVariant v = r.valueAt(0, c);
        row << (v.isNull() ? QString() : v.toString().replace(QLatin1Char('`'), QLatin1Char('\'')));
    }
    return row;
}

QList<double> ReaderFees(const QString& revenueID, const QString& itemID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT ReaderFeeA, ReaderFeeB, ReaderFeeC, ReaderFeeD, ReaderFeeE, ReaderFeeF, ReaderFeeG, "
                       "ReaderFeeH, ReaderFeeI FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
        {revenueID, itemID});
    QList<double> fees;
    if (r.isEmpty()) return fees;
    for (int c = 0; c < 9; ++c) fees << r.valueAt(0, c).toDouble();
    return fees;
}

QStringList PatientEmailAddresses(const QString& hospNum) {
    const db::Recordset r = db::open(QStringLiteral("SELECT EmailAddress FROM tbRISPatientEmailAddresses "
                                                    "WHERE HospNum = ? ORDER BY AddressIndex"),
                                     {hospNum});
    QStringList out;
    for (int i = 0; i < r.rowCount() && i < 3; ++i) out << r.textAt(i, "EmailAddress");
    return out;
}

} // namespace charging::assess
