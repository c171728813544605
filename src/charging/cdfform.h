#pragma once
// The layout both sponsor-fund windows share: a title band "CDF Details",
// four labelled read-out boxes one under the other and a "&Close" button.
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace charging {

struct CdfLayout {
    QLabel* title = nullptr;
    QLineEdit* boxes[4] = {};
    QPushButton* close = nullptr;
};

// Builds the layout into the dialog with the four row labels.
CdfLayout BuildCdfLayout(QDialog* dialog, const QString (&labels)[4]);

} // namespace charging
