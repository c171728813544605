#include "connection.h"
#include "procedures.h"

#include <platform/config.h>
#include <platform/os.h>

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

namespace db {

namespace {
QDateTime g_serverNowOverride;
QAtomicInt g_counter;

Error translate(const QSqlError& e, const QString& statement, bool postgres) {
    QString desc = e.databaseText().trimmed();
    if (desc.isEmpty()) desc = e.text().trimmed();
    const QString code = e.nativeErrorCode();
    Error::Kind kind = Error::Statement;
    if (e.type() == QSqlError::ConnectionError) kind = Error::Unavailable;
    if (postgres) {
        if (code == "40001" || code == "40P01" || code == "55P03") kind = Error::Conflict;
        if (code.startsWith("08")) kind = Error::Unavailable;
    } else if (code == "5" || code == "6") {
        kind = Error::Conflict;
    }
    return Error(kind, desc, statement);
}
} // namespace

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
    : settings_(settings), name_(QStringLiteral("ris-%1").arg(g_counter.fetchAndAddRelaxed(1))) {
    if (settings_.isPostgres())
        dialect_ = std::make_unique<PostgresDialect>();
    else
        dialect_ = std::make_unique<SqliteDialect>();
}

Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::qt() const { return QSqlDatabase::database(name_, false); }

void Connection::open() {
    if (isOpen()) return;
    QSqlDatabase d = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                   : QSqlDatabase::addDatabase(settings_.driver, name_);
    if (!d.isValid())
        throw Error(Error::Unavailable,
                    QStringLiteral("The database driver %1 is not available.").arg(settings_.driver));
    d.setDatabaseName(settings_.database);
    if (settings_.isPostgres()) {
        d.setHostName(settings_.host);
        if (settings_.port) d.setPort(settings_.port);
        d.setUserName(settings_.user);
        d.setPassword(settings_.password);
    } else {
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(timeout_ * 1000));
    }
    if (!d.open()) throw translate(d.lastError(), {}, settings_.isPostgres());
    if (settings_.isPostgres()) {
        execute(QStringLiteral("SET client_min_messages TO warning"));
        if (!settings_.schema.isEmpty())
            execute(QStringLiteral("SET search_path TO %1").arg(settings_.schema));
        setCommandTimeout(timeout_);
    } else if (settings_.database != QLatin1String(":memory:")) {
        open(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
}

void Connection::close() {
    if (!QSqlDatabase::contains(name_)) return;
    QSqlDatabase d = QSqlDatabase::database(name_, false);
    if (d.isOpen()) d.close();
    depth_ = 0;
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QString Connection::serverName() const {
    if (settings_.isPostgres()) return settings_.host.isEmpty() ? QStringLiteral("localhost") : settings_.host;
    return QFileInfo(settings_.database).fileName();
}

QVariant Connection::bindable(const QVariant& v) const {
    switch (v.typeId()) {
    case QMetaType::QString:
        // An empty text is bound as empty text, never as NULL.
        return v.toString().isNull() ? QVariant(QString(QLatin1String(""))) : v;
    case QMetaType::Bool: return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
        if (!dialect_->isPostgres())
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v;
    case QMetaType::QDate:
        if (!dialect_->isPostgres()) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v;
    default: return v;
    }
}

void Connection::record(Sent::Kind kind, const QString& text, const QVariantList& args) {
    if (recording_) sent_.append(Sent{kind, text, args});
}

QSqlQuery Connection::run(const QString& sql, const Params& params) {
    if (!isOpen()) throw Error(Error::Unavailable, QStringLiteral("The connection is closed."), sql);
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql)) throw translate(q.lastError(), sql, dialect_->isPostgres());
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, bindable(params[i]));
        ok = q.exec();
    }
    if (!ok) throw translate(q.lastError(), sql, dialect_->isPostgres());
    return q;
}

Recordset Connection::open(const QString& sql, const Params& params) {
    record(Sent::Query, sql, params);
    QSqlQuery q = run(sql, params);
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
    if (q.lastError().isValid()) throw translate(q.lastError(), sql, dialect_->isPostgres());
    return Recordset(fields, rows);
}

int Connection::execute(const QString& sql, const Params& params) {
    record(Sent::Execute, sql, params);
    QSqlQuery q = run(sql, params);
    return q.numRowsAffected();
}

Recordset Connection::call(const QString& procedure, const QStringList& args) {
    QVariantList vargs;
    for (const QString& a : args) vargs << a;
    record(Sent::Call, procedure, vargs);
    const Procedure* p = procedures::find(procedure);
    if (!p)
        throw Error(Error::Statement,
                    QStringLiteral("Could not find stored procedure '%1'.").arg(procedure), procedure);
    if (!isOpen()) throw Error(Error::Unavailable, QStringLiteral("The connection is closed."), procedure);
    return (*p)(*this, args);
}

QVariant Connection::callFunction(const QString& function, const QStringList& args) {
    Recordset r = call(function, args);
    if (r.isEmpty() || r.fieldCount() == 0) return {};
    return r.valueAt(0, 0);
}

void Connection::BeginTrans() {
    if (depth_ == 0)
        execute(dialect_->isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Connection::CommitTrans() {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("No transaction is active."));
    --depth_;
    if (depth_ == 0)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
}

void Connection::RollbackTrans() {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("No transaction is active."));
    --depth_;
    if (depth_ == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
    }
}

void Connection::lockTable(const QString& table) {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("A table is locked only inside a transaction."));
    const QString sql = dialect_->lockTableStatement(table);
    if (!sql.isEmpty()) execute(sql);
}

void Connection::setCommandTimeout(int seconds) {
    timeout_ = seconds;
    if (isOpen() && dialect_->isPostgres())
        execute(QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000));
}

QDateTime Connection::serverNow() {
    if (g_serverNowOverride.isValid()) return g_serverNowOverride;
    Recordset r = open(dialect_->nowQuery());
    const QVariant v = r.valueAt(0, 0);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void Connection::setServerNowForTests(const QDateTime& now) { g_serverNowOverride = now; }

} // namespace db
