/*
 * Keeps the logged-in user's revenue sections in session().RevenueSections slots 1 to 20. It maps
 * Gtype values and revenue codes to section numbers and slot positions, and fills window option
 * buttons from the slots. Loading and index look-ups share userSectionsSql, so slot positions and
 * RevenueIndexIn positions refer to the same rows. SupplyMedsRevTypes keeps its results per user
 * object and drops them when the session's user changes.
 */
#include "ModFunc_Dept.h"

#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QAbstractButton>

namespace common {

namespace {

// Copies seven columns of the record set's current row into one slot.
void fillSlot(RevenueSection& slot, const db::Recordset& r) {
    slot.RevenueID = r.text("RevenueID");
    slot.Form = r.text("Form");
    slot.Gtype = r.text("Gtype");
    slot.SectionName = r.text("SectionName");
    slot.RefNumSuffix = r.text("RefNumSuffix");
    slot.RequestTableName = r.text("RequestTableName");
    slot.resultTableName = r.text("resultTableName");
}
} // namespace

// The single placeholder is the employee code, bound by ReadUserSections.
QString userSectionsSql(bool ActiveOnly) {
    // One order for both readers of the user's sections.
    return QStringLiteral("SELECT DISTINCT a.* FROM tbVizivedurRevenues a "
                          "LEFT OUTER JOIN tbPasswordMain b ON a.DeptNum = b.OriginalDepartment ") +
           (ActiveOnly ? QStringLiteral("WHERE a.Active = '1' AND b.EmployeeID = ? ")
                       : QStringLiteral("WHERE b.EmployeeID = ? ")) +
           QStringLiteral("ORDER BY a.RevenueID");
}

db::Recordset ReadUserSections(bool ActiveOnly) {
    return db::open(userSectionsSql(ActiveOnly), {session().currentEmployeeCode()});
}

void FillRevenueSections(const db::Recordset& userSections) {
    auto& sections = session().RevenueSections;
    // Slots are cleared first, so a shorter list leaves no stale entries; slot 0 is never written.
    for (int i = 1; i <= 20; ++i) sections[i] = RevenueSection{};
    try {
        if (!userSections.isEmpty()) {
            db::Recordset r = userSections;
            r.moveFirst();
            // Rows past the twentieth are ignored.
            for (int i = 1; i <= 20 && !r.eof(); ++i, r.moveNext()) fillSlot(sections[i], r);
            return;
        }
        // This fallback runs only when the user has no sections, and only its first row is used.
        db::Recordset all = db::open(QStringLiteral("SELECT DISTINCT * FROM tbVizivedurRevenues ORDER BY RevenueID"));
        if (!all.isEmpty()) {
            fillSlot(sections[1], all);
            sections[1].SectionName += QStringLiteral(" - [Default Department]");
        }
    } catch (const db::Error&) {
        // Nothing is reported; the sections read so far stay.
    }
}

void LoadRevenueSections(bool ActiveOnly) {
    db::Recordset rows;
    try {
        rows = ReadUserSections(ActiveOnly);
    } catch (const db::Error&) {
        // Nothing is reported; the slots stay empty.
        for (int i = 1; i <= 20; ++i) session().RevenueSections[i] = RevenueSection{};
        return;
    }
    FillRevenueSections(rows);
}

int RevenueIndexIn(const db::Recordset& userSections, const QString& Gtype, int noMatch) {
    int result = noMatch;
    // The loop does not stop at a match, so the last match wins. With matches at rows 0 and 2 the
    // result is 3.
    for (int row = 0; row < userSections.rowCount(); ++row)
        if (userSections.textAt(row, QStringLiteral("Gtype")) == Gtype) result = row + 1;
    return result;
}

int GetRevenuetype(const QString& RevenueID, bool ActiveOnly) {
    int result = 0;
    try {
        db::Recordset r = db::open(QStringLiteral("SELECT DISTINCT * FROM tbVizivedurRevenues ") +
                                       (ActiveOnly ? QStringLiteral("WHERE Active = '1' AND RevenueID = ?")
                                                   : QStringLiteral("WHERE RevenueID = ?")),
                                   {RevenueID});
        // An unconvertible Gtype is caught below like a query error, and the result is 0.
        if (!r.isEmpty()) result = platform::CInt(r.text("Gtype"));
    } catch (const std::exception&) {
        ui::MsgBox(QStringLiteral("There was a problem loading sub. (ModFunc.GetRevenuetype)"));
    }
    return result;
}

int GetSupplyMedsRevType(const QString& RevenueID) {
    int result = 0;
    try {
        db::Recordset r =
            db::open(QStringLiteral("SELECT DISTINCT DepartmentCode FROM tbCoRevenueCode r "
                                    "WHERE r.risactive = '1' AND r.RecordStatus = 'A' AND r.revenueid = ?"),
                     {RevenueID});
        // Several DepartmentCode rows may come back; only the first is used.
        if (r.isEmpty()) {
            ui::MsgBox(QStringLiteral("There is no assigned DepartmentCode for revenue '") + RevenueID +
                       QStringLiteral("' at build."));
            return 0;
        }
        const QString dept = r.text("DepartmentCode");
        if (dept.isEmpty()) return 0;
        // The department code is looked up as a revenue code among the active sections.
        db::Recordset s = db::open(QStringLiteral("SELECT DISTINCT * FROM tbVizivedurRevenues "
                                                  "WHERE Active = '1' AND RevenueID = ?"),
                                   {dept});
        if (!s.isEmpty()) result = platform::CInt(s.text("Gtype"));
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) ") + e.description(),
                   ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
    } catch (const platform::ConversionError& e) {
        ui::MsgBox(QStringLiteral("There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) ") + e.description(),
                   ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
    }
    return result;
}

namespace {
// The section numbers SupplyMedsRevTypes found, for the session of one
// logged-in user: a log-out or a second login makes another user object,
// and what was kept goes with the one it was kept for.
struct SupplyTypesRead {
    // Only the user object's identity is held; the weak pointer does not keep it alive.
    std::weak_ptr<const void> user;
    QHash<QString, int> byCode;
};
SupplyTypesRead& supplyTypesRead() {
    static SupplyTypesRead read;
    return read;
}
} // namespace

QHash<QString, int> SupplyMedsRevTypes(const QStringList& RevenueIDs) {
    QHash<QString, int> result;
    const std::shared_ptr<const void> user = session().CurrentUser;
    SupplyTypesRead& kept = supplyTypesRead();
    // Two owner_before tests in both directions detect a different user object. A missing or
    // expired user also resets the results kept.
    if (!user || kept.user.owner_before(user) || user.owner_before(kept.user) || kept.user.expired()) {
        kept.byCode.clear();
        kept.user = user;
    }
    QStringList unread;
    for (const QString& code : RevenueIDs) {
        const auto known = kept.byCode.constFind(code);
        // Duplicate input codes are queried once.
        if (known != kept.byCode.constEnd()) result.insert(code, *known);
        else if (!unread.contains(code)) unread << code;
    }
    // When every code is already known, no statement runs.
    if (unread.isEmpty()) return result;
    db::Params codes;
    const db::Recordset r =
        db::open(QStringLiteral("SELECT c.revenueid AS Code, c.DepartmentCode, v.Gtype FROM tbCoRevenueCode c "
                                "LEFT JOIN tbVizivedurRevenues v ON v.Active = '1' AND v.RevenueID = c.DepartmentCode "
                                "WHERE c.risactive = '1' AND c.RecordStatus = 'A' AND c.revenueid IN (%1)")
                     .arg(db::bindList(unread, codes)),
                 codes);
    const auto keep = [&](const QString& code, int gtype) {
        result.insert(code, gtype);
        // Without a logged-in user nothing is kept across calls.
        if (user) kept.byCode.insert(code, gtype);
    };
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString code = r.textAt(i, QStringLiteral("Code"));
        // A code joined to several department rows keeps only its first row.
        if (result.contains(code)) continue; // the first department, as the one-code look-up takes
        const QString gtype = r.textAt(i, QStringLiteral("Gtype"));
        if (r.textAt(i, QStringLiteral("DepartmentCode")).isEmpty() || gtype.isEmpty()) {
            // A code with no department, or whose department is not an active section, maps to 0.
            // That 0 is kept like any other value.
            keep(code, 0);
            continue;
        }
        try {
            // A code whose Gtype does not convert is neither returned nor kept, so each later call
            // queries it again.
            keep(code, platform::CInt(gtype));
        } catch (const platform::ConversionError&) {
            // Left out: the one-code look-up says what is wrong with it.
        }
    }
    return result;
}

namespace {
// Position of the section among the user's sections; `noMatch` when none has that Gtype.
int revenueIndex(const QString& Gtype, bool ActiveOnly, int noMatch) {
    try {
        // Each call re-reads the user's sections from the database.
        return RevenueIndexIn(ReadUserSections(ActiveOnly), Gtype, noMatch);
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    }
    return noMatch;
}
} // namespace

// With no match the result is 1, the first slot.
int GetRevenueIndex(const QString& Gtype, bool ActiveOnly) { return revenueIndex(Gtype, ActiveOnly, 1); }

// With no match the result is 0, so nothing is pre-selected.
int DepartmentOptionOf(const QString& Gtype) { return revenueIndex(Gtype, true, 0); }

int ShowDepartmentOptions(int last, const std::function<QAbstractButton*(int)>& option) {
    const Session& s = session();
    LoadRevenueSections(true);
    int shown = 0;
    // Options stop at `last` and at the end of the slot array.
    for (int i = 1; i <= last && i < int(s.RevenueSections.size()); ++i) {
        const RevenueSection& slot = s.RevenueSections[size_t(i)];
        // The first empty slot ends the list; later slots are not shown.
        if (platform::Trim(slot.RevenueID).isEmpty()) break;
        QAbstractButton* b = option(i);
        b->setText(slot.RevenueID);
        ui::setTag(b, slot.RevenueID);
        b->setToolTip(slot.SectionName);
        b->show();
        shown = i;
    }
    const int index = DepartmentOptionOf(s.CurrentGtype);
    // When the current section's position is past the options shown, 0 is returned. For example,
    // position 5 with 3 options shown gives 0.
    return index <= shown ? index : 0;
}

QStringList SectionRights(const QString& userSectionID) {
    QStringList rights;
    // For "|xr| CT|" the result is XR, CT; blank segments are dropped.
    for (const QString& code : userSectionID.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (!platform::Trim(code).isEmpty()) rights << platform::Trim(code).toUpper();
    return rights;
}

namespace {
bool holdsSection(const QStringList& rights, const RevenueSection& slot) {
    // An empty rights list holds every section.
    return rights.isEmpty() || rights.contains(platform::Trim(slot.RevenueID).toUpper());
}
} // namespace

int UserStartSlot(const QString& userSectionID) {
    const Session& s = session();
    const QStringList rights = SectionRights(userSectionID);
    for (int i = 1; i < int(s.RevenueSections.size()); ++i) {
        const RevenueSection& slot = s.RevenueSections[size_t(i)];
        if (platform::Trim(slot.RevenueID).isEmpty()) break;
        // The first held slot is returned, in slot order.
        if (holdsSection(rights, slot)) return i;
    }
    // Slot 1 is the fallback both when no slot is filled and when no slot is held.
    return 1;
}

int ShowUserSectionOptions(int last, const std::function<QAbstractButton*(int)>& option) {
    const Session& s = session();
    LoadRevenueSections(true);
    const QStringList rights = SectionRights(s.UserSectionID);
    int shown = 0, current = 0;
    // Options are numbered only over the held sections, so option numbers can differ from slot
    // numbers.
    for (int i = 1; i < int(s.RevenueSections.size()) && shown < last; ++i) {
        const RevenueSection& slot = s.RevenueSections[size_t(i)];
        if (platform::Trim(slot.RevenueID).isEmpty()) break;
        if (!holdsSection(rights, slot)) continue;
        QAbstractButton* b = option(++shown);
        b->setText(slot.RevenueID);
        ui::setTag(b, slot.RevenueID);
        b->setToolTip(slot.SectionName);
        b->show();
        // The first option showing the session's current revenue code is chosen.
        if (!current && slot.RevenueID == s.CurrentRevenueID) current = shown;
    }
    // Without a current match, 1 is returned as long as any option is shown.
    return shown == 0 ? 0 : current ? current : 1;
}

} // namespace common
