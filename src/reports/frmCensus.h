#pragma once
// The in-patient census ("Inpatient Census"): the hospital's admitted
// patients as of the server's today, all of them alphabetically (the grand
// census) or grouped by nursing station, in the report viewer. Takes
// nothing from its opener; stays open for another census until Close.
#include <common/Form.h>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace reports {

class frmCensus : public common::Form, public ui::SharedForm<frmCensus> {
    Q_OBJECT
    friend class ui::SharedForm<frmCensus>;

public:
    // Shows the window modally.
    static void Show();

    void cmdView_Click();
    void cmdClose_Click();
    // Prepares the census of the server's day and shows it; the day is read
    // once, so the preparation and the report always name the same day.
    void PrintCensus();

private:
    frmCensus();
    void build() override;

    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optCensus[2] = {};
    QPushButton *cmdView = nullptr, *cmdClose = nullptr;
};

} // namespace reports
