#pragma once
// The supplies pick list of a charge line: the items of the line's stock
// location whose name starts with what was typed in the Code cell. Set the
// title and the location, then Pick(text): the chosen item code, or empty
// text when the list was closed without a choice.
#include <common/PickList.h>

namespace charging {

class frmSupplyList : public common::PickList, public ui::SharedForm<frmSupplyList> {
    Q_OBJECT
    friend class ui::SharedForm<frmSupplyList>;

public:
    QString ListTitle; // the department's name, shown in the band
    QString LocationID;
    QString Pick(const QString& text);
    // The list opened for one pick and closed again: the chosen item code,
    // or empty text.
    static QString PickOnce(const QString& title, const QString& location, const QString& text);

private:
    frmSupplyList();
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;
    QString chosen_;
};

} // namespace charging
