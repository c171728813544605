#include "OptionsPanel.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace reports {

namespace {
const char* const kHeightWithout = "heightWithoutOptions";
const char* const kOutOfSight = "outOfSightWhileOptions";
constexpr int kGap = 8; // pixels between the panel and what stands above and below it
} // namespace

void ShowOptionsPanel(QWidget& dialog, QWidget& panel) {
    if (!panel.isHidden()) {
        panel.raise();
        return;
    }
    const int height = dialog.height();
    // The lowest control the user sees. A control the dialog keeps below its
    // client area (a criterion row another report uses) would come into
    // sight in the taller dialog: it is hidden while the panel shows.
    int bottom = 0;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == &panel || w->isHidden() || w->isWindow()) continue;
        if (w->y() >= height) {
            w->hide();
            w->setProperty(kOutOfSight, true);
        } else {
            bottom = std::max(bottom, w->geometry().bottom() + 1);
        }
    }
    const int top = bottom + kGap;
    panel.move(std::max(0, (dialog.width() - panel.width()) / 2), top);
    panel.setProperty(kHeightWithout, height);
    dialog.setFixedSize(dialog.width(), std::max(height, top + panel.height() + kGap));
    panel.show();
    panel.raise();
}

void HideOptionsPanel(QWidget& dialog, QWidget& panel) {
    if (panel.isHidden()) return;
    panel.hide();
    const QVariant height = panel.property(kHeightWithout);
    if (height.isValid()) dialog.setFixedSize(dialog.width(), height.toInt());
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->property(kOutOfSight).toBool()) {
            w->setProperty(kOutOfSight, QVariant());
            w->show();
        }
}

} // namespace reports
