/*
 * Records, for one request, the films used and spoiled in each slot with the technologist,
 * location, remarks and date done. build shapes the count grid by section and hands its two count
 * columns to FilmCellEditor. Show runs loadRequest while the dialog loads, filling used counts
 * from FilmUsed and everything else from LoadRequestWaste. Save reads both columns through the
 * editor, confirms the user, passes a FilmInventoryRecord and the used counts to
 * SaveFilmInventory, copies the results into the public members and unloads.
 */
#include "frmFilmInventory.h"

#include "FilmQueries.h"

#include <db/db.h>
#include <lookup/frmSearchRadTech.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace films {

namespace {
// Each row pairs an option caption with the short code stored as Location; loadRequest matches the
// stored value against the code.
const char* const kLocations[4][2] = {
    {"QC - Quality Control", "QC"}, {"RR - Reading Room", "RR"}, {"BR - Borrowed", "BR"}, {"F - Filed", "F"}};
// The CT scan test decides both the grid's shape and which request fields give the technologist
// and the date done.
bool ctScan() { return session().CurrentDeptForm == QLatin1String("CTSCAN"); }
} // namespace

frmFilmInventory::frmFilmInventory()
    : FilmForm(QStringLiteral("frmFilmInventory"), QStringLiteral("Film Inventory "),
               QStringLiteral("Film Inventory (Used/Spoiled)"), QStringLiteral("Film Inventory Form")) {}

// One row for CT scan, eight otherwise; the grid adds a header row, so it has 2 or 9 rows.
int frmFilmInventory::slotRows() const { return ctScan() ? 1 : 8; }

void frmFilmInventory::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(QStringLiteral("Film Inventory (Used/Spoiled)")));
    auto* frames = new QHBoxLayout;
    frames->addWidget(patientFrame());
    frames->addWidget(fileFrame(true, {}, nullptr));
    root->addLayout(frames);
    auto* exam = examRow();
    exam->addWidget(new QLabel(QStringLiteral("File Num.:"), this));
    lblFileNum = ui::make<QLabel>(this, QStringLiteral("lblFileNum"), QStringLiteral("99999"));
    exam->addWidget(lblFileNum);
    root->addLayout(exam);

    auto* middle = new QHBoxLayout;
    auto* films = ui::make<QGroupBox>(this, QStringLiteral("fraFilms"), QStringLiteral("Films"));
    auto* fl = new QVBoxLayout(films);
    grdTable = ui::make<grid::FlexGrid>(films, QStringLiteral("grdTable"));
    fl->addWidget(grdTable);
    // The entry box lives in the grid's viewport and is handed to FilmCellEditor below with the
    // used and spoiled columns, 2 and 3.
    txtEntry = ui::make<QLineEdit>(grdTable->viewport(), QStringLiteral("txtEntry"));
    middle->addWidget(films, 3);
    auto* side = new QVBoxLayout;
    // RadTech's address goes to the frame, and Save stores that member as the record's
    // technologist.
    side->addWidget(radTechFrame(QStringLiteral("fraRadTech"), QStringLiteral("Rad. Tech."), {}, &RadTech));
    auto* loc = ui::make<QGroupBox>(this, QStringLiteral("fraLocation"), QStringLiteral("Location"));
    auto* ll = new QVBoxLayout(loc);
    for (int i = 0; i < 4; ++i) {
        optLocation[i] = ui::make<QRadioButton>(loc, ui::arrayName(QStringLiteral("optLocation"), i),
                                                QLatin1String(kLocations[i][0]));
        ll->addWidget(optLocation[i]);
        // Location takes the short code, such as "BR", not the caption.
        onClick(optLocation[i], [this, i] { Location = QLatin1String(kLocations[i][1]); });
    }
    side->addWidget(loc);
    side->addWidget(dateTimeFrame(QStringLiteral("fraDateDone"), QStringLiteral("Date Done"),
                                  QStringLiteral("dtDateDone"), QStringLiteral("dtTimeDone"), &dtDateDone,
                                  &dtTimeDone));
    middle->addLayout(side, 2);
    root->addLayout(middle, 1);
    auto* causes = ui::make<QGroupBox>(this, QStringLiteral("fraCauses"), QStringLiteral("Causes of Spoilage/Wastage"));
    auto* cl = new QVBoxLayout(causes);
    txtRemarks = ui::make<QPlainTextEdit>(causes, QStringLiteral("txtRemarks"));
    txtRemarks->setMaximumHeight(80);
    cl->addWidget(txtRemarks);
    root->addWidget(causes);
    root->addLayout(buttonRow(this, {{&cmdSave, "cmdSave", "&Save"}, {&cmdClose, "cmdClose", "&Close"}}));
    resize(760, 620);

    // The grid by section: X-ray (and any section but CT scan) the eight
    // slots, CT scan the one dry film; used and spoiled counts side by side.
    const QString site = session().HospitalInfo.ClientName;
    grdTable->setCols(4);
    grdTable->setRows(slotRows() + 1);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(2);
    grdTable->setTextMatrix(0, 0, QStringLiteral("Film Code"));
    // The used counts are typed into their column also when none is recorded
    // yet: the column is headed from the start.
    grdTable->setTextMatrix(0, 2, QStringLiteral("Used"));
    if (ctScan()) {
        grdTable->setTextMatrix(0, 1, QStringLiteral("Film Used"));
        grdTable->setTextMatrix(1, 0, QStringLiteral("1"));
        grdTable->setTextMatrix(1, 1, QStringLiteral("KODAK DRYFILM"));
    } else {
        grdTable->setTextMatrix(0, 1, QStringLiteral("Film Size"));
        for (int r = 1; r <= 8; ++r) {
            grdTable->setTextMatrix(r, 0, QString::number(r));
            grdTable->setTextMatrix(r, 1, StandardCaption(r, site));
        }
    }
    editor_ = new FilmCellEditor(grdTable, txtEntry, {2, 3});

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

// True only when the dialog loaded and Save set Valid; Close sets it false.
bool frmFilmInventory::Show() {
    return showAfterLoading([this] { loadRequest(); }) && Valid;
}

void frmFilmInventory::loadRequest() {
    const Session& s = session();
    // Server time is the default date done, replaced below when the request has a stored date.
    const QDateTime now = db::serverNow();
    dtDateDone->setDate(now.date());
    dtTimeDone->setTime(now.time());
    const int rows = slotRows();
    const db::Recordset used = FilmUsed(RequestNum, s.CurrentRevenueID);
    if (!used.isEmpty()) {
        for (int r = 1; r <= rows; ++r) {
            const QString f = QStringLiteral("Film%1").arg(r);
            // A null field shows as "0"; Film1 goes to row 1 and so on. When FilmUsed returns
            // nothing, the column keeps what it held.
            grdTable->setTextMatrix(r, 2, used.isNull(f) ? QStringLiteral("0") : used.text(f));
        }
    }
    const db::Recordset q = LoadRequestWaste(s.CurrentGtype, RequestNum);
    // A request that is not found cannot be saved: nothing would name it.
    cmdSave->setEnabled(!q.isEmpty());
    if (q.isEmpty()) return;
    showRequest(q);
    showField(lblExamID, q, QStringLiteral("Code"));
    showField(lblExam, q, QStringLiteral("Description"));
    showField(lblFileNum, q, QStringLiteral("FileNum"));
    showField(lblChargeSlip, q, QStringLiteral("RefNum"));
    txtRemarks->setPlainText(q.text("WastageCause"));
    const bool ct = ctScan();
    // CT scan reads the films user's code and name, other sections the rad tech's.
    txtRadCode->setText(q.text(ct ? "filmsusercode" : "RadTechCode"));
    lblRadTech->setText(q.text(ct ? "filmsuser" : "RadTech"));
    QString doneField = ct ? QStringLiteral("CTDate") : QStringLiteral("XrayDate");
    // CT scan takes CTDate, others XrayDate; an empty value falls back to TransDate, and a null
    // one leaves the server time.
    if (q.text(doneField).isEmpty()) doneField = QStringLiteral("TransDate");
    const QDateTime done = q.isNull(doneField) ? QDateTime() : q.toDateTime(doneField);
    if (done.isValid()) {
        dtDateDone->setDate(done.date());
        dtTimeDone->setTime(done.time());
    }
    const QString location = q.text("Location");
    // A stored location that matches no code checks no option and leaves Location unchanged.
    for (int i = 0; i < 4; ++i)
        if (location == QLatin1String(kLocations[i][1])) {
            optLocation[i]->setChecked(true);
            Location = location;
        }
    // The spoiled column is headed only once a request is found; FilmWasteN fills row N the same
    // way as the used counts.
    grdTable->setTextMatrix(0, 3, QStringLiteral("Spoiled"));
    for (int r = 1; r <= rows; ++r) {
        const QString f = QStringLiteral("FilmWaste%1").arg(r);
        grdTable->setTextMatrix(r, 3, q.isNull(f) ? QStringLiteral("0") : q.text(f));
    }
}

void frmFilmInventory::cmdSave_Click() {
    // Every count is read (and refused when it is none) before anything is
    // written; no field is required: a filmless exam is recorded with its
    // technologist, location and remarks and zero counts.
    const std::optional<FilmCounts> usedRead = editor_->readCounts(2, slotRows());
    // Each readCounts covers rows 1 to slotRows(); an empty result means the editor refused a
    // count, and the save stops with nothing written.
    if (!usedRead) return;
    const std::optional<FilmCounts> wasteRead = editor_->readCounts(3, slotRows());
    if (!wasteRead) return;
    const FilmCounts used = *usedRead, waste = *wasteRead;
    QString acting;
    // acting, the user who confirmed, is stored as the record's employee; a refusal writes
    // nothing.
    if (!security::ConfirmProtectedAction(&acting)) return;
    const Session& s = session();
    FilmInventoryRecord rec;
    rec.gtype = s.CurrentGtype;
    rec.request = RequestNum;
    rec.code = lblExamID->text().trimmed();
    rec.waste = waste;
    rec.remarks = txtRemarks->toPlainText();
    rec.employee = acting;
    rec.location = Location;
    rec.radTech = RadTech;
    // Date and time come from the two pickers and are joined before StatementDateTime turns them
    // into the value stored and returned in XrayDateTime.
    rec.dateDone = StatementDateTime(QDateTime(dtDateDone->date(), dtTimeDone->time()));
    SaveFilmInventory(rec, used);
    // The members are set only after the write, so they describe what was saved when Show returns
    // true.
    Film = used;
    WasteFilm = waste;
    Remarks = rec.remarks;
    XrayDateTime = rec.dateDone;
    Code = rec.code;
    Valid = true;
    common::LogActivity(QStringLiteral("Click Save and Exit Film Inventory Form; "));
    unloadForm();
}

void frmFilmInventory::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit Film Inventory Form; "));
    // Valid is cleared so Show returns false.
    Valid = false;
    unloadForm();
}

} // namespace films
