#pragma once
// The session state shared by all windows: the current user and its
// connection, the department context, the set-up row, the numbered settings,
// the hospital information and the user's rights. One object, reset as a
// whole at logout and by every test.
#include "deptsetup.h"
#include "hospitalinfo.h"
#include "rissettings.h"

#include <suite/clsCurrentUser.h>

#include <QString>
#include <array>
#include <memory>

// One slot of the user's revenue-section table (slots 1 to 20).
struct RevenueSection {
    QString RevenueID, Form, Gtype, SectionName, RefNumSuffix, RequestTableName, resultTableName;
};

struct Session {
    std::shared_ptr<suite::clsCurrentUser> CurrentUser;
    bool CreatingCurrentUser = false;

    // Department context.
    QString CurrentRevenueID, CurrentRevenueIDCopy, CurrentGtype, CurrentDeptForm,
        CurrentSectionName, CurrentRefNumSuffix, CurrentRequestTableName, CurrentResultTableName;
    int CurrentDeptSlot = 0;
    std::array<RevenueSection, 21> RevenueSections;  // slot 0 unused

    DeptSetupRow DeptSetup;
    RisSettingsRow RisSettings;
    HospitalInfoRow HospitalInfo;

    QString WindowsUser, DBServerName, UserEmployeeCode, LoginEmployeeCode;
    QString RequestFromList = QStringLiteral("0");
    bool DeptSetupLoaded = false;
};

Session& session();
// Resets every field (logout, tests) and drops the database connection of
// the free db:: functions.
void resetSession();
