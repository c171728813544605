#pragma once
// "File Numbers Used": the last file number issued for the current
// department and the issued file numbers in four display types.
#include <platform/forms.h>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmFileNumbers : public QDialog, public ui::SharedForm<frmFileNumbers> {
    Q_OBJECT
    friend class ui::SharedForm<frmFileNumbers>;

public:
    void Show();
    void LoadFileNumbers();

private:
    frmFileNumbers();
    void Form_Load();
    void displayChosen();

    QWidget* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblLastNumber = nullptr;
    QComboBox* cmbDisplay = nullptr;
    QLineEdit* txtSearch = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton* cmdClose = nullptr;
    bool loading_ = false;
};

} // namespace lookup
