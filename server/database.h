#pragma once
// Creating and checking the database: the schema files (schema/*.sql, one
// per hospital database), the schema version, the demo data (demo/*.sql) and
// the registration of the server procedures.
#include <db/connection.h>

namespace server {

// The version of the schema this program was built with: a digest of the
// schema files, so any change of them gives a new version.
QString schemaVersion();

// Registers every server procedure and function (idempotent).
void registerProcedures();

// Creates every table and records the schema version.
void createSchema(db::Connection& c);
// Loads the demo hospital, department, users, doctors, patients and exams.
void loadDemo(db::Connection& c);

// Opens the database for the program: an empty database is given the schema
// and the demo data; one of another schema version is refused with
// db::Error(Version) and a message that says what to do.
void prepareDatabase(db::Connection& c);

// Table names of the current database (schema), lower-case.
QStringList tableNames(db::Connection& c);

// Runs a script of statements separated by ";" at the end of a line; "--"
// comments are skipped, DDL tokens expanded, {SCRAMBLE:text} replaced by the
// scrambled password of text.
void runScript(db::Connection& c, const QString& script);

} // namespace server
