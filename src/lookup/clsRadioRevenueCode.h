#pragma once
// A revenue item of the current department by code or a part of its
// description. With the set-up switch UnifiedSections on it searches the
// employee's sections through the all-sections procedure.
#include <QString>

namespace lookup {

class clsRadioRevenueCode {
public:
    bool Validate(const QString& Criteria);
    // Fills the members (all but InventoryCode) from the cash procedure for a
    // known item code; an unknown code changes nothing. Throws db::Error.
    void FillUpProperty(const QString& ItemCode);

    QString RevenueID() const { return revenueID_; }
    QString Revenue() const { return revenue_; }
    QString WithItems() const { return withItems_; }
    QString AccountCode() const { return accountCode_; }
    QString GroupCode() const { return groupCode_; }
    bool SearchInventory() const { return searchInventory_; }
    QString LocationID() const { return locationID_; }
    bool CashCommunication() const { return cashCommunication_; }
    QString InventoryCode() const { return inventoryCode_; }

    // The statements and caption for a generic search front end.
    QString SearchCount() const;
    QString SearchQuery() const;
    QString SearchCaption() const { return QStringLiteral("Revenue Codes"); }
    QString SearchCriteria() const { return searchCriteria_; }

private:
    QString revenueID_, revenue_, withItems_, accountCode_, groupCode_, locationID_, inventoryCode_;
    bool searchInventory_ = false, cashCommunication_ = false;
    QString searchCriteria_;
};

// The session-wide instance the charging windows share.
clsRadioRevenueCode& RevenueCodeSearch();

} // namespace lookup
