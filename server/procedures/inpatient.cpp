// Procedures of the in-patient request window: the charge row of an exam,
// scheduled exams and section clearance. (The brief history, doctors' fees,
// request-only rows and the ward's requests go through the procedures every
// save shares.)
#include "procargs.h"
#include "registrations.h"

#include <calls/saveargs.h>

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {

namespace inpatientprocs {

[[noreturn]] void ipRefuse(const char* what) { throw db::Error(db::Error::Statement, QString::fromLatin1(what)); }

QVariant ipText(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// spRadio_SaveInCharge(section, admission, code, exam, quantity, amount,
// hospital number, doctor code, room, user, slip, films 1-7, classification,
// doctor name, department, portable, department, ward request, contrast
// media, creatinine, EKG, oximeter, particular, relevant, precaution, reason,
// brief history, stat, stat, reader[, "N", technologist[, reason]]): the
// exam's charge row of the slip (an in-patient's, "I") and its request row,
// waiting ("W") on the section's work-list.
db::Recordset saveInCharge(db::Connection& c, const QStringList& args) {
    const calls::InChargeArgs a = calls::InChargeArgs::fromArgs(args);
    const QString slip = a.SlipNum.trimmed();
    if (slip.isEmpty()) ipRefuse("spRadio_SaveInCharge: no charge-slip number.");
    const QDateTime now = c.serverNow();
    const QString dept = a.RevenueID.trimmed(), item = a.ItemID.trimmed();
    const QString requestNum =
        QStringLiteral("I%1").arg(c.nextKey(QStringLiteral("InPatientRequestNum")), 7, 10, QLatin1Char('0'));
    const QString stat = a.Stat.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    db::Params p{slip,
                 a.Section,
                 dept,
                 dept,
                 item,
                 a.Description,
                 quantityArg(a.Quantity, "quantity"),
                 amountArg(a.Amount, "amount"),
                 a.HospNum.trimmed(),
                 a.IdNum.trimmed(),
                 ipText(a.DoctorID.trimmed()),
                 ipText(a.DoctorName.trimmed()),
                 a.UserID,
                 ipText(a.RoomID.trimmed())};
    for (const QString& f : a.FilmCounts) p << ipText(f);
    p << ipText(a.Classification) << a.Portable << ipText(a.WardRequestNum.trimmed());
    const calls::ClinicalTexts& k = a.Clinical;
    for (const QString& t :
         {k.Media, k.Creatinine, k.EKG, k.Oximeter, k.Particular, k.Relevant, k.Precaution, a.Reason, a.BriefHistory})
        p << ipText(t);
    p << stat << ipText(a.ReaderID) << ipText(a.RadTechID) << ipText(a.PerformReason) << requestNum << now;
    c.appendRow(
        QStringLiteral(
            "INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, "
            "Description, Quantity, Amount, HospNum, IdNum, RequestDoctorCode, RequestDoctorName, UserID, RoomID, "
            "Film1, Film2, Film3, Film4, Film5, Film6, Film7, Classification, isPortable, WardRequestNum, Media, "
            "Creatinine, EKG, Oximeter, Particular, Relevant, Precaution, ImagingReason, BriefHistory, isStat, "
            "ReaderID, RadTechID, PerformReason, RequestNum, TransDate) VALUES (?, 'I', 'C', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        p);
    // The request keeps the doctor's name as the window showed it, to the
    // width of its column (the charge row keeps it whole).
    c.appendRow(QStringLiteral(
                    "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, SlipNum, HospNum, IdNum, ItemID, "
                    "Description, SectionID, RequestDoctorCode, RequestDoctorName, Status, TransDate, ImagingReason, "
                    "isStat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?, ?, ?)"),
                {requestNum, dept, slip, slip, a.HospNum.trimmed(), a.IdNum.trimmed(), item, a.Description, a.Section,
                 ipText(a.DoctorID.trimmed()), ipText(a.DoctorName.trimmed().left(100)), now, ipText(a.Reason), stat});
    return {};
}

// spRadio_SchedRequestByIdNum_AllSecs(id number, mode, revenue code): the
// patient's open bookings of the department (neither taken nor cancelled),
// earliest first, in the charge grid's column order as the ward requests
// come (see spRadio_NurseRequestByIdNum_AllSecs): department, code, exam,
// price (the exam's rate of the visit's rate class, A for an admission),
// quantity, amount, classification, RequestNum ("S" and the booking's
// number), DoctorID, DoctorName, isportable, seven film slots, Stat.
db::Recordset schedRequestByIdNum(db::Connection& c, const QStringList& a) {
    QString rate = QStringLiteral("CASE COALESCE(o.RateType, 'A')");
    for (char l = 'A'; l <= 'N'; ++l) rate += QStringLiteral(" WHEN '%1' THEN b.Rate%1").arg(QLatin1Char(l));
    rate += QStringLiteral(" END");
    return c.open(
        QStringLiteral("SELECT s.RevenueID, s.ItemID, b.Description, %1 AS Price, '1' AS Quantity, "
                       "%1 AS Amount, b.Classification, 'S' || CAST(s.ScheduleID AS VARCHAR(20)) AS RequestNum, "
                       "s.DoctorID, CASE WHEN d.DoctorID IS NULL THEN NULL ELSE d.LastName || ', ' || "
                       "d.FirstName END AS DoctorName, '0' AS isportable, '' AS Film1, '' AS Film2, '' AS Film3, "
                       "'' AS Film4, '' AS Film5, '' AS Film6, '' AS Film7, 'N' AS Stat "
                       "FROM tbRadioSchedule s "
                       "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = s.RevenueID AND b.ItemID = s.ItemID "
                       "LEFT OUTER JOIN tbOutPatient o ON o.IdNum = s.IDNum "
                       "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = s.DoctorID "
                       "WHERE s.IDNum = ? AND s.RevenueID = ? AND COALESCE(s.Status, '') NOT IN ('X', 'C') "
                       "ORDER BY s.ScheduleDate, s.ScheduleID")
            .arg(rate),
        {a.value(0).trimmed(), a.value(2).trimmed()});
}

// Radio_CheckClearance(admission, department): RecordStatus of the
// section's clearance of the admission; no row when it has none.
db::Recordset checkClearance(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT RecordStatus FROM tbRadioClearance WHERE IdNum = ? AND RevenueID = ?"),
                  {a.value(0).trimmed(), a.value(1).trimmed()});
}

} // namespace inpatientprocs

void registerInpatientProcedures() {
    using namespace inpatientprocs;
    db::procedures::add(QStringLiteral("spRadio_SaveInCharge"), saveInCharge);
    db::procedures::add(QStringLiteral("spRadio_SchedRequestByIdNum_AllSecs"), schedRequestByIdNum);
    db::procedures::add(QStringLiteral("Radio_CheckClearance"), checkClearance);
}

} // namespace server
