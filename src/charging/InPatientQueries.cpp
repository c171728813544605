/*
 * Carries the in-patient request window's reads and writes, plus DbRateSources, which supplies the
 * rate chain's facts for one admission. Most functions run one query or procedure call and turn
 * its first row into a value, giving empty or nullopt when no row comes back. DbRateSources keeps
 * the shared code search, the admission number and the line's department. lookUp runs a listing
 * search on that shared search and copies out the record of the listing it searched; each other
 * member asks one common function or table per call, so every answer is read fresh when a step
 * asks.
 */
#include "InPatientQueries.h"

#include "OutPatientQueries.h"

#include <lookup/Statement.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <db/db.h>
#include <db/error.h>
#include <platform/backtick.h>
#include <platform/convert.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

namespace charging::inpatient {

namespace {

// "mm/dd/yyyy" of a stored date; empty for a null.
QString dateText(const db::Recordset& r, const char* name) {
    // The null check comes first, so a null gives empty text. A value that does not convert to a
    // valid date falls back to the stored text.
    if (r.isNull(QLatin1String(name))) return {};
    const QDateTime d = r.value(QLatin1String(name)).toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : r.text(QLatin1String(name));
}

// Whole years from the birth date to the server's date.
QString ageOn(const QDate& birth, const QDate& today) {
    // years starts as the difference of calendar years and drops by one while this year's birthday
    // is still ahead: 24 years apart with the birthday tomorrow gives 23. A birth date after today
    // gives 0 rather than a negative.
    if (!birth.isValid() || !today.isValid()) return {};
    int years = today.year() - birth.year();
    if (today < birth.addYears(years)) --years;
    return QString::number(std::max(years, 0));
}

} // namespace

RequestingDoctor RequestingDoctorFor(const RequestingDoctor& shown, const Admission& a) {
    RequestingDoctor d = shown;
    // The attending doctor is used only when both boxes are empty. A name typed with no code
    // survives this line but is then replaced by "0" and an empty name on the next.
    if (platform::Trim(d.ID).isEmpty() && platform::Trim(d.Name).isEmpty()) d = {a.AttendingDrID, a.AttendingDr};
    if (platform::Trim(d.ID).isEmpty()) d = {QStringLiteral("0"), QString()};
    return d;
}

std::optional<Admission> ReadAdmission(const QString& idNum) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT p.IdNum, p.HospNum, p.AdmDate, p.RoomID, p.AttendingDR1, p.AccountNum, p.BillingDate, "
                       "m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, m.CivilStatus, m.HouseStreet, "
                       "m.Barangay, m.Town, m.Province, k.Company FROM tbPatient p "
                       "LEFT OUTER JOIN tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT OUTER JOIN tbCoCompany k ON k.AccountNum = p.AccountNum WHERE p.IdNum = ?"),
        {platform::Trim(idNum)});
    if (r.isEmpty()) return std::nullopt;
    Admission a;
    a.Idnumber = r.text("IdNum");
    a.HospitalNumber = r.text("HospNum");
    a.AdmDate = dateText(r, "AdmDate");
    a.RoomID = r.text("RoomID");
    a.AttendingDrID = r.text("AttendingDR1");
    a.AccountNum = r.text("AccountNum");
    a.BillingDate = dateText(r, "BillingDate");
    a.LastName = r.text("LastName");
    a.FirstName = r.text("FirstName");
    a.MiddleName = r.text("MiddleName");
    a.BirthDate = dateText(r, "BirthDate");
    // Age is counted against the server's date, not the workstation's clock; a null birth date
    // leaves it empty.
    a.Age = r.isNull("BirthDate") ? QString() : ageOn(r.value("BirthDate").toDate(), db::serverNow().date());
    a.Sex = r.text("Sex");
    a.CivilStatus = r.text("CivilStatus");
    a.HouseStreet = r.text("HouseStreet");
    a.Barangay = r.text("Barangay");
    a.Town = r.text("Town");
    a.Province = r.text("Province");
    a.company = r.text("Company");
    // The doctor's name is looked up only when there is a doctor code.
    if (!platform::Trim(a.AttendingDrID).isEmpty()) a.AttendingDr = common::GetDoctorsName(a.AttendingDrID);
    return a;
}

std::optional<BriefHistory> ReadBriefHistory(const QString& idNum, const QString& reason, const QString& brief) {
    // Mode "0". The reason and brief go through lookup::Backticked and are trimmed before the
    // call, and both returned fields pass through lookup::Backticked too.
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR..Radio_BriefHistory"),
                                     {QStringLiteral("0"), idNum, platform::Trim(lookup::Backticked(reason)),
                                      platform::Trim(lookup::Backticked(brief))});
    if (r.isEmpty()) return std::nullopt;
    return BriefHistory{lookup::Backticked(r.text("AdmDiagnosis")), lookup::Backticked(r.text("SurgicalReason"))};
}

QString SectionClearance(const QString& idNum, const QString& gtype) {
    // Indexed by section number minus one, so the order of these names must match the section
    // numbers 1 to 7.
    static const char* columns[] = {"OkeyCT", "OkeyXRay", "OkeyUltra", "OkeyMRI", "OkeyMM", "OkeyOB", "OkeyNU"};
    const int n = platform::IsNumeric(gtype) ? int(platform::Val(gtype)) : 0;
    // Only the exact text "1" to "7" picks a column. For example, "3" or " 3" picks OkeyUltra,
    // while "3.0" (Val 3, but not equal to "3") gets the constant '1'. The spliced name always
    // comes from the fixed table, never from gtype, and COALESCE gives '1' when the patient has no
    // tbPatient2 row or the flag is null.
    const QString flag = (n >= 1 && n <= 7 && QString::number(n) == platform::Trim(gtype))
                             ? QStringLiteral("COALESCE(p2.%1, '1')").arg(QLatin1String(columns[n - 1]))
                             : QStringLiteral("'1'");
    const db::Recordset r = db::open(QStringLiteral("SELECT p.IdNum, p.HospNum, %1 AS Okey FROM tbPatient p "
                                                    "LEFT JOIN tbPatient2 p2 ON p.IdNum = p2.IdNum "
                                                    "LEFT JOIN tbNurseDischargeNotice n ON n.IdNum = p.IdNum "
                                                    "WHERE p.IdNum = ? LIMIT 100")
                                         .arg(flag),
                                     {idNum});
    // With no admission row the answer is "True".
    return r.isEmpty() ? QStringLiteral("True") : r.text("Okey");
}

// Gtype is returned as stored; empty when the department has no row.
QString SectionNumberOf(const QString& revenueID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT Gtype FROM tbVizivedurRevenues WHERE RevenueID = ?"), {revenueID});
    return r.isEmpty() ? QString() : r.text("Gtype");
}

bool IsSectionCleared(const QString& idNum, const QString& department) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..Radio_CheckClearance"), {idNum, department});
    if (r.isEmpty()) return false;
    const QString v = platform::Trim(r.text("RecordStatus"));
    // The words are matched in any case, and an empty value is false. For example, "TRUE" gives
    // true, "0" false, "2" true, and "yes" false because it is not numeric.
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v.isEmpty()) return false;
    return platform::IsNumeric(v) && platform::Val(v) != 0;
}

db::Recordset BuildSupplies(const QString& department, const QString& examCode) {
    // Mode "0"; the recordset is returned as the procedure gives it.
    return db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"), {QStringLiteral("0"), department, examCode});
}

QString WardRequestReason(const QString& revenueID, const QString& idNum, const QString& requestNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(Remarks, '') AS Remarks, Reason FROM tbNurseCommunicationFile "
                                "WHERE RevenueID = ? AND IdNum = ? AND RequestNum = ? LIMIT 1"),
                 {revenueID, idNum, requestNum});
    // Only the first matching row's Reason is returned, passed through lookup::Backticked; empty
    // when no request matches.
    return r.isEmpty() ? QString() : lookup::Backticked(r.text("Reason"));
}

// ---- Rate-chain facts ------------------------------------------------------

bool DbRateSources::lookUp(const RateBlock& block, QString& criteria, FoundItem& item) {
    search_.SearchMode = true;
    // OtherSectionID is set to the line's department only when the block asks for it.
    if (block.SetsOtherSection) search_.OtherSectionID = line_;
    // The rate chain may try another listing; the window says what it finds.
    const suite::clsCodeSearch::OwnWords quiet(search_);
    if (!search_.SearchListing(criteria, block.Listing)) return false;
    // CT, X-ray, ultrasound and nuclear listings each copy their own record and exam name; any
    // other listing takes the other-revenue record. Code then comes from the copied record's
    // ResultCode in every case.
    switch (block.Listing) {
    case suite::ListCTExams:
        item.Record = search_.CTExamRecord;
        item.Name = search_.CTExamRecord.CTExam;
        break;
    case suite::ListXRayExams:
        item.Record = search_.XRayExamRecord;
        item.Name = search_.XRayExamRecord.XRAYExam;
        break;
    case suite::ListUltrasoundExams:
        item.Record = search_.UltraSoundRecord;
        item.Name = search_.UltraSoundRecord.ULTRAExam;
        break;
    case suite::ListNuclearExams:
        item.Record = search_.NuclearExamRecord;
        item.Name = search_.NuclearExamRecord.NuclearExam;
        break;
    default:
        item.Record = search_.OtherRevenueRecord;
        item.Name = search_.OtherRevenueRecord.otherrevenue;
        break;
    }
    item.Code = item.Record.ResultCode;
    return true;
}

// The class comes from Check_IfHMO on the trimmed admission number.
QString DbRateSources::companyClass() { return common::Check_IfHMO(platform::Trim(id_)); }

// Only the exact text "True" counts.
bool DbRateSources::isICUPatient() { return common::IsICUPatient(id_) == QLatin1String("True"); }

platform::Money DbRateSources::icuRate(const QString& code, const QString& companyClass) {
    return common::GetICURate(code, QString(), companyClass);
}

bool DbRateSources::isERPatient() { return common::IsERPatient(platform::Trim(id_)); }

bool DbRateSources::isVerbenaPatient() { return common::IsVerbenaPatient(platform::Trim(id_)); }

platform::Money DbRateSources::companyMarkUp() {
    // Mode "1" with the session's current revenue, not the line's department; with no row the
    // mark-up is a default Money.
    const db::Recordset r =
        db::call(QStringLiteral("Vizivedur..Sp_RadioSetup"), {QStringLiteral("1"), session().CurrentRevenueID});
    return r.isEmpty() ? platform::Money() : platform::Money::fromText(r.text("CompanyMarkUp"));
}

bool DbRateSources::examAllowed(QString& requestRevenueID, const QString& code) {
    return common::IsExamAllowed(requestRevenueID, code, id_);
}

platform::Money DbRateSources::requestedAmount(const QString& code, const QString& revenueID) {
    return common::GetRequestedAmount(id_, code, revenueID);
}

std::optional<platform::Money> DbRateSources::priceColumn(PriceTable table, const QString& department,
                                                          const QString& code, const QString& column) {
    // The exam listing is matched on RevenueID and ItemID, the other-revenue table on
    // OtherSectionID and OtherRevenueID. SELECT * lets the caller name any column.
    const db::Recordset r =
        table == PriceTable::ExamListing
            ? db::open(QStringLiteral("SELECT * FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ? LIMIT 1"),
                       {department, code})
            : db::open(QStringLiteral(
                           "SELECT * FROM tbCoOtherRevenue WHERE OtherSectionID = ? AND OtherRevenueID = ? LIMIT 1"),
                       {department, code});
    // Nothing comes back when there is no row, no such column, or a null; the text must also be
    // numeric after trimming and platform::Unbackticked.
    if (r.isEmpty() || !r.hasField(column) || r.isNull(column)) return std::nullopt;
    const QString text = platform::Unbackticked(platform::Trim(r.text(column)));
    if (!platform::IsNumeric(text)) return std::nullopt;
    // Commas are removed before conversion, so "1,250.00" reaches Money::fromNumber as "1250.00".
    return platform::Money::fromNumber(QString(text).remove(QLatin1Char(',')));
}

std::optional<bool> DbRateSources::openQuantity(const QString& code) {
    // Nothing comes back when OpenQuantity has no value for the code; only "1" means true.
    const std::optional<QString> v = outpatient::OpenQuantity(session().CurrentRevenueID, code);
    if (!v) return std::nullopt;
    return *v == QLatin1String("1");
}

void MarkForEmail(const QString& slip, const QString& idNum, const QDateTime& savedAt) {
    // Matching the slip, the trimmed admission number and the exact save time limits the update to
    // the rows that this save wrote.
    db::execute(QStringLiteral("UPDATE tbVizivedurRequests SET EmailResult = '1' "
                               "WHERE RefNum = ? AND IdNum = ? AND TransDate = ?"),
                {slip, platform::Trim(idNum), savedAt});
}

platform::Money DbRateSources::hmoRate(const QString& code, const QString& rateClass) {
    return common::GetHMORate(code, rateClass);
}

platform::Money DbRateSources::readerFee(const QString& code, const QString& rateClass) {
    return common::GetReaderFee(code, rateClass, false);
}

platform::Money DbRateSources::professionalFee(const QString& code, const QString& rateClass) {
    return common::GetProfessionalFee(code, rateClass);
}

// Checked against the session's current revenue, not the line's department.
bool DbRateSources::fixedRate(const QString& code) { return common::IsFixRateExam(code, session().CurrentRevenueID); }

bool DbRateSources::isServiceFee(const QString& code) {
    // Asks with the line's department and the code, both trimmed.
    return common::IsEmailCharge(platform::Trim(line_), platform::Trim(code));
}

} // namespace charging::inpatient
