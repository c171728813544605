#pragma once
// Exam prices and fees: the patient's rate class and the price-list columns
// it selects. Amounts are exact (platform::Money); a null price reads as 0 and a
// missing row gives 0, false or the empty text. Database errors are db::Error.
#include <platform/money.h>

#include <QString>
#include <QStringList>

namespace common {

// The rate-class letter of an encounter: the room's class of an admission
// ("G" in station "ICU" while RisSettings.ICURateClassG is on), "A" for an
// out-patient number; empty for an admission whose room has no class.
QString GetRateClass(const QString& IdNum);

// The rate classes "A" to "N" choose their own column; any other text reads
// column A. The price list is the current department's (CurrentRevenueID).
platform::Money GetReaderFee(const QString& ItemID, const QString& rateClass, bool hmo);
platform::Money GetProfessionalFee(const QString& ItemID, const QString& rateClass);
platform::Money GetHMORate(const QString& ItemID, const QString& rateClass);
// HMOICURate for the patient class "P", else ICURate, of the exam master row.
platform::Money GetICURate(const QString& ItemID, const QString& columnName, const QString& PatientClass);
platform::Money GetRateI(const QString& ItemID, const QString& columnName);
// SellingPriceIn for an all-digit IdNum (admission), else SellingPriceOut.
platform::Money GetSocializedPrice(const QString& ItemID, const QString& LocationID, const QString& IdNum,
                                   const QString& RoomClassID);
QString CheckIfSpecialHMO(const QString& IdNum);
// Throws db::Error when the HMO's rate is null or not a number.
platform::Money GetSpecialHMORate(const QString& ItemID, const QString& specialHMO);
bool IsFreeItem(const QString& RevenueID, const QString& ItemID);
int GetChargeCount(const QString& RevenueID, const QString& ItemID);
bool IsEmailCharge(const QString& RevenueID, const QString& ItemID);
// Whether the price list charges the item at its price, whatever the
// request's mark-ups: the e-mail service fee or an item marked free.
bool IsChargedAtListPrice(const QString& RevenueID, const QString& ItemID);

// The exam master row of an item in the current department's master table
// (CT, XR, US, NU have their own; other sections use tbCoOtherRevenue).
struct MasterStatement {
    QString sql;
    QStringList params;
};
MasterStatement masterTableStatement(const QString& ItemID, const QString& selectList = QStringLiteral("*"));

} // namespace common
