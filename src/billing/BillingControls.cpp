/*
 * Adds a caption label in the given grid cell and a named text box, read-only when asked, in the
 * next column, and returns the box.
 */
#include "BillingControls.h"

#include <platform/kit.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace billing {

QLineEdit* CaptionedBox(QGridLayout* grid, QWidget* parent, const char* name, const char* caption, int row, int col,
                        bool readOnly) {
    auto* e = ui::make<QLineEdit>(parent, QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    grid->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, col);
    grid->addWidget(e, row, col + 1);
    return e;
}

} // namespace billing
