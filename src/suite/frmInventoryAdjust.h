#pragma once
// The inventory library's physical-count adjustment: a stock location, the
// items stocked there with their stock on hand, and the count of the chosen
// item. "&Save" makes the count the stock on hand; "&Close" leaves.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}
namespace grid {
class FlexGrid;
}

namespace suite {

class frmInventoryAdjust : public QDialog {
    Q_OBJECT
public:
    frmInventoryAdjust(db::Connection& connection, const QString& userID, QWidget* parent = nullptr);

    QComboBox* cmbLocation;
    grid::FlexGrid* grdStock;   // item, description, on hand
    QLabel* lblItem;
    QLineEdit* txtCount;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // Fills the locations and shows the window modally.
    void Show();
    void LoadStock();
    void ShowCurrentItem();
    void cmdSave_Click();

private:
    db::Connection& c_;
    QString userID_;
};

} // namespace suite
