/*
 * Builds a row of hidden section option buttons. Only when the session's set-up unifies sections
 * does it pass them to the common routine that shows them.
 */
#include "departmentoptions.h"

#include <common/ModFunc_Dept.h>
#include <platform/controls.h>
#include <session/session.h>

namespace results {

QList<QRadioButton*> makeDepartmentOptions(QWidget* parent, QHBoxLayout* row) {
    // A null at index 0 puts option i at index i, so showDepartmentOptions passes size() - 1 as
    // the button count.
    QList<QRadioButton*> options{nullptr};
    for (int i = 1; i <= kDepartmentOptions; ++i) {
        auto* o = new QRadioButton(parent);
        o->setObjectName(ui::arrayName(QStringLiteral("optDepartment"), i));
        o->hide();
        row->addWidget(o);
        options.append(o);
    }
    row->addStretch(1);
    return options;
}

std::optional<int> showDepartmentOptions(const QList<QRadioButton*>& options) {
    if (!session().DeptSetup.UnifiedSections) return std::nullopt;
    return common::ShowDepartmentOptions(int(options.size()) - 1, [&options](int i) { return options[i]; });
}

} // namespace results
