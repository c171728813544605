/*
 * Checks a ChargeRequest and writes it in one database transaction, building the SQL and call
 * arguments the writers use. SaveLookups caches each query the first time it is needed, so the
 * check, the key count and the write share one set of results. SavePipeline turns a SaveVariant
 * into SaveSteps for RunSave. RunSave checks, reserves keys, writes under a DepartmentScope and
 * commits, and it returns a refusal thrown by the writer as a value. Helpers here also check and
 * store the patient's result e-mail addresses.
 */
#include "ChargeSave.h"

#include "RequestLines.h"

#include <common/DepartmentScope.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_Lookups.h>
#include <common/clsFunction.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace charging {

// Each term takes two placeholders: pairs = 2 needs four parameters in the order department, code,
// department, code. COALESCE reads a missing flag as '0'.
QString MarksSql(int pairs) {
    QStringList terms;
    for (int i = 0; i < pairs; ++i) terms << QStringLiteral("(RevenueID = ? AND ItemID = ?)");
    return QStringLiteral("SELECT RevenueID, ItemID, COALESCE(isFreeItem, '0') AS isFreeItem, "
                          "COALESCE(isEmailCharge, '0') AS isEmailCharge FROM tbBillExamListing WHERE ") +
           terms.join(QStringLiteral(" OR "));
}

// The Doctor column tells the rows apart: 0 for each section and 1 for the doctor's row, which is
// present only when the doctor is known.
QString SectionsAndDoctorSql() {
    return QStringLiteral("SELECT RevenueID, 0 AS Doctor FROM tbVizivedurRevenues UNION ALL "
                          "SELECT DoctorID, 1 FROM tbCoDoctor WHERE DoctorID = ?");
}

// Each part is trimmed but an empty middle name is not dropped: "A", "B" and "" give "A, B " with
// a trailing blank.
QString ChargeRequest::patientName() const {
    return platform::Trim(Header.LastName) + QStringLiteral(", ") + platform::Trim(Header.FirstName) +
           QStringLiteral(" ") + platform::Trim(Header.MiddleName);
}

// A code of blanks alone does not count here, unlike ChargeLine::coded, which tests the untrimmed
// text.
bool ChargeRequest::anyCoded() const {
    for (const RequestItem& l : Lines)
        if (!platform::Trim(l.Code).isEmpty()) return true;
    return false;
}

calls::ClinicalTexts ClinicalOf(const ChargeHeader& h) {
    return {h.Media, h.Creatinine, h.EKG, h.Oximeter, h.Particular, h.Relevant, h.Precaution};
}

calls::RequestOnlyArgs RequestOnlyOf(const ChargeHeader& h, const ChargeLine& l, const QString& item,
                                     const QString& amount, const QString& slip, const QString& department,
                                     const QString& user) {
    calls::RequestOnlyArgs a;
    // The request's revenue comes from the session's current section, while the line's own
    // department goes in LineRevenueID.
    a.RevenueID = session().CurrentRevenueID;
    a.HospNum = h.HospNum;
    a.IdNum = h.IdNum;
    a.ItemID = item;
    a.DoctorID = h.DoctorID;
    a.Quantity = l.Quantity;
    a.Amount = amount;
    a.RoomID = h.RoomID;
    a.SlipNum = slip;
    a.LineRevenueID = department;
    a.UserID = user;
    a.Clinical = ClinicalOf(h);
    a.Reason = h.Reason;
    a.BriefHistory = h.BriefHistory;
    a.StatFlag = PriorityFlag(l.Priority);
    a.StatText = PriorityText(l.Priority);
    return a;
}

SaveRefusal Refuse(SaveRefusal::Kind kind, const QString& message, int line) {
    SaveRefusal r;
    r.kind = kind;
    r.message = message;
    r.line = line;
    return r;
}

std::optional<SaveRefusal> InvalidEmail(const ChargeRequest& request) {
    // Boxes are checked in order and blank ones are skipped. The first invalid box is reported
    // through emailBox, so the window can point at that box; with box 0 valid and box 1 invalid,
    // emailBox is 1.
    for (int i = 0; i < 3; ++i) {
        const QString address = platform::Trim(request.Header.Emails[i]);
        if (address.isEmpty() || ActivityLog().ValidEmail(address)) continue;
        SaveRefusal r = Refuse(SaveRefusal::InvalidEmailAddress, QStringLiteral("Invalid Email address"));
        r.emailBox = i;
        return r;
    }
    return std::nullopt;
}

bool ChargesEmail(const ChargeRequest& request, SaveLookups& lookups) {
    if (!session().RisSettings.EmailDetails) return false;
    for (const RequestItem& l : request.Lines)
        if (!l.Department.isEmpty() && !l.Code.isEmpty() && lookups.isEmailCharge(l)) return true;
    return false;
}

std::optional<SaveRefusal> EmailAddressRefusal(const ChargeRequest& request, SaveLookups& lookups) {
    if (!request.Flags.EmailsOffered) return std::nullopt;
    // The main address is required only when some line charges by e-mail. Otherwise the checks go
    // on to whether the addresses are valid.
    if (platform::Trim(request.Header.Emails[0]).isEmpty() && ChargesEmail(request, lookups))
        return Refuse(SaveRefusal::NoEmailAddress, QStringLiteral("Atleast 1 email address is required."));
    // An address typed but never confirmed in its panel is checked here.
    return InvalidEmail(request);
}

void StoreEmailAddresses(const ChargeHeader& h, const QString& number) {
    const QString hosp = platform::Trim(h.HospNum);
    // All stored addresses of the trimmed hospital number are replaced. Each typed box is stored
    // with its box index, so a blank box 1 leaves index 1 unused.
    db::execute(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses WHERE HospNum = ?"), {hosp});
    for (int i = 0; i < 3; ++i) {
        const QString address = platform::Trim(h.Emails[i]);
        if (!address.isEmpty())
            db::call(QStringLiteral("vizivedur..spRadio_SaveEmailAddresses"),
                     {hosp, number, address, QString::number(i)});
    }
}

const QStringList& SaveLookups::sections() {
    // Loaded once per SaveLookups; isCoDoctor may have filled it first.
    if (!sections_) {
        sections_ = QStringList();
        const db::Recordset r = db::open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues"));
        for (int i = 0; i < r.RecordCount(); ++i) *sections_ << r.valueAt(i, 0).toString();
    }
    return *sections_;
}

bool SaveLookups::isSection(const QString& revenueID) {
    // The trimmed copy is built once, and both sides are trimmed before comparing.
    if (!trimmedSections_) {
        trimmedSections_ = QStringList();
        for (const QString& id : sections()) *trimmedSections_ << platform::Trim(id);
    }
    return trimmedSections_->contains(platform::Trim(revenueID));
}

bool SaveLookups::isCoDoctor(const QString& doctorID, bool sectionsNeeded) {
    // Remembers only the last doctor asked about: asking again with the same code runs no query,
    // and a different code replaces the cached answer.
    if (coDoctor_ && coDoctor_->first == doctorID) return coDoctor_->second;
    bool known = false;
    // Only when the sections are needed and not yet loaded does one query answer both questions.
    // In every other case the doctor alone is looked up.
    if (sectionsNeeded && !sections_) {
        // The sections' rows (Doctor 0) and the doctor's row, if any (Doctor 1).
        sections_ = QStringList();
        const db::Recordset r = db::open(SectionsAndDoctorSql(), {doctorID});
        for (int i = 0; i < r.RecordCount(); ++i) {
            if (r.valueAt(i, 1).toInt() == 1) known = true;
            else *sections_ << r.valueAt(i, 0).toString();
        }
    } else {
        known = common::IsCoDoctor(doctorID);
    }
    coDoctor_ = std::make_pair(doctorID, known);
    return known;
}

SaveLookups::Marks SaveLookups::marks(const ChargeLine& line) {
    // The separator keeps department "AB" with code "C" apart from department "A" with code "BC".
    const auto key = [](const QString& dept, const QString& code) { return dept + QLatin1Char('\x1f') + code; };
    // The first call reads the marks of every coded line of the request, not only the line asked
    // about. Pairs are trimmed, and a request with no coded lines runs no query at all.
    if (!marks_) {
        marks_.emplace();
        db::Params args;
        for (const RequestItem& l : r_.Lines) {
            if (platform::Trim(l.Code).isEmpty() || platform::Trim(l.Department).isEmpty()) continue;
            args << platform::Trim(l.Department) << platform::Trim(l.Code);
        }
        if (!args.isEmpty()) {
            // The first line's pair repeated up to a multiple of kMarksReadAtOnce.
            const QVariant dept = args.at(0), code = args.at(1);
            while (args.size() / 2 % kMarksReadAtOnce != 0) args << dept << code;
            const db::Recordset r = db::open(MarksSql(int(args.size() / 2)), args);
            for (int i = 0; i < r.RecordCount(); ++i)
                marks_->insert(
                    key(platform::Trim(r.valueAt(i, 0).toString()), platform::Trim(r.valueAt(i, 1).toString())),
                    {r.valueAt(i, 2).toString() == QLatin1String("1"),
                     r.valueAt(i, 3).toString() == QLatin1String("1")});
        }
    }
    // A pair that the query did not return gives a default Marks.
    return marks_->value(key(platform::Trim(line.Department), platform::Trim(line.Code)));
}

bool SaveLookups::isFree(const ChargeLine& line) { return marks(line).Free; }
bool SaveLookups::isEmailCharge(const ChargeLine& line) { return marks(line).EmailCharge; }

SavePipeline::SavePipeline(SaveVariant variant) : v_(std::move(variant)) {}

std::optional<SaveRefusal> SavePipeline::Check(const ChargeRequest& request) const {
    // Uses fresh lookups; the overload that takes lookups lets a caller share them with a later
    // Save.
    SaveLookups lookups(request);
    return Check(request, lookups);
}

std::optional<SaveRefusal> SavePipeline::Check(const ChargeRequest& request, SaveLookups& lookups) const {
    // A variant without a check lets every request through.
    return v_.Check ? v_.Check(request, lookups) : std::nullopt;
}

std::optional<SaveRefusal> RunSave(const SaveSteps& steps) {
    // After runs steps.After on every way out of RunSave: a refusal from the check, a commit, a
    // returned SaveRefused, or any other exception that passes through.
    struct After {
        const std::function<void()>& f;
        ~After() {
            if (f) f();
        }
    } after{steps.After};
    // A refused check returns before any connection or transaction is opened.
    if (steps.Check)
        if (std::optional<SaveRefusal> refusal = steps.Check()) return refusal;
    db::Connection& c = db::connection();
    try {
        db::Transaction t(c);
        db::SaveScope scope(c);
        // Keys are reserved only when the variant names a counter and gives a way to count them.
        if (!steps.Counter.isEmpty() && steps.Count) scope.reserveKeys(steps.Counter, steps.Count());
        {
            common::DepartmentScope department;
            department.expect(steps.Sections);
            SaveContext context{c, scope, department, scope.now()};
            steps.Write(context);
            department.restore();
        }
        t.commit();
    } catch (const SaveRefused& refused) {
        // The transaction is rolled back: nothing of the save is left.
        return refused.refusal;
    }
    return std::nullopt;
}

SaveOutcome SavePipeline::Save(const ChargeRequest& request) const {
    SaveLookups lookups(request);
    return Save(request, lookups);
}

SaveOutcome SavePipeline::Save(const ChargeRequest& request, SaveLookups& lookups) const {
    SaveOutcome out;
    SaveSteps steps;
    // The lambdas capture the request, the lookups and the outcome by reference, which is valid
    // because RunSave calls them before this function returns. The check, the count and the write
    // all share these lookups.
    steps.Check = [&] { return Check(request, lookups); };
    steps.Counter = v_.RequestCounter;
    // Every line's trimmed department is passed to the scope, blanks and repeats included.
    for (const RequestItem& l : request.Lines) steps.Sections << platform::Trim(l.Department);
    if (v_.RequestNumbers) steps.Count = [&] { return v_.RequestNumbers(request, lookups); };
    steps.Write = [&](SaveContext& context) {
        SaveRun run{context, lookups, out};
        v_.Write(request, run);
    };
    steps.After = v_.After;
    out.refusal = RunSave(steps);
    return out;
}

void ForgetUnifiedSlipNumbers() {
    // The charge slip numbers are cleared only when the sections are unified.
    if (session().DeptSetup.UnifiedSections) common::ClearChargeSlipNums();
}

SaveOutcome SaveOutPatientRequest(const ChargeRequest& request) {
    // Each call builds a new pipeline and new lookups, so nothing cached is kept from one save to
    // the next.
    return SavePipeline(SaveVariant::OutPatient()).Save(request);
}
SaveOutcome SaveInPatientRequest(const ChargeRequest& request) {
    return SavePipeline(SaveVariant::InPatient()).Save(request);
}
SaveOutcome SaveAssessment(const ChargeRequest& request) {
    return SavePipeline(SaveVariant::Assessment()).Save(request);
}

} // namespace charging
