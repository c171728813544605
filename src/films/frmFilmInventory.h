#pragma once
// "Film Inventory (Used/Spoiled)": one request's films used and spoiled per
// slot, the technologist, where the films are kept, the causes of spoilage
// and when the exam was done. The opener sets RequestNum, calls Show()
// (modal) and reads the members at once after it returns; Save records the
// used counts and the inventory record in one transaction. Save stays
// disabled while the request is not found, and refuses a record without
// any film count unless it clears counts recorded before.
#include "FilmCellEditor.h"
#include "FilmForm.h"
#include "FilmSlots.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
namespace grid {
class FlexGrid;
}

namespace films {

class frmFilmInventory : public FilmForm, public ui::SharedForm<frmFilmInventory> {
    Q_OBJECT
    friend class ui::SharedForm<frmFilmInventory>;

public:
    QString RequestNum;
    FilmCounts Film{}, WasteFilm{}; // slots 1..8 at indexes 0..7
    bool Valid = false;
    QString Code, RadTech, Location, Remarks, XrayDateTime;

    bool Show();

private:
    frmFilmInventory();
    void build() override;
    void loadRequest();
    void cmdSave_Click();
    void cmdClose_Click();
    int slotRows() const;

    FilmCellEditor* editor_ = nullptr;

    // Controls (tests find them by name).
    grid::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLabel* lblFileNum = nullptr;
    QRadioButton* optLocation[4] = {};
    QPlainTextEdit* txtRemarks = nullptr;
    QDateEdit* dtDateDone = nullptr;
    QTimeEdit* dtTimeDone = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace films
