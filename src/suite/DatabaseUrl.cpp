/*
 * Formats connection errors around the settings' own display URL, with the driver's description on
 * a second line.
 */
#include "DatabaseUrl.h"

namespace suite {

QString DatabaseUrlForDisplay(const db::ConnectionSettings& s) { return s.displayUrl(); }

QString ConnectionFailureText(const db::ConnectionSettings& settings, const QString& description) {
    return QStringLiteral("Cannot connect to the database %1:\n%2").arg(DatabaseUrlForDisplay(settings), description);
}

} // namespace suite
