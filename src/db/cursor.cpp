#include "cursor.h"
#include "connection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {
// A text as a literal that reads the same whatever the server's settings
// (an escape string: its backslashes and quotes doubled).
QString textLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    out += QLatin1String("E'");
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('\'')) out += ch;
        out += ch;
    }
    out += QLatin1Char('\'');
    return out;
}
} // namespace

// The statement with each "?" outside quotes replaced by its value: a text
// as textLiteral() writes it, any other value as the driver writes it into a
// statement's text (as it does for the values of every statement it runs
// prepared: "EXECUTE name (values)").
QString withValues(const QSqlDriver& driver, const QString& sql, const QVariantList& values) {
    int next = 0;
    const QString out = withMarksReplaced(sql, [&]() -> QString {
        if (next >= values.size()) return QStringLiteral("?");
        const QVariant& v = values.at(next++);
        if (v.typeId() == QMetaType::QString && !v.isNull()) return textLiteral(v.toString());
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        return driver.formatValue(field);
    });
    if (next != values.size())
        throw Error(Error::Statement,
                    QStringLiteral("The statement takes %1 values, not %2.").arg(next).arg(values.size()), sql);
    return out;
}

namespace {
bool onServer(const Connection& c) { return c.settings().driver == QLatin1String("QPSQL"); }
} // namespace

// A cursor's own statements (its FETCHes, its closing) settle nothing.
class Connection::CursorStatement {
public:
    explicit CursorStatement(Connection& c) : c_(c), was_(c.cursorStatement_) { c.cursorStatement_ = true; }
    ~CursorStatement() { c_.cursorStatement_ = was_; }
    CursorStatement(const CursorStatement&) = delete;
    CursorStatement& operator=(const CursorStatement&) = delete;

private:
    Connection& c_;
    bool was_;
};

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const Params& params, int firstPart) {
    // A search is a read: after a lost connection it simply runs again.
    std::unique_ptr<Cursor> cursor;
    againIfLost([&] { cursor = startCursor(sql, params, firstPart); });
    return cursor;
}

std::unique_ptr<Cursor> Connection::startCursor(const QString& sql, const Params& params, int firstPart) {
    flushRows();
    std::unique_ptr<Cursor> cursor(new Cursor(*this, sql));
    if (depth_ > 0) {
        // Inside a transaction the statement is read whole: the
        // transaction's end would end a cursor of the server, and its writes
        // would land in the middle of a statement stepped on it.
        eachRow(
            sql, params, [&](const QStringList& fields) { cursor->fields_ = fields; },
            [&](const QVariantList& row) { cursor->rows_ << row; });
        if (!cursor->rows_.isEmpty()) cursors_ << cursor.get();
        return cursor;
    }
    // The transaction of an earlier cursor ends; its rows stay its own.
    settleCursors(false);
    record(Sent::Query, sql, params);
    ensureUsable(sql);
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params) values << bindable(p);
    const int ahead = firstPart > 0 ? firstPart + 1 : 0;
    auto q = std::make_unique<QSqlQuery>(qt());
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    countMessages(1);
    if (onServer(*this)) {
        // One message: the cursor's transaction begins, the statement is
        // declared (planned for every row, as every row is read) and its
        // first part fetched. Declared WITH HOLD, the cursor outlives its
        // transaction when another statement ends it (settleCursors).
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(Cursor::kServerCursor)).arg(++cursorNames_);
        QString script = QStringLiteral("BEGIN READ ONLY; SET LOCAL cursor_tuple_fraction = 1; "
                                        "DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2")
                             .arg(name, withValues(*qt().driver(), sql, values));
        if (ahead > 0) script += QStringLiteral("; FETCH FORWARD %1 FROM %2").arg(ahead).arg(name);
        bool ok = q->exec(script);
        // The last statement's answer (the rows fetched), or the first failure.
        while (ok && !q->isSelect() && q->nextResult()) {}
        const QSqlError e = q->lastError();
        if (!ok || e.isValid()) {
            q.reset();
            // The failed statement left its transaction open, and aborted.
            {
                const CursorStatement own(*this);
                countMessages(1);
                QSqlQuery rollback(qt());
                rollback.exec(QStringLiteral("ROLLBACK"));
            }
            throw failure(e, sql);
        }
        cursorTransaction_ = name;
        cursor->serverName_ = name;
        cursor->generation_ = generation_;
        if (ahead > 0) {
            const QSqlRecord rec = q->record();
            for (int i = 0; i < rec.count(); ++i) cursor->fields_ << rec.fieldName(i);
            while (q->next()) {
                QVariantList row(cursor->fields_.size());
                for (int i = 0; i < row.size(); ++i) row[i] = q->value(i);
                cursor->rows_ << row;
            }
            q.reset();
            // Every row came: the cursor and its transaction end now.
            if (cursor->rows_.size() < ahead) cursor->releaseServer();
        }
    } else {
        bool ok = true;
        if (values.isEmpty()) {
            ok = q->exec(sql);
        } else {
            ok = q->prepare(sql);
            for (int i = 0; ok && i < values.size(); ++i) q->bindValue(i, values[i]);
            ok = ok && q->exec();
        }
        if (!ok) {
            const QSqlError e = q->lastError();
            q.reset();
            throw failure(e, sql);
        }
        const QSqlRecord rec = q->record();
        for (int i = 0; i < rec.count(); ++i) cursor->fields_ << rec.fieldName(i);
        cursor->values_.resize(cursor->fields_.size());
        cursor->query_ = std::move(q);
        while (cursor->query_ && cursor->rows_.size() < ahead) {
            if (!cursor->query_->next()) {
                const QSqlError e = cursor->query_->lastError();
                cursor->query_.reset();
                if (e.isValid()) throw failure(e, sql);
                break;
            }
            QVariantList row(cursor->fields_.size());
            for (int i = 0; i < row.size(); ++i) row[i] = cursor->query_->value(i);
            cursor->rows_ << row;
        }
    }
    if (!cursor->atEnd()) cursors_ << cursor.get();
    return cursor;
}

void Connection::settleCursors(bool writes) {
    if (cursorStatement_) return;
    if (!cursorTransaction_.isEmpty() && !readCursorToEnd() && !handOverReading()) {
        // The server keeps the rows the cursor has not read yet, as they
        // were when it opened: later parts are fetched from them.
        const QString name = cursorTransaction_;
        cursorTransaction_.clear();
        const CursorStatement own(*this);
        try {
            execute(QStringLiteral("COMMIT"));
        } catch (const Error& e) {
            // The rest of the rows could not be computed (a later row's
            // error): that is the search's failure, told at its next part,
            // not the failure of the statement that comes now. The cursor
            // went with its transaction.
            for (Cursor* cursor : std::as_const(cursors_))
                if (cursor->serverName_ == name) {
                    cursor->serverName_.clear();
                    cursor->failure_ = e;
                }
            if (e.kind() == Error::Unavailable) throw;
        }
    }
    if (writes)
        for (Cursor* cursor : std::as_const(cursors_))
            if (cursor->query_) cursor->readRest();
}

bool Connection::readCursorToEnd() {
    Cursor* cursor = nullptr;
    for (Cursor* c : std::as_const(cursors_))
        if (c->serverName_ == cursorTransaction_) cursor = c;
    if (!cursor || cursor->readAhead_ || lost_ || !isOpen()) return false;
    const QString name = cursorTransaction_;
    // Its next rows, up to a few pages, read now in one answer that the
    // driver keeps as it came: each row is made a row of values only when
    // the reading asks for it, so the statement that comes does not wait
    // for that.
    const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(Cursor::kReadToEnd).arg(name);
    record(Sent::Query, fetch, {});
    countMessages(1);
    auto q = std::make_unique<QSqlQuery>(qt());
    q->setForwardOnly(false);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q->exec(fetch)) {
        // A later row that cannot be computed is the search's failure, told
        // at its next part; its transaction failed and ends here. A lost
        // connection is the statement's to find.
        const Error e = failure(q->lastError(), cursor->sql_);
        q.reset();
        cursor->failure_ = e;
        cursor->releaseServer();
        if (e.kind() == Error::Unavailable) throw e;
        return true;
    }
    const int fetched = q->size();
    if (cursor->fields_.isEmpty()) {
        const QSqlRecord rec = q->record();
        for (int i = 0; i < rec.count(); ++i) cursor->fields_ << rec.fieldName(i);
    }
    if (fetched > 0) cursor->readAhead_ = std::move(q);
    if (fetched >= Cursor::kReadToEnd) return false;
    // Every row was read: the cursor and its transaction end.
    cursor->releaseServer();
    return true;
}

bool Connection::handOverReading() {
    if (lost_ || !isOpen()) return false;
    // The session goes on on a connection opened now, with its settings and
    // search path.
    auto reader = std::make_shared<Connection>(settings_);
    reader->timeout_ = timeout_;
    try {
        reader->open();
        if (!searchPathSet_.isEmpty()) reader->execute(searchPathSet_);
    } catch (const Error&) {
        return false; // the server takes no more (its limit): the search's transaction ends as before
    }
    reader->forgetPrepared();
    std::swap(name_, reader->name_);
    // The old connection, and the cursors reading on it, are the reader's;
    // the statements prepared on it go with it, dropped without a word to
    // it (it closes once its cursors are read).
    reader->generation_ = generation_++;
    forgetPrepared();
    reader->cursorTransaction_ = cursorTransaction_;
    for (Cursor* cursor : QList<Cursor*>(cursors_)) {
        if (cursor->serverName_.isEmpty()) continue;
        cursors_.removeOne(cursor);
        cursor->owner_ = reader.get();
        cursor->reader_ = reader;
        reader->cursors_ << cursor;
    }
    cursorTransaction_.clear();
    record(Sent::Connect, settings_.database, {});
    countMessages(dialect_->openingMessages() + int(dialect_->sessionStatements(settings_).size()) +
                  (searchPathSet_.isEmpty() ? 0 : 1));
    readCatalogue(false);
    if (ahead_) ahead_->opened();
    return true;
}

void Connection::fetchFromCursor(const QString& name, int count, QStringList& fields,
                                 const std::function<void(const QVariantList&)>& row) {
    const CursorStatement own(*this);
    eachRow(
        QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(name), {},
        [&](const QStringList& statementFields) { fields = statementFields; }, row);
}

void Connection::closeServerCursor(const QString& name, int generation) {
    const bool own = cursorTransaction_ == name;
    if (own) cursorTransaction_.clear();
    if (!cursorsAlive(generation)) return; // gone with its connection
    const CursorStatement statement(*this);
    try {
        // Its own transaction's end drops it; one that outlived its
        // transaction is closed.
        execute(own ? QStringLiteral("ROLLBACK") : QStringLiteral("CLOSE ") + name);
    } catch (const Error&) {
        // A lost connection is noted for the next statement; the cursor is gone either way.
    }
}

// ---- Cursor -----------------------------------------------------------------------

Cursor::Cursor(Connection& owner, const QString& sql) : owner_(&owner), sql_(sql) {}

Cursor::~Cursor() { close(); }

int Cursor::next(int count, const std::function<void(const QVariantList&)>& row) {
    if (count <= 0 || atEnd()) return 0;
    int handed = 0;
    while (read_ < rows_.size() && handed < count) {
        row(rows_.at(read_));
        rows_[read_++] = {}; // handed: let go
        ++handed;
    }
    if (read_ >= rows_.size()) {
        rows_.clear();
        read_ = 0;
    }
    while (readAhead_ && handed < count) {
        if (!readAhead_->next()) {
            readAhead_.reset();
            break;
        }
        QVariantList values(fields_.size());
        for (int i = 0; i < values.size(); ++i) values[i] = readAhead_->value(i);
        row(values);
        ++handed;
    }
    if (read_ >= rows_.size() && !readAhead_) {
        if (failure_) {
            // The rest could not be read when it was read ahead.
            const Error e = *failure_;
            finish();
            throw e;
        }
    }
    if (handed < count && !serverName_.isEmpty()) {
        const int wanted = count - handed;
        int fetched = 0;
        try {
            if (!owner_ || !owner_->cursorsAlive(generation_))
                throw Error(Error::Unavailable, QString::fromLatin1(kConnectionLost), sql_);
            owner_->fetchFromCursor(serverName_, wanted, fields_, [&](const QVariantList& values) {
                row(values);
                ++fetched;
            });
        } catch (const Error&) {
            finish();
            throw;
        }
        handed += fetched;
        if (fetched < wanted) releaseServer();
    }
    while (query_ && handed < count) {
        if (!query_->next()) {
            const QSqlError e = query_->lastError();
            if (!e.isValid()) {
                finish();
                break;
            }
            // Told apart (a lost connection is noted, to reopen on its next
            // use) before the statement goes.
            const Error failure = owner_ ? owner_->failure(e, sql_) : Error(Error::Unavailable, e.text(), sql_);
            finish();
            throw failure;
        }
        for (int i = 0; i < values_.size(); ++i) values_[i] = query_->value(i);
        row(values_);
        ++handed;
    }
    if (atEnd()) finish();
    return handed;
}

void Cursor::readRest() {
    if (!query_) return;
    while (query_->next()) {
        QVariantList values(values_.size());
        for (int i = 0; i < values.size(); ++i) values[i] = query_->value(i);
        rows_ << values;
    }
    const QSqlError e = query_->lastError();
    if (e.isValid()) failure_ = owner_ ? owner_->failure(e, sql_) : Error(Error::Unavailable, e.text(), sql_);
    query_.reset();
}

void Cursor::releaseServer() {
    if (serverName_.isEmpty()) return;
    const QString name = serverName_;
    serverName_.clear();
    // A connection the session handed its reading to closes with its last
    // cursor, which goes with it: nothing is sent to it.
    if (owner_ && !reader_) owner_->closeServerCursor(name, generation_);
}

void Cursor::close() { finish(); }

void Cursor::finish() {
    query_.reset();
    readAhead_.reset();
    releaseServer();
    rows_.clear();
    read_ = 0;
    failure_.reset();
    if (owner_) owner_->cursors_.removeOne(this);
    if (reader_) {
        // The last of the reader's cursors closes its connection.
        owner_ = nullptr;
        reader_.reset();
    }
}

} // namespace db
