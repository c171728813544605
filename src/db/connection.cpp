#include "connection.h"
#include "procedures.h"
#include "preparedahead.h"
#include "textlimits.h"

#include <platform/config.h>
#include <platform/os.h>

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

namespace db {

namespace {
QAtomicInt g_counter;

QString describe(const QSqlError& e) {
    QString desc = e.databaseText().trimmed();
    if (desc.isEmpty()) desc = e.text().trimmed();
    return desc;
}
} // namespace

QString ConnectionSettings::displayUrl() const {
    if (driver != QLatin1String("QPSQL")) return database;
    const bool socket = host.startsWith(QLatin1Char('/'));
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty()) text += QString::fromUtf8(QUrl::toPercentEncoding(user)) + QLatin1Char('@');
    if (!socket) text += host;
    if (port) text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + database;
    QStringList query;
    if (socket) query << QStringLiteral("host=") + host;
    if (!schema.isEmpty()) query << QStringLiteral("schema=") + schema;
    if (!query.isEmpty()) text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return text;
}

ConnectionSettings ConnectionSettings::fromUrl(const QString& text) {
    ConnectionSettings s;
    const QUrl url(text);
    if (url.scheme().startsWith(QLatin1String("postgres"))) {
        s.driver = QStringLiteral("QPSQL");
        s.host = url.host();
        s.port = url.port(0);
        s.user = url.userName();
        s.password = url.password();
        s.database = url.path().mid(1);
        const QUrlQuery q(url);
        if (q.hasQueryItem("host")) s.host = q.queryItemValue("host");
        if (q.hasQueryItem("schema")) s.schema = q.queryItemValue("schema");
    } else {
        s.driver = QStringLiteral("QSQLITE");
        s.database = url.isLocalFile() ? url.toLocalFile() : text;
    }
    return s;
}

ConnectionSettings ConnectionSettings::fromEnvironment() {
    const QString env = qEnvironmentVariable("VIZIVEDUR_DB");
    if (!env.isEmpty()) return fromUrl(env);
    const QString url = platform::configValue("database", "url");
    if (!url.isEmpty()) return fromUrl(url);
    ConnectionSettings s;
    s.database = platform::os::dataFolder() + "/vizivedur.db";
    return s;
}

Connection::Connection(const ConnectionSettings& settings)
    : settings_(settings), name_(QStringLiteral("ris-%1").arg(g_counter.fetchAndAddRelaxed(1))),
      dialect_(Dialect::forDriver(settings.driver)) {}

Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::qt() {
    if (preparing_) readAnswers(true);
    return QSqlDatabase::database(name_, false);
}

namespace {
// A new embedded database file is made readable by its owner only; SQLite
// gives its journal files the same permissions.
void createPrivateFile(const QString& path) {
    if (path.isEmpty() || path == QLatin1String(":memory:") || QFileInfo::exists(path)) return;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.close();
    }
}
} // namespace

void Connection::open() {
    if (isOpen()) return;
    QSqlDatabase d = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                   : QSqlDatabase::addDatabase(settings_.driver, name_);
    if (!d.isValid())
        throw Error(Error::Unavailable,
                    QStringLiteral("The database driver %1 is not available.").arg(settings_.driver));
    d.setDatabaseName(settings_.database);
    if (settings_.driver == QLatin1String("QSQLITE")) createPrivateFile(settings_.database);
    dialect_->configure(d, settings_, timeout_);
    if (!d.open()) {
        if (dialect_->refusedAsFull(d.lastError()))
            throw Error(Error::Unavailable, QString::fromLatin1(kServerBusy)).setServerFull();
        // The driver's text names the server's socket or address: the
        // windows say it in plain words.
        if (dialect_->refusedForNow(d.lastError()))
            throw Error(Error::Unavailable, QString::fromLatin1(kServerUnreachable));
        throw Error(Error::Unavailable, describe(d.lastError()));
    }
    // (The statement time limit is one of the connection's parameters,
    // configure(); setCommandTimeout() changes it later.)
    const QStringList setup = dialect_->sessionStatements(settings_);
    record(Sent::Connect, settings_.database, {});
    countMessages(dialect_->openingMessages());
    for (const QString& sql : setup) {
        record(Sent::Execute, sql, {});
        countMessages(1);
        QSqlQuery q(d);
        if (!q.exec(sql)) {
            const Error e(Error::Unavailable, describe(q.lastError()), sql);
            d.close();
            throw e;
        }
    }
    opened_ = true;
    lost_ = false;
    ++generation_; // the server's cursors of an earlier opening went with it
    cursorTransaction_.clear();
    searchPathSet_.clear(); // a path set on the old connection went with it
    // The text columns' lengths that the saves' values are held to, where
    // this workstation read them already; otherwise they are read before the
    // first transaction or write, never by a save inside its transaction.
    readCatalogue(false);
    // A transaction still open here went with the old connection: its
    // scopes fail until they end, nothing of it runs on this one.
    if (depth_ > 0) abandoned_ = true;
    if (ahead_) ahead_->opened(); // the saves' statements, once the program is idle
}

void Connection::close() {
    // Cursors first: their statements go with the connection.
    for (Cursor* cursor : QList<Cursor*>(cursors_)) {
        cursor->owner_ = nullptr;
        cursor->finish();
    }
    cursors_.clear();
    cursorTransaction_.clear();
    // Nothing more goes to a connection that closes: its statements and the
    // answers still due to it go with it (the server stops preparing).
    dropAnswersDue();
    opened_ = false;
    forgetPrepared();
    batch_.clear();
    lost_ = false;
    if (depth_ > 0) abandoned_ = true;
    if (!QSqlDatabase::contains(name_)) return;
    QSqlDatabase d = QSqlDatabase::database(name_, false);
    if (d.isOpen()) d.close();
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QString Connection::serverName() const { return dialect_->serverName(settings_); }

Error Connection::failure(const QSqlError& e, const QString& statement) {
    Error::Kind kind = dialect_->classify(e);
    if (kind == Error::Statement && e.nativeErrorCode().isEmpty()) {
        // An error the database did not report itself: is the connection still there?
        QSqlQuery probe(qt());
        if (!probe.exec(QStringLiteral("SELECT 1"))) kind = Error::Unavailable;
    }
    if (kind == Error::Unavailable) {
        connectionLost();
        // A server's session ended: in plain words, as the driver's text
        // (the server's address, its internals) is not meant for the user.
        if (settings_.driver == QLatin1String("QPSQL"))
            return Error(kind, QString::fromLatin1(depth_ > 0 ? kTransactionLost : kConnectionLost), statement);
    }
    if (depth_ > 0 && dialect_->failureAbortsTransaction() && (abortedDepth_ == 0 || depth_ < abortedDepth_)) {
        abortedDepth_ = depth_;
        abortReason_ = describe(e);
    }
    return Error(kind, describe(e), statement);
}

void Connection::connectionLost() {
    // The server's prepared statements went with the connection.
    preparing_.reset();
    forgetPrepared();
    batch_.clear(); // gone with the transaction they belonged to
    cursorTransaction_.clear();
    lost_ = true;
    if (depth_ > 0) abandoned_ = true;
}

void Connection::ensureUsable(const QString& statement) {
    if (abandoned_) {
        if (depth_ > 0) throw Error(Error::Unavailable, QString::fromLatin1(kTransactionLost), statement);
        abandoned_ = false;
    }
    if (lost_) {
        // Reopen on the first call after the loss (no transaction is open).
        QSqlDatabase d = qt();
        if (d.isOpen()) d.close();
        open();
        return;
    }
    if (!isOpen()) {
        // The driver closed a connection this object had opened: it was lost.
        if (!opened_) throw Error(Error::Unavailable, QStringLiteral("The connection is closed."), statement);
        connectionLost();
        ensureUsable(statement);
    }
}

QVariant Connection::bindable(const QVariant& v) const {
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString text = v.toString();
        // PostgreSQL would cut the statement at a NUL; no backend keeps one
        // in a text that reads back the same, so none is accepted.
        if (text.contains(QChar(0)))
            throw Error(Error::Statement, QStringLiteral("A text value contains a NUL character, which a "
                                                         "database text cannot hold."));
        // An empty text is bound as empty text, never as NULL.
        return text.isNull() ? QVariant(QString(QLatin1String(""))) : v;
    }
    case QMetaType::Bool: return QVariant(v.toBool() ? 1 : 0);
    // Date-times are bound as the wall-clock text they show, so that a value
    // reads back exactly as written whatever the time zones of the
    // workstation and of the server's session (a QDateTime would be sent in
    // UTC and turned into the session's zone).
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid()) return QVariant(QMetaType::fromType<QString>());
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        if (!v.toDate().isValid()) return QVariant(QMetaType::fromType<QString>());
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default: return v;
    }
}

void Connection::record(Sent::Kind kind, const QString& text, const QVariantList& args) {
    if (recording_) sent_.append(Sent{kind, text, args, 0});
}

void Connection::countMessages(int n) {
    if (recording_ && !sent_.isEmpty()) sent_.last().messages += n;
}

// A statement prepared on the connection. Dropping it deallocates it on the
// server (the driver does so when the query is destroyed): one message.
//
// On a server the connection names its statements itself ("PREPARE vz_1 AS
// ...", "EXECUTE vz_1 (values)", "DEALLOCATE vz_1": the very messages the
// driver sends for its own prepared statements), so that several can be
// prepared in one message (PreparedAhead). SQLite prepares through the
// driver.
struct Connection::Prepared {
    explicit Prepared(Connection& c) : owner(c), query(c.qt()) {
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    }
    ~Prepared() {
        if (!prepared) return;
        if (name.isEmpty()) owner.countMessages(1);
        else owner.deallocate(name, generation);
    }
    // Names the statement (on a server), before it is prepared.
    void nameFor() {
        if (!owner.namesStatements()) return;
        name = QStringLiteral("vz_%1").arg(++owner.statementNames_);
        generation = owner.generation_;
    }
    // Prepares the statement on the server: one message.
    bool prepare(const QString& sql) {
        owner.countMessages(1);
        nameFor();
        prepared = name.isEmpty() ? query.prepare(sql) : query.exec(prepareText(name, sql));
        return prepared;
    }
    // Runs it with its values.
    bool exec(const QVariantList& values) {
        if (!name.isEmpty()) return query.exec(owner.executeText(name, values));
        for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
        return query.exec();
    }
    Connection& owner;
    QSqlQuery query;
    QString name; // the server's name of the statement; empty: the driver's own
    int generation = 0; // the connection's opening it was prepared on
    bool prepared = false; // the server holds it until it is dropped
    bool busy = false; // a caller is executing it or reading its rows
    quint64 lastUse = 0;
    QVariant schema; // the schema version it was prepared on (see schemaVersion)
};

QString withMarksReplaced(const QString& sql, const std::function<QString()>& mark) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    bool escapes = false; // in an escape string (E'...'), where a backslash escapes the next character
    bool escaped = false;
    QChar before;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (escaped) escaped = false;
            else if (escapes && ch == QLatin1Char('\\')) escaped = true;
            else if (ch == quote) quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            escapes = ch == QLatin1Char('\'') && (before == QLatin1Char('E') || before == QLatin1Char('e'));
        } else if (ch == QLatin1Char('?')) {
            out += mark();
            before = QChar();
            continue;
        }
        out += ch;
        before = ch;
    }
    return out;
}

QString prepareText(const QString& name, const QString& sql) {
    int next = 0;
    return QStringLiteral("PREPARE ") + name + QStringLiteral(" AS ") +
           withMarksReplaced(sql, [&next] { return QLatin1Char('$') + QString::number(++next); });
}

bool Connection::namesStatements() const { return settings_.driver == QLatin1String("QPSQL"); }

QString Connection::executeText(const QString& name, const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    return withValues(*qt().driver(), QStringLiteral("EXECUTE %1 (%2)").arg(name, marks.join(QStringLiteral(", "))),
                      values);
}

void Connection::deallocate(const QString& name, int generation) {
    // Gone with the server's session already, or never to be used again on
    // a connection that is closing.
    if (generation != generation_ || lost_ || !opened_ || !isOpen()) return;
    countMessages(1);
    QSqlQuery q(qt());
    q.exec(QStringLiteral("DEALLOCATE ") + name);
}

namespace {
// SQLite's count of changes to the database's tables, by any connection;
// null on PostgreSQL, whose server refuses a kept statement whose result
// would change shape. SQLite prepares a statement again by itself after
// such a change, but the driver keeps the columns it read at the first
// preparation: a result that gained columns would be read past its end.
QVariant schemaVersion(const QSqlDatabase& d) {
    if (d.driverName() != QLatin1String("QSQLITE")) return {};
    QSqlQuery q(d);
    return q.exec(QStringLiteral("PRAGMA schema_version")) && q.next() ? q.value(0) : QVariant();
}

// Before SQLite prepares a statement: a read of its catalogue makes the
// connection load the tables' current shape, so that the statement is not
// prepared on the one it read before another connection altered them.
void loadCurrentSchema(const QSqlDatabase& d) {
    if (d.driverName() != QLatin1String("QSQLITE")) return;
    QSqlQuery q(d);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
}
} // namespace

// One call's use of a statement: a kept one is released for the next call
// (its rows let go, so that SQLite holds no read lock for it), a statement
// prepared for this call alone is dropped.
class Connection::Lease {
public:
    ~Lease() {
        if (!statement) return;
        statement->query.finish();
        statement->busy = false;
    }
    std::shared_ptr<Prepared> statement;
};

std::shared_ptr<Connection::Prepared> Connection::preparedFor(const QString& sql) {
    const QVariant schema = schemaVersion(qt());
    const auto found = prepared_.constFind(sql);
    if (found != prepared_.constEnd()) {
        if ((*found)->busy) return {}; // a nested use of a statement still being read
        if ((*found)->schema == schema) {
            (*found)->lastUse = ++useClock_;
            return *found;
        }
        // A table was altered since, maybe by another connection: every kept
        // statement may read the old shape.
        forgetPrepared();
    }
    loadCurrentSchema(qt());
    auto p = std::make_shared<Prepared>(*this);
    if (!p->prepare(sql)) throw failure(p->query.lastError(), sql);
    p->schema = schema;
    p->lastUse = ++useClock_;
    if (prepared_.size() >= kPreparedLimit) {
        auto oldest = prepared_.end();
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
            if (!(*it)->busy && (oldest == prepared_.end() || (*it)->lastUse < (*oldest)->lastUse)) oldest = it;
        if (oldest != prepared_.end()) prepared_.erase(oldest);
    }
    prepared_.insert(sql, p);
    return p;
}

namespace {
bool changesSchema(const QString& sql) {
    const QStringView lead = QStringView(sql).trimmed();
    for (const char* word : {"ALTER", "DROP"})
        if (lead.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}
} // namespace

void Connection::forgetPrepared() {
    prepared_.clear();
    retired_.clear();
    // Tables may have changed too.
    columnLimits_.clear();
    columnLengths_.clear();
    catalogueRead_ = false;
}

namespace {
// Every visible table's text lengths as read once on this workstation, by
// database and schema: a log-in's connection, a reconnect and every later
// connection take them from here.
// (Connections of other threads share it: a lock guards it.)
using Catalogue = QHash<QString, QHash<QString, int>>;
QMutex g_cataloguesLock;
QHash<QString, Catalogue>& cataloguesRead() {
    static QHash<QString, Catalogue> read;
    return read;
}
// The tables a connection sees: its database and schema, or the search
// path a statement of its own set.
QString catalogueKey(const ConnectionSettings& s, const QString& path) {
    return QStringList{s.driver, s.host, QString::number(s.port), s.database, s.schema, path}.join(QChar(0x1f));
}
bool setsSearchPath(const QString& sql) {
    return sql.contains(QLatin1String("search_path"), Qt::CaseInsensitive) &&
           QStringView(sql).trimmed().startsWith(QLatin1String("SET"), Qt::CaseInsensitive);
}
} // namespace

void Connection::readCatalogue(bool read) {
    if (catalogueRead_) return;
    const QString key = catalogueKey(settings_, searchPathSet_);
    Catalogue known;
    {
        const QMutexLocker lock(&g_cataloguesLock);
        known = cataloguesRead().value(key);
    }
    if (known.isEmpty()) {
        if (!read) return;
        std::optional<Catalogue> all = dialect_->allTextColumnLengths(qt());
        if (!all) return; // (a dialect that cannot sends nothing)
        record(Sent::Query, QStringLiteral("-- every table's text column lengths"), {});
        countMessages(1);
        known = *all;
        const QMutexLocker lock(&g_cataloguesLock);
        cataloguesRead().insert(key, known);
    }
    catalogueRead_ = true;
    for (auto t = known.cbegin(); t != known.cend(); ++t) columnLengths_.insert(t.key(), t.value());
}

const QList<Connection::ColumnLimit>& Connection::columnLimitsOf(const QString& sql) {
    const auto found = columnLimits_.constFind(sql);
    if (found != columnLimits_.constEnd()) return *found;
    static const QList<ColumnLimit> none;
    const std::optional<ParamTargets> targets = paramTargets(sql);
    if (!targets) return none; // no INSERT or UPDATE: nothing kept for it
    QList<ColumnLimit> limits;
    bool known = true;
    if (!targets->columns.isEmpty()) {
        const QString table = targets->table.toLower();
        auto lengths = columnLengths_.constFind(table);
        if (lengths == columnLengths_.constEnd() && !catalogueRead_) {
            readCatalogue();
            lengths = columnLengths_.constFind(table);
        }
        if (lengths == columnLengths_.constEnd()) {
            const std::optional<QHash<QString, int>> read = dialect_->textColumnLengths(qt(), targets->table);
            // A table not found (not made yet, or the catalogue could not be
            // read in a failed transaction) is looked up again next time.
            if (!read) known = false;
            else lengths = columnLengths_.insert(table, *read);
        }
        if (known)
            for (const ParamColumn& p : targets->columns) {
                const int limit = lengths->value(p.column.toLower());
                if (limit != 0) limits << ColumnLimit{p.param, targets->table, p.column, limit};
            }
    }
    if (!known) return none;
    if (columnLimits_.size() >= kPreparedLimit) columnLimits_.clear(); // kept as long as statements are
    return *columnLimits_.insert(sql, limits);
}

void Connection::checkColumnLimits(const QString& sql, QVariantList& values) {
    for (const ColumnLimit& l : columnLimitsOf(sql)) {
        if (l.param >= values.size()) continue;
        QVariant& v = values[l.param];
        if (const std::optional<NumericDigits> digits = numericDigitsOf(l.limit)) {
            if (const std::optional<QString> beyond = beyondDigits(v, *digits))
                throw Error(Error::Statement,
                            QStringLiteral("The number for %1 is too large: %2 where %3.%1 holds at most %4.")
                                .arg(l.column, *beyond, l.table, largestOf(*digits)),
                            sql);
            // Kept to the column's decimals as the server keeps them, so that
            // both backends store the same.
            if (const std::optional<QVariant> rounded = roundedToScale(v, *digits)) v = *rounded;
            continue;
        }
        if (v.typeId() != QMetaType::QString) continue;
        // Characters, as the database counts them; blanks past the end are
        // cut by PostgreSQL without complaint, so they are not counted.
        const QString text = v.toString();
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
        const qsizetype characters = QStringView(text).left(end).toUcs4().size();
        if (characters > l.limit)
            throw Error(Error::Statement,
                        QStringLiteral("The text for %1 is too long: %2 characters where %3.%1 holds at most %4.")
                            .arg(l.column)
                            .arg(characters)
                            .arg(l.table)
                            .arg(l.limit),
                        sql);
    }
}

QSqlQuery& Connection::run(const QString& sql, const Params& params, Lease& lease, bool lengthsChecked) {
    settleCursors(!QStringView(sql).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive));
    ensureUsable(sql);
    if (params.isEmpty()) {
        // A statement without values goes as it is: one message, nothing kept.
        lease.statement = std::make_shared<Prepared>(*this);
        QSqlQuery& q = lease.statement->query;
        lease.statement->busy = true;
        countMessages(1);
        if (!q.exec(sql)) throw failure(q.lastError(), sql);
        // An altered or dropped table may change what a kept statement returns
        // (PostgreSQL would refuse it once): every one is prepared anew, and
        // the text lengths are read again.
        if (changesSchema(sql)) {
            forgetPrepared();
            const QMutexLocker lock(&g_cataloguesLock);
            cataloguesRead().clear();
        } else if (setsSearchPath(sql)) {
            // Other tables may be visible now: their lengths are this path's.
            searchPathSet_ = sql.simplified();
            columnLimits_.clear();
            columnLengths_.clear();
            catalogueRead_ = false;
        }
        return q;
    }
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params) values << bindable(p);
    if (!lengthsChecked) checkColumnLimits(sql, values);
    std::shared_ptr<Prepared> statement = preparedFor(sql);
    if (!statement) {
        // The kept statement is in use further up: this call prepares its own.
        statement = std::make_shared<Prepared>(*this);
        if (!statement->prepare(sql)) throw failure(statement->query.lastError(), sql);
    }
    statement->busy = true;
    lease.statement = statement;
    QSqlQuery& q = statement->query;
    countMessages(1);
    if (!statement->exec(values)) {
        // Prepared anew next time: the failure may be the statement's own
        // (a table it reads was changed under it).
        if (prepared_.value(sql) == statement) {
            prepared_.remove(sql);
            // A PostgreSQL transaction that failed takes no statement until
            // it ends, not even the one that deallocates: that waits till then.
            if (depth_ > 0) retired_.push_back(statement);
        }
        throw failure(q.lastError(), sql);
    }
    return q;
}

Recordset Connection::open(const QString& sql, const Params& params) {
    flushRows();
    record(Sent::Query, sql, params);
    Lease lease;
    QSqlQuery& q = run(sql, params, lease);
    QStringList fields;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) row << q.value(i);
        rows << row;
    }
    if (q.lastError().isValid()) throw failure(q.lastError(), sql);
    return Recordset(fields, rows);
}

QStringList Connection::forEachRow(const QString& sql, const Params& params,
                                   const std::function<void(const QVariantList&)>& row) {
    return eachRow(sql, params, {}, row);
}

QStringList Connection::eachRow(const QString& sql, const Params& params,
                                const std::function<void(const QStringList&)>& header,
                                const std::function<void(const QVariantList&)>& row) {
    flushRows();
    record(Sent::Query, sql, params);
    Lease lease;
    QSqlQuery& q = run(sql, params, lease);
    QStringList fields;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i);
    if (header) header(fields);
    // One list of values, refilled for every row.
    QVariantList values(fields.size());
    while (q.next()) {
        for (int i = 0; i < fields.size(); ++i) values[i] = q.value(i);
        row(values);
    }
    if (q.lastError().isValid()) throw failure(q.lastError(), sql);
    return fields;
}

void Connection::againIfLost(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& e) {
        // The server restarted or ended the session while no transaction was
        // open (it ends every session so, 57P01): this call found it out.
        if (e.kind() != Error::Unavailable || !lost_ || depth_ > 0) throw;
        work();
    }
}

int Connection::execute(const QString& sql, const Params& params) {
    flushRows();
    record(Sent::Execute, sql, params);
    Lease lease;
    return run(sql, params, lease).numRowsAffected();
}

namespace {
// The most values one statement of held rows carries (PostgreSQL takes
// 65535, SQLite 32766).
constexpr int kBatchValueLimit = 30000;
} // namespace

void Connection::appendRow(const QString& sql, const Params& params) {
    const bool holding = depth_ > 0 && saveScopes_ > 0 && !abandoned_;
    const std::optional<RowBatch::Shape> shape = holding ? RowBatch::shapeOf(sql) : std::nullopt;
    if (!shape) {
        execute(sql, params);
        return;
    }
    if (!batch_.accepts(sql, *shape)) {
        flushRows();
        if (!batch_.accepts(sql, *shape)) { // its values read its own table
            execute(sql, params);
            return;
        }
    }
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params) values << bindable(p);
    holdWithinLimits(sql, values);
    batch_.add(sql, *shape, values);
}

void Connection::holdWithinLimits(const QString& sql, QVariantList& values) {
    try {
        checkColumnLimits(sql, values);
    } catch (const Error& e) {
        // Refused here, not in the held rows' statement: told as a save's
        // rows that cannot be written are, the same on both backends.
        QString reason = asSentence(e.description());
        if (!reason.isEmpty()) reason[0] = reason[0].toLower();
        throw Error(e.kind(), QStringLiteral("Nothing was saved: ") + reason, e.statement());
    }
}

void Connection::appendUpdate(const QString& sql, const Params& params, const QString& what) {
    const bool holding = depth_ > 0 && saveScopes_ > 0 && !abandoned_;
    const std::optional<QString> table = holding ? RowBatch::updatedTable(sql) : std::nullopt;
    if (!table) {
        execute(sql, params);
        return;
    }
    if (!batch_.acceptsUpdate(sql, *table)) flushRows(); // an empty batch takes it
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params) values << bindable(p);
    holdWithinLimits(sql, values);
    batch_.addUpdate(sql, *table, values, what);
}

namespace {
// Where one statement may write into several tables, the held rows' INSERTs
// and the held UPDATEs of distinct tables go together as one: "WITH w1 AS
// (INSERT ...), w2 AS (INSERT ...) UPDATE ...". None of them reads a table
// another writes (see RowBatch), so it does not matter that they see the
// same snapshot.
QList<RowBatch::Statement> together(const QList<RowBatch::Statement>& statements) {
    QList<RowBatch::Statement> out;
    QStringList tables, parts;
    RowBatch::Statement joined;
    const auto close = [&] {
        if (parts.isEmpty()) return;
        joined.sql = parts.last();
        if (parts.size() > 1) {
            QStringList with;
            for (int i = 0; i + 1 < parts.size(); ++i) with << QStringLiteral("w%1 AS (%2)").arg(i + 1).arg(parts[i]);
            joined.sql = QStringLiteral("WITH ") + with.join(QStringLiteral(", ")) + QLatin1Char(' ') + parts.last();
        }
        out << joined;
        joined = {};
        parts.clear();
        tables.clear();
    };
    for (const RowBatch::Statement& s : statements) {
        if (tables.contains(s.table, Qt::CaseInsensitive) || joined.values.size() + s.values.size() > kBatchValueLimit)
            close();
        tables << s.table;
        parts << s.sql;
        for (const QString& w : s.what)
            if (!joined.what.contains(w)) joined.what << w;
        joined.table = s.table;
        joined.values += s.values;
        joined.rows += s.rows;
    }
    close();
    return out;
}
} // namespace

void Connection::flushRows() {
    if (batch_.isEmpty()) return;
    QList<RowBatch::Statement> statements = batch_.take(kBatchValueLimit);
    if (dialect_->insertsIntoSeveralTables()) statements = together(statements);
    for (const RowBatch::Statement& s : statements) {
        record(Sent::Execute, s.sql, s.values);
        try {
            Lease lease;
            // Each row was checked when it was held. A server is sent the
            // values in the statement's text, as the driver writes them into
            // a prepared statement's EXECUTE: a statement of these rows may
            // not come again, so none is prepared (see preparedahead.h).
            if (settings_.driver == QLatin1String("QPSQL")) run(withValues(*qt().driver(), s.sql, s.values), {}, lease);
            else run(s.sql, s.values, lease, true);
        } catch (const Error& e) {
            // The rows are lost to this transaction; whoever catches this
            // must not be able to commit the rest as if they were written,
            // and the commit tells why, as this does.
            const QString refusal =
                QStringLiteral("Nothing was saved: %1 could not be written. The database answered: %2")
                    .arg(s.what.join(QStringLiteral(" and ")), asSentence(e.description()));
            if (depth_ > 0) {
                batchFailedDepth_ = depth_;
                batchFailure_ = refusal;
            }
            batch_.clear();
            throw Error(e.kind(), refusal, e.statement());
        }
    }
}

const Procedure& Connection::procedureFor(const QString& procedure, const QStringList& args) {
    QVariantList vargs;
    for (const QString& a : args) vargs << a;
    record(Sent::Call, procedure, vargs);
    const Procedure* p = procedures::find(procedure);
    if (!p)
        throw Error(Error::Statement, QStringLiteral("Could not find stored procedure '%1'.").arg(procedure),
                    procedure);
    ensureUsable(procedure);
    return *p;
}

Recordset Connection::call(const QString& procedure, const QStringList& args) {
    return procedureFor(procedure, args)(*this, args);
}

QStringList Connection::callEach(const QString& procedure, const QStringList& args,
                                 const std::function<void(const QVariantList&)>& row) {
    const Procedure& p = procedureFor(procedure, args);
    if (const StreamProcedure* s = procedures::streamOf(p)) return readStream((*s)(*this, args), row);
    const Recordset r = p(*this, args);
    for (const QVariantList& values : r.rows()) row(values);
    return r.fieldNames();
}

QStringList Connection::readStream(const RowStream& stream, const std::function<void(const QVariantList&)>& row) {
    QStringList fields;
    QVariantList out;
    eachRow(
        stream.sql, stream.params,
        [&](const QStringList& statementFields) {
            fields = stream.begin ? stream.begin(statementFields) : statementFields;
            out.resize(fields.size());
        },
        [&](const QVariantList& in) {
            if (!stream.shape) row(in);
            else if (stream.shape(in, out)) row(out);
        });
    return fields;
}

QVariant Connection::callFunction(const QString& function, const QStringList& args) {
    Recordset r = call(function, args);
    if (r.isEmpty() || r.fieldCount() == 0) return {};
    return r.valueAt(0, 0);
}

void Connection::setCommandTimeout(int seconds) {
    timeout_ = seconds;
    const QString sql = dialect_->commandTimeoutStatement(seconds);
    if (isOpen() && !sql.isEmpty()) execute(sql);
}

} // namespace db
