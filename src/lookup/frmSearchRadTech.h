#pragma once
// "Search Radiographer": radiologic technologists by a typed text; the pick
// is written straight into the window that opened the picker.
#include <platform/forms.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmSearchRadTech : public QDialog, public ui::SharedForm<frmSearchRadTech> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchRadTech>;

public:
    // Setting the text searches at once.
    QString SearchText() const;
    void setSearchText(const QString& text);
    // Names the window that receives the pick ("frmResultEntry",
    // "frmFilmsReleased", anything else: the film inventory window).
    QLabel* lblIndicator = nullptr;

    void Show();
    void SearchRadTech();

private:
    frmSearchRadTech();
    void Form_Load();
    void select();

    QWidget* Shape1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtSearch = nullptr;
    grid::FlexGrid* grdSelect = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace lookup
