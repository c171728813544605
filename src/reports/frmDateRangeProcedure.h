#pragma once
// The radiation-oncology procedure report dialog ("Procedure Report"): a
// date range and a procedure group; OK runs "RADONCOREPORT" (in-patients),
// "RADONCOREPORT_OUT" (out-patients) or "RADONCOREPORTSTATISTICAL".
//
//   frmDateRangeProcedure::state().ReportCode = "RADONCOREPORT";
//   frmDateRangeProcedure::Show();    // modal; nothing is read back
#include "DateRangeDialog.h"

class QComboBox;

namespace reports {

class frmDateRangeProcedure : public DateRangeDialog, public ui::SharedForm<frmDateRangeProcedure> {
    Q_OBJECT
    friend class ui::SharedForm<frmDateRangeProcedure>;

public:
    // The callers' properties; they outlive the dialog.
    static DateRangeDialogState& state();
    static void Show();

private:
    frmDateRangeProcedure();
    void build() override;
    void Form_Load() override;
    bool reportFor(const QString& code, const QString& begin, const QString& end, Report& out) const override;

    QComboBox* cmbSearch = nullptr;
};

} // namespace reports
