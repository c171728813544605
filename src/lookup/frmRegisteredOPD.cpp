/*
 * Shows a modal pick dialog of registered out-patients searched by last name or admission number,
 * among current registrations or all. rows() and the paged rowsFrom() ask RegisteredOutpatients
 * with the same current flag, search-type index and trimmed text. datedRows_ is shared between
 * rowsFrom() and formatList() so that each fetched page's admission dates are formatted once. A
 * pick returns the admission number through ResultCode and shows the patient's old accounts.
 */
#include "frmRegisteredOPD.h"

#include "LookupQueries.h"

#include <common/modConfirm.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace lookup {

namespace {
// Column 5 of the grid, the "Adm. Date" heading below.
constexpr int kAdmDateCol = 5;
}

frmRegisteredOPD::frmRegisteredOPD()
    : PickList(QStringLiteral("frmRegisteredOPD"), QStringLiteral("Registered Outpatients"),
               {.title = QStringLiteral("Registered Outpatients "),
                .bandName = QStringLiteral("Shape2"),
                .titleName = QStringLiteral("Label6"),
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("Patient List"),
                .upperCase = true,
                .width = 760,
                .height = 460}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmRegisteredOPD::buildSearchRow(QHBoxLayout* row) {
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("lblLabel"), QStringLiteral("Search")));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    row->addWidget(cmbSearch);
}

void frmRegisteredOPD::buildAfterSearch(QHBoxLayout* row) {
    chkCurrent = ui::make<QCheckBox>(this, QStringLiteral("chkCurrent"), QStringLiteral("Current Registration Only"));
    // Ticked once at construction; Show leaves it alone, so the choice carries over to later
    // showings.
    chkCurrent->setChecked(true);
    row->addWidget(chkCurrent);
    ui::onClick(chkCurrent, [this] {
        // Searches on a click only while the dialog is on screen.
        if (isVisible()) Search();
    });
}

void frmRegisteredOPD::Show() {
    applyScheme();
    // Cleared on each showing, so a closed dialog reports no earlier pick.
    resultCode_.clear();
    valid_ = false;
    cmbSearch->clear();
    // Index 0 is Last Name, 1 is Admission #; the index is the search type sent to
    // RegisteredOutpatients.
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    // The search starts from the text given to setPatientRecord.
    txtSearch->setText(patientRecord_);
    Search();
    txtSearch->setFocus();
    ui::host().showModal(this);
}

frmRegisteredOPD::Rows frmRegisteredOPD::rows() {
    return RegisteredOutpatients(chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                 QString::number(cmbSearch->currentIndex()), platform::Trim(SearchText()));
}

frmRegisteredOPD::Rows frmRegisteredOPD::rowsFrom(int first, int count) {
    if (first == 0) datedRows_ = 0; // a new search: its rows come unformatted
    // The same query as rows(), limited to count rows from row first.
    return RegisteredOutpatients(chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                 QString::number(cmbSearch->currentIndex()), platform::Trim(SearchText()), first,
                                 count);
}

void frmRegisteredOPD::formatList() {
    list().setCols(6);
    static const int widths[6] = {200, 1000, 2000, 2000, 2000, 1500};
    static const char* heads[6] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    for (int c = 0; c < 6; ++c) {
        list().setColWidth(c, widths[c]);
        list().setTextMatrix(0, c, QLatin1String(heads[c]));
    }
    // The admission date as the other lists show it, mm/dd/yyyy; the rows
    // come with the stored date and time. Each page's rows once.
    for (int r = std::max(datedRows_, list().FixedRows()); r < list().Rows(); ++r)
        list().setTextMatrix(r, kAdmDateCol,
                             platform::Format(list().TextMatrix(r, kAdmDateCol), QStringLiteral("mm/dd/yyyy")));
    // Remembers how far the dates are done for the next page.
    datedRows_ = list().Rows();
}

void frmRegisteredOPD::pick(int r) {
    valid_ = true;
    resultCode_ = list().TextMatrix(r, 1);
    // The chosen registration's hospital number is read again by its admission number.
    action([this] {
        // Current flag "0" and search type "1" read every registration by admission number; an
        // empty result shows no accounts.
        const auto found = RegisteredOutpatients(QStringLiteral("0"), QStringLiteral("1"), resultCode_);
        if (!found.isEmpty()) common::ShowOldAccounts(found.text(QStringLiteral("HospNum")));
    });
    // The dialog closes even when the lookup inside action fails.
    accept();
}

// Enter in the search box searches; a search that leaves one patient takes
// him at once, as the look-up takes a criteria that finds exactly one.
void frmRegisteredOPD::searchPressed() {
    // Example: text that leaves one patient selects the first row below the header and picks it,
    // closing the dialog; no rows or several keep it open.
    if (!Search() || dataRows() != 1) return;
    list().setRow(list().FixedRows());
    pick(list().FixedRows());
}

void frmRegisteredOPD::closeList() {
    valid_ = false;
    reject();
}

} // namespace lookup
