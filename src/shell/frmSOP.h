#pragma once
// "Search Standard Operating Procedure": the current section's procedures
// with a search-as-you-type box. Opened modally by the request windows;
// Select shows the chosen procedure in frmSOPDetails.
#include <common/Form.h>

class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

class frmSOP : public common::Form, public ui::SharedForm<frmSOP> {
    Q_OBJECT
    friend class ui::SharedForm<frmSOP>;

public:
    // Reloads the list for the current search text.
    void Load_SOP();
    void cmdSelect_Click();

    // The department and search text of the last load.
    QString department() const { return department_; }

private:
    frmSOP();
    void build() override;
    void Form_Load() override;
    void closeForm();

    QLineEdit* txtSearch = nullptr;
    grid::FlexGrid* grid1 = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QString department_, search_;
};
