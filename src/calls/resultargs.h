#pragma once
// The arguments of the result saves, by name: the first result of a request,
// a stored result saved again, and the version row a verifying edit keeps.
// As with the charging saves (saveargs.h), each call keeps its positional
// text values on the wire, the fixed words and empty places included, and
// fromArgs refuses a call with another number of values.
#include <QString>
#include <QStringList>
#include <optional>

namespace calls {

// spRadio_SaveResult (34 values): the first result of a request. Places 13
// to 17 are sent empty and read by no one.
struct FirstResultArgs {
    QString GType, HospNum, IdNum, RequestNum, ExamID, RequestDate, ResultDate, DoctorID, RadiologistID;
    QString Interpretation; // formatted, apostrophes as backticks
    QString RoomID, UserID, FileNum, ControlNum, DoctorAgain, Examination, CoRadiologistID;
    QString Remarks = QStringLiteral("Remarks");
    QString ExamDate, VerifyByID, SaveDate, CoRadiologistID3, CoRadiologistID4, ResultCode;
    QString Equipment = QStringLiteral("Equipment"), Marks = QStringLiteral("0|0|0|0|0|0|0");
    QString RadTechID;
    QString InterpretationText; // plain, apostrophes as backticks
    QString NumCase;

    QStringList toArgs() const;
    static FirstResultArgs fromArgs(const QStringList& a);
    bool operator==(const FirstResultArgs&) const = default;
};

// spRadio_SaveRetrieve (19 values): a stored result saved again.
struct StoredResultArgs {
    QString GType, RequestNum, RadiologistID, DoctorID;
    QString Interpretation; // formatted, apostrophes as backticks
    QString Remarks = QStringLiteral("Remarks");
    QString CoRadiologistID, ResultDate, ExamDate, UserID, VerifyByID, SaveDate, CoRadiologistID3, CoRadiologistID4;
    QString PreInterpretation; // sent empty by this window
    QString ResultCode, RadTechID;
    QString InterpretationText; // plain, apostrophes as backticks
    QString NumCase;

    QStringList toArgs() const;
    static StoredResultArgs fromArgs(const QStringList& a);
    bool operator==(const StoredResultArgs&) const = default;
};

// spRadio_SaveVersion (17 values): the version row of a verifying edit, the
// text as it was before the edit. Places 14 and 15 are sent empty.
struct ResultVersionArgs {
    QString GType, RequestNum, RadiologistID, DoctorID;
    QString PreviousText; // apostrophes as backticks
    QString Reason, CoRadiologistID, ResultDate, ExamDate, UserID, VerifyByID, SaveDate, ResultCode;
    QString ReasonCategories, OtherCategory;

    // The version of the save `r`: its request, staff and dates.
    static ResultVersionArgs of(const StoredResultArgs& r);

    QStringList toArgs() const;
    static ResultVersionArgs fromArgs(const QStringList& a);
    bool operator==(const ResultVersionArgs&) const = default;
};

// spRadio_ResultPrint: one print work-table row of a result, under the user
// key. 28 values from the result window's print (29 with the case number);
// 26 from the result e-mail, which sends neither the equipment nor the
// flags.
struct ResultPrintArgs {
    QString PatientName, HospNum, Doctor, Examination, CivilStatus, Age, Sex, AdmNum, RequestNum, RoomID, ExamDate;
    QString Interpretation, Radiologist, Address, TelNum, FileNum, ControlNum, UserKey, Radiologist2;
    QString Remarks = QStringLiteral("Remarks");
    QString Version, Verifier, Radiologist3, Radiologist4, RevenueID, TransDate;
    bool WithEquipment = true; // false: the e-mail's 26 values
    QString Equipment, Flags = QStringLiteral("0|0|0|0|0|0|0");
    std::optional<QString> NumCase; // not sent: none

    QStringList toArgs() const;
    static ResultPrintArgs fromArgs(const QStringList& a);
    bool operator==(const ResultPrintArgs&) const = default;
};

// spRadio_GenerateURL: the viewer's address of a request. 10 values:
// accession (the request number), revenue code, hospital number, action,
// the viewer's user and credential, birth date, patient name, radiologist,
// and the form "1" (open) or "2" (close); an 11th, the study, with the open.
struct PacsUrlArgs {
    QString RequestNum, RevenueID, HospNum, Action, User, Password, BirthDate, PatientName, Radiologist, Form;
    std::optional<QString> StudyUID{}; // not sent: none

    QStringList toArgs() const;
    static PacsUrlArgs fromArgs(const QStringList& a);
    bool operator==(const PacsUrlArgs&) const = default;
};

} // namespace calls
