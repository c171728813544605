#pragma once
// "Verified Result Cancellation": removes a result entered against the wrong
// request so that a new result can be entered. The user names the request by
// its accession number and the patient's hospital number, retrieves it to see
// whose and what it is, types a reason and cancels it.
//
// Calling order: set CancelledBy on instance() (the employee who cancels: the
// privileged user the opener logged in; empty: the session's user), then show
// instance() modally through ui::host(). Nothing is read back.
//
// Only the result that was retrieved and shown can be cancelled: editing either
// number afterwards disables "&Cancel Result" until the next retrieve. The
// window works in its own department (the session's at opening, or the
// section option chosen where the set-up unifies the sections); it never
// changes the session's department.
#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace results {

class frmRequestNumEntry : public common::Form, public ui::SharedForm<frmRequestNumEntry> {
    Q_OBJECT
    friend class ui::SharedForm<frmRequestNumEntry>;

public:
    QString CancelledBy;

    void cmdRetrieve_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmRequestNumEntry();
    void build() override;
    void Form_Load() override;
    void optDepartment_Click(QRadioButton* option);
    void clearDetails();
    QString canceller() const;

    QLineEdit *txtRequestNum = nullptr, *txtHospNum = nullptr, *txtExam = nullptr, *txtRadiologist = nullptr,
              *txtDateVerified = nullptr, *txtPatientName = nullptr, *txtAgeSex = nullptr, *txtCancelReason = nullptr;
    QPushButton *cmdRetrieve = nullptr, *cmdDelete = nullptr, *cmdCancel = nullptr;
    QList<QRadioButton*> optDepartment;
    QString revenueID_, gtype_, keyword_; // the window's department
    QString retrievedRequest_, retrievedHospNum_;
};

} // namespace results
