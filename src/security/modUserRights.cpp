/*
 * Turns an employee's stored rights codes into enabled, visible or captioned controls in three
 * named windows, and into Right flags on the session. Windows register themselves by name, and
 * controls are then found by object name. A lookup against an unregistered or destroyed window
 * does nothing. ReadUserRights reads tbRadioUserRights under a row lock and rewrites the
 * employee's tbRadioDumpUserRights rows. ApplyUserRights then calls ResetUserRights and grants
 * each code, so the outcome depends only on the codes read, not on an earlier user's grants.
 */
#include "modUserRights.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <platform/processstate.h>

namespace security {

namespace {

struct RightsWindowsTag;
// One table is shared by the whole process under its own tag. Its QPointer entries turn null when
// a window is destroyed, so a later lookup returns null instead of a dangling pointer.
QHash<QString, QPointer<QObject>>& windows() {
    return platform::processWide<QHash<QString, QPointer<QObject>>, RightsWindowsTag>();
}

QObject* window(const QString& name) { return windows().value(name).data(); }

QObject* control(const QString& windowName, const QString& name) {
    QObject* w = window(windowName);
    if (!w) return nullptr;
    // An action is preferred over a widget with the same object name.
    if (auto* a = w->findChild<QAction*>(name)) return a;
    return w->findChild<QWidget*>(name);
}

void setEnabled(const QString& win, const QString& name, bool on) {
    QObject* c = control(win, name);
    // A null or unknown control is ignored, so a missing name is silently skipped.
    if (auto* a = qobject_cast<QAction*>(c)) a->setEnabled(on);
    else if (auto* w = qobject_cast<QWidget*>(c)) w->setEnabled(on);
}

void setVisible(const QString& win, const QString& name, bool on) {
    QObject* c = control(win, name);
    if (auto* a = qobject_cast<QAction*>(c)) a->setVisible(on);
    else if (auto* w = qobject_cast<QWidget*>(c)) w->setVisible(on);
}

void setCaption(const QString& win, const QString& name, const QString& text) {
    QObject* c = control(win, name);
    // Only buttons, labels and actions take a caption; other controls are left unchanged.
    if (auto* b = qobject_cast<QAbstractButton*>(c)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(c)) l->setText(text);
    else if (auto* a = qobject_cast<QAction*>(c)) a->setText(text);
}

// The windows must register under these names for grant and ResetUserRights to reach them.
const QString kMain = QStringLiteral("frmMain");
const QString kReports = QStringLiteral("frmReportBrowser");
const QString kSpell = QStringLiteral("frmSpellCheckWord");

void enableMain(std::initializer_list<const char*> names) {
    for (const char* n : names) setEnabled(kMain, QString::fromLatin1(n), true);
}
void enableIn(const QString& win, std::initializer_list<const char*> names) {
    for (const char* n : names) setEnabled(win, QString::fromLatin1(n), true);
}

// Grants one right's commands and flags.
void grant(const QString& code) {
    Session& s = session();
    const int right = code.toInt();
    // The code must be the exact text of its number. "01" converts to 1 but prints as "1", and
    // "1a" fails to convert and gives 0. Neither matches, so both are ignored.
    if (QString::number(right) != code) return; // "01", "1a": not a rights code
    switch (right) {
    case 1:
        // Rights 1, 2, 3 and 28 do nothing unless the unit has Charging access. Right 4 likewise
        // needs ResultEntry access.
        if (s.UnitAccess.Charging) {
            setCaption(kMain, QStringLiteral("cmdMain_1"), QStringLiteral("Request"));
            enableMain({"cmdMain_1", "btnAssessment", "mnuAssessment", "mnuPaidAssessment"});
        }
        break;
    case 2:
        if (s.UnitAccess.Charging) enableMain({"cmdCharge", "mnuOutPatient", "mnuCashList"});
        break;
    case 3:
        if (s.UnitAccess.Charging) enableMain({"btnInRequest", "mnuInPatient"});
        break;
    case 4:
        if (s.UnitAccess.ResultEntry) {
            setCaption(kMain, QStringLiteral("cmdMain_0"), QStringLiteral("Results"));
            enableMain({"cmdMain_0", "mnuResultEntry"});
        }
        break;
    // Flag-only rights set a session flag and touch no control here.
    case 6: s.Right06 = true; break;
    case 7: enableMain({"btnBorrow", "btnBorrowedFilmsStatus"}); break;
    case 9: enableIn(kReports, {"btnMenu1_1", "mnuCen", "mnuCenSec", "mnuCensusDaily"}); break;
    case 10:
        enableIn(kReports, {"btnMenu1_0", "btnMenu1_2", "cmdRadReport_0", "cmdRadReport_2", "cmdRadReport_3",
                            "cmdRadReport_4", "cmdRadReport_5", "cmdRadReport_7", "cmdRadReport_11"});
        break;
    case 11: enableMain({"btnFilms"}); break;
    case 12: enableMain({"btnExam"}); break;
    case 13: enableMain({"btnInterpretation"}); break;
    case 14:
    // Rights 14 and 34 enable the same button.
    case 34: enableMain({"btnDefault"}); break;
    case 15: enableMain({"btnCancellation", "mnuRequestCancellation"}); break;
    case 16: enableMain({"btnAdjust"}); break;
    case 17: enableMain({"btnWaste"}); break;
    case 18: enableMain({"cmdWalkInUpdate"}); break;
    case 19: enableMain({"cmdDuplicate", "mnuRequestForm"}); break;
    case 20: enableMain({"cmdSlip"}); break;
    case 21: enableMain({"cmdLedger", "mnuPatientLedger"}); break;
    case 22: enableMain({"cmdFileNumbers"}); break;
    case 23: enableMain({"cmdCensus"}); break;
    case 24: enableMain({"cmdUserlogs"}); break;
    case 25:
        s.Right25 = true;
        enableMain({"cmdPendingReq", "mnuPendingRequest"});
        break;
    case 26: enableMain({"btnPHRequest", "mnuPharmacyRequest"}); break;
    case 27: enableMain({"btnCSRequest", "mnuCSRRequest"}); break;
    case 28:
        if (s.UnitAccess.Charging) enableMain({"cmdReceivableEntry"});
        break;
    case 29: enableMain({"btnAssessmentStatus"}); break;
    case 30: enableMain({"btnRequestStatus", "btnRequestStat"}); break;
    case 31: enableIn(kReports, {"btnMenu1_3"}); break;
    case 32: enableMain({"cmdAppointment", "mnuAppointmentList", "mnuNewAppointment"}); break;
    case 33: enableMain({"mnuTat"}); break;
    case 35: enableMain({"mnuCancelResult"}); break;
    case 36: s.Right36 = true; break;
    case 37:
        // The request-form list's only opener: shown to the users who may print.
        setVisible(kMain, QStringLiteral("lblRequest"), true);
        enableMain({"lblRequest"});
        break;
    case 38: s.Right38 = true; break;
    case 39: s.Right39 = true; break;
    case 40: enableMain({"cmdPrepaid"}); break;
    case 41: s.Right41 = true; break;
    case 42: enableMain({"btnDischargePatient"}); break;
    case 43:
        // With setting 6 on, the button and its label are shown under the caption "Manual
        // Posting". With it off, both are hidden. The button is enabled in either case.
        if (s.RisSettings.Setting06) {
            setCaption(kMain, QStringLiteral("Label1_11"), QStringLiteral("Manual Posting"));
            setVisible(kMain, QStringLiteral("btnRequestEntry"), true);
            setVisible(kMain, QStringLiteral("Label1_11"), true);
        } else {
            setVisible(kMain, QStringLiteral("btnRequestEntry"), false);
            setVisible(kMain, QStringLiteral("Label1_11"), false);
        }
        enableMain({"btnRequestEntry"});
        break;
    case 44: s.Right44 = true; break;
    case 45: enableMain({"DoctorPF", "cmdPF", "DoctorPFReport"}); break;
    case 46:
        enableMain({"inv", "cmdInventory"});
        s.Right46 = true;
        break;
    case 47: enableMain({"cmbModifyRP"}); break;
    case 48: enableMain({"cmbCathAdd"}); break;
    case 49: enableIn(kReports, {"btnMenu1_4"}); break;
    case 50:
        enableIn(kSpell, {"cmdAdd", "cmdOptions"});
        s.Right50 = true;
        break;
    case 51:
        // Right 51 shows cmbDp only where the site rule allows it. Otherwise cmbDp stays hidden,
        // as ResetUserRights left it.
        if (siteRules().departmentChoiceByRight) setVisible(kMain, QStringLiteral("cmbDp"), true);
        break;
    default: break;
    }
}

} // namespace

// Registering under a name already in use replaces the earlier window.
void registerRightsWindow(const QString& windowName, QObject* window) { windows().insert(windowName, window); }

QString GetUserSection(const QString& EmployeeID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT * FROM tbRadioUserRights WHERE EmployeeID = ?"), {platform::Trim(EmployeeID)});
    // Returns empty text when the employee has no rights row. The code is trimmed before the
    // query, and unlike ReadUserRights no lock is taken.
    return r.isEmpty() ? QString() : r.text("RadioSectionID");
}

void ResetUserRights() {
    Session& s = session();
    // Main window: the section buttons lose their captions.
    for (const char* n : {"cmdMain_0", "cmdMain_1"}) {
        setEnabled(kMain, QString::fromLatin1(n), false);
        setCaption(kMain, QString::fromLatin1(n), QString());
    }
    for (const char* n : {"btnAssessment",
                          "btnInRequest",
                          "btnBorrow",
                          "cmdCharge",
                          "btnFilms",
                          "btnExam",
                          "btnInterpretation",
                          "btnDefault",
                          "btnCancellation",
                          "btnAdjust",
                          "btnWaste",
                          "btnAssessmentStatus",
                          "btnRequestStatus",
                          "btnRequestStat",
                          "cmdPrepaid",
                          "cmdWalkInUpdate",
                          "cmdDuplicate",
                          "cmdSlip",
                          "cmdLedger",
                          "cmdFileNumbers",
                          "cmdCensus",
                          "cmdPendingReq",
                          "btnPHRequest",
                          "btnCSRequest",
                          "cmdReceivableEntry",
                          "btnBorrowedFilmsStatus",
                          "mnuPendingRequest",
                          "mnuTat",
                          "mnuCancelResult",
                          "mnuAssessment",
                          "mnuPaidAssessment",
                          "mnuOutPatient",
                          "mnuCashList",
                          "mnuInPatient",
                          "mnuPharmacyRequest",
                          "mnuCSRRequest",
                          "mnuResultEntry",
                          "mnuRequestCancellation",
                          "mnuRequestForm",
                          "mnuPatientLedger",
                          "cmdAppointment",
                          "mnuAppointmentList",
                          "mnuNewAppointment",
                          "cmdUserlogs",
                          "lblRequest",
                          "btnDischargePatient",
                          "DoctorPF",
                          "cmdPF",
                          "inv",
                          "cmdInventory",
                          "cmbModifyRP",
                          "cmbCathAdd"})
        setEnabled(kMain, QString::fromLatin1(n), false);
    // lblRequest is hidden as well as disabled, because right 37 is the only one that shows it
    // again.
    setVisible(kMain, QStringLiteral("lblRequest"), false);
    // "Doctor PF Report" stays as it is: it is reached only through "Professional
    // Fee", disabled above. The manual posting is withdrawn where setting 6
    // shows it; where the setting is off right 43 keeps it hidden.
    if (s.RisSettings.Setting06) setEnabled(kMain, QStringLiteral("btnRequestEntry"), false);
    // cmbDp is hidden for every user, and only right 51 under the site rule shows it again.
    setVisible(kMain, QStringLiteral("cmbDp"), false);

    // Report window.
    for (const char* n : {"btnMenu1_0", "btnMenu1_1", "btnMenu1_2", "btnMenu1_3", "btnMenu1_4", "cmdRadReport_0",
                          "cmdRadReport_2", "cmdRadReport_3", "cmdRadReport_4", "cmdRadReport_5", "cmdRadReport_7",
                          "cmdRadReport_11", "mnuCen", "mnuCenSec", "mnuCensusDaily", "mnuTopDoctorsHMO"})
        setEnabled(kReports, QString::fromLatin1(n), false);
    // Both controls lose their caption and are hidden. grant only ever enables report-window
    // controls and never makes them visible.
    for (const char* n : {"cmdRadReport_6", "cmdRadReport_11"}) {
        setCaption(kReports, QString::fromLatin1(n), QString());
        setVisible(kReports, QString::fromLatin1(n), false);
    }

    // Spelling window.
    setEnabled(kSpell, QStringLiteral("cmdAdd"), false);
    setEnabled(kSpell, QStringLiteral("cmdOptions"), false);

    // Every flag set by grant or ApplyUserRights is cleared here. Applying rights for another user
    // therefore leaves none of the previous user's flags behind.
    s.Right01 = s.Right06 = s.Right25 = s.Right36 = s.Right38 = s.Right39 = s.Right41 = s.Right44 = s.Right46 =
        s.Right50 = false;
}

// Log-in variant: a database error is reported under the caller's title and becomes an empty
// result. The caller then stops the log-in instead of handling an exception.
std::optional<UserRights> ReadLogInRights(const QString& EmployeeID, const QString& title) {
    try {
        return ReadUserRights(EmployeeID);
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("The log-in cannot go on without the user's rights. ") + e.description(),
                   ui::vbCritical, title);
        return std::nullopt;
    }
}

UserRights ReadUserRights(const QString& EmployeeID) {
    const QString e = platform::Trim(EmployeeID);
    db::Connection& c = db::connection();
    UserRights rights;
    try {
        db::Transaction t(c, {}, db::Connection::workRowsWaitSeconds());
        // The rights row stays locked until the rows are written: a second
        // log-in of the employee waits here, then replaces what this one wrote.
        const db::Recordset r = c.open(QStringLiteral("SELECT RadioSectionID, EmployeeRights FROM tbRadioUserRights "
                                                      "WHERE EmployeeID = ?") +
                                           c.dialect().lockRowsClause(),
                                       {e});
        // The dump rows are deleted even when the employee has no rights row, which leaves no dump
        // rows for that employee.
        c.execute(QStringLiteral("DELETE FROM tbRadioDumpUserRights WHERE EmployeeID = ?"), {e});
        // One row per code as stored, written together in one statement.
        db::SaveScope rows(c);
        if (!r.isEmpty()) {
            rights.sections = r.text("RadioSectionID");
            // "|1| 4||12" splits into "1", " 4" and "12". The dump table gets these pieces
            // untrimmed, while rights.codes gets 1, 4 and 12. A piece made only of blanks is
            // written to the dump table but left out of codes.
            for (const QString& code : r.text("EmployeeRights").split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                c.appendRow(QStringLiteral("INSERT INTO tbRadioDumpUserRights (EmployeeID, RightsID) VALUES (?, ?)"),
                            {e, code});
                const QString trimmed = platform::Trim(code);
                if (!trimmed.isEmpty()) rights.codes << trimmed;
            }
        }
        // Nothing counts unless commit is reached, and an exception before it leaves the
        // transaction uncommitted.
        t.commit();
    } catch (const db::Error& err) {
        // A lock conflict is re-thrown with the kRightsHeld text and the failing statement. Every
        // other database error passes through unchanged.
        if (err.kind() == db::Error::Conflict)
            throw db::Error(db::Error::Conflict, QString::fromLatin1(kRightsHeld), err.statement());
        throw;
    }
    return rights;
}

// This has the same side effects as a log-in read: it takes the row lock and rewrites the dump
// rows.
QStringList SavedUserRights(const QString& EmployeeID) { return ReadUserRights(EmployeeID).codes; }

void ApplyUserRights(const UserRights& rights) {
    Session& s = session();
    // The reset comes first so that controls and flags for rights not in the list end up off.
    ResetUserRights();
    s.UserSectionID = rights.sections;
    for (const QString& code : rights.codes) {
        grant(code);
        // Right01 is set only by the exact code "1"; grant itself sets no flag for right 1.
        if (code == QLatin1String("1")) s.Right01 = true;
    }
}

void ApplyUserRights() {
    Session& s = session();
    try {
        // With no current user, an empty code is read. If reading throws, the message is shown and
        // ResetUserRights never runs, so the controls keep their previous state.
        ApplyUserRights(ReadUserRights(s.CurrentUser ? s.CurrentUser->employeecode() : QString()));
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
    }
}

} // namespace security
