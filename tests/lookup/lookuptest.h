#pragma once
// Helpers of the look-up tests: acting inside the modal pick windows.
#include <platform/grid/flexgrid.h>

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

namespace lt {

inline grid::FlexGrid* gridOf(QDialog* d, const char* name) {
    return d->findChild<grid::FlexGrid*>(QLatin1String(name));
}
inline QPushButton* button(QDialog* d, const char* name) { return d->findChild<QPushButton*>(QLatin1String(name)); }

// The first data row whose column `col` holds `text`, -1 when none.
inline int findRow(const grid::FlexGrid& g, int col, const QString& text) {
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, col) == text) return r;
    return -1;
}

// Column texts of the data rows.
inline QStringList column(const grid::FlexGrid& g, int col) {
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

} // namespace lt

#include <QAbstractItemModel>
#include <QTest>

namespace lt {

// A user's click (or double click) on a grid cell.
inline void clickCell(grid::FlexGrid* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
}
inline void doubleClickCell(grid::FlexGrid* g, int row, int col) {
    const QPoint p = g->visualRect(g->model()->index(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

} // namespace lt

namespace lt {
inline int DataRowsOf(const grid::FlexGrid* g) { return g->Rows() - g->FixedRows(); }
} // namespace lt

namespace lt {
// A user at a search's pick list (for ScriptedUiHost::onModal): notes that
// the list was shown and what its column 1 lists, then double-clicks the row
// whose column 1 is `pick`, or closes the list when `pick` is empty.
inline std::function<int(QDialog*)> pickFromList(QString pick, bool& shown, QStringList& listed) {
    return [pick, &shown, &listed](QDialog* d) {
        shown = true;
        grid::FlexGrid* g = gridOf(d, "grdTable");
        listed = column(*g, 1);
        if (pick.isEmpty()) d->reject();
        else doubleClickCell(g, findRow(*g, 1, pick), 1);
        return d->result();
    };
}
} // namespace lt
