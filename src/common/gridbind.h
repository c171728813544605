#pragma once
// Binding a recordset to a grid: the recordset's field names become the
// headings (row 0, from column FixedCols on), its rows the grid's rows below
// the heading rows, every value as the windows read it (a null is empty
// text). An empty recordset leaves only the heading rows. Earlier texts and
// cell formats go; column widths of existing columns stay; the current cell
// moves to the first data cell without cell events.
#include <db/recordset.h>
#include <platform/grid/flexgrid.h>

namespace common {

void BindRecordset(FlexGrid& grid, const db::Recordset& rs);

// The grid's rows below its heading rows.
inline int DataRows(const FlexGrid& grid) { return grid.Rows() - grid.FixedRows(); }
// Whether the current row is a data row (the grid has one and the heading is
// not current) that holds column `readCol`, the last the caller reads: a
// pick list laid out only by a search has neither its rows nor its columns
// before the first search, and reading a cell it lacks is a grid error.
inline bool OnDataRow(const FlexGrid& grid, int readCol = 0) {
    return DataRows(grid) > 0 && grid.Row() >= grid.FixedRows() && grid.Cols() > readCol;
}

} // namespace common
