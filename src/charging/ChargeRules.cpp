#include "ChargeRules.h"

#include <QStringList>

namespace charging {

bool IsDoctorFeeDepartment(const QString& dept) {
    static const QStringList fees{QStringLiteral("RS"), QStringLiteral("SN"), QStringLiteral("RD"),
                                  QStringLiteral("MD")};
    return fees.contains(dept.trimmed());
}

LineKind KindOf(const ChargeLine& line, const QString& currentRevenueID) {
    if (line.Department == currentRevenueID) return LineKind::Exam;
    if (IsDoctorFeeDepartment(line.Department)) return LineKind::DoctorFee;
    if (!line.Location.isEmpty()) return LineKind::Supply;
    return LineKind::None;
}

} // namespace charging
