#include "DepartmentScope.h"

#include "ModFunc_DeptSetup.h"
#include "StoredProcs.h"

#include <session/session.h>

namespace common {

DepartmentScope::DepartmentScope() : start_(session().CurrentRevenueID) {}

DepartmentScope::~DepartmentScope() {
    // A destructor never throws: a failure to switch back leaves the session
    // where it is (SelectDepartment reports its own refusals).
    try {
        restore();
    } catch (...) {}
}

bool DepartmentScope::switchTo(const QString& revenueID) {
    if (revenueID == session().CurrentRevenueID) return true;
    if (!SelectDepartment(revenueID)) return false;
    LoadRadioSetup(session().CurrentRevenueID);
    return true;
}

void DepartmentScope::restore() {
    if (!start_.isEmpty()) switchTo(start_);
}

} // namespace common
