#include "frmSearch.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmSearch::frmSearch() { setObjectName(QStringLiteral("frmSearch")); }

void frmSearch::Form_Load() {
    setWindowTitle(QStringLiteral("Search List"));
    auto* root = new QVBoxLayout(this);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    lblSTitle = new QLabel(Shape2);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    QFont f = lblSTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblSTitle->setFont(f);
    lblHospital = new QLabel(Shape2);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    band->addWidget(lblSTitle, 1);
    band->addWidget(lblHospital);
    root->addWidget(Shape2);

    auto* searchRow = new QHBoxLayout;
    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    chkAutoSearch->setChecked(true);
    searchRow->addWidget(txtSearchStr, 1);
    searchRow->addWidget(chkAutoSearch);
    root->addLayout(searchRow);

    auto* tip = new QLabel(QStringLiteral("Help Tip: type a few letters; use the arrow keys to move in the list, "
                                          "Enter or a double click to select."),
                           this);
    tip->setObjectName(QStringLiteral("lblHelpTip"));
    tip->setWordWrap(true);
    root->addWidget(tip);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    auto* fl = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = new grid::FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdDispWindow);
    root->addWidget(fraDispWinFrame, 1);

    auto* bottom = new QHBoxLayout;
    lblTotalCap = new QLabel(QStringLiteral("Total Records:"), this);
    lblTotalCap->setObjectName(QStringLiteral("lblTotalCap"));
    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    cmdRegister = new QPushButton(QStringLiteral("Register New Patient"), this);
    cmdRegister->setObjectName(QStringLiteral("cmdRegister"));
    cmdRegister->setVisible(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    bottom->addWidget(lblTotalCap);
    bottom->addWidget(lblTotal);
    bottom->addStretch(1);
    bottom->addWidget(cmdRegister);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    root->addLayout(bottom);
    resize(640, 420);

    ui::setCancelButton(this, cmdCancel);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });

    UpperCaseTyping(txtSearchStr);
    ui::onKeyDown(txtSearchStr, [this](int& key, int) {
        if (key == ui::vbKeyDown) {
            key = 0;
            if (DataRows(*grdDispWindow) < 1) return;
            grdDispWindow->setRow(grdDispWindow->TopRow());
            grdDispWindow->setFocus();
        } else if (key == ui::vbKeyReturn) {
            key = 0;
            if (DataRows(*grdDispWindow) < 1) return;
            grdDispWindow->setRow(grdDispWindow->TopRow());
            select();
        } else if (key != ui::vbKeyShift && key != ui::vbKeyControl && key != ui::vbKeyMenu) {
            typed_ = true;
        }
    });
    connect(txtSearchStr, &QLineEdit::textChanged, this, [this] { searchTextChanged(); });

    connect(grdDispWindow, &grid::FlexGrid::RowColChange, this, [this] { gridCellChanged(); });
    connect(grdDispWindow, &grid::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled()) select();
    });
    connect(grdDispWindow, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            if (cmdSelect->isEnabled()) select();
        }
    });
}

void frmSearch::Show() {
    loadOpening();
    ui::host().showModal(this);
}

void frmSearch::loadOpening() {
    valid_ = false;
    resultCode_.clear();
    typed_ = false;
    ApplyColorScheme(this, Shape2, nullptr);
    lblHospital->setText(session().HospitalInfo.Company);
    lblSTitle->setText(SearchCaption);

    // The dialog's own changes of the search box never search.
    txtSearchStr->setText(Criteria);
    ExecuteSearch();

    for (int c = 1; c < grdDispWindow->Cols(); ++c) grdDispWindow->setCellFontBold(0, c, true);
    if (DataRows(*grdDispWindow) > 0 && grdDispWindow->Cols() > 1) {
        // Positioning the list shows the first row's column 1 in the search box.
        grdDispWindow->setRow(1);
        grdDispWindow->setCol(1);
        gridCellChanged();
    }
    grdDispWindow->setColWidth(0, 200);
    if (grdDispWindow->Cols() > 1)
        grdDispWindow->setColWidth(1, SearchCaption == QLatin1String("Resident Doctors") ? 1000 : 4150);
    if (grdDispWindow->Cols() > 2) grdDispWindow->setColWidth(2, 1500);
    cmdRegister->setVisible(false);
    txtSearchStr->setFocus();
    txtSearchStr->selectAll();
}

void frmSearch::ExecuteSearch() {
    try {
        const db::Recordset rs = Query.replaced(QStringLiteral("##"), Criteria).run();
        Bind(*grdDispWindow, rs);
    } catch (const db::Error& e) {
        // The previous list stays.
        ShowDbError(e.description());
    }
    const int rows = DataRows(*grdDispWindow);
    cmdSelect->setEnabled(rows > 0);
    lblTotal->setText(QString::number(rows));
}

void frmSearch::searchTextChanged() {
    if (!typed_) return;
    Criteria = txtSearchStr->text();
    ExecuteSearch();
    typed_ = false;
}

void frmSearch::gridCellChanged() {
    if (!OnDataRow(*grdDispWindow) || grdDispWindow->Cols() < 2) return;
    typed_ = false;  // showing the row's text is no search
    txtSearchStr->setText(grdDispWindow->TextMatrix(grdDispWindow->Row(), 1));
    txtSearchStr->selectAll();
}

void frmSearch::select() {
    if (!OnDataRow(*grdDispWindow) || grdDispWindow->Cols() < 3) return;
    resultCode_ = grdDispWindow->TextMatrix(grdDispWindow->Row(), 2);
    valid_ = true;
    accept();
}

} // namespace lookup
