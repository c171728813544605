/*
 * Two modal dialogs over the current section's film entries. frmBuildFilms lists them, and its
 * entry box has two modes: Add clears it, unlocks the code and proposes NextFilmCode for Save,
 * while a grid click loads a row, locks the code and shows Update. Save and Update both ask
 * ConfirmProtectedAction first and write nothing when it is refused; Update then reruns opening()
 * to reload the list. frmFilmType lists the X-ray entries with a one-digit count each, and on OK
 * joins the counted ones into Films, which its Show returns.
 */
#include "frmBuildFilms.h"

#include "FilmQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace films {

frmBuildFilms::frmBuildFilms()
    : FilmForm(QStringLiteral("frmBuildFilms"), QStringLiteral("Films Build File"), QStringLiteral("Films Build File"),
               QStringLiteral("Build Films")) {}

void frmBuildFilms::Show() { ui::host().showModal(&instance()); }

void frmBuildFilms::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(QStringLiteral("Films Build File")));
    auto* sections = new QHBoxLayout;
    // Options use indexes 1 to 10 and element 0 stays null; they start hidden, and opening() hands
    // them to ShowDepartmentOptions only when sections are unified.
    for (int i = 1; i <= 10; ++i) {
        optDepartment[i] = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optDepartment"), i));
        optDepartment[i]->hide();
        sections->addWidget(optDepartment[i]);
        onClick(optDepartment[i], [this, i] { optDepartment_Click(i); });
    }
    sections->addStretch();
    root->addLayout(sections);
    auto* list = ui::make<QGroupBox>(this, QStringLiteral("fraList"), QStringLiteral("List of Films"));
    auto* ll = new QVBoxLayout(list);
    grdFilms = ui::make<grid::FlexGrid>(list, QStringLiteral("grdFilms"));
    grdFilms->setFixedCols(0);
    ll->addWidget(grdFilms);
    root->addWidget(list, 1);
    fraDataEntry = ui::make<QGroupBox>(this, QStringLiteral("fraDataEntry"), QStringLiteral("Data Entry"));
    auto* dl = new QGridLayout(fraDataEntry);
    txtCode = ui::make<QLineEdit>(fraDataEntry, QStringLiteral("txtCode"));
    txtDescription = ui::make<QLineEdit>(fraDataEntry, QStringLiteral("txtDescription"));
    chkActive = ui::make<QCheckBox>(fraDataEntry, QStringLiteral("chkActive"), QStringLiteral("&Active"));
    dl->addWidget(new QLabel(QStringLiteral(" Code          :"), fraDataEntry), 0, 0);
    dl->addWidget(txtCode, 0, 1);
    dl->addWidget(new QLabel(QStringLiteral(" Description :"), fraDataEntry), 1, 0);
    dl->addWidget(txtDescription, 1, 1);
    dl->addWidget(chkActive, 2, 1);
    root->addWidget(fraDataEntry);
    root->addLayout(buttonRow(this, {{&cmdAdd, "cmdAdd", "Add"},
                                     {&cmdSave, "cmdSave", "Save"},
                                     {&cmdUpdate, "cmdUpdate", "Update"},
                                     {&cmdClose, "cmdClose", "Close"}}));
    // Update stays hidden until a grid row is picked, and Add hides it again, so it only runs on a
    // code loaded from the list.
    cmdUpdate->hide();
    resize(520, 560);

    for (QLineEdit* box : {txtCode, txtDescription}) {
        ui::upperCaseTyping(box);
        ui::onEnter(box, [this] { focusNextChild(); });
    }
    // Leaving the code box checks it at once, so a taken code is cleared before Save is tried.
    on(txtCode, &QLineEdit::editingFinished, [this] { txtCode_Validate(); });
    on(grdFilms, &grid::FlexGrid::Click, [this] { grdFilms_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmBuildFilms::Form_Load() { opening(); }

// The opening steps; Update runs them again.
void frmBuildFilms::opening() {
    cmdSave->setEnabled(false);
    // With unified sections the option ShowDepartmentOptions returns is checked and its click run,
    // unless it is already checked; an index below 1 selects nothing.
    if (session().DeptSetup.UnifiedSections) {
        const int index = common::ShowDepartmentOptions(10, [this](int i) { return optDepartment[i]; });
        if (index >= 1 && !optDepartment[index]->isChecked()) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
        }
    }
    LoadFilmFormats();
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmBuildFilms::optDepartment_Click(int index) {
    // A refused selection leaves the list as it was; otherwise the new revenue ID's setup is
    // loaded before the list is reloaded for the session's current Gtype.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    LoadFilmFormats();
}

// The grid takes whatever columns the recordset has; grdFilms_Click reads columns 0 to 2 as code,
// description and active flag.
void frmBuildFilms::LoadFilmFormats() {
    const db::Recordset r = BuildFilms(session().CurrentGtype);
    grdFilms->setFixedCols(0);
    common::BindRecordset(*grdFilms, r);
    // An empty result cuts the grid back to its header rows, so no entry from an earlier section
    // stays listed.
    if (r.isEmpty()) {
        grdFilms->setRows(grdFilms->FixedRows());
        return;
    }
    setColWidths(*grdFilms, {800, 2500, 800});
}

// Add mode: Save on and Add off until a save succeeds, the fields cleared, and the code unlocked
// and set to the section's next free code.
void frmBuildFilms::cmdAdd_Click() {
    fraDataEntry->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdAdd->setEnabled(false);
    txtCode->clear();
    txtDescription->clear();
    chkActive->setChecked(false);
    cmdUpdate->hide();
    txtCode->setEnabled(true);
    txtCode->setText(NextFilmCode(session().CurrentGtype));
}

// A locked code belongs to a row picked from the list and is not checked; a blank code is left for
// entryValid to refuse.
void frmBuildFilms::txtCode_Validate() {
    if (!txtCode->isEnabled() || txtCode->text().trimmed().isEmpty()) return;
    if (FilmCodeExists(session().CurrentGtype, txtCode->text())) {
        ui::MsgBox(QStringLiteral("Code already exist."), ui::vbInformation, QStringLiteral("Message"));
        txtCode->clear();
    }
}

bool frmBuildFilms::entryValid() {
    // Digits only after trimming: " 12 " passes, while "1.5", "-3" and an empty box fail.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(txtCode->text().trimmed()).hasMatch()) {
        ui::MsgBox(QStringLiteral("The code must be a whole number."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }
    if (txtDescription->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the description."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }
    return true;
}

void frmBuildFilms::cmdSave_Click() {
    if (!entryValid()) return;
    const Session& s = session();
    // Uniqueness is checked again right before the write, independent of txtCode_Validate.
    if (FilmCodeExists(s.CurrentGtype, txtCode->text())) {
        ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    AddBuildFilm(s.CurrentGtype, s.CurrentRevenueID, txtCode->text(), txtDescription->text(), chkActive->isChecked());
    ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation, QStringLiteral("Message"));
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmBuildFilms::grdFilms_Click() {
    const int row = grdFilms->Row();
    // Header rows and rows with a blank description are ignored, which also covers the empty grid
    // left by LoadFilmFormats.
    if (row < grdFilms->FixedRows() || grdFilms->TextMatrix(row, 1).trimmed().isEmpty()) return;
    cmdUpdate->show();
    txtCode->setText(grdFilms->TextMatrix(row, 0));
    txtDescription->setText(grdFilms->TextMatrix(row, 1));
    // Only "1" after trimming checks Active; any other text, such as "0", clears it.
    chkActive->setChecked(grdFilms->TextMatrix(row, 2).trimmed() == QLatin1String("1"));
    fraDataEntry->setEnabled(true);
    // The code is locked because Update passes it to UpdateBuildFilm unchanged, so only the picked
    // row's description and active flag can change.
    txtCode->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
}

void frmBuildFilms::cmdUpdate_Click() {
    if (txtDescription->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the description."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    const Session& s = session();
    UpdateBuildFilm(s.CurrentGtype, txtCode->text(), txtDescription->text(), chkActive->isChecked(), acting,
                    s.CurrentDeptForm);
    common::LogActivity(QStringLiteral("Open Build Films; "));
    // Reruns the opening steps, reloading the list so the change shows and putting Save and Add
    // back to their starting state.
    opening();
    common::LogActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbInformation, QStringLiteral("Save"));
    cmdUpdate->hide();
}

void frmBuildFilms::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit Build Films; "));
    unloadForm();
}

// ---- frmFilmType -------------------------------------------------------------------------

frmFilmType::frmFilmType()
    : FilmForm(QStringLiteral("frmFilmType"), QStringLiteral("Films"), QStringLiteral("Films"), {}) {}

// Films is read from the instance after the modal call returns; Form_Load clears it, so closing
// without OK returns an empty string.
QString frmFilmType::Show() {
    auto& w = instance();
    ui::host().showModal(&w);
    return w.Films;
}

void frmFilmType::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(QStringLiteral("Films")));
    auto* list = ui::make<QGroupBox>(this, QStringLiteral("fraList"), QStringLiteral("List of Films"));
    auto* ll = new QVBoxLayout(list);
    grdFilms = ui::make<grid::FlexGrid>(list, QStringLiteral("grdFilms"));
    // Column 0 is a narrow fixed column; columns 1 to 3 hold code, description and count under one
    // header row.
    grdFilms->setCols(4);
    grdFilms->setRows(1);
    grdFilms->setFixedRows(1);
    grdFilms->setFixedCols(1);
    grdFilms->setTextMatrix(0, 1, QStringLiteral("Code"));
    grdFilms->setTextMatrix(0, 2, QStringLiteral("Description"));
    grdFilms->setTextMatrix(0, 3, QStringLiteral("No. of Films"));
    grdFilms->setColAlignment(1, grid::flexAlignCenterCenter);
    grdFilms->setColAlignment(3, grid::flexAlignCenterCenter);
    setColWidths(*grdFilms, {200, 800, 2500, 1100});
    ll->addWidget(grdFilms);
    root->addWidget(list, 1);
    root->addLayout(buttonRow(this, {{&cmdOk, "cmdOk", "&Ok"}, {&cmdClose, "cmdClose", "&Close"}}));
    // A digit typed on a count replaces it (a count is one digit); Enter is OK.
    ui::onKeyDown(grdFilms, [this](int& key, int) {
        // Typing 1 then 2 on a count leaves "2", not "12"; key is set to 0 so the grid does not
        // handle the key itself.
        if (key == ui::vbKeyReturn) {
            key = 0;
            action([this] { cmdOk_Click(); });
        } else if (key >= '0' && key <= '9' && grdFilms->Col() == 3 && grdFilms->Row() >= 1) {
            grdFilms->setTextMatrix(grdFilms->Row(), 3, QString(QChar(key)));
            key = 0;
        }
    });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
}

void frmFilmType::Form_Load() {
    const Session& s = session();
    // Only the X-ray department is listed; any other leaves the grid with its header alone, so OK
    // yields an empty string.
    if (s.CurrentDeptForm == QLatin1String("XRAY")) {
        const db::Recordset r = BuildFilms(s.CurrentGtype);
        for (int i = 0; i < r.rowCount(); ++i) {
            const int row = grdFilms->Rows();
            grdFilms->setRows(row + 1);
            grdFilms->setTextMatrix(row, 1, r.textAt(i, QStringLiteral("Code")));
            grdFilms->setTextMatrix(row, 2, r.textAt(i, QStringLiteral("Description")));
            grdFilms->setTextMatrix(row, 3, QStringLiteral("0"));
        }
    }
    Films.clear();
}

void frmFilmType::cmdOk_Click() {
    QStringList parts;
    // Row 0 is the header. Any count other than "0" is taken as typed: counts 3 on "A" and 0 on
    // "B" give "(3)A".
    for (int r = 1; r < grdFilms->Rows(); ++r) {
        const QString count = grdFilms->TextMatrix(r, 3);
        if (count != QLatin1String("0"))
            parts << QLatin1Char('(') + count + QLatin1Char(')') + grdFilms->TextMatrix(r, 2);
    }
    Films = parts.join(QLatin1Char(';'));
    hide();
    unloadForm();
}

} // namespace films
