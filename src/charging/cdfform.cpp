#include "cdfform.h"

#include <platform/controls.h>
#include <platform/kit.h>

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charging {

CdfLayout BuildCdfLayout(QDialog* dialog, const QString (&labels)[4]) {
    static const char* names[4] = {"txtHospBill", "txtTotalCDF", "txtCDFBalance", "txtNetHospBill"};
    static const char* labelNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    CdfLayout l;
    auto* root = new QVBoxLayout(dialog);
    l.band = ui::make<QFrame>(dialog, QStringLiteral("Shape1"));
    l.band->setAutoFillBackground(true);
    auto* bandRow = new QHBoxLayout(l.band);
    l.title = ui::make<QLabel>(l.band, QStringLiteral("lblTitle"), QStringLiteral("CDF Details"));
    bandRow->addWidget(l.title);
    root->addWidget(l.band);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = ui::make<QLabel>(dialog, QLatin1String(labelNames[i]), labels[i]);
        l.boxes[i] = ui::make<QLineEdit>(dialog, QLatin1String(names[i]));
        l.boxes[i]->setReadOnly(true);
        l.boxes[i]->setAlignment(Qt::AlignRight);
        label->setBuddy(l.boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(l.boxes[i], i, 1);
    }
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    l.close = ui::make<QPushButton>(dialog, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(l.close);
    root->addLayout(buttons);
    ui::setCancelButton(dialog, l.close);
    dialog->resize(380, 200);
    return l;
}

} // namespace charging
