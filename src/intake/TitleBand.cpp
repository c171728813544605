/*
 * Builds a filled frame holding a bold title label, four points larger than its default font and
 * centred, appends it to the given layout, and returns both widgets.
 */
#include "TitleBand.h"

#include <platform/kit.h>

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace intake {

TitleBand AddTitleBand(QWidget* window, QBoxLayout* layout, const QString& title) {
    auto* band = ui::make<QFrame>(window, QStringLiteral("Shape2"));
    band->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(band);
    auto* label = ui::make<QLabel>(band, QStringLiteral("Label6"), title);
    QFont heading = label->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    label->setFont(heading);
    rows->addWidget(label, 0, Qt::AlignHCenter);
    layout->addWidget(band);
    return {band, label};
}

} // namespace intake
