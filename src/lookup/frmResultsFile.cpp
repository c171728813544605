/*
 * Lists one patient's results, chosen by HospNum, the session's current revenue ID and RadCode,
 * which the opener sets before Show. The dialog has no search row. Show puts PatientName in the
 * label and searches at once before showing modally. formatList hides columns and colours each row
 * by the status in column 11. A pick stores column 1 as ResultCode and sets Valid.
 */
#include "frmResultsFile.h"

#include "LookupQueries.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmResultsFile::frmResultsFile()
    : PickList(QStringLiteral("frmResultsFile"), QStringLiteral("Results File"),
               {.title = QStringLiteral("Patient`s Master File "),
                .titleName = QStringLiteral("lblBand"),
                .searchRow = false,
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("Exam List"),
                .width = 900,
                .height = 460}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmResultsFile::buildAboveList(QVBoxLayout* root) {
    lblPatientName = ui::make<QLabel>(this, QStringLiteral("lblPatientName"), QStringLiteral("Patient's Name"));
    root->addWidget(lblPatientName);
}

void frmResultsFile::Show() {
    lblPatientName->setText(PatientName);
    applyScheme();
    // Reset on every showing; only pick sets it true again.
    valid_ = false;
    Search();
    ui::host().showModal(this);
}

frmResultsFile::Rows frmResultsFile::rows() { return ResultFileRows(HospNum, session().CurrentRevenueID, RadCode); }

void frmResultsFile::formatList() {
    const bool ultra = session().CurrentDeptForm == QLatin1String("ULTRA");
    for (int c = 0; c < list().Cols(); ++c) {
        int w = c == 0 ? 200 : -1;
        // For ULTRA department forms, columns 6 and 7 get zero width. Column 11 holds the status,
        // which only colours rows, so it always gets zero width.
        if ((c == 6 || c == 7) && ultra) w = 0;
        if (c == 11) w = 0;
        list().setColWidth(c, w);
    }
    colourRows();
}

void frmResultsFile::colourRows() {
    // Column 11 must exist, so the grid needs at least 12 columns.
    if (list().Cols() <= 11) return;
    for (int r = 1; r < list().Rows(); ++r) {
        // A status that does not read as a number gives no colour.
        const QString t = platform::Trim(list().TextMatrix(r, 11));
        if (!platform::IsNumeric(t)) continue;
        const double v = platform::Val(t);
        QColor back, fore;
        // 1 gives light orange, 2 gives orange, and 3 or more gives black with white text. Any
        // other number, such as 0, negative values or 2.5, leaves the row as it is.
        if (v == 1) back = QColor(255, 224, 192);
        else if (v == 2) back = QColor(255, 128, 0);
        else if (v >= 3) {
            back = Qt::black;
            fore = Qt::white;
        } else continue;
        // Starts after the fixed columns, so row headers keep their look. The text colour changes
        // only for black rows.
        for (int c = list().FixedCols(); c < list().Cols(); ++c) {
            list().setCellBackColor(r, c, back);
            if (fore.isValid()) list().setCellForeColor(r, c, fore);
        }
    }
}

void frmResultsFile::pick(int r) {
    resultCode_ = list().TextMatrix(r, 1);
    valid_ = true;
    accept();
}

void frmResultsFile::closeList() {
    valid_ = false;
    reject();
}

} // namespace lookup
