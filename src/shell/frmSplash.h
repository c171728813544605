#pragma once
// The start-up splash window: the system's name and the hospital's name.
// Nothing shows it; the main window closes it during start-up if it is open.
#include <platform/forms.h>

#include <QDialog>

class QLabel;

class frmSplash : public QDialog, public ui::SharedForm<frmSplash> {
    Q_OBJECT
    friend class ui::SharedForm<frmSplash>;

public:
    QLabel* lblHospName;

private:
    frmSplash();
    void Form_Load();
};
