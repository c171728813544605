#include "DatabaseUrl.h"

#include <QUrl>

namespace suite {

QString DatabaseUrlForDisplay(const db::ConnectionSettings& s) {
    if (!s.isPostgres()) return s.database;
    const bool socket = s.host.startsWith(QLatin1Char('/'));
    QString text = QStringLiteral("postgresql://");
    if (!s.user.isEmpty()) text += QString::fromUtf8(QUrl::toPercentEncoding(s.user)) + QLatin1Char('@');
    if (!socket) text += s.host;
    if (s.port) text += QLatin1Char(':') + QString::number(s.port);
    text += QLatin1Char('/') + s.database;
    QStringList query;
    if (socket) query << QStringLiteral("host=") + s.host;
    if (!s.schema.isEmpty()) query << QStringLiteral("schema=") + s.schema;
    if (!query.isEmpty()) text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return text;
}

QString ConnectionFailureText(const db::ConnectionSettings& settings, const QString& description) {
    return QStringLiteral("Cannot connect to the database %1:\n%2").arg(DatabaseUrlForDisplay(settings), description);
}

} // namespace suite
