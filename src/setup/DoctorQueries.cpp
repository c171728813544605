/*
 * Reads and saves a doctor's radiologist/resident tags, user link and reader title in tbCoDoctor.
 * The flags are stored as "Y" or "N". A title save is tied to an audit entry in one transaction.
 */
#include "DoctorQueries.h"

#include <common/CommonQueries.h>
#include <db/db.h>

namespace setup {

namespace {
// A flag is read back as true only for exactly "Y", so "y" or a null reads false.
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
} // namespace

std::optional<DoctorTags> ReadDoctorTags(const QString& doctorID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT UserID, Radiologist, Resident FROM tbCoDoctor WHERE DoctorID = ?"), {doctorID});
    if (r.isEmpty()) return std::nullopt;
    return DoctorTags{r.text(QStringLiteral("UserID")), r.text(QStringLiteral("Radiologist")) == QLatin1String("Y"),
                      r.text(QStringLiteral("Resident")) == QLatin1String("Y")};
}

int SaveDoctorTags(const QString& doctorID, const DoctorTags& tags) {
    return db::execute(
        QStringLiteral("UPDATE tbCoDoctor SET Radiologist = ?, UserID = ?, Resident = ? WHERE DoctorID = ?"),
        {yn(tags.radiologist), tags.userID, yn(tags.resident), doctorID});
}

// Rows not tagged as radiologist are treated like missing doctors.
std::optional<ReaderTitle> ReadReaderTitle(const QString& doctorID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT Title, Position FROM tbCoDoctor WHERE Radiologist = 'Y' AND DoctorID = ?"), {doctorID});
    if (r.isEmpty()) return std::nullopt;
    return ReaderTitle{r.text(QStringLiteral("Position")), r.text(QStringLiteral("Title"))};
}

bool SaveReaderTitle(const QString& doctorID, const ReaderTitle& t, const QString& actingEmployee,
                     const QString& deptForm, const QString& auditText) {
    db::Transaction tx(db::connection());
    const int n = db::execute(QStringLiteral("UPDATE tbCoDoctor SET Position = ?, Title = ? WHERE "
                                             "Radiologist = 'Y' AND DoctorID = ?"),
                              {t.position, t.title, doctorID});
    // Any count other than one returns false before the audit entry is written and before commit.
    if (n != 1) return false;
    common::LogUserUpdate(actingEmployee, deptForm, auditText);
    tx.commit();
    return true;
}

} // namespace setup
