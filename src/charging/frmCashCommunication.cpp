/*
 * Lists the paid cashier items of the session's revenue department that match a patient search,
 * and passes the items of one OR number to the assessment window. Search fills the grid and sets
 * its column widths. Process, reached by the button or a double-click, reads the current row and
 * gathers every row that has the same OR number. After an optional administrator check it hands
 * the OR number, the items and the patient text to the shared frmAssess instance, then shows that
 * window. The OR number taken is kept for OrNumber().
 */
#include "frmCashCommunication.h"

#include "AssessQueries.h"
#include "frmAssess.h"

#include <common/gridbind.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charging {

namespace {
// Grid column indexes for the last name, the OR number and the item, as listed in the header.
constexpr int kPatientCol = 2, kOrCol = 3, kItemCol = 4;
} // namespace

frmCashCommunication::frmCashCommunication()
    : Form(QStringLiteral("frmCashCommunication"), QStringLiteral("Paid Assessment")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmCashCommunication::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Paid Cash Assessment"));
    band->addWidget(Label6);
    root->addWidget(Shape2);
    auto* search = ui::make<QGroupBox>(this, QStringLiteral("fraSearch"), QStringLiteral("Search Patient"));
    auto* sl = new QHBoxLayout(search);
    txtSearch = ui::make<QLineEdit>(search, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(search, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    sl->addWidget(txtSearch, 1);
    sl->addWidget(cmdSearch);
    root->addWidget(search);
    auto* listing = ui::make<QGroupBox>(this, QStringLiteral("fraListing"), QStringLiteral("Listing"));
    auto* ll = new QVBoxLayout(listing);
    grdListing = ui::make<grid::FlexGrid>(listing, QStringLiteral("grdListing"));
    ll->addWidget(grdListing);
    root->addWidget(listing, 1);
    auto* cmds = new QHBoxLayout;
    cmdProcess = ui::make<QPushButton>(this, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmds->addStretch(1);
    cmds->addWidget(cmdProcess);
    cmds->addWidget(cmdClose);
    root->addLayout(cmds);
    resize(900, 480);
    setScheme({Shape2}, {Label6});

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // Enter in the search box runs the search, and a double-click on the list runs Process.
    ui::onEnter(txtSearch, [this] { action([this] { cmdSearch_Click(); }); });
    onClick(cmdProcess, [this] { cmdProcess_Click(); });
    connect(grdListing, &grid::FlexGrid::DblClick, this, [this] { action([this] { cmdProcess_Click(); }); });
    // Close writes the exit remark once more before the unload writes it.
    onClick(cmdClose, [this] {
        common::LogActivity(QStringLiteral("Exit Cash Communication Form;"));
        close();
    });
}

// The window's open and exit remarks end without the blank of the other
// windows' remarks.
void frmCashCommunication::Form_Load() { common::LogActivity(QStringLiteral("Open Cash Communication Form;")); }

void frmCashCommunication::Form_Unload() { common::LogActivity(QStringLiteral("Exit Cash Communication Form;")); }

void frmCashCommunication::Show() { ui::host().showModal(this); }

void frmCashCommunication::cmdSearch_Click() {
    // The search text is passed untrimmed, and the listing is limited to the session's current
    // revenue ID.
    const auto r = assess::CashCommunicationListing(session().CurrentRevenueID, txtSearch->text());
    // A search that finds nothing keeps the earlier list.
    if (r.isEmpty()) return;
    common::BindRecordset(*grdListing, r);
    // Each pair is a column and its width. Columns 7 to 9 get width zero and are collapsed. Column
    // 2 is not listed and keeps the width set by the binding. Pairs for columns beyond the bound
    // column count are skipped.
    static const int widths[][2] = {{0, 80}, {1, 3000}, {3, 2500}, {4, 500},   {5, 2000}, {6, 1000},
                                    {7, 0},  {8, 0},    {9, 0},    {10, 2000}, {11, 1000}};
    for (const auto& w : widths)
        if (w[0] < grdListing->Cols()) grdListing->setColWidth(w[0], w[1]);
}

void frmCashCommunication::cmdProcess_Click() {
    // Nothing happens unless OnDataRow accepts the grid, checked against the item column.
    if (!common::OnDataRow(*grdListing, kItemCol)) return;
    const int current = grdListing->Row();
    // orNumber_ is stored before the administrator check, so OrNumber() returns it even when the
    // check refuses.
    orNumber_ = platform::Trim(grdListing->TextMatrix(current, kOrCol));
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    common::LogActivity(QStringLiteral("Click Process; "));
    // Every item paid under the receipt, in list order: "|item|item".
    QString items;
    // Example: rows with OR numbers A1, B2 and A1 and items X, Y and Z, with the current row on
    // A1, give "|X|Z". The current row is included. A blank OR number gathers every row whose OR
    // cell is blank.
    for (int row = grdListing->FixedRows(); row < grdListing->Rows(); ++row)
        if (platform::Trim(grdListing->TextMatrix(row, kOrCol)) == orNumber_)
            items += QStringLiteral("|") + platform::Trim(grdListing->TextMatrix(row, kItemCol));
    frmAssess& assessment = frmAssess::instance();
    // The patient text comes from the current row's column 2.
    assessment.HandOverPaid(orNumber_, items, platform::Trim(grdListing->TextMatrix(current, kPatientCol)));
    assessment.Show();
}

} // namespace charging
