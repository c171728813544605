#pragma once
// Reading stored values back for the result windows: dates as the recordsets
// give them, and names saved with backticks for apostrophes.
#include <platform/backtick.h>
#include <platform/convert.h>

#include <QDateTime>
#include <QString>

namespace results {

// A stored date and time (recordset text "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd").
inline QDateTime storedDateTime(const QString& text) {
    QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

// The stored date as "mm/dd/yyyy"; empty when there is none.
inline QString mmddyyyy(const QString& stored) {
    const QDateTime d = storedDateTime(stored);
    return d.isValid() ? platform::Format(d.date(), QStringLiteral("mm/dd/yyyy")) : QString();
}

} // namespace results
