#pragma once
// "Borrowed Films": lends a patient's film folder (one request's films, or
// several exams of the folder "by folder") to a doctor, a user or anyone
// named, and takes it back. The window opens for the return when the
// request has an open loan, else for lending; each showing saves once. The
// save and its audit row run in one transaction. Save stays disabled while
// the request is not found.
#include "FilmForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
namespace grid {
class FlexGrid;
}

namespace films {

class frmBorrow : public FilmForm, public ui::SharedForm<frmBorrow> {
    Q_OBJECT
    friend class ui::SharedForm<frmBorrow>;

public:
    QString RequestNum;
    bool ReturnMode = false;

    // Opens the window modally for the request.
    static void Open(const QString& request);

    // Whether a data row of the grid is selected (column 6 "Y").
    bool rowSelected(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmBorrow();
    void build() override;
    void loadRequest();
    void LoadExamsPerFolder();
    void FormatExamGrid();
    void setExamWidths();
    void MarkFolderExams();
    void RestoreFolderMarks();
    void selectRow(int row, bool on);
    void grdExams_Click();
    void pickName(QLineEdit* box, int key);
    bool FindBorrowerDoctor(const QString& code);
    bool FindReturnerDoctor(const QString& code);
    bool findDoctor(const QString& code, QLineEdit* codeBox, QLineEdit* nameBox);
    void cmdSave_Click();
    void cmdClose_Click();

    // Controls (tests find them by name).
    QLineEdit *txtIDNum = nullptr, *txtFileNum = nullptr, *txtName = nullptr, *txtAge = nullptr, *txtSex = nullptr,
              *txtBirthDate = nullptr, *txtExam = nullptr, *txtRequestDate = nullptr, *txtRequestTime = nullptr,
              *txtRequestNum = nullptr;
    QLabel* lblFileNum = nullptr;
    QGroupBox *fraBorrow = nullptr, *fraReturn = nullptr;
    QLineEdit *txtBorrowedBy = nullptr, *txtBorrowerCode = nullptr, *txtLocation = nullptr, *txtBorrowedDate = nullptr,
              *txtBorrowedTime = nullptr;
    QLineEdit *txtReturnedBy = nullptr, *txtReturnedByCode = nullptr, *txtReturnDate = nullptr,
              *txtReturnTime = nullptr;
    QPushButton *cmdSearchA = nullptr, *cmdSearchB = nullptr, *cmdSave = nullptr, *cmdClose = nullptr;
    QCheckBox* chkAll = nullptr;
    grid::FlexGrid* grdExams = nullptr;
    QStatusBar* sbar = nullptr;
    QLabel* sbarPanel1 = nullptr;
};

} // namespace films
