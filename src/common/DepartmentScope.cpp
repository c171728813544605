#include "DepartmentScope.h"

#include "ModFunc_DeptSetup.h"
#include "StoredProcs.h"

namespace common {

DepartmentScope::DepartmentScope() : start_(session().CurrentRevenueID) {}

DepartmentScope::~DepartmentScope() {
    // A destructor never throws: a failure to switch back leaves the session
    // where it is (SelectDepartment reports its own refusals).
    try {
        restore();
    } catch (...) {}
}

DepartmentScope::Current DepartmentScope::current() {
    const Session& s = session();
    Current c;
    c.RevenueID = s.CurrentRevenueID;
    c.RevenueIDCopy = s.CurrentRevenueIDCopy;
    c.Gtype = s.CurrentGtype;
    c.DeptForm = s.CurrentDeptForm;
    c.SectionName = s.CurrentSectionName;
    c.RefNumSuffix = s.CurrentRefNumSuffix;
    c.RequestTableName = s.CurrentRequestTableName;
    c.ResultTableName = s.CurrentResultTableName;
    c.DeptSlot = s.CurrentDeptSlot;
    c.Sections = s.RevenueSections;
    c.DeptSetup = s.DeptSetup;
    c.DeptSetupLoaded = s.DeptSetupLoaded;
    return c;
}

void DepartmentScope::makeCurrent(const Current& c) {
    Session& s = session();
    s.CurrentRevenueID = c.RevenueID;
    s.CurrentRevenueIDCopy = c.RevenueIDCopy;
    s.CurrentGtype = c.Gtype;
    s.CurrentDeptForm = c.DeptForm;
    s.CurrentSectionName = c.SectionName;
    s.CurrentRefNumSuffix = c.RefNumSuffix;
    s.CurrentRequestTableName = c.RequestTableName;
    s.CurrentResultTableName = c.ResultTableName;
    s.CurrentDeptSlot = c.DeptSlot;
    s.RevenueSections = c.Sections;
    s.DeptSetup = c.DeptSetup;
    s.DeptSetupLoaded = c.DeptSetupLoaded;
}

bool DepartmentScope::switchTo(const QString& revenueID) {
    if (revenueID == session().CurrentRevenueID) return true;
    const auto known = read_.constFind(revenueID);
    if (known != read_.constEnd()) {
        makeCurrent(*known);
        return true;
    }
    if (!SelectDepartment(revenueID)) return false;
    LoadRadioSetup(session().CurrentRevenueID);
    read_.insert(revenueID, current());
    return true;
}

void DepartmentScope::restore() {
    if (!start_.isEmpty()) switchTo(start_);
}

} // namespace common
