#pragma once
// The server's clock of a test, fixed: windows that price, date or count by
// the hour (mark-ups after regular hours, Sunday and holiday mark-ups, the
// day's lists) read db::serverNow(), so a test that fixes it passes at any
// hour the suite runs. TestDb::fresh() clears it again.
#include <db/connection.h>

#include <QDateTime>

namespace tst {

// An ordinary working hour on the demo: a Monday morning within the
// department's regular hours, no holiday.
inline QDateTime workingHour() { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); }

// Every connection's server time reads `at` until the next fresh database.
inline void fixClock(const QDateTime& at = workingHour()) { db::Connection::setServerNowForTests(at); }

} // namespace tst
