#pragma once
// The department's emergency-room requests of patients who were admitted
// afterwards, for a date range and an optional patient name ("Lastname,
// Firstname M."), with the request's amount, requesting doctor and the
// admission. Opens on today's list; "SEARCH" (or Enter in the criterion or
// a date) lists again. Reads only.
#include <common/Form.h>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace reports {

class frmAdmittedER : public common::Form, public ui::SharedForm<frmAdmittedER> {
    Q_OBJECT
    friend class ui::SharedForm<frmAdmittedER>;

public:
    // Opens a fresh window modally; it is unloaded when it closes.
    static void Show();

private:
    frmAdmittedER();
    void build() override;
    void Form_Load() override;
    void cmdSearch_Click();

    QWidget* Shape2 = nullptr;
    QLabel *Label6 = nullptr, *lblCriteria = nullptr, *lblStart = nullptr, *lblEnd = nullptr, *lblUser = nullptr;
    QLineEdit* txtCriteria = nullptr;
    QDateEdit *dtStart = nullptr, *dtEnd = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTreeWidget* lvwRequest = nullptr;
};

} // namespace reports
