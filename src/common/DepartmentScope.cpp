/*
 * Snapshots the session's department at construction and switches sections for a save, caching
 * each section's session fields in read_ after its first switch. expect reads the sections still
 * to come in one batch; switchToExpected then makes one of them current from that batch. When
 * nothing was batched, switchTo falls back to SelectDepartment and LoadRadioSetup. The destructor
 * switches back to the starting department.
 */
#include "DepartmentScope.h"

#include "ModFunc_Dept.h"
#include "ModFunc_DeptSetup.h"
#include "StoredProcs.h"

#include <db/error.h>

namespace common {

// An empty starting code makes restore do nothing.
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
    // When the section is already current, nothing is read and nothing is cached.
    if (revenueID == session().CurrentRevenueID) return true;
    const auto known = read_.constFind(revenueID);
    // A repeated switch copies the cached snapshot back into the session: for lines A, B, A,
    // sections A and B are each read once and the third line reads nothing.
    if (known != read_.constEnd()) {
        makeCurrent(*known);
        return true;
    }
    if (const std::optional<bool> done = switchToExpected(revenueID)) {
        if (!*done) return false;
    } else {
        if (!SelectDepartment(revenueID)) return false;
        LoadRadioSetup(session().CurrentRevenueID);
    }
    // Cached under the code asked for, even when the section made current has another code.
    read_.insert(revenueID, current());
    return true;
}

void DepartmentScope::expect(const QStringList& revenueIDs) {
    bool another = false;
    for (const QString& code : revenueIDs) {
        if (code.isEmpty() || expected_.contains(code)) continue;
        expected_ << code;
        // Only a new code that differs from the current department triggers the batch read; a list
        // holding only the current code reads nothing.
        another = another || code != session().CurrentRevenueID;
    }
    if (another) readExpected();
}

void DepartmentScope::readExpected() {
    Expected e;
    try {
        e.userSections = ReadUserSections(false);
    } catch (const db::Error&) {
        // expectedRead_ stays empty, so switchToExpected returns nullopt and each switch falls
        // back to the usual path.
        return; // each switch reads the usual way, which says nothing either
    }
    SectionsRead sections = ReadSections(expected_);
    e.gtypes = std::move(sections.gtypes);
    e.setups = std::move(sections.setups);
    QStringList others;
    // Codes without an active section number are treated as supplies or medicines, and their
    // departments are looked up together.
    for (const QString& code : std::as_const(expected_))
        if (!e.gtypes.contains(code)) others << code;
    try {
        e.supplyGtypes = SupplyMedsRevTypes(others);
    } catch (const db::Error&) {
        // Each such switch looks its code up alone, and says what failed.
    }
    expectedRead_ = e;
}

std::optional<bool> DepartmentScope::switchToExpected(const QString& revenueID) {
    if (!expected_.contains(revenueID)) return std::nullopt;
    if (!expectedRead_) readExpected();
    // If the retried batch read above still found nothing, the caller reads the section the usual
    // way.
    if (!expectedRead_) return std::nullopt;
    int gtype = expectedRead_->gtypes.value(revenueID);
    if (gtype == 0) { // a supply or medicine code: its department's
        const auto known = expectedRead_->supplyGtypes.constFind(revenueID);
        gtype = known != expectedRead_->supplyGtypes.constEnd() ? *known : GetSupplyMedsRevType(revenueID);
    }
    if (!SelectDepartmentFrom(revenueID, expectedRead_->userSections, gtype)) return false;
    // The section made current is the user's of that number, whose code may
    // differ from the one asked for.
    const QString current = session().CurrentRevenueID;
    if (expectedRead_->setups.contains(current)) LoadRadioSetupFrom(expectedRead_->setups.value(current), current);
    else LoadRadioSetup(current);
    return true;
}

void DepartmentScope::restore() {
    if (!start_.isEmpty()) switchTo(start_);
}

} // namespace common
