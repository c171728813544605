#pragma once
// The session's set-up record (DeptSetup) bound to the columns of the set-up
// row (server/procedures/setuprow.h, the one definition of the row): which
// column fills which field, and whether the login loader reads it too.
#include <session/deptsetup.h>

#include <string_view>

namespace common {

struct DeptSetupField {
    std::string_view column; // a column of server::kSetupColumns
    // The field it fills: exactly one of the three is set.
    bool DeptSetupRow::*flag = nullptr;
    QString DeptSetupRow::*text = nullptr;
    int DeptSetupRow::*whole = nullptr;
    bool atLogin = true; // the login loader reads it too
};

// Every field of DeptSetup that a column of the row fills, in the order the
// standard loader reads them.
struct DeptSetupFieldList {
    const DeptSetupField* first;
    const DeptSetupField* last;
    const DeptSetupField* begin() const { return first; }
    const DeptSetupField* end() const { return last; }
};
DeptSetupFieldList DeptSetupFields();

} // namespace common
