/*
 * Keeps the fee department codes in one list, built on first use. Both the membership test and the
 * SQL IN text come from that list.
 */
#include "feedepartments.h"

namespace calls {

const QStringList& FeeDepartments() {
    static const QStringList fees{QStringLiteral("RS"), QStringLiteral("SN"), QStringLiteral("RD"),
                                  QStringLiteral("MD")};
    return fees;
}

// Only blanks are trimmed and the comparison is case-sensitive: " MD" passes, "md" does not.
bool IsDoctorFeeDepartment(const QString& department) { return FeeDepartments().contains(department.trimmed()); }

QString FeeDepartmentsSql() {
    static const QString sql = [] {
        QStringList quoted;
        for (const QString& d : FeeDepartments()) quoted << QLatin1Char('\'') + d + QLatin1Char('\'');
        return QLatin1Char('(') + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
    }();
    return sql;
}

} // namespace calls
