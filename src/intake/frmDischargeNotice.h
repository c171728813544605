#pragma once
// "Discharge Notice": the wards' discharge notices of the current section,
// each with its cleared or not-cleared picture. Select hands the chosen
// admission back to the opener once it has passed the pending check; the
// section options (unified sections) switch the session's section.
//
// While the list (and the clearance window after it) is open, the main
// window's notice poll is paused and its announcing character hidden,
// through the hook the main window installs (setMainWindowNotice).
#include <common/Form.h>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace intake {

class frmDischargeNotice : public common::Form, public ui::SharedForm<frmDischargeNotice> {
    Q_OBJECT
    friend class ui::SharedForm<frmDischargeNotice>;

public:
    // The pending check: true when the admission still has requests to
    // process in the current section. The three send the same statement.
    bool CheckPendingUL(const QString& admission);
    bool CheckPendingCT(const QString& admission);
    bool CheckPending(const QString& admission);
    // Reloads the list.
    void loadList();
    // The chosen admission, empty unless a selection passed the check; Valid
    // is true only then. Both are read after the window has closed.
    static inline QString IdNum;
    static inline bool Valid = false;

    // Shows a fresh list modally; returns Valid.
    static bool Show();

    // The main window's notice poll and announcing character: paused(true)
    // stops the poll and hides the character, paused(false) restarts the poll.
    static void setMainWindowNotice(std::function<void(bool paused)> hook);
    static void pauseMainWindowNotice(bool paused);

private:
    frmDischargeNotice();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void cmdSelect_Click();
    void cmdClose_Click();
    void optDepartment_Click(int index);

    QFrame* Shape2 = nullptr;
    QLabel *Label6 = nullptr, *imgClear = nullptr, *imgOpen = nullptr;
    QRadioButton* optDepartment[12] = {};
    QTreeWidget* lvwRequest = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdClose = nullptr;
};

} // namespace intake
