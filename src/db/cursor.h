#pragma once
// One statement read forward in parts, across the event loop's turns: a list
// that pages shows its first rows as soon as they are read, and each later
// part is the next rows of the same result (one snapshot, the statement's
// order), never the statement run again.
//
// A cursor reads on the session's own connection: a workstation never opens
// a second one for it. The statement runs once. Its first part and one row
// more are read as it opens; a result that fits the first part ends there.
//
// On PostgreSQL the statement is a cursor of the server declared WITH HOLD
// in a transaction of its own, opened, declared and first fetched in one
// message; each later part is one FETCH. While that transaction is open the
// rows come as the server computes them. When the connection runs any
// other statement meanwhile (the new-request poll, a save, another cursor),
// the cursor's next rows, up to kReadToEnd, are read first, in one message:
// a list of a few pages is so read to its end, its transaction ends, and the
// statement runs on the session's connection as usual (a later row's error
// is the cursor's, thrown at its next part). A longer list is not waited
// for: the session goes on on a connection opened for it then, and the
// cursor keeps reading on the old one, which is sent nothing but the
// cursor's FETCHes and closes with the cursor. Where no connection can be
// opened (the server's limit), the cursor's transaction ends instead: the
// server keeps the rows not yet read for the cursor (as they were when it
// opened), later parts are fetched from them, and a later row's error is the
// cursor's, thrown at its next part. A cursor ended early (closed, dropped,
// its connection closed) is closed on the server.
//
// On SQLite the statement steps on the session's connection. Before the
// connection writes (a transaction, a statement other than a SELECT) the
// rest of the rows is read into memory, so that the session's own writes
// never land in the middle of the result and a pending read never holds
// the writer back.
//
// Inside a transaction the statement is read whole at once and its rows
// handed from memory, part after part.
#include "error.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;

namespace db {

class Connection;

class Cursor {
public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The statement's fields, known once the first part was read.
    const QStringList& fields() const { return fields_; }
    // Hands the next rows, at most `count`, to `row` (one list of values,
    // refilled for every row); returns how many it handed. Throws db::Error
    // when the read fails (the connection lost, the statement's own error):
    // the rows handed before stay handed, and the cursor is at its end.
    int next(int count, const std::function<void(const QVariantList&)>& row);
    // Every row was read, the cursor was closed, or its read failed.
    bool atEnd() const { return !query_ && !readAhead_ && serverName_.isEmpty() && read_ >= rows_.size() && !failure_; }
    // Ends the read early: the rest of the rows are let go. Closing the
    // owning connection closes its cursors.
    void close();

    // The names of the server's cursors begin so (one name a cursor).
    static constexpr const char* kServerCursor = "vizivedur_rows";
    // A statement the session runs while a server's cursor is still reading
    // in its own transaction first reads up to this many of its next rows
    // (a list of a few pages is then read to its end, and nothing is handed
    // over).
    static constexpr int kReadToEnd = 5000;

private:
    friend class Connection;
    Cursor(Connection& owner, const QString& sql);
    // Lets the statement go (the server's cursor closed, its transaction
    // ended when it is the cursor's own).
    void finish();
    // The rest of the rows read into memory, the statement let go (SQLite,
    // before the connection writes).
    void readRest();
    // Closes the server's cursor (its rows read ahead stay).
    void releaseServer();

    Connection* owner_; // null once the owner closed
    // The connection the cursor reads on when the session's went on on
    // another (Connection::handOverReading): kept while the cursor reads.
    std::shared_ptr<Connection> reader_;
    std::unique_ptr<QSqlQuery> query_; // the statement stepped (SQLite)
    QString serverName_; // the server's cursor (PostgreSQL; empty when none is open)
    int generation_ = 0; // the owner's connection the server's cursor lives on
    QList<QVariantList> rows_; // read ahead: the rows not handed yet from read_ on
    // Rows read ahead in one answer of the server (Connection::readCursorToEnd),
    // handed after rows_, each made a row of values as it is handed.
    std::unique_ptr<QSqlQuery> readAhead_;
    std::optional<Error> failure_; // reading the rest ahead failed: thrown after its rows
    qsizetype read_ = 0;
    QStringList fields_;
    QString sql_;
    QVariantList values_;
};

} // namespace db
