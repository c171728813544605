#pragma once
// "Professional Fees": the census lines of a patient carrying a doctor's
// professional fee within two dates, the fees and payments of the chosen
// line's visit ("Show Detailed Transactions"), and manual bills: a fee paid
// under an OR number recorded by hand ("Insert ORNum"), corrected ("Update")
// or deleted ("Delete", after a confirmation) from the payments list.
//
// The main window shows it modally with Show().
#include <common/Form.h>

#include <QDate>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace billing {

class frmPFStat : public common::Form, public ui::SharedForm<frmPFStat> {
    Q_OBJECT
    friend class ui::SharedForm<frmPFStat>;

public:
    static void Show();
    void Load_fraManualBill();
    void SearchList();
    void SearchPFCharges();
    void SearchPFPayments();
    void Clear_fraManualBill();
    void Load_PaymentInfo();
    void SaveManualBill();
    static bool LookupDoctor(const QString& doctorID);

private:
    frmPFStat();
    void build() override;
    void Form_Load() override;
    void toggleDetails();
    void refresh();
    void cmdInsertOR_Click();
    void pickDoctor();
    void lblUpdatePF_Click();
    void Label2_Click();
    void lblUpd_Click();
    void lblDel_Click();
    QString selectedIdNum() const;
    // False, after "No census line is selected.", when no census line is chosen.
    bool censusLineChosen();

    QString transDate_, sequenceNum_, insertAnew_, deleteFlag_ = QStringLiteral("0");

    QDateEdit *dtStart = nullptr, *dtEnd = nullptr, *dtTransDate = nullptr;
    QLineEdit *txtCriteria = nullptr, *txtName = nullptr, *txtIDNum = nullptr, *txtDoctorID = nullptr,
              *txtDoctorName = nullptr, *txtAmount = nullptr, *txtORNum = nullptr, *txtEncoder = nullptr;
    QTreeWidget *lvwRequest = nullptr, *lvwProfCharge = nullptr, *lvwProfPayment = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdShowDetails = nullptr, *cmdRefresh = nullptr, *cmdInsertOR = nullptr,
                *lblDoctor = nullptr, *lblUpdatePF = nullptr, *Label2 = nullptr, *lblDel = nullptr, *lblUpd = nullptr,
                *lblEx = nullptr;
    QWidget *fraDetails = nullptr, *fraManualBill = nullptr, *fraOROptions = nullptr;
};

} // namespace billing
