/*
 * Takes charge-slip numbers from server-side counters through spRadio_TakeChargeSlipCounter and
 * writes each result into the session. GetChargeSlipNum chooses the counter store from the site
 * rules, the revenue setting and the current department form. It then shapes the number and
 * records the counter and the section's last number.
 */
#include "ModFunc_ChargeSlip.h"

#include <db/db.h>
#include <session/session.h>
#include <session/siterules.h>

namespace common {

namespace {
// The counter taken, or an error naming the missing counter.
QString takeCounter(const QString& store, const QString& column, const QString& where) {
    const Session& s = session();
    // The procedure gets the store, the session's revenue code and the counter column, which is
    // empty except for the SITE store.
    db::Recordset r = db::call(QStringLiteral("spRadio_TakeChargeSlipCounter"), {store, s.CurrentRevenueID, column});
    if (r.isEmpty() || r.isNull("ChargeSlipNum"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("There is no charge slip counter for revenue code {%1} in %2. "
                                       "The charge slip number cannot be taken; please contact IT Department.")
                            .arg(s.CurrentRevenueID, where));
    // The counter goes through an integer, so 57 comes back as "57".
    return QString::number(r.valueAt(0, r.indexOf(QStringLiteral("ChargeSlipNum"))).toLongLong());
}

// Each entry ties a department form keyword to its counter store, the table named in the error,
// the suffix letter and the Session member holding that section's last number.
struct SectionCounter {
    const char* form;
    const char* store;
    const char* table;
    QChar letter;
    QString Session::*last;
};

const SectionCounter kSections[] = {
    {"CTSCAN", "CT", "tbCTOpd", 'S', &Session::CTSlipNum},
    {"XRAY", "XR", "tbXROpd", 'X', &Session::XRSlipNum},
    {"ULTRA", "UL", "tbULOpd", 'U', &Session::ULSlipNum},
    {"MRI", "MRI", "tbmriopd", 'N', &Session::MRISlipNum},
    {"MAMMO", "MAMMO", "tbMammoSlip", 'M', &Session::MammoSlipNum},
    {"OBULTRA", "OBUL", "tbOBULOPD", 'W', &Session::OBULSlipNum},
    {"NUCLEAR", "NUC", "tbNucSlip", 'K', &Session::NucSlipNum},
};
} // namespace

QString GetChargeSlipNum(bool IsInPatient) {
    Session& s = session();
    if (siteRules().siteSlipCounters) {
        const QString column = IsInPatient ? QStringLiteral("IPDSlip") : QStringLiteral("OPDSlip");
        const QString n = takeCounter(QStringLiteral("SITE"), column, QStringLiteral("tbchargeslipsetup"));
        s.LastSlipCounter = n;
        // For revenue "XR" and counter "57" the number is "XR57". It is stored in CTSlipNum
        // whatever the department.
        const QString number = s.CurrentRevenueID + n;
        s.CTSlipNum = number;
        return number;
    }
    const SectionCounter* section = nullptr;
    if (!s.RisSettings.SlipNumByRevenue)
        for (const SectionCounter& c : kSections)
            if (s.CurrentDeptForm == QLatin1String(c.form)) section = &c;
    if (!section) {
        const QString n = takeCounter(QStringLiteral("REVENUE"), {}, QStringLiteral("tbradiologyrevenues"));
        s.LastSlipCounter = n;
        // The revenue counter sets no per-section last number.
        return QStringLiteral("C") + n + s.CurrentRefNumSuffix;
    }
    const QString n = takeCounter(QLatin1String(section->store), {}, QLatin1String(section->table));
    s.LastSlipCounter = n;
    // For example, XRAY with counter 57 gives "C57X".
    const QString number = QStringLiteral("C") + n + section->letter;
    s.*(section->last) = number;
    return number;
}

void ClearChargeSlipNums() {
    Session& s = session();
    // The member pointers clear the same seven fields the table writes.
    for (const SectionCounter& c : kSections) (s.*(c.last)).clear();
}

void BeforePrint() {}

} // namespace common
