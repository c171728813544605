#pragma once
// The statements of the out-patient request window, one named function each.
// Database errors are db::Error.
#include "ExamPricing.h"

#include <db/recordset.h>

#include <QString>
#include <optional>

namespace charging::outpatient {

// The department has a set-up row (Sp_RadioSetup '1').
bool HasRadioSetup(const QString& revenueID);
// The reason of the patient's latest ward request of the department, with
// apostrophes turned into backticks; empty when there is none.
QString WardRequestReason(const QString& revenueID, const QString& idNum);
// The quantity of the item may be typed ("1"), or not ("0"); nullopt when
// the price list has no row for it.
std::optional<QString> OpenQuantity(const QString& revenueID, const QString& itemID);
// The line's HMO rate of the price list: HMORateI for an ER patient, else
// HMORateA; false when the department does not list the item.
bool ListingHMORate(const QString& revenueID, const QString& itemID, bool er, platform::Money& rate);
// The patient's business class (fn_GetBusinessClass).
QString BusinessClass(const QString& idNum);
// The visit's clinical reason (Radio_BriefHistory '0'): sends the reason and
// history (stored when not empty) and returns ChiefComplaint, AdmDiagnosis,
// Reason and SurgicalReason; no row when nothing is stored for the visit.
db::Recordset BriefHistory(const QString& idNum, const QString& reason, const QString& history);
// The visit carries the foundation (Verbena) flag.
bool VerbenaVisit(const QString& idNum);
// The standard supplies of an exam (Radio_SaveBuildSupplies '0'): RevenueID,
// ItemID, Itemdesc, Quantity, Location, InventoryCode, ExamCode.
db::Recordset BuildSupplies(const QString& revenueID, const QString& examCode);
// The items a stock location holds whose name starts with the text (or
// whose code is the text): ItemID, Description, OnHand; by name.
db::Recordset SuppliesByName(const QString& locationID, const QString& text);
// The request lines charged under a slip or assessment number (RefNum or
// SlipNum) within its department: the department whose suffix letter ends a
// slip number, or the first two characters of an assessment number; with
// the item's isEmailCharge.
db::Recordset ChargedLinesOfSlip(const QString& slipNo);
// The technologists whose name or code starts with the text.
db::Recordset SelectRadTech(const QString& text);
// Revokes the ward's open request for the item.
void RevokeWardRequest(const QString& revenueID, const QString& itemID, const QString& idNum);

// The price-ladder facts of one patient and department from the database.
class DbPriceSources : public PriceSources {
public:
    DbPriceSources(QString patientKey, QString lineRevenueID)
        : key_(std::move(patientKey)), line_(std::move(lineRevenueID)) {}
    QString accountClass() override;
    bool isERPatient() override;
    bool isVerbenaPatient() override;
    QString businessClass() override;
    platform::Money requestedAmount(const QString& itemID) override;
    platform::Money rateI(const QString& itemID) override;
    bool listingHMORate(const QString& itemID, bool er, platform::Money& rate) override;
    QString specialHMO() override;
    platform::Money specialHMORate(const QString& itemID, const QString& hmo) override;
    platform::Money classAHMORate(const QString& itemID) override;

private:
    QString key_, line_;
    std::optional<QString> class_;
};

} // namespace charging::outpatient

namespace charging::outpatient {
// The selling prices of a stock item at a location; false when the location
// does not stock it.
bool SupplyPrices(const QString& itemID, const QString& locationID, platform::Money& priceIn,
                  platform::Money& priceOut);
} // namespace charging::outpatient
