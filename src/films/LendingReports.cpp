/*
 * Builds the two lending-report dialogs from one base class. Each subclass passes its form name,
 * captions, report template file, list of sort options and whether the sort code is sent twice.
 * build adds one radio button per option, checks the first, and wires View and Close. View turns
 * the checked button into a letter code and checks that the template exists in the reports folder.
 * It then prepares the template with the current revenue ID and the code, and shows it in the
 * report viewer.
 */
#include "LendingReports.h"

#include <common/modReport.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace films {

namespace {
// The six orders both reports share. The position in the combined list picks the sort letter, so
// inserting an entry here shifts every later letter in both reports.
const QStringList kCommonOrders{QStringLiteral("Patient Name"),  QStringLiteral("Examination"),
                                QStringLiteral("Result Date"),   QStringLiteral("Borrower"),
                                QStringLiteral("Date Borrowed"), QStringLiteral("Location")};
} // namespace

LendingReportDialog::LendingReportDialog(const QString& name, const QString& caption, const QString& title,
                                         const QString& file, const QString& reportCaption, const QStringList& options,
                                         bool sortTwice)
    : FilmForm(name, caption, title, {}), title_(title), file_(file), reportCaption_(reportCaption), options_(options),
      sortTwice_(sortTwice) {}

// Seven options, so codes "A" to "G", with "Encoder" as "G". sortTwice is true, so the template
// gets the code as two parameters.
frmBorrowReport::frmBorrowReport()
    : LendingReportDialog(QStringLiteral("frmBorrowReport"), QStringLiteral("Borrowed Films Report Options"),
                          QStringLiteral("Borrowed Films"), QStringLiteral("BorrowedFilms.rpt"),
                          QStringLiteral("Borrowed Films Report"),
                          kCommonOrders + QStringList{QStringLiteral("Encoder")}, true) {}

// Ten options, "A" to "J". sortTwice is false, so only one code follows the revenue ID.
frmReturnReport::frmReturnReport()
    : LendingReportDialog(QStringLiteral("frmReturnReport"), QStringLiteral("Returned Films Report Options"),
                          QStringLiteral("Returned Films Report"), QStringLiteral("ReturnedFilms.rpt"),
                          QStringLiteral("Returned Films Report"),
                          kCommonOrders + QStringList{QStringLiteral("Encoder (Borrow)"), QStringLiteral("Returned by"),
                                                      QStringLiteral("Date Returned"),
                                                      QStringLiteral("Encoder (Return)")},
                          false) {}

void frmBorrowReport::Show() { ui::host().showModal(&instance()); }
void frmReturnReport::Show() { ui::host().showModal(&instance()); }

void LendingReportDialog::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(title_));
    root->addWidget(new QLabel(QStringLiteral("Arrange report according to:"), this));
    auto* frame = ui::make<QGroupBox>(this, QStringLiteral("fraSort"));
    auto* fl = new QVBoxLayout(frame);
    for (int i = 0; i < options_.size(); ++i) {
        optSort << ui::make<QRadioButton>(frame, ui::arrayName(QStringLiteral("optSort"), i), options_.at(i));
        fl->addWidget(optSort.last());
    }
    // first() needs at least one option; both subclasses pass six or more. With the first button
    // checked, SortCode does not come back empty from this dialog.
    optSort.first()->setChecked(true);
    root->addWidget(frame);
    root->addLayout(buttonRow(this, {{&cmdView, "cmdView", "&View"}, {&cmdClose, "cmdClose", "&Close"}}));
    onClick(cmdView, [this] { cmdView_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
}

QString LendingReportDialog::SortCode() const {
    for (int i = 0; i < optSort.size(); ++i)
        if (optSort.at(i)->isChecked()) return QString(QChar(u'A' + i));
    return {};
}

void LendingReportDialog::cmdView_Click() {
    const QString code = SortCode();
    ui::BusyPointer busy;
    const QString path = common::ReportsFolder() + file_;
    if (!common::FileExists(path)) {
        const QStringList v = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
        // The message box title is the app title plus the major and minor parts of the application
        // version, so "3.4.1" shows as "3.4". A missing part shows as "0".
        ui::MsgBox(QStringLiteral("The file ") + path +
                       QStringLiteral(" does not exists. Please inform Technical Support."),
                   ui::vbCritical,
                   QString::fromLatin1(ui::kAppTitle) + QLatin1Char(' ') + v.value(0, QStringLiteral("0")) +
                       QLatin1Char('.') + v.value(1, QStringLiteral("0")));
        return;
    }
    // Order matters: the revenue ID comes first, then the code, then the code again for the borrow
    // report. This must match the parameters the template expects.
    QVariantList params{session().CurrentRevenueID, code};
    if (sortTwice_) params << code;
    common::PrepareReport(path, QStringLiteral("VIZIVEDUR"), params);
    // The dialog stays open, so the user can pick another order and view again.
    common::ShowReport(false, reportCaption_, false, 1, {}, {}, {}, {}, {});
}

} // namespace films
