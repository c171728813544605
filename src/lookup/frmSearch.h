#pragma once
// The common search dialog: a modal list over a statement in which "##"
// stands for the search text, searched again at every character the user
// types. One instance for the session; each showing starts with Valid False
// and ResultCode empty.
#include "Statement.h"

#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmSearch : public QDialog, public ui::SharedForm<frmSearch> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearch>;

public:
    // Set by the opener before Show().
    QString SearchCaption;
    QString Criteria;       // the search text; replaced by what the user types
    Statement Query;        // the list statement, "##" for the search text

    // Read after Show() returns.
    bool Valid() const { return valid_; }
    QString ResultCode() const { return resultCode_; }

    // Runs the opening steps and shows the dialog modally.
    void Show();
    // Lists the rows of Query with Criteria in place of "##".
    void ExecuteSearch();

private:
    frmSearch();
    void Form_Load();
    void loadOpening();
    void select();
    void gridCellChanged();
    void searchTextChanged();

    QLabel* lblSTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QLabel* lblTotalCap = nullptr;
    QLabel* lblTotal = nullptr;
    QWidget* Shape2 = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    grid::FlexGrid* grdDispWindow = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRegister = nullptr;
    QCheckBox* chkAutoSearch = nullptr;

    bool valid_ = false;
    QString resultCode_;
    bool typed_ = false;   // set by a key in the search box, consumed by the next text change
};

} // namespace lookup
