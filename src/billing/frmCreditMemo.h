#pragma once
// "Credit Memo/ Refund Slip": the user types a receipt (OR) number and
// presses Enter; the receipt's cancelled exam lines are listed; a
// double-click marks or unmarks a line; "Issue &Credit Memo" credits the
// marked lines under one advice number (see CreditMemo.h) and prints the
// refund form. "&Print" prints a credit memo or refund slip of the current
// line's slip; "Reprint" the receipt's earlier refund form.
//
// The main window shows it modally with Show().
#include "CreditMemo.h"

#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace billing {

class frmCreditMemo : public common::Form, public ui::SharedForm<frmCreditMemo> {
    Q_OBJECT
    friend class ui::SharedForm<frmCreditMemo>;

public:
    static void Show();
    void setIdNum(const QString& v) { idNum_ = v; }
    void setHospNum(const QString& v) { hospNum_ = v; }

private:
    frmCreditMemo();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void txtCSlip_Enter();
    void LoadCancelledRequests();
    void grdExams_DblClick();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdReprint_Click();
    // The refund form of the advice; its lines are the print rows of the
    // issuing user, named on the form: `issuer`, or the logged-in user.
    void printReport(const QString& adviseNo, const EarlierIssue* issuer = nullptr,
                     const QVector<CreditLine>& lines = {});
    QString patientName() const;

    QString orNum_, idNum_, hospNum_;
    EarlierIssue earlier_; // the receipt's earlier issue, which Reprint prints

    QWidget* Shape2 = nullptr;
    QLineEdit *txtCSlip = nullptr, *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtSname = nullptr, *txtFname = nullptr,
              *txtMname = nullptr, *txtRemarks = nullptr;
    grid::FlexGrid* grdExams = nullptr;
    QRadioButton* optType[2] = {};
    QPushButton *cmdPrint = nullptr, *cmdSave = nullptr, *cmdReprint = nullptr, *cmdClose = nullptr;
};

} // namespace billing
