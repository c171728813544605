/*
 * Turns a start time held in a QVariant into the whole seconds up to a clock, then formats them by
 * display mode. Elapsed settles the start and the clock, and the static format does all the
 * arithmetic, so format also works on a plain count of seconds.
 */
#include "ElapseTimer.h"

#include <platform/convert.h>

#include <QDateTime>
#include <cmath>

namespace {

// Rounds toward minus infinity, unlike integer division: -30 / 60 gives -1 here, where C++
// division gives 0.
qint64 floorDiv(qint64 a, qint64 b) { return qint64(std::floor(double(a) / double(b))); }

// Formats with the two-digit pattern "00", the shape the header gives for mode 1.
QString twoDigits(qint64 v) { return platform::Format(double(v), QStringLiteral("00")); }

} // namespace

// The start may be a QDateTime, a QDate (taken at the start of that day) or text that
// platform::IsDate accepts; any other type leaves start invalid.
QString ElapseTimer::Elapsed(const QVariant& tmrStartTime, int timeDisPlay, const QDateTime& now) const {
    QDateTime start;
    if (tmrStartTime.metaType().id() == QMetaType::QDateTime) start = tmrStartTime.toDateTime();
    else if (tmrStartTime.metaType().id() == QMetaType::QDate) start = tmrStartTime.toDate().startOfDay();
    else if (tmrStartTime.metaType().id() == QMetaType::QString && platform::IsDate(tmrStartTime.toString()))
        start = platform::CDate(tmrStartTime.toString());
    // An unusable start gives empty text in every mode.
    if (!start.isValid()) return {};
    // An invalid `now`, which is the default, falls back to the workstation's current time.
    const QDateTime clock = now.isValid() ? now : QDateTime::currentDateTime();
    // secsTo is negative when the start lies after the clock.
    return format(start.secsTo(clock), timeDisPlay);
}

// Minutes and hours are whole and rounded down (also for negative spans).
QString ElapseTimer::format(qint64 s, int timeDisPlay) {
    // Worked case: s = 3725 gives minutes 62, hours 1 and sec 5. Mode 2 shows "62", mode 3 shows
    // "1" and mode 4 shows "1 hr 2 min 05".
    const qint64 minutes = floorDiv(s, 60), hours = floorDiv(s, 3600);
    const qint64 sec = s % 60; // seconds within the minute, signed like the span
    switch (timeDisPlay) {
    case 1: return twoDigits(sec);
    // Exactly 60 minutes (3600 to 3659 seconds) shows "00"; every other minute count is shown in
    // full.
    case 2: return minutes == 60 ? QStringLiteral("00") : QString::number(minutes);
    case 3: return QString::number(hours);
    case 4:
        // This branch also takes negative spans, which go straight to the two-digit formatting.
        if (s < 60) return twoDigits(s);
        if (s < 3600) return QString::number(minutes) + QStringLiteral(" min ") + twoDigits(sec);
        return QString::number(hours) + QStringLiteral(" hr ") + QString::number(minutes - hours * 60) +
               QStringLiteral(" min ") + twoDigits(sec);
    default: return {};
    }
}
