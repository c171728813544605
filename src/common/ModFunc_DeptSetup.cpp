#include "ModFunc_DeptSetup.h"
#include "DeptSetupRecord.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/processstate.h>
#include <platform/uihost.h>
#include <session/session.h>

namespace common {

namespace {
std::function<void()> g_loadedHook;
// The set-up window's opener, reset with the process state (tests).
struct SetupWindowOpener {
    std::function<void()> open;
};
SetupWindowOpener& setupWindow() { return platform::processWide<SetupWindowOpener>(); }

db::Recordset readSetupRow(const QString& revenueID) {
    return db::call(QStringLiteral("Sp_RadioSetup"), {QStringLiteral("1"), revenueID});
}

// Converts the columns one by one; the first that does not convert throws
// db::Error naming it, and nothing is kept.
class RowReader {
public:
    RowReader(const db::Recordset& r, const QString& revenueID) : r_(r), revenueID_(revenueID) {}

    bool flag(const char* column) const {
        const QString v = platform::Trim(r_.text(QLatin1String(column)));
        if (v.isEmpty()) return false; // a switch never set is off
        try {
            return platform::CBool(v);
        } catch (const platform::ConversionError&) {
            throw fail(column, v);
        }
    }
    QString text(const char* column) const { return r_.text(QLatin1String(column)); }
    int integer(const char* column) const {
        const QString v = platform::Trim(r_.text(QLatin1String(column)));
        if (v.isEmpty()) return 0;
        try {
            return platform::CInt(v);
        } catch (const platform::ConversionError&) {
            throw fail(column, v);
        }
    }

private:
    db::Error fail(const char* column, const QString& value) const {
        return db::Error(db::Error::Statement,
                         QStringLiteral("The settings of revenue code {%1} cannot be loaded: column %2 holds "
                                        "\"%3\".")
                             .arg(revenueID_, QLatin1String(column), value));
    }
    const db::Recordset& r_;
    QString revenueID_;
};

// Fields 1 to 57 of the row, as the record binds them to the row's columns;
// at login the five fields that only the standard loader reads keep the
// values of `d`.
DeptSetupRow convertRow(const db::Recordset& r, const QString& revenueID, DeptSetupRow d, bool login) {
    RowReader c(r, revenueID);
    d.RevenueID = revenueID;
    for (const DeptSetupField& f : DeptSetupFields()) {
        if (login && !f.atLogin) continue;
        const std::string column(f.column);
        if (f.flag) d.*f.flag = c.flag(column.c_str());
        else if (f.text) d.*f.text = c.text(column.c_str());
        else d.*f.whole = c.integer(column.c_str());
    }
    return d;
}

DeptSetupRow defaultsFor(const QString& revenueID) {
    DeptSetupRow d;
    d.RevenueID = revenueID;
    d.company = QStringLiteral("3");
    return d;
}
} // namespace

void setDeptSetupLoadedHook(std::function<void()> hook) { g_loadedHook = std::move(hook); }
void setSetupWindowOpener(std::function<void()> open) { setupWindow().open = std::move(open); }

void LoadRadioSetup(const QString& revenueID) { LoadRadioSetupFrom(readSetupRow(revenueID), revenueID); }

bool LoadLineDepartmentSetup(const QString& revenueID) {
    const db::Recordset r = readSetupRow(revenueID);
    if (r.isEmpty()) return false;
    LoadRadioSetupFrom(r, revenueID);
    return true;
}

QString ReadSectionsSql(int codes) {
    return QStringLiteral("SELECT r.RevenueID AS SectionCode, r.Gtype AS SectionNumber, s.* "
                          "FROM tbVizivedurRevenues r LEFT JOIN tbRadioSetup s ON s.Department = r.RevenueID "
                          "WHERE r.Active = '1' AND r.RevenueID IN (%1)")
        .arg(db::placeholders(codes));
}

SectionsRead ReadSections(const QStringList& revenueIDs) {
    SectionsRead read;
    if (revenueIDs.isEmpty()) return read;
    // The codes padded (the first repeated) to a multiple of
    // kSectionsReadAtOnce: one statement serves the saves of up to that many
    // sections, and the log-in prepares it ahead.
    QStringList padded = revenueIDs;
    while (padded.size() % kSectionsReadAtOnce != 0) padded << revenueIDs.first();
    db::Params codes;
    for (const QString& code : std::as_const(padded)) codes << code;
    const db::Recordset r = db::open(ReadSectionsSql(int(padded.size())), codes);
    const QStringList setupFields = r.fieldNames().mid(2);
    const int department = r.indexOf(QStringLiteral("Department")); // null: no set-up row joined
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString code = r.textAt(i, QStringLiteral("SectionCode"));
        if (read.setups.contains(code)) continue; // a code listed twice counts once
        try {
            const int gtype = platform::CInt(r.textAt(i, QStringLiteral("SectionNumber")));
            if (gtype != 0) read.gtypes.insert(code, gtype);
        } catch (const platform::ConversionError&) {
            // Left out: the one-code look-up says what is wrong with it.
        }
        const QVariantList& row = r.rows().at(i);
        QList<QVariantList> setup;
        if (department >= 2 && !row.value(department).isNull()) setup << row.mid(2);
        read.setups.insert(code, db::Recordset(setupFields, setup));
    }
    return read;
}

void LoadRadioSetupFrom(const db::Recordset& r, const QString& revenueID) {
    Session& s = session();
    DeptSetupRow next = r.rowCount() == 1 ? convertRow(r, revenueID, s.DeptSetup, false) : defaultsFor(revenueID);
    next.EnableRadioPF = s.DeptSetup.EnableRadioPF; // an options-row value, not of this row
    s.DeptSetup = next;
    if (g_loadedHook) g_loadedHook();
    s.DeptSetupLoaded = true;
}

bool LoadLoginRadioSetup() {
    Session& s = session();
    const QString code = s.CurrentRevenueID;
    const db::Recordset r = readSetupRow(code);
    if (r.rowCount() == 1) {
        s.DeptSetup = convertRow(r, code, s.DeptSetup, true);
    } else if (r.rowCount() > 1) {
        // Two rows, of which neither can be trusted: nothing is read and
        // nothing is shown; the section starts on its defined defaults rather
        // than on another section's rules.
        s.DeptSetup = defaultsFor(code);
    } else {
        // Without any section (a new database) there is no code to name: the
        // message says what is missing and where it is added.
        ui::MsgBox(code.isEmpty() ? QLatin1String(kNoSectionYet)
                                  : QStringLiteral("Please contact IT department.\nSettings for Revenue Code {") +
                                        code + QStringLiteral("} has not yet been set."),
                   ui::vbInformation);
        const bool mayEdit = s.CurrentUser && s.CurrentUser->CheckUserSettings();
        if (!mayEdit) {
            ui::MsgBox(QStringLiteral("System Settings Access Denied."), ui::vbCritical,
                       QString::fromLatin1(ui::kMsgTitle));
            return false;
        }
        // The set-up window: once it has saved the section's row the session
        // works on that row; closed without a save, on the defined defaults.
        if (setupWindow().open) setupWindow().open();
        const db::Recordset saved = readSetupRow(s.CurrentRevenueID);
        s.DeptSetup = saved.rowCount() == 1 ? convertRow(saved, s.CurrentRevenueID, s.DeptSetup, true)
                                            : defaultsFor(s.CurrentRevenueID);
    }
    db::Recordset o = db::open(QStringLiteral("SELECT COALESCE(DischargeNotice, '0') AS DischargeNotice, "
                                              "COALESCE(EnableRadioPF, '0') AS EnableRadioPF "
                                              "FROM tbRadioOptions WHERE RevenueID = ?"),
                               {s.CurrentRevenueID});
    if (!o.isEmpty()) {
        const QString v = platform::Trim(o.text("EnableRadioPF"));
        try {
            s.DeptSetup.EnableRadioPF = !v.isEmpty() && platform::CBool(v);
        } catch (const platform::ConversionError&) {
            throw db::Error(db::Error::Statement,
                            QStringLiteral("The options of revenue code {%1} cannot be loaded: column "
                                           "EnableRadioPF holds \"%2\".")
                                .arg(code, v));
        }
    }
    return true;
}

void LoadDeptMarkUp(const QString& revenueID) {
    Session& s = session();
    s.DeptCashBasis = QStringLiteral("2");
    const db::Recordset r = readSetupRow(revenueID);
    if (!r.isEmpty()) s.DeptCashBasis = r.text("CashBasis");
}

} // namespace common
