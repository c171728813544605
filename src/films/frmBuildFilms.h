#pragma once
// "Films Build File": the current section's film sizes and types
// (tbBuildFilms): lists them, proposes the next free code, adds an entry and
// changes an entry's description and active flag. A code is a whole number
// unique within the section; a description is required. With unified
// sections the section options switch the session's department.
#include "FilmForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace films {

class frmBuildFilms : public FilmForm, public ui::SharedForm<frmBuildFilms> {
    Q_OBJECT
    friend class ui::SharedForm<frmBuildFilms>;

public:
    static void Show();

private:
    frmBuildFilms();
    void build() override;
    void Form_Load() override;
    void opening();
    void optDepartment_Click(int index);
    void grdFilms_Click();
    void LoadFilmFormats();
    void cmdAdd_Click();
    void txtCode_Validate();
    // The code and description as they would be stored; false (after saying
    // why) when they cannot be.
    bool entryValid();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();

    // Controls (tests find them by name).
    QRadioButton* optDepartment[11] = {}; // elements 1 to 10
    grid::FlexGrid* grdFilms = nullptr;
    QGroupBox* fraDataEntry = nullptr;
    QLineEdit *txtCode = nullptr, *txtDescription = nullptr;
    QCheckBox* chkActive = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdSave = nullptr, *cmdUpdate = nullptr, *cmdClose = nullptr;
};

// "Films": the X-ray section's film entries with a count each; OK composes
// "(2)8X10;(1)14X17" from the counted entries into Films. No window opens it.
class frmFilmType : public FilmForm, public ui::SharedForm<frmFilmType> {
    Q_OBJECT
    friend class ui::SharedForm<frmFilmType>;

public:
    QString Films;
    // Shows the dialog modally; returns Films.
    static QString Show();

private:
    frmFilmType();
    void cmdOk_Click();
    void build() override;
    void Form_Load() override;

    // Controls (tests find them by name).
    grid::FlexGrid* grdFilms = nullptr;
    QPushButton *cmdOk = nullptr, *cmdClose = nullptr;
};

} // namespace films
