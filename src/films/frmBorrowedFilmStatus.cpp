/*
 * Lists the film loans of the current revenue ID in a tree widget. Each row gets an icon chosen
 * from its due value. Form_Load sets eleven headers and fills the list with mode "1" and no search
 * text. Enter in the search box maps the chosen field to mode "2", "3" or "4" and refills the
 * list. A double-click shows the hidden detail panel and clears it. It then refetches the clicked
 * request with mode "4" and fills the boxes and the folder grid. View Folder shows the grid, Back
 * hides it, and Close hides the whole panel.
 */
#include "frmBorrowedFilmStatus.h"

#include "FilmQueries.h"

#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace films {

namespace {
// Each pair is a header caption and the recordset field it shows. Column 0 must stay RequestNum
// because the double-click reads the request from item text 0.
const char* const kColumns[11][2] = {{"RequestNum", "RequestNum"},
                                     {"HospNum", "HospNum"},
                                     {"PatientName", "PatientName"},
                                     {"Code", "Code"},
                                     {"Exam", "Exam"},
                                     {"Borrowed By", "BorrowedBy"},
                                     {"Borrowed Date", "BorrowedDate"},
                                     {"Location", "Location"},
                                     {"Returned By", "returnedby"},
                                     {"Returned Date", "returneddate"},
                                     {"User", "USER"}};

// A value as the list shows it, a null empty.
QString shown(const db::Recordset& r, int row, const QString& field) { return r.textAt(row, field); }

} // namespace

frmBorrowedFilmStatus::frmBorrowedFilmStatus()
    : FilmForm(QStringLiteral("frmBorrowedFilmStatus"), QStringLiteral("Borrowed Film Status"),
               QStringLiteral("Borrowed Film Status"), QStringLiteral("Borrowed Films Status")) {}

void frmBorrowedFilmStatus::Show() { ui::host().showModal(&instance()); }

// "R" gives 0 and "Returned". A value above 2 gives "Due", so "5" is Due. Any other value gives
// "UnReturned", so "2" is UnReturned.
QString frmBorrowedFilmStatus::IconKey(const QString& due) {
    const double days = due == QLatin1String("R") ? 0.0 : platform::Val(due);
    if (days > 2) return QStringLiteral("Due");
    if (due != QLatin1String("R")) return QStringLiteral("UnReturned");
    return QStringLiteral("Returned");
}

void frmBorrowedFilmStatus::build() {
    QStyle* st = QApplication::style();
    // These keys must match IconKey's results, because fill and the legend look icons up by them.
    ImageList1.insert(QStringLiteral("Returned"), st->standardIcon(QStyle::SP_DialogApplyButton));
    ImageList1.insert(QStringLiteral("UnReturned"), st->standardIcon(QStyle::SP_MessageBoxInformation));
    ImageList1.insert(QStringLiteral("Due"), st->standardIcon(QStyle::SP_MessageBoxWarning));

    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(QStringLiteral("Borrowed Film Status")));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search by:"), this));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("Borrower"), QStringLiteral("PatientName"), QStringLiteral("RequestNum")});
    // With no item chosen, currentText is empty, so LoadBorrowedFilms falls back to mode "1" until
    // the user picks a field.
    cmbSearch->setCurrentIndex(-1);
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    search->addWidget(cmbSearch);
    search->addWidget(txtSearch, 1);
    // The legend of the icons.
    const char* const legend[3][3] = {{"imgDue", "Due", "Due (More than 2 Days)"},
                                      {"imgUnReturned", "UnReturned", "Un-Returned"},
                                      {"imgReturned", "Returned", "Returned"}};
    // Each legend entry adds a 16-pixel icon label named by its first element, followed by a
    // caption.
    for (const auto& l : legend) {
        auto* pic = ui::make<QLabel>(this, QLatin1String(l[0]));
        pic->setPixmap(ImageList1.value(QLatin1String(l[1])).pixmap(16, 16));
        search->addWidget(pic);
        search->addWidget(new QLabel(QLatin1String(l[2]), this));
    }
    root->addLayout(search);

    frmList = ui::make<QFrame>(this, QStringLiteral("frmList"));
    auto* ll = new QVBoxLayout(frmList);
    ll->setContentsMargins(0, 0, 0, 0);
    lvwBorrowed = ui::make<QTreeWidget>(frmList, QStringLiteral("lvwBorrowed"));
    lvwBorrowed->setRootIsDecorated(false);
    lvwBorrowed->setUniformRowHeights(true);
    lvwBorrowed->setAlternatingRowColors(true);
    ll->addWidget(lvwBorrowed);
    root->addWidget(frmList, 1);

    fmeBorrowedFilm =
        ui::make<QGroupBox>(this, QStringLiteral("fmeBorrowedFilm"), QStringLiteral("Borrowed Film Information"));
    auto* dl = new QGridLayout(fmeBorrowedFilm);
    lblFileNumber = ui::make<QLabel>(fmeBorrowedFilm, QStringLiteral("lblFileNumber"), QStringLiteral("File No. : "));
    txtHospNum = shownBox(fmeBorrowedFilm, "txtHospNum");
    txtPatientName = shownBox(fmeBorrowedFilm, "txtPatientName");
    txtRequestNum = shownBox(fmeBorrowedFilm, "txtRequestNum");
    txtProcedure = shownBox(fmeBorrowedFilm, "txtProcedure");
    dl->addWidget(lblFileNumber, 0, 0, 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("Hosp.No.:"), fmeBorrowedFilm), 1, 0);
    dl->addWidget(txtHospNum, 1, 1);
    dl->addWidget(new QLabel(QStringLiteral("Patient Name : "), fmeBorrowedFilm), 2, 0);
    dl->addWidget(txtPatientName, 2, 1);
    dl->addWidget(new QLabel(QStringLiteral("Request No.:"), fmeBorrowedFilm), 3, 0);
    dl->addWidget(txtRequestNum, 3, 1);
    dl->addWidget(new QLabel(QStringLiteral("Procedure :"), fmeBorrowedFilm), 4, 0);
    dl->addWidget(txtProcedure, 4, 1);
    auto* borrowed =
        ui::make<QGroupBox>(fmeBorrowedFilm, QStringLiteral("fraBorrowedBy"), QStringLiteral("Borrowed By:"));
    auto* bl = new QGridLayout(borrowed);
    txtBorrowedBy = shownBox(borrowed, "txtBorrowedBy");
    txtBorrowedDate = shownBox(borrowed, "txtBorrowedDate");
    bl->addWidget(new QLabel(QStringLiteral("Name :"), borrowed), 0, 0);
    bl->addWidget(txtBorrowedBy, 0, 1);
    bl->addWidget(new QLabel(QStringLiteral("Date/Time :"), borrowed), 1, 0);
    bl->addWidget(txtBorrowedDate, 1, 1);
    auto* returned =
        ui::make<QGroupBox>(fmeBorrowedFilm, QStringLiteral("fraReturnedBy"), QStringLiteral("Returned By:"));
    auto* rl = new QGridLayout(returned);
    txtReturnedBy = shownBox(returned, "txtReturnedBy");
    txtReturnedDate = shownBox(returned, "txtReturnedDate");
    rl->addWidget(new QLabel(QStringLiteral("Name :"), returned), 0, 0);
    rl->addWidget(txtReturnedBy, 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("Date/Time :"), returned), 1, 0);
    rl->addWidget(txtReturnedDate, 1, 1);
    dl->addWidget(borrowed, 0, 2, 3, 1);
    dl->addWidget(returned, 3, 2, 2, 1);
    fmeFolder = ui::make<QGroupBox>(fmeBorrowedFilm, QStringLiteral("fmeFolder"), QStringLiteral("Folder"));
    auto* fl = new QVBoxLayout(fmeFolder);
    grdFolder = ui::make<grid::FlexGrid>(fmeFolder, QStringLiteral("grdFolder"));
    grdFolder->setCols(7);
    grdFolder->setRows(1);
    grdFolder->setFixedCols(1);
    cmdBack = ui::make<QPushButton>(fmeFolder, QStringLiteral("cmdBack"), QStringLiteral(">> BACK"));
    fl->addWidget(grdFolder);
    fl->addWidget(cmdBack);
    dl->addWidget(fmeFolder, 5, 0, 1, 3);
    dl->addLayout(buttonRow(fmeBorrowedFilm, {{&cmdView, "cmdView", "&ViewFolder"}, {&cmdClose, "cmdClose", "&Close"}}),
                  6, 0, 1, 3);
    // The folder grid and the detail panel start hidden. A double-click reveals the panel, and
    // View Folder reveals the grid.
    fmeFolder->hide();
    fmeBorrowedFilm->hide();
    root->addWidget(fmeBorrowedFilm);

    root->addLayout(buttonRow(this, {{&cmdCloseA, "cmdCloseA", "&Close"}}));
    resize(1100, 640);

    ui::onEnter(txtSearch, [this] { ui::guard(this, [this] { LoadBorrowedFilms(); }); });
    on(lvwBorrowed, &QTreeWidget::itemDoubleClicked, [this] { lvwBorrowed_DblClick(); });
    onClick(cmdView, [this] {
        common::LogActivity(QStringLiteral("Click View Folder; "));
        fmeFolder->show();
    });
    onClick(cmdBack, [this] { fmeFolder->hide(); });
    onClick(cmdClose, [this] {
        common::LogActivity(QStringLiteral("Close Folder; "));
        fmeBorrowedFilm->hide();
    });
    onClick(cmdCloseA, [this] { unloadForm(); });
}

void frmBorrowedFilmStatus::Form_Load() {
    QStringList headers;
    for (const auto& c : kColumns) headers << QLatin1String(c[0]);
    lvwBorrowed->setColumnCount(11);
    lvwBorrowed->setHeaderLabels(headers);
    // Only column 0 gets a fixed width here; fill sizes columns 1 to 10 to their contents after
    // each load.
    lvwBorrowed->setColumnWidth(0, platform::px(1200));
    // Mode "1" with empty search text gives the first list before the user searches.
    fill(BorrowedFilmStatus(session().CurrentRevenueID, QStringLiteral("1"), QString()));
}

void frmBorrowedFilmStatus::fill(const db::Recordset& r) {
    lvwBorrowed->clear();
    for (int row = 0; row < r.rowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < 11; ++c) item->setText(c, shown(r, row, QLatin1String(kColumns[c][1])));
        const QString key = IconKey(r.textAt(row, QStringLiteral("due")));
        item->setIcon(0, ImageList1.value(key));
        // The icon key is also stored on the item under Qt::UserRole, so a row's state can be read
        // back without comparing icons.
        item->setData(0, Qt::UserRole, key);
        lvwBorrowed->addTopLevelItem(item);
    }
    for (int c = 1; c < 11; ++c) lvwBorrowed->resizeColumnToContents(c);
    // Rows found by any fill can be opened; an empty list cannot.
    frmList->setEnabled(r.rowCount() > 0);
}

void frmBorrowedFilmStatus::LoadBorrowedFilms() {
    const QString field = cmbSearch->currentText();
    // The combo text picks the query mode: Borrower "2", PatientName "3", RequestNum "4". Anything
    // else, including no choice, gives "1".
    const QString mode = field == QLatin1String("Borrower")      ? QStringLiteral("2")
                         : field == QLatin1String("PatientName") ? QStringLiteral("3")
                         : field == QLatin1String("RequestNum")  ? QStringLiteral("4")
                                                                 : QStringLiteral("1");
    fill(BorrowedFilmStatus(session().CurrentRevenueID, mode, txtSearch->text().trimmed()));
}

void frmBorrowedFilmStatus::lvwBorrowed_DblClick() {
    // The panel is shown before the item check, so with no current item it opens with whatever it
    // showed before.
    fmeBorrowedFilm->show();
    QTreeWidgetItem* item = lvwBorrowed->currentItem();
    if (!item) return;
    const QString request = item->text(0).trimmed();
    // The panel shows only the loan clicked: what an earlier loan showed goes first.
    lblFileNumber->setText(QStringLiteral("File No. : "));
    for (QLineEdit* b : {txtHospNum, txtPatientName, txtRequestNum, txtProcedure, txtBorrowedBy, txtBorrowedDate,
                         txtReturnedBy, txtReturnedDate})
        b->clear();
    // The clicked request is fetched again with mode "4". Only the first row fills the panel, and
    // its Status field is appended to the file-number label.
    const db::Recordset r = BorrowedFilmStatus(session().CurrentRevenueID, QStringLiteral("4"), request);
    if (!r.isEmpty()) {
        lblFileNumber->setText(QStringLiteral("File No. : ") + r.text("Status"));
        txtHospNum->setText(shown(r, 0, QStringLiteral("HospNum")));
        txtPatientName->setText(shown(r, 0, QStringLiteral("PatientName")));
        txtRequestNum->setText(shown(r, 0, QStringLiteral("RequestNum")));
        txtProcedure->setText(shown(r, 0, QStringLiteral("Exam")));
        txtBorrowedBy->setText(shown(r, 0, QStringLiteral("BorrowedBy")));
        txtBorrowedDate->setText(shown(r, 0, QStringLiteral("BorrowedDate")));
        txtReturnedBy->setText(shown(r, 0, QStringLiteral("returnedby")));
        txtReturnedDate->setText(shown(r, 0, QStringLiteral("returneddate")));
    }
    // The folder grid reloads even when the fetch found nothing, which clears the grid for that
    // request.
    LoadFolderExams(request);
}

void frmBorrowedFilmStatus::FormatFolderGrid() {
    grdFolder->Clear();
    // After Clear, one row is left: the header only. A request without folder exams therefore
    // shows an empty grid.
    grdFolder->setRows(1);
    setColWidths(*grdFolder, {300, 0, 0, 2000, 1000, 2000, 0});
}

void frmBorrowedFilmStatus::LoadFolderExams(const QString& request) {
    FormatFolderGrid();
    const db::Recordset r = ExamsPerFolder(request, session().CurrentRevenueID);
    if (!r.isEmpty()) {
        common::BindRecordset(*grdFolder, r);
        // Widths are reapplied after binding, with the same values FormatFolderGrid sets.
        setColWidths(*grdFolder, {300, 0, 0, 2000, 1000, 2000, 0});
    }
    ShowFolderMarks();
}

void frmBorrowedFilmStatus::ShowFolderMarks() {
    // markFolderRow is run again on each data row with that row's current mark, so the marks bound
    // from the query are redisplayed.
    for (int r = 1; r < grdFolder->Rows(); ++r) markFolderRow(*grdFolder, r, folderRowMarked(*grdFolder, r));
}

} // namespace films
