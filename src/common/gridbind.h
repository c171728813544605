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

} // namespace common
