#pragma once
// The registry of server procedures and functions. Each is a C++ function
// (server/procedures/) registered by name; names compare case-insensitively
// and a database prefix ("Vizivedur..") is ignored.
#include "recordset.h"

#include <QStringList>
#include <functional>

namespace db {

class Connection;
using Procedure = std::function<Recordset(Connection&, const QStringList& args)>;

namespace procedures {
void add(const QString& name, Procedure p);
const Procedure* find(const QString& name);
// "Vizivedur..spX" -> "SPX"
QString key(const QString& name);
} // namespace procedures

// A one-row, one-column result (server functions, "SELECT @@identity"-like answers).
Recordset singleValue(const QString& field, const QVariant& value);

} // namespace db
