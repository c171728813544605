#pragma once
// "Borrowed Film Status": the department's film-folder loans with an icon
// by due date (returned, out, out more than two days), a search by
// borrower, patient or request, and a detail panel with the folder's exams.
// The window only reads.
#include "FilmForm.h"

#include <QIcon>
#include <QMap>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace grid {
class FlexGrid;
}

namespace films {

class frmBorrowedFilmStatus : public FilmForm, public ui::SharedForm<frmBorrowedFilmStatus> {
    Q_OBJECT
    friend class ui::SharedForm<frmBorrowedFilmStatus>;

public:
    static void Show();

    // The icon key of a loan's due value: "Due", "UnReturned" or "Returned".
    static QString IconKey(const QString& due);

    QMap<QString, QIcon> ImageList1;

    void LoadBorrowedFilms();

private:
    frmBorrowedFilmStatus();
    void build() override;
    void lvwBorrowed_DblClick();
    void Form_Load() override;
    void fill(const db::Recordset& r);
    void LoadFolderExams(const QString& request);
    void FormatFolderGrid();
    void ShowFolderMarks();

    // Controls (tests find them by name).
    QFrame* frmList = nullptr;
    QTreeWidget* lvwBorrowed = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QGroupBox *fmeBorrowedFilm = nullptr, *fmeFolder = nullptr;
    QLabel* lblFileNumber = nullptr;
    QLineEdit *txtHospNum = nullptr, *txtPatientName = nullptr, *txtRequestNum = nullptr, *txtProcedure = nullptr,
              *txtBorrowedBy = nullptr, *txtBorrowedDate = nullptr, *txtReturnedBy = nullptr,
              *txtReturnedDate = nullptr;
    grid::FlexGrid* grdFolder = nullptr;
    QPushButton *cmdView = nullptr, *cmdBack = nullptr, *cmdClose = nullptr, *cmdCloseA = nullptr;
};

} // namespace films
