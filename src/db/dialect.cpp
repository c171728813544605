#include "dialect.h"

namespace db {

QString Dialect::expandDdl(QString sql) const {
    sql.replace(QLatin1String("{AUTOINC}"), autoIncrement());
    sql.replace(QLatin1String("{BLOB}"), blobType());
    sql.replace(QLatin1String("{DATETIME}"), dateTimeType());
    sql.replace(QLatin1String("{NOW}"), nowExpression());
    return sql;
}

} // namespace db
