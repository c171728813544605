/*
 * Shows one batch's exams in a pick list and collects the ones the user ticks. Show clears the
 * previous answer and the Select All box, then Search fills the grid through rows(), which asks
 * ExamsOfBatch for RequestNum within the session's current revenue ID, and formatList sizes the
 * columns. Each data row carries its tick twice: a picture in column 0 for the eye and "Y" in
 * column 5. selectClicked reads that flag and takes the request number from column 1.
 */
#include "frmSelectExam.h"

#include "LookupQueries.h"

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

frmSelectExam::frmSelectExam()
    : PickList(QStringLiteral("frmSelectExam"), QStringLiteral("List"),
               {.bandRow = false,
                .searchRow = false,
                .gridName = QStringLiteral("grdExams"),
                .gridFrame = QStringLiteral("Exams"),
                .closeName = QString(),
                .width = 640,
                .height = 380}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSelectExam::buildAboveList(QVBoxLayout* root) {
    auto* top = new QHBoxLayout;
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTransDate"), QStringLiteral("Transdate :")));
    txtTransDate = ui::make<QLineEdit>(this, QStringLiteral("txtTransDate"));
    top->addWidget(txtTransDate);
    top->addStretch(1);
    root->addLayout(top);
    // Only clicks below the heading rows toggle a row; a click on a heading leaves the marks
    // alone.
    on(&list(), &grid::FlexGrid::Click, [this] {
        if (list().MouseRow() >= list().FixedRows()) ToggleRow(list().Row());
    });
}

void frmSelectExam::buildButtonRow(QHBoxLayout* row) {
    chkAll = ui::make<QCheckBox>(this, QStringLiteral("chkAll"), QStringLiteral("&Select All"));
    row->insertWidget(0, chkAll);
    ui::onClick(chkAll, [this] {
        // Ticks or clears every data row to match the box. Show blocks the box's signals while
        // unchecking it, so that reset does not run this handler on rows about to be cleared.
        for (int r = 1; r < list().Rows(); ++r) tick(r, chkAll->isChecked());
    });
}

void frmSelectExam::Show() {
    requestNumbers_.clear();
    chkAll->blockSignals(true);
    chkAll->setChecked(false);
    chkAll->blockSignals(false);
    clearList();
    Search();
    ui::host().showModal(this);
}

frmSelectExam::Rows frmSelectExam::rows() { return ExamsOfBatch(RequestNum, session().CurrentRevenueID); }

void frmSelectExam::formatList() {
    // Width 0 hides column 1, the request number that selectClicked still reads; columns from 5 on
    // keep the grid's own width.
    static const int widths[5] = {350, 0, 900, 3500, 1000};
    for (int c = 0; c < 5 && c < list().Cols(); ++c) list().setColWidth(c, widths[c]);
}

void frmSelectExam::tick(int row, bool on) {
    // Rows outside the data range are ignored, as is any row of a grid too narrow to have the flag
    // column 5.
    if (row < 1 || row >= list().Rows() || list().Cols() < 6) return;
    list().setCellPicture(row, 0, on ? tickPicture() : QPixmap());
    list().setCellAlignment(row, 0, grid::flexAlignCenterCenter);
    list().setTextMatrix(row, 5, on ? QStringLiteral("Y") : QString());
}

void frmSelectExam::ToggleRow(int row) {
    if (row < 1 || row >= list().Rows() || list().Cols() < 6) return;
    // A row flips on its column-5 flag: anything but "Y", an empty cell included, becomes ticked;
    // then the whole row from column 1 to the last is selected, so the clicked row shows
    // highlighted.
    tick(row, list().TextMatrix(row, 5) != QLatin1String("Y"));
    list().setRow(row);
    list().setCol(1);
    list().setRowSel(row);
    list().setColSel(list().Cols() - 1);
}

// Select returns the ticked rows' request numbers, in the list's order.
void frmSelectExam::selectClicked() {
    QStringList numbers;
    for (int r = 1; r < list().Rows(); ++r)
        if (list().Cols() > 5 && platform::Trim(list().TextMatrix(r, 5)) == QLatin1String("Y"))
            numbers << platform::Trim(list().TextMatrix(r, 1));
    // Example: ticks on rows whose column 1 reads 101 and 104 give "101|104"; with no ticks the
    // answer is an empty string, still returned through accept().
    requestNumbers_ = numbers.join(QLatin1Char('|'));
    accept();
}

} // namespace lookup
