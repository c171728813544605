/*
 * Looks up a revenue item, either through FindOne with a LookupSpec or directly by item code, and
 * copies the found row's columns into the members that the header's getters read back. Both paths
 * build their statements from the session's current revenue ID. revenueStatement switches to the
 * all-sections procedure when the department set-up unifies sections, and in that case adds the
 * employee code when asked to. Flag columns go through flag(), so an empty or unconvertible value
 * reads as false. SearchCount and SearchQuery give the statement text a generic search front end
 * runs, and they are built without the employee argument.
 */
#include "clsRadioRevenueCode.h"

#include "LookupProtocol.h"

#include <platform/convert.h>
#include <session/session.h>
#include <platform/processstate.h>

namespace lookup {

namespace {

// Trims the column text and converts it with CBool. Any std::exception from the conversion gives
// false instead of escaping, so one bad flag does not stop the remaining members from being
// filled.
bool flag(const db::Recordset& r, const char* field) {
    const QString t = r.text(QLatin1String(field)).trimmed();
    if (t.isEmpty()) return false; // a null flag reads as False
    try {
        return platform::CBool(t);
    } catch (const std::exception&) {
        return false;
    }
}

// "vizivedur..spRadio_SearchRevenueCodes '<dept>','<mode>','<text>'" or the
// all-sections form with the employee as fourth argument.
Statement revenueStatement(const QString& mode, const QString& text, bool withEmployee) {
    // Example: with UnifiedSections on and withEmployee true, mode "1" and text T give the
    // _AllSecs procedure with four arguments: the revenue ID, "1", T and the employee code. With
    // UnifiedSections off, the plain procedure gets three arguments whatever withEmployee says.
    const bool unified = session().DeptSetup.UnifiedSections;
    QStringList args{session().CurrentRevenueID, mode, text};
    if (unified && withEmployee) args << session().currentEmployeeCode();
    return Statement(unified ? QStringLiteral("vizivedur..spRadio_SearchRevenueCodes_AllSecs")
                             : QStringLiteral("vizivedur..spRadio_SearchRevenueCodes"),
                     args);
}

} // namespace

bool clsRadioRevenueCode::Validate(const QString& Criteria) {
    const QString text = Backticked(Criteria);
    LookupSpec plan;
    plan.caption = SearchCaption();
    // Going by the plan's fields, mode "1" reads an exact match, "2" counts matches, and "0" with
    // the "##" text fills the list. requery re-reads a row picked from the list with the exact
    // mode.
    plan.exact = revenueStatement(QStringLiteral("1"), text, true);
    plan.count = revenueStatement(QStringLiteral("2"), text, true);
    plan.list = revenueStatement(QStringLiteral("0"), QStringLiteral("##"), true);
    plan.requery = [](const QString& picked) { return revenueStatement(QStringLiteral("1"), picked, true); };
    const auto row = FindOne(plan, Criteria);
    // When nothing is found or picked, false returns before any assignment, so every member keeps
    // its previous value.
    if (!row) return false;
    revenueID_ = row->text(QStringLiteral("RevenueID"));
    revenue_ = row->text(QStringLiteral("Revenue"));
    withItems_ = row->text(QStringLiteral("WithItems"));
    accountCode_ = row->text(QStringLiteral("AccountCode"));
    groupCode_ = row->text(QStringLiteral("GroupCode"));
    searchInventory_ = flag(*row, "SearchInventory");
    locationID_ = row->text(QStringLiteral("LocationID"));
    cashCommunication_ = flag(*row, "CashCommunication");
    // Only Validate sets InventoryCode. FillUpProperty leaves it at whatever the last Validate
    // stored.
    inventoryCode_ = row->text(QStringLiteral("InvCode"));
    return true;
}

void clsRadioRevenueCode::FillUpProperty(const QString& ItemCode) {
    // Reads the cash procedure in mode "1" for the item code, without the all-sections switch. The
    // recordset's current row supplies the members.
    const db::Recordset r = Statement(QStringLiteral("vizivedur..spCash_SearchRevenueCodes"),
                                      {session().CurrentRevenueID, QStringLiteral("1"), ItemCode})
                                .run();
    if (r.isEmpty()) return;
    revenueID_ = r.text(QStringLiteral("RevenueID"));
    revenue_ = r.text(QStringLiteral("Revenue"));
    withItems_ = r.text(QStringLiteral("WithItems"));
    accountCode_ = r.text(QStringLiteral("AccountCode"));
    groupCode_ = r.text(QStringLiteral("GroupCode"));
    searchInventory_ = flag(r, "SearchInventory");
    locationID_ = r.text(QStringLiteral("LocationID"));
    cashCommunication_ = flag(r, "CashCommunication");
}

QString clsRadioRevenueCode::SearchCount() const {
    // Built without the employee argument, so with unified sections this reaches the all-sections
    // procedure with only three arguments.
    return revenueStatement(QStringLiteral("2"), searchCriteria_, false).text();
}
QString clsRadioRevenueCode::SearchQuery() const {
    return revenueStatement(QStringLiteral("0"), QStringLiteral("##"), false).text();
}

// Every caller gets the same process-wide instance, so members filled by one look-up are what the
// next reader sees.
clsRadioRevenueCode& RevenueCodeSearch() { return platform::processWide<clsRadioRevenueCode>(); }

} // namespace lookup
