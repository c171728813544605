#include "RequestPanels.h"

#include "ChargeColumns.h"
#include "OutPatientQueries.h"

#include <common/gridbind.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace charging {

TechnologistPanel MakeTechnologistPanel(QWidget* parent) {
    TechnologistPanel t{};
    t.panel = ui::make<QFrame>(parent, QStringLiteral("pctDoctors"));
    t.panel->setFrameShape(QFrame::Box);
    t.panel->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(t.panel);
    auto* ph = new QHBoxLayout;
    t.caption = ui::make<QLabel>(t.panel, QStringLiteral("lblDoctors"), QStringLiteral("RadTech"));
    t.close = ui::make<QPushButton>(t.panel, QStringLiteral("Image7"), QStringLiteral("x"));
    ph->addWidget(t.caption, 1);
    ph->addWidget(t.close);
    pl->addLayout(ph);
    t.list = ui::make<grid::FlexGrid>(t.panel, QStringLiteral("grdDoctors"));
    t.list->setSelectionMode(grid::flexSelectionByRow);
    pl->addWidget(t.list);
    t.panel->hide();
    return t;
}

void ShowTechnologists(grid::FlexGrid& list, QLabel& caption, QWidget& panel, const QString& text) {
    common::BindRecordset(list, outpatient::SelectRadTech(text));
    caption.setText(QStringLiteral("RadTech"));
    list.setColWidth(0, 200);
    if (list.Cols() > 2) {
        list.setColWidth(1, 1000);
        list.setColWidth(2, 3000);
    }
    panel.show();
    panel.raise();
}

void PickTechnologist(grid::FlexGrid& list, QLineEdit& code, QLineEdit& name, QWidget& panel) {
    if (!common::OnDataRow(list) || list.Cols() < 3) return;
    code.setText(list.TextMatrix(list.Row(), PickColumn::Code));
    name.setText(list.TextMatrix(list.Row(), PickColumn::Name));
    panel.hide();
}

QCheckBox* MarkUpCheckBoxes::of(MarkUpKind kind) const {
    switch (kind) {
    case MarkUpKind::Stat: return Stat;
    case MarkUpKind::Portable: return Portable;
    case MarkUpKind::ER: return ER;
    case MarkUpKind::Holiday: return Holiday;
    default: return nullptr;
    }
}

MarkUpBoxes MarkUpCheckBoxes::ticks() const {
    MarkUpBoxes b;
    b.Stat = Stat->isChecked();
    b.Portable = Portable->isChecked();
    b.ERPatient = ER->isChecked();
    b.Holiday = Holiday->isChecked();
    return b;
}

void MarkUpCheckBoxes::set(MarkUpKind kind, bool ticked) const {
    if (QCheckBox* b = of(kind)) b->setChecked(ticked);
}

void MarkUpCheckBoxes::disable(MarkUpKind kind) const {
    if (QCheckBox* b = of(kind)) b->setEnabled(false);
}

void MakeOverlayPanel(QWidget& panel) {
    // Its own background over the window (a group box keeps its frame).
    panel.setAutoFillBackground(true);
    panel.setBackgroundRole(QPalette::Window);
    panel.resize(panel.sizeHint().expandedTo(panel.size()));
}

void CheckEmailChargeSlip(QLineEdit& slipBox, QLineEdit& address, SlipNumberText text) {
    const QString typed = platform::Trim(slipBox.text());
    const QString slip = text == SlipNumberText::Backticked ? platform::Backticked(typed) : typed;
    if (slip.isEmpty()) return;
    const auto r = outpatient::ChargedLinesOfSlip(slip);
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("Chargeslip not found!"), ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
        slipBox.clear();
        slipBox.setFocus();
        return;
    }
    for (int i = 0; i < r.RecordCount(); ++i) {
        if (r.textAt(i, QStringLiteral("isEmailCharge")) != QLatin1String("1")) continue;
        ui::MsgBox(QStringLiteral("Request has already charged with e-mail service fee."), ui::vbCritical,
                   QString::fromLatin1(ui::kMsgTitle));
        slipBox.clear();
    }
    address.setFocus();
}

} // namespace charging
