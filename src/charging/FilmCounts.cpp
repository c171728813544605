/*
 * Reads a department's film sizes and turns a typed film count into a number the films dialog
 * accepts, or into nothing when it must refuse it.
 */
#include "FilmCounts.h"

#include <db/db.h>
#include <platform/convert.h>

#include <cmath>

namespace charging {

QList<FilmSize> LoadFilmSizes(const QString& revenueID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT Code, Description FROM tbBuildFilms WHERE revenue = ? ORDER BY Code LIMIT 7"),
                 {revenueID});
    QList<FilmSize> out;
    // Rows are kept in the query's code order, at most seven.
    for (int i = 0; i < r.rowCount(); ++i)
        out << FilmSize{r.textAt(i, QStringLiteral("Code")), r.textAt(i, QStringLiteral("Description"))};
    return out;
}

std::optional<int> FilmCountOf(const QString& text) {
    double v = 0;
    try {
        v = platform::Val(text);
    } catch (const platform::ConversionError&) {
        return std::nullopt; // beyond any number
    }
    // The test rejects, for example, "-1", "2.5" and "40000"; "3" passes as 3.
    if (v < 0 || v > 32767 || v != std::floor(v)) return std::nullopt;
    return int(v);
}

} // namespace charging
