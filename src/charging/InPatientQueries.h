#pragma once
// The statements of the in-patient request window, one named function each,
// and the rate chain's facts read from the database. Database errors are
// db::Error.
#include "InPatientRateChain.h"

#include <db/recordset.h>

#include <QDateTime>
#include <QString>
#include <optional>

namespace suite {
class clsCodeSearch;
}

namespace charging::inpatient {

// The admission picked in the patient search, with the fields the window shows.
struct Admission {
    QString LastName, FirstName, MiddleName, HospitalNumber, Idnumber, RoomID, AdmDate, BirthDate, Age, HouseStreet,
        Barangay, Town, Province, CivilStatus, Sex, AttendingDrID, AttendingDr, AccountNum, company, BillingDate;
};
// Nothing when the admission number is unknown.
std::optional<Admission> ReadAdmission(const QString& idNum);

// The requesting doctor's code and name once an admission is in: what the
// window's boxes hold when either is filled, else the attending doctor; a
// missing code is "0" with no name.
struct RequestingDoctor {
    QString ID, Name;
};
RequestingDoctor RequestingDoctorFor(const RequestingDoctor& shown, const Admission& a);

// The admission's diagnosis and the surgical reason (Radio_BriefHistory),
// apostrophes as backticks; nothing when the procedure gives no row.
struct BriefHistory {
    QString AdmDiagnosis, SurgicalReason;
};
std::optional<BriefHistory> ReadBriefHistory(const QString& idNum, const QString& reason, const QString& brief);

// The patient's clearance flag for a section number ("1" CT ... "7"
// nuclear medicine): "False" or "0" means cash basis; "True" without a row.
QString SectionClearance(const QString& idNum, const QString& gtype);

// The section number ("1" CT ... "7" nuclear medicine) of a department; empty when it is none of the sections.
QString SectionNumberOf(const QString& revenueID);

// The standard supplies of an exam of a department (Radio_SaveBuildSupplies
// mode '0'): RevenueID, ItemID, Itemdesc, Quantity, Location, InventoryCode, ExamCode.
db::Recordset BuildSupplies(const QString& department, const QString& examCode);

// The section has cleared the admission: its clearance row's RecordStatus
// reads true (the words True/False or a number, 0 false); false without a row.
bool IsSectionCleared(const QString& idNum, const QString& department);

// The reason of the ward request, apostrophes as backticks; empty when none.
QString WardRequestReason(const QString& revenueID, const QString& idNum, const QString& requestNum);

// Marks for e-mail the requests of a charge slip that a save of the
// admission wrote at `savedAt` (the save's server time, which each of its
// rows carries): their verified results are sent to the patient.
void MarkForEmail(const QString& slip, const QString& idNum, const QDateTime& savedAt);

// The rate chain's facts for one admission, read when a step asks.
class DbRateSources : public RateSources {
public:
    DbRateSources(suite::clsCodeSearch& search, QString idNum, QString lineDepartment)
        : search_(search), id_(std::move(idNum)), line_(std::move(lineDepartment)) {}
    bool lookUp(const RateBlock& block, QString& criteria, FoundItem& item) override;
    QString companyClass() override;
    bool isICUPatient() override;
    platform::Money icuRate(const QString& code, const QString& companyClass) override;
    bool isERPatient() override;
    bool isVerbenaPatient() override;
    platform::Money companyMarkUp() override;
    bool examAllowed(QString& requestRevenueID, const QString& code) override;
    platform::Money requestedAmount(const QString& code, const QString& revenueID) override;
    std::optional<platform::Money> priceColumn(PriceTable table, const QString& department, const QString& code,
                                               const QString& column) override;
    std::optional<bool> openQuantity(const QString& code) override;
    platform::Money hmoRate(const QString& code, const QString& rateClass) override;
    platform::Money readerFee(const QString& code, const QString& rateClass) override;
    platform::Money professionalFee(const QString& code, const QString& rateClass) override;
    bool fixedRate(const QString& code) override;
    bool isServiceFee(const QString& code) override;

private:
    suite::clsCodeSearch& search_;
    QString id_, line_;
};

} // namespace charging::inpatient
