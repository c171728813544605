#include "departmentoptions.h"

#include <common/ModFunc_Dept.h>
#include <platform/controls.h>
#include <session/session.h>

namespace results {

QList<QRadioButton*> makeDepartmentOptions(QWidget* parent, QHBoxLayout* row) {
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

bool showDepartmentOptions(const QList<QRadioButton*>& options) {
    const Session& s = session();
    if (!s.DeptSetup.UnifiedSections) return false;
    common::LoadRevenueSections(true);
    for (int i = 1; i < int(options.size()) && i < int(s.RevenueSections.size()); ++i) {
        const RevenueSection& slot = s.RevenueSections[size_t(i)];
        if (slot.RevenueID.isEmpty()) break;
        options[i]->setText(slot.RevenueID);
        options[i]->setToolTip(slot.SectionName);
        ui::setTag(options[i], slot.RevenueID);
        options[i]->show();
    }
    return true;
}

} // namespace results
