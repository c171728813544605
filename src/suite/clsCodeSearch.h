#pragma once
// The code-search library: finds exams, other-revenue items, doctors,
// companies and dosages by code for the charging and result windows, and
// addresses by zip code for the walk-in windows.
//
//   CodeSearch->SearchMode = true;
//   CodeSearch->OtherSectionID = "MM";              // only for listing 21
//   QString code = "lxr01";
//   if (CodeSearch->SearchListing(code, 29))       // code is now "LXR01"
//       name = CodeSearch->XRayExamRecord.XRAYExam;
//
// SearchListing first looks the text up as an exact code (case-insensitive).
// When that does not give exactly one item and SearchMode is on, it looks
// for the items whose code starts with the text or whose name holds it: one
// such item is the answer, several are offered in a pick list (every item
// of the listing when the text is empty); the picked code is looked up again
// exactly. It answers true only when it ends
// with one item, whose record of that listing it then fills; otherwise the
// records keep what they held. In search mode a text that matches nothing
// is said so ("Item does not exists.", as every look-up of the system says
// it) unless the caller holds a clsCodeSearch::OwnWords; a cancelled pick
// list says nothing. The text is matched literally: "%", "_" and
// apostrophes are ordinary characters.
//
// Statements go through the server procedure spRadio_CodeSearch on the
// library's connection (the session's when none is set).
#include <platform/money.h>

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

namespace suite {

// Listing numbers (the second argument of SearchListing).
enum CodeListing : int {
    ListAddresses = 0,
    ListDoctors = 1,
    ListCompanies = 3,
    ListCTExams = 14,
    ListDosages = 16,
    ListNuclearExams = 20,
    ListOtherRevenue = 21,
    ListUltrasoundExams = 27,
    ListXRayExams = 29,
};

// Fields every exam and item record carries: the code, the rates by rate
// class (0 when the price list has none) and the classification.
struct CodeRates {
    QString ResultCode;
    platform::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, RateK, RateL, RateM, RateN,
        RateO;
    QString Classification;
    // The rate of a rate-class letter "A".."O" (0 for any other text).
    platform::Money Rate(const QString& letter) const;
};
struct CTExamRecordType : CodeRates {
    QString CTExam;
};
struct XRayExamRecordType : CodeRates {
    QString XRAYExam;
};
struct UltraSoundRecordType : CodeRates {
    QString ULTRAExam;
};
struct NuclearExamRecordType : CodeRates {
    QString NuclearExam;
};
struct OtherRevenueRecordType : CodeRates {
    QString otherrevenue;
    QString OtherSectionID;
};
struct AddressRecordType {
    QString ResultCode, Town, Province; // ResultCode: the zip code
};
struct DoctorRecordType {
    QString ResultCode, LastName, FirstName, MiddleName;
};
struct CompanyRecordType {
    QString ResultCode, CompanyName;
};
struct DosageRecordType {
    QString ResultCode, Dosage, Frequency;
};

class clsCodeSearch {
public:
    // Set at start-up.
    QString MTS_Server;
    bool SearchMode = false; // true: offer the pick list when the text is not one exact code
    QString CompanyName;
    db::Connection* Connection = nullptr;
    void Initialize_Classes() { initialized_ = true; }
    bool initialized() const { return initialized_; }

    // The department (RevenueID) whose items listing 21 searches.
    QString OtherSectionID;

    // Looks Criteria up in the listing; on success Criteria becomes the
    // found code. Throws db::Error when a statement fails.
    bool SearchListing(QString& Criteria, int listing);
    // The user closed the last look-up's pick list without a choice.
    bool Cancelled = false;
    // The last look-up found nothing for its text (and was not cancelled).
    bool NotFound = false;

    // While one lives, a look-up that finds nothing says nothing: for a
    // caller that tries another listing next or says it in its own words.
    // (A null object, a session without one yet, is left alone.)
    class OwnWords {
    public:
        explicit OwnWords(clsCodeSearch& s) : OwnWords(&s) {}
        explicit OwnWords(clsCodeSearch* s) : s_(s), was_(s && s->ownWords_) {
            if (s_) s_->ownWords_ = true;
        }
        ~OwnWords() {
            if (s_) s_->ownWords_ = was_;
        }
        OwnWords(const OwnWords&) = delete;
        OwnWords& operator=(const OwnWords&) = delete;

    private:
        clsCodeSearch* s_;
        bool was_;
    };

    // The records of the last successful look-up of each listing.
    CTExamRecordType CTExamRecord;
    XRayExamRecordType XRayExamRecord;
    UltraSoundRecordType UltraSoundRecord;
    NuclearExamRecordType NuclearExamRecord;
    OtherRevenueRecordType OtherRevenueRecord;
    AddressRecordType AddressRecord;
    DoctorRecordType DoctorRecord;
    CompanyRecordType CompanyRecord;
    DosageRecordType DosageRecord;

    // Shows the pick list (rows with Code and Description) titled `caption`
    // and returns the picked code, or nothing when the user cancelled. The
    // default shows the library's own list dialog through the UI host.
    using Picker = std::function<std::optional<QString>(const QString& caption, const db::Recordset& list)>;
    static void setPicker(Picker p); // an empty function restores the default

private:
    bool fill(int listing, const db::Recordset& r);
    bool notFound();
    bool initialized_ = false;
    bool ownWords_ = false;
};

// The caption of a listing's pick list.
QString CodeListingCaption(int listing);

// The words of a look-up that found nothing.
inline constexpr const char* kCodeNotFound = "Item does not exists.";

} // namespace suite
