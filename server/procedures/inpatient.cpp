// Procedures of the in-patient request window: the admission's brief
// history and the writes of a saved request (charge lines, doctors' fees,
// request rows, the ward's requests marked processed).
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {

namespace {

// Radio_BriefHistory(mode, admission, reason, brief history): AdmDiagnosis
// and SurgicalReason of the admission; no row when it is unknown. The
// request's reason and history are the window's and are not stored here.
db::Recordset briefHistory(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT COALESCE(AdmDiagnosis, '') AS AdmDiagnosis, COALESCE(SurgicalReason, '') AS SurgicalReason "
                                 "FROM tbPatient WHERE IdNum = ?"),
                  {a.value(1).trimmed()});
}

[[noreturn]] void refuseArgs(const char* what) { throw db::Error(db::Error::Statement, QString::fromLatin1(what)); }

// A number value of a charge; empty is 0, anything else that is no number is refused.
double amountArg(const QString& text, const char* what) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    if (!platform::IsNumeric(t))
        throw db::Error(db::Error::Statement, QStringLiteral("The %1 \"%2\" is not a number.").arg(QLatin1String(what), t));
    return platform::Val(t);
}

QVariant optionalText(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// spRadio_SaveInCharge(section, admission, code, exam, quantity, amount,
// hospital number, doctor code, room, user, slip, films 1-7, classification,
// doctor name, department, portable, department, ward request, contrast
// media, creatinine, EKG, oximeter, particular, relevant, precaution, reason,
// brief history, stat, stat, reader[, "N", technologist[, reason]]): the
// exam's charge line and its request row (status W, waiting) in the section.
db::Recordset saveInCharge(db::Connection& c, const QStringList& a) {
    if (a.size() < 36 || a.size() > 39) refuseArgs("spRadio_SaveInCharge expects 36 to 39 values.");
    const QString slip = a.value(10).trimmed();
    if (slip.isEmpty()) refuseArgs("spRadio_SaveInCharge: no charge-slip number.");
    const QDateTime now = c.serverNow();
    const QString requestNum = QStringLiteral("IP") + QString::number(c.nextKey(QStringLiteral("InPatientRequest")));
    db::Params p{slip, a.value(0), a.value(1).trimmed(), a.value(6).trimmed(), a.value(20), a.value(2), a.value(3),
                 amountArg(a.value(4), "quantity"), amountArg(a.value(5), "amount"), a.value(7).trimmed(),
                 a.value(19).trimmed(), a.value(8).trimmed(), a.value(9)};
    for (int i = 11; i <= 17; ++i) p << optionalText(a.value(i));
    p << optionalText(a.value(18)) << a.value(21) << optionalText(a.value(23).trimmed()) << requestNum;
    for (int i = 24; i <= 32; ++i) p << optionalText(a.value(i));
    p << a.value(33) << optionalText(a.value(35)) << optionalText(a.value(37)) << optionalText(a.value(38)) << now;
    c.execute(QStringLiteral(
                  "INSERT INTO tbRadInCharge (SlipNum, SectionID, IdNum, HospNum, RevenueID, ItemID, Description, Quantity, "
                  "Amount, RequestDoctorCode, RequestDoctorName, RoomID, UserID, Film1, Film2, Film3, Film4, Film5, Film6, "
                  "Film7, Classification, Portable, WardRequestNum, RequestNum, ContrastMedia, Creatinine, EKG, Oximeter, "
                  "Particular, Relevant, Precaution, ImagingReason, BriefHistory, Stat, ReaderID, RadTechID, PReason, "
                  "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              p);
    c.execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, SlipNum, HospNum, IdNum, ItemID, "
                             "Description, SectionID, RequestDoctorCode, Status, TransDate, ImagingReason) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?, ?)"),
              {requestNum, a.value(20), slip, slip, a.value(6).trimmed(), a.value(1).trimmed(), a.value(2), a.value(3),
               a.value(0), a.value(7).trimmed(), now, optionalText(a.value(31))});
    return {};
}

// spRadio_DoctorCharge('I', slip, admission, doctor, fee, user[, department]):
// one doctor's fee of the slip.
db::Recordset doctorCharge(db::Connection& c, const QStringList& a) {
    if (a.value(0) != QLatin1String("I") || a.size() < 6 || a.size() > 7)
        refuseArgs("spRadio_DoctorCharge expects 'I' and 5 or 6 values.");
    if (a.value(1).trimmed().isEmpty()) refuseArgs("spRadio_DoctorCharge: no charge-slip number.");
    c.execute(QStringLiteral("INSERT INTO tbRadDoctorCharge (SlipNum, IdNum, DoctorID, Fee, UserID, RevenueID, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {a.value(1).trimmed(), a.value(2).trimmed(), a.value(3).trimmed(), amountArg(a.value(4), "fee"), a.value(5),
               optionalText(a.value(6)), c.serverNow()});
    return {};
}

// spRadio_SaveRequestOnly(revenue, hospital number, admission, code, doctor,
// quantity, amount, room, slip, department, user, ...): the request row of a
// doctor's fee or supply; the routine flag and priority are the last two
// values of the supply and fee-line forms, 12 and 13 of a section's fee.
db::Recordset saveRequestOnly(db::Connection& c, const QStringList& a) {
    if (a.size() < 13) refuseArgs("spRadio_SaveRequestOnly expects at least 13 values.");
    if (a.value(8).trimmed().isEmpty()) refuseArgs("spRadio_SaveRequestOnly: no charge-slip number.");
    const bool feeOfExam = a.size() <= 14;
    const QString routine = feeOfExam ? a.value(11) : a.value(a.size() - 2);
    const QString priority = feeOfExam ? a.value(12) : a.value(a.size() - 1);
    c.execute(QStringLiteral("INSERT INTO tbRadRequestItems (SlipNum, RevenueID, HospNum, IdNum, ItemID, RequestDoctorCode, "
                             "Quantity, Amount, RoomID, DepartmentID, UserID, Routine, Priority, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.value(8).trimmed(), a.value(0), a.value(1).trimmed(), a.value(2).trimmed(), a.value(3).trimmed(),
               a.value(4).trimmed(), amountArg(a.value(5), "quantity"), amountArg(a.value(6), "amount"), a.value(7).trimmed(),
               a.value(9), a.value(10), routine, priority, c.serverNow()});
    return {};
}

// spRadio_InNurseUpdate(hospital number, admission, code, revenue, regular
// price): the ward's open request for the item is processed.
db::Recordset inNurseUpdate(db::Connection& c, const QStringList& a) {
    c.execute(QStringLiteral("UPDATE tbNurseCommunicationFile SET RecordStatus = 'P' WHERE IdNum = ? AND ItemID = ? "
                             "AND RevenueID = ? AND COALESCE(RecordStatus, '') = ''"),
              {a.value(1).trimmed(), a.value(2).trimmed(), a.value(3).trimmed()});
    return {};
}

} // namespace

void registerInpatientProcedures() {
    db::procedures::add(QStringLiteral("Radio_BriefHistory"), briefHistory);
    db::procedures::add(QStringLiteral("spRadio_SaveInCharge"), saveInCharge);
    db::procedures::add(QStringLiteral("spRadio_DoctorCharge"), doctorCharge);
    db::procedures::add(QStringLiteral("spRadio_SaveRequestOnly"), saveRequestOnly);
    db::procedures::add(QStringLiteral("spRadio_InNurseUpdate"), inNurseUpdate);
}

} // namespace server
