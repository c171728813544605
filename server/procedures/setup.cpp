// Procedures of the department set-up: the set-up row of a section and the
// module access of a workstation's operating-system user.
#include "registrations.h"
#include "setuprow.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {
// Sp_RadioSetup(mode, ...): mode '1' (department) returns the department's
// set-up row; mode '2' (the 86 values of the write call, kSetupColumns)
// stores the whole row of the department: added when it has none, replaced
// otherwise, in one transaction. The acting employee goes into SavedBy.
db::Recordset radioSetup(db::Connection& c, const QStringList& a) {
    const QString mode = a.value(0).trimmed();
    if (mode == QLatin1String("1"))
        return c.open(QStringLiteral("SELECT * FROM tbRadioSetup WHERE Department = ?"), {a.value(1)});
    if (mode != QLatin1String("2"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Sp_RadioSetup: mode %1 is not supported.").arg(a.value(0)));
    if (a.size() != kSetupWriteCount + 1)
        throw db::Error(
            db::Error::Statement,
            QStringLiteral("Sp_RadioSetup: mode 2 takes %1 values, not %2.").arg(kSetupWriteCount).arg(a.size() - 1));
    const QString department = a.value(1);
    QStringList columns;
    db::Params values;
    for (const SetupColumn& col : kSetupColumns) {
        if (col.position < 2) continue; // outside the call, or the key
        columns << columnName(col);
        values << a.value(col.position);
    }
    columns << QStringLiteral("SavedBy");
    values << a.value(kSetupActingEmployeePosition);

    db::Transaction t(c);
    const bool exists =
        !c.open(QStringLiteral("SELECT Department FROM tbRadioSetup WHERE Department = ?"), {department}).isEmpty();
    if (exists) {
        c.execute(QStringLiteral("UPDATE tbRadioSetup SET ") + columns.join(QStringLiteral(" = ?, ")) +
                      QStringLiteral(" = ? WHERE Department = ?"),
                  values + db::Params{department});
    } else {
        c.execute(QStringLiteral("INSERT INTO tbRadioSetup (Department, ") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(columns.size()) +
                      QStringLiteral(")"),
                  db::Params{department} + values);
    }
    t.commit();
    return {};
}

// Sp_RadioAccess(mode, operating-system user [, result entry, charging,
// previous results]): mode '1' stores the three flags ("1" allowed) of the
// user, mode '2' returns the user's row (ResultEntry, Charging, PrevResults).
db::Recordset radioAccess(db::Connection& c, const QStringList& a) {
    const QString mode = a.value(0).trimmed(), user = a.value(1);
    if (mode == QLatin1String("2"))
        return c.open(QStringLiteral("SELECT ResultEntry, Charging, PrevResults FROM tbRadioAccess "
                                     "WHERE UPPER(WindowsUser) = UPPER(?)"),
                      {user});
    if (mode != QLatin1String("1"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Sp_RadioAccess: mode %1 is not supported.").arg(a.value(0)));
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioAccess WHERE UPPER(WindowsUser) = UPPER(?)"), {user});
    c.execute(QStringLiteral("INSERT INTO tbRadioAccess (WindowsUser, ResultEntry, Charging, PrevResults) "
                             "VALUES (?, ?, ?, ?)"),
              {user, a.value(2), a.value(3), a.value(4)});
    t.commit();
    return {};
}
} // namespace

void registerSetupProcedures() {
    db::procedures::add(QStringLiteral("Sp_RadioSetup"), radioSetup);
    db::procedures::add(QStringLiteral("Sp_RadioAccess"), radioAccess);
}

} // namespace server
