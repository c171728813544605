#pragma once
// Formats the whole seconds from a start time to now.
#include <QDateTime>
#include <QVariant>

class ElapseTimer {
public:
    // When tmrStartTime is a date: the seconds since it, formatted by mode
    // (1 seconds "00", 2 minutes, 3 hours, 4 "m min ss" / "h hr m min ss");
    // otherwise, or for another mode, empty text. `now` is the clock to use
    // (the workstation's by default).
    QString Elapsed(const QVariant& tmrStartTime, int timeDisPlay, const QDateTime& now = {}) const;
    // The formatting of a number of seconds.
    static QString format(qint64 seconds, int timeDisPlay);
};
