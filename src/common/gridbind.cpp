/*
 * Loads the grid from the recordset's field names, row count and each value's text.
 */
#include "gridbind.h"

namespace common {

void BindRecordset(FlexGrid& grid, const db::Recordset& rs) {
    grid.Load(rs.fieldNames(), rs.rowCount(),
              [&rs](int row, int field) { return db::Recordset::textOf(rs.valueAt(row, field)); });
}

} // namespace common
