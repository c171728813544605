#include "frmSearchRadTech.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmSearchRadTech::frmSearchRadTech() { setObjectName(QStringLiteral("frmSearchRadTech")); }

void frmSearchRadTech::Form_Load() {
    setWindowTitle(QStringLiteral("Search Radiographer"));
    auto* root = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape1);
    lblTitle = new QLabel(QStringLiteral("Search Radiographer (Rad.Tech.)  "), Shape1);
    band->addWidget(lblTitle);
    lblIndicator = new QLabel(this);
    lblIndicator->setObjectName(QStringLiteral("lblIndicator"));
    lblIndicator->setVisible(false);
    root->addWidget(Shape1);
    auto* fraSearch = new QGroupBox(QStringLiteral("Search"), this);
    auto* row = new QHBoxLayout(fraSearch);
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* cmdSearch = new QPushButton(QStringLiteral("Search"), fraSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    row->addWidget(txtSearch, 1);
    row->addWidget(cmdSearch);
    root->addWidget(fraSearch);
    auto* fra = new QGroupBox(QStringLiteral("Records List"), this);
    auto* fl = new QVBoxLayout(fra);
    grdSelect = new grid::FlexGrid(fra);
    grdSelect->setObjectName(QStringLiteral("grdSelect"));
    grdSelect->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdSelect);
    root->addWidget(fra, 1);
    auto* buttons = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total Records Listed :  0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(lblTotal, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(520, 420);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { SearchRadTech(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(grdSelect, &grid::FlexGrid::DblClick, this, [this] { select(); });
    connect(grdSelect, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            select();
        }
    });
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            SearchRadTech();
        } else if (key == ui::vbKeyDown) {
            key = 0;
            grdSelect->setFocus();
        }
    });
}

QString frmSearchRadTech::SearchText() const { return txtSearch->text(); }

void frmSearchRadTech::setSearchText(const QString& text) {
    ApplyColorScheme(this, Shape1, lblTitle);
    txtSearch->setText(text);
    SearchRadTech();
}

void frmSearchRadTech::Show() { ui::host().showModal(this); }

void frmSearchRadTech::SearchRadTech() {
    try {
        const db::Recordset rs =
            Statement(QStringLiteral("Vizivedur..spRadio_SelectRadTech"), {platform::Trim(txtSearch->text())}).run();
        grdSelect->Clear();
        // No match empties the list, so that Select cannot pick a row of an
        // earlier search.
        if (rs.isEmpty()) {
            grdSelect->setRows(1);
            lblTotal->setText(QStringLiteral("Total Records Listed :  0"));
            return;
        }
        grdSelect->setFormatString(QStringLiteral(" | Code | Name "));
        Bind(*grdSelect, rs);
        grdSelect->setColWidth(0, 100);
        grdSelect->setColWidth(1, 1000);
        grdSelect->setColWidth(2, 3000);
        lblTotal->setText(QStringLiteral("Total Records Listed :  ") + QString::number(rs.rowCount()));
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
}

void frmSearchRadTech::select() {
    // Only a data row is a pick; an empty list writes nothing into the caller.
    if (!OnDataRow(*grdSelect) || grdSelect->Cols() < 3) return;
    const QString code = grdSelect->TextMatrix(grdSelect->Row(), 1);
    const QString name = grdSelect->TextMatrix(grdSelect->Row(), 2);
    const QString target = lblIndicator->text();
    const bool result = target == QLatin1String("frmResultEntry");
    const QString window = result ? QStringLiteral("frmResultEntry")
                                  : target == QLatin1String("frmFilmsReleased") ? QStringLiteral("frmFilmsReleased")
                                                                                : QStringLiteral("frmFilmInventory");
    // The receiving window is found by name among the open windows.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != window) continue;
        if (result) {
            if (auto* id = w->findChild<QLineEdit*>(QStringLiteral("txtRadTechID"))) id->setText(code);
            if (auto* nm = w->findChild<QLineEdit*>(QStringLiteral("txtRadTech"))) nm->setText(name);
        } else {
            if (auto* id = w->findChild<QLineEdit*>(QStringLiteral("txtRadCode"))) id->setText(code);
            if (auto* nm = w->findChild<QLabel*>(QStringLiteral("lblRadTech"))) nm->setText(name);
        }
        break;
    }
    accept();
}

} // namespace lookup
