#pragma once
// The film sizes of a department and the counts a charge line used of them
// (the films dialog's data, apart from its window).
#include <QList>
#include <QString>
#include <optional>

namespace charging {

struct FilmSize {
    QString Code, Description;
};

// The first seven film sizes of a department (tbBuildFilms), in code order.
QList<FilmSize> LoadFilmSizes(const QString& revenueID);

// The count typed for a film size: the number at the start of the text
// ("2 films" is 2; empty or letters only is 0). Nothing when it is not a
// whole number from 0 to 32767 (a negative, a fraction, too large).
std::optional<int> FilmCountOf(const QString& text);

// The message of a count that FilmCountOf refuses.
inline constexpr const char* kBadFilmCount = "Films used must be a whole number from 0 to 32767.";

} // namespace charging
