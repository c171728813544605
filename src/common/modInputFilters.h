#pragma once
// Key filters for text boxes' key-press handlers (each answers the key code
// that passes, or 0 to swallow the key), small text helpers, the highlight
// of the text box that has the focus, and sorting a grid by a clicked
// heading.
#include <QString>

class QLineEdit;
namespace grid {
class FlexGrid;
}

namespace common {

// The code of the upper-case letter for a to z; any other code unchanged.
int UpperKeyAscii(int keyAscii);
QString Digits(); // "1234567890"
QString Letters(); // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
// Blanks trimmed at both ends, then upper-cased.
QString UpperTrim(const QString& text);
// True when the text's first character is a letter A-Z in either case
// (later characters are not examined); False for an empty text.
bool IsAllLetters(const QString& text);

// Upper-cases a to z (in the caller's variable too), then passes the key
// when AllowedChars holds exactly that code, or when it is Backspace, Tab,
// Enter or Escape; else 0.
int FilterKey(const QString& allowedChars, int& keyAscii);
// A name can neither start with a comma or a blank nor hold two commas:
// 0 for a comma or blank in a box that is blank, 0 for a second comma.
int FilterNameKey(const QString& text, int keyAscii);
// Passes the key unchanged when its upper-case character occurs in the
// upper-cased AllowedChars (plus Backspace when allowBackspace); else 0.
int IsKeyAllowed(int keyAscii, const QString& allowedChars, bool allowBackspace);

// Focus helpers.
void SelectAllText(QLineEdit* box);
void HighlightField(QLineEdit* box); // pale yellow background (RGB 255, 255, 192)
void UnhighlightField(QLineEdit* box); // white background
// Installs HighlightField on focus-in and UnhighlightField on focus-out.
void HighlightOnFocus(QLineEdit* box);

// Sorts the grid by column `col` when its heading is clicked: ascending on
// the first click, toggling on further clicks of the same column; the
// heading carries "> " (ascending) or "< " (descending) in front of its
// title and the previously marked heading loses its marker. The remembered
// column and direction are kept per grid. Leaves row 0 current and column
// `col` selected. A failure shows "There was a problem sorting the list. "
// and its description.
void SortGridColumn(int col, grid::FlexGrid& grid);
void SortFlexGridColumn(int col, grid::FlexGrid& grid);

// The grid's remembered sort column (-1 when none) and direction (1
// ascending, 2 descending, 0 before the first sort).
int GridSortColumn(const grid::FlexGrid& grid);
void setGridSortColumn(grid::FlexGrid& grid, int col);
int GridSortOrder(const grid::FlexGrid& grid);

} // namespace common
