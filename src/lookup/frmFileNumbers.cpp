/*
 * A modal pick list of file numbers whose rows come from FileNumberRows, by the session's
 * CurrentGtype, the chosen display type and the search text. Show fills the last-number label and
 * rebuilds the display combo with loading_ set, so the change signal does not reload. It then
 * loads once itself. The first two display types load at once with the search box disabled; the
 * two search types enable the box and wait for text.
 */
#include "frmFileNumbers.h"

#include "LookupQueries.h"

#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lookup {

frmFileNumbers::frmFileNumbers()
    : PickList(QStringLiteral("frmFileNumbers"), QStringLiteral("File Numbers Used"),
               {.title = QStringLiteral("File Numbers Used"),
                .bandName = QStringLiteral("Shape2"),
                .titleName = QStringLiteral("Label6"),
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("File Numbers"),
                .selectButton = false,
                .upperCase = true,
                .width = 720,
                .height = 480}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmFileNumbers::buildSearchRow(QHBoxLayout* row) {
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("lblLastCaption"), QStringLiteral("Last Number Used:")));
    lblLastNumber = ui::make<QLabel>(this, QStringLiteral("lblLastNumber"));
    row->addWidget(lblLastNumber);
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("lblDisplayCaption"), QStringLiteral("Display Type:")));
    cmbDisplay = ui::make<QComboBox>(this, QStringLiteral("cmbDisplay"));
    row->addWidget(cmbDisplay);
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearchCaption"), QStringLiteral("Search:")));
    // The guard skips the index changes that clear and setCurrentIndex raise while Show rebuilds
    // the items.
    on(cmbDisplay, &QComboBox::currentIndexChanged, [this] {
        if (!loading_) displayChosen();
    });
}

void frmFileNumbers::Show() {
    applyScheme();
    // The label uses the current revenue ID, while the rows are keyed by CurrentGtype.
    action([this] { lblLastNumber->setText(LastFileNumber(session().CurrentRevenueID)); });
    loading_ = true;
    cmbDisplay->clear();
    cmbDisplay->addItems({QStringLiteral("Recent Issuance"), QStringLiteral("Sorted by File Number"),
                          QStringLiteral("Search by File Number"), QStringLiteral("Search by Patient")});
    cmbDisplay->setCurrentIndex(0);
    loading_ = false;
    displayChosen();
    ui::host().showModal(this);
}

void frmFileNumbers::displayChosen() {
    const int i = cmbDisplay->currentIndex();
    // Indexes 0 and 1, Recent Issuance and Sorted by File Number, need no text and load at once.
    if (i <= 1) {
        txtSearch->setEnabled(false);
        LoadFileNumbers();
    } else {
        txtSearch->setEnabled(true);
        txtSearch->setFocus();
    }
}

frmFileNumbers::Rows frmFileNumbers::rows() {
    // The combo index goes straight to FileNumberRows as the display type, so reordering the items
    // in Show changes which listing each one asks for.
    return FileNumberRows(session().CurrentGtype, cmbDisplay->currentIndex(), SearchText());
}

// A page of them: a section's every file number is a long list.
frmFileNumbers::Rows frmFileNumbers::rowsFrom(int first, int count) {
    return FileNumberRows(session().CurrentGtype, cmbDisplay->currentIndex(), SearchText(), first, count);
}

void frmFileNumbers::formatList() {
    // Sets widths from the first column on. Columns past the fourth keep their own width, and a
    // list with fewer columns sets only those it has.
    static const int widths[4] = {200, 1500, 1500, 5500};
    for (int c = 0; c < 4 && c < list().Cols(); ++c) list().setColWidth(c, widths[c]);
}

} // namespace lookup
