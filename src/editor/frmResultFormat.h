#pragma once
// The result-format list (tbRadioResultFormat): one row per section number
// with its format text. A double click on a row makes that section the
// current department (through the department selection, so the revenue code,
// tables and section number change together); the window stays open.
#include <common/Form.h>

namespace grid {
class FlexGrid;
}

namespace editor {

class frmResultFormat : public common::Form, public ui::SharedForm<frmResultFormat> {
    Q_OBJECT
    friend class ui::SharedForm<frmResultFormat>;

public:
    void Show();
    void grdResultFormat_DblClick();

private:
    frmResultFormat();
    void build() override;
    void Form_Load() override;

    grid::FlexGrid* grdResultFormat = nullptr;
};

} // namespace editor
