#pragma once
// The common search dialog: a modal list over a statement in which "##"
// stands for the search text, searched again at every character the user
// types. One instance for the session; each showing starts with Valid False
// and ResultCode empty.
#include "Statement.h"

#include <common/PickList.h>

class QCheckBox;
class QLabel;

namespace lookup {

// The layout of the system's common search dialog (title band, search box in
// capitals, records list, Select and Cancel), which other search dialogs share.
common::PickListLayout SearchListLayout();

class frmSearch : public common::PickList, public ui::SharedForm<frmSearch> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearch>;

public:
    // Set by the opener before Show().
    QString SearchCaption;
    QString Criteria; // the search text; replaced by what the user types
    Statement Query; // the list statement, "##" for the search text

    // Read after Show() returns.
    bool Valid() const { return valid_; }
    QString ResultCode() const { return resultCode_; }

    // Runs the opening steps and shows the dialog modally.
    void Show();
    // Lists the rows of Query with Criteria in place of "##".
    void ExecuteSearch() { Search(); }

private:
    frmSearch();
    void buildBand(QHBoxLayout* row) override;
    void buildAfterSearch(QHBoxLayout* row) override;
    void buildAboveList(QVBoxLayout* root) override;
    void buildButtonRow(QHBoxLayout* row) override;
    Rows rows() override;
    void searchPressed() override;
    void listChanged(int rows) override;
    void pick(int row) override;
    void closeList() override;
    void loadOpening();
    void gridCellChanged();
    void searchTyped() override;

    QLabel* lblHospital = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdRegister = nullptr;
    QCheckBox* chkAutoSearch = nullptr;

    bool valid_ = false;
    QString resultCode_;
};

} // namespace lookup
