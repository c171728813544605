#pragma once
// The doctor's professional-fee report dialog ("Doctor PF Report"): a date
// range and a doctor's code as typed; OK runs "DOCTORPF".
//
//   frmDateRangeWithID::state().ReportCode = "DOCTORPF";
//   frmDateRangeWithID::Show();       // modal; nothing is read back
#include "DateRangeDialog.h"

namespace reports {

class frmDateRangeWithID : public DateRangeDialog, public ui::SharedForm<frmDateRangeWithID> {
    Q_OBJECT
    friend class ui::SharedForm<frmDateRangeWithID>;

public:
    // The callers' properties; they outlive the dialog.
    static DateRangeDialogState& state();
    static void Show();

private:
    frmDateRangeWithID();
    void build() override;
    void Form_Load() override;
    bool reportFor(const QString& code, const QString& begin, const QString& end, Report& out) const override;

    QLabel* Label2 = nullptr;
    QLineEdit* txtDoctorID = nullptr;
};

} // namespace reports
