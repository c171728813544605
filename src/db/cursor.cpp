#include "cursor.h"
#include "connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

Cursor::Cursor(Connection& owner, std::unique_ptr<Connection> reader, const QString& sql)
    : owner_(&owner), reader_(std::move(reader)), sql_(sql) {}

Cursor::~Cursor() { close(); }

int Cursor::next(int count, const std::function<void(const QVariantList&)>& row) {
    if (count <= 0 || atEnd()) return 0;
    int handed = 0;
    if (onServer_) {
        Connection& on = *reader_;
        try {
            const QString fetch =
                QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(QLatin1String(kServerCursor));
            on.eachRow(
                fetch, {}, [&](const QStringList& fields) { fields_ = fields; },
                [&](const QVariantList& values) {
                    row(values);
                    ++handed;
                });
        } catch (const Error&) {
            finish();
            throw;
        }
        if (handed < count) finish();
        return handed;
    }
    while (read_ < rows_.size() && handed < count) {
        row(rows_.at(read_));
        rows_[read_++] = {}; // handed: let go
        ++handed;
    }
    if (read_ >= rows_.size() && !rows_.isEmpty()) finish();
    while (query_ && handed < count) {
        if (!query_->next()) {
            const QSqlError e = query_->lastError();
            if (!e.isValid()) {
                finish();
                break;
            }
            // Told apart (a lost connection is noted, to reopen on its next
            // use) before the statement goes.
            Connection* on = reader_ ? reader_.get() : owner_;
            const Error failure = on ? on->failure(e, sql_) : Error(Error::Unavailable, e.text(), sql_);
            finish();
            throw failure;
        }
        for (int i = 0; i < values_.size(); ++i) values_[i] = query_->value(i);
        row(values_);
        ++handed;
    }
    return handed;
}

void Cursor::close() { finish(); }

void Cursor::finish() {
    query_.reset();
    rows_.clear();
    read_ = 0;
    // The reading connection's read-only transaction, and with it the
    // server's cursor, ends; the connection waits a while for the owner's
    // next cursor (closed with the owner).
    onServer_ = false;
    if (reader_) {
        if (owner_) owner_->keepReader(std::move(reader_));
        else reader_->close();
        reader_.reset();
    }
    if (owner_) owner_->cursors_.removeOne(this);
}

} // namespace db
