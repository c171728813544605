#pragma once
// The layout both sponsor-fund windows share: a title band "CDF Details",
// four labelled read-out boxes one under the other and a "&Close" button.
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace charging {

struct CdfLayout {
    QFrame* band = nullptr;
    QLabel* title = nullptr;
    QLineEdit* boxes[4] = {}; // txtHospBill, txtTotalCDF, txtCDFBalance, txtNetHospBill
    QPushButton* close = nullptr;
};

// Makes the controls (window kit) and lays them out with the four row labels.
CdfLayout BuildCdfLayout(QDialog* dialog, const QString (&labels)[4]);

} // namespace charging
