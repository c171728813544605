#include "frmResultsFile.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmResultsFile::frmResultsFile() { setObjectName(QStringLiteral("frmResultsFile")); }

void frmResultsFile::Form_Load() {
    setWindowTitle(QStringLiteral("Results File"));
    auto* root = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape1);
    lblBand = new QLabel(QStringLiteral("Patient`s Master File "), Shape1);
    band->addWidget(lblBand);
    root->addWidget(Shape1);
    lblPatientName = new QLabel(QStringLiteral("Patient's Name"), this);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    root->addWidget(lblPatientName);
    auto* fra = new QGroupBox(QStringLiteral("Exam List"), this);
    auto* fl = new QVBoxLayout(fra);
    grdTable = new grid::FlexGrid(fra);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdTable);
    root->addWidget(fra, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(900, 460);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    connect(grdTable, &grid::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled()) select();
    });
    connect(grdTable, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            if (cmdSelect->isEnabled()) select();
        }
    });
}

void frmResultsFile::Show() {
    lblPatientName->setText(PatientName);
    ApplyColorScheme(this, Shape1, lblBand);
    valid_ = false;
    grdTable->setRows(1);
    try {
        const db::Recordset rs = Statement(QStringLiteral("VIZIVEDUR..spRadio_ResultFile"),
                                           {HospNum, session().CurrentRevenueID, RadCode})
                                     .run();
        Bind(*grdTable, rs);
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        grdTable->setRows(1);
    }
    const bool ultra = session().CurrentDeptForm == QLatin1String("ULTRA");
    for (int c = 0; c < grdTable->Cols(); ++c) {
        int w = c == 0 ? 200 : -1;
        if ((c == 6 || c == 7) && ultra) w = 0;
        if (c == 11) w = 0;
        grdTable->setColWidth(c, w);
    }
    cmdSelect->setEnabled(DataRows(*grdTable) > 0);
    colourRows();
    ui::host().showModal(this);
}

void frmResultsFile::colourRows() {
    if (grdTable->Cols() <= 11) return;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        // A status that does not read as a number gives no colour.
        const QString t = platform::Trim(grdTable->TextMatrix(r, 11));
        if (!platform::IsNumeric(t)) continue;
        const double v = platform::Val(t);
        QColor back, fore;
        if (v == 1) back = QColor(255, 224, 192);
        else if (v == 2) back = QColor(255, 128, 0);
        else if (v >= 3) {
            back = Qt::black;
            fore = Qt::white;
        } else continue;
        for (int c = grdTable->FixedCols(); c < grdTable->Cols(); ++c) {
            grdTable->setCellBackColor(r, c, back);
            if (fore.isValid()) grdTable->setCellForeColor(r, c, fore);
        }
    }
}

void frmResultsFile::select() {
    if (!OnDataRow(*grdTable)) return;
    resultCode_ = grdTable->TextMatrix(grdTable->Row(), 1);
    valid_ = true;
    accept();
}

} // namespace lookup
