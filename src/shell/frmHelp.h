#pragma once
// "Shortcut Keys": the keys of the main screen and of the result window on
// two tabs. The caller chooses the tab and shows it modally; Esc closes it.
#include <common/Form.h>

class QLabel;
class QTabWidget;
class QFrame;

class frmHelp : public common::Form, public ui::SharedForm<frmHelp> {
    Q_OBJECT
    friend class ui::SharedForm<frmHelp>;

public:
    // The tab shown: 0 the main screen's keys, 1 the result window's.
    void setTab(int index);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmHelp();
    void build() override;

    QTabWidget* SSTab1 = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Shape2 = nullptr;
};
