#include "database.h"

#include <suite/modEncryption.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace server {

namespace {
QStringList resourceFiles(const QString& folder) {
    QStringList files = QDir(":/server/" + folder).entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (QString& f : files) f = ":/server/" + folder + "/" + f;
    return files;
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(db::Error::Unavailable, QStringLiteral("Cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QStringList splitStatements(const QString& script) {
    QStringList out;
    QString current;
    for (const QString& rawLine : script.split('\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += rawLine + '\n';
        if (line.endsWith(';')) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}
} // namespace

QString schemaVersion() {
    static const QString v = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString& f : resourceFiles("schema")) h.addData(readText(f).toUtf8());
        return QStringLiteral("1-") + QString::fromLatin1(h.result().toHex().left(10));
    }();
    return v;
}

void runScript(db::Connection& c, const QString& script) {
    static const QRegularExpression scramble(QStringLiteral("\\{SCRAMBLE:([^}]*)\\}"));
    for (QString stmt : splitStatements(script)) {
        stmt = c.dialect().expandDdl(stmt);
        QRegularExpressionMatch m;
        while ((m = scramble.match(stmt)).hasMatch()) {
            QString s = suite::scramblePassword(m.captured(1));
            stmt.replace(m.capturedStart(), m.capturedLength(), s.replace('\'', "''"));
        }
        c.execute(stmt);
    }
}

void createSchema(db::Connection& c) {
    db::Transaction t(c);
    for (const QString& f : resourceFiles("schema")) runScript(c, readText(f));
    c.execute(QStringLiteral("CREATE TABLE tbVizivedurSchema (SchemaVersion VARCHAR(40) NOT NULL)"));
    c.execute(QStringLiteral("INSERT INTO tbVizivedurSchema (SchemaVersion) VALUES (?)"), {schemaVersion()});
    t.commit();
}

void loadDemo(db::Connection& c) {
    db::Transaction t(c);
    for (const QString& f : resourceFiles("demo")) runScript(c, readText(f));
    t.commit();
}

QStringList tableNames(db::Connection& c) {
    db::Recordset r = c.open(c.dialect().tablesQuery());
    QStringList names;
    for (; !r.eof(); r.moveNext()) names << r.text(0).toLower();
    return names;
}

void prepareDatabase(db::Connection& c) {
    registerProcedures();
    const QStringList tables = tableNames(c);
    if (tables.isEmpty()) {
        createSchema(c);
        loadDemo(c);
        return;
    }
    QString found;
    if (tables.contains(QLatin1String("tbvizivedurschema"))) {
        db::Recordset r = c.open(QStringLiteral("SELECT SchemaVersion FROM tbVizivedurSchema"));
        found = r.isEmpty() ? QString() : r.text(0);
    }
    if (found != schemaVersion())
        throw db::Error(db::Error::Version,
                        QStringLiteral("The database %1 has schema version \"%2\"; this program "
                                       "needs version \"%3\". Use a database made by this version "
                                       "of the program, or an empty one, which is then created.")
                            .arg(c.databaseName(), found.isEmpty() ? QStringLiteral("none") : found,
                                 schemaVersion()));
}

} // namespace server
