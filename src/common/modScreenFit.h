#pragma once
// Fitting a window of a designed size onto a smaller screen: the window keeps
// its designed size where the screen's available area allows it and is made
// smaller (and moved) where it does not, so that the whole window, frame
// included, is on screen.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace common {

// The client size of a window whose frame adds `frame` around it: the
// designed size, each side reduced to what the available area leaves.
QSize FittedClientSize(const QSize& designed, const QRect& available, const QMargins& frame);

// The frame's new top-left corner: the frame moved the least that puts it
// inside the available area (its top-left corner when it is larger).
QPoint FittedFramePosition(const QRect& frameGeometry, const QRect& available);

// Fits a shown top-level window onto its screen's available area.
void FitToScreen(QWidget* window, const QSize& designed);

// Maximizes a top-level window: a window manager maximizes it, and where
// none runs (a bare X server, a kiosk) its own geometry is already the
// screen's available area, so that it fits the screen either way.
void Maximize(QWidget* window);

} // namespace common
