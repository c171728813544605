/*
 * Builds, versions and upgrades the database schema from SQL scripts stored as Qt resources, and
 * loads demo rows, setup rows and a first administrator. createSchema runs the base scripts and
 * then every numbered upgrade step. It logs each step in tbVizivedurUpgrades and writes the
 * version in tbVizivedurSchema. databaseVersion places an existing database either by that log or
 * by an older version row holding a digest of the base scripts. upgradeSchema then applies each
 * missing step in its own locked transaction, refusing a database that holds steps this program
 * does not know. prepareDatabase joins these: an empty database is created and filled, and any
 * other is upgraded.
 */
#include "database.h"
#include "wordlist/demodictionary.h"

#include <suite/modEncryption.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace server {

namespace {
QStringList resourceFiles(const QString& folder) {
    QStringList files = QDir(":/server/" + folder).entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (QString& f : files) f = ":/server/" + folder + "/" + f;
    return files;
}

QString readText(const QString& path) {
    QFile f(path);
    // A script that cannot be read throws instead of yielding empty text, so it is never skipped
    // without notice.
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(db::Error::Unavailable, QStringLiteral("Cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Splits a script into statements at lines ending in ";", chopping that ";". Blank and "--" lines
// outside a quoted body are dropped. Text left after the last ";" is kept as a final statement.
QStringList splitStatements(const QString& script) {
    QStringList out;
    QString current;
    bool quoted = false; // inside a $$-quoted body (a PostgreSQL DO block), whose ";" end no statement
    for (const QString& rawLine : script.split('\n')) {
        const QString line = rawLine.trimmed();
        if (!quoted && (line.isEmpty() || line.startsWith(QLatin1String("--")))) continue;
        current += rawLine + '\n';
        // An odd "$$" count toggles the state. For example, "DO $$ BEGIN" opens a body, inner
        // lines ending in ";" are not split, and "END $$;" closes it, so that line's ";" ends the
        // statement. A line holding two "$$" leaves the state as it was.
        if (line.count(QLatin1String("$$")) % 2 == 1) quoted = !quoted;
        if (!quoted && line.endsWith(';')) {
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

namespace {
const QString kLog = QStringLiteral("tbVizivedurUpgrades");

// The version table holds a single row: exists chooses between updating it and inserting the first
// one.
void writeVersionRow(db::Connection& c, int version, bool exists) {
    if (exists) c.execute(QStringLiteral("UPDATE tbVizivedurSchema SET SchemaVersion = ?"), {QString::number(version)});
    else
        c.execute(QStringLiteral("INSERT INTO tbVizivedurSchema (SchemaVersion) VALUES (?)"),
                  {QString::number(version)});
}

// expandDdl fills the {NOW} placeholder for the connection's backend before the row is written.
void recordStep(db::Connection& c, int number, const QString& name) {
    c.execute(c.dialect().expandDdl(QStringLiteral(
                  "INSERT INTO tbVizivedurUpgrades (StepNumber, StepName, AppliedAt) VALUES (?, ?, {NOW})")),
              {number, name});
}

// Step 1 stands for the base schema, so a newly created log already holds one row.
void createLog(db::Connection& c) {
    c.execute(c.dialect().expandDdl(
        QStringLiteral("CREATE TABLE tbVizivedurUpgrades (StepNumber INTEGER NOT NULL PRIMARY KEY, "
                       "StepName VARCHAR(100) NOT NULL, AppliedAt {DATETIME} NOT NULL)")));
    recordStep(c, 1, QStringLiteral("base"));
}

// The highest logged step number, never below 1: an empty log, or one holding only step 1, gives
// 1.
int highest(const QMap<int, QString>& applied) { return applied.isEmpty() ? 1 : qMax(1, applied.lastKey()); }

// The step number is padded to four digits in the message, e.g. step 3 reads "0003".
db::Error newerDatabase(db::Connection& c, int found, int step, const QString& name) {
    return db::Error(db::Error::Version,
                     QStringLiteral("The database %1 has schema version %2 and holds upgrade step %4 \"%5\", "
                                    "which this program (schema version %3) does not know: a newer version of "
                                    "the program upgraded it. Use that version of the program, or a newer one.")
                         .arg(c.databaseName(), QString::number(found), QString::number(schemaVersion()),
                              QStringLiteral("%1").arg(step, 4, 10, QLatin1Char('0')), name));
}
} // namespace

// Each file in the folder must be named NNNN_<name>.sql with NNNN of at least 2. Any other file
// gets number 0 and throws. For example "0003_rooms.sql" becomes {3, "rooms", folder +
// "/0003_rooms.sql"}.
QList<UpgradeStep> upgradeSteps(const QString& folder) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})_([A-Za-z0-9_]+)\\.sql$"));
    QList<UpgradeStep> steps;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QRegularExpressionMatch m = pattern.match(f);
        const int number = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (number < 2)
            throw db::Error(db::Error::Statement,
                            QStringLiteral("The upgrade step %1/%2 is not named NNNN_<what>.sql with NNNN from 0002.")
                                .arg(folder, f));
        // Files come sorted by name and the numbers have four digits, so duplicates sit next to
        // each other and comparing with the last step suffices.
        if (!steps.isEmpty() && steps.last().number == number)
            throw db::Error(db::Error::Statement, QStringLiteral("The upgrade steps %1 and %2 share the number %3.")
                                                      .arg(steps.last().file, f)
                                                      .arg(number));
        steps.append(UpgradeStep{number, m.captured(2), folder + QLatin1Char('/') + f});
    }
    return steps;
}

// Computed once per process: the highest step number, or 1 when there are no steps.
int schemaVersion() {
    static const int v = [] {
        const QList<UpgradeStep> steps = upgradeSteps();
        return steps.isEmpty() ? 1 : steps.last().number;
    }();
    return v;
}

// The first 10 hex digits of a SHA-1 over the base schema scripts, prefixed "1-". This is the
// value a database created before numbered steps keeps in its version row; databaseVersion uses it
// to recognise such a database as version 1.
QString baseSchemaDigest() {
    static const QString v = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString& f : resourceFiles("schema")) h.addData(readText(f).toUtf8());
        return QStringLiteral("1-") + QString::fromLatin1(h.result().toHex().left(10));
    }();
    return v;
}

// Each statement is expanded for the dialect first; an empty result is a statement meant for the
// other backend. Each {SCRAMBLE:text} is replaced by the scrambled text with single quotes
// doubled, so it stays inside its SQL string literal.
void runScript(db::Connection& c, const QString& script) {
    static const QRegularExpression scramble(QStringLiteral("\\{SCRAMBLE:([^}]*)\\}"));
    for (QString stmt : splitStatements(script)) {
        stmt = c.dialect().expandDdl(stmt);
        if (stmt.trimmed().isEmpty()) continue; // a statement for the other backend
        QRegularExpressionMatch m;
        while ((m = scramble.match(stmt)).hasMatch()) {
            QString s = suite::scramblePassword(m.captured(1));
            stmt.replace(m.capturedStart(), m.capturedLength(), s.replace('\'', "''"));
        }
        c.execute(stmt);
    }
}

void createSchema(db::Connection& c) { createSchema(c, upgradeSteps()); }

// Runs in one transaction: the base scripts, the version table, the log with step 1, each step run
// and logged, and last the version row. That row holds the last step's number, or 1 with no steps.
void createSchema(db::Connection& c, const QList<UpgradeStep>& steps) {
    db::Transaction t(c);
    for (const QString& f : resourceFiles("schema")) runScript(c, readText(f));
    c.execute(QStringLiteral("CREATE TABLE tbVizivedurSchema (SchemaVersion VARCHAR(40) NOT NULL)"));
    createLog(c);
    int version = 1;
    for (const UpgradeStep& s : steps) {
        runScript(c, readText(s.file));
        recordStep(c, s.number, s.name);
        version = s.number;
    }
    writeVersionRow(c, version, false);
    t.commit();
}

QMap<int, QString> appliedSteps(db::Connection& c) {
    QMap<int, QString> out;
    // A database without the log table gives an empty map. tableNames lowercases, so the
    // comparison uses the lowercased name.
    if (!tableNames(c).contains(kLog.toLower())) return out;
    db::Recordset r = c.open(QStringLiteral("SELECT StepNumber, StepName FROM tbVizivedurUpgrades"));
    for (; !r.eof(); r.moveNext()) out.insert(r.toInt("StepNumber"), r.text("StepName"));
    return out;
}

// Returns 0 for a database without tables, and the highest logged step when the log exists.
// Without a log, a version row equal to the base digest means version 1. Anything else, including
// a missing row, throws Version.
int databaseVersion(db::Connection& c) {
    const QStringList tables = tableNames(c);
    if (tables.isEmpty()) return 0;
    if (tables.contains(kLog.toLower())) return highest(appliedSteps(c));
    QString found;
    if (tables.contains(QLatin1String("tbvizivedurschema"))) {
        db::Recordset r = c.open(QStringLiteral("SELECT SchemaVersion FROM tbVizivedurSchema"));
        found = r.isEmpty() ? QString() : r.text(0);
        if (found == baseSchemaDigest()) return 1;
    }
    throw db::Error(
        db::Error::Version,
        QStringLiteral("The database %1 has schema version \"%2\", which this program (version %3) "
                       "does not know. Use a database made by this program, or an empty one, "
                       "which is then created.")
            .arg(c.databaseName(), found.isEmpty() ? QStringLiteral("none") : found, QString::number(schemaVersion())));
}

QList<int> upgradeSchema(db::Connection& c) { return upgradeSchema(c, upgradeSteps()); }

QList<int> upgradeSchema(db::Connection& c, const QList<UpgradeStep>& steps) {
    const int found = databaseVersion(c);
    if (found == 0)
        throw db::Error(db::Error::Version, QStringLiteral("The database %1 is empty.").arg(c.databaseName()));
    // Step 1 is the base and is always known. Any other logged number missing from steps throws
    // the newer-database error.
    const auto refuseUnknown = [&](const QMap<int, QString>& applied) {
        for (auto it = applied.cbegin(); it != applied.cend(); ++it) {
            if (it.key() == 1) continue;
            const bool known =
                std::any_of(steps.cbegin(), steps.cend(), [&](const UpgradeStep& s) { return s.number == it.key(); });
            if (!known) throw newerDatabase(c, highest(applied), it.key(), it.value());
        }
    };
    const QMap<int, QString> appliedAtStart = appliedSteps(c);
    refuseUnknown(appliedAtStart);

    if (!tableNames(c).contains(kLog.toLower())) {
        // Made before numbered versions: start its record at the base.
        db::Transaction t(c);
        // Taking the lock and then checking again keeps two workstations from both creating the
        // log.
        c.lockTable(QStringLiteral("tbVizivedurSchema"));
        if (!tableNames(c).contains(kLog.toLower())) {
            createLog(c);
            writeVersionRow(c, 1, true);
        }
        t.commit();
    }

    QList<int> done;
    for (const UpgradeStep& s : steps) {
        // A step once applied stays applied: an up-to-date database is
        // started without a locked transaction for each step (a workstation
        // far from the server would pay a round trip for every statement).
        if (appliedAtStart.contains(s.number)) continue;
        db::Transaction t(c);
        // Another workstation may be upgrading the same database: the lock
        // makes it wait, and a step it applied meanwhile is not run twice.
        c.lockTable(kLog);
        // Read again under the lock, since the log may have grown since appliedAtStart.
        const QMap<int, QString> applied = appliedSteps(c);
        refuseUnknown(applied);
        if (applied.contains(s.number)) {
            t.commit();
            continue;
        }
        runScript(c, readText(s.file));
        recordStep(c, s.number, s.name);
        // Keeps the highest number: with steps {1, 5} logged, applying step 3 still writes 5.
        writeVersionRow(c, qMax(highest(applied), s.number), true);
        t.commit();
        done << s.number;
    }
    return done;
}

void loadDemo(db::Connection& c) {
    // All demo files load in one transaction, so a failing file leaves none of them loaded.
    db::Transaction t(c);
    // A demo file of tables that upgrade steps make starts with the line
    // "-- needs step NNNN [NNNN ...]"; a database without one of those steps
    // (one made before them, being upgraded) skips it.
    static const QRegularExpression needs(QStringLiteral("^-- needs step ([0-9 ]+)"));
    const QMap<int, QString> applied = appliedSteps(c);
    for (const QString& f : resourceFiles("demo")) {
        const QString text = readText(f);
        // The marker must start the file. For example, "-- needs step 0004 0007" loads the file
        // only when steps 4 and 7 are both logged.
        const QRegularExpressionMatch m = needs.match(text);
        bool present = true;
        if (m.hasMatch())
            for (const QString& n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                present = present && applied.contains(n.toInt());
        if (present) runScript(c, text);
    }
    t.commit();
}

QStringList tableNames(db::Connection& c) {
    // Names come back lowercased, so callers compare them with lowercase names.
    db::Recordset r = c.open(c.dialect().tablesQuery());
    QStringList names;
    for (; !r.eof(); r.moveNext()) names << r.text(0).toLower();
    return names;
}

namespace {
// The tables whose demo rows every database needs.
const QStringList kSetupTables{QStringLiteral("tbrissettings"), QStringLiteral("tbradiousersettings")};
} // namespace

// From the demo scripts, runs only the INSERT statements into the two setup tables, matched
// case-insensitively. It adds back the ";" that splitStatements removed.
void loadSetup(db::Connection& c) {
    static const QRegularExpression insertInto(QStringLiteral("^INSERT\\s+INTO\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    db::Transaction t(c);
    for (const QString& f : resourceFiles("demo")) {
        for (const QString& stmt : splitStatements(readText(f))) {
            const QRegularExpressionMatch m = insertInto.match(stmt);
            if (m.hasMatch() && kSetupTables.contains(m.captured(1).toLower())) runScript(c, stmt + ';');
        }
    }
    t.commit();
}

bool prepareDatabase(db::Connection& c, bool demo) { return prepareDatabase(c, upgradeSteps(), demo); }

// Returns true when the database was empty and has been created. An empty database receives demo
// rows and the demo dictionary, or only the setup rows; any other is upgraded.
bool prepareDatabase(db::Connection& c, const QList<UpgradeStep>& steps, bool demo) {
    registerProcedures();
    if (databaseVersion(c) == 0) {
        db::Transaction t(c);
        createSchema(c, steps);
        if (demo) {
            loadDemo(c);
            loadDemoDictionary(c);
        } else loadSetup(c);
        t.commit();
        return true;
    }
    upgradeSchema(c, steps);
    return false;
}

bool hasUsers(db::Connection& c) {
    // LIMIT 1 because only whether any user exists matters.
    return !c.open(QStringLiteral("SELECT EmployeeID FROM tbPasswordMain WHERE EmployeeID IS NOT NULL LIMIT 1"))
                .isEmpty();
}

void createAdministrator(db::Connection& c, const QString& employeeCode, const PersonName& name,
                         const QString& password) {
    // Inputs are normalised before the checks: the code is trimmed and upper-cased, names are
    // simplified and upper-cased, and the password is trimmed. All checks throw before any
    // transaction starts.
    const QString code = employeeCode.trimmed().toUpper();
    const QString pw = password.trimmed();
    const QString last = name.LastName.simplified().toUpper(), first = name.FirstName.simplified().toUpper(),
                  middle = name.MiddleName.simplified().toUpper();
    if (code.isEmpty() || code.size() > 20)
        throw db::Error(db::Error::Statement, QStringLiteral("An employee code of 1 to 20 characters is needed."));
    if (last.isEmpty() || first.isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("The person's last and first names are needed."));
    if (last.size() > 50 || first.size() > 50 || middle.size() > 50)
        throw db::Error(db::Error::Statement, QStringLiteral("A name has at most 50 characters."));
    if (pw.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("The password may not be empty."));
    if (!suite::isScramblable(pw)) throw db::Error(db::Error::Statement, suite::unscramblableRefusal());
    db::Transaction t(c);
    // The taken-code check compares upper-cased IDs, so a differently cased existing code also
    // counts as taken.
    if (!c.open(QStringLiteral("SELECT EmployeeID FROM tbPasswordMain WHERE UPPER(EmployeeID) = ?"), {code}).isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("The employee code %1 is taken.").arg(code));
    QString initials;
    // Initials come from first, middle and last in that order, skipping an empty part; "ANA", "",
    // "CRUZ" gives "AC".
    for (const QString& part : {first, middle, last})
        if (!part.isEmpty()) initials += part.at(0);
    c.execute(QStringLiteral("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, "
                             "OriginalDepartment, Password, LibraryRights) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {code, last, first, middle, initials, QStringLiteral("IMG"), suite::scramblePassword(pw),
               QStringLiteral("AS")});
    // Both lists are "|"-delimited with a leading and trailing bar, e.g. "|A|B|". They hold every
    // ItemID of tbRadioUserSettings and every RevenueID of tbVizivedurRevenues, so the
    // administrator gets all rights and sections present at creation.
    QString rights = QStringLiteral("|"), sections = QStringLiteral("|");
    for (db::Recordset r = c.open(QStringLiteral("SELECT ItemID FROM tbRadioUserSettings ORDER BY ItemID")); !r.eof();
         r.moveNext())
        rights += r.text(0) + QLatin1Char('|');
    for (db::Recordset r = c.open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues ORDER BY Gtype")); !r.eof();
         r.moveNext())
        sections += r.text(0) + QLatin1Char('|');
    c.execute(QStringLiteral("INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID, isActive, "
                             "UpdatedBy, DateUpdated) VALUES (?, ?, ?, '1', ?, ?)"),
              {code, rights, sections, code, c.serverNow()});
    t.commit();
}

} // namespace server
