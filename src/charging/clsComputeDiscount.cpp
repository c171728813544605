/*
 * Finds the discount of one item for one patient. The id is resolved to a hospital number, which
 * gives the discount type (spRadio_GetDiscountType) and the MSS classification (tbMaster).
 * spRadio_GetDiscount then returns the net amount, discount and price. Each of NetAmount,
 * DiscountAmount and ItemPrice repeats the whole chain of queries, and GetHospNum runs twice in
 * each chain.
 */
#include "clsComputeDiscount.h"

#include <db/db.h>
#include <platform/convert.h>

namespace charging {

namespace {
// An id whose trimmed text ends in a digit ("A107") is read as an admission; one ending otherwise
// ("A107B"), or blank, is read as a visit.
bool isAdmission(const QString& idNum) {
    const QString t = platform::Trim(idNum);
    return !t.isEmpty() && t.back().isDigit();
}
} // namespace

QString clsComputeDiscount::NameOf(const QString& code) {
    // The comparison is exact and case-sensitive. Any other code gives an empty name.
    if (code == QLatin1String("SM")) return QStringLiteral("Senior Citizen");
    if (code == QLatin1String("QF")) return QStringLiteral("Med.Social Service Discount");
    if (code == QLatin1String("GE")) return QStringLiteral("Gov`t Employees Discount");
    if (code == QLatin1String("GD")) return QStringLiteral("Gov`t Employees Dependent Discount");
    if (code == QLatin1String("KE")) return QStringLiteral("ARLO Employees Discount");
    if (code == QLatin1String("KD")) return QStringLiteral("ARLO Employees Dependent Discount");
    return {};
}

// The hospital number of a visit (tbOutPatient) or an admission (tbPatient,
// when the number ends in a digit; a missing admission is an error).
QString clsComputeDiscount::GetHospNum(const QString& idNum) const {
    const QString key = platform::Trim(idNum);
    if (isAdmission(idNum)) {
        const db::Recordset r = db::open(QStringLiteral("SELECT HospNum FROM tbPatient WHERE IdNum = ?"), {key});
        if (r.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("Admission %1 was not found.").arg(key));
        return r.text("HospNum");
    }
    const db::Recordset r = db::open(QStringLiteral("SELECT HospNum FROM tbOutPatient WHERE IdNum = ?"), {key});
    // An unknown visit gives an empty hospital number, with no error.
    return r.isEmpty() ? QString() : r.text("HospNum");
}

void clsComputeDiscount::getDiscountType() {
    const QString hospNum = GetHospNum(IdNum_);
    const db::Recordset r = db::call(QStringLiteral("spRadio_GetDiscountType"), {hospNum, IdNum_});
    // With no row returned, DiscountType_ keeps its earlier value, which is empty before the first
    // read.
    if (!r.isEmpty()) DiscountType_ = r.text("DiscType");
}

void clsComputeDiscount::getMSSClassification() {
    const QString hospNum = platform::Trim(GetHospNum(IdNum_));
    const db::Recordset r =
        db::open(QStringLiteral("SELECT MSSClassification FROM tbMaster WHERE HospNum = ?"), {hospNum});
    if (!r.isEmpty()) MSSClassification_ = r.text("MSSClassification");
}

QString clsComputeDiscount::DiscountName() {
    getDiscountType();
    return NameOf(DiscountType_);
}

clsComputeDiscount::Row clsComputeDiscount::readDiscount() {
    getDiscountType();
    getMSSClassification();
    const db::Recordset r =
        db::call(QStringLiteral("spRadio_GetDiscount"),
                 {RevenueID_, ItemCode_, DiscountType_, MSSClassification_, QString::number(WithMarkUp_)});
    Row row;
    // With no discount row, the returned Row keeps its default Money values and found stays false.
    if (r.isEmpty()) return row;
    row.found = true;
    row.net = platform::Money::fromVariant(r.value(QStringLiteral("NetAmount")));
    row.discount = platform::Money::fromVariant(r.value(QStringLiteral("Discount")));
    row.price = platform::Money::fromVariant(r.value(QStringLiteral("Price")));
    return row;
}

platform::Money clsComputeDiscount::NetAmount() { return readDiscount().net; }
platform::Money clsComputeDiscount::DiscountAmount() { return readDiscount().discount; }
platform::Money clsComputeDiscount::ItemPrice() { return readDiscount().price; }

} // namespace charging
