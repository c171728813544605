/*
 * Draws a ruler graduation into a cached image only when the size, unit or orientation changes;
 * paintEvent just copies that image to the screen. All positions are worked in twips at 15 per
 * pixel: DrawRuler records ticks and labels in twips, then paints them through a 1/15 scale.
 * MouseMoved marks the pointer by inverting a one-pixel line on the image and inverting the
 * previous line again to erase it. Each redraw builds a fresh image, so each redraw path also sets
 * marker_ to 0.
 */
#include "asRuler1.h"

#include <platform/twips.h>

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace editor {

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

asRuler1::asRuler1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("asRuler1"));
    // 255 twips is 17 pixels, so the strip is fixed at 18 pixels high.
    setFixedHeight(int(255 / kTwipsPerPixel) + 1);
    menu_ = new QMenu(this);
    const char* items[] = {"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = menu_->addAction(QString::fromLatin1(items[i]));
        a->setCheckable(true);
        // The action's index in items is the mode it selects, so this list must stay in the order
        // of the cases in setRulerMode.
        connect(a, &QAction::triggered, this, [this, i] { setRulerMode(i); });
    }
    // A click toggles only the clicked action, so before each show every check is reset and only
    // the action at index mode_ ends up checked.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> acts = menu_->actions();
        for (int i = 0; i < acts.size(); ++i) acts[i]->setChecked(i == mode_);
    });
}

void asRuler1::setRulerMode(int mode) {
    mode_ = mode;
    switch (mode) {
    case 0: spacing_ = 570; break;
    case 1: spacing_ = 1440; break;
    // 15 * 100 + 0.5 truncates to 1500 twips.
    case 2: spacing_ = int(kTwipsPerPixel * 100 + 0.5); break;
    case 3: spacing_ = 1000; break;
    default: break; // another value keeps the spacing
    }
    // The image from DrawRuler has no inverted line. Without this reset the next move would invert
    // a clean line in order to "erase" the old marker.
    marker_ = 0;
    DrawRuler();
    emit PropertyChanged(QStringLiteral("RulerMode"));
}

void asRuler1::setOrientation(int orientation) {
    orientation_ = orientation;
    marker_ = 0;
    DrawRuler();
    emit PropertyChanged(QStringLiteral("Orientation"));
}

void asRuler1::DrawRuler() {
    const QSize px = size().expandedTo(QSize(1, 1));
    surface_ = QImage(px, QImage::Format_RGB32);
    surface_.fill(palette().color(QPalette::Base));
    ticks_.clear();
    labels_.clear();
    const double w = px.width() * kTwipsPerPixel, h = px.height() * kTwipsPerPixel;
    const bool horizontal = orientation_ == 0;
    // A tick comes every tenth of the spacing. In mode 0 that is every 57 twips, with a numbered
    // mark at 570, 1140 and so on.
    const float step = spacing_ / 10.0f;
    const double extent = horizontal ? w : h;
    if (step > 0) {
        for (float pos = step; pos < extent;) {
            for (int i = 1; i <= 10; ++i) {
                const double across = horizontal ? h : w;
                // For an 18-pixel horizontal ruler (270 twips across), minor ticks run from
                // 236.25, half-marks from 135, and numbered marks the full height.
                const double from = i == 10 ? 0 : i == 5 ? across - across * 0.5 : across - across * 0.125;
                ticks_ << (horizontal ? QLineF(pos, from, pos, across) : QLineF(from, pos, across, pos));
                if (i == 10)
                    labels_ << Label{horizontal ? QPointF(pos, 0) : QPointF(0, pos),
                                     QString::number(int(pos / spacing_))};
                pos += step;
            }
        }
    }
    QPainter p(&surface_);
    p.setPen(palette().color(QPalette::Text));
    p.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    for (const QLineF& l : ticks_) p.drawLine(l);
    // Labels in pixels: the font must not shrink with the twips scale.
    p.resetTransform();
    QFont f = font();
    f.setPixelSize(std::max(7, px.height() - 6));
    p.setFont(f);
    for (const Label& l : labels_) {
        // Horizontal labels sit 30 twips (2 pixels) to the right of their mark; dividing by 15
        // turns twips into pixels.
        const QPointF at = (horizontal ? l.at + QPointF(30, 0) : l.at) / kTwipsPerPixel;
        p.drawText(QRectF(at, QSizeF(40, px.height())), Qt::AlignLeft | Qt::AlignTop, l.text);
    }
    p.end();
    update();
}

void asRuler1::invertLine(float at) {
    const int x = int(at / kTwipsPerPixel);
    if (orientation_ == 0) {
        if (x < 0 || x >= surface_.width()) return;
        // XOR with 0x00FFFFFF flips the three colour bytes and keeps the top byte, so inverting
        // the same line twice restores it.
        for (int y = 0; y < surface_.height(); ++y) surface_.setPixel(x, y, surface_.pixel(x, y) ^ 0x00FFFFFF);
    } else {
        if (x < 0 || x >= surface_.height()) return;
        for (int c = 0; c < surface_.width(); ++c) surface_.setPixel(c, x, surface_.pixel(c, x) ^ 0x00FFFFFF);
    }
}

void asRuler1::MouseMoved(float& x) {
    invertLine(x);
    // A marker of 0 counts as none, so the first move after a redraw restores nothing.
    if (marker_ > 0) invertLine(marker_);
    marker_ = x;
    update();
}

void asRuler1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

void asRuler1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    marker_ = 0;
    DrawRuler();
}

void asRuler1::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) menu_->popup(e->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(e);
}

} // namespace editor
