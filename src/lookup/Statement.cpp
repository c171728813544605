/*
 * replaced works on a copy, so one template can be filled again and again. text adds quotes only
 * for display, while run hands the bare arguments to db::call.
 */
#include "Statement.h"

#include <db/db.h>

namespace lookup {

Statement Statement::replaced(const QString& placeholder, const QString& value) const {
    Statement s = *this;
    for (QString& a : s.args) a.replace(placeholder, value);
    return s;
}

QString Statement::text() const {
    QStringList quoted;
    for (const QString& a : args) quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
    return procedure + QLatin1Char(' ') + quoted.join(QLatin1Char(','));
}

db::Recordset Statement::run() const { return db::call(procedure, args); }

} // namespace lookup
