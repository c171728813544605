/*
 * Price and fee look-ups for the current department, built around the patient's rate class.
 * GetRateClass derives a letter from the patient's room, and the fee functions use it to pick one
 * column out of a column family, such as ReaderFeeC. That column is read from either the price
 * list row in tbBillExamListing or the exam master row that masterTableStatement selects by
 * CurrentRevenueID. Amounts are read through Money::fromVariant. Most look-ups turn a missing row
 * into a default Money, false, 0 or empty text, and the flag readers COALESCE nulls to "0" before
 * comparing.
 */
#include "ModFunc_Pricing.h"

#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>
#include <session/siterules.h>

namespace common {

namespace {
using platform::Money;

Money money(const db::Recordset& r, const QString& column) { return Money::fromVariant(r.value(column)); }

// Converts a statement's string parameters into db::Params in the same order.
db::Params bind(const QStringList& values) {
    db::Params p;
    for (const QString& v : values) p << v;
    return p;
}

// The family's column for a rate class: "A" to "N" choose their own letter.
QString columnFor(const QString& family, const QString& rateClass) {
    // The test is case-sensitive and needs exactly one character: "C" reads ReaderFeeC, while "c",
    // "O", "AB" or the empty class all read ReaderFeeA.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMN");
    if (rateClass.size() == 1 && letters.contains(rateClass.at(0))) return family + rateClass;
    return family + QLatin1Char('A');
}

// Keyed by the item and CurrentRevenueID, so the same item reads different prices in different
// departments.
db::Recordset priceListRow(const QString& ItemID) {
    return db::open(QStringLiteral("SELECT * FROM tbBillExamListing WHERE ItemID = ? AND RevenueID = ?"),
                    {ItemID, session().CurrentRevenueID});
}

// An empty row gives a default Money without building a column name.
Money familyValue(const db::Recordset& r, const QString& family, const QString& rateClass) {
    if (r.isEmpty()) return {};
    return money(r, columnFor(family, rateClass));
}

db::Recordset masterRow(const QString& ItemID) {
    const MasterStatement m = masterTableStatement(ItemID);
    return db::open(m.sql, bind(m.params));
}
} // namespace

MasterStatement masterTableStatement(const QString& ItemID, const QString& selectList) {
    const QString rev = session().CurrentRevenueID;
    // selectList becomes part of the SQL text itself, while ItemID and the revenue code travel as
    // bound parameters; sections other than CT, XR, US and NU bind two.
    const QString head = QStringLiteral("SELECT ") + selectList + QStringLiteral(" FROM ");
    if (rev == QLatin1String("CT")) return {head + "tbCoCTExam WHERE CTExamID = ?", {ItemID}};
    if (rev == QLatin1String("XR")) return {head + "tbCoXrayExam WHERE XrayExamID = ?", {ItemID}};
    if (rev == QLatin1String("US")) return {head + "tbCoUltraExam WHERE UltraExamID = ?", {ItemID}};
    if (rev == QLatin1String("NU")) return {head + "tbCoNucExam WHERE UltraExamID = ?", {ItemID}};
    return {head + "tbCoOtherRevenue WHERE OtherRevenueID = ? AND OtherSectionID = ?", {ItemID, rev}};
}

QString GetRateClass(const QString& IdNum) {
    const QString id = platform::Trim(IdNum);
    db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(R.RoomClassID, '') AS RoomClassID FROM tbPatient P "
                                              "LEFT OUTER JOIN tbCoRoom R ON R.RoomID = P.RoomID WHERE P.IdNum = ?"),
                               {id});
    QString cls = r.isEmpty() ? QString() : r.text("RoomClassID");
    // The ICU override runs a second query and replaces whatever room class the first one found.
    if (session().RisSettings.ICURateClassG) {
        db::Recordset s =
            db::open(QStringLiteral("SELECT COALESCE(R.StationID, '') AS stationID FROM tbPatient P "
                                    "LEFT OUTER JOIN tbCoRoom R ON R.RoomID = P.RoomID WHERE P.IdNum = ?"),
                     {id});
        if (!s.isEmpty() && s.text("stationID") == QLatin1String("ICU")) cls = QStringLiteral("G");
    }
    // The default "A" applies only to a non-numeric number. For example, "123B" with no room gives
    // "A", while an admission "12345" whose room has no class stays empty.
    if (cls.isEmpty() && !platform::IsNumeric(IdNum)) cls = QStringLiteral("A");
    return cls;
}

Money GetReaderFee(const QString& ItemID, const QString& rateClass, bool hmo) {
    return familyValue(priceListRow(ItemID), hmo ? QStringLiteral("HMOReaderFee") : QStringLiteral("ReaderFee"),
                       rateClass);
}

Money GetProfessionalFee(const QString& ItemID, const QString& rateClass) {
    return familyValue(priceListRow(ItemID), QStringLiteral("ProfFee"), rateClass);
}

Money GetHMORate(const QString& ItemID, const QString& rateClass) {
    // A site rule chooses where the HMORate columns are read from: the exam master row or the
    // price list row.
    const bool fromMaster = siteRules().hmoRateFromExamMaster;
    return familyValue(fromMaster ? masterRow(ItemID) : priceListRow(ItemID), QStringLiteral("HMORate"), rateClass);
}

Money GetICURate(const QString& ItemID, const QString&, const QString& PatientClass) {
    db::Recordset r = masterRow(ItemID);
    if (r.isEmpty()) return {};
    // The master row's columns are read directly, with no rate-class letter appended.
    return money(r, PatientClass == QLatin1String("P") ? QStringLiteral("HMOICURate") : QStringLiteral("ICURate"));
}

Money GetRateI(const QString& ItemID, const QString&) {
    db::Recordset r = masterRow(ItemID);
    return r.isEmpty() ? Money() : money(r, QStringLiteral("RateI"));
}

Money GetSocializedPrice(const QString& ItemID, const QString& LocationID, const QString& IdNum,
                         const QString& RoomClassID) {
    db::Recordset r = db::open(QStringLiteral("SELECT SellingPriceIn, SellingPriceOut FROM tbInvSocialize "
                                              "WHERE LocationID = ? AND ItemID = ? AND RoomClassID = ?"),
                               {platform::Trim(LocationID), platform::Trim(ItemID), platform::Trim(RoomClassID)});
    if (r.isEmpty()) return {};
    // The location, item and room class are trimmed before binding; IsNumeric on the encounter
    // number picks the in-patient or out-patient price.
    return money(r, platform::IsNumeric(IdNum) ? QStringLiteral("SellingPriceIn") : QStringLiteral("SellingPriceOut"));
}

QString CheckIfSpecialHMO(const QString& IdNum) {
    return db::Recordset::textOf(
        db::callFunction(QStringLiteral("fn_Radio_CheckIfSpecialHMO"), {platform::Trim(IdNum)}));
}

Money GetSpecialHMORate(const QString& ItemID, const QString& specialHMO) {
    db::Recordset r =
        db::call(QStringLiteral("Radio_SpecialHMORates"), {ItemID, session().CurrentRevenueID, specialHMO});
    if (r.isEmpty()) return {};
    const QString rate = r.text("Rate");
    // The Rate text is checked before conversion, so a non-numeric value surfaces as a db::Error
    // naming the item and the HMO.
    if (!platform::IsNumeric(rate))
        throw db::Error(
            db::Error::Statement,
            QStringLiteral("The special HMO rate of item %1 (%2) is not a number.").arg(ItemID, specialHMO));
    return Money::fromNumber(rate);
}

bool IsFreeItem(const QString& RevenueID, const QString& ItemID) {
    db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(isFreeItem, '0') AS isFreeItem FROM tbBillExamListing "
                                              "WHERE RevenueID = ? AND ItemID = ?"),
                               {RevenueID, ItemID});
    return !r.isEmpty() && r.text("isFreeItem") == QLatin1String("1");
}

int GetChargeCount(const QString& RevenueID, const QString& ItemID) {
    db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(ChargeCount, 0) AS ChargeCount FROM tbBillExamListing "
                                              "WHERE RevenueID = ? AND ItemID = ?"),
                               {RevenueID, ItemID});
    if (r.isEmpty()) return 0;
    try {
        // A ConversionError is rethrown as db::Error, so callers handle one error type.
        return platform::CInt(r.text("ChargeCount"));
    } catch (const platform::ConversionError& e) {
        throw db::Error(db::Error::Statement, e.description());
    }
}

bool IsEmailCharge(const QString& RevenueID, const QString& ItemID) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(isEmailCharge, '0') AS isEmailCharge FROM tbBillExamListing "
                                "WHERE RevenueID = ? AND ItemID = ?"),
                 {RevenueID, ItemID});
    return !r.isEmpty() && r.text("isEmailCharge") == QLatin1String("1");
}

bool IsChargedAtListPrice(const QString& RevenueID, const QString& ItemID) {
    db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(isEmailCharge, '0') AS isEmailCharge, "
                                              "COALESCE(isFreeItem, '0') AS isFreeItem FROM tbBillExamListing "
                                              "WHERE RevenueID = ? AND ItemID = ?"),
                               {RevenueID, ItemID});
    // True when either flag is "1"; one query replaces calling IsEmailCharge and IsFreeItem
    // separately.
    return !r.isEmpty() &&
           (r.text("isEmailCharge") == QLatin1String("1") || r.text("isFreeItem") == QLatin1String("1"));
}

} // namespace common
