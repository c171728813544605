/*
 * Converts the result calls between named fields and positional text. The first save pads five
 * empty places in the middle and the version row pads two. The print and viewer-address calls can
 * grow by optional trailing values, which fromArgs recognises by the list's length alone.
 * ResultVersionArgs::of builds a version row from a stored save and leaves the previous text and
 * reasons to the caller.
 */
#include "resultargs.h"

#include "callreader.h"

namespace calls {

QStringList FirstResultArgs::toArgs() const {
    // Twelve fields, five empty places, then seventeen fields: 12 + 5 + 17 makes the 34 values
    // fromArgs expects.
    return {GType,
            HospNum,
            IdNum,
            RequestNum,
            ExamID,
            RequestDate,
            ResultDate,
            DoctorID,
            RadiologistID,
            Interpretation,
            RoomID,
            UserID,
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            FileNum,
            ControlNum,
            DoctorAgain,
            Examination,
            CoRadiologistID,
            Remarks,
            ExamDate,
            VerifyByID,
            SaveDate,
            CoRadiologistID3,
            CoRadiologistID4,
            ResultCode,
            Equipment,
            Marks,
            RadTechID,
            InterpretationText,
            NumCase};
}

FirstResultArgs FirstResultArgs::fromArgs(const QStringList& a) {
    expect(a, {34}, "spRadio_SaveResult");
    Reader r(a);
    FirstResultArgs x;
    r.read({&x.GType, &x.HospNum, &x.IdNum, &x.RequestNum, &x.ExamID, &x.RequestDate, &x.ResultDate, &x.DoctorID,
            &x.RadiologistID, &x.Interpretation, &x.RoomID, &x.UserID});
    // Passes over the five empty places, so FileNum is read from the eighteenth value.
    r.skip(5);
    r.read({&x.FileNum, &x.ControlNum, &x.DoctorAgain, &x.Examination, &x.CoRadiologistID, &x.Remarks, &x.ExamDate,
            &x.VerifyByID, &x.SaveDate, &x.CoRadiologistID3, &x.CoRadiologistID4, &x.ResultCode, &x.Equipment, &x.Marks,
            &x.RadTechID, &x.InterpretationText, &x.NumCase});
    return x;
}

QStringList StoredResultArgs::toArgs() const {
    return {GType,      RequestNum,      RadiologistID,      DoctorID,         Interpretation,
            Remarks,    CoRadiologistID, ResultDate,         ExamDate,         UserID,
            VerifyByID, SaveDate,        CoRadiologistID3,   CoRadiologistID4, PreInterpretation,
            ResultCode, RadTechID,       InterpretationText, NumCase};
}

StoredResultArgs StoredResultArgs::fromArgs(const QStringList& a) {
    expect(a, {19}, "spRadio_SaveRetrieve");
    Reader r(a);
    StoredResultArgs x;
    r.read({&x.GType, &x.RequestNum, &x.RadiologistID, &x.DoctorID, &x.Interpretation, &x.Remarks, &x.CoRadiologistID,
            &x.ResultDate, &x.ExamDate, &x.UserID, &x.VerifyByID, &x.SaveDate, &x.CoRadiologistID3, &x.CoRadiologistID4,
            &x.PreInterpretation, &x.ResultCode, &x.RadTechID, &x.InterpretationText, &x.NumCase});
    return x;
}

// Copies the request, staff, dates and result code. PreviousText, Reason, ReasonCategories and
// OtherCategory keep their empty defaults for the caller to fill.
ResultVersionArgs ResultVersionArgs::of(const StoredResultArgs& r) {
    ResultVersionArgs x;
    x.GType = r.GType, x.RequestNum = r.RequestNum, x.RadiologistID = r.RadiologistID, x.DoctorID = r.DoctorID;
    x.CoRadiologistID = r.CoRadiologistID, x.ResultDate = r.ResultDate, x.ExamDate = r.ExamDate, x.UserID = r.UserID;
    x.VerifyByID = r.VerifyByID, x.SaveDate = r.SaveDate, x.ResultCode = r.ResultCode;
    return x;
}

QStringList ResultVersionArgs::toArgs() const {
    // Thirteen fields, two empty places, then the two reason categories: 13 + 2 + 2 gives 17.
    return {GType,           RequestNum, RadiologistID, DoctorID,         PreviousText, Reason,
            CoRadiologistID, ResultDate, ExamDate,      UserID,           VerifyByID,   SaveDate,
            ResultCode,      QString(),  QString(),     ReasonCategories, OtherCategory};
}

ResultVersionArgs ResultVersionArgs::fromArgs(const QStringList& a) {
    expect(a, {17}, "spRadio_SaveVersion");
    Reader r(a);
    ResultVersionArgs x;
    r.read({&x.GType, &x.RequestNum, &x.RadiologistID, &x.DoctorID, &x.PreviousText, &x.Reason, &x.CoRadiologistID,
            &x.ResultDate, &x.ExamDate, &x.UserID, &x.VerifyByID, &x.SaveDate, &x.ResultCode});
    // Whatever the two skipped places carry is not kept, so it plays no part in ==.
    r.skip(2);
    r.read({&x.ReasonCategories, &x.OtherCategory});
    return x;
}

QStringList ResultPrintArgs::toArgs() const {
    QStringList a{PatientName, HospNum,      Doctor,       Examination, CivilStatus,    Age,         Sex,
                  AdmNum,      RequestNum,   RoomID,       ExamDate,    Interpretation, Radiologist, Address,
                  TelNum,      FileNum,      ControlNum,   UserKey,     Radiologist2,   Remarks,     Version,
                  Verifier,    Radiologist3, Radiologist4, RevenueID,   TransDate};
    // The base list is 26 values. The equipment and flags add two (28), and the case number one
    // more (29).
    if (WithEquipment) a << Equipment << Flags;
    if (NumCase) a << *NumCase;
    return a;
}

ResultPrintArgs ResultPrintArgs::fromArgs(const QStringList& a) {
    expect(a, {26, 28, 29}, "spRadio_ResultPrint");
    Reader r(a);
    ResultPrintArgs x;
    r.read({&x.PatientName,  &x.HospNum,  &x.Doctor,     &x.Examination, &x.CivilStatus,  &x.Age,
            &x.Sex,          &x.AdmNum,   &x.RequestNum, &x.RoomID,      &x.ExamDate,     &x.Interpretation,
            &x.Radiologist,  &x.Address,  &x.TelNum,     &x.FileNum,     &x.ControlNum,   &x.UserKey,
            &x.Radiologist2, &x.Remarks,  &x.Version,    &x.Verifier,    &x.Radiologist3, &x.Radiologist4,
            &x.RevenueID,    &x.TransDate});
    // The length alone decides the shape. With 26, WithEquipment is false and NumCase stays empty.
    // With 28, the equipment and flags are read. With 29, the case number is read as well.
    x.WithEquipment = a.size() >= 28;
    if (x.WithEquipment) r.read({&x.Equipment, &x.Flags});
    if (a.size() == 29) x.NumCase = r.next();
    return x;
}

QStringList PacsUrlArgs::toArgs() const {
    QStringList a{RequestNum, RevenueID, HospNum, Action, User, Password, BirthDate, PatientName, Radiologist, Form};
    // The study is appended only when set, giving 11 values instead of 10.
    if (StudyUID) a << *StudyUID;
    return a;
}

PacsUrlArgs PacsUrlArgs::fromArgs(const QStringList& a) {
    expect(a, {10, 11}, "spRadio_GenerateURL");
    Reader r(a);
    PacsUrlArgs x;
    r.read({&x.RequestNum, &x.RevenueID, &x.HospNum, &x.Action, &x.User, &x.Password, &x.BirthDate, &x.PatientName,
            &x.Radiologist, &x.Form});
    // An 11th value becomes the study. With 10 values StudyUID stays empty, so a round trip keeps
    // the two forms apart.
    if (a.size() == 11) x.StudyUID = r.next();
    return x;
}

} // namespace calls
