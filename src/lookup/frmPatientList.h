#pragma once
// The patient picker of the cash requests: confined or OPD/regular patients,
// current registrations or all, searched by hospital number, admission number
// or last name through the cash-assessment listing. A confined patient whose
// clearance for the current section puts charges to the account is refused
// when the picker charges.
#include <common/PickList.h>

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace lookup {

class frmPatientList : public common::PickList, public ui::SharedForm<frmPatientList> {
    Q_OBJECT
    friend class ui::SharedForm<frmPatientList>;

public:
    // Set by the opener.
    QString SearchString;
    int ListOption = 0;
    bool ComboBoxEnable = false;
    bool showCurrentRegistration = false; // stored, not used
    int SearchField = 0;
    // A picker that charges (the default) refuses an admission whose
    // clearance puts the section's charges to the account; one that only
    // reads or reprints (the ledger, the charge-slip duplicate) sets it
    // false and takes every admission listed. Each showing restores it.
    bool ForCharging = true;

    // Results of the showing. Each showing clears them, so that a closed
    // picker never hands back an earlier patient; SearchNow and SearchOption1
    // are set only by a choice, isCancel is False only after a choice.
    QString HospNumber, Idnumber;
    bool isCancel = true;
    bool SearchNow = false;
    QString SearchOption1() const { return searchOption1_; }
    QString SearchingForm() const { return searchingForm_; }
    QString DrugID() const { return QString(); }

    void Show();
    // What "Add Walkin" opens after the picker has closed (none: the button does nothing).
    static void setAddWalkInOpener(std::function<void()> open);
    void PatientList(const QString& text, int listOption, int searchField);
    void Emphasize(grid::FlexGrid& grid, bool highlight);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmPatientList();
    void buildSearchRow(QHBoxLayout* row) override;
    void buildButtonRow(QHBoxLayout* row) override;
    void buildAboveList(QVBoxLayout* root) override;
    Rows rows() override;
    Rows rowsFrom(int first, int count) override;
    void formatList() override;
    void pick(int row) override;
    void closeList() override;
    void searchPressed() override;
    void searchTyped() override { searchPressed(); }
    void renewTitle();
    int currentListOption() const;
    bool onFirstDataRow() const;

    QComboBox* cmbPatientCode = nullptr;
    QCheckBox* chkCurrentt = nullptr;
    QRadioButton* optHosp = nullptr;
    QRadioButton* optAdm = nullptr;
    QRadioButton* optLastName = nullptr;
    QPushButton* cmdAddWalkIn = nullptr;

    QString searchOption1_, searchingForm_;
    bool loading_ = false;
    // The list's query for the next Search().
    QString text_;
    int listOption_ = 0, searchField_ = 0;
    bool backToSearch_ = false; // the next Up / Page Up on the first data row returns to the search box
};

} // namespace lookup
