#pragma once
// The arguments of the save procedures, by name. A client fills a struct and
// sends toArgs(); the procedure reads fromArgs() of what arrived. On the
// wire (db::call) each call keeps its positional text values, in the order
// and number every departmental client sends them; the values a procedure
// does not use keep their places. fromArgs refuses a call with another
// number of values (db::Error "<procedure> expects N values, got M.").
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace calls {

// The request's clinical texts, in the order the calls carry them.
struct ClinicalTexts {
    QString Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution;
    bool operator==(const ClinicalTexts&) const = default;
};

using Films = std::array<QString, 7>;

// spRadio_SaveOutCharge: an out-patient exam's charge row and its request.
// 37 values; 41 at the sites that send the technologist: VX as the last
// value, DROMEK the technologist and then the reason of performance.
struct OutChargeArgs {
    enum class Tail { None, Technologist, TechnologistAndReason };
    QString Section, IdNum, ItemID, Quantity, Amount, HospNum, DoctorID, UserID, SlipNum, RoomID;
    Films FilmCounts;
    QString Classification, DoctorName, Portable, RevenueID, Reference;
    ClinicalTexts Clinical;
    QString Reason, BriefHistory, Stat, StatAgain, ReaderID, Fee, EmailCharge, QueueNum;
    Tail SiteTail = Tail::None;
    QString RadTechID, PerformReason;

    QStringList toArgs() const;
    static OutChargeArgs fromArgs(const QStringList& a);
    bool operator==(const OutChargeArgs&) const = default;
};

// spRadio_SaveInCharge: an in-patient exam's charge row and its request.
// 36 values; VX adds "N" and the technologist (38), DROMEK "N", the
// technologist and the reason of performance (39).
struct InChargeArgs {
    enum class Tail { None, Technologist, TechnologistAndReason };
    QString Section, IdNum, ItemID, Description, Quantity, Amount, HospNum, DoctorID, RoomID, UserID, SlipNum;
    Films FilmCounts;
    QString Classification, DoctorName, RevenueID, Portable, RevenueAgain, WardRequestNum;
    ClinicalTexts Clinical;
    QString Reason, BriefHistory, Stat, StatAgain, ReaderID;
    Tail SiteTail = Tail::None;
    QString TailMark = QStringLiteral("N"), RadTechID, PerformReason;

    QStringList toArgs() const;
    static InChargeArgs fromArgs(const QStringList& a);
    bool operator==(const InChargeArgs&) const = default;
};

// spRadio_SaveRequestOnly: the request row of a line charged without an exam
// of the section. 22 values for a line of another department (with the
// clinical texts, reason and history), 13 for a reader's or professional fee;
// either may end with the patient type ("O" when left out, or "I").
struct RequestOnlyArgs {
    QString RevenueID, HospNum, IdNum, ItemID, DoctorID, Quantity, Amount, RoomID, SlipNum, LineRevenueID, UserID;
    bool Details = true; // false: the 13-value form of a fee
    ClinicalTexts Clinical;
    QString Reason, BriefHistory;
    QString StatFlag, StatText;
    std::optional<QString> PatientType; // not sent: none

    QStringList toArgs() const;
    static RequestOnlyArgs fromArgs(const QStringList& a);
    bool operator==(const RequestOnlyArgs&) const = default;
};

// spRadio_DoctorCharge (7 values): a line of a doctors' department.
struct DoctorChargeArgs {
    QString PatientType, SlipNum, IdNum, ItemID, Amount, UserID, RevenueID;
    QStringList toArgs() const;
    static DoctorChargeArgs fromArgs(const QStringList& a);
    bool operator==(const DoctorChargeArgs&) const = default;
};

// spRadio_DoctorCharge1 (8 values): a reader's or professional fee.
struct DoctorFeeArgs {
    QString PatientType, SlipNum, IdNum, DoctorID, Fee, UserID, HospNum, AccountNum;
    QStringList toArgs() const;
    static DoctorFeeArgs fromArgs(const QStringList& a);
    bool operator==(const DoctorFeeArgs&) const = default;
};

// spRadio_AssessmentEntry (30 values): one line of a cash assessment.
struct AssessmentEntryArgs {
    QString Section, PatientName, Date, RevenueID, ItemID, Quantity, Amount, UserID, AssessmentNum, IdNum, HospNum,
        DoctorID, DoctorName, DepartmentID;
    Films FilmCounts;
    QString ChiefComplaint, BriefHistory, Flag1 = QStringLiteral("0"), Flag2 = QStringLiteral("0"), Remarks, ReaderID,
                                          Flag3 = QStringLiteral("0"), EmailCharge, QueueNum;
    // The site's values after the thirty: VX an empty value and the
    // technologist, DROMEK the technologist, every other site none.
    QStringList SiteValues;
    // The performing technologist the site's values name (empty: none).
    QString technologist() const { return SiteValues.isEmpty() ? QString() : SiteValues.last().trimmed(); }

    QStringList toArgs() const;
    static AssessmentEntryArgs fromArgs(const QStringList& a);
    bool operator==(const AssessmentEntryArgs&) const = default;
};

// spRadio_AssessmentEntryDoctor (15 values): the reader's fee of a line.
struct AssessmentDoctorArgs {
    QString Section, PatientName, Date, RevenueID = QStringLiteral("MD"), ReaderID, Quantity = QStringLiteral("1"), Fee,
                                        UserID, AssessmentNum, HospNum, IdNum, DoctorID, DoctorName, FeeReaderID,
                                        ReaderFee;

    QStringList toArgs() const;
    static AssessmentDoctorArgs fromArgs(const QStringList& a);
    bool operator==(const AssessmentDoctorArgs&) const = default;
};

// spRadio_RequestFormDiag (10 values): the clinical texts of the exam lines of
// a patient's charge slip, with the patient's contact number.
struct RequestFormDiagArgs {
    QString HospNum;
    ClinicalTexts Clinical;
    QString ContactNum, RefNum;

    QStringList toArgs() const;
    static RequestFormDiagArgs fromArgs(const QStringList& a);
    bool operator==(const RequestFormDiagArgs&) const = default;
};

} // namespace calls
