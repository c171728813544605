/*
 * Two pure calculations, the fitted client size and the fitted frame position, do the arithmetic.
 * FitToScreen applies them to a shown window by reading its frame margins, resizing it, then
 * moving it. Maximize sets the geometry before the maximized state.
 */
#include "modScreenFit.h"

#include <QScreen>
#include <QWidget>

namespace common {

QSize FittedClientSize(const QSize& designed, const QRect& available, const QMargins& frame) {
    const int w = available.width() - frame.left() - frame.right();
    const int h = available.height() - frame.top() - frame.bottom();
    // Example: designed 1024x768, available 1366x728, margins of 8 left and right, 31 top and 8
    // bottom give 1024x689. qMax keeps at least 1 pixel when the frame alone fills the area.
    return {qMax(1, qMin(designed.width(), w)), qMax(1, qMin(designed.height(), h))};
}

QPoint FittedFramePosition(const QRect& frameGeometry, const QRect& available) {
    int x = frameGeometry.x(), y = frameGeometry.y();
    // QRect::right() is the last pixel, x + width - 1, hence the +1.
    if (x + frameGeometry.width() > available.right() + 1) x = available.right() + 1 - frameGeometry.width();
    if (y + frameGeometry.height() > available.bottom() + 1) y = available.bottom() + 1 - frameGeometry.height();
    // The left and top limits are applied last, so a frame larger than the area keeps its top-left
    // corner inside it.
    return {qMax(x, available.x()), qMax(y, available.y())};
}

void FitToScreen(QWidget* window, const QSize& designed) {
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen()) return;
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry(), client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize size = FittedClientSize(designed, available, margins);
    if (size != window->size()) window->resize(size);
    const QRect fitted(window->frameGeometry().topLeft(), size.grownBy(margins));
    const QPoint to = FittedFramePosition(fitted, available);
    if (to != fitted.topLeft()) window->move(to);
}

void Maximize(QWidget* window) {
    if (!window || !window->isWindow()) return;
    if (const QScreen* screen = window->screen()) window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace common
