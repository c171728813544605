/*
 * Builds LIKE conditions from typed text: typedMatch pairs the server-side fold of a column with
 * the same fold of the typed text, escaped as a pattern.
 */
#include "like.h"

namespace db {

QString likePattern(const QString& text, LikeMatch match) {
    QString out;
    out.reserve(text.size() + 4);
    if (match == LikeMatch::Contains) out += QLatin1Char('%');
    for (QChar ch : text) {
        // Each wildcard gets "!" before it; for example, "50%_a" with Prefix gives "50!%!_a%".
        if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) out += QLatin1Char('!');
        out += ch;
    }
    if (match != LikeMatch::Exact) out += QLatin1Char('%');
    return out;
}

QString foldedExpression(const QString& expression) {
    return QStringLiteral("REPLACE(REPLACE(UPPER(%1), '''', ''), '`', '')").arg(expression);
}

QString foldedText(const QString& typed) {
    QString out = typed.toUpper();
    out.remove(QLatin1Char('\''));
    out.remove(QLatin1Char('`'));
    return out;
}

// The text is folded before it is escaped, so the pattern's "!" escapes survive the fold.
TypedMatch typedMatch(const QString& expression, const QString& typed, LikeMatch match) {
    return {foldedExpression(expression) + QStringLiteral(" LIKE ? ") + QLatin1String(kLikeEscape) + QLatin1Char(' '),
            likePattern(foldedText(typed), match)};
}

} // namespace db
