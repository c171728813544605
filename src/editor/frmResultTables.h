#pragma once
// The quantitative measurement rows in a grid for typing values: a light
// yellow entry box laid over the current cell writes every change into it.
// Nothing typed is stored; closing the window drops it. Modal.
#include <common/Form.h>

class QLineEdit;
namespace grid {
class FlexGrid;
}

namespace editor {

class frmResultTables : public common::Form, public ui::SharedForm<frmResultTables> {
    Q_OBJECT
    friend class ui::SharedForm<frmResultTables>;

private:
    frmResultTables();
    void build() override;
    void Form_Load() override;
    void grdTable_EnterCell();

    grid::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    bool placing_ = false;
};

} // namespace editor
