#pragma once
// "Doctor Professional Fee": the doctors' fees of one charge slip.
//
// The main window shows it modally with Show().
#include <common/Form.h>

class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace billing {

class frmDoctorPF : public common::Form, public ui::SharedForm<frmDoctorPF> {
    Q_OBJECT
    friend class ui::SharedForm<frmDoctorPF>;

public:
    static void Show();

private:
    frmDoctorPF();
    void build() override;
    void cmdFind_Click();

    QLineEdit* txtChargeSlip = nullptr;
    QPushButton* cmdFind = nullptr;
    grid::FlexGrid* grdDetails = nullptr;
};

} // namespace billing
