#pragma once
// "Films Entry": how many films of each of the department's film sizes a
// charge line used. The opener sets Film1 ... Film7 from the line, calls
// Show() and, after it returns, reads Film1 ... Film7 back.
//
// "&OK" keeps the typed counts (at least one must be above 0); "&Cancel"
// and closing the window keep the opener's counts. A count must be a whole
// number from 0 to 32767; another is refused with a message.
#include <common/Form.h>

#include <array>

class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace charging {

class frmFilms : public common::Form, public ui::SharedForm<frmFilms> {
    Q_OBJECT
    friend class ui::SharedForm<frmFilms>;

public:
    int Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0, Film8 = 0;

    // Opens the dialog modally; returns QDialog::Accepted after "&OK".
    int Show();

protected:
    bool QueryClose() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // The grid's "Films Used" column (rows 1 to 8) and the editor over it.
    grid::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    frmFilms();
    void build() override;
    void Form_Activate();
    void cmdSave_Click();
    void cmdClose_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change();
    void txtEntry_KeyDown(int& keyCode);

    int* film(int slot);
    int enteredRows() const;
    bool mustEnterAtSite() const;
    void storeCounts();
    void restoreCounts();

    bool loadFailed_ = false;
    bool closing_ = false;
    std::array<int, 8> callerCounts_{};
};

// The message of a dialog with no count above 0.
inline constexpr const char* kEnterFilmSizes = "You have to enter the film sizes.";

} // namespace charging
