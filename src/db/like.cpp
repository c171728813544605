#include "like.h"

namespace db {

QString likePattern(const QString& text, LikeMatch match) {
    QString out;
    out.reserve(text.size() + 4);
    if (match == LikeMatch::Contains) out += QLatin1Char('%');
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) out += QLatin1Char('\\');
        out += ch;
    }
    if (match != LikeMatch::Exact) out += QLatin1Char('%');
    return out;
}

} // namespace db
