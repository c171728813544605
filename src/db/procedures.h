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

// The rows of a procedure as one statement that the caller reads forward:
// the statement orders them (the database sorts, the client holds no more
// than a row). `begin` is given the statement's fields before its first row
// and returns the procedure's; `shape` then makes each of the procedure's
// rows from a row of the statement (columns computed in C++; false drops
// the row). Neither runs a statement: on PostgreSQL the statement is still
// being read. Without them the statement's rows are the procedure's.
struct RowStream {
    QString sql;
    QVariantList params;
    std::function<QStringList(const QStringList& statementFields)> begin;
    std::function<bool(const QVariantList& in, QVariantList& out)> shape;
};
using StreamProcedure = std::function<RowStream(Connection&, const QStringList& args)>;

namespace procedures {
// Registers a new procedure; throws std::logic_error when the name is taken.
void add(const QString& name, Procedure p);
// Puts `p` in the place of the registered procedure and returns that one
// (tests swap in a stand-in and put the original back); throws
// std::logic_error when the name is not registered.
Procedure replace(const QString& name, Procedure p);
const Procedure* find(const QString& name);
// Registers a procedure whose rows stream (RowStream): Connection::callEach
// reads them forward; Connection::call gathers them into a recordset.
void addStream(const QString& name, StreamProcedure p);
// The statement behind a procedure registered by addStream (nullptr for
// any other, and for a stand-in put in its place).
const StreamProcedure* streamOf(const Procedure& p);
// Forgets every registration.
void clear();
// "Vizivedur..spX" -> "SPX"
QString key(const QString& name);
} // namespace procedures

// A one-row, one-column result (server functions, "SELECT @@identity"-like answers).
Recordset singleValue(const QString& field, const QVariant& value);

} // namespace db
