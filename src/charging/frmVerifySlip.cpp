/*
 * Looks a charge slip up by its number and binds the saved rows to the grid. build lays out the
 * band, the hidden section options, the number box, the grid and the buttons, and wires Enter to
 * the search and Esc to the reset. Form_Load shows the section options only when the set-up
 * unifies sections, and choosing one makes that section the session's current department with its
 * set-up loaded.
 */
#include "frmVerifySlip.h"

#include "AssessQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace charging {

frmVerifySlip::frmVerifySlip() : Form(QStringLiteral("frmVerifySlip"), QStringLiteral("Charge Slip Verification")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    // Closing unloads the window, so each Show loads it anew with an empty grid.
    setUnloadOnClose(true);
}

void frmVerifySlip::build() {
    auto* root = new QVBoxLayout(this);
    auto* band = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    band->setAutoFillBackground(true);
    auto* bl = new QHBoxLayout(band);
    auto* title = ui::make<QLabel>(band, QStringLiteral("Label6"), QStringLiteral("Charge Slip Verification     "));
    bl->addWidget(title);
    root->addWidget(band);
    auto* sections = new QHBoxLayout;
    addDepartmentOptions(this, sections, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    root->addLayout(sections);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Charge Slip #")));
    txtRefNum = ui::make<QLineEdit>(this, QStringLiteral("txtRefNum"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    row->addWidget(txtRefNum, 1);
    row->addWidget(cmdSearch);
    root->addLayout(row);
    grdSlip = ui::make<grid::FlexGrid>(this, QStringLiteral("grdSlip"));
    grdSlip->setMinimumHeight(200);
    root->addWidget(grdSlip, 1);
    auto* cmds = new QHBoxLayout;
    cmdReset = ui::make<QPushButton>(this, QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmds->addStretch(1);
    cmds->addWidget(cmdReset);
    cmds->addWidget(cmdClose);
    root->addLayout(cmds);
    resize(760, 360);
    setScheme({band}, {title});

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // Enter and Esc in the number box go through action, so a failing search or reset is reported
    // instead of escaping the key handler.
    ui::onEnter(txtRefNum, [this] { action([this] { cmdSearch_Click(); }); });
    ui::onEscape(txtRefNum, [this] { action([this] { cmdReset_Click(); }); });
    onClick(cmdReset, [this] { cmdReset_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
}

void frmVerifySlip::Show() { ui::host().showModal(this); }

void frmVerifySlip::Form_Load() {
    // Without unified sections the options made in build() stay hidden and the current department
    // is left alone.
    if (!session().DeptSetup.UnifiedSections) return;
    const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
    if (index >= 1) {
        optDepartment[index]->setChecked(true);
        optDepartment_Click(index);
    }
}

// The chosen section and its set-up become the program's current ones; the
// verification itself carries no section.
void frmVerifySlip::optDepartment_Click(int index) {
    // A refused section leaves the current set-up as it was; the set-up is loaded only after the
    // switch succeeded.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
}

// Esc resets the dialog instead of closing it.
void frmVerifySlip::keyPressEvent(QKeyEvent* e) {
    // Escape is taken here before the base class sees it, so that key never rejects or closes the
    // dialog.
    if (e->key() == Qt::Key_Escape) {
        action([this] { cmdReset_Click(); });
        return;
    }
    Form::keyPressEvent(e);
}

void frmVerifySlip::cmdSearch_Click() {
    // An empty number sends no query; the focus goes back to the box.
    if (txtRefNum->text().isEmpty()) {
        txtRefNum->setFocus();
        return;
    }
    const auto r = assess::VerifySlip(txtRefNum->text());
    if (r.isEmpty()) {
        // When no rows come back, the grid is emptied down to one row before the message, so an
        // earlier slip's rows do not stay beside it.
        grdSlip->Clear();
        grdSlip->setRows(1);
        ui::MsgBox(QStringLiteral("Charge Slip # ") + txtRefNum->text() + QStringLiteral(" does not exists."),
                   ui::vbExclamation);
        return;
    }
    common::BindRecordset(*grdSlip, r);
    static const int widths[] = {300, 1000, 1000, 3000, 1000, 1000, 1000};
    // Bounded by the grid's column count too, so a result with fewer than seven columns gets no
    // widths past its last column.
    for (int c = 0; c < 7 && c < grdSlip->Cols(); ++c) grdSlip->setColWidth(c, widths[c]);
}

void frmVerifySlip::cmdReset_Click() {
    grdSlip->Clear();
    grdSlip->setRows(1);
    txtRefNum->clear();
    txtRefNum->setFocus();
}

} // namespace charging
