/*
 * Tests a line in a fixed order, so an exact, untrimmed department match to the current section
 * wins over the doctor-fee and supply tests.
 */
#include "ChargeRules.h"

namespace charging {

LineKind KindOf(const ChargeLine& line, const QString& currentRevenueID) {
    if (line.Department == currentRevenueID) return LineKind::Exam;
    if (IsDoctorFeeDepartment(line.Department)) return LineKind::DoctorFee;
    if (!line.Location.isEmpty()) return LineKind::Supply;
    return LineKind::None;
}

} // namespace charging
