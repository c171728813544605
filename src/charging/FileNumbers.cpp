/*
 * Reads a section's file-number series from the set-up procedure, forms numbers from it, and
 * stores and looks up the patients' numbers in tbRadFileNum. readSeries gives the prefix and
 * counter. NextNumberOfSeries only proposes counter plus one, while TakeFileNumber advances the
 * counter in tbRadioSetup with a single UPDATE ... RETURNING and retries past numbers another
 * patient holds. StoreFileNumber locks the set-up row before checking for another holder, so it
 * belongs inside a transaction; StoreFileNumberAndAdvance opens that transaction itself around the
 * store and the counter's advance. Refusals and database failures surface as db::Error.
 */
#include "FileNumbers.h"

#include <common/ModFunc_Patient.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace charging {

// Named, not anonymous: the unity build compiles this folder's files together.
namespace filenums {

using platform::Trim;

// exists stays false when the procedure gives no row; counter is the parsed FileNumber text, and
// prefix is taken as stored.
struct Series {
    bool exists = false;
    QString prefix;
    qlonglong counter = 0;
};

// The one-argument call of the set-up procedure only reads the row. For example, FileNumber " 0042
// " trims to "0042" and parses as 42, while "A12" throws, so no caller ever forms a number from a
// counter that is not a number.
Series readSeries(const QString& revenueID) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..Sp_RadioFileNoSetup"), {revenueID});
    Series s;
    if (r.isEmpty()) return s;
    s.exists = true;
    s.prefix = r.text("FileNoPrefix");
    bool ok = false;
    s.counter = platform::Trim(r.text("FileNumber")).toLongLong(&ok);
    if (!ok)
        throw db::Error(db::Error::Statement, QStringLiteral("The file-number counter of %1 (\"%2\") is not a number.")
                                                  .arg(revenueID, r.text("FileNumber")));
    return s;
}

// A patient other than `hospNum` holding the section's number; empty when none.
QString otherHolder(const QString& revenueID, const QString& fileNum, const QString& hospNum) {
    // Excluding hospNum lets a patient keep their own number. ORDER BY makes the reported holder
    // the lowest hospital number when old data stored the number for several patients.
    const db::Recordset r =
        db::open(QStringLiteral("SELECT HospNum FROM tbRadFileNum WHERE RevenueID = ? AND FileNum = ? "
                                "AND HospNum <> ? ORDER BY HospNum"),
                 {revenueID, fileNum, hospNum});
    return r.isEmpty() ? QString() : platform::Trim(r.text("HospNum"));
}

} // namespace filenums

// The HMO code is set first and the Verbena code is put in front of it, so a patient who is both
// gets Verbena code then HMO code, and a patient who is neither gets an empty string.
QString FileNumberCodes(const QString& idNum) {
    const Session& s = session();
    QString codes;
    if (common::IsHMOByClass(idNum)) codes = s.DeptSetup.HMOFileNum;
    if (common::IsVerbenaPatient(platform::Trim(idNum))) codes = s.DeptSetup.VerbenaFileNum + codes;
    return codes;
}

// The width of 10 is a minimum: ControlNum 41 gives "0000000042", a longer number is not cut, and
// an owner that was not found (ControlNum 0) gives "0000000001".
QString ComputerGeneratedFileNumber(const FileNumberOwner& owner) {
    return QStringLiteral("%1").arg(owner.ControlNum + 1, 10, 10, QLatin1Char('0'));
}

// Read-only: with prefix "R" and counter 42 this gives "R43" and leaves the counter at 42, so two
// workstations can be shown the same proposal.
QString NextNumberOfSeries(const QString& revenueID) {
    const filenums::Series s = filenums::readSeries(revenueID);
    if (!s.exists) return {};
    return s.prefix + QString::number(s.counter + 1);
}

QString TakeFileNumber(const QString& revenueID, const QString& idNum, const QString& hospNum) {
    // Each pass takes a fresh number, so a held number is stepped over and the counter stays past
    // it; 1000 passes bound the search.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Checking first means a counter that is not a number throws here, before the CAST in the
        // UPDATE runs.
        if (!filenums::readSeries(revenueID).exists) return {}; // also refuses a counter that is not a number
        // One statement reads and advances the counter: a second workstation
        // waits for this transaction and then takes the number after it.
        const db::Recordset r = db::open(
            QStringLiteral("UPDATE tbRadioSetup SET FileNumber = CAST(CAST(FileNumber AS INTEGER) + 1 AS VARCHAR(20)) "
                           "WHERE Department = ? RETURNING FileNumber, FileNoPrefix"),
            {revenueID});
        // No row means no set-up row matched the department, which is treated like a section with
        // no series.
        if (r.isEmpty()) return {};
        // Formed like the panel's proposal: codes "V", prefix "R" and the new counter 43 give
        // "VR43".
        const QString number = FileNumberCodes(idNum) + r.text("FileNoPrefix") + platform::Trim(r.text("FileNumber"));
        // The number is returned when no patient holds it or when this patient already does;
        // otherwise the loop takes the next one.
        const FileNumberOwner owner = FindFileNumber(revenueID, number);
        if (!owner.found || owner.HospNum == platform::Trim(hospNum)) return number;
    }
    throw db::Error(db::Error::Statement,
                    QStringLiteral("No free file number was found in the series of %1.").arg(revenueID));
}

void StoreFileNumber(const QString& revenueID, const QString& fileNum, const QString& hospNum, const QString& lastName,
                     const QString& firstName, const QString& middleName) {
    const QString number = platform::Trim(fileNum), patient = platform::Trim(hospNum);
    // The holder check runs only for a non-empty number that differs from the patient's stored
    // one. An unchanged number skips both the lock and the check, and an empty number goes
    // straight to the procedure.
    if (!number.isEmpty() && platform::Trim(PatientFileNumber(revenueID, patient)) != number) {
        // The section's set-up row is locked first, so that two saves storing
        // numbers of the section check and store one after the other.
        db::execute(QStringLiteral("UPDATE tbRadioSetup SET FileNumber = FileNumber WHERE Department = ?"),
                    {revenueID});
        // Checked after the lock, so a number that a concurrent save has just stored is seen here.
        const QString holder = filenums::otherHolder(revenueID, number, patient);
        if (!holder.isEmpty())
            throw db::Error(db::Error::Statement, QStringLiteral("File number ") + number +
                                                      QStringLiteral(" already belongs to hospital number ") + holder +
                                                      QLatin1Char('.'));
    }
    db::call(QStringLiteral("VIZIVEDUR..spRadio_FileNumUpdate"),
             {revenueID, platform::Trim(fileNum), platform::Trim(hospNum), platform::Trim(lastName),
              platform::Trim(firstName), platform::Trim(middleName)});
}

void StoreFileNumberAndAdvance(const QString& revenueID, const QString& fileNum, const QString& hospNum,
                               const QString& lastName, const QString& firstName, const QString& middleName) {
    // commit is reached only after both the store and the advance succeed; a db::Error from either
    // skips it.
    db::Transaction t(db::connection());
    StoreFileNumber(revenueID, fileNum, hospNum, lastName, firstName, middleName);
    // The two-argument call with "1" moves the counter on, unlike the one-argument read in
    // readSeries. It runs after the store, so a refused number throws before the counter moves.
    db::call(QStringLiteral("Vizivedur..Sp_RadioFileNoSetup"), {revenueID, QStringLiteral("1")});
    t.commit();
}

// The left join keeps a stored number whose patient has no tbMaster row. Only the first matching
// row is read, and a ControlNum that does not parse becomes 0 through toLongLong.
FileNumberOwner FindFileNumber(const QString& revenueID, const QString& fileNum) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT f.HospNum, f.ControlNum, m.LastName, m.FirstName, m.MiddleName FROM tbRadFileNum f "
                       "LEFT OUTER JOIN tbMaster m ON m.HospNum = f.HospNum WHERE f.RevenueID = ? AND f.FileNum = ?"),
        {revenueID, platform::Trim(fileNum)});
    FileNumberOwner o;
    if (r.isEmpty()) return o;
    o.found = true;
    o.HospNum = platform::Trim(r.text("HospNum"));
    o.LastName = r.text("LastName");
    o.FirstName = r.text("FirstName");
    o.MiddleName = r.text("MiddleName");
    o.ControlNum = r.text("ControlNum").toLongLong();
    return o;
}

// The number is returned untrimmed; StoreFileNumber trims it before comparing.
QString PatientFileNumber(const QString& revenueID, const QString& hospNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT FileNum FROM tbRadFileNum WHERE RevenueID = ? AND HospNum = ?"),
                 {revenueID, platform::Trim(hospNum)});
    return r.isEmpty() ? QString() : r.text("FileNum");
}

void LogRequestSave(const QString& actingUser, const QString& remark) {
    // The session's current department form is sent between the acting user and the remark.
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {actingUser, session().CurrentDeptForm, remark});
}

} // namespace charging
