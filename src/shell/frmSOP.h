#pragma once
// "Search Standard Operating Procedure": the current section's procedures
// with a search-as-you-type box. Opened modally by the request windows;
// Select shows the chosen procedure in frmSOPDetails.
#include <platform/forms.h>

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

class frmSOP : public QDialog, public ui::SharedForm<frmSOP> {
    Q_OBJECT
    friend class ui::SharedForm<frmSOP>;

public:
    QLineEdit* txtSearch;
    grid::FlexGrid* grid1;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    // Reloads the list for the current search text.
    void Load_SOP();
    void cmdSelect_Click();

    // The department and search text of the last load.
    QString department() const { return department_; }

private:
    frmSOP();
    void Form_Load();
    void closeForm();

    QString department_, search_;
};
