/*
 * Runs one doctor look-up through FindOne, with the mode table m supplying the caption, the
 * procedure name and the modes for the exact, count, list and requery statements. A found row's ID
 * field and three name parts are copied into the members.
 */
#include "DoctorLookup.h"

namespace lookup {

bool DoctorLookup::Run(const Modes& m, const QString& criteria) {
    const QString proc = QStringLiteral("vizivedur..") + QLatin1String(m.procedure);
    LookupSpec plan;
    plan.caption = QLatin1String(m.caption);
    plan.exact = Statement(proc, {QLatin1String(m.exact), criteria});
    plan.count = Statement(proc, {QLatin1String(m.count), criteria});
    plan.list = Statement(proc, {QLatin1String(m.list), QStringLiteral("##")});
    const QString requeryMode = QLatin1String(m.requery);
    // The requery builds its statement from the value picked in the list, not from the original
    // criteria.
    plan.requery = [proc, requeryMode](const QString& picked) { return Statement(proc, {requeryMode, picked}); };
    const auto row = FindOne(plan, criteria);
    // When nothing is found, the members keep their earlier values.
    if (!row) return false;
    DoctorID = row->text(QLatin1String(m.idField));
    LastName = row->text(QStringLiteral("LastName"));
    FirstName = row->text(QStringLiteral("FirstName"));
    MiddleName = row->text(QStringLiteral("MiddleName"));
    return true;
}

} // namespace lookup
