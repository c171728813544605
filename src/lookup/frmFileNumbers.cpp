#include "frmFileNumbers.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmFileNumbers::frmFileNumbers() { setObjectName(QStringLiteral("frmFileNumbers")); }

void frmFileNumbers::Form_Load() {
    setWindowTitle(QStringLiteral("File Numbers Used"));
    auto* root = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("File Numbers Used"), Shape2);
    Label6->setObjectName(QStringLiteral("Label6"));
    band->addWidget(Label6);
    root->addWidget(Shape2);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Last Number Used:"), this), 0, 0);
    lblLastNumber = new QLabel(this);
    lblLastNumber->setObjectName(QStringLiteral("lblLastNumber"));
    form->addWidget(lblLastNumber, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Display Type:"), this), 1, 0);
    cmbDisplay = new QComboBox(this);
    cmbDisplay->setObjectName(QStringLiteral("cmbDisplay"));
    form->addWidget(cmbDisplay, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Search:"), this), 2, 0);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    form->addWidget(txtSearch, 2, 1);
    root->addLayout(form);

    grdTable = new grid::FlexGrid(this);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    root->addWidget(grdTable, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(720, 480);

    ui::setCancelButton(this, cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmbDisplay, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) displayChosen();
    });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            LoadFileNumbers();
        }
    });
}

void frmFileNumbers::Show() {
    ApplyColorScheme(nullptr, Shape2, Label6);
    try {
        const db::Recordset r = Statement(QStringLiteral("VIZIVEDUR..spRadio_LastFileNum"), {session().CurrentRevenueID}).run();
        lblLastNumber->setText(r.isEmpty() ? QString() : r.text(QStringLiteral("FileNum")));
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    loading_ = true;
    cmbDisplay->clear();
    cmbDisplay->addItems({QStringLiteral("Recent Issuance"), QStringLiteral("Sorted by File Number"),
                          QStringLiteral("Search by File Number"), QStringLiteral("Search by Patient")});
    cmbDisplay->setCurrentIndex(0);
    loading_ = false;
    displayChosen();
    ui::host().showModal(this);
}

void frmFileNumbers::displayChosen() {
    const int i = cmbDisplay->currentIndex();
    if (i <= 1) {
        txtSearch->setEnabled(false);
        LoadFileNumbers();
    } else {
        txtSearch->setEnabled(true);
        txtSearch->setFocus();
    }
}

void frmFileNumbers::LoadFileNumbers() {
    ui::host().setBusy(true);
    try {
        const db::Recordset rs = Statement(QStringLiteral("VIZIVEDUR..spRadio_ListFileNum"),
                                           {session().CurrentGtype, QString::number(cmbDisplay->currentIndex()), txtSearch->text()})
                                     .run();
        Bind(*grdTable, rs);
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    ui::host().setBusy(false);
    static const int widths[4] = {200, 1500, 1500, 5500};
    for (int c = 0; c < 4 && c < grdTable->Cols(); ++c) grdTable->setColWidth(c, widths[c]);
}

} // namespace lookup
