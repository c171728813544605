#pragma once
// The exams of one request batch (charge slip) of the current department;
// the user ticks some and gets their request numbers joined by "|".
#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmSelectExam : public QDialog, public ui::SharedForm<frmSelectExam> {
    Q_OBJECT
    friend class ui::SharedForm<frmSelectExam>;

public:
    QString RequestNum;
    QString TransDate;   // stored, not used
    QString RequestNumbers() const { return requestNumbers_; }

    void Show();
    void ToggleRow(int row);

private:
    frmSelectExam();
    void Form_Load();
    void tick(int row, bool on);
    void select();

    QLineEdit* txtTransDate = nullptr;
    grid::FlexGrid* grdExams = nullptr;
    QCheckBox* chkAll = nullptr;
    QPushButton* cmdSelect = nullptr;
    QString requestNumbers_;
};

} // namespace lookup
