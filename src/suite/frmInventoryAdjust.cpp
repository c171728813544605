/*
 * Shows a modal window that sets an item's stock on hand to a physical count. Show fills the
 * location list and loads the first location's stock. Changing the location reloads the grid
 * through LoadStock. Moving to a grid row copies that item into the count box through
 * ShowCurrentItem. Save, by button or by Enter in the count box, writes the count through the
 * store and updates the row. Each store call runs inside inventory::Guarded, and only the save
 * checks its result.
 */
#include "frmInventoryAdjust.h"

#include "clsInventory.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/kit.h>
#include <platform/uihost.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace suite {

namespace {
const QString kTitle = QStringLiteral("Inventory");
// Three columns in the grid's format-string form: item code and description aligned left, on hand
// aligned right.
const QString kFormat = QStringLiteral("<Item Code |<Description |>On Hand ");

// Two decimals with thousands separators: 1234.5 shows as "1,234.50".
QString quantity(double q) { return platform::Format(q, QStringLiteral("#,##0.00")); }
} // namespace

frmInventoryAdjust::frmInventoryAdjust(inventory::Store store, const QString& userID, QWidget* parent)
    : QDialog(parent), store_(store), userID_(userID) {
    setObjectName(QStringLiteral("frmInventoryAdjust"));
    setWindowTitle(QStringLiteral("Inventory Adjust Physical Count"));
    ui::setMessageTitle(this, kTitle);
    cmbLocation = ui::make<QComboBox>(this, QStringLiteral("cmbLocation"));
    grdStock = ui::make<grid::FlexGrid>(this, QStringLiteral("grdStock"));
    grdStock->setSelectionMode(grid::flexSelectionByRow);
    grdStock->setFormatString(kFormat);
    lblItem = ui::make<QLabel>(this, QStringLiteral("lblItem"));
    txtCount = ui::make<QLineEdit>(this, QStringLiteral("txtCount"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Save stays disabled until an item row is shown.
    cmdSave->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Location:"), cmbLocation);
    auto* countForm = new QFormLayout;
    countForm->addRow(QStringLiteral("Item:"), lblItem);
    countForm->addRow(QStringLiteral("Physical count:"), txtCount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(grdStock, 1);
    root->addLayout(countForm);
    root->addLayout(buttons);
    resize(640, 480);

    // Index changes reload the stock; Show blocks these signals while filling, so the stock loads
    // once.
    ui::connectGuarded(cmbLocation, &QComboBox::currentIndexChanged, this, [this] { LoadStock(); });
    ui::connectGuarded(grdStock, &grid::FlexGrid::EnterCell, this, [this] { ShowCurrentItem(); });
    // Enter in the count box saves like the button; cmdSave_Click checks the button's enabled
    // state itself.
    ui::onEnter(txtCount, [this] { ui::guard(this, [this] { cmdSave_Click(); }); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

void frmInventoryAdjust::Show() {
    inventory::Guarded([this] {
        const auto r = store_.Locations();
        QSignalBlocker block(cmbLocation);
        cmbLocation->clear();
        for (int i = 0; i < r.rowCount(); ++i)
            cmbLocation->addItem(r.textAt(i, QStringLiteral("LocationID")) + QStringLiteral(" - ") +
                                     r.textAt(i, QStringLiteral("Description")),
                                 r.textAt(i, QStringLiteral("LocationID")));
    });
    // Called explicitly because filling under the blocker sent no index change.
    LoadStock();
    ui::host().showModal(this);
}

void frmInventoryAdjust::LoadStock() {
    // Keeps only header row 0, so the grid is empty before the location is read.
    grdStock->setRows(1);
    lblItem->clear();
    txtCount->clear();
    cmdSave->setEnabled(false);
    const QString location = cmbLocation->currentData().toString();
    // With no location chosen, the grid stays empty and Save stays disabled.
    if (location.isEmpty()) return;
    inventory::Guarded([this, &location] {
        const auto r = store_.StockOf(location);
        // One row per item plus the header; item i goes to grid row i + 1.
        grdStock->setRows(r.rowCount() + 1);
        for (int i = 0; i < r.rowCount(); ++i) {
            grdStock->setTextMatrix(i + 1, 0, r.textAt(i, QStringLiteral("ItemID")));
            grdStock->setTextMatrix(i + 1, 1, r.textAt(i, QStringLiteral("Description")));
            grdStock->setTextMatrix(i + 1, 2, quantity(r.valueAt(i, r.indexOf(QStringLiteral("OnHand"))).toDouble()));
        }
    });
    // Selects the first item so the count box is filled at once.
    if (grdStock->Rows() > 1) {
        grdStock->setRow(1);
        ShowCurrentItem();
    }
}

void frmInventoryAdjust::ShowCurrentItem() {
    const int row = grdStock->Row();
    // Ignores the header row and any position past the last item.
    if (row < 1 || row >= grdStock->Rows()) return;
    lblItem->setText(grdStock->TextMatrix(row, 0) + QStringLiteral(" - ") + grdStock->TextMatrix(row, 1));
    // Removes thousands separators so the count parses: "1,234.50" becomes "1234.50".
    txtCount->setText(grdStock->TextMatrix(row, 2).remove(QLatin1Char(',')));
    cmdSave->setEnabled(true);
}

void frmInventoryAdjust::cmdSave_Click() {
    const int row = grdStock->Row();
    // Enter can reach here while Save is disabled or before a row is chosen; both cases are
    // ignored.
    if (!cmdSave->isEnabled() || row < 1 || row >= grdStock->Rows()) return;
    const QString text = txtCount->text().trimmed();
    const double counted = platform::Val(text);
    // Refuses empty, non-numeric and negative counts; zero is allowed.
    if (text.isEmpty() || !platform::IsNumeric(text) || counted < 0) {
        ui::MsgBox(QStringLiteral("Enter the quantity counted, a number of 0 or more."), ui::vbExclamation, kTitle);
        txtCount->setFocus();
        return;
    }
    const QString location = cmbLocation->currentData().toString();
    const QString item = grdStock->TextMatrix(row, 0);
    inventory::Adjustment done;
    // A false result from Guarded means the adjustment failed, and the grid and message are
    // skipped.
    if (!inventory::Guarded([&] { done = store_.AdjustToCount(location, item, counted, userID_); })) return;
    // The grid shows the store's after value, not the typed text.
    grdStock->setTextMatrix(row, 2, quantity(done.after));
    ui::MsgBox(QStringLiteral("Stock of %1 at location %2 set to %3 (was %4).")
                   .arg(item, location, quantity(done.after), quantity(done.before)),
               ui::vbInformation, kTitle);
}

} // namespace suite
