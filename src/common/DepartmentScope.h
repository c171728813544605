#pragma once
// A save that charges each line to its own section (unified sections) makes
// each line's section current in turn. DepartmentScope gives the session its
// department back afterwards, also when the save fails, so that the audit
// row, the printed forms and every later window belong to the department the
// user was working in.
#include <QString>

namespace common {

class DepartmentScope {
public:
    DepartmentScope();
    ~DepartmentScope();
    DepartmentScope(const DepartmentScope&) = delete;
    DepartmentScope& operator=(const DepartmentScope&) = delete;

    // Makes the section current (with its set-up row) unless it already is;
    // false when the section is refused (SelectDepartment has said why).
    bool switchTo(const QString& revenueID);
    // The department current when the scope began, current again now.
    void restore();
    const QString& start() const { return start_; }

private:
    QString start_;
};

} // namespace common
