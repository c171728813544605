// Server procedures of the wards' discharge notices: the section's list, one
// notice with its admission, the pending check, the section's clearance, and
// the patient's ledger (its heading and its charge lines).
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

using db::Connection;
using db::Recordset;

namespace {

[[noreturn]] void dischargeRefused(const QString& text) { throw db::Error(db::Error::Statement, text); }

// The patient's name "LAST, FIRST MIDDLE" from his master record (alias m).
const char* kNoticePatientName = "TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, "
                                 "'') || ' ' || COALESCE(m.MiddleName, ''))";

// Open ward requests of the admission in the section (a printed one included).
int openRequests(Connection& c, const QString& idNum, const QString& revenueID) {
    return c
        .open(QStringLiteral("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE IdNum = ? AND RevenueID = ? AND ") +
                  openWardLine(),
              {idNum, revenueID})
        .text(0)
        .toInt();
}

// spRadio_LoadDischargeNotice(revenue code): the notices of the admissions
// with a ward request of the section, oldest notice first, with the
// section's clearance date (null: not cleared).
Recordset loadDischargeNotice(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT %1 AS PatientName, p.RoomID, n.IdNum, n.DischargeNurse, n.NoticeDate, "
                                 "k.ClearDate "
                                 "FROM tbNurseDischargeNotice n "
                                 "LEFT JOIN tbPatient p ON p.IdNum = n.IdNum "
                                 "LEFT JOIN tbMaster m ON m.HospNum = p.HospNum "
                                 "LEFT JOIN tbRadioDischargeClearance k ON k.IdNum = n.IdNum AND k.RevenueID = ? "
                                 "WHERE EXISTS (SELECT 1 FROM tbNurseCommunicationFile r WHERE r.IdNum = n.IdNum "
                                 "AND r.RevenueID = ?) ORDER BY n.NoticeDate, n.IdNum")
                      .arg(QLatin1String(kNoticePatientName)),
                  {a.value(0).trimmed(), a.value(0).trimmed()});
}

// spRadio_LoadDischargeNoticePatient(admission, revenue code): the notice
// with the admission, the patient and the section's clearance; no row when
// the admission has no notice.
Recordset loadDischargeNoticePatient(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT p.HospNum, n.IdNum, p.AdmDate, p.RoomID, "
                       "TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')) AS Doctor, "
                       "m.LastName, m.FirstName, m.MiddleName, n.NoticeDate, n.OrderedDate, n.DischargeNurse, "
                       "n.Remarks, k.UserID, k.ClearDate, k.ClearRemarks "
                       "FROM tbNurseDischargeNotice n "
                       "LEFT JOIN tbPatient p ON p.IdNum = n.IdNum "
                       "LEFT JOIN tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN tbCoDoctor d ON d.DoctorID = p.AttendingDR1 "
                       "LEFT JOIN tbRadioDischargeClearance k ON k.IdNum = n.IdNum AND k.RevenueID = ? "
                       "WHERE n.IdNum = ? ORDER BY n.NoticeDate DESC LIMIT 1"),
        {a.value(1).trimmed(), a.value(0).trimmed()});
}

// Lab_CheckWithPending(admission, revenue code): Total, the admission's open
// ward requests in the section (what the request windows still have to process).
Recordset checkWithPending(Connection& c, const QStringList& a) {
    return db::singleValue(QStringLiteral("Total"),
                           QString::number(openRequests(c, a.value(0).trimmed(), a.value(1).trimmed())));
}

// spRadio_ClearPatientForDischarge(admission, revenue code, employee,
// remarks): records the section's clearance of the admission at the
// server's time. Refused without a notice, with open requests, or when the
// section cleared the admission already (the first clearance stands).
Recordset clearPatientForDischarge(Connection& c, const QStringList& a) {
    const QString idNum = a.value(0).trimmed(), revenueID = a.value(1).trimmed();
    if (idNum.isEmpty()) dischargeRefused(QStringLiteral("No admission number was given for the clearance."));
    db::Transaction t(c);
    if (c.open(QStringLiteral("SELECT IdNum FROM tbNurseDischargeNotice WHERE IdNum = ?"), {idNum}).isEmpty())
        dischargeRefused(QStringLiteral("Admission %1 has no discharge notice.").arg(idNum));
    if (openRequests(c, idNum, revenueID) > 0)
        dischargeRefused(QStringLiteral("Admission %1 still has pending requests.").arg(idNum));
    if (!c.open(QStringLiteral("SELECT IdNum FROM tbRadioDischargeClearance WHERE IdNum = ? AND RevenueID = ?"),
                {idNum, revenueID})
             .isEmpty())
        dischargeRefused(QStringLiteral("Admission %1 is cleared for discharge already.").arg(idNum));
    c.execute(QStringLiteral("INSERT INTO tbRadioDischargeClearance (IdNum, RevenueID, UserID, "
                             "ClearDate, ClearRemarks) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {idNum, revenueID, a.value(2).trimmed(), c.serverNow(), a.value(3)});
    t.commit();
    return {};
}

// spRadio_PatientLedger(patient type, admission or visit): the charge lines
// of the encounter in every section, in the order they were charged.
db::RowStream patientLedger(Connection&, const QStringList& a) {
    return db::RowStream{
        QStringLiteral("SELECT ch.TransDate, ch.RefNum, COALESCE(v.SectionName, ch.RevenueID) AS SectionName, "
                       "ch.ItemID, ch.Description, COALESCE(ch.Quantity, 0) AS Quantity, "
                       "COALESCE(ch.Amount, 0) AS Amount FROM tbRadioCharges ch "
                       "LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = ch.RevenueID "
                       "WHERE ch.IdNum = ? ORDER BY ch.TransDate, ch.ChargeID"),
        {a.value(1).trimmed()},
        {},
        {}};
}

} // namespace

void registerDischargeProcedures() {
    db::procedures::add(QStringLiteral("spRadio_LoadDischargeNotice"), loadDischargeNotice);
    db::procedures::add(QStringLiteral("spRadio_LoadDischargeNoticePatient"), loadDischargeNoticePatient);
    db::procedures::add(QStringLiteral("Lab_CheckWithPending"), checkWithPending);
    db::procedures::add(QStringLiteral("spRadio_ClearPatientForDischarge"), clearPatientForDischarge);
    db::procedures::addStream(QStringLiteral("spRadio_PatientLedger"), patientLedger);
}

} // namespace server
