/*
 * Builds the radiation-oncology procedure report dialog on DateRangeDialog, with process-wide
 * properties of its own. build() adds a procedure-group combo box beneath the base dialog's date
 * boxes and buttons. Form_Load() fills the combo box with the groups and selects the first.
 * reportFor(), the override DateRangeDialog declares, turns the report code and the two dates into
 * a template, a title and positional values, and the chosen group is one of those values.
 */
#include "frmDateRangeProcedure.h"

#include <platform/processstate.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

// The second type argument ties this state to this dialog, so callers of frmDateRangeWithID, which
// uses the same state type, do not share it.
DateRangeDialogState& frmDateRangeProcedure::state() {
    return platform::processWide<DateRangeDialogState, frmDateRangeProcedure>();
}

frmDateRangeProcedure::frmDateRangeProcedure()
    : DateRangeDialog(QStringLiteral("frmDateRangeProcedure"), QStringLiteral("Procedure Report"), state()) {}

void frmDateRangeProcedure::Show() { ui::host().showModal(&instance()); }

// The combo box only exists after the base build, so the tab chain is set here, after it is
// created: first date, second date, Cancel, OK, then the group.
void frmDateRangeProcedure::build() {
    DateRangeDialog::build();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::px(6930), platform::px(3140));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"), {}, 420, 1830, 5310, 360);
    cmbSearch->setEditable(false);
    QWidget::setTabOrder(mskRange1, mskRange2);
    QWidget::setTabOrder(mskRange2, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdOk);
    QWidget::setTabOrder(cmdOk, cmbSearch);
}

void frmDateRangeProcedure::Form_Load() {
    DateRangeDialog::Form_Load();
    cmbSearch->addItems({QStringLiteral("All Procedures"), QStringLiteral("Daily Treatment"),
                         QStringLiteral("Treatment Planning"), QStringLiteral("CT Simulation"),
                         QStringLiteral("2D Immobilization Devices"), QStringLiteral("3D Immobilization Devices"),
                         QStringLiteral("IMRT Immobilization Devices")});
    // Index 0 is "All Procedures", so a run with no choice made passes that text as the group.
    cmbSearch->setCurrentIndex(0);
    mskRange1->setFocus();
}

// RADONCOREPORT gives RadOncoReport.rpt with {begin, end, group, true}, and RADONCOREPORT_OUT
// gives the same template with false as the fourth value. Any code not handled here returns false
// and leaves out untouched.
bool frmDateRangeProcedure::reportFor(const QString& code, const QString& begin, const QString& end,
                                      Report& out) const {
    const QString group = cmbSearch->currentText();
    if (code == QLatin1String("RADONCOREPORT") || code == QLatin1String("RADONCOREPORT_OUT")) {
        out = {QStringLiteral("RadOncoReport.rpt"),
               QStringLiteral("PROCEDURE REPORT"),
               {begin, end, group, code == QLatin1String("RADONCOREPORT")}};
        return true;
    }
    if (code == QLatin1String("RADONCOREPORTSTATISTICAL")) {
        const Session& s = session();
        out = {QStringLiteral("RadOncoReportStatistical.rpt"),
               QStringLiteral("STATISTICAL REPORT"),
               {s.HospitalInfo.Company, s.HospitalInfo.Address1, QString(), begin, end, group}};
        return true;
    }
    return false;
}

} // namespace reports
