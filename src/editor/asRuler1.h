#pragma once
// The ruler strip above the result editor: graduated ticks with numbered
// major marks in the chosen unit, and a caret marker that follows the mouse
// over the editor (MouseMoved with the pointer's distance in twips).
//
// The graduation is drawn on the ruler's own surface only when its size,
// unit or orientation change; the marker is an inverted line, so moving it
// costs two lines and never disturbs the graduation. The right mouse
// button's menu ("Centimeter", "Inch", "Pixel * 100", "Twip * 1000") chooses
// the unit, checked at the current one.
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QWidget>

class QMenu;

namespace editor {

class asRuler1 : public QWidget {
    Q_OBJECT
public:
    explicit asRuler1(QWidget* parent = nullptr);

    int RulerMode() const { return mode_; }
    void setRulerMode(int mode); // 0 cm, 1 inch, 2 pixel x 100, 3 twip x 1000
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation); // 0 horizontal, else vertical
    int spacing() const { return spacing_; } // twips between numbered marks
    float markerPosition() const { return marker_; }
    void MouseMoved(float& x);

    // What the last DrawRuler drew, in twips: the ticks and the labels with
    // their places (for the window's tests).
    struct Label {
        QPointF at;
        QString text;
    };
    const QList<QLineF>& ticks() const { return ticks_; }
    const QList<Label>& labels() const { return labels_; }
    const QImage& surface() const { return surface_; }
    QMenu* menu() const { return menu_; }

signals:
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void DrawRuler();
    void invertLine(float at);

    int mode_ = 0, orientation_ = 0, spacing_ = 570;
    float marker_ = 0;
    QImage surface_;
    QList<QLineF> ticks_;
    QList<Label> labels_;
    QMenu* menu_ = nullptr;
};

} // namespace editor
