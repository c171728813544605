/*
 * Implements the shared date range dialog. build() lays out the grey title band, the two masked
 * date boxes and the OK and Cancel buttons. Form_Load fills the boxes with the first and last day
 * of the current month. When the beginning box is left, the event filter runs its check and keeps
 * focus there until the text is a date. OK converts both texts and rejects an end before the
 * beginning. It then asks the derived dialog's reportFor() for the template, values and caption of
 * the upper-cased code, and opens the viewer only when that template exists in the reports folder.
 */
#include "DateRangeDialog.h"

#include "frmDateRange.h"

#include <common/modReport.h>
#include <platform/convert.h>
#include <platform/uihost.h>

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

DateRangeDialog::DateRangeDialog(const QString& name, const QString& caption, DateRangeDialogState& state)
    : Form(name, caption), state_(state) {
    // The form is unloaded when it is closed, not only hidden, so Form_Unload runs on each close.
    setUnloadOnClose(true);
}

void DateRangeDialog::build() {
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"), {}, 0, 0, 9195, 465);
    Shape2->setAutoFillBackground(true);
    Shape2->setStyleSheet(QStringLiteral("background-color: grey;"));
    Label6 = ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Date Range Filter"), 210, 90, 5385, 255);
    Label6->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // Picture1 holds both date rows, so their positions are relative to it rather than to the
    // dialog.
    Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"), {}, 420, 600, 5325, 1185);
    Label1[0] =
        ui::make<QLabel>(Picture1, QStringLiteral("Label1_0"), QStringLiteral("Beginning Date:"), 120, 150, 3435, 255);
    mskRange1 = ui::make<QLineEdit>(Picture1, QStringLiteral("mskRange1"), {}, 3720, 120, 1215, 315);
    Label1[1] =
        ui::make<QLabel>(Picture1, QStringLiteral("Label1_1"), QStringLiteral("Ending Date:"), 120, 630, 3435, 255);
    mskRange2 = ui::make<QLineEdit>(Picture1, QStringLiteral("mskRange2"), {}, 3720, 600, 1215, 315);
    // The mask takes two, two and four digits around the slashes, the same shape as the mm/dd/yyyy
    // text Form_Load writes. It does not by itself make the text a valid date.
    for (QLineEdit* box : {mskRange1, mskRange2}) box->setInputMask(QStringLiteral("00/00/0000"));
    // Only the beginning box is watched; eventFilter checks it when it loses focus.
    mskRange1->installEventFilter(this);
    cmdOk = ui::make<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), 2850, 2370, 1395, 585);
    cmdCancel =
        ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 4350, 2370, 1395, 585);
    setScheme({Shape2}, {Label6});
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    // Enter moves on as Tab does.
    ui::onEnter(mskRange1, [this] { focusNextChild(); });
    ui::onEnter(mskRange2, [this] { focusNextChild(); });
    // Escape does what Cancel does and unloads the form.
    ui::onEscape(this, [this] { cmdCancel_Click(); });
}

void DateRangeDialog::Form_Load() {
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    mskRange1->setText(platform::Format(first, QStringLiteral("mm/dd/yyyy")));
    // The last day of the month is the first of the next month less one day. For any day in
    // February of a leap year this gives 02/01 and 02/29; addMonths carries December into January
    // of the next year.
    mskRange2->setText(platform::Format(first.addMonths(1).addDays(-1), QStringLiteral("mm/dd/yyyy")));
}

void DateRangeDialog::Form_Unload() {
    common::LogActivity(QStringLiteral("Exit Verification of Result; "));
    state_.enableSearchingByCompany = false;
}

bool DateRangeDialog::eventFilter(QObject* watched, QEvent* event) {
    // When the text is no date, focus goes back to the box after the message, so the user cannot
    // leave it. The event still goes on to the base filter either way.
    if (watched == mskRange1 && event->type() == QEvent::FocusOut && !mskRange1_Validate()) mskRange1->setFocus();
    return Form::eventFilter(watched, event);
}

bool DateRangeDialog::mskRange1_Validate() {
    if (platform::IsDate(mskRange1->text())) return true;
    ui::MsgBox(QStringLiteral("Invalid date ") + mskRange1->text() + QStringLiteral("."), ui::vbCritical);
    return false;
}

void DateRangeDialog::cmdCancel_Click() { unloadForm(); }

void DateRangeDialog::cmdOk_Click() {
    // The texts are converted here without a check of their own; only the beginning box was
    // checked, when it was left.
    const QDateTime begin = platform::CDate(mskRange1->text());
    const QDateTime end = platform::CDate(mskRange2->text());
    // Equal dates pass and give a range of one day.
    if (end < begin) {
        ui::MsgBox(QStringLiteral("The ending date must be equal or greater than ending date."), ui::vbExclamation);
        return;
    }
    // The busy pointer lasts until the method returns, by whichever path.
    ui::BusyPointer busy;
    Report r;
    // The dates are formatted again from the converted values, so reportFor gets mm/dd/yyyy
    // whatever the boxes held. When reportFor returns false the dialog has no report for the code,
    // and OK does nothing more.
    if (!reportFor(state_.ReportCode.toUpper(), platform::Format(begin, QStringLiteral("mm/dd/yyyy")),
                   platform::Format(end, QStringLiteral("mm/dd/yyyy")), r))
        return;
    const QString path = common::ReportsFolder() + r.file;
    // A missing template gets its message and the dialog stays open.
    if (!common::FileExists(path)) {
        ShowMissingTemplate(path);
        return;
    }
    // The dialog is not closed after the viewer opens, so another range can be run.
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), path, r.caption, false, r.values);
}

} // namespace reports
