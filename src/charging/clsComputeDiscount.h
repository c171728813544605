#pragma once
// The discount of one charged item for one patient by the patient's
// discount type ("SM" senior citizen, ...) and medical-social-service
// classification. The arithmetic is the server's (spRadio_GetDiscount); the
// class gathers its arguments and reads its results.
//
//   clsComputeDiscount d;
//   d.setIdNum(visit); d.setRevenueID("XR"); d.setItemCode("LXR01"); d.setWithMarkUp(0);
//   const platform::Money net = d.NetAmount(), discount = d.DiscountAmount();
//
// An item without a discount row has no discount: NetAmount, DiscountAmount
// and ItemPrice then answer 0 (never another item's values). Database errors
// are db::Error; an admission number unknown to tbPatient is one too.
#include <platform/money.h>
#include <QString>

namespace charging {

class clsComputeDiscount {
public:
    void setIdNum(const QString& v) { IdNum_ = v; }
    void setRevenueID(const QString& v) { RevenueID_ = v; }
    void setItemCode(const QString& v) { ItemCode_ = v; }
    // Sent as "0" for false and "-1" for true.
    void setWithMarkUp(int v) { WithMarkUp_ = v; }

    // The values the last read left (no query).
    QString DiscountType() const { return DiscountType_; }
    QString MSSClassification() const { return MSSClassification_; }

    platform::Money NetAmount();
    platform::Money DiscountAmount();
    platform::Money ItemPrice();
    void getDiscountType();
    void getMSSClassification();
    // Reads the discount type again and gives its name ("Senior Citizen"), empty for other codes.
    QString DiscountName();

    // The name of a discount-type code (compared exactly).
    static QString NameOf(const QString& code);

private:
    QString GetHospNum(const QString& idNum) const;
    struct Row {
        bool found = false;
        platform::Money net, discount, price;
    };
    Row readDiscount();

    QString IdNum_, RevenueID_, ItemCode_;
    int WithMarkUp_ = 0;
    QString DiscountType_, MSSClassification_;
};

} // namespace charging
