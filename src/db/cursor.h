#pragma once
// One statement read forward in parts, across the event loop's turns: a list
// that pages shows its first rows as soon as they are read, and each later
// part is the next rows of the same result (one snapshot, the statement's
// order), never the statement run again.
//
// A result that fits its first part (Connection::openCursor's firstPart) is
// read on the session's connection. A longer one reads on a connection of
// its own, opened for the read and kept a short while after it ends (every
// row read, the cursor closed or dropped) for the next cursor, then closed,
// so that an idle workstation holds only its session's connection on the
// server; the session's connection runs its other statements meanwhile, its
// transactions included: on PostgreSQL the reading connection holds the
// statement as a cursor of the server in a read-only transaction of its own
// and fetches each part from it (the driver reads a statement whole, or
// drops the rest of it when the connection runs another); an embedded
// database file is read on a connection of its own so that the session's
// writes never land in the middle of the result. It therefore reads what is
// committed when it starts. A private in-memory database cannot be opened
// twice: there the statement is stepped on the session's connection itself.
// When no reading connection can be opened (the server's or the user's
// limit of connections reached), the statement is read whole on the
// session's connection and its rows handed from memory, part after part.
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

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
    bool atEnd() const { return !query_ && !onServer_ && read_ >= rows_.size(); }
    // Ends the read early: the rest of the rows are let go, and the reading
    // connection is closed. Closing the owning connection closes its cursors.
    void close();

    // The name of the server's cursor a reading connection holds.
    static constexpr const char* kServerCursor = "vizivedur_rows";

private:
    friend class Connection;
    Cursor(Connection& owner, std::unique_ptr<Connection> reader, const QString& sql);
    // Lets the statement go (the server's cursor with its transaction) and
    // closes the reading connection.
    void finish();

    Connection* owner_; // null once the owner closed
    std::unique_ptr<Connection> reader_; // null: the statement steps on the owner
    std::unique_ptr<QSqlQuery> query_; // the statement stepped (an embedded database)
    bool onServer_ = false; // the server holds the statement as its cursor
    QList<QVariantList> rows_; // read whole: the rows not handed yet from read_ on
    qsizetype read_ = 0;
    QStringList fields_;
    QString sql_;
    QVariantList values_;
};

} // namespace db
