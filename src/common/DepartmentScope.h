#pragma once
// A save that charges each line to its own section (unified sections) makes
// each line's section current in turn. DepartmentScope gives the session its
// department back afterwards, also when the save fails, so that the audit
// row, the printed forms and every later window belong to the department the
// user was working in.
//
// A section's set-up is read once a scope: the first switch to a section
// (the department the scope began in included, when the scope returns to
// it) reads it from the database, every later switch to it takes what was
// read. A save's set-up rows do not change while it runs, so lines that
// alternate between sections cost one reading a section. Given the
// sections a save's lines name (expect), all that a switch would read
// are read at once: the user's sections, their section numbers and their
// set-up rows, three statements however many sections there are, and one
// more for the departments of the codes that are no section (supplies):
// none is read while the save writes, which would make its held rows go.
#include <session/deptsetup.h>
#include <session/session.h>

#include <db/recordset.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <array>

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
    // The sections later switches will ask for: when one of them is not
    // current, they are all read now, before the save writes its rows.
    void expect(const QStringList& revenueIDs);
    // The department current when the scope began, current again now.
    void restore();
    const QString& start() const { return start_; }

private:
    // What making a section current sets in the session.
    struct Current {
        QString RevenueID, RevenueIDCopy, Gtype, DeptForm, SectionName, RefNumSuffix, RequestTableName, ResultTableName;
        int DeptSlot = 0;
        std::array<RevenueSection, 21> Sections;
        DeptSetupRow DeptSetup;
        bool DeptSetupLoaded = false;
    };
    static Current current();
    static void makeCurrent(const Current& c);

    // What one reading of the expected sections found.
    struct Expected {
        db::Recordset userSections;
        QHash<QString, int> gtypes; // by revenue code; a code that is no active section is missing
        QHash<QString, db::Recordset> setups; // by revenue code
        // The section numbers of the codes that are no section (a supply's,
        // a medicine's: their department's), by code; see SupplyMedsRevTypes.
        QHash<QString, int> supplyGtypes;
    };
    // Makes an expected section current from what was read; nullopt when it
    // must be read the usual way (not expected, or no active section).
    std::optional<bool> switchToExpected(const QString& revenueID);
    void readExpected();

    QString start_;
    QHash<QString, Current> read_; // by the revenue code asked for
    QStringList expected_;
    std::optional<Expected> expectedRead_;
};

} // namespace common
