#pragma once
// The per-section result tables, chosen by a section keyword (the Form column
// of tbVizivedurRevenues: "XRAY", "CTSCAN", ...). Any other keyword uses the
// general table tbResultMaster. Requests of every section are rows of
// tbVizivedurRequests.
#include <QString>
#include <QStringList>

namespace db {
class Dialect;
}

namespace server {

QString resultTable(const QString& keyword);

// The SQL of a value read from the request's row in its section's result
// table, the table chosen by the section keyword `keywordSql` (an SQL
// expression): `what` is the expression over the row's alias "t" (its first
// row; null when the table holds none), `requestSql` the request number's
// expression. The general table's rows are keyed by the revenue code too
// (`revenueSql`).
QString sectionRowValue(const QString& keywordSql, const QString& what, const QString& requestSql,
                        const QString& revenueSql);

// Statements of the result procedures whose text depends on the sections
// only, for the log-in to prepare ahead: the opening's reading
// (spRadio_OpenResult) for the tables of the two section keywords and the
// template table, and a save's locked reading of the request.
QString openResultSql(const db::Dialect& d, const QString& resultKeyword, const QString& sectionKeyword,
                      const QString& templateTable);
QString resultSaveStateSql(const db::Dialect& d);
// The activity-log remark's statement (sp_Radio_UpdateLogRemarks): by the
// session's log sequence, or on the employee's latest open row.
QString logRemarkSql(bool bySequence);
// The room a request's result prints: the room given (`room`, an SQL
// expression) when it is not blank, else the request's own, its charges',
// its admission's; with the room's ward ("IP-A101 / NS1"), a room the
// hospital's list does not hold as it is; '' when none is known. The
// result window's opening reads it with the result (an expression over its
// row); spRadio_PrintedRoom and the print's work row by the statement, whose
// arguments are the room, then the request number and hospital number three
// times.
QString printedRoomSql(const QString& room, const QString& requestNum, const QString& hospNum);
QString printedRoomStatement();

} // namespace server
