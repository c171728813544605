#include "procargs.h"

#include <db/error.h>
#include <platform/convert.h>

namespace server {

QString likeEscaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

std::optional<QDate> dateArg(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (platform::Trim(t).isEmpty()) return std::nullopt;
    try {
        return platform::CDate(platform::Trim(text)).date();
    } catch (const platform::ConversionError&) {
        throw db::Error(db::Error::Statement, QStringLiteral("The date \"%1\" is not valid.").arg(platform::Trim(text)));
    }
}

} // namespace server
