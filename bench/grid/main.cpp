// Grid benchmark: 20,000 rows x 30 columns.
//   bench_grid [rows]
// Prints the milliseconds of: building the recordset (not the grid's work),
// binding it to a shown grid and painting, appending the same rows one by
// one with AddItem (the work-list's way of filling), and sorting by a text
// column and by a numeric column through the heading-click sort.
#include <common/gridbind.h>
#include <common/modInputFilters.h>
#include <db/recordset.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

namespace {

db::Recordset makeRecordset(int rows, int cols) {
    QStringList fields;
    for (int c = 0; c < cols; ++c) fields << QStringLiteral("Field%1").arg(c);
    QList<QVariantList> data;
    data.reserve(rows);
    QRandomGenerator rng(42);
    for (int r = 0; r < rows; ++r) {
        QVariantList line;
        line.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            if (c == 1) line << QVariant(int(rng.bounded(100000)));
            else if (c == 2) line << QStringLiteral("PATIENT %1, NAME").arg(rng.bounded(1000000));
            else line << QStringLiteral("R%1C%2").arg(r).arg(c);
        }
        data << line;
    }
    return db::Recordset(fields, data);
}

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20000;
    const int cols = 30;
    ui::ScriptedUiHost host; // a sort failure would show a message: count it

    QElapsedTimer t;
    t.start();
    const db::Recordset rs = makeRecordset(rows, cols);
    std::printf("recordset %d x %d built:        %8.1f ms\n", rows, cols, ms(t));

    FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    app.processEvents();

    t.restart();
    common::BindRecordset(grid, rs);
    const double bind = ms(t);
    grid.repaint();
    std::printf("bind to grid:                   %8.1f ms (with paint %.1f ms)\n", bind, ms(t));

    FlexGrid added;
    added.resize(1200, 800);
    added.show();
    added.setCols(cols + 1);
    added.setRows(1);
    app.processEvents();
    t.restart();
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < cols; ++c) line += QLatin1Char('\t') + db::Recordset::textOf(rs.valueAt(r, c));
        added.AddItem(line);
    }
    added.repaint();
    std::printf("AddItem row by row (shown):     %8.1f ms\n", ms(t));

    // The work-list's way: the grid hidden while rows are appended.
    FlexGrid hidden;
    hidden.resize(1200, 800);
    hidden.setCols(cols + 1);
    hidden.setRows(1);
    QStringList lines;
    lines.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < cols; ++c) line += QLatin1Char('\t') + db::Recordset::textOf(rs.valueAt(r, c));
        lines << line;
    }
    t.restart();
    for (const QString& line : lines) hidden.AddItem(line);
    hidden.show();
    hidden.repaint();
    std::printf("AddItem into a hidden grid:     %8.1f ms (row texts prepared)\n", ms(t));

    t.restart();
    common::SortGridColumn(3, grid); // text column "PATIENT n, NAME"
    grid.repaint();
    std::printf("sort by a text column:          %8.1f ms\n", ms(t));
    t.restart();
    common::SortGridColumn(3, grid); // again: descending
    grid.repaint();
    std::printf("sort again (descending):        %8.1f ms\n", ms(t));
    t.restart();
    common::SortGridColumn(2, grid); // numbers
    grid.repaint();
    std::printf("sort by a numeric column:       %8.1f ms\n", ms(t));

    // Check the result so the figures stand for a real sort.
    bool ordered = true;
    for (int r = 2; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r - 1, 2).toInt() > grid.TextMatrix(r, 2).toInt()) ordered = false;
    std::printf("rows %d, sorted %s, messages %lld\n", grid.Rows() - 1, ordered ? "yes" : "NO",
                static_cast<long long>(host.shown.size()));
    return ordered && host.shown.isEmpty() ? 0 : 1;
}
