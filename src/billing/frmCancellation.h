#pragma once
// "Request Cancellation": one charged request of the current section shown
// for cancellation, per charge slip (every line of the slip) or per item (the
// line the user clicks), as the department's set-up says; the built-in
// supplies of its exams; a reason. "&Proceed Cancel" reverses the lines (see
// Cancellation.h) in one transaction.
//
// The button is enabled only when the load found the request and its lines,
// the patient is not billed, and the user holds the cancel right (29); any
// of these checks can only disable it.
//
// The opener sets CancelRefNum (the slip) and CancelItemKey (the request
// numbers chosen, "|"-joined) and the properties below, then calls Show().
#include <common/Form.h>

#include <QDateTime>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace billing {

class frmCancellation : public common::Form, public ui::SharedForm<frmCancellation> {
    Q_OBJECT
    friend class ui::SharedForm<frmCancellation>;

public:
    static bool CanCancelBilled(const QString& admNo);
    static bool CheckInventoryCancelled(const QString& itemCode, const QString& chargeSlip);
    static bool CheckDeptCodeisSet(const QString& revenueID);
    // Loads the window and shows it modally, unless the patient's account
    // was closed today.
    static void Show();

    // Set by the opener before Show(): the request chosen, the request
    // numbers chosen ("|"-joined), its charge slip; and the slip and request
    // numbers to load. CancelRefNum and CancelItemKey are cleared when the
    // window closes.
    static QString RequestNum, RequestNums, chargeslip;
    static QString CancelRefNum, CancelItemKey;

protected:
    // Esc closes the window as its close box does (it is unloaded, so the
    // next opening loads afresh).
    void reject() override { close(); }
    bool QueryClose() override;
    void closeEvent(QCloseEvent* e) override;

private:
    frmCancellation();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool loadHeader();
    bool loadLines();
    void InitSuppliesGrid();
    void LoadExamSupplies();
    void LoadBuildSupplies(const QString& examCode, const QString& revenueID, int examRow);
    void CanUserCancel();
    bool accountClosedToday();
    void cmdSave_Click();
    void cmdClose_Click();
    void ValidateCancelReason();
    void CancelRequestRows();

    QDateTime billingDate_;
    bool billed_ = false, closing_ = false;
    int examRows_ = 0, suppliesRows_ = 0;

    QLabel *Label6 = nullptr, *Label3 = nullptr;
    QWidget *Shape2 = nullptr, *fraSupplies = nullptr;
    QLineEdit *txtTransDate = nullptr, *txtCSlip = nullptr, *txtAdmNo = nullptr, *txtHospNo = nullptr,
              *txtRoomNo = nullptr, *txtTransNo = nullptr, *txtSname = nullptr, *txtFname = nullptr,
              *txtMname = nullptr, *txtBirth = nullptr, *txtAge = nullptr, *txtHouse = nullptr, *txtBarangay = nullptr,
              *txtTown = nullptr, *txtReason = nullptr;
    QRadioButton* optSex[2] = {};
    QRadioButton* optCivil[6] = {};
    grid::FlexGrid *grdExams = nullptr, *grdSupplies = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace billing
