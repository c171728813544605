#pragma once
// The eight film-size slots of a request's film counts: their codes and
// captions by site and section, the films grid laid out for them, how a
// count is read from a grid cell and how it travels to the server.
#include <QString>
#include <array>
#include <optional>

namespace grid {
class FlexGrid;
}

namespace films {

// Counts of slots 1 to 8 (slot 1 at index 0).
using FilmCounts = std::array<int, 8>;

// How a films dialog lays its grid out.
enum class FilmLayout {
    Standard, // eight slots "1".."8" with their size captions
    OkuXRay, // site OKU: five inventory items of the X-ray films
    OkuCT, // site OKU, CT scan: one dry film
};

// The films dialogs built on the slots.
enum class FilmDialog { Used, Wasted };

// The layout of a dialog for the site and section keyword.
FilmLayout LayoutFor(FilmDialog dialog, const QString& site, const QString& deptForm);

// The caption of slot 1..8 in the standard layout at a site.
QString StandardCaption(int slot, const QString& site);

// Lays the grid out (3 columns, one fixed row, two fixed columns); the
// standard layout's count column is headed `countHeader`.
void InitFilmGrid(grid::FlexGrid& grid, FilmLayout layout, const QString& countHeader, const QString& site);

// The number of slot rows a layout shows.
int SlotRows(FilmLayout layout);

// The most films one count cell takes (a count travels as a 16-bit number).
inline constexpr int kMaxFilmCount = 32767;

// Reads a count cell, the same in every layout: digits only (blanks around
// them ignored), 0 to kMaxFilmCount; an empty cell is 0. Any other text
// ("-5", "1,000", "3.7", "12abc", "1e9") is no count and gives nothing.
std::optional<int> ReadCount(const QString& text);

// What a count cell wants, said when it holds something else.
QString CountWanted();

// A count as the film statements carry it: " 3", " 0", "-1".
QString CountArg(int count);

} // namespace films
