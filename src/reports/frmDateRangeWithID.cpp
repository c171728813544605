/*
 * Builds the doctor's professional-fee dialog on DateRangeDialog, with its own process-wide
 * properties. build() adds a labelled box for the doctor's code. Form_Load() puts the focus on OK.
 * reportFor() answers only DOCTORPF, passing the code as typed.
 */
#include "frmDateRangeWithID.h"

#include <platform/processstate.h>
#include <platform/uihost.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

DateRangeDialogState& frmDateRangeWithID::state() {
    return platform::processWide<DateRangeDialogState, frmDateRangeWithID>();
}

frmDateRangeWithID::frmDateRangeWithID()
    : DateRangeDialog(QStringLiteral("frmDateRangeWithID"), QStringLiteral("Doctor PF Report"), state()) {}

void frmDateRangeWithID::Show() { ui::host().showModal(&instance()); }

// Uses resize rather than setFixedSize, so unlike the procedure dialog this one can be resized.
// The tab chain runs OK, Cancel, both dates, then the doctor box.
void frmDateRangeWithID::build() {
    DateRangeDialog::build();
    resize(platform::px(6500), platform::px(3130));
    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("DoctorID"), 420, 1860, 2325, 285);
    txtDoctorID = ui::make<QLineEdit>(this, QStringLiteral("txtDoctorID"), {}, 2820, 1830, 2925, 390);
    QWidget::setTabOrder(cmdOk, cmdCancel);
    QWidget::setTabOrder(cmdCancel, mskRange1);
    QWidget::setTabOrder(mskRange1, mskRange2);
    QWidget::setTabOrder(mskRange2, txtDoctorID);
}

void frmDateRangeWithID::Form_Load() {
    DateRangeDialog::Form_Load();
    cmdOk->setFocus();
}

bool frmDateRangeWithID::reportFor(const QString& code, const QString& begin, const QString& end, Report& out) const {
    // For example, code DOCTORPF with doctor box "D12" gives ProcedureReportPF.rpt with {begin,
    // end, "D12"}. Any other code returns false and leaves out unchanged. An empty box is passed
    // on as an empty string.
    if (code != QLatin1String("DOCTORPF")) return false;
    out = {QStringLiteral("ProcedureReportPF.rpt"),
           QStringLiteral("Doctor's Professional Fee"),
           {begin, end, txtDoctorID->text()}};
    return true;
}

} // namespace reports
