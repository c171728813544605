#pragma once
// The start-up splash window: the system's name and the hospital's name.
// Nothing shows it; the main window closes it during start-up if it is open.
#include <common/Form.h>

class QLabel;

class frmSplash : public common::Form, public ui::SharedForm<frmSplash> {
    Q_OBJECT
    friend class ui::SharedForm<frmSplash>;

private:
    frmSplash();
    void build() override;
    void Form_Load() override;

    QLabel* lblHospName = nullptr;
};
