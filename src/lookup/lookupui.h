#pragma once
// Small helpers shared by the look-up windows.
#include <QString>

class QWidget;
class QColor;
namespace grid { class FlexGrid; }
namespace db { class Recordset; }

namespace lookup {

// While the department's set-up switch ColorScheme is on, colours a window
// from the user's colour scheme (application "QuorraColor", section
// "FormColor"): the window's background from "BackColor", the band's from
// "BandColor", the title's text from "OtherColor". A null widget is skipped;
// an unset value keeps the widget's own colour.
void ApplyColorScheme(QWidget* window, QWidget* band, QWidget* title);

// Binds a recordset to a grid (headings in row 0 from the first scrolling column).
void Bind(grid::FlexGrid& grid, const db::Recordset& rs);

// Number of data rows of a grid (rows below the heading rows).
int DataRows(const grid::FlexGrid& grid);

// True when the grid's current row is a data row.
bool OnDataRow(const grid::FlexGrid& grid);

// Upper-cases every character typed into a box.
void UpperCaseTyping(QWidget* box);

} // namespace lookup
