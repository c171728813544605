#pragma once
// The row of section options of the previous-result and result-history
// windows: `count` hidden option buttons optDepartment_1 … optDepartment_count
// (the windows show and caption those of the user's sections), index 0 unused.
#include <platform/controls.h>

#include <QHBoxLayout>
#include <QList>
#include <QRadioButton>

namespace results {

inline QList<QRadioButton*> makeDepartmentOptions(QWidget* parent, QHBoxLayout* row, int count) {
    QList<QRadioButton*> options{nullptr};
    for (int i = 1; i <= count; ++i) {
        auto* o = new QRadioButton(parent);
        o->setObjectName(ui::arrayName(QStringLiteral("optDepartment"), i));
        o->hide();
        row->addWidget(o);
        options.append(o);
    }
    row->addStretch(1);
    return options;
}

} // namespace results
