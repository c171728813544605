#pragma once
// The request pick dialog: requests of a department found by last name or
// charge-slip number; the user marks one or more requests of one charge
// slip. In cancellation mode a paid slip ("OR...") is refused. One instance
// for the session; its results stay readable after it closes.
#include "Statement.h"

#include <common/PickList.h>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace lookup {

class frmSearchRequest : public common::PickList, public ui::SharedForm<frmSearchRequest> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchRequest>;

public:
    QString RequestNum; // kept; not used
    QString FormTitle;
    QString Criteria;
    Statement Query; // "@A" the search mode, "@B" the search text
    QString SP; // list procedure and a blank, used with unified sections
    bool CancelMode = false;

    QString strRevenueID() const { return strRevenueID_; }
    bool Valid() const { return valid_; }
    QString ResultCode() const { return resultCode_; }
    QString RequestNumbers() const { return requestNumbers_; }
    QString chargeslip() const { return chargeslip_; }

    // A paid slip ("OR...") is cancelled at the cashier only: shows the
    // refusal and returns true for one.
    static bool refusedAsPaid(const QString& slip);

    void Show();
    void LoadSearchResults(bool fromButton);
    // A click on a data row: marks or unmarks it (one charge slip at a time).
    void RowClick(int row);

private:
    frmSearchRequest();
    void buildSearchRow(QHBoxLayout* row) override;
    void buildAfterSearch(QHBoxLayout* row) override;
    void buildButtonRow(QHBoxLayout* row) override;
    Rows rows() override;
    void searchPressed() override { LoadSearchResults(false); }
    void formatList() override;
    void selectClicked() override;
    void closeList() override;
    void loadOpening();
    void InitListGrid();
    void markRow(int row, bool marked);
    bool isMarked(int row) const;
    void departmentChosen(QRadioButton* button);
    void refreshHeading();

    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtRefNum = nullptr;
    QLineEdit* txtAccession = nullptr;
    QList<QRadioButton*> optDepartment; // index 1..11 used; 0 never

    QString strRevenueID_;
    bool valid_ = false;
    QString resultCode_, requestNumbers_, chargeslip_;
    bool loading_ = false;
};

} // namespace lookup
