/*
 * Runs the billed-patient search window and hands the chosen patient to the receivable entry
 * window. The free OpenReceivableEntry checks the user's rights and shows the shared instance
 * modally, and Form_Load then fills the search choices, caption and first search text. Enter in
 * the search box fetches BilledPatients for its text into the grid, then InitPatientGrid lays out
 * columns and headings and the date columns are reformatted. Select or a double click on a data
 * row copies that row's trimmed columns into a BilledPatient, hands it to the entry window, shows
 * that window and puts the focus back in the search box.
 */
#include "frmReceivableSearch.h"

#include "ReceivableOpener.h"
#include "ReceivableQueries.h"
#include "frmReceivableEntry.h"

#include <common/gridbind.h>
#include <common/ModFunc_Patient.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace receivables {

namespace {

// The list's 20 columns: widths in twips and the headings of columns 1 to 8
// (9 to 19 keep the procedure's field names and are hidden).
constexpr int kSearchCols = 20;
// Entry c is grid column c; InitPatientGrid applies all 20 after every bind, so these widths win
// over whatever the bind set.
constexpr int kSearchWidths[kSearchCols] = {200, 900, 1000, 1800, 1800, 1500, 800, 2000, 2000, 0,
                                            0,   0,   0,    0,    0,    0,    0,   0,    0,    0};
// Entry c-1 is the heading of column c; column 0 gets no heading.
const char* const kSearchHeads[] = {"Hosp. #",     "Adm. #", "Last Name", "First Name",
                                    "Middle Name", "Room #", "Adm. Date", "Dcr. Date"};

} // namespace

frmReceivableSearch::frmReceivableSearch() : Form(QStringLiteral("frmReceivableSearch"), QString()) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmReceivableSearch::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Patient List"));
    band->addWidget(Label6);
    root->addWidget(Shape2);

    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("Search by")));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    find->addWidget(cmbSearch);
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    ui::upperCaseTyping(txtSearch);
    find->addWidget(txtSearch, 1);
    chkCurrent = ui::make<QCheckBox>(this, QStringLiteral("chkCurrent"), QStringLiteral("Current Registration Only"));
    find->addWidget(chkCurrent);
    root->addLayout(find);

    auto* list = ui::make<QGroupBox>(this, QStringLiteral("fraList"), QStringLiteral("Patient List"));
    auto* ll = new QVBoxLayout(list);
    grdTable = ui::make<grid::FlexGrid>(list, QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(260);
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    ll->addWidget(grdTable);
    root->addWidget(list, 1);

    auto* cmds = new QHBoxLayout;
    cmds->addStretch(1);
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmds->addWidget(cmdSelect);
    cmds->addWidget(cmdClose);
    root->addLayout(cmds);
    resize(900, 460);
    setScheme({Shape2}, {Label6});

    // Enter is the only thing that runs the search; no button does.
    ui::onEnter(txtSearch, [this] { action([this] { SearchBilledPatients(); }); });
    // Rows() < 2 means only the heading row, so Down does nothing. After an empty search the grid
    // has one blank row, which Down still reaches; Select then refuses it because its admission
    // number is blank.
    ui::onDown(txtSearch, [this] {
        if (!grdTable->isVisible() || grdTable->Rows() < 2) return;
        grdTable->setRow(1);
        grdTable->setFocus();
    });
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    on(grdTable, &grid::FlexGrid::DblClick, [this] { cmdSelect_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
    // No apostrophe reaches the search: it becomes a backtick, as names are stored.
    ui::onKeyPress(txtSearch, [](int& k) {
        if (k == '\'') k = '`';
    });
}

void frmReceivableSearch::Form_Load() {
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    // Both public strings are read here, at load, so they only count if they are set before the
    // window loads.
    setWindowTitle(ListCaption);
    txtSearch->setText(PatientRecord);
}

void frmReceivableSearch::Show() { ui::host().showModal(this); }

void frmReceivableSearch::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The focus is queued with a zero delay, so it is set once the event loop has finished showing
    // the window, not in the middle of the show.
    QTimer::singleShot(0, this, [this] { focusSearch(); });
}

void frmReceivableSearch::focusSearch() {
    // A search box that is not visible cannot take the focus, so nothing is changed then.
    if (!txtSearch->isVisible()) return;
    activateWindow();
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmReceivableSearch::InitPatientGrid() {
    grdTable->setCols(kSearchCols);
    for (int c = 0; c < kSearchCols; ++c) grdTable->setColWidth(c, kSearchWidths[c]);
    // Row 0 is the heading row; columns 9 to 19 keep the names the bind gave them.
    for (int c = 1; c <= 8; ++c) grdTable->setTextMatrix(0, c, QString::fromLatin1(kSearchHeads[c - 1]));
    // Select is off after every layout, and only a search with rows turns it back on.
    cmdSelect->setEnabled(false);
}

void frmReceivableSearch::SearchBilledPatients() {
    const db::Recordset r = BilledPatients(txtSearch->text());
    // An empty result drops the previous list and leaves the heading plus one blank row, with
    // Select disabled.
    if (r.isEmpty()) {
        grdTable->Clear();
        grdTable->setRows(2);
        InitPatientGrid();
        return;
    }
    // Drawing stays off while the rows are bound and reformatted, and comes back on once the dates
    // are done.
    grdTable->setRedraw(false);
    common::BindRecordset(*grdTable, r);
    InitPatientGrid();
    // The admission and discharge date-times as the other lists show them.
    for (int row = 1; row < grdTable->Rows(); ++row)
        for (int c : {7, 8})
            grdTable->setTextMatrix(
                row, c, platform::Format(grdTable->TextMatrix(row, c), QStringLiteral("mm/dd/yyyy hh:nn AM/PM")));
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
}

void frmReceivableSearch::cmdSelect_Click() {
    // Before any search (or on the heading, or on an empty row) there is no
    // patient to open: the search box is where one is found.
    if (!common::OnDataRow(*grdTable, kSearchCols - 1) ||
        platform::Trim(grdTable->TextMatrix(grdTable->Row(), 2)).isEmpty()) {
        txtSearch->setFocus();
        return;
    }
    // Row() is the grid's current row, checked above as a data row with an admission number.
    OpenReceivableEntry(grdTable->Row());
}

void frmReceivableSearch::OpenReceivableEntry(int row) {
    // Every field is trimmed before use, so padded database text reaches the entry window without
    // its blanks.
    const auto col = [&](int c) { return platform::Trim(grdTable->TextMatrix(row, c)); };
    BilledPatient p;
    p.HospNo = col(1);
    p.OPDNo = col(2);
    p.LastName = col(3);
    p.FirstName = col(4);
    p.MiddleName = col(5);
    p.RoomNo = col(6);
    p.BirthDate = col(12);
    // A nonzero stored age (column 13) is used as it is; otherwise the age comes from the birth
    // date, and "0" is used when that gives none, for example for a blank birth date.
    if (platform::Val(col(13)) != 0) p.Age = col(13);
    else p.Age = AgeOfBirthDate(col(12)).value_or(QStringLiteral("0"));
    // Only an exact "M" gives male; a blank, "F" or "m" all give false.
    p.Male = col(11) == QLatin1String("M");
    p.CivilStatus = col(10);
    p.House = col(14);
    p.Barangay = col(15);
    p.Town = common::TownAndProvince(col(16), col(17));
    p.Account = col(18);
    p.CompanyClassID = col(19);
    // The entry window gets the patient before it is shown, so it opens already filled.
    frmReceivableEntry& entry = frmReceivableEntry::instance();
    entry.HandOver(p);
    entry.Show();
    // Back in the list the user left, as it was (a late charge changes
    // nothing it shows), ready for the next patient's search.
    focusSearch();
}

// Only a signed-in user with right "A" or "S" gets the window; anyone else sees the message and
// nothing opens.
void OpenReceivableEntry() {
    const auto& user = session().CurrentUser;
    const bool allowed = user && (user->HAVE_RIGHTS(QStringLiteral("A")) || user->HAVE_RIGHTS(QStringLiteral("S")));
    if (!allowed) {
        ui::MsgBox(QStringLiteral("Unauthorized Access."), ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    frmReceivableSearch::instance().Show();
}

} // namespace receivables
