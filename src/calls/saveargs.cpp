/*
 * Holds the shared count check and the conversions for charging, request-only, doctor-fee,
 * assessment and diagnosis calls between named fields and positional text. The film counts and the
 * seven clinical texts are read by local helpers and written by local << overloads, so each call
 * keeps these blocks at the same place in both directions. Calls with optional tails tell their
 * shapes apart by the list's length. The outpatient charge also checks which tail places are
 * empty.
 */
#include "saveargs.h"

#include "callreader.h"

#include <db/error.h>

namespace calls {

namespace {

// Reads one value per element of Films, in index order.
Films films(Reader& r) {
    Films f;
    for (QString& v : f) v = r.next();
    return f;
}
ClinicalTexts clinical(Reader& r) {
    ClinicalTexts c;
    r.read({&c.Media, &c.Creatinine, &c.EKG, &c.Oximeter, &c.Particular, &c.Relevant, &c.Precaution});
    return c;
}

// toArgs finds these overloads by ordinary lookup in this namespace, so a Films or ClinicalTexts
// value can be chained into a list like a single string.
QStringList& operator<<(QStringList& l, const Films& f) {
    for (const QString& v : f) l << v;
    return l;
}
QStringList& operator<<(QStringList& l, const ClinicalTexts& c) {
    return l << c.Media << c.Creatinine << c.EKG << c.Oximeter << c.Particular << c.Relevant << c.Precaution;
}

} // namespace

void expect(const QStringList& a, std::initializer_list<int> counts, const char* procedure) {
    // Returns on the first count equal to the list's size. Otherwise it builds the refusal,
    // listing every allowed count.
    for (int n : counts)
        if (a.size() == n) return;
    QStringList allowed;
    for (int n : counts) allowed << QString::number(n);
    const QString last = allowed.takeLast();
    // With {37, 41} the text is "37 or 41". With {22, 23, 13, 14} it is "22, 23, 13 or 14", in the
    // order given. A single count stands alone.
    const QString list = allowed.isEmpty() ? last : allowed.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    throw db::Error(db::Error::Statement,
                    QStringLiteral("%1 expects %2 values, got %3.").arg(QLatin1String(procedure), list).arg(a.size()));
}

QStringList OutChargeArgs::toArgs() const {
    QStringList a{Section, IdNum, ItemID, Quantity, Amount, HospNum, DoctorID, UserID, SlipNum, RoomID};
    a << FilmCounts << Classification << DoctorName << Portable << RevenueID << Reference << Clinical << Reason
      << BriefHistory << Stat << StatAgain << ReaderID << Fee << EmailCharge << QueueNum;
    // Either tail adds four values, turning 37 into 41. The technologist form is three empty
    // places then the technologist. The reason form is two empty places, the technologist and the
    // reason.
    if (SiteTail == Tail::Technologist) a << QString() << QString() << QString() << RadTechID;
    if (SiteTail == Tail::TechnologistAndReason) a << QString() << QString() << RadTechID << PerformReason;
    return a;
}

OutChargeArgs OutChargeArgs::fromArgs(const QStringList& a) {
    expect(a, {37, 41}, "spRadio_SaveOutCharge");
    Reader r(a);
    OutChargeArgs x;
    for (QString* v : {&x.Section, &x.IdNum, &x.ItemID, &x.Quantity, &x.Amount, &x.HospNum, &x.DoctorID, &x.UserID,
                       &x.SlipNum, &x.RoomID})
        *v = r.next();
    x.FilmCounts = films(r);
    for (QString* v : {&x.Classification, &x.DoctorName, &x.Portable, &x.RevenueID, &x.Reference}) *v = r.next();
    x.Clinical = clinical(r);
    for (QString* v :
         {&x.Reason, &x.BriefHistory, &x.Stat, &x.StatAgain, &x.ReaderID, &x.Fee, &x.EmailCharge, &x.QueueNum})
        *v = r.next();
    if (a.size() == 41) {
        // The technologist alone comes last; with the reason it comes before it.
        if (a[39].isEmpty() && !a[40].isEmpty() && a[38].isEmpty()) {
            x.SiteTail = Tail::Technologist;
            x.RadTechID = a[40];
        } else {
            x.SiteTail = Tail::TechnologistAndReason;
            x.RadTechID = a[39];
            x.PerformReason = a[40];
        }
    }
    return x;
}

QStringList InChargeArgs::toArgs() const {
    QStringList a{Section, IdNum, ItemID, Description, Quantity, Amount, HospNum, DoctorID, RoomID, UserID, SlipNum};
    a << FilmCounts << Classification << DoctorName << RevenueID << Portable << RevenueAgain << WardRequestNum
      << Clinical << Reason << BriefHistory << Stat << StatAgain << ReaderID;
    // The tail mark and the technologist add two values (38), and the reason adds a third (39).
    if (SiteTail != Tail::None) a << TailMark << RadTechID;
    if (SiteTail == Tail::TechnologistAndReason) a << PerformReason;
    return a;
}

InChargeArgs InChargeArgs::fromArgs(const QStringList& a) {
    expect(a, {36, 38, 39}, "spRadio_SaveInCharge");
    Reader r(a);
    InChargeArgs x;
    for (QString* v : {&x.Section, &x.IdNum, &x.ItemID, &x.Description, &x.Quantity, &x.Amount, &x.HospNum, &x.DoctorID,
                       &x.RoomID, &x.UserID, &x.SlipNum})
        *v = r.next();
    x.FilmCounts = films(r);
    for (QString* v : {&x.Classification, &x.DoctorName, &x.RevenueID, &x.Portable, &x.RevenueAgain, &x.WardRequestNum})
        *v = r.next();
    x.Clinical = clinical(r);
    for (QString* v : {&x.Reason, &x.BriefHistory, &x.Stat, &x.StatAgain, &x.ReaderID}) *v = r.next();
    // 36 values mean no tail, 38 the technologist form and 39 the reason form.
    if (a.size() >= 38) {
        x.SiteTail = a.size() == 39 ? Tail::TechnologistAndReason : Tail::Technologist;
        x.TailMark = r.next();
        x.RadTechID = r.next();
        if (a.size() == 39) x.PerformReason = r.next();
    }
    return x;
}

QStringList RequestOnlyArgs::toArgs() const {
    QStringList a{RevenueID, HospNum, IdNum,   ItemID,        DoctorID, Quantity,
                  Amount,    RoomID,  SlipNum, LineRevenueID, UserID};
    // Without details the list is 13 values: eleven fields and the two stat values. The clinical
    // texts, reason and history add nine, for 22. The patient type adds one to either.
    if (Details) a << Clinical << Reason << BriefHistory;
    a << StatFlag << StatText;
    if (PatientType) a << *PatientType;
    return a;
}

RequestOnlyArgs RequestOnlyArgs::fromArgs(const QStringList& a) {
    expect(a, {22, 23, 13, 14}, "spRadio_SaveRequestOnly");
    Reader r(a);
    RequestOnlyArgs x;
    for (QString* v : {&x.RevenueID, &x.HospNum, &x.IdNum, &x.ItemID, &x.DoctorID, &x.Quantity, &x.Amount, &x.RoomID,
                       &x.SlipNum, &x.LineRevenueID, &x.UserID})
        *v = r.next();
    // The length picks the shape: 13 or 14 skip the details, 22 or 23 read them, and 14 or 23 also
    // carry the patient type.
    x.Details = a.size() >= 22;
    if (x.Details) {
        x.Clinical = clinical(r);
        x.Reason = r.next();
        x.BriefHistory = r.next();
    }
    x.StatFlag = r.next();
    x.StatText = r.next();
    if (a.size() == 23 || a.size() == 14) x.PatientType = r.next();
    return x;
}

QStringList DoctorChargeArgs::toArgs() const {
    return {PatientType, SlipNum, IdNum, ItemID, Amount, UserID, RevenueID};
}

DoctorChargeArgs DoctorChargeArgs::fromArgs(const QStringList& a) {
    expect(a, {7}, "spRadio_DoctorCharge");
    // Aggregate initialization fills the members in their declaration order, so the values map to
    // fields in the order the struct declares them.
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6]};
}

QStringList DoctorFeeArgs::toArgs() const {
    return {PatientType, SlipNum, IdNum, DoctorID, Fee, UserID, HospNum, AccountNum};
}

DoctorFeeArgs DoctorFeeArgs::fromArgs(const QStringList& a) {
    expect(a, {8}, "spRadio_DoctorCharge1");
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]};
}

QStringList AssessmentEntryArgs::toArgs() const {
    QStringList a{Section, PatientName,   Date,  RevenueID, ItemID,   Quantity,   Amount,
                  UserID,  AssessmentNum, IdNum, HospNum,   DoctorID, DoctorName, DepartmentID};
    a << FilmCounts << ChiefComplaint << BriefHistory << Flag1 << Flag2 << Remarks << ReaderID << Flag3 << EmailCharge
      << QueueNum << SiteValues;
    return a;
}

AssessmentEntryArgs AssessmentEntryArgs::fromArgs(const QStringList& a) {
    expect(a, {30, 31, 32}, "spRadio_AssessmentEntry");
    Reader r(a);
    AssessmentEntryArgs x;
    for (QString* v : {&x.Section, &x.PatientName, &x.Date, &x.RevenueID, &x.ItemID, &x.Quantity, &x.Amount, &x.UserID,
                       &x.AssessmentNum, &x.IdNum, &x.HospNum, &x.DoctorID, &x.DoctorName, &x.DepartmentID})
        *v = r.next();
    x.FilmCounts = films(r);
    for (QString* v : {&x.ChiefComplaint, &x.BriefHistory, &x.Flag1, &x.Flag2, &x.Remarks, &x.ReaderID, &x.Flag3,
                       &x.EmailCharge, &x.QueueNum})
        *v = r.next();
    // SiteValues takes every value from index 30 on: none for a 30-value call, one for 31, two for
    // 32. toArgs appends them after the queue number.
    x.SiteValues = a.mid(30);
    return x;
}

QStringList AssessmentDoctorArgs::toArgs() const {
    return {Section,       PatientName, Date,  RevenueID, ReaderID,   Quantity,    Fee,      UserID,
            AssessmentNum, HospNum,     IdNum, DoctorID,  DoctorName, FeeReaderID, ReaderFee};
}

AssessmentDoctorArgs AssessmentDoctorArgs::fromArgs(const QStringList& a) {
    expect(a, {15}, "spRadio_AssessmentEntryDoctor");
    Reader r(a);
    AssessmentDoctorArgs x;
    for (QString* v :
         {&x.Section, &x.PatientName, &x.Date, &x.RevenueID, &x.ReaderID, &x.Quantity, &x.Fee, &x.UserID,
          &x.AssessmentNum, &x.HospNum, &x.IdNum, &x.DoctorID, &x.DoctorName, &x.FeeReaderID, &x.ReaderFee})
        *v = r.next();
    return x;
}

QStringList RequestFormDiagArgs::toArgs() const {
    QStringList a{HospNum};
    // HospNum, the seven clinical texts, then the contact and reference numbers: 1 + 7 + 2 gives
    // 10.
    return a << Clinical << ContactNum << RefNum;
}

RequestFormDiagArgs RequestFormDiagArgs::fromArgs(const QStringList& a) {
    expect(a, {10}, "spRadio_RequestFormDiag");
    Reader r(a);
    RequestFormDiagArgs x;
    x.HospNum = r.next();
    x.Clinical = clinical(r);
    r.read({&x.ContactNum, &x.RefNum});
    return x;
}

} // namespace calls
