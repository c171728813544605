/*
 * Shared implementation of the films-used and films-wasted count dialogs, told apart by kind_.
 * build lays out the frames and the films grid, picks the grid layout for the site and department,
 * and attaches a FilmCellEditor to column 2. Show loads the request before the modal showing. Save
 * reads every count through the editor, confirms the protected action, and records or posts the
 * counts. It then copies them into Film1..Film8 and sets Valid before unloading.
 */
#include "FilmCountEntry.h"

#include "FilmQueries.h"

#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace films {

FilmCountEntry::FilmCountEntry(FilmDialog kind, const QString& name, const QString& title, const QString& activity)
    : FilmForm(name, title, title, activity), kind_(kind), title_(title), activity_(activity) {}

frmFilmsUsedEntry::frmFilmsUsedEntry()
    : FilmCountEntry(FilmDialog::Used, QStringLiteral("frmFilmsUsedEntry"), QStringLiteral("Films Used Editing"),
                     QStringLiteral("Films Used Entry Form")) {}

frmFilmsWasteEntry::frmFilmsWasteEntry()
    : FilmCountEntry(FilmDialog::Wasted, QStringLiteral("frmFilmsWasteEntry"), QStringLiteral("Films Wasted Entry"),
                     QStringLiteral("Films Waste Entry Form")) {}

void FilmCountEntry::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(title_));
    auto* frames = new QHBoxLayout;
    frames->addWidget(patientFrame());
    // The films-used dialog names its reference label lblChargeslip.
    frames->addWidget(
        fileFrame(false, kind_ == FilmDialog::Used ? QStringLiteral("lblChargeslip") : QStringLiteral("lblChargeSlip"),
                  &lblChargeSlip));
    root->addLayout(frames);
    root->addLayout(examRow());
    auto* films = ui::make<QGroupBox>(this, QStringLiteral("fraFilms"), QStringLiteral("Films"));
    auto* fl = new QVBoxLayout(films);
    grdTable = ui::make<grid::FlexGrid>(films, QStringLiteral("grdTable"));
    fl->addWidget(grdTable);
    // The entry box is a child of the grid's viewport, so the cell rectangles the editor takes
    // from the grid line up with it.
    txtEntry = ui::make<QLineEdit>(grdTable->viewport(), QStringLiteral("txtEntry"));
    root->addWidget(films, 1);
    root->addLayout(buttonRow(this, {{&cmdSave, "cmdSave", "&Save"}, {&cmdClose, "cmdClose", "&Close"}}));
    resize(560, 520);

    const Session& s = session();
    layout_ = LayoutFor(kind_, s.HospitalInfo.ClientName, s.CurrentDeptForm);
    InitFilmGrid(*grdTable, layout_,
                 kind_ == FilmDialog::Used ? QStringLiteral("Films Used") : QStringLiteral("Wasted"),
                 s.HospitalInfo.ClientName);
    // Column 2 holds the counts; column 0 holds the codes that are read at save time.
    editor_ = new FilmCellEditor(grdTable, txtEntry, {2});
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

bool FilmCountEntry::Show() {
    // The result is true only when showAfterLoading returns true and Save has set Valid.
    return showAfterLoading([this] { loadRequest(); }) && Valid;
}

void FilmCountEntry::setCounts(const FilmCounts& c) {
    // Slot i of the counts goes to Film(i+1).
    int* all[8] = {&Film1, &Film2, &Film3, &Film4, &Film5, &Film6, &Film7, &Film8};
    for (int i = 0; i < 8; ++i) *all[i] = c[size_t(i)];
}

void FilmCountEntry::loadRequest() {
    const Session& s = session();
    request_ = kind_ == FilmDialog::Used ? LoadRequest(s.CurrentGtype, RequestNum)
                                         : LoadRequestWaste(s.CurrentGtype, RequestNum);
    // With no request found, the window opens without request fields or recorded counts.
    if (request_.isEmpty()) return;
    showRequest(request_);
    showField(lblChargeSlip, request_, QStringLiteral("RefNum"));
    showField(lblExamID, request_, QStringLiteral("Code"));
    showField(lblExam, request_, QStringLiteral("Description"));
    // The films used open with the counts recorded for the request, so that
    // correcting one slot keeps the others (a slot without a count shows empty).
    if (kind_ == FilmDialog::Used)
        for (int r = 1; r <= SlotRows(layout_); ++r)
            grdTable->setTextMatrix(r, 2, request_.text(QStringLiteral("Film%1").arg(r)));
}

void FilmCountEntry::cmdSave_Click() {
    // Every count is read (and refused when it is none) before anything is
    // written; no count is required: a filmless exam is saved with zeros.
    const std::optional<FilmCounts> read = editor_->readCounts(2, SlotRows(layout_));
    // A refused cell stops the save; by then the editor has shown the message and stands on that
    // cell.
    if (!read) return;
    const FilmCounts c = *read;
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    common::LogActivity(QStringLiteral("Click Save and Exit ") + activity_ + QStringLiteral("; "));
    QStringList codes;
    for (int r = 1; r <= SlotRows(layout_); ++r) codes << grdTable->TextMatrix(r, 0);
    const Session& s = session();
    std::optional<StockMovement> stock;
    // The stock movement is built only when the site rule asks for it. Its type code depends on
    // the dialog kind, and its request fields are blank when no request was loaded.
    if (siteRules().filmsPostStock)
        stock = StockMovement{kind_ == FilmDialog::Used ? QStringLiteral("CS") : QStringLiteral("CC"),
                              request_.isEmpty() ? QString() : request_.text("HospNum"),
                              request_.isEmpty() ? QString() : request_.text("IdNum"),
                              request_.isEmpty() ? QString() : request_.text("RefNum"), acting};
    // Films used are always saved, with or without stock. Films wasted reach the database only
    // when a stock movement exists; otherwise only the opener receives the counts.
    if (kind_ == FilmDialog::Used) SaveFilmsUsed(s.CurrentGtype, RequestNum, c, stock ? &*stock : nullptr, codes);
    else if (stock) PostFilmsWasted(*stock, codes, c);
    setCounts(c);
    Valid = true;
    unloadForm();
}

void FilmCountEntry::cmdClose_Click() {
    Valid = false;
    // Closing zeroes Film1..Film8, so an opener never reads counts left over from an earlier save.
    setCounts({});
    common::LogActivity(QStringLiteral("Exit ") + activity_ + QStringLiteral("; "));
    unloadForm();
}

} // namespace films
