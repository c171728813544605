#pragma once
// The old module's report menu ("  Radiologic Reports"): seven picture
// buttons, each handing its report code to the report parameter dialog (or
// its mode to the daily report dialog) and showing that dialog modally. The
// menu is modeless and stays open under the dialogs it opens, until Close
// or Escape.
#include <common/Form.h>

#include <QList>

class QToolButton;

namespace reports {

// One button of the menu: its place (twips) and what it opens.
struct MammoRepButton {
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* code; // the report dialog's code, or the daily dialog's mode
    bool daily = false; // true: the daily report dialog
};

// The buttons of the menu, in its order.
const QList<MammoRepButton>& MammoRepButtons();

class frmMammoRep : public common::Form, public ui::SharedForm<frmMammoRep> {
    Q_OBJECT
    friend class ui::SharedForm<frmMammoRep>;

public:
    // Shows the menu modeless.
    static void Show();

    void Button_Click(const MammoRepButton& b);

private:
    frmMammoRep();
    void build() override;
};

} // namespace reports
