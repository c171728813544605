#pragma once
// How the program names the database it tried in a message: the URL a user
// would write into VIZIVEDUR_DB or the site configuration, never with the
// password.
#include <db/connection.h>

#include <QString>

namespace suite {

// "postgresql://user@dbhost:5432/vizivedur"; a server reached through a Unix
// socket folder: "postgresql://user@/vizivedur?host=/run/postgresql"; an
// embedded database: its file's path.
QString DatabaseUrlForDisplay(const db::ConnectionSettings& settings);

// "Cannot connect to the database <url>:" and, on the next line, the
// driver's description.
QString ConnectionFailureText(const db::ConnectionSettings& settings, const QString& description);

} // namespace suite
