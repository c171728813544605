/*
 * Shows the current department's out-patient request items, one per grid row, and prints the
 * request form of the picked row. The full list colours printed items and hides them unless "Show
 * Printed Request" is on. Typing in the search box instead runs a search by the chosen category
 * and shows every match, printed or not, without colour. The checkbox value lives in a static, so
 * it carries over to the next opening until Close resets it. After a confirmed print, the request
 * is marked printed and the window is refreshed through opening().
 */
#include "frmRequestPrinting.h"

#include "RequestFormQueries.h"
#include "RequestStatusQueries.h"

#include <common/Form.h>
#include <common/ModFunc_Lookups.h>
#include <common/modReport.h>
#include <platform/colors.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace worklist {

namespace {
const QColor kPrinted(255, 192, 128); // &H80C0FF
// Grid column numbers. Column 0 is the fixed column, so colHosp is 1 and colRequest is 10, which
// is why the grid is given 11 columns.
enum { colHosp = 1, colAdm, colName, colRevenue, colItem, colExam, colQty, colAmount, colPrinted, colRequest };
} // namespace

frmRequestPrinting::frmRequestPrinting()
    : Form(QStringLiteral("frmRequestPrinting"), QStringLiteral("Printing of Request")) {
    setUnloadOnClose(true);
}

// The shared instance is shown modally without unloading it before or after.
void frmRequestPrinting::Show() { ui::host().showModal(&instance()); }

void frmRequestPrinting::build() {
    auto* label = new QLabel(QStringLiteral("Search by:"), this);
    cboSearch = ui::make<QComboBox>(this, QStringLiteral("cboSearch"));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    chkShow = ui::make<QCheckBox>(this, QStringLiteral("chkShow"), QStringLiteral("Show Printed Request"));
    grdRequest = ui::make<grid::FlexGrid>(this, QStringLiteral("grdRequest"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(cboSearch);
    top->addWidget(txtSearch, 1);
    top->addWidget(chkShow);
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    auto* square = new QLabel(this);
    square->setFixedSize(12, 12);
    square->setStyleSheet(QStringLiteral("background-color: %1;").arg(kPrinted.name()));
    legend->addWidget(square);
    legend->addWidget(new QLabel(QStringLiteral("- Printed"), this));
    legend->addStretch();
    legend->addWidget(cmdPrint);
    legend->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdRequest, 1);
    layout->addLayout(legend);
    resize(960, 560);

    // A typed apostrophe becomes a blank.
    on(txtSearch, &QLineEdit::textEdited, [this] {
        // textEdited fires only for the user's own edits, so the setText below does not come back
        // here. It does fire textChanged, which runs Search once more.
        if (txtSearch->text().contains(QLatin1Char('\''))) {
            const int pos = txtSearch->cursorPosition();
            txtSearch->setText(txtSearch->text().replace(QLatin1Char('\''), QLatin1Char(' ')));
            txtSearch->setCursorPosition(pos);
        }
    });
    // Every change reruns the search, one that empties the box included.
    on(txtSearch, &QLineEdit::textChanged, [this] { Search(); });
    // Stored before opening() rebuilds the list, because fill reads s_showPrinted to decide which
    // printed rows to hide.
    on(chkShow, &QCheckBox::clicked, [this] {
        s_showPrinted = chkShow->isChecked();
        opening();
    });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    // Only this button resets the choice; otherwise it outlasts the window.
    onClick(cmdClose, [this] {
        s_showPrinted = false;
        unloadForm();
    });
}

void frmRequestPrinting::Form_Load() {
    chkShow->setChecked(s_showPrinted);
    opening();
}

void frmRequestPrinting::opening() {
    // Keeps the combo from emitting change signals while it is cleared and refilled.
    const QSignalBlocker block(cboSearch);
    cboSearch->clear();
    cboSearch->addItems(
        {QStringLiteral("1 - Last Name"), QStringLiteral("2 - Adm. No."), QStringLiteral("3 - Hosp. No.")});
    cboSearch->setCurrentIndex(0);
    InitRequestGrid();
    LoadRequestList();
}

void frmRequestPrinting::InitRequestGrid() {
    grdRequest->Clear();
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setFormatString(
        QStringLiteral("|^Hosp. No. |^Adm. No. |^Patient Name |^Revenue ID |^Item Code |^Exam Name |^Qty |^Amount"));
    grdRequest->setCols(11);
    // A zero width hides the revenue ID, item code, printed flag and request number. These stay
    // readable through TextMatrix for printing and marking.
    const int widths[] = {0, 900, 900, 3500, 0, 0, 3500, 500, 1100, 0, 0};
    for (int c = 0; c < 11; ++c) grdRequest->setColWidth(c, widths[c]);
    for (int c : {colName, colExam, colAmount}) grdRequest->setColAlignment(c, grid::flexAlignLeftCenter);
}

// full is true for the department list and false for search results. Only the full list colours
// printed rows and may hide them.
void frmRequestPrinting::fill(const QList<OPDRequestItem>& items, bool full) {
    grdRequest->setRedraw(false);
    // With no items the grid keeps the two rows InitRequestGrid left, a heading and an empty row.
    // cmdPrint_Click recognizes that row by its empty request number.
    if (!items.isEmpty()) grdRequest->setRows(items.size() + 1);
    int firstShown = -1;
    for (int i = 0; i < items.size(); ++i) {
        const int r = i + 1;
        const OPDRequestItem& it = items[i];
        const QString cells[] = {it.HospNum,     it.IdNum,    it.PatientName, it.RevenueID, it.ItemID,
                                 it.Description, it.Quantity, it.Amount,      it.Printed,   it.RequestNum};
        for (int c = colHosp; c <= colRequest; ++c) grdRequest->setTextMatrix(r, c, cells[c - colHosp]);
        const bool printed = it.Printed == QLatin1String("Y");
        // Every row's height is set anew: a row the grid keeps from the list
        // before (its first) may have been hidden there.
        grdRequest->setRowHeight(r, full && printed && !s_showPrinted ? 0 : -1);
        if (full && printed)
            for (int c = colHosp; c <= colRequest; ++c) grdRequest->setCellBackColor(r, c, kPrinted);
        // Example: three items, the first printed, showPrinted off. Row 1 gets height 0, so
        // firstShown becomes 2. If every row is hidden, firstShown stays -1 and the current row is
        // not moved.
        if (firstShown < 0 && grdRequest->RowHeight(r) != 0) firstShown = r;
    }
    // The current row is one the user can see: the first shown one.
    if (firstShown > 0) grdRequest->setRow(firstShown);
    grdRequest->setRedraw(true);
}

void frmRequestPrinting::LoadRequestList() {
    // Mode "0" and no text ask for the department's whole list, the only call that passes full as
    // true.
    fill(OPDRequestList(QStringLiteral("0"), session().CurrentRevenueID, QString()), true);
}

void frmRequestPrinting::Search() {
    const QString choice = cboSearch->currentText();
    if (choice.isEmpty()) {
        ui::MsgBox(QStringLiteral("Choose a category before searching."), ui::vbInformation, QStringLiteral("ERROR"));
        return;
    }
    // The category's leading digit is the search mode: "1 - Last Name" gives "1" and "3 - Hosp.
    // No." gives "3".
    const QString mode = choice.left(1);
    InitRequestGrid();
    // The grid is rebuilt before each search, so rows of a longer previous list do not remain
    // below the results.
    fill(OPDRequestList(mode, session().CurrentRevenueID, platform::Trim(txtSearch->text())), false);
    // Row 1 becomes current even when the search found nothing and it is the empty row.
    grdRequest->setRow(1);
}

void frmRequestPrinting::cmdPrint_Click() {
    const int r = grdRequest->Row();
    // A row of height 0 is a hidden printed item, and nothing is printed for it.
    if (r < 1 || r >= grdRequest->Rows() || grdRequest->RowHeight(r) == 0) return;
    // Both keys come from the picked row. The request number (column 10) feeds the form and the
    // mark; the admission number (column 2) feeds the mark.
    const QString requestNum = grdRequest->TextMatrix(r, colRequest), idNum = grdRequest->TextMatrix(r, colAdm);
    if (platform::Trim(requestNum).isEmpty()) return; // the empty row of an empty list
    common::LogActivity(QStringLiteral("Click Print Request Form; "));
    Session& s = session();
    // With LoginID on the form names the employee the override confirms now.
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    // Without an override name, the logged-in employee's code is printed as the one acting.
    if (acting.isEmpty()) acting = s.UserEmployeeCode;
    // The form carries no charge-slip number: none belongs to the request.
    common::PrepareReport(
        common::ReportsFolder() + QStringLiteral("OPDRequestPrinting.rpt"), QStringLiteral("VIZIVEDUR"),
        {s.HospitalInfo.Company, s.HospitalInfo.Address1, s.HospitalTitle, s.CurrentRevenueID, requestNum, acting,
         common::GetServerDate().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), QString()});
    // Only a form that was prepared and shown marks its request printed.
    if (!common::ReportOpened) return;
    common::ShowReport(false, QStringLiteral("Vizivedur Request Form"), false, 1, {}, {}, {}, {}, {});
    // The viewer does not tell whether it printed: the user says so.
    if (ui::MsgBox(QStringLiteral("Was the request form printed?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Vizivedur Request Form")) != ui::vbYes)
        return;
    MarkOPDRequestPrinted(idNum, requestNum);
    // opening() resets the category to the first one and reloads the full list. A search in effect
    // is therefore replaced by the department list, while its text stays in the box.
    opening();
}

} // namespace worklist
