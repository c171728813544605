#pragma once
// "Search Radiographer": radiologic technologists by a typed text; the pick
// is written straight into the window that opened the picker.
#include <common/PickList.h>

class QLabel;

namespace lookup {

class frmSearchRadTech : public common::PickList, public ui::SharedForm<frmSearchRadTech> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchRadTech>;

public:
    // Setting the text searches at once.
    void setSearchText(const QString& text);
    // Names the window that receives the pick ("frmResultEntry",
    // "frmFilmsReleased", anything else: the film inventory window); kept in
    // the hidden label lblIndicator.
    void setIndicator(const QString& target);

    void Show();
    void SearchRadTech() { Search(); }

private:
    frmSearchRadTech();
    void buildButtonRow(QHBoxLayout* row) override;
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;

    QLabel* lblIndicator = nullptr;
};

} // namespace lookup
