/*
 * Runs the out-patient request window's database reads and writes, each as a parameterised
 * statement or a named procedure or function call. The helper number turns a trimmed text column
 * into Money for the price readers. DbPriceSources answers the pricing ladder's questions for one
 * patient key and one line department, mostly by delegating to common helpers. Of those answers,
 * it keeps only the account class between calls.
 */
#include "OutPatientQueries.h"

#include <lookup/Statement.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <db/db.h>
#include <db/like.h>
#include <platform/convert.h>

namespace charging::outpatient {

namespace {
// Reads the column by name; the same helper serves the HMO rates and the stock prices.
platform::Money number(const db::Recordset& r, const char* field) {
    return platform::Money::fromText(r.text(QLatin1String(field)).trimmed());
}
} // namespace

bool HasRadioSetup(const QString& revenueID) {
    // Any returned row counts as a setup, whatever its values.
    return !db::call(QStringLiteral("Vizivedur..Sp_RadioSetup"), {QStringLiteral("1"), revenueID}).isEmpty();
}

QString WardRequestReason(const QString& revenueID, const QString& idNum) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(Remarks, '') AS Remarks, Reason FROM tbNurseCommunicationFile "
                                "WHERE RevenueID = ? AND IdNum = ? LIMIT 1"),
                 {revenueID, idNum});
    if (r.isEmpty()) return {};
    // Only Reason is returned, with apostrophes made backticks.
    return lookup::Backticked(r.text(QStringLiteral("Reason")));
}

std::optional<QString> OpenQuantity(const QString& revenueID, const QString& itemID) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(OpenQuantity, '0') AS OpenQuantity FROM tbBillExamListing "
                                "WHERE ItemID = ? AND RevenueID = ?"),
                 {itemID, revenueID});
    if (r.isEmpty()) return std::nullopt;
    const QString v = r.text(QStringLiteral("OpenQuantity")).trimmed();
    // Empty, "0" or "false" in any case become "0", and NULL already reads as '0' through
    // COALESCE. Any other stored value, such as "1", "2" or "True", becomes "1".
    return (v.isEmpty() || v == QLatin1String("0") || v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
               ? QStringLiteral("0")
               : QStringLiteral("1");
}

bool ListingHMORate(const QString& revenueID, const QString& itemID, bool er, platform::Money& rate) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT HMORateA, HMORateI FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
                 {revenueID, itemID});
    if (r.isEmpty()) return false;
    // The er flag picks the column: true reads HMORateI, false reads HMORateA.
    rate = number(r, er ? "HMORateI" : "HMORateA");
    return true;
}

QString BusinessClass(const QString& idNum) {
    // The patient ID is trimmed before the function call.
    return db::Recordset::textOf(
        db::callFunction(QStringLiteral("VIZIVEDUR..fn_GetBusinessClass"), {platform::Trim(idNum)}));
}

db::Recordset SelectRadTech(const QString& text) {
    return db::call(QStringLiteral("Vizivedur..spRadio_SelectRadTech"), {text});
}

void RevokeWardRequest(const QString& revenueID, const QString& itemID, const QString& idNum) {
    // Item and patient IDs are trimmed; the revenue ID goes as given.
    db::call(QStringLiteral("Vizivedur..spRadio_RevokedStatusNurse"),
             {revenueID, platform::Trim(itemID), platform::Trim(idNum)});
}

QString DbPriceSources::accountClass() {
    // The account class is fetched on first use and cached for the object's life; every other
    // answer queries again on each call.
    if (!class_) class_ = common::Check_IfHMO(key_);
    return *class_;
}
bool DbPriceSources::isERPatient() { return common::IsERPatient(key_); }
bool DbPriceSources::isVerbenaPatient() { return common::IsVerbenaPatient(key_); }
QString DbPriceSources::businessClass() { return BusinessClass(key_); }
platform::Money DbPriceSources::requestedAmount(const QString& itemID) {
    // Passes the line's department along with the patient key and item.
    return common::GetRequestedAmount(key_, itemID, line_);
}
// Ignores the patient and department, passing an empty second argument.
platform::Money DbPriceSources::rateI(const QString& itemID) { return common::GetRateI(itemID, QString()); }
bool DbPriceSources::listingHMORate(const QString& itemID, bool er, platform::Money& rate) {
    // Uses the line department given at construction.
    return ListingHMORate(line_, itemID, er, rate);
}
QString DbPriceSources::specialHMO() { return common::CheckIfSpecialHMO(key_); }
platform::Money DbPriceSources::specialHMORate(const QString& itemID, const QString& hmo) {
    return common::GetSpecialHMORate(itemID, hmo);
}
platform::Money DbPriceSources::classAHMORate(const QString& itemID) {
    // Always asks for class A, whatever the patient's account class.
    return common::GetHMORate(itemID, QStringLiteral("A"));
}

} // namespace charging::outpatient

namespace charging::outpatient {

bool SupplyPrices(const QString& itemID, const QString& locationID, platform::Money& priceIn,
                  platform::Money& priceOut) {
    db::Recordset r = db::open(QStringLiteral("SELECT SellingPriceIn, SellingPriceOut FROM tbInvent "
                                              "WHERE ItemID = ? AND LocationID = ?"),
                               {itemID, platform::Trim(locationID)});
    if (r.isEmpty()) return false;
    priceIn = number(r, "SellingPriceIn");
    priceOut = number(r, "SellingPriceOut");
    return true;
}

db::Recordset BriefHistory(const QString& idNum, const QString& reason, const QString& history) {
    return db::call(QStringLiteral("VIZIVEDUR..Radio_BriefHistory"), {QStringLiteral("0"), idNum, reason, history});
}

bool VerbenaVisit(const QString& idNum) {
    const db::Recordset r = db::open(QStringLiteral("SELECT IsVerbena FROM tbOutPatient WHERE IdNum = ?"), {idNum});
    if (r.isEmpty()) return false;
    const QString v = platform::Trim(r.text("IsVerbena"));
    // "1", or "true" in any case, counts as set after trimming; any other value, or no visit row,
    // gives false.
    return v == QLatin1String("1") || v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

db::Recordset ChargedLinesOfSlip(const QString& slipNo) {
    // The slip's last character is matched against RefNumSuffix. For example, "P4517" looks up
    // suffix "7" and also gives "P4" as the prefix department. No match leaves bySuffix empty.
    const db::Recordset suffix =
        db::open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues WHERE RefNumSuffix = ?"), {slipNo.right(1)});
    const QString bySuffix = suffix.isEmpty() ? QString() : suffix.text("RevenueID");
    // Rows with an empty SlipNum must belong to the suffix department, and rows with a SlipNum to
    // the two-character prefix. The LEFT JOIN keeps lines the price list lacks, with isEmailCharge
    // NULL.
    return db::open(QStringLiteral("SELECT a.RequestNum, a.TransDate, a.HospNum, a.RefNum, a.SlipNum, a.ItemID, "
                                   "b.isEmailCharge FROM tbVizivedurRequests a LEFT OUTER JOIN tbBillExamListing b "
                                   "ON a.RevenueID = b.RevenueID AND a.ItemID = b.ItemID "
                                   "WHERE (a.RefNum = ? OR a.SlipNum = ?) AND a.RevenueID = "
                                   "CASE WHEN COALESCE(a.SlipNum, '') = '' THEN ? ELSE ? END"),
                    {slipNo, slipNo, bySuffix, slipNo.left(2)});
}

db::Recordset SuppliesByName(const QString& locationID, const QString& text) {
    // The name test uses the trimmed, upper-cased text through db::likePattern with the
    // db::kLikeEscape clause. The ItemID test uses the trimmed text without changing its case.
    // Results sort by description, then item ID.
    const QString t = platform::Trim(text).toUpper();
    return db::open(QStringLiteral("SELECT i.ItemID, m.Description, i.OnHand FROM tbInvent i "
                                   "JOIN tbInvMaster m ON m.ItemID = i.ItemID WHERE i.LocationID = ? "
                                   "AND (UPPER(m.Description) LIKE ? ") +
                        QLatin1String(db::kLikeEscape) +
                        QStringLiteral(" OR i.ItemID = ?) ORDER BY m.Description, i.ItemID"),
                    {platform::Trim(locationID), db::likePattern(t), platform::Trim(text)});
}

db::Recordset BuildSupplies(const QString& revenueID, const QString& examCode) {
    return db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"), {QStringLiteral("0"), revenueID, examCode});
}

} // namespace charging::outpatient
