#pragma once
// The billed-patient search: the user looks a patient whose bill has been
// made up by last name or admission number, picks him from the list, and
// the receivable entry window opens filled for him (modally, over this
// window, which stays open beneath it).
//
// Opener: the main window's "&Receivable Entry" button shows it with Show().
#include <common/Form.h>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace receivables {

class frmReceivableSearch : public common::Form, public ui::SharedForm<frmReceivableSearch> {
    Q_OBJECT
    friend class ui::SharedForm<frmReceivableSearch>;

public:
    // Set before showing (both optional): the window's caption, and the
    // search box's first text.
    QString ListCaption, PatientRecord;

    void Show();

protected:
    void showEvent(QShowEvent* e) override;

private:
    frmReceivableSearch();
    void build() override;
    void Form_Load() override;

    void SearchBilledPatients();
    void InitPatientGrid();
    void OpenReceivableEntry(int row);
    void cmdSelect_Click();
    // The search box takes the focus with its text selected: the next name
    // typed replaces the last search.
    void focusSearch();

    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdClose = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Shape2 = nullptr;
};

} // namespace receivables
