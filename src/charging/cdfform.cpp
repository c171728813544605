/*
 * Lays out the CDF details dialog: a title band, four read-only figures labelled by the caller,
 * and a Close button.
 */
#include "cdfform.h"

#include <platform/controls.h>

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charging {

// labels[i] captions the box named names[i], in that fixed order. Every widget is parented to the
// dialog, which owns them.
CdfLayout BuildCdfLayout(QDialog* dialog, const QString (&labels)[4]) {
    static const char* names[4] = {"txtHospBill", "txtTotalCDF", "txtCDFBalance", "txtNetHospBill"};
    CdfLayout l;
    auto* root = new QVBoxLayout(dialog);
    auto* band = new QFrame(dialog);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    auto* bandRow = new QHBoxLayout(band);
    l.title = new QLabel(QStringLiteral("CDF Details"), band);
    l.title->setObjectName(QStringLiteral("lblTitle"));
    bandRow->addWidget(l.title);
    root->addWidget(band);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(labels[i], dialog);
        l.boxes[i] = new QLineEdit(dialog);
        l.boxes[i]->setObjectName(QLatin1String(names[i]));
        l.boxes[i]->setReadOnly(true);
        // The figures are right-aligned and read-only, so only the caller fills them.
        l.boxes[i]->setAlignment(Qt::AlignRight);
        label->setBuddy(l.boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(l.boxes[i], i, 1);
    }
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    l.close = new QPushButton(QStringLiteral("&Close"), dialog);
    l.close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(l.close);
    root->addLayout(buttons);
    // Close serves as both the cancel and the default button of the dialog.
    ui::setCancelButton(dialog, l.close);
    ui::setDefaultButton(dialog, l.close);
    dialog->resize(380, 200);
    return l;
}

} // namespace charging
