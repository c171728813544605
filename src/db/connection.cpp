#include "connection.h"
#include "procedures.h"
#include "statementsahead.h"
#include "textlimits.h"

#include <platform/config.h>
#include <platform/os.h>

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace db {

namespace {
QDateTime g_serverNowOverride;

// A date-time the server sent (PostgreSQL: a date-time; SQLite: its text).
QDateTime serverTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QAtomicInt g_counter;

// A description as a sentence of a longer message: its own full stop kept, one added otherwise.
QString sentence(const QString& text) {
    const QString t = text.trimmed();
    return t.endsWith(QLatin1Char('.')) ? t : t + QLatin1Char('.');
}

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

QSqlDatabase Connection::qt() const { return QSqlDatabase::database(name_, false); }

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
        throw Error(Error::Unavailable, describe(d.lastError()));
    }
    // A reading connection of a server is set up by one statement of its own (openReader).
    QStringList setup;
    if (!cursorReader_ || sessionSetup_.isEmpty()) {
        setup = dialect_->sessionStatements(settings_);
        const QString timeout = dialect_->commandTimeoutStatement(timeout_);
        if (!timeout.isEmpty()) setup << timeout;
    }
    setup << sessionSetup_;
    // (A reading connection's opening is recorded as part of its owner's call.)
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
    // Cursors first: a reading connection, or this one, still holds their rows.
    for (Cursor* cursor : QList<Cursor*>(cursors_)) {
        cursor->owner_ = nullptr;
        cursor->finish();
    }
    cursors_.clear();
    closeIdleReader();
    forgetPrepared();
    batch_.clear();
    opened_ = false;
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
    if (kind == Error::Unavailable) connectionLost();
    else if (depth_ > 0 && dialect_->failureAbortsTransaction() && (abortedDepth_ == 0 || depth_ < abortedDepth_)) {
        abortedDepth_ = depth_;
        abortReason_ = describe(e);
    }
    return Error(kind, describe(e), statement);
}

void Connection::connectionLost() {
    // The server's prepared statements went with the connection.
    forgetPrepared();
    batch_.clear(); // gone with the transaction they belonged to
    lost_ = true;
    if (depth_ > 0) abandoned_ = true;
}

void Connection::ensureUsable(const QString& statement) {
    if (abandoned_) {
        if (depth_ > 0)
            throw Error(Error::Unavailable,
                        QStringLiteral("The connection to the database was lost during a transaction; "
                                       "nothing of that transaction was saved."),
                        statement);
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
    if (recordTo_) recordTo_->record(kind, text, args);
    else if (recording_) sent_.append(Sent{kind, text, args, 0});
}

void Connection::countMessages(int n) {
    if (recordTo_) recordTo_->countMessages(n);
    else if (recording_ && !sent_.isEmpty()) sent_.last().messages += n;
}

// A statement prepared on the connection. Dropping it deallocates it on the
// server (the driver does so when the query is destroyed): one message.
struct Connection::Prepared {
    explicit Prepared(Connection& c) : owner(c), query(c.qt()) {
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    }
    ~Prepared() {
        if (prepared) owner.countMessages(1);
    }
    // Prepares the statement on the server: one message.
    bool prepare(const QString& sql) {
        owner.countMessages(1);
        prepared = query.prepare(sql);
        return prepared;
    }
    Connection& owner;
    QSqlQuery query;
    bool prepared = false; // the server holds it until it is dropped
    bool busy = false; // a caller is executing it or reading its rows
    quint64 lastUse = 0;
    QVariant schema; // the schema version it was prepared on (see schemaVersion)
};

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
    if (catalogueRead_ || cursorReader_) return;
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

void Connection::checkColumnLimits(const QString& sql, const QVariantList& values) {
    for (const ColumnLimit& l : columnLimitsOf(sql)) {
        const QVariant& v = values.value(l.param);
        if (const std::optional<NumericDigits> digits = numericDigitsOf(l.limit)) {
            if (const std::optional<QString> beyond = beyondDigits(v, *digits))
                throw Error(Error::Statement,
                            QStringLiteral("The number for %1 is too large: %2 where %3.%1 holds at most %4.")
                                .arg(l.column, *beyond, l.table, largestOf(*digits)),
                            sql);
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
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    countMessages(1);
    if (!q.exec()) {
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

bool Connection::cursorsReadOnItself() const {
    if (settings_.driver != QLatin1String("QSQLITE")) return false;
    const QString& file = settings_.database;
    return file.isEmpty() || file == QLatin1String(":memory:") || file.startsWith(QLatin1String("file::memory:")) ||
           file.contains(QLatin1String("mode=memory"));
}

std::unique_ptr<Connection> Connection::openReader(const QString& path) {
    auto reader = std::make_unique<Connection>(settings_);
    // The session's search path, whoever set it, is the reader's too, with
    // the session's settings and time limit; its cursors are planned for
    // every row, not for the first ones. One statement sets them all.
    if (settings_.driver == QLatin1String("QPSQL")) {
        QString quoted = path;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        reader->sessionSetup_ << QStringLiteral("SELECT set_config('client_min_messages', 'warning', false), "
                                                "set_config('search_path', '%1', false), "
                                                "set_config('statement_timeout', '%2', false), "
                                                "set_config('cursor_tuple_fraction', '1', false)")
                                     .arg(quoted, QString::number(qint64(timeout_) * 1000));
    }
    reader->timeout_ = timeout_;
    reader->cursorReader_ = true;
    reader->readerPath_ = path;
    reader->recordTo_ = this;
    try {
        reader->open();
    } catch (...) {
        reader->recordTo_ = nullptr;
        throw;
    }
    return reader;
}

std::unique_ptr<Connection> Connection::takeReader() {
    const bool server = settings_.driver == QLatin1String("QPSQL");
    const QString path = server ? open(QStringLiteral("SELECT current_setting('search_path')")).text(0) : QString();
    if (idleTimer_) idleTimer_->stop();
    std::unique_ptr<Connection> reader = std::move(idleReader_);
    if (reader && (reader->readerPath_ != path || reader->timeout_ != timeout_)) {
        reader->close();
        reader.reset();
    }
    if (reader) {
        reader->recordTo_ = this;
        if (!server) return reader;
        try {
            // The server may have ended its session meanwhile (a restart):
            // a new one is opened then.
            reader->execute(QStringLiteral("BEGIN READ ONLY"));
            return reader;
        } catch (const Error& e) {
            reader->recordTo_ = nullptr;
            reader->close();
            reader.reset();
            if (e.kind() != Error::Unavailable) throw;
        }
    }
    reader = openReader(path);
    if (server) reader->execute(QStringLiteral("BEGIN READ ONLY"));
    return reader;
}

void Connection::keepReader(std::unique_ptr<Connection> reader) {
    closeIdleReader();
    // Its read ends with its transaction (and the server's cursor with it).
    bool usable = opened_ && !lost_ && reader->isOpen() && !reader->lost_;
    if (usable && settings_.driver == QLatin1String("QPSQL")) {
        try {
            reader->execute(QStringLiteral("COMMIT"));
        } catch (const Error&) {
            usable = false;
        }
    }
    reader->recordTo_ = nullptr;
    if (!usable) {
        reader->close();
        return;
    }
    idleReader_ = std::move(reader);
    if (!idleTimer_) {
        idleTimer_ = std::make_unique<QTimer>();
        idleTimer_->setSingleShot(true);
        QObject::connect(idleTimer_.get(), &QTimer::timeout, [this] { closeIdleReader(); });
    }
    idleTimer_->start(kReaderIdleMs);
}

void Connection::closeIdleReader() {
    if (idleTimer_) idleTimer_->stop();
    if (!idleReader_) return;
    idleReader_->close();
    idleReader_.reset();
}

bool Connection::hasReader() const {
    if (idleReader_) return true;
    for (const Cursor* cursor : cursors_)
        if (cursor->reader_) return true;
    return false;
}

namespace {
// The statement with each "?" outside quotes replaced by its value as the
// driver writes a value into a statement's text (as it does for the values
// of every statement it runs prepared: "EXECUTE name (values)").
QString withValues(const QSqlDriver& driver, const QString& sql, const QVariantList& values) {
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    int next = 0;
    QChar quote;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('?') && next < values.size()) {
            const QVariant& v = values.at(next++);
            QSqlField field(QString(), v.metaType());
            field.setValue(v);
            out += driver.formatValue(field);
            continue;
        }
        out += ch;
    }
    if (next != values.size())
        throw Error(Error::Statement,
                    QStringLiteral("The statement takes %1 values, not %2.").arg(next).arg(values.size()), sql);
    return out;
}
} // namespace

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

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const Params& params, int firstPart) {
    // A search is a read: after a lost connection it simply runs again.
    std::unique_ptr<Cursor> cursor;
    againIfLost([&] { cursor = startCursor(sql, params, firstPart); });
    return cursor;
}

std::unique_ptr<Cursor> Connection::startCursor(const QString& sql, const Params& params, int firstPart) {
    flushRows();
    // The statement read whole here, its rows handed part after part.
    const auto readHere = [&](const QString& statement, const Params& values) {
        std::unique_ptr<Cursor> cursor(new Cursor(*this, nullptr, sql));
        eachRow(
            statement, values, [&](const QStringList& fields) { cursor->fields_ = fields; },
            [&](const QVariantList& row) { cursor->rows_ << row; });
        if (!cursor->rows_.isEmpty()) cursors_ << cursor.get();
        return cursor;
    };
    if (firstPart > 0) {
        // The first part and one row more: a result that fits the first part
        // is read here, and needs no reading connection.
        Params limited = params;
        limited << firstPart + 1;
        std::unique_ptr<Cursor> first =
            readHere(QStringLiteral("SELECT * FROM (%1) first_part LIMIT ?").arg(sql), limited);
        if (first->rows_.size() <= firstPart) return first;
    }
    std::unique_ptr<Connection> reader;
    if (cursorsReadOnItself()) {
        ensureUsable(sql);
    } else {
        try {
            reader = takeReader();
        } catch (const Error& e) {
            // No reading connection (the server's or the user's limit of
            // connections reached, most likely): the statement is read
            // whole here, as lists were read before they read in parts.
            // Anything that made this connection unusable is thrown.
            if (e.kind() != Error::Unavailable || lost_ || !isOpen()) throw;
            return readHere(sql, params);
        }
    }
    Connection& on = reader ? *reader : *this;
    std::unique_ptr<Cursor> cursor(new Cursor(*this, std::move(reader), sql));
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params) values << on.bindable(p);
    if (settings_.driver == QLatin1String("QPSQL")) {
        // A cursor of the server in the reading connection's read-only
        // transaction: each part is fetched from it, and ending early ends
        // the transaction without the rest being sent.
        cursor->onServer_ = true;
        cursors_ << cursor.get();
        on.execute(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(QLatin1String(Cursor::kServerCursor)) +
                   withValues(*on.qt().driver(), sql, values));
        return cursor;
    }
    on.record(Sent::Query, sql, params);
    on.countMessages(1);
    auto q = std::make_unique<QSqlQuery>(on.qt());
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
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
        throw on.failure(e, sql);
    }
    const QSqlRecord rec = q->record();
    for (int i = 0; i < rec.count(); ++i) cursor->fields_ << rec.fieldName(i);
    cursor->values_.resize(cursor->fields_.size());
    cursor->query_ = std::move(q);
    cursors_ << cursor.get();
    return cursor;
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

void Connection::holdWithinLimits(const QString& sql, const QVariantList& values) {
    try {
        checkColumnLimits(sql, values);
    } catch (const Error& e) {
        // Refused here, not in the held rows' statement: told as a save's
        // rows that cannot be written are, the same on both backends.
        QString reason = sentence(e.description());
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
            // not come again, so none is prepared (see statementsahead.h).
            if (settings_.driver == QLatin1String("QPSQL")) run(withValues(*qt().driver(), s.sql, s.values), {}, lease);
            else run(s.sql, s.values, lease, true);
        } catch (const Error& e) {
            // The rows are lost to this transaction; whoever catches this
            // must not be able to commit the rest as if they were written,
            // and the commit tells why, as this does.
            const QString refusal =
                QStringLiteral("Nothing was saved: %1 could not be written. The database answered: %2")
                    .arg(s.what.join(QStringLiteral(" and ")), sentence(e.description()));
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

void Connection::BeginTrans() {
    if (depth_ > 0) {
        execute(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
        ++depth_;
        return;
    }
    // Nothing of the transaction has run yet when its BEGIN finds the
    // connection gone: it begins on a reopened one. The catalogue's text
    // lengths, where a table was altered or dropped since they were read,
    // are read again before it, not by its first row.
    againIfLost([this] {
        if (!lost_) readCatalogue();
        execute(dialect_->beginTransaction());
    });
    ++depth_;
}

void Connection::CommitTrans() {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("No transaction is active."));
    const auto refuseFailedRows = [this] {
        if (batchFailedDepth_ > 0) throw Error(Error::Statement, batchFailure_);
        // A failure someone caught and went on from: the server would answer
        // the COMMIT by rolling everything back without an error.
        if (abortedDepth_ > 0)
            throw Error(Error::Statement, QStringLiteral("A statement of this transaction failed: %1 Nothing of it "
                                                         "was saved.")
                                              .arg(sentence(abortReason_)));
    };
    if (abandoned_) {
        // The connection was lost inside this transaction: it is gone whole.
        depth_ = 0;
        abandoned_ = false;
        abortedDepth_ = 0;
        throw Error(Error::Unavailable, QStringLiteral("The connection to the database was lost during a "
                                                       "transaction; nothing of that transaction was saved."));
    }
    if (depth_ > 1) {
        // A savepoint that cannot be released is still there: the depth stays.
        // (The statement writes the rows still held first.)
        refuseFailedRows();
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    try {
        refuseFailedRows();
        execute(QStringLiteral("COMMIT")); // writes the rows still held first
    } catch (const Error&) {
        // A COMMIT that failed may leave the transaction open (SQLite keeps it
        // after a deferred constraint or a busy database) or may have ended
        // it (PostgreSQL): roll back whatever is left, so that the depth, 0,
        // is what the database holds and the next transaction can begin.
        // Rows held or failed to be written go with it.
        depth_ = 0;
        batch_.clear();
        batchFailedDepth_ = 0;
        abortedDepth_ = 0;
        try {
            execute(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {}
        retired_.clear();
        throw;
    }
    depth_ = 0;
    retired_.clear();
}

void Connection::RollbackTrans() {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("No transaction is active."));
    // Rows still held belong to this level (a savepoint writes what was held
    // before it) and go with it, as does a failure to write held rows.
    batch_.clear();
    if (batchFailedDepth_ >= depth_) batchFailedDepth_ = 0;
    // Rolling back to the savepoint before the failed statement makes the
    // transaction usable again.
    if (abortedDepth_ >= depth_) abortedDepth_ = 0;
    if (abandoned_) {
        // Lost with the connection: nothing is left to roll back.
        if (--depth_ == 0) abandoned_ = false;
        return;
    }
    if (depth_ > 1) {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_ - 1));
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    // A ROLLBACK fails only when no transaction is left (lost connection,
    // already rolled back by the database): either way none is open after it.
    depth_ = 0;
    execute(QStringLiteral("ROLLBACK"));
    retired_.clear();
}

void Connection::lockTable(const QString& table) {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("A table is locked only inside a transaction."));
    const QString sql = dialect_->lockTableStatement(table);
    if (!sql.isEmpty()) execute(sql);
}

qlonglong Connection::nextKey(const QString& counter, const QString& table, const QString& column) {
    const auto reserved = reservedKeys_.find(counter);
    if (table.isEmpty() && reserved != reservedKeys_.end() && reserved->first <= reserved->second)
        return reserved->first++;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString floor = QStringLiteral("0");
    if (!table.isEmpty()) {
        if (!identifier.match(table).hasMatch() || !identifier.match(column).hasMatch())
            throw Error(Error::Statement,
                        QStringLiteral("The key column %1.%2 is not a plain name.").arg(table, column));
        floor = QStringLiteral("COALESCE((SELECT MAX(%2) FROM %1), 0)").arg(table, column);
    }
    Transaction t(*this);
    execute(QStringLiteral("INSERT INTO tbVizivedurKeyCounters (CounterName, LastValue) VALUES (?, 0) "
                           "ON CONFLICT (CounterName) DO NOTHING"),
            {counter});
    const Recordset r = open(QStringLiteral("UPDATE tbVizivedurKeyCounters SET LastValue = "
                                            "CASE WHEN LastValue >= %1 THEN LastValue ELSE %1 END + 1 "
                                            "WHERE CounterName = ? RETURNING LastValue")
                                 .arg(floor),
                             {counter});
    t.commit();
    return r.valueAt(0, 0).toLongLong();
}

qlonglong Connection::nextKeys(const QString& counter, qlonglong count) { return drawKeys(counter, count, nullptr); }

qlonglong Connection::drawKeys(const QString& counter, qlonglong count, QDateTime* now) {
    if (count < 1) throw Error(Error::Statement, QStringLiteral("A block of keys holds at least one value."));
    // One statement: the counter's row is made or moved on by the whole block.
    const Recordset r = open(StatementsAhead::keyBlockStatement(*dialect_, now), {counter, count, count});
    if (now) *now = serverTime(r.valueAt(0, 1));
    return r.valueAt(0, 0).toLongLong() - count + 1;
}

SaveScope::SaveScope(Connection& c) : c_(c), outerNow_(c.pinnedNow_), outerKeys_(c.reservedKeys_) { ++c.saveScopes_; }

SaveScope::~SaveScope() {
    --c_.saveScopes_;
    c_.pinnedNow_ = outerNow_;
    c_.reservedKeys_ = outerKeys_;
}

QDateTime SaveScope::now() const { return c_.serverNow(); }

void SaveScope::reserveKeys(const QString& counter, qlonglong count) {
    if (count < 1) return;
    // The save's time comes with its numbers when it was not read yet: one
    // statement, not two.
    const bool clock = !c_.pinnedNow_.isValid() && !g_serverNowOverride.isValid();
    const qlonglong first = c_.drawKeys(counter, count, clock ? &c_.pinnedNow_ : nullptr);
    c_.reservedKeys_.insert(counter, {first, first + count - 1});
}

void Connection::setCommandTimeout(int seconds) {
    timeout_ = seconds;
    const QString sql = dialect_->commandTimeoutStatement(seconds);
    if (isOpen() && !sql.isEmpty()) execute(sql);
}

QDateTime Connection::serverNow() {
    if (g_serverNowOverride.isValid()) return g_serverNowOverride;
    if (pinnedNow_.isValid()) return pinnedNow_;
    QDateTime now;
    againIfLost([&] { now = serverTime(open(dialect_->nowQuery()).valueAt(0, 0)); });
    if (saveScopes_ > 0) pinnedNow_ = now; // the save's one time
    return now;
}

void Connection::setServerNowForTests(const QDateTime& now) { g_serverNowOverride = now; }

void Connection::pinServerNow(const QVariant& value) {
    if (saveScopes_ > 0 && !pinnedNow_.isValid() && !value.isNull()) pinnedNow_ = serverTime(value);
}

} // namespace db
