#pragma once
// The session state shared by all windows: the current user and its
// connection, the department context, the set-up row, the numbered settings,
// the hospital information and the user's rights. One object, reset as a
// whole at logout and by every test.
#include "deptsetup.h"
#include "hospitalinfo.h"
#include "rissettings.h"
#include "shellstate.h"

#include <suite/clsCurrentUser.h>
#include <suite/clsDrug.h>

#include <QDateTime>
#include <QString>
#include <array>
#include <memory>

// One slot of the user's revenue-section table (slots 1 to 20).
struct RevenueSection {
    QString RevenueID, Form, Gtype, SectionName, RefNumSuffix, RequestTableName, resultTableName;
};

struct Session : SessionShellFields {
    std::shared_ptr<suite::clsCurrentUser> CurrentUser;
    // The logged-in user's employee code; empty before login.
    QString currentEmployeeCode() const { return CurrentUser ? CurrentUser->employeecode() : QString(); }
    // The employee a save or an audit row names: with the department's LoginID
    // on, the one who confirmed the action; else the logged-in user.
    QString actingEmployeeCode() const;
    // The same for an action that confirmed an employee itself (an override,
    // a fingerprint, a password): with LoginID on the employee it confirmed;
    // the logged-in user when LoginID is off or nobody was confirmed in the
    // action (never an override left over from an earlier action).
    QString actingEmployeeCode(const QString& confirmedInAction) const;
    bool CreatingCurrentUser = false;

    // Department context.
    QString CurrentRevenueID, CurrentRevenueIDCopy, CurrentGtype, CurrentDeptForm, CurrentSectionName,
        CurrentRefNumSuffix, CurrentRequestTableName, CurrentResultTableName;
    int CurrentDeptSlot = 0;
    // The department of the item a charging window is entering.
    QString CurrentItemDept;
    std::array<RevenueSection, 21> RevenueSections; // slot 0 unused
    // Every section of tbVizivedurRevenues (RevenueID, Form, Gtype,
    // SectionName) in RevenueID order, read once a session by the first
    // window that needs it (sections change only in set-up); AllSectionsRead
    // is false until then.
    QList<RevenueSection> AllSections;
    bool AllSectionsRead = false;

    DeptSetupRow DeptSetup;
    RisSettingsRow RisSettings;
    HospitalInfoRow HospitalInfo;

    // The login-session row of the activity log (tbVizivedur_UserLogin):
    // its sequence and the employee it was opened for; empty when none is open.
    QString LogSequence, LogSequenceEmployee;

    // The logged-in user's doctor record and the section's default radiologist.
    QString UserDoctorID, UserDoctorName;
    bool UserIsRadiologist = false;
    QString DefaultRadiologistCode, DefaultRadiologistName;

    // Rate basis of the department last asked for by LoadDeptMarkUp.
    QString DeptCashBasis;
    // Gates the foundation-patient check; nothing turns it on.
    bool VerbenaCheckOn = false;

    // The drug-information library object and the stock look-ups.
    std::shared_ptr<suite::clsDrug> DrugInfo;
    bool InventorySwitch89 = false;
    double LastOnHand = 0;

    // Charge-slip numbers: the raw counter last read and the last number per section.
    QString LastSlipCounter, CTSlipNum, XRSlipNum, ULSlipNum, MRISlipNum, MammoSlipNum, OBULSlipNum, NucSlipNum;

    // The server's clock as last read by LoadServerDate.
    QDateTime ServerDateTime;
    // The employee confirmed by the last administrator or password confirmation.
    QString VerifiedEmployeeID;

    QString WindowsUser, DBServerName, UserEmployeeCode, LoginEmployeeCode;
    QString RequestFromList = QStringLiteral("0");
    bool DeptSetupLoaded = false;
    // The ward request whose slip is being printed (set by the nurse-request window).
    QString NurseRequestNum;
    // The patient type of the request window loaded last: "INPATIENT" after the in-patient window's load.
    QString PatientType;
};

Session& session();
// Resets every field (logout, tests) and drops the database connection of
// the free db:: functions.
void resetSession();
