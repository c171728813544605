#pragma once
// The one save pipeline of the charging windows. Every save runs the same
// way: the variant's checks, each refusing with one SaveRefusal and nothing
// written; then one transaction that reads the server clock once (every row
// of the save carries that time), draws the request numbers its lines need
// in one counter update, and runs the variant's writer under a department
// scope (each line may switch section; the section the save began in is
// current again afterwards, also on failure). A database failure rolls
// everything back and reaches the caller as db::Error.
//
// What differs between windows is the variant: its checks, the counter of
// its request numbers and how many a request draws, and its writer. A new
// kind of save of a charge request (a receivable) is one more variant; a
// save of another input (the cancellation of charges) runs the same steps
// through RunSave.
#include "ChargeRequest.h"
#include "SaveRefusal.h"

#include <calls/saveargs.h>

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
class SaveScope;
} // namespace db

namespace common {
class DepartmentScope;
}

namespace charging {

// What a save did: refused (nothing written), or the number it saved under.
struct SaveOutcome {
    std::optional<SaveRefusal> refusal;
    QString Number; // the charge slip, official receipt or assessment number
    QString ReaderSlipNo; // a separate reader's-fee slip, when one was used
    QString FileNumber; // the file number stored, empty when none
    bool saved() const { return !refusal.has_value(); }
};

// SaveLookups' statements, whose text does not depend on what a save holds
// (the log-in prepares them ahead: shell/LogInStatements.h). The price
// list's marks of `pairs` section and code pairs: a save's lines are read
// padded to a multiple of kMarksReadAtOnce (the first pair repeated), so
// that one statement serves every save of one to that many lines.
QString MarksSql(int pairs);
constexpr int kMarksReadAtOnce = 8;
// The department's sections, and the doctor's row when the doctor is one of
// the hospital's.
QString SectionsAndDoctorSql();

// The look-ups of a request's lines, each read for every line at once on
// first use and kept for the rest of the save.
class SaveLookups {
public:
    explicit SaveLookups(const ChargeRequest& request) : r_(request) {}
    // A section of the department (a supply store or a doctors' department is not).
    bool isSection(const QString& revenueID);
    // The department's sections as stored (each once for the whole save).
    const QStringList& sections();
    // Whether the doctor is a doctor of the hospital (tbCoDoctor). When the
    // save will read the sections anyway (`sectionsNeeded`) and has not yet,
    // both are read by one statement.
    bool isCoDoctor(const QString& doctorID, bool sectionsNeeded);
    // The price list's free-item and e-mail-charge marks of a coded line.
    bool isFree(const ChargeLine& line);
    bool isEmailCharge(const ChargeLine& line);

private:
    struct Marks {
        bool Free = false, EmailCharge = false;
    };
    Marks marks(const ChargeLine& line);
    const ChargeRequest& r_;
    std::optional<QStringList> sections_, trimmedSections_;
    std::optional<std::pair<QString, bool>> coDoctor_; // the doctor asked for and the answer
    std::optional<QHash<QString, Marks>> marks_;
};

// What a writer works with inside the save's transaction.
struct SaveContext {
    db::Connection& c;
    db::SaveScope& scope;
    common::DepartmentScope& department;
    QDateTime now; // the server's time of the save
};

// The steps every save runs, whatever its input.
struct SaveSteps {
    // The checks, before anything is written; a refusal ends the save.
    std::function<std::optional<SaveRefusal>()> Check;
    // The counter the save's numbers come from and how many it draws (after
    // the checks, in the transaction, in one statement); no counter: none.
    QString Counter;
    std::function<int()> Count;
    // The sections the writer may make current (all read at once, before
    // anything is written; see common::DepartmentScope::expect).
    QStringList Sections;
    std::function<void(SaveContext&)> Write;
    // Runs after every save: saved, refused or failed.
    std::function<void()> After;
};

// Runs the steps: the checks (a refusal is returned, nothing written); then
// one transaction that reads the server clock once, draws the counter's
// numbers and runs the writer under a department scope; then commits. A
// writer that throws SaveRefused (what it takes was taken meanwhile, see
// TakenRequests.h) has everything rolled back and its refusal returned. A
// database failure rolls everything back and is thrown as db::Error.
std::optional<SaveRefusal> RunSave(const SaveSteps& steps);

// What a variant's writer works with inside the transaction.
struct SaveRun : SaveContext {
    SaveLookups& lookups;
    SaveOutcome& out;
};

struct SaveVariant {
    QString Name;
    std::function<std::optional<SaveRefusal>(const ChargeRequest&, SaveLookups&)> Check;
    // The counter the request numbers come from and how many a request draws
    // (one per exam line the writer charges); no counter: none drawn.
    QString RequestCounter;
    std::function<int(const ChargeRequest&, SaveLookups&)> RequestNumbers;
    std::function<void(const ChargeRequest&, SaveRun&)> Write;
    // Runs after every save: saved, refused or failed.
    std::function<void()> After;

    static SaveVariant OutPatient();
    static SaveVariant InPatient();
    static SaveVariant Assessment();
    // "Send for Payment" of a request window: a cash assessment of its lines
    // that marks their ward requests sent (OutPatientAssessment.h).
    static SaveVariant SendForPayment();
};

class SavePipeline {
public:
    explicit SavePipeline(SaveVariant variant);
    const SaveVariant& variant() const { return v_; }
    std::optional<SaveRefusal> Check(const ChargeRequest& request) const;
    std::optional<SaveRefusal> Check(const ChargeRequest& request, SaveLookups& lookups) const;
    SaveOutcome Save(const ChargeRequest& request) const;
    // The same with the look-ups a caller has made of the request already.
    SaveOutcome Save(const ChargeRequest& request, SaveLookups& lookups) const;

private:
    SaveVariant v_;
};

// The first e-mail address typed that is not valid (its box), if any.
std::optional<SaveRefusal> InvalidEmail(const ChargeRequest& request);

// The e-mail service fee of a request: while the numbered setting
// EmailDetails is on, a coded line that is the price list's e-mail-charge
// item. Its requests are saved marked for e-mail (their verified results go
// to the patient's addresses).
bool ChargesEmail(const ChargeRequest& request, SaveLookups& lookups);

// The addresses of a window that offers them (Flags.EmailsOffered): a
// request that charges the e-mail fee needs the first one ("Atleast 1 email
// address is required."), and every address typed must be valid. A window
// without the boxes (the receivable entry) is refused nothing here: its
// request is served at the patient's stored addresses.
std::optional<SaveRefusal> EmailAddressRefusal(const ChargeRequest& request, SaveLookups& lookups);

// The patient's stored addresses replaced by the request's (empty boxes
// store nothing), tagged with the save's number.
void StoreEmailAddresses(const ChargeHeader& h, const QString& number);

// The header's clinical texts as the save calls carry them.
calls::ClinicalTexts ClinicalOf(const ChargeHeader& h);

// The request-only row of an item charged without an exam of the section
// (another department's line or a fee), the request's texts as typed.
calls::RequestOnlyArgs RequestOnlyOf(const ChargeHeader& h, const ChargeLine& l, const QString& item,
                                     const QString& amount, const QString& slip, const QString& department,
                                     const QString& user);

// What a save of the charging windows does whatever its outcome: under
// unified sections the sections' slip numbers of the login are forgotten.
void ForgetUnifiedSlipNumbers();

// The three windows' saves.
SaveOutcome SaveOutPatientRequest(const ChargeRequest& request);
SaveOutcome SaveInPatientRequest(const ChargeRequest& request);
SaveOutcome SaveAssessment(const ChargeRequest& request);

} // namespace charging
