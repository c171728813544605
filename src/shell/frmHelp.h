#pragma once
// "Shortcut Keys": the keys of the main screen and of the result window on
// two tabs. The caller chooses the tab (SSTab1) and shows it modally; Esc
// closes it.
#include <platform/forms.h>

#include <QDialog>

class QLabel;
class QTabWidget;
class QFrame;

class frmHelp : public QDialog, public ui::SharedForm<frmHelp> {
    Q_OBJECT
    friend class ui::SharedForm<frmHelp>;

public:
    QTabWidget* SSTab1;
    QLabel* Label6;
    QFrame* Shape2;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmHelp();
    void Form_Load();
};
