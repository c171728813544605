/*
 * Implements a request picker where the user marks one or more rows that share one charge slip.
 * Show runs loadOpening, which resets state, guesses the search mode and may offer department
 * buttons. The Search button searches through LoadSearchResults. rows() runs either the stored
 * procedure SP or Query, and formatList rebuilds the grid with every row unmarked. Row clicks
 * toggle marks, kept as "1" or "2" in hidden column 10 with a picture in column 0. Select turns
 * the marks into ResultCode, the charge slip and the request list. loading_ keeps department
 * clicks inert while opening.
 */
#include "frmSearchRequest.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/modInputFilters.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

namespace {

// Text colour of unmarked rows; marked rows turn black.
const QColor kUnmarkedText(0, 0, 255);

// A 12×12 box, green when marked and white when not. It serves both the grid's column 0 and the
// legend, so the two match.
QPixmap markPicture(bool selected) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::darkGray, 1));
    g.setBrush(selected ? QColor(0, 160, 0) : QColor(255, 255, 255));
    g.drawRect(1, 1, 10, 10);
    return p;
}

QString title() { return QString::fromLatin1(ui::kMsgTitle); }

} // namespace

frmSearchRequest::frmSearchRequest()
    : PickList(QStringLiteral("frmSearchRequest"), QStringLiteral("Search Request"),
               {.bandName = QStringLiteral("Shape2"),
                .titleName = QStringLiteral("Label6"),
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("Requests"),
                .upperCase = true,
                .noneFound = QStringLiteral("request"),
                .width = 900,
                .height = 520}) {
    setMessageTitle(title());
}

void frmSearchRequest::buildSearchRow(QHBoxLayout* row) {
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitle->setFont(f);

    // The department buttons stand between the band and the search row.
    auto* depts = new QHBoxLayout;
    // Creates buttons 0 to 11. Button 0 is never laid out or shown, and only 1 to 11 are used
    // elsewhere.
    for (int i = 0; i <= 11; ++i) {
        auto* b = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optDepartment"), i));
        b->setVisible(false);
        optDepartment << b;
        if (i > 0) depts->addWidget(b);
        ui::onClick(b, [this, b] {
            // Acts only for a checked button and never while loadOpening runs.
            if (b->isChecked() && !loading_) departmentChosen(b);
        });
    }
    depts->addStretch(1);
    rootLayout()->insertLayout(1, depts);

    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    row->addWidget(cmbSearch);
}

void frmSearchRequest::buildAfterSearch(QHBoxLayout* row) {
    // The button refuses an empty text; Enter searches with it.
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    row->addWidget(cmdSearch);
    onClick(cmdSearch, [this] { LoadSearchResults(true); });
    on(&list(), &grid::FlexGrid::Click, [this] {
        // A click on the heading row sorts by that column when there are rows; any other click
        // toggles the current row's mark.
        if (list().MouseRow() < list().FixedRows()) {
            if (dataRows() > 0) common::SortGridColumn(list().MouseCol(), list());
            return;
        }
        RowClick(list().Row());
    });
}

void frmSearchRequest::buildButtonRow(QHBoxLayout* lower) {
    auto* guide = ui::make<QLabel>(this, QStringLiteral("lblMessage"),
                                   QStringLiteral("Guideline:\nClick on the Grid to select an item.\n"
                                                  "Click on the header/column to sort the list\nLEGEND:"));
    auto* legend = new QGridLayout;
    auto* un = ui::make<QLabel>(this, QStringLiteral("imgUnselected"));
    un->setPixmap(markPicture(false));
    auto* sel = ui::make<QLabel>(this, QStringLiteral("imgSelected"));
    sel->setPixmap(markPicture(true));
    legend->addWidget(un, 0, 0);
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("lblUnselected"), QStringLiteral("Unselected Item")), 0, 1);
    legend->addWidget(sel, 1, 0);
    legend->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSelected"), QStringLiteral("Selected Item")), 1, 1);
    auto* guideBox = new QVBoxLayout;
    guideBox->addWidget(guide);
    guideBox->addLayout(legend);
    lower->insertLayout(0, guideBox);

    auto* fra = ui::make<QGroupBox>(this, QStringLiteral("fraSelected"), QStringLiteral("Selected Request"));
    auto* fl = new QGridLayout(fra);
    txtRefNum = ui::make<QLineEdit>(fra, QStringLiteral("txtRefNum"));
    txtRefNum->setReadOnly(true);
    txtAccession = ui::make<QLineEdit>(fra, QStringLiteral("txtAccession"));
    txtAccession->setReadOnly(true);
    fl->addWidget(ui::make<QLabel>(fra, QStringLiteral("lblRefNum"), QStringLiteral("Reference:")), 0, 0);
    fl->addWidget(txtRefNum, 0, 1);
    fl->addWidget(ui::make<QLabel>(fra, QStringLiteral("lblAccession"), QStringLiteral("Request/Accession:")), 1, 0);
    fl->addWidget(txtAccession, 1, 1);
    lower->insertWidget(1, fra, 1);
}

void frmSearchRequest::Show() {
    loadOpening();
    ui::host().showModal(this);
}

void frmSearchRequest::loadOpening() {
    loading_ = true;
    valid_ = false;
    applyScheme();
    if (session().DeptSetup.ColorScheme) {
        // Buttons 1 to 11 and the two selection boxes take the band's colour when the department
        // uses a colour scheme.
        for (int i = 1; i <= 11; ++i) ui::setBackColor(optDepartment[i], ui::BackColor(band));
        ui::setBackColor(txtRefNum, ui::BackColor(band));
        ui::setBackColor(txtAccession, ui::BackColor(band));
    }
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("ChargeSlip #")});
    cmbSearch->setCurrentIndex(0);
    refreshHeading();

    txtSearch->setText(Criteria);
    const int len = Criteria.length();
    // A text longer than three characters whose tail, past the first characters, is numeric
    // switches to ChargeSlip # mode. For example "OR12345" does, while a last name stays in Last
    // Name mode.
    if (len > 3 && platform::IsNumeric(platform::Mid(Criteria, 3, len - 3))) cmbSearch->setCurrentIndex(1);

    for (int i = 1; i <= 11; ++i) optDepartment[i]->setVisible(false);
    action([this] {
        if (!session().DeptSetup.UnifiedSections) return;
        // Only unified sections show department choices. An index of 1 or more checks that button
        // and calls departmentChosen directly, after clearing loading_, rather than waiting for a
        // click.
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        loading_ = false;
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            departmentChosen(optDepartment[index]);
        }
    });
    // Cleared again because the action returns early, without clearing it, when sections are not
    // unified.
    loading_ = false;

    clearList();
    InitListGrid();
    txtRefNum->clear();
    txtAccession->clear();
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmSearchRequest::refreshHeading() {
    lblTitle->setText(session().CurrentDeptForm + QStringLiteral("   ") + FormTitle);
}

void frmSearchRequest::InitListGrid() {
    list().setCols(11);
    list().setFixedCols(1);
    // Columns: 0 mark picture, 1 request number (hidden), 2 slip, 3 to 6 admission and name, 7
    // code (hidden), 8 description, 9 date, 10 mark state (hidden).
    static const int widths[11] = {300, 0, 1000, 1000, 1750, 1750, 1750, 0, 2700, 3000, 0};
    static const char* heads[11] = {
        "", "", "Slip #", "Adm #", "Last Name", "First Name", "Middle Name", "Code", "Description", "Date", ""};
    for (int c = 0; c < 11; ++c) {
        list().setColWidth(c, widths[c]);
        list().setTextMatrix(0, c, QLatin1String(heads[c]));
    }
}

void frmSearchRequest::LoadSearchResults(bool fromButton) {
    if (fromButton && platform::Trim(txtSearch->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Invalid Search"), ui::vbOKOnly);
        return;
    }
    // A non-button call skips the empty-text check.
    SearchAsked();
}

frmSearchRequest::Rows frmSearchRequest::rows() {
    // Mode 1 is Last Name and mode 2 is ChargeSlip #, following the combo order set in
    // loadOpening.
    const QString mode = QString::number(cmbSearch->currentIndex() + 1);
    Statement st;
    // Unified sections call the stored procedure with mode, revenue ID and text. Otherwise @A and
    // @B in Query take the mode and the text.
    if (session().DeptSetup.UnifiedSections)
        st = Statement(SP.trimmed(), {mode, session().CurrentRevenueID, txtSearch->text()});
    else st = Query.replaced(QStringLiteral("@A"), mode).replaced(QStringLiteral("@B"), txtSearch->text());
    return st.run();
}

// Every listed row starts unmarked, and no request is chosen yet.
void frmSearchRequest::formatList() {
    // Rebuilding restores the column count, widths and headings after each search.
    InitListGrid();
    for (int r = 1; r < list().Rows(); ++r) markRow(r, false);
    txtRefNum->clear();
    txtAccession->clear();
}

// Any value other than "1", such as "2" or an empty cell, counts as unmarked.
bool frmSearchRequest::isMarked(int row) const { return list().TextMatrix(row, 10) == QLatin1String("1"); }

void frmSearchRequest::markRow(int row, bool marked) {
    // The stored state, the picture and the text colour of columns 1 to 10 change together, so
    // they stay in step.
    list().setTextMatrix(row, 10, marked ? QStringLiteral("1") : QStringLiteral("2"));
    list().setCellPicture(row, 0, markPicture(marked));
    for (int c = 1; c <= 10; ++c) list().setCellForeColor(row, c, marked ? QColor(Qt::black) : kUnmarkedText);
}

void frmSearchRequest::RowClick(int row) {
    // Ignores the heading row and rows outside the list.
    if (row < list().FixedRows() || row >= list().Rows()) return;
    QString reference;
    QString lastMarkedRequest;
    // Marked rows all share one slip, so the last marked row's slip serves as the reference.
    for (int r = 1; r < list().Rows(); ++r)
        if (isMarked(r)) {
            reference = list().TextMatrix(r, 2);
            lastMarkedRequest = list().TextMatrix(r, 1);
        }
    const QString slip = list().TextMatrix(row, 2);
    // Example: a row with slip A is marked. Clicking a slip-B row refuses it and restores the
    // boxes to A and its request, while clicking another slip-A row marks it too.
    if (!reference.isEmpty() && slip != reference) {
        ui::MsgBox(QStringLiteral("Cannot Process with different Chargeslip Number."), ui::vbInformation, title());
        txtRefNum->setText(reference);
        txtAccession->setText(lastMarkedRequest);
        return;
    }
    // The boxes show the clicked row even when the click unmarked it.
    markRow(row, !isMarked(row));
    txtRefNum->setText(slip);
    txtAccession->setText(list().TextMatrix(row, 1));
}

void frmSearchRequest::selectClicked() {
    if (!onDataRow()) return;
    QStringList marked;
    for (int r = 1; r < list().Rows(); ++r)
        if (isMarked(r)) marked << list().TextMatrix(r, 1);
    // Select needs a marked row: an accession left in the box by a row
    // that was unmarked again is no selection.
    if (txtAccession->text().isEmpty() || marked.isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem loading Item/Exam RequestNumber."), ui::vbInformation, title());
        txtSearch->setFocus();
        return;
    }
    // The request of the last accepted click when it is still marked, else the last marked one.
    resultCode_ = marked.contains(txtAccession->text()) ? txtAccession->text() : marked.last();
    chargeslip_ = txtRefNum->text();
    // Example: "R1|R2", in grid order.
    requestNumbers_ = marked.join(QLatin1Char('|'));
    // A refused cancel keeps the dialog open with the boxes filled. resultCode_, chargeslip_ and
    // requestNumbers_ already hold the new values, but Valid is false.
    if (CancelMode && refusedAsPaid(txtRefNum->text())) {
        valid_ = false;
        return;
    }
    txtRefNum->clear();
    txtAccession->clear();
    valid_ = true;
    accept();
}

bool frmSearchRequest::refusedAsPaid(const QString& slip) {
    // Only slips starting with capital "OR" are refused; for example "OR0001" is refused and
    // "or0001" is not.
    if (!slip.startsWith(QLatin1String("OR"))) return false;
    ui::MsgBox(QStringLiteral("You are not allowed to cancel paid transactions. Please coordinate to cashier for the "
                              "cancellation/adjustment of OR."),
               ui::vbInformation, title());
    return true;
}

void frmSearchRequest::closeList() {
    valid_ = false;
    // Emptied here as well as in loadOpening, so a cancelled selection leaves no boxes filled.
    txtRefNum->clear();
    txtAccession->clear();
    reject();
}

void frmSearchRequest::departmentChosen(QRadioButton* button) {
    action([this, button] {
        // The button's Tag picks the department. The heading, strRevenueID_ and the setup load
        // read session values after SelectDepartment has run.
        common::SelectDepartment(ui::Tag(button));
        refreshHeading();
        strRevenueID_ = session().CurrentRevenueID;
        common::LoadRadioSetup(session().CurrentRevenueID);
    });
}

} // namespace lookup
