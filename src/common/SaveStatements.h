#pragma once
// The statements every save of the charging windows runs whatever it
// saves, as the code that runs them writes them: the log-in has the
// session's connection prepare them ahead (db::StatementsAhead), so that
// the first save sends no more messages than a later one.
#include <QString>
#include <QStringList>

namespace db {
class Dialect;
}

namespace common {

// The block of request numbers with the save's time (and, with the clock
// fixed, without it); the user's sections and the expected sections with
// their set-up rows (DepartmentScope).
QStringList SaveStatements(const db::Dialect& d);

// ReadSections' statement for this many codes. It pads the codes to a
// multiple of kSectionsReadAtOnce, so that one statement serves the saves
// of one to that many sections.
QString ReadSectionsSql(int codes);
constexpr int kSectionsReadAtOnce = 4;

} // namespace common
