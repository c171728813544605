// Procedures of a saved request: charge rows, request-only rows, doctors'
// fees, cash and ward-request updates, result e-mail addresses, and the rows
// a charge slip lists. Each takes the positional text arguments of its call
// form; numbers are checked before anything is written, so a bad value is an
// error of the call and not a zero in the database.
#include "briefhistory.h"
#include "procargs.h"
#include "registrations.h"

#include <calls/feedepartments.h>
#include <calls/saveargs.h>

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {

// A namespace of its own: the unity build compiles the procedure files together.
namespace opsave {

using db::Connection;
using db::Recordset;

void expectCount(const QStringList& a, std::initializer_list<int> counts, const char* procedure) {
    for (int n : counts)
        if (a.size() == n) return;
    QStringList allowed;
    for (int n : counts) allowed << QString::number(n);
    refuse(QStringLiteral("%1 expects %2 values, got %3.")
               .arg(QLatin1String(procedure), allowed.join(QStringLiteral(" or ")))
               .arg(a.size()));
}

QVariant text(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

QString slipOf(const QString& s, const char* procedure) {
    const QString slip = s.trimmed();
    if (slip.isEmpty()) refuse(QStringLiteral("%1: no charge slip number.").arg(QLatin1String(procedure)));
    return slip;
}

// A value computed by the statement that writes it (a look-up read with the
// write, not by a statement of its own): its SQL and its bound values.
struct Computed {
    QString sql;
    db::Params args;
};

QString bound() { return QStringLiteral("CAST(? AS VARCHAR(40))"); }

// What a charge slip prints for a doctor's fee.
Computed doctorFeeText(const QString& doctorID) {
    return {QStringLiteral("COALESCE((SELECT 'PROF. FEE: DR. ' || LastName || ', ' || FirstName FROM tbCoDoctor "
                           "WHERE DoctorID = %1), 'PROF. FEE: ' || %1)")
                .arg(bound()),
            {doctorID, doctorID}};
}

// What a charge slip prints for an item of a department: a doctor's fee, the
// price list's description, a stock item's of another department, else the code.
Computed describe(const QString& requestRevenue, const QString& lineRevenue, const QString& item) {
    if (calls::IsDoctorFeeDepartment(lineRevenue)) return doctorFeeText(item);
    Computed d{QStringLiteral("COALESCE((SELECT Description FROM tbBillExamListing WHERE RevenueID = %1 AND "
                              "ItemID = %1), ")
                   .arg(bound()),
               {lineRevenue, item}};
    if (lineRevenue != requestRevenue) {
        d.sql += QStringLiteral("(SELECT Description FROM tbInvMaster WHERE ItemID = %1), ").arg(bound());
        d.args << item;
    }
    d.sql += bound() + QStringLiteral(")");
    d.args << item;
    return d;
}

// The section (Gtype) of a department.
Computed sectionOf(const QString& revenue) {
    return {QStringLiteral("(SELECT Gtype FROM tbVizivedurRevenues WHERE RevenueID = %1)").arg(bound()), {revenue}};
}

// The charge row, with its section and description computed as it is written.
QString insertCharge(const Computed& section, const Computed& description) {
    return QStringLiteral(
               "INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, "
               "ItemID, Description, Quantity, Amount, HospNum, IdNum, RequestDoctorCode, RequestDoctorName, UserID, "
               "RoomID, Film1, Film2, Film3, Film4, Film5, Film6, Film7, Classification, isPortable, WardRequestNum, "
               "Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution, ImagingReason, BriefHistory, "
               "isStat, StatText, ReaderID, EmailCharge, QueueNum, RadTechID, PerformReason, RequestNum, TransDate) "
               "VALUES (?, ?, ?, %1, ?, ?, ?, %2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .arg(section.sql, description.sql);
}

// spRadio_SaveOutCharge: 37 values, or 41 at the sites that send the
// technologist (see the out-patient save). One charge row, and the request
// the section's work-list shows.
Recordset saveOutCharge(Connection& c, const QStringList& args) {
    const calls::OutChargeArgs a = calls::OutChargeArgs::fromArgs(args);
    const QString slip = slipOf(a.SlipNum, "spRadio_SaveOutCharge");
    const QVariant qty = quantityArg(a.Quantity, "quantity"), amount = amountArg(a.Amount, "amount");
    const QString lineRevenue = a.RevenueID.trimmed(), item = a.ItemID.trimmed();
    const QDateTime now = c.serverNow();
    const Computed description = describe(lineRevenue, lineRevenue, item);
    const QString requestNum =
        QStringLiteral("O%1").arg(c.nextKey(QStringLiteral("OutPatientRequestNum")), 7, 10, QLatin1Char('0'));
    // The stat mark: the request-level box (value 1) marks the request urgent.
    const QString stat = a.Stat.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const Computed section{QStringLiteral("?"), {a.Section}};
    const calls::ClinicalTexts& k = a.Clinical;
    db::Params p{slip, QStringLiteral("O"), QStringLiteral("C")};
    p << section.args << lineRevenue << lineRevenue << item << description.args << qty << amount << a.HospNum.trimmed()
      << a.IdNum.trimmed() << text(a.DoctorID) << text(a.DoctorName) << a.UserID << text(a.RoomID);
    for (const QString& f : a.FilmCounts) p << text(f);
    p << text(a.Classification) << a.Portable << text(a.Reference) << text(k.Media) << text(k.Creatinine) << text(k.EKG)
      << text(k.Oximeter) << text(k.Particular) << text(k.Relevant) << text(k.Precaution) << text(a.Reason)
      << text(a.BriefHistory) << stat << QVariant(stat) << text(a.ReaderID) << a.EmailCharge << text(a.QueueNum)
      << text(a.RadTechID) << text(a.PerformReason) << requestNum << now;
    c.appendRow(insertCharge(section, description), p);
    // A request of a save that charged the e-mail service fee is marked for
    // e-mail: its verified result is sent to the patient without a notice.
    const QString emailed = a.EmailCharge.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    db::Params request{requestNum, lineRevenue, slip, slip, a.HospNum.trimmed(), a.IdNum.trimmed(), item};
    // The request keeps the doctor's name as the window showed it, to the
    // width of its column (the charge row keeps it whole).
    request << description.args << a.Section << text(a.DoctorID) << text(a.DoctorName.trimmed().left(100)) << now
            << text(a.Reason) << stat << emailed;
    c.appendRow(QStringLiteral(
                    "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, SlipNum, HospNum, IdNum, ItemID, "
                    "Description, SectionID, RequestDoctorCode, RequestDoctorName, Status, TransDate, ImagingReason, "
                    "isStat, EmailResult) VALUES (?, ?, ?, ?, ?, ?, ?, %1, ?, ?, ?, 'W', ?, ?, ?, ?)")
                    .arg(description.sql),
                request);
    return {};
}

// spRadio_SaveRequestOnly: 22 values for a line of another department, 13
// for a reader's or professional fee ("MD"); either may end with the patient
// type, "O" (out-patient, when left out) or "I" (in-patient).
Recordset saveRequestOnly(Connection& c, const QStringList& args) {
    const calls::RequestOnlyArgs a = calls::RequestOnlyArgs::fromArgs(args);
    const bool full = a.Details;
    const QString patientType = a.PatientType ? a.PatientType->trimmed() : QStringLiteral("O");
    if (patientType != QLatin1String("O") && patientType != QLatin1String("I"))
        refuse(QStringLiteral("spRadio_SaveRequestOnly: the patient type \"%1\" is neither O nor I.").arg(patientType));
    const QString slip = slipOf(a.SlipNum, "spRadio_SaveRequestOnly");
    const QString revenue = a.RevenueID.trimmed(), lineRevenue = a.LineRevenueID.trimmed(), item = a.ItemID.trimmed();
    const QVariant qty = quantityArg(a.Quantity, "quantity"), amount = amountArg(a.Amount, full ? "amount" : "fee");
    const Computed description = full ? describe(revenue, lineRevenue, item) : doctorFeeText(item);
    const Computed section = sectionOf(revenue);
    db::Params p{slip, patientType, full ? QStringLiteral("R") : QStringLiteral("F")};
    p << section.args << revenue << lineRevenue << item << description.args << qty << amount << a.HospNum.trimmed()
      << a.IdNum.trimmed() << text(a.DoctorID) << QVariant(QMetaType::fromType<QString>()) << a.UserID
      << text(a.RoomID);
    const QVariant none(QMetaType::fromType<QString>());
    for (int i = 0; i < 7; ++i) p << none;
    p << none << none << none; // classification, portable, ward request
    if (full) {
        const calls::ClinicalTexts& k = a.Clinical;
        for (const QString& t : {k.Media, k.Creatinine, k.EKG, k.Oximeter, k.Particular, k.Relevant, k.Precaution,
                                 a.Reason, a.BriefHistory})
            p << text(t);
    } else {
        for (int i = 0; i < 9; ++i) p << none;
    }
    p << text(a.StatFlag) << text(a.StatText) << none << QVariant(QStringLiteral("0")) << none << none << none << none
      << c.serverNow();
    c.appendRow(insertCharge(section, description), p);
    return {};
}

Recordset insertFee(Connection& c, const QString& slip, const QString& type, const QString& idNum,
                    const QString& hospNum, const QString& doctor, const QVariant& amount, const QString& user,
                    const QString& account, const QString& revenue) {
    c.appendRow(QStringLiteral("INSERT INTO tbRadioDoctorFees (RefNum, PatientType, IdNum, HospNum, DoctorID, Amount, "
                               "UserID, AccountNum, RevenueID, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {slip, type, idNum, text(hospNum), doctor, amount, user, text(account), revenue, c.serverNow()});
    return {};
}

// spRadio_DoctorCharge(type, slip, id number, doctor or item, amount,
// employee, department): a line of a doctors' department.
Recordset doctorCharge(Connection& c, const QStringList& args) {
    const calls::DoctorChargeArgs a = calls::DoctorChargeArgs::fromArgs(args);
    return insertFee(c, slipOf(a.SlipNum, "spRadio_DoctorCharge"), a.PatientType.trimmed(), a.IdNum.trimmed(),
                     QString(), a.ItemID.trimmed(), amountArg(a.Amount, "amount"), a.UserID, QString(),
                     a.RevenueID.trimmed());
}

// spRadio_DoctorCharge1(type, slip, id number, doctor, fee, user, hospital
// number, account number): a reader's or professional fee.
Recordset doctorCharge1(Connection& c, const QStringList& args) {
    const calls::DoctorFeeArgs a = calls::DoctorFeeArgs::fromArgs(args);
    return insertFee(c, slipOf(a.SlipNum, "spRadio_DoctorCharge1"), a.PatientType.trimmed(), a.IdNum.trimmed(),
                     a.HospNum.trimmed(), a.DoctorID.trimmed(), amountArg(a.Fee, "fee"), a.UserID,
                     a.AccountNum.trimmed(), QStringLiteral("MD"));
}

// spRadio_CashUpdate(receipt, item, department): the paid line of the
// receipt is charged, if no request took it yet. One row: Taken, the number
// of paid lines marked; Charged, when none was, the number a request took
// already (another save meanwhile). An item not on the receipt gives 0 and 0.
Recordset cashUpdate(Connection& c, const QStringList& a) {
    expectCount(a, {3}, "spRadio_CashUpdate");
    const QVariantList key{a[0].trimmed(), a[1].trimmed(), a[2].trimmed()};
    const int taken =
        c.execute(QStringLiteral("UPDATE tbCashCommunicationFile SET RecordStatus = 'C' WHERE ORNum = ? AND ItemID = ? "
                                 "AND RevenueID = ? AND COALESCE(RecordStatus, '') = ''"),
                  key);
    const int charged =
        taken > 0 ? 0
                  : c.open(QStringLiteral("SELECT COUNT(*) AS Charged FROM tbCashCommunicationFile WHERE ORNum = ? "
                                          "AND ItemID = ? AND RevenueID = ? AND RecordStatus IN ('C', 'X')"),
                           key)
                        .toInt(QStringLiteral("Charged"));
    return Recordset({QStringLiteral("Taken"), QStringLiteral("Charged")}, {{taken, charged}});
}

// Radio_UpdateCashCommunicationFile(receipt, department): the receipt's
// request was saved. Only the lines the save charged (spRadio_CashUpdate)
// are marked; a paid line not charged stays among the paid items.
Recordset updateCashCommunicationFile(Connection& c, const QStringList& a) {
    expectCount(a, {2}, "Radio_UpdateCashCommunicationFile");
    c.execute(QStringLiteral("UPDATE tbCashCommunicationFile SET RecordStatus = 'X' WHERE ORNum = ? AND RevenueID = ? "
                             "AND RecordStatus = 'C'"),
              {a[0].trimmed(), a[1].trimmed()});
    return {};
}

// spRadio_InNurseUpdate(hospital number, id number, item, department, ward
// request): the ward's open request for the item (pending, or with its
// request form printed) was charged. One row, Closed: the number of request
// lines closed (0 when none was open any more: taken meanwhile).
Recordset inNurseUpdate(Connection& c, const QStringList& a) {
    expectCount(a, {5}, "spRadio_InNurseUpdate");
    const int closed =
        c.execute(QStringLiteral(
                      "UPDATE tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IdNum = ? AND ItemID = ? "
                      "AND RevenueID = ? AND COALESCE(RequestNum, '') = ? AND COALESCE(RecordStatus, '') IN ('', 'P')"),
                  {a[1].trimmed(), a[2].trimmed(), a[3].trimmed(), a[4].trimmed()});
    return Recordset({QStringLiteral("Closed")}, {{closed}});
}

// spRadio_SaveEmailAddresses(hospital number, slip, address, position).
Recordset saveEmailAddress(Connection& c, const QStringList& a) {
    expectCount(a, {4}, "spRadio_SaveEmailAddresses");
    bool ok = false;
    const int index = a[3].trimmed().toInt(&ok);
    if (!ok) refuse(QStringLiteral("The address position \"%1\" is not a number.").arg(a[3]));
    c.execute(QStringLiteral("INSERT INTO tbRISPatientEmailAddresses (HospNum, RefNum, EmailAddress, SortOrder) "
                             "VALUES (?, ?, ?, ?)"),
              {a[0].trimmed(), a[1].trimmed(), a[2].trimmed(), index});
    return {};
}

// Radio_BriefHistory('0', visit, reason, history): stores the reason and
// history sent (an empty one keeps the stored text) and returns the visit's
// ChiefComplaint, AdmDiagnosis, Reason and SurgicalReason; no row for a
// visit that is neither stored nor an admission.
Recordset briefHistory(Connection& c, const QStringList& a) {
    expectCount(a, {4}, "Radio_BriefHistory");
    if (a[0].trimmed() != QLatin1String("0"))
        refuse(QStringLiteral("Radio_BriefHistory: mode '%1' is not supported.").arg(a[0]));
    const QString visit = a[1].trimmed(), reason = a[2].trimmed(), history = a[3].trimmed();
    if (!visit.isEmpty() && (!reason.isEmpty() || !history.isEmpty()))
        storeBriefHistory(c, visit,
                          {QVariant(), reason.isEmpty() ? QVariant() : QVariant(reason),
                           history.isEmpty() ? QVariant() : QVariant(history)});
    // An admission's diagnosis and surgical reason are kept with the admission
    // (tbPatient) until a request stores its own.
    return c.open(QStringLiteral("SELECT B.ChiefComplaint, COALESCE(B.AdmDiagnosis, P.AdmDiagnosis) AS AdmDiagnosis, "
                                 "B.Reason, COALESCE(B.SurgicalReason, P.SurgicalReason) AS SurgicalReason "
                                 "FROM (SELECT CAST(? AS VARCHAR(20)) AS IdNum) K "
                                 "LEFT JOIN tbRadioBriefHistory B ON B.IdNum = K.IdNum "
                                 "LEFT JOIN tbPatient P ON P.IdNum = K.IdNum "
                                 "WHERE B.IdNum IS NOT NULL OR P.IdNum IS NOT NULL"),
                  {visit});
}

// The columns a slip or request form prints, from the charges of a slip
// or, for a request sent to the cashier, from its assessment lines. The
// requesting doctor is named as every paper names him (doctorPrintNameSql).
// ExamItem is the code of a line that is an exam to perform (not a supply,
// a fee or the e-mail service fee), empty otherwise: what a form counts.
const QString kChargeLines = QStringLiteral(
    "SELECT ch.RefNum, ch.LineRevenueID AS RevenueID, ch.ItemID, ch.Description, ch.Quantity, ch.Amount, "
    "ch.LineKind, ch.HospNum, ch.IdNum, ch.RoomID, %2 AS RequestDoctorName, ch.UserID, ch.TransDate, "
    "ch.ImagingReason, ch.BriefHistory, ch.isStat, "
    "CASE WHEN ch.LineKind = 'C' AND NOT EXISTS (SELECT 1 FROM tbBillExamListing fee WHERE fee.RevenueID = "
    "ch.LineRevenueID AND fee.ItemID = ch.ItemID AND fee.isEmailCharge = '1') THEN ch.ItemID END AS ExamItem, "
    "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS PatientName, "
    "m.Sex, m.BirthDate, v.SectionName "
    "FROM tbRadioCharges ch LEFT OUTER JOIN tbMaster m ON m.HospNum = ch.HospNum "
    "LEFT OUTER JOIN tbVizivedurRevenues v ON v.RevenueID = ch.RevenueID "
    "WHERE ch.RefNum = ? %1 ORDER BY ch.ChargeID");
// An assessment line is described as its window showed it: a reader's fee by
// the reader ("DR. " and his name), a doctor's fee by "PROF. FEE: DR. " and
// the doctor's name, an exam by its price-list name, a supply by its name in
// the item master; the code only when none of them knows it.
const QString kAssessmentLines = QStringLiteral(
    "SELECT a.RefNum, a.RevenueID, a.ItemID, "
    "CASE WHEN d.DoctorID IS NULL THEN COALESCE(b.Description, i.Description, a.ItemID) "
    "WHEN a.IsDoctorFee = '1' THEN 'DR. ' || COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') "
    "ELSE 'PROF. FEE: DR. ' || COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') END AS Description, "
    "a.Quantity, a.Amount, CASE WHEN a.IsDoctorFee = '1' THEN 'F' ELSE 'C' END AS LineKind, "
    "a.HospNum, a.IdNum, '' AS RoomID, %3 AS RequestDoctorName, a.UserID, a.TransDate, "
    "a.ChiefComplaint AS ImagingReason, "
    "a.BriefHistory, '' AS isStat, "
    "CASE WHEN b.ItemID IS NOT NULL AND COALESCE(a.IsDoctorFee, '0') <> '1' AND COALESCE(b.isEmailCharge, '0') <> '1' "
    "THEN a.ItemID END AS ExamItem, a.PatientName, m.Sex, m.BirthDate, v.SectionName "
    "FROM tbCashAssessment a LEFT OUTER JOIN tbMaster m ON m.HospNum = a.HospNum "
    "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = a.RevenueID AND b.ItemID = a.ItemID "
    "LEFT OUTER JOIN tbInvMaster i ON i.ItemID = a.ItemID "
    "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = a.ItemID "
    "AND (a.IsDoctorFee = '1' OR a.RevenueID IN %2) "
    "LEFT OUTER JOIN tbVizivedurRevenues v ON v.RevenueID = a.DepartmentID "
    "WHERE a.RefNum = ? %1 ORDER BY a.AssessID");

Recordset lines(Connection& c, const QString& refNum, bool examsOnly) {
    Recordset r =
        c.open(kChargeLines.arg(
                   examsOnly ? QStringLiteral("AND ch.LineKind <> 'F' AND ch.LineRevenueID NOT IN ") +
                                   calls::FeeDepartmentsSql()
                             : QString(),
                   doctorPrintNameSql(QStringLiteral("ch.RequestDoctorCode"), QStringLiteral("ch.RequestDoctorName"))),
               {refNum});
    if (!r.isEmpty()) return r;
    return c.open(kAssessmentLines.arg(
                      examsOnly ? QStringLiteral("AND COALESCE(a.IsDoctorFee, '0') <> '1'") : QString(),
                      calls::FeeDepartmentsSql(),
                      doctorPrintNameSql(QStringLiteral("a.RequestDoctorCode"), QStringLiteral("a.RequestDoctorName"))),
                  {refNum});
}

// spRadio_ChargeSlipLines(slip or assessment number): what the slip lists,
// in the order charged, each row with the patient and the section.
Recordset chargeSlipLines(Connection& c, const QStringList& a) { return lines(c, a.value(0).trimmed(), false); }

// spRadio_RequestFormLines(slip or assessment number): the exams and
// supplies a request form lists (no doctors' fees).
Recordset requestFormLines(Connection& c, const QStringList& a) { return lines(c, a.value(0).trimmed(), true); }

} // namespace opsave

void registerOutpatientSaveProcedures() {
    using namespace opsave;
    db::procedures::add(QStringLiteral("spRadio_SaveOutCharge"), saveOutCharge);
    db::procedures::add(QStringLiteral("spRadio_SaveRequestOnly"), saveRequestOnly);
    db::procedures::add(QStringLiteral("spRadio_DoctorCharge"), doctorCharge);
    db::procedures::add(QStringLiteral("spRadio_DoctorCharge1"), doctorCharge1);
    db::procedures::add(QStringLiteral("spRadio_CashUpdate"), cashUpdate);
    db::procedures::add(QStringLiteral("Radio_UpdateCashCommunicationFile"), updateCashCommunicationFile);
    db::procedures::add(QStringLiteral("spRadio_InNurseUpdate"), inNurseUpdate);
    db::procedures::add(QStringLiteral("spRadio_SaveEmailAddresses"), saveEmailAddress);
    // spRadio_CheckCSlip is the request-status list's (every slip number in use).
    db::procedures::add(QStringLiteral("spRadio_ChargeSlipLines"), chargeSlipLines);
    db::procedures::add(QStringLiteral("spRadio_RequestFormLines"), requestFormLines);
    db::procedures::add(QStringLiteral("Radio_BriefHistory"), briefHistory);
}

} // namespace server
