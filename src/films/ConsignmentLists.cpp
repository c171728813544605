/*
 * One form class serves two consignment lists, chosen by the cathLab flag that the two SharedForm
 * subclasses pass. The flag picks the form name and title, the second entry label, the queries and
 * the grid column widths. It also decides whether the entry boxes are cleared after an add. The
 * grid is rebuilt from the database on each load and after each successful add.
 */
#include "ConsignmentLists.h"

#include "FilmQueries.h"

#include <common/gridbind.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace films {

ConsignmentList::ConsignmentList(bool cathLab)
    : FilmForm(cathLab ? QStringLiteral("frmCathLabCon") : QStringLiteral("frmInvConsign"),
               cathLab ? QStringLiteral("Add Consignment Items") : QStringLiteral("Inventory Add Consignment"), {}, {}),
      cathLab_(cathLab) {
    // Their failures carry the program's title.
    setMessageTitle(QString::fromLatin1(ui::kAppTitle));
}

// Each list has its own shared instance, shown modally.
void frmInvConsign::Show() { ui::host().showModal(&instance()); }
void frmCathLabCon::Show() { ui::host().showModal(&instance()); }

void ConsignmentList::build() {
    auto* root = new QVBoxLayout(this);
    auto* entry = new QGridLayout;
    Text1 = ui::make<QLineEdit>(this, QStringLiteral("Text1"));
    Text2 = ui::make<QLineEdit>(this, QStringLiteral("Text2"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("ADD ITEM"));
    entry->addWidget(new QLabel(QStringLiteral("Item Code:"), this), 0, 0);
    entry->addWidget(Text1, 0, 1);
    entry->addWidget(new QLabel(cathLab_ ? QStringLiteral("Supplier:") : QStringLiteral("Description:"), this), 1, 0);
    entry->addWidget(Text2, 1, 1);
    entry->addWidget(cmdSave, 0, 2, 2, 1);
    root->addLayout(entry);
    root->addWidget(new QLabel(QStringLiteral("Inventory Consignment List:"), this));
    grdDetails = ui::make<grid::FlexGrid>(this, QStringLiteral("grdDetails"));
    grdDetails->setFixedCols(0);
    root->addWidget(grdDetails, 1);
    resize(cathLab_ ? 640 : 460, 480);
    onClick(cmdSave, [this] { cmdSave_Click(); });
}

void ConsignmentList::Form_Load() { LoadList(); }

void ConsignmentList::LoadList() {
    grdDetails->Clear();
    // The grid is cleared down to its header row first, so an empty recordset leaves only the
    // header.
    grdDetails->setRows(1);
    const db::Recordset r = cathLab_ ? CathLabConsignList() : ConsignList();
    if (!r.isEmpty()) common::BindRecordset(*grdDetails, r);
    if (cathLab_) setColWidths(*grdDetails, {2100, 3500, 3500});
    else setColWidths(*grdDetails, {2100, 3500});
}

void ConsignmentList::cmdSave_Click() {
    const QString code = Text1->text().trimmed();
    // A blank code is ignored silently, and a code already listed is refused before the
    // protected-action confirmation is asked.
    if (code.isEmpty()) return;
    if (cathLab_ ? CathLabItemExists(code) : ConsignItemExists(code)) {
        ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;
    // Only the cath-lab list upper-cases the second field and records the current employee code.
    if (cathLab_) AddCathLabItem(code, Text2->text().trimmed().toUpper(), session().currentEmployeeCode());
    else AddConsignItem(code, Text2->text().trimmed());
    ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation, QStringLiteral("Message"));
    LoadList();
    // Only the cath-lab form clears its boxes; the inventory form keeps the last code and
    // description on screen.
    if (cathLab_) {
        Text1->clear();
        Text2->clear();
    }
}

} // namespace films
