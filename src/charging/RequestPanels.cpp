/*
 * Builds and drives the small panels that request windows lay over their other controls: a
 * technologist pick list, an e-mail details group box and the four mark-up check boxes. The
 * factory and the constructor create hidden controls parented to the window, and later calls only
 * fill, read, show or hide them. The e-mail panel's handlers capture a copy of the panel struct,
 * whose fields are plain pointers. Charge-slip and address checks go through the out-patient,
 * assessment and activity-log queries. They report through message boxes and empty the box at
 * fault.
 */
#include "RequestPanels.h"

#include "AssessQueries.h"
#include "ChargeColumns.h"
#include "OutPatientQueries.h"

#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace charging {

// Every control is parented to the frame, which is returned hidden. The caller positions it and
// connects the close button and the list's row choice.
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

// Each call rebinds the list to the technologists matching `text`, so rows from an earlier search
// do not stay. Column 0 always gets width 200. Columns 1 and 2 get 1000 and 3000 only when the
// bound recordset has more than two columns.
void ShowTechnologists(grid::FlexGrid& list, QLabel& caption, QWidget& panel, const QString& text) {
    common::BindRecordset(list, outpatient::SelectRadTech(text));
    caption.setText(QStringLiteral("RadTech"));
    list.setColWidth(0, 200);
    if (list.Cols() > 2) {
        list.setColWidth(1, 1000);
        list.setColWidth(2, 3000);
    }
    // Raising after showing puts the panel above any sibling controls it overlaps.
    panel.show();
    panel.raise();
}

void PickTechnologist(grid::FlexGrid& list, QLineEdit& code, QLineEdit& name, QWidget& panel) {
    // If the current row is not a data row for the Name column, both boxes and the panel are left
    // unchanged.
    if (!common::OnDataRow(list, PickColumn::Name)) return;
    code.setText(list.TextMatrix(list.Row(), PickColumn::Code));
    name.setText(list.TextMatrix(list.Row(), PickColumn::Name));
    panel.hide();
}

EmailPanel::EmailPanel(QWidget* window, SlipNumberText slipText,
                       const std::function<void(std::function<void()>)>& act) {
    frame = ui::make<QGroupBox>(window, QStringLiteral("fraEmail"));
    auto* g = new QGridLayout(frame);
    // Puts a label in column 0 of `row`, made the buddy of the control placed in column 1. Rows 0
    // to 4 take the fields and row 5 the buttons.
    const auto labelled = [g](int row, const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption);
        label->setBuddy(w);
        g->addWidget(label, row, 0);
        g->addWidget(w, row, 1);
    };
    chargeSlip = ui::make<QLineEdit>(frame, QStringLiteral("txtEmailChargeSlip"));
    chargeSlip->setToolTip(QStringLiteral("This will check if chargeslip exists on request file"));
    labelled(0, QStringLiteral("Use ChargeSlip"), chargeSlip);
    const char* captions[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    for (int i = 0; i < 3; ++i) {
        address[i] = ui::make<QLineEdit>(frame, ui::arrayName(QStringLiteral("txtEmailAdd"), i));
        address[i]->setMaxLength(100);
        // captions[i] labels address box i on grid row i + 1, so the charge-slip box keeps row 0.
        labelled(i + 1, QString::fromLatin1(captions[i]), address[i]);
    }
    mobile = ui::make<QLineEdit>(frame, QStringLiteral("txtCPNum"));
    labelled(4, QStringLiteral("Mobile Number :"), mobile);
    ok = ui::make<QPushButton>(frame, QStringLiteral("cmdOkEmailAdds"), QStringLiteral("OK"));
    cancel = ui::make<QPushButton>(frame, QStringLiteral("cmdCancelOK"), QStringLiteral("Cancel"));
    g->addWidget(ok, 5, 0);
    g->addWidget(cancel, 5, 1);
    // The fixed geometry is only a starting size, because MakeOverlayPanel may then grow the frame
    // to its size hint.
    frame->setGeometry(420, 120, 360, 200);
    MakeOverlayPanel(*frame);
    frame->hide();

    const EmailPanel self = *this; // the controls, which the window owns
    // The handlers capture `self` rather than `this`, so they keep reading the same control
    // pointers after this EmailPanel object is moved or destroyed.
    QObject::connect(chargeSlip, &QLineEdit::editingFinished, frame, [self, slipText, act] {
        // The slip check runs inside `act`, so the window reports any error it raises. Once the
        // slip has lines, the focus lands in the first address box.
        act([&] { CheckEmailChargeSlip(*self.chargeSlip, *self.address[0], slipText); });
    });
    QObject::connect(ok, &QPushButton::clicked, frame, [self] { self.confirm(); });
    QObject::connect(cancel, &QPushButton::clicked, frame, [self] { self.cancelled(); });
    for (int i = 0; i < 3; ++i)
        ui::onKeyPress(address[i], [self, i](int& k) {
            // Only Return and Tab trigger validation; the key code is not changed here.
            if (k == ui::vbKeyReturn || k == ui::vbKeyTab) self.checkAddress(i);
        });
}

void EmailPanel::toggle() const {
    if (frame->isVisible()) {
        frame->hide();
        return;
    }
    frame->show();
    frame->raise();
    address[0]->setFocus();
}

bool EmailPanel::checkAddress(int index) const {
    if (ActivityLog().ValidEmail(address[index]->text())) return true;
    ui::MsgBox(QStringLiteral("Invalid Email address"));
    address[index]->clear();
    address[index]->setFocus();
    return false;
}

void EmailPanel::confirm() const {
    // Empty boxes are skipped, so blank alternates are accepted. Each invalid box gets its own
    // message.
    for (QLineEdit* e : address) {
        if (e->text().isEmpty()) continue;
        if (!ActivityLog().ValidEmail(e->text())) {
            ui::MsgBox(QStringLiteral("Invalid Email Address"));
            e->clear();
        }
    }
    // The panel closes even when boxes were just emptied for being invalid.
    frame->hide();
}

void EmailPanel::cancelled() const {
    frame->hide();
    // Only the alternates are emptied; address[0] keeps its text.
    address[1]->clear();
    address[2]->clear();
}

// For NoEmailAddress the panel is brought up through toggle, which focuses address[0]. For
// InvalidEmailAddress the panel is shown directly rather than toggled, so it stays up if already
// visible, and no.emailBox (0 to 2) chooses the box to focus.
bool EmailPanel::showRefusal(const SaveRefusal& no) const {
    switch (no.kind) {
    case SaveRefusal::NoEmailAddress:
        ui::MsgBox(no.message, ui::vbInformation);
        toggle();
        return true;
    case SaveRefusal::InvalidEmailAddress:
        ui::MsgBox(no.message);
        frame->show();
        frame->raise();
        address[no.emailBox]->setFocus();
        return true;
    default: return false;
    }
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

// All four boxes are dereferenced unchecked, so each must be set. The ER box fills the field
// ERPatient.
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
    // expandedTo takes the larger width and the larger height separately. A hint of 300x180
    // against a current 360x200 leaves 360x200, while a hint of 400x180 gives 400x200.
    panel.resize(panel.sizeHint().expandedTo(panel.size()));
}

void ShowStoredEmailAddresses(const std::array<QLineEdit*, 3>& boxes, const QString& hospNum) {
    const QString hosp = platform::Trim(hospNum);
    // A number of blanks trims to empty and skips the query.
    const QStringList stored = hosp.isEmpty() ? QStringList() : assess::PatientEmailAddresses(hosp);
    // QStringList::value gives an empty string past the end. With two stored addresses the third
    // box is cleared.
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(stored.value(int(i)));
}

void CheckEmailChargeSlip(QLineEdit& slipBox, QLineEdit& address, SlipNumberText text) {
    const QString typed = platform::Trim(slipBox.text());
    // Trimming happens before the backtick conversion, and the emptiness test after it.
    const QString slip = text == SlipNumberText::Backticked ? platform::Backticked(typed) : typed;
    if (slip.isEmpty()) return;
    const auto r = outpatient::ChargedLinesOfSlip(slip);
    // A slip with no rows leaves the focus in the slip box instead of moving it to the address.
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("Chargeslip not found!"), ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
        slipBox.clear();
        slipBox.setFocus();
        return;
    }
    // Each row whose isEmailCharge is "1" shows its own message and clears the box, so a slip with
    // two such rows warns twice. The focus still moves to the address box afterwards.
    for (int i = 0; i < r.RecordCount(); ++i) {
        if (r.textAt(i, QStringLiteral("isEmailCharge")) != QLatin1String("1")) continue;
        ui::MsgBox(QStringLiteral("Request has already charged with e-mail service fee."), ui::vbCritical,
                   QString::fromLatin1(ui::kMsgTitle));
        slipBox.clear();
    }
    address.setFocus();
}

} // namespace charging
