#include "frmSelectExam.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

namespace {
QPixmap tickPicture() {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 128, 0), 2));
    g.drawPolyline(QPolygon({QPoint(2, 7), QPoint(6, 11), QPoint(12, 3)}));
    return p;
}
} // namespace

frmSelectExam::frmSelectExam() { setObjectName(QStringLiteral("frmSelectExam")); }

void frmSelectExam::Form_Load() {
    setWindowTitle(QStringLiteral("List"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Transdate :"), this));
    txtTransDate = new QLineEdit(this);
    txtTransDate->setObjectName(QStringLiteral("txtTransDate"));
    top->addWidget(txtTransDate);
    top->addStretch(1);
    root->addLayout(top);
    grdExams = new grid::FlexGrid(this);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setSelectionMode(grid::flexSelectionByRow);
    root->addWidget(grdExams, 1);
    auto* bottom = new QHBoxLayout;
    chkAll = new QCheckBox(QStringLiteral("&Select All"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    bottom->addWidget(chkAll);
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect);
    root->addLayout(bottom);
    resize(640, 380);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(grdExams, &grid::FlexGrid::Click, this, [this] {
        if (grdExams->MouseRow() >= grdExams->FixedRows()) ToggleRow(grdExams->Row());
    });
    ui::onClick(chkAll, [this] {
        for (int r = 1; r < grdExams->Rows(); ++r) tick(r, chkAll->isChecked());
    });
}

void frmSelectExam::Show() {
    requestNumbers_.clear();
    chkAll->blockSignals(true);
    chkAll->setChecked(false);
    chkAll->blockSignals(false);
    grdExams->setRows(1);
    try {
        const db::Recordset rs = Statement(QStringLiteral("VIZIVEDUR..spRadio_GetPatientExamsbyBatch"),
                                           {platform::Trim(RequestNum), session().CurrentRevenueID})
                                     .run();
        grdExams->Clear();
        if (!rs.isEmpty()) {
            Bind(*grdExams, rs);
            static const int widths[5] = {350, 0, 900, 3500, 1000};
            for (int c = 0; c < 5 && c < grdExams->Cols(); ++c) grdExams->setColWidth(c, widths[c]);
        }
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        grdExams->setRows(1);
    }
    ui::host().showModal(this);
}

void frmSelectExam::tick(int row, bool on) {
    if (row < 1 || row >= grdExams->Rows() || grdExams->Cols() < 6) return;
    grdExams->setCellPicture(row, 0, on ? tickPicture() : QPixmap());
    grdExams->setCellAlignment(row, 0, grid::flexAlignCenterCenter);
    grdExams->setTextMatrix(row, 5, on ? QStringLiteral("Y") : QString());
}

void frmSelectExam::ToggleRow(int row) {
    if (row < 1 || row >= grdExams->Rows() || grdExams->Cols() < 6) return;
    tick(row, grdExams->TextMatrix(row, 5) != QLatin1String("Y"));
    grdExams->setRow(row);
    grdExams->setCol(1);
    grdExams->setRowSel(row);
    grdExams->setColSel(grdExams->Cols() - 1);
}

void frmSelectExam::select() {
    QStringList numbers;
    for (int r = 1; r < grdExams->Rows(); ++r)
        if (grdExams->Cols() > 5 && platform::Trim(grdExams->TextMatrix(r, 5)) == QLatin1String("Y"))
            numbers << platform::Trim(grdExams->TextMatrix(r, 1));
    requestNumbers_ = numbers.join(QLatin1Char('|'));
    accept();
}

} // namespace lookup
