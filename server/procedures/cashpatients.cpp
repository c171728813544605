// Server procedures of the cash patients: the section's paid items still to
// be taken into a request, and the items of one receipt.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

using db::Connection;
using db::Recordset;

namespace {

// The paid items (tbCashCommunicationFile, status empty until a request
// took them) of the sections of a section number, with the item's name
// (b) and the patient's master record (m).
const char* kPaidItems = "FROM tbCashCommunicationFile p "
                         "LEFT JOIN tbBillExamListing b ON b.RevenueID = p.RevenueID AND b.ItemID = p.ItemID "
                         "LEFT JOIN tbMaster m ON m.HospNum = p.HospNum "
                         "WHERE COALESCE(p.RecordStatus, '') = '' "
                         "AND p.RevenueID IN (SELECT RevenueID FROM tbVizivedurRevenues WHERE Gtype = ?) ";

// spRadio_CashList2(section number, name): the paid items whose patient's
// name ("LAST, FIRST MIDDLE") starts with the text, by receipt.
Recordset cashList2(Connection& c, const QStringList& a) {
    const QString name = QStringLiteral("TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                        "COALESCE(m.MiddleName, ''))");
    return c.open(QStringLiteral("SELECT p.ORNum AS ORNumber, %1 AS PatientName, p.ItemID, "
                                 "COALESCE(b.Description, '') AS ItemDescription, p.Amount ")
                          .arg(name) +
                      QLatin1String(kPaidItems) + QStringLiteral("AND ") + likeColumn(name) +
                      QStringLiteral(" ORDER BY p.ORNum, p.ItemID"),
                  {a.value(0).trimmed(), prefixPattern(a.value(1).trimmed())});
}

// spRadio_ListOutExams(receipt, section number): the receipt's paid items
// in the section: code, name, unit price, quantity and amount.
Recordset listOutExams(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT p.ItemID AS Code, COALESCE(b.Description, '') AS Description, "
                                 "COALESCE(p.Amount, 0) / COALESCE(NULLIF(p.Quantity, 0), 1) AS Price, "
                                 "COALESCE(p.Quantity, 1) AS Quantity, COALESCE(p.Amount, 0) AS Amount ") +
                      QLatin1String(kPaidItems) + QStringLiteral("AND p.ORNum = ? ORDER BY p.ItemID"),
                  {a.value(1).trimmed(), a.value(0).trimmed()});
}

// spRadio_CashPatientRecord(admission or visit): the patient picked for a
// cash request: his master record (names, birth date and age, sex, civil
// status, address) with the encounter's room and attending doctor.
Recordset cashPatientRecord(Connection& c, const QStringList& a) {
    const QString idNum = a.value(0).trimmed();
    const bool admission = !idNum.isEmpty() && idNum.back().isDigit();
    const QString encounter = admission ? QStringLiteral("SELECT IdNum, HospNum, RoomID, AttendingDR1 AS DoctorID "
                                                         "FROM tbPatient")
                                        : QStringLiteral("SELECT IdNum, HospNum, 'OPD' AS RoomID, DoctorID1 AS "
                                                         "DoctorID FROM tbOutPatient");
    return withAge(c, c.open(QStringLiteral("SELECT e.IdNum, e.HospNum, m.LastName, m.FirstName, m.MiddleName, "
                                            "m.BirthDate, m.Sex, m.CivilStatus, m.HouseStreet, m.Barangay, m.Town, "
                                            "m.Province, e.RoomID, COALESCE(e.DoctorID, '') AS AttendingDrID, "
                                            "TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')) "
                                            "AS AttendingDr FROM (%1) e "
                                            "LEFT JOIN tbMaster m ON m.HospNum = e.HospNum "
                                            "LEFT JOIN tbCoDoctor d ON d.DoctorID = e.DoctorID WHERE e.IdNum = ?")
                                 .arg(encounter),
                             {idNum}));
}

} // namespace

void registerCashPatientProcedures() {
    db::procedures::add(QStringLiteral("spRadio_CashPatientRecord"), cashPatientRecord);
    db::procedures::add(QStringLiteral("spRadio_CashList2"), cashList2);
    db::procedures::add(QStringLiteral("spRadio_ListOutExams"), listOutExams);
}

} // namespace server
