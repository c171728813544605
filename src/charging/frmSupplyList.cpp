/*
 * Fills a pick list with a stock location's supplies that match the search text and returns the
 * chosen item code. Pick titles the window, runs the search and blocks in the modal show; pick
 * stores the Code cell and accepts, which ends the show.
 */
#include "frmSupplyList.h"

#include "ChargeColumns.h"
#include "OutPatientQueries.h"

#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QLabel>
#include <QLineEdit>

namespace charging {

frmSupplyList::frmSupplyList()
    : PickList(QStringLiteral("frmSupplyList"), QStringLiteral("Supplies"),
               {.title = QStringLiteral("Supplies"),
                .searchFrame = QStringLiteral("Search"),
                .searchButton = true,
                .totalLabel = true,
                .upperCase = true}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

QString frmSupplyList::Pick(const QString& text) {
    // Cleared first so that a list closed without a choice returns empty text, not the previous
    // pick.
    chosen_.clear();
    // The department's name in proper case ("CENTRAL SUPPLY" -> "Central Supply").
    QStringList words = ListTitle.toLower().split(QLatin1Char(' '));
    for (QString& w : words)
        if (!w.isEmpty()) w[0] = w[0].toUpper();
    setWindowTitle(words.join(QLatin1Char(' ')));
    lblTitle->setText(windowTitle());
    txtSearch->setText(text);
    // The list is filled before it shows, so the typed text has already been searched.
    Search();
    ui::host().showModal(this);
    return chosen_;
}

QString frmSupplyList::PickOnce(const QString& title, const QString& location, const QString& text) {
    frmSupplyList& list = instance();
    list.ListTitle = title;
    list.LocationID = location;
    const QString item = list.Pick(text);
    // Unloaded after each pick so the next PickOnce builds a fresh list.
    list.Unload();
    return item;
}

frmSupplyList::Rows frmSupplyList::rows() { return outpatient::SuppliesByName(LocationID, SearchText()); }

void frmSupplyList::formatList() {
    list().setFormatString(QStringLiteral(" | Code | Description | On Hand "));
    list().setColWidth(0, 100);
    list().setColWidth(1, 1000);
    list().setColWidth(2, 3500);
    list().setColWidth(3, 1000);
}

void frmSupplyList::pick(int row) {
    chosen_ = list().TextMatrix(row, PickColumn::Code);
    accept();
}

} // namespace charging
