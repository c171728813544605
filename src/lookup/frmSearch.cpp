/*
 * Implements the shared search dialog. The opener sets SearchCaption, Criteria and Query, then
 * calls Show. loadOpening fills the list from Query, with Criteria in place of "##", and sizes its
 * columns. Each typed character copies the box into Criteria and searches again. Moving in the
 * grid copies the row's column 1 into the box without searching. Enter picks the top visible row,
 * and a pick returns column 2 as ResultCode. The total label follows the row count through
 * listChanged.
 */
#include "frmSearch.h"
#include "PatientRegistration.h"

#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

// Other search dialogs build from this layout; frmSearch only adds its own title label name.
common::PickListLayout SearchListLayout() {
    return {.bandName = QStringLiteral("Shape2"),
            .searchName = QStringLiteral("txtSearchStr"),
            .gridName = QStringLiteral("grdDispWindow"),
            .gridFrameName = QStringLiteral("fraDispWinFrame"),
            .closeName = QStringLiteral("cmdCancel"),
            .closeCaption = QStringLiteral("&Cancel"),
            .upperCase = true,
            .width = 640,
            .height = 420};
}

namespace {
common::PickListLayout frmSearchLayout() {
    common::PickListLayout l = SearchListLayout();
    l.titleName = QStringLiteral("lblSTitle");
    return l;
}
} // namespace

frmSearch::frmSearch() : PickList(QStringLiteral("frmSearch"), QStringLiteral("Search List"), frmSearchLayout()) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSearch::buildBand(QHBoxLayout* row) {
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitle->setFont(f);
    lblHospital = ui::make<QLabel>(band, QStringLiteral("lblHospital"));
    row->addWidget(lblHospital);
    setScheme({band}, {}, true);
}

void frmSearch::buildAfterSearch(QHBoxLayout* row) {
    chkAutoSearch = ui::make<QCheckBox>(this, QStringLiteral("chkAutoSearch"), QStringLiteral("AutoSearch"));
    chkAutoSearch->setChecked(true);
    row->addWidget(chkAutoSearch);
    // Each cell move in the list echoes the row's text into the search box.
    on(&list(), &grid::FlexGrid::RowColChange, [this] { gridCellChanged(); });
}

void frmSearch::buildAboveList(QVBoxLayout* root) {
    auto* tip = ui::make<QLabel>(this, QStringLiteral("lblHelpTip"),
                                 QStringLiteral("Help Tip: type a few letters; use the arrow keys to move in the list, "
                                                "Enter or a double click to select."));
    tip->setWordWrap(true);
    root->addWidget(tip);
}

void frmSearch::buildButtonRow(QHBoxLayout* row) {
    row->insertWidget(0, ui::make<QLabel>(this, QStringLiteral("lblTotalCap"), QStringLiteral("Total Records:")));
    lblTotal = ui::make<QLabel>(this, QStringLiteral("lblTotal"), QStringLiteral("0"));
    row->insertWidget(1, lblTotal);
    cmdRegister = ui::make<QPushButton>(this, QStringLiteral("cmdRegister"), QStringLiteral("Register New Patient"));
    // Kept invisible: the action stays with the dialog.
    cmdRegister->setVisible(false);
    row->addWidget(cmdRegister);
    // Hands the current search text to RegisterNewPatient.
    onClick(cmdRegister, [this] { RegisterNewPatient(txtSearch->text(), ui::vbCritical); });
}

void frmSearch::Show() {
    loadOpening();
    ui::host().showModal(this);
}

void frmSearch::loadOpening() {
    valid_ = false;
    resultCode_.clear();
    applyScheme();
    lblHospital->setText(session().HospitalInfo.Company);
    lblTitle->setText(SearchCaption);
    // The dialog's own changes of the search box never search.
    txtSearch->setText(Criteria);
    ExecuteSearch();
    // Bolds the heading row, skipping column 0.
    for (int c = 1; c < list().Cols(); ++c) list().setCellFontBold(0, c, true);
    // gridCellChanged overwrites the box with row 1's column 1 while Criteria keeps the opener's
    // text. The later selectAll lets the first keystroke replace it.
    if (dataRows() > 0 && list().Cols() > 1) {
        // Positioning the list shows the first row's column 1 in the search box.
        list().setRow(1);
        list().setCol(1);
        gridCellChanged();
    }
    list().setColWidth(0, 200);
    // A "Resident Doctors" caption narrows column 1 from 4150 to 1000.
    if (list().Cols() > 1) list().setColWidth(1, SearchCaption == QLatin1String("Resident Doctors") ? 1000 : 4150);
    if (list().Cols() > 2) list().setColWidth(2, 1500);
    cmdRegister->setVisible(false);
    txtSearch->setFocus();
    txtSearch->selectAll();
}

// Example: Criteria "SMI" turns "… LIKE '##%'" into "… LIKE 'SMI%'".
frmSearch::Rows frmSearch::rows() { return Query.replaced(QStringLiteral("##"), Criteria).run(); }

void frmSearch::listChanged(int rows) { lblTotal->setText(QString::number(rows)); }

// Enter in the search box picks the list's top row.
void frmSearch::searchPressed() {
    if (dataRows() < 1) return;
    // TopRow is the first visible row, which after scrolling need not be row 1.
    list().setRow(list().TopRow());
    pick(list().Row());
}

// Only what the user types searches; the dialog's own changes of the box do not.
void frmSearch::searchTyped() {
    // Criteria is updated first because rows() reads Criteria, not the box.
    Criteria = txtSearch->text();
    ExecuteSearch();
}

void frmSearch::gridCellChanged() {
    // The heading row, or a list with fewer than two columns, leaves the box alone.
    if (!onDataRow() || list().Cols() < 2) return;
    // Showing the row's text is no search.
    txtSearch->setText(list().TextMatrix(list().Row(), 1));
    txtSearch->selectAll();
}

void frmSearch::pick(int r) {
    // ResultCode comes from column 2; with fewer than three columns nothing is picked and the
    // dialog stays open.
    if (list().Cols() < 3) return;
    resultCode_ = list().TextMatrix(r, 2);
    valid_ = true;
    accept();
}

void frmSearch::closeList() {
    // Valid stays false, so the opener ignores ResultCode.
    valid_ = false;
    reject();
}

} // namespace lookup
