/*
 * Wheel-scrolling helpers for FlexGrid lists: a screen hit test, a page-wise row scroll shared by
 * both grid variants, and clearing of the stored window-procedure property.
 */
#include "modMouseWheelHook.h"

#include <platform/grid/flexgrid.h>
#include <platform/twips.h>

#include <QWidget>
#include <algorithm>

namespace shell {

bool IsPointInWindow(const QWidget* window, int x, int y) {
    if (!window) return false;
    const QPoint tl = window->mapToGlobal(QPoint(0, 0));
    const int right = tl.x() + window->width(), bottom = tl.y() + window->height();
    return tl.x() <= x && x <= right && tl.y() <= y && y <= bottom;
}

void ScrollFlexGrid(grid::FlexGrid& grid, int, int rotation, int, int) {
    if (grid.Rows() == 0) return;
    const int headingHeight = grid.RowHeight(0);
    if (headingHeight <= 0) return;
    // Grid height in twips divided by the heading row's height: 3000 twips at 300 per row gives a
    // page of 10.
    int page = platform::twips(grid.height()) / headingHeight;
    if (page > grid.Rows()) return;
    const int top = grid.TopRow();
    // A row past the end counts as not visible.
    auto visible = [&](int r) { return r < grid.Rows() && grid.RowIsVisible(r); };
    while (page > 0 && !visible(top + page)) --page;
    // From top row 5, with a page of 10 and 12 rows, up gives max(1, -5) = 1 and down gives
    // min(15, 11) = 11. Because of the max with 1, up never scrolls the heading row into the top
    // position.
    const int newTop = rotation > 0 ? std::max(1, top - page) : std::min(top + page, grid.Rows() - 1);
    grid.setTopRow(std::clamp(newTop, 0, grid.Rows() - 1));
}

void ScrollHFlexGrid(grid::FlexGrid& grid, int mouseKeys, int rotation, int xpos, int ypos) {
    ScrollFlexGrid(grid, mouseKeys, rotation, xpos, ypos);
}

void UnhookWheel(QWidget* window) {
    if (!window || !window->property("PrevWndProc").isValid()) return;
    window->setProperty("PrevWndProc", QVariant());
}

} // namespace shell
