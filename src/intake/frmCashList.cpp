/*
 * Lists paid cash items of the session's current group in a grid, searchable by patient name, and
 * lets the user pick one row. The pick is stored in handed_ with its name and receipt and the
 * dialog accepted; Open reads them after the modal loop, unloads the list, and only then opens the
 * cash patient window, so the two are never open together.
 */
#include "frmCashList.h"

#include "CashPatientQueries.h"
#include "frmCashPatient.h"

#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace intake {

frmCashList::frmCashList() : Form(QStringLiteral("frmCashList"), QStringLiteral("List of Cash Patient")) {
    setUnloadOnClose(true);
}

void frmCashList::Open() {
    if (isLoaded()) instance().unloadForm();
    frmCashList& w = instance();
    ui::host().showModal(&w);
    QString name, receipt;
    bool handed = false;
    // The handed values are read while the window is still loaded, before unloadForm.
    if (isLoaded()) {
        handed = instance().handed_;
        name = instance().handedName_;
        receipt = instance().handedReceipt_;
        instance().unloadForm();
    }
    if (handed) frmCashPatient::Open(name, receipt);
}

void frmCashList::build() {
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    root->addLayout(search);
    grdResult = ui::make<grid::FlexGrid>(this, QStringLiteral("grdResult"));
    grdResult->setMinimumSize(720, 260);
    root->addWidget(grdResult, 1);
    auto* bottom = new QHBoxLayout;
    Label3 = ui::make<QLabel>(this, QStringLiteral("Label3"),
                              QStringLiteral("Double-click on the patient you want to process."));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    ui::setCancelButton(this, cmdClose);
    bottom->addWidget(Label3);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);

    ui::upperCaseTyping(txtSearch);
    // Enter searches and the Down arrow moves into the grid, so the list can be worked from the
    // keyboard.
    ui::onEnter(txtSearch, [this] { action([this] { cmdSearch_Click(); }); });
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == Qt::Key_Down) grdResult->setFocus();
    });
    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    connect(grdResult, &grid::FlexGrid::DblClick, this, [this] { action([this] { grdResult_DblClick(); }); });
    ui::onEnter(grdResult, [this] { action([this] { grdResult_DblClick(); }); });
    onClick(cmdClose, [this] { unloadForm(); });
}

void frmCashList::Form_Load() {
    common::LogActivity(QStringLiteral("Open Cash List Form;"));
    // The design's captions until a list with rows is shown.
    grdResult->setCols(6);
    grdResult->setRows(2);
    grdResult->setFixedRows(1);
    grdResult->setFixedCols(1);
    grdResult->setFormatString(QStringLiteral(" |O.R. Number|Patient Name|Item ID|Item Description|Amount"));
    // The opening list uses an empty name; it is bound only when it has rows, so an empty result
    // keeps the captions set above.
    const db::Recordset r = CashList(session().CurrentGtype, QString());
    if (!r.isEmpty()) common::BindRecordset(*grdResult, r);
}

void frmCashList::Form_Unload() { common::LogActivity(QStringLiteral("Exit Cash List Form;")); }

// The grid shows what the search found, also nothing; a search that finds
// nothing says so.
void frmCashList::cmdSearch_Click() {
    // The trimmed name goes both to the query and to the message, e.g. a search for ABC that finds
    // nothing says "No paid cash patient ABC to process."
    const QString name = platform::Trim(txtSearch->text());
    const db::Recordset r = CashList(session().CurrentGtype, name);
    common::BindRecordset(*grdResult, r);
    if (!r.isEmpty()) return;
    ui::MsgBox(name.isEmpty() ? QStringLiteral("No paid cash patient to process.")
                              : QStringLiteral("No paid cash patient %1 to process.").arg(name),
               ui::vbInformation, windowTitle());
}

void frmCashList::grdResult_DblClick() {
    const int row = grdResult->Row();
    const bool onRow = common::OnDataRow(*grdResult);
    // Column 2 holds the patient name and column 1 the receipt, as in the format string; off a
    // data row both are empty but the hand-over still happens.
    handedName_ = onRow ? grdResult->TextMatrix(row, 2) : QString();
    handedReceipt_ = onRow ? grdResult->TextMatrix(row, 1) : QString();
    handed_ = true;
    // Accepting ends the modal show, returning control to Open.
    done(QDialog::Accepted);
}

} // namespace intake
