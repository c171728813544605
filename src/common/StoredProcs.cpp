/*
 * Sets the session's department context, the user's doctor record and the default radiologist, and
 * gives the statements of the pending-work polls. SelectDepartment reads the user's sections and
 * the revenue code's section number, then hands both to SelectDepartmentFrom. That function fills
 * the section slots and copies the matching slot into the session's Current fields. LoadUserDoctor
 * and SetUserDoctor both end in the same UserDoctor fields, which ClearUserDoctor empties.
 */
#include "StoredProcs.h"

#include "ModFunc_Dept.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

namespace common {

bool SelectDepartment(const QString& RevenueID) {
    db::Recordset userSections;
    try {
        // When the read fails, userSections stays empty, and the selection goes on with no
        // sections.
        userSections = ReadUserSections(false);
    } catch (const db::Error&) {
        // As LoadRevenueSections: nothing is reported, the slots stay empty.
    }
    int gtype = GetRevenuetype(RevenueID, true);
    // A code that GetRevenuetype gives no section number is tried again through
    // GetSupplyMedsRevType.
    if (gtype == 0) gtype = GetSupplyMedsRevType(RevenueID);
    return SelectDepartmentFrom(RevenueID, userSections, gtype);
}

bool SelectDepartmentFrom(const QString& RevenueID, const db::Recordset& userSections, int gtype) {
    Session& s = session();
    FillRevenueSections(userSections);
    const QString gtypeText = QString::number(gtype);
    const int slot = RevenueIndexIn(userSections, gtypeText, 1);
    s.CurrentDeptSlot = slot;
    // Returns false when there is no section number, after the slots have already been refilled.
    if (gtype == 0) return false;
    // Slots 1 to 20 are the only valid ones, because RevenueSections is indexed from 1.
    if (slot < 1 || slot > 20)
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Subscript out of range: the section of revenue code %1 is at position %2 "
                                       "of the department's sections; only 20 are kept.")
                            .arg(RevenueID)
                            .arg(slot));
    const RevenueSection& sec = s.RevenueSections[slot];
    // The slot's Gtype text must equal the number as text; for example, gtype 7 needs Gtype "7".
    if (sec.Gtype != gtypeText) {
        // The user has no section of that number: do not price or number the
        // item in an unrelated section.
        ui::MsgBox(QStringLiteral("Revenue code '") + RevenueID +
                       QStringLiteral("' belongs to a section that is not assigned to your account."),
                   ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
        return false;
    }
    // The context changes only here, after every check has passed; the revenue code goes into both
    // CurrentRevenueID and its copy.
    s.CurrentRevenueID = sec.RevenueID;
    s.CurrentGtype = sec.Gtype;
    s.CurrentDeptForm = sec.Form;
    s.CurrentSectionName = sec.SectionName;
    s.CurrentRevenueIDCopy = sec.RevenueID;
    s.CurrentRefNumSuffix = sec.RefNumSuffix;
    s.CurrentRequestTableName = sec.RequestTableName;
    s.CurrentResultTableName = sec.resultTableName;
    return true;
}

void ClearUserDoctor() {
    Session& s = session();
    s.UserDoctorID.clear();
    s.UserDoctorName.clear();
    s.UserIsRadiologist = false;
}

void LoadUserDoctor(QString& employeeCode) {
    Session& s = session();
    // A blank code is replaced by the current employee's code, and the caller sees it through the
    // reference.
    if (platform::Trim(employeeCode).isEmpty()) employeeCode = s.currentEmployeeCode();
    // When an employee has several doctor rows, the lowest DoctorID is taken; the flag is 1 only
    // for radiologist 'Y'.
    db::Recordset r =
        db::open(QStringLiteral("SELECT DoctorID, userid AS EmployeeID, "
                                "CASE WHEN COALESCE(radiologist, '') = 'Y' THEN 1 ELSE 0 END AS isRadiologist "
                                "FROM tbCoDoctor D WHERE userid = ? ORDER BY DoctorID LIMIT 1"),
                 {employeeCode});
    if (r.rowCount() != 1) {
        ClearUserDoctor(); // no doctor row: not a doctor and not a radiologist
        return;
    }
    const QString doctorID = r.text("DoctorID");
    // The display name comes from the server function, not from the row.
    const QString name = db::Recordset::textOf(db::callFunction(QStringLiteral("fn_GetDoctorsName"), {doctorID}));
    SetUserDoctor(doctorID, name, r.toInt("isRadiologist") == 1);
}

void SetUserDoctor(const QString& doctorID, const QString& name, bool radiologist) {
    // An empty code clears the whole record, whatever name and flag were passed.
    if (doctorID.isEmpty()) {
        ClearUserDoctor();
        return;
    }
    Session& s = session();
    s.UserDoctorID = doctorID;
    s.UserDoctorName = name;
    s.UserIsRadiologist = radiologist;
}

void LoadDefaultRadiologist() {
    Session& s = session();
    db::Recordset r =
        db::open(QStringLiteral("SELECT * FROM tbRadDefaultRadiologist WHERE RevenueID = ?"), {s.CurrentRevenueID});
    // With no row, the earlier default radiologist stays in the session.
    if (r.isEmpty()) return;
    s.DefaultRadiologistCode = r.text("Code");
    // The name parts are joined with single spaces, so a blank middle name leaves two spaces.
    s.DefaultRadiologistName = r.text("FirstName") + " " + r.text("MiddleName") + " " + r.text("LastName");
}

db::Recordset PendingCall::run() const { return db::call(procedure, args); }

PendingCall GetCheckPendingSQL() {
    const Session& s = session();
    // Unified sections check every section with no arguments; otherwise only the current revenue
    // code is checked.
    if (s.DeptSetup.UnifiedSections) return {QStringLiteral("spRadio_CheckPending_AllSecs"), {}};
    return {QStringLiteral("spRadio_CheckPending"), {s.CurrentRevenueID}};
}

QString GetPendingNurseRequestsSQL() {
    // Adds the outpatient and inpatient counts into one TotalRequests row.
    return QStringLiteral("SELECT SUM(TotalRequests) AS TotalRequests FROM ("
                          " SELECT COUNT(DISTINCT Nurse.ReferenceNum) AS TotalRequests"
                          " FROM tbNurseLogbook Nurse INNER JOIN tbOutPatient Patient ON Nurse.IdNum = Patient.IdNum"
                          " WHERE Nurse.RevenueID IN (SELECT RevenueID FROM tbVizivedurRevenues WHERE Active = '1')"
                          " AND COALESCE(Nurse.PackageID, '') <> '' AND Nurse.RequestPrintDate IS NULL"
                          " UNION ALL"
                          " SELECT COUNT(DISTINCT Nurse.ReferenceNum) AS TotalRequests"
                          " FROM tbNurseLogbook Nurse INNER JOIN tbPatient Patient ON Nurse.IdNum = Patient.IdNum"
                          " WHERE Nurse.RevenueID IN (SELECT RevenueID FROM tbVizivedurRevenues WHERE Active = '1')"
                          " AND COALESCE(Nurse.PackageID, '') <> '' AND Nurse.RequestPrintDate IS NULL"
                          ") Requests");
}

} // namespace common
