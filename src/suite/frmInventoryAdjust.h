#pragma once
// The inventory library's physical-count adjustment: a stock location, the
// items stocked there with their stock on hand, and the count of the chosen
// item. "&Save" makes the count the stock on hand; "&Close" leaves.
#include "clsInventory.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace suite {

class frmInventoryAdjust : public QDialog {
    Q_OBJECT
public:
    frmInventoryAdjust(inventory::Store store, const QString& userID, QWidget* parent = nullptr);

    // Fills the locations and shows the window modally.
    void Show();
    void LoadStock();
    void ShowCurrentItem();
    void cmdSave_Click();

private:
    inventory::Store store_;
    QString userID_;
    QComboBox* cmbLocation = nullptr;
    grid::FlexGrid* grdStock = nullptr; // item, description, on hand
    QLabel* lblItem = nullptr;
    QLineEdit* txtCount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace suite
