#pragma once
// "Printing of Request": the current department's out-patient request items
// waiting for their request form. Print prints the form of the request the
// user picked (with LoginID on, after the administrator override) and marks
// that request printed once the form was shown and the user confirms it was
// printed; a hidden (printed) row or an empty list prints nothing.
#include <common/Form.h>
#include <platform/grid/flexgrid.h>

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace worklist {

struct OPDRequestItem;

class frmRequestPrinting : public common::Form, public ui::SharedForm<frmRequestPrinting> {
    Q_OBJECT
    friend class ui::SharedForm<frmRequestPrinting>;

public:
    static void Show();

    void LoadRequestList();
    void Search();
    void cmdPrint_Click();

private:
    frmRequestPrinting();
    void build() override;
    void Form_Load() override;
    void opening();
    void InitRequestGrid();
    void fill(const QList<OPDRequestItem>& items, bool full);

    static inline bool s_showPrinted = false;

    // Controls (tests find them by name).
    QComboBox* cboSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkShow = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdRequest = nullptr;
};

} // namespace worklist
