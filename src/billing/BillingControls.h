#pragma once
// Layout helpers shared by the billing windows.
class QGridLayout;
class QLineEdit;
class QWidget;

namespace billing {

// A text box named `name` with its caption to its left, in cell (row, col)
// of the grid layout (the box in col + 1).
QLineEdit* CaptionedBox(QGridLayout* grid, QWidget* parent, const char* name, const char* caption, int row, int col,
                        bool readOnly);

} // namespace billing
