#pragma once
// The registry of server procedures and functions. Each is a C++ function
// (server/procedures/) registered by name; names compare case-insensitively
// and a database prefix ("Vizivedur..") is ignored. A name is registered
// once: a second registration under the same key is a programming fault and
// throws std::logic_error, so that two procedures of one name never replace
// each other unnoticed.
#include "recordset.h"

#include <QStringList>
#include <functional>

namespace db {

class Connection;
using Procedure = std::function<Recordset(Connection&, const QStringList& args)>;

namespace procedures {
// Registers a new procedure; throws std::logic_error when the name is taken.
void add(const QString& name, Procedure p);
// Puts `p` in the place of the registered procedure and returns that one
// (tests swap in a stand-in and put the original back); throws
// std::logic_error when the name is not registered.
Procedure replace(const QString& name, Procedure p);
const Procedure* find(const QString& name);
// Forgets every registration.
void clear();
// "Vizivedur..spX" -> "SPX"
QString key(const QString& name);
} // namespace procedures

// A one-row, one-column result (server functions, "SELECT @@identity"-like answers).
Recordset singleValue(const QString& field, const QVariant& value);

} // namespace db
