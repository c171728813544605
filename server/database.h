#pragma once
// Creating, checking and upgrading the database.
//
// Schema versions are numbered. The base schema (schema/*.sql, one file per
// hospital database) is version 1 and is never edited. Every later change is
// an upgrade step, a file upgrades/NNNN_<what>.sql (NNNN = the step's number,
// 4 digits; numbers may have gaps), written with the same DDL tokens as the
// base schema. Steps run in ascending order, each once, in its own
// transaction, and each is recorded in tbVizivedurUpgrades (number, name,
// time). The schema version of a database is the highest step applied.
// tbVizivedurSchema keeps the version as text for whoever reads it; a
// database made before numbered versions holds the base schema's digest
// there and counts as version 1.
#include <db/connection.h>

#include <QList>
#include <QMap>
#include <QString>

namespace server {

struct UpgradeStep {
    int number = 0;
    QString name; // the file name's part after "NNNN_", without ".sql"
    QString file; // path of the script
};

// The upgrade steps in a folder (the embedded ones by default), by number.
// A file name that is not NNNN_<what>.sql, a number below 2 or two files with
// one number throw db::Error(Statement): a build must not ship them.
QList<UpgradeStep> upgradeSteps(const QString& folder = QStringLiteral(":/server/upgrades"));

// The schema version this program makes: its highest step (1 = base only).
int schemaVersion();

// The text a database made before numbered versions holds in tbVizivedurSchema.
QString baseSchemaDigest();

// The schema version of a database: 0 when it has no tables; the highest step
// applied; 1 for a database made before numbered versions. A database with
// tables but without a version this program recognises throws db::Error(Version).
int databaseVersion(db::Connection& c);

// The steps recorded in a database (number -> name); empty when none are.
QMap<int, QString> appliedSteps(db::Connection& c);

// Registers every server procedure and function (idempotent). Two
// procedures of one name throw std::logic_error naming it.
void registerProcedures();
// Forgets every registration and registers the server's procedures again:
// a test starts from them alone and sees a duplicate name at once.
void registerProceduresAfresh();

// Creates every table (base schema and every step) and records the version,
// all in one transaction (nested in the caller's when there is one).
void createSchema(db::Connection& c);
void createSchema(db::Connection& c, const QList<UpgradeStep>& steps);

// Brings an existing database up to this program's version: each step it
// lacks is applied in its own transaction and recorded; its rows are kept.
// A database that holds a step this program does not know is refused with
// db::Error(Version) naming both versions, before anything is changed.
// Returns the numbers of the steps applied.
QList<int> upgradeSchema(db::Connection& c);
QList<int> upgradeSchema(db::Connection& c, const QList<UpgradeStep>& steps);

// Loads the demo hospital, department, users, doctors, patients and exams.
void loadDemo(db::Connection& c);

// Writes the rows every database needs: the numbered settings and the
// catalogue of rights items (the demo's rows of those tables).
void loadSetup(db::Connection& c);

// Opens the database for the program: an empty database is given the
// schema, the version and either the set-up rows or (demo) the demo data,
// all in one transaction, so that an interrupted first start leaves an
// empty database that the next start makes again. An older database is
// upgraded in place; a newer one (or one that is not this program's) is
// refused with db::Error(Version) and a message that says what to do.
// Returns true when the database was made now.
bool prepareDatabase(db::Connection& c, bool demo = false);
bool prepareDatabase(db::Connection& c, const QList<UpgradeStep>& steps, bool demo);

// Whether any employee can log in (tbPasswordMain holds a row).
bool hasUsers(db::Connection& c);

// A person's name as the employee master keeps it.
struct PersonName {
    QString LastName, FirstName, MiddleName;
};

// Adds an administrator (every right, the imaging department "IMG", the
// department the program works in) to a database, as its first user, named
// as given (upper-cased; the initials are those of the names). Throws
// db::Error(Statement) with the reason for an empty code, an empty last or
// first name, an empty password, a password outside the scrambler's alphabet
// or an employee code that is taken.
void createAdministrator(db::Connection& c, const QString& employeeCode, const PersonName& name,
                         const QString& password);

// Table names of the current database (schema), lower-case.
QStringList tableNames(db::Connection& c);

// Runs a script of statements separated by ";" at the end of a line; "--"
// comments are skipped, DDL tokens expanded, {SCRAMBLE:text} replaced by the
// scrambled password of text.
void runScript(db::Connection& c, const QString& script);

} // namespace server
