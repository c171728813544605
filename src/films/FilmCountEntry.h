#pragma once
// The films-used and films-wasted dialogs: one request's counts per film
// slot, typed into the films grid. The opener sets RequestNum, calls Show()
// (modal) and reads Valid and Film1..Film8 at once after it returns (the
// dialog unloads itself as it closes).
//
// Films used: the grid opens with the counts recorded for the request;
// Save records the eight counts (spRadio_UpdateFilmsUsed). Films wasted:
// the grid opens empty and Save hands the counts to the opener only. At
// site YAZ both saves also move the film stock, in the same transaction.
#include "FilmCellEditor.h"
#include "FilmForm.h"
#include "FilmSlots.h"

class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace films {

class FilmCountEntry : public FilmForm {
    Q_OBJECT
public:
    QString RequestNum;
    int Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0, Film8 = 0;
    bool Valid = false;
    FilmCounts counts() const { return {Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8}; }

    // Reads the request into the window and shows it modally; returns Valid.
    bool Show();

    grid::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;

protected:
    FilmCountEntry(FilmDialog kind, const QString& name, const QString& title, const QString& activity);

private:
    void build() override;
    void loadRequest();
    void cmdSave_Click();
    void cmdClose_Click();
    void setCounts(const FilmCounts& c);

    FilmDialog kind_;
    QString title_, activity_;
    FilmLayout layout_ = FilmLayout::Standard;
    FilmCellEditor* editor_ = nullptr;
    db::Recordset request_;
};

class frmFilmsUsedEntry : public FilmCountEntry, public ui::SharedForm<frmFilmsUsedEntry> {
    Q_OBJECT
    friend class ui::SharedForm<frmFilmsUsedEntry>;
    frmFilmsUsedEntry();
};

class frmFilmsWasteEntry : public FilmCountEntry, public ui::SharedForm<frmFilmsWasteEntry> {
    Q_OBJECT
    friend class ui::SharedForm<frmFilmsWasteEntry>;
    frmFilmsWasteEntry();
};

} // namespace films
