#pragma once
// Page-wise mouse-wheel scrolling of the list grids. Qt grids scroll with the
// wheel by themselves; the list windows keep their MouseWheel methods, which
// scroll the grid under the pointer with these procedures when called.
class QWidget;
namespace grid {
class FlexGrid;
}

namespace shell {

// True when the screen point (pixels) lies in the window's rectangle on the
// screen, edges included.
bool IsPointInWindow(const QWidget* window, int x, int y);

// Scrolls one page of rows: up (towards row 1) when rotation > 0, else
// down (at most to the last row). A page is the whole number of rows of
// the heading row's height that fit in the grid, less the rows at its end
// that are not visible. A grid taller than all its rows does not move.
// mouseKeys, xpos and ypos are not used.
void ScrollFlexGrid(grid::FlexGrid& grid, int mouseKeys, int rotation, int xpos, int ypos);
void ScrollHFlexGrid(grid::FlexGrid& grid, int mouseKeys, int rotation, int xpos, int ypos);

// Restores a window procedure saved in the window's "PrevWndProc" property.
// The program installs no wheel hook, so this finds nothing to undo.
void UnhookWheel(QWidget* window);

} // namespace shell
