#pragma once
// "Cash Assessment Back Log Entry": posts an assessment that the cashier was
// paid for on a manual receipt. The user looks the assessment up by its
// number, types the OR number and saves; the assessment's lines become
// requests of their sections and are marked paid.
//
// The main window shows it modally with Show().
#include <common/Form.h>

class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace charging {

class frmBackLog : public common::Form, public ui::SharedForm<frmBackLog> {
    Q_OBJECT
    friend class ui::SharedForm<frmBackLog>;

public:
    void Show();

private:
    frmBackLog();
    void build() override;
    void Form_Load() override;
    // Looks the typed number up; true when found (Save is then enabled).
    bool cmdFind_Click();
    void cmdSave_Click();

    QLineEdit *txtChargeSlip = nullptr, *txtORNum = nullptr;
    QPushButton *cmdFind = nullptr, *cmdSave = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdDetails = nullptr;
    QString found_; // the number the shown line belongs to
};

} // namespace charging
