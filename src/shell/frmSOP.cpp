#include "frmSOP.h"
#include "frmSOPDetails.h"
#include "ShellQueries.h"

#include <platform/kit.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void applyFormBackColor(QWidget* window, QWidget* band);  // frmSOPDetails.cpp

frmSOP::frmSOP() {
    setObjectName(QStringLiteral("frmSOP"));
    ui::setMessageTitle(this, QString::fromLatin1(ui::kMsgTitle));
    setWindowTitle(QStringLiteral("Search Standard Operating Procedure"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grid1 = new grid::FlexGrid(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(label, 0, 0);
    layout->addWidget(txtSearch, 0, 1);
    layout->addWidget(grid1, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 2, 0, 1, 2);
    resize(620, 420);
}

void frmSOP::Form_Load() {
    applyFormBackColor(this, nullptr);
    grid1->Clear();
    grid1->setRows(1);
    grid1->setCols(6);
    grid1->setFixedRows(1);
    grid1->setFixedCols(0);
    grid1->setFormatString(QStringLiteral(" |^SOP Title |^SOP Code "));
    grid1->setCols(6);
    const int widths[6] = {0, 6000, 1800, 0, 0, 0};
    for (int c = 0; c < 6; ++c) grid1->setColWidth(c, widths[c]);
    grid1->setColAlignment(1, grid::flexAlignLeftCenter);
    grid1->setColAlignment(2, grid::flexAlignLeftBottom);
    grid1->setSelectionMode(grid::flexSelectionByRow);

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { Load_SOP(); });
    ui::onKeyDown(txtSearch, [this](int& keyCode, int) {
        if (keyCode != 40) return;
        grid1->setFocus();
        if (grid1->Rows() > 1) grid1->setRow(1);
    });
    ui::connectGuarded(grid1, &grid::FlexGrid::DblClick, this, [this] { cmdSelect_Click(); });
    connect(grid1, &grid::FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode == 13) ui::guard(this, [this] { cmdSelect_Click(); });
    });
    ui::connectGuarded(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { closeForm(); });
    Load_SOP();
}

// The search text goes to the server as a bound value, apostrophes and all.
void frmSOP::Load_SOP() {
    department_ = session().CurrentRevenueIDCopy;
    search_ = txtSearch->text();
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] {
        const auto r = shell::SOPsOfSection(department_, search_);
        grid1->setRows(r.rowCount() + 1);
        for (int i = 1; i <= r.rowCount(); ++i) {
            const int row = i - 1;
            grid1->setTextMatrix(i, 1, r.textAt(row, QStringLiteral("SOPTitle")));
            grid1->setTextMatrix(i, 2, r.textAt(row, QStringLiteral("SOPCode")));
            grid1->setTextMatrix(i, 3, r.textAt(row, QStringLiteral("QPNumber")));
            grid1->setTextMatrix(i, 4, r.textAt(row, QStringLiteral("SOPDescription")));
            grid1->setTextMatrix(i, 5, r.textAt(row, QStringLiteral("Department")));
            grid1->setRow(i);
        }
    });
}

// With no procedure listed the current row is the heading: nothing to show.
void frmSOP::cmdSelect_Click() {
    const int row = grid1->Row();
    if (row < 1 || row >= grid1->Rows()) return;
    frmSOPDetails& d = frmSOPDetails::instance();
    d.txtSOPCode->setText(grid1->TextMatrix(row, 2));
    d.txtSOPNo->setText(grid1->TextMatrix(row, 3));
    d.txtTitle->setText(grid1->TextMatrix(row, 1));
    d.txtDescription->setPlainText(grid1->TextMatrix(row, 4));
    session().SOPCloseAll = false;
    ui::host().showModal(&d);
    if (session().SOPCloseAll) closeForm();
}

void frmSOP::closeForm() {
    done(QDialog::Rejected);
    Unload();
}
