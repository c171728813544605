#pragma once
// The fragments of SQL that differ between the backends.
#include <QString>

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual bool isPostgres() const = 0;
    // DDL tokens of the schema files: {AUTOINC}, {BLOB}, {NOW}, {DATETIME}.
    QString expandDdl(QString sql) const;
    virtual QString autoIncrement() const = 0;  // an integer primary key column
    virtual QString blobType() const = 0;
    virtual QString dateTimeType() const = 0;
    virtual QString nowExpression() const = 0;
    virtual QString nowQuery() const = 0;       // SELECT returning the server's local time
    virtual QString tablesQuery() const = 0;    // SELECT listing the schema's table names
    // A statement that keeps other writers of a table waiting until the
    // transaction ends; empty where the transaction itself already does.
    virtual QString lockTableStatement(const QString& table) const = 0;
};

class SqliteDialect : public Dialect {
public:
    bool isPostgres() const override { return false; }
    QString autoIncrement() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QString blobType() const override { return QStringLiteral("BLOB"); }
    QString dateTimeType() const override { return QStringLiteral("TIMESTAMP"); }
    QString nowExpression() const override { return QStringLiteral("(datetime('now','localtime'))"); }
    QString nowQuery() const override { return QStringLiteral("SELECT datetime('now','localtime')"); }
    QString tablesQuery() const override {
        return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    }
    // BEGIN IMMEDIATE already holds the database's write lock.
    QString lockTableStatement(const QString&) const override { return {}; }
};

class PostgresDialect : public Dialect {
public:
    bool isPostgres() const override { return true; }
    QString autoIncrement() const override { return QStringLiteral("SERIAL PRIMARY KEY"); }
    QString blobType() const override { return QStringLiteral("BYTEA"); }
    QString dateTimeType() const override { return QStringLiteral("TIMESTAMP(0)"); }
    QString nowExpression() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString nowQuery() const override { return QStringLiteral("SELECT LOCALTIMESTAMP(0)"); }
    QString tablesQuery() const override {
        return QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
    }
    QString lockTableStatement(const QString& table) const override {
        return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
    }
};

} // namespace db
