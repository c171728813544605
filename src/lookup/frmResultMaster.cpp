/*
 * Implements the "Result Inquiry" picker. Show resets the previous pick, sets the search mode to
 * Last Name and empties the list. rows() passes the search combo's index, the session's current
 * revenue ID and the typed text to ResultMasterRows. Picking a row stores column 1 as the result
 * code, builds a display name from columns 2 to 4 and accepts. Closing leaves Valid false, so
 * callers read ResultCode and RecordName only when Valid is true.
 */
#include "frmResultMaster.h"

#include "LookupQueries.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lookup {

frmResultMaster::frmResultMaster()
    : PickList(QStringLiteral("frmResultMaster"), QStringLiteral("Result Inquiry"),
               {.title = QStringLiteral("Result Master File "),
                .titleName = QStringLiteral("lblBand"),
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("Patient List"),
                .upperCase = true,
                .width = 720,
                .height = 460}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmResultMaster::buildSearchRow(QHBoxLayout* row) {
    auto* lblSearch = ui::make<QLabel>(this, QStringLiteral("lblSearch"), QStringLiteral("Search"));
    lblSearch->setAutoFillBackground(true);
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    cmbSearch->addItems(
        {QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("Hosp #"), QStringLiteral("File #")});
    row->addWidget(lblSearch);
    row->addWidget(cmbSearch);
}

void frmResultMaster::Show() {
    applyScheme();
    // Cleared on every showing so a caller never reads the pick of an earlier showing.
    resultCode_.clear();
    valid_ = false;
    // Index 1 is "Last Name" in the order buildSearchRow adds the items.
    cmbSearch->setCurrentIndex(1);
    clearList();
    txtSearch->setFocus();
    ui::host().showModal(this);
}

frmResultMaster::Rows frmResultMaster::rows() {
    // The combo index goes to the query as it stands: 0 Adm #, 1 Last Name, 2 Hosp #, 3 File #.
    // Reordering the items changes the mode sent.
    return ResultMasterRows(cmbSearch->currentIndex(), session().CurrentRevenueID, SearchText());
}

void frmResultMaster::pick(int r) {
    // A row needs columns 1 to 4; with fewer columns the pick is ignored and the dialog stays
    // open.
    if (list().Cols() < 5) return;
    valid_ = true;
    resultCode_ = list().TextMatrix(r, 1);
    // Example: "DOE", "JOHN" and an empty middle column give "DOE, JOHN ", and RTrim drops the
    // trailing space.
    recordName_ = platform::RTrim(list().TextMatrix(r, 2) + QStringLiteral(", ") + list().TextMatrix(r, 3) +
                                  QStringLiteral(" ") + list().TextMatrix(r, 4));
    accept();
}

void frmResultMaster::closeList() {
    valid_ = false;
    reject();
}

} // namespace lookup
