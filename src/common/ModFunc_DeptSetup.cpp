#include "ModFunc_DeptSetup.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

namespace common {

namespace {
std::function<void()> g_loadedHook;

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
        if (v.isEmpty()) return false;  // a switch never set is off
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

// Fields 1 to 57 of the row; at login the five fields that only the standard
// loader reads keep the values of `d`.
DeptSetupRow convertRow(const db::Recordset& r, const QString& revenueID, DeptSetupRow d, bool login) {
    RowReader c(r, revenueID);
    d.RevenueID = revenueID;
    d.Bonzi = c.flag("Bonzi");
    d.Merlin = c.flag("Merlin");
    d.Dictation = c.flag("Dictation");
    d.ResultUpdateOnlyByRadiologist = c.flag("ResultUpdateOnlyByRadiologist");
    d.VerifyByFingerPrint = c.flag("VerifyByFingerPrint");
    d.VerifyByPassword = c.flag("VerifyByPassword");
    d.ResultDLL = c.flag("ResultDLL");
    d.ResultFormatted = c.flag("ResultFormatted");
    d.ImagingReason = c.flag("ImagingReason");
    d.AddNurseRequests = c.flag("AddNurseRequests");
    d.CompanyRates = c.flag("CompanyRates");
    d.OPDRequestForm = c.flag("OPDRequestForm");
    d.CashRequestForm = c.flag("CashRequestForm");
    d.UnifiedSections = c.flag("UnifiedSections");
    d.AdmRequestForm = c.flag("AdmRequestForm");
    d.AutoPrintForms = c.flag("AutoPrintForms");
    d.MultipleFormat = c.flag("MultipleFormat");
    d.SelectFormat = c.flag("SelectFormat");
    d.Film = c.flag("Film");
    d.FilmStockCard = c.flag("FilmStockCard");
    d.VerbenaIn = c.flag("VerbenaIn");
    d.VerbenaOut = c.flag("VerbenaOut");
    d.VerbenaCash = c.flag("VerbenaCash");
    d.ERIn = c.flag("ERIn");
    d.EROut = c.flag("EROut");
    d.ERCash = c.flag("ERCash");
    d.OutsideDoctors = c.flag("OutsideDoctors");
    d.SupplyNoPrice = c.flag("SupplyNoPrice");
    d.ColorScheme = c.flag("ColorScheme");
    d.WalkIn = c.flag("WalkIn");
    d.ClientForm = c.flag("ClientForm");
    d.LoginID = c.flag("LoginID");
    d.HMOFileNum = c.text("HMOFileNum");
    d.CashFileNum = c.text("CashFileNum");
    d.VerbenaFileNum = c.text("VerbenaFileNum");
    d.ResultEdit = c.integer("ResultEdit");
    d.BGImage = c.flag("BGImage");
    d.ItemPF = c.flag("ItemPF");
    d.ItemReader = c.flag("ItemReader");
    d.ReasonEdit = c.flag("ReasonEdit");
    d.EditResultSameUser = c.flag("EditResultSameUser");
    d.DraftBySameUser = c.flag("DraftBySameUser");
    d.cancelRequestby = c.flag("cancelRequestby");
    d.CancelRequestByStatus = c.text("CancelRequestByStatus");
    d.EvaluCashBaseWalkIn = c.flag("EvaluCashBaseWalkIn");
    d.EvaluCashBaseOPD = c.flag("EvaluCashBaseOPD");
    d.EvaluCashBaseIPD = c.flag("EvaluCashBaseIPD");
    d.PACSProvider = c.text("PACSProvider");
    d.Pacs = c.flag("Pacs");
    d.AllowOPDRequest = c.flag("AllowOPDRequest");
    d.AllowPrepaidRequest = c.flag("AllowPrepaidRequest");
    if (!login) {
        d.company = c.text("company");
        d.AllowICURate = c.flag("AllowICURate");
        d.AllowZeroOnHand = c.flag("AllowZeroOnHand");
        d.AllowERRate = c.flag("AllowERRate");
    }
    d.SeparateRFCS = c.flag("SeparateRFCS");
    if (!login) d.SchedPerExam = c.flag("SchedPerExam");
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

void LoadRadioSetup(const QString& revenueID) {
    Session& s = session();
    const db::Recordset r = readSetupRow(revenueID);
    DeptSetupRow next = r.rowCount() == 1 ? convertRow(r, revenueID, s.DeptSetup, false)
                                          : defaultsFor(revenueID);
    next.EnableRadioPF = s.DeptSetup.EnableRadioPF;  // an options-row value, not of this row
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
        ui::MsgBox(QStringLiteral("Please contact IT department.\nSettings for Revenue Code {") + code +
                       QStringLiteral("} has not yet been set."),
                   ui::vbInformation);
        const bool mayEdit = s.CurrentUser && s.CurrentUser->CheckUserSettings();
        if (!mayEdit) {
            ui::MsgBox(QStringLiteral("System Settings Access Denied."), ui::vbCritical,
                       QString::fromLatin1(ui::kMsgTitle));
            return false;
        }
        // The set-up window (frmSetup) opens here once it exists; until then
        // the session starts on the defined defaults of the section.
        s.DeptSetup = defaultsFor(code);
    }
    db::Recordset o = db::open(QStringLiteral("SELECT COALESCE(DischargeNotice, '0') AS DischargeNotice, "
                                              "COALESCE(EnableRadioPF, '0') AS EnableRadioPF "
                                              "FROM tbRadioOptions WHERE RevenueID = ?"),
                               {code});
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
