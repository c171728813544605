#pragma once
// The two lists of items held on consignment: "Inventory Add Consignment"
// (tbInvConsignList: code and description) and "Add Consignment Items" (the
// cath-lab list: code and supplier, shown with the item master's name).
// Items are only listed and added; a code already listed is refused.
#include "FilmForm.h"

class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace films {

class ConsignmentList : public FilmForm {
    Q_OBJECT
public:
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton* cmdSave = nullptr;
    grid::FlexGrid* grdDetails = nullptr;
    void cmdSave_Click();

protected:
    explicit ConsignmentList(bool cathLab);

private:
    void build() override;
    void Form_Load() override;
    void LoadList();
    bool cathLab_;
};

class frmInvConsign : public ConsignmentList, public ui::SharedForm<frmInvConsign> {
    Q_OBJECT
    friend class ui::SharedForm<frmInvConsign>;

public:
    static void Show();

private:
    frmInvConsign() : ConsignmentList(false) {}
};

class frmCathLabCon : public ConsignmentList, public ui::SharedForm<frmCathLabCon> {
    Q_OBJECT
    friend class ui::SharedForm<frmCathLabCon>;

public:
    static void Show();

private:
    frmCathLabCon() : ConsignmentList(true) {}
};

} // namespace films
