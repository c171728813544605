/*
 * Reads and writes a section's default radiologist and its exam builds through plain SQL and
 * stored procedures on the session connection. The read helpers hand recordsets or lists straight
 * back to the windows. The two writers each wrap their statements and the common::LogUserUpdate
 * audit row in one db::Transaction, committed only after the last statement. SaveExamBuild uses
 * SupplyQuantity to check every supply first. It then passes the exam code returned by the save
 * procedure to every later call, so a new exam's supplies, quantity, film and audit all land under
 * its real code.
 */
#include "ExamBuildQueries.h"

#include <calls/setupargs.h>
#include <common/CommonQueries.h>
#include <db/db.h>
#include <platform/convert.h>

#include <QMap>

namespace setup {

db::Recordset ReadDefaultRadiologist(const QString& revenueID) {
    return db::open(QStringLiteral("SELECT * FROM tbRadDefaultRadiologist WHERE RevenueID = ?"), {revenueID});
}

// The UPDATE's affected-row count decides whether the INSERT runs, so a section without a row gets
// one and a section that has one keeps a single row.
void SaveDefaultRadiologist(const QString& revenueID, const QString& code, const QString& lastName,
                            const QString& firstName, const QString& middleName, const QString& actingEmployee,
                            const QString& deptForm) {
    db::Transaction t(db::connection());
    const int n =
        db::execute(QStringLiteral("UPDATE tbRadDefaultRadiologist SET Code = ?, LastName = ?, FirstName = ?, "
                                   "MiddleName = ? WHERE RevenueID = ?"),
                    {code, lastName, firstName, middleName, revenueID});
    if (n == 0)
        db::execute(QStringLiteral("INSERT INTO tbRadDefaultRadiologist (RevenueID, Code, "
                                   "LastName, FirstName, MiddleName) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {revenueID, code, lastName, firstName, middleName});
    // The audit row is written inside the same transaction, so it is stored together with the
    // radiologist or not at all.
    common::LogUserUpdate(actingEmployee, deptForm, QStringLiteral("SAVE DEFAULT RADIOLOGIST"));
    t.commit();
}

db::Recordset ViewExams(const QString& revenueID, const QString& status, const QString& search) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_ViewExams"), {revenueID, status, search});
}

db::Recordset ExamClassValues(const QString& revenueID, const QString& examID, const QStringList& columns) {
    // The column names come from the window's fixed lists, never from typed text.
    return db::open(QStringLiteral("SELECT %1 FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?")
                        .arg(columns.join(QStringLiteral(", "))),
                    {revenueID, examID});
}

db::Recordset ExamExtras(const QString& deptForm, const QString& revenueID, const QString& examID) {
    return db::call(QStringLiteral("Vizivedur..spRadio_SearchExamSub"), {deptForm, revenueID, examID});
}

db::Recordset BuildSupplies(const QString& revenueID, const QString& examID) {
    return db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"), {QStringLiteral("0"), revenueID, examID});
}

QStringList MachineList() {
    QStringList items;
    db::Recordset r =
        db::open(QStringLiteral("SELECT MachineID, MachineName FROM tbRadioBuildMachines ORDER BY MachineID"));
    // Each row becomes "MachineID-MachineName", e.g. ID 3 and name "CR1" give "3-CR1", in the
    // ORDER BY's MachineID order.
    for (; !r.eof(); r.moveNext())
        items << r.text(QStringLiteral("MachineID")) + QLatin1Char('-') + r.text(QStringLiteral("MachineName"));
    return items;
}

db::Recordset SectionSupplyRevenues(const QString& deptForm) {
    // Maps each section keyword to its flag column of tbCoRevenueCode; only these seven column
    // names can reach the %1 placeholder below.
    static const QMap<QString, QString> flags{{QStringLiteral("XRAY"), QStringLiteral("XRActive")},
                                              {QStringLiteral("CTSCAN"), QStringLiteral("CTActive")},
                                              {QStringLiteral("ULTRA"), QStringLiteral("USActive")},
                                              {QStringLiteral("MRI"), QStringLiteral("MRIActive")},
                                              {QStringLiteral("MAMMO"), QStringLiteral("MAMMOActive")},
                                              {QStringLiteral("OBULTRA"), QStringLiteral("OBActive")},
                                              {QStringLiteral("NUCLEAR"), QStringLiteral("NUCActive")}};
    // The keyword is trimmed and upper-cased first, so " ctscan " finds CTActive; any other
    // keyword gives an empty string and the empty Recordset below, with no query run.
    const QString flag = flags.value(deptForm.trimmed().toUpper());
    if (flag.isEmpty()) return {};
    return db::open(QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID, COALESCE(ItemName, '') AS Revenue "
                                   "FROM tbCoRevenueCode WHERE %1 = 'Y' ORDER BY RevenueID")
                        .arg(flag));
}

std::optional<QString> SupplyQuantity(const QString& text) {
    // Val takes the number the text begins with; the range check then rejects anything outside
    // -32768..32767 before formatting.
    const double v = platform::Val(text);
    if (v > 32767 || v < -32768) return std::nullopt;
    // The value gets four fixed decimals, then trailing zeros and a bare point are chopped: "2.50"
    // gives "2.5000" then "2.5", and "10" gives "10.0000" then "10". The contains('.') test ends
    // the loop once the point is gone, so the zero of "10" survives.
    QString out = QString::number(v, 'f', 4);
    while (out.contains(QLatin1Char('.')) && (out.endsWith(QLatin1Char('0')) || out.endsWith(QLatin1Char('.'))))
        out.chop(1);
    return out;
}

QString SaveExamBuild(const ExamBuildEntry& e, const QString& actingEmployee) {
    // Every supply is checked before the first write.
    QList<std::pair<BuildSupply, QString>> supplies;
    // An absent supplies list is checked as empty; the first bad quantity throws db::Error before
    // any transaction is opened, so nothing is written.
    for (const BuildSupply& s : e.supplies.value_or(QList<BuildSupply>{})) {
        const std::optional<QString> q = SupplyQuantity(s.quantity);
        if (!q)
            throw db::Error(
                db::Error::Statement,
                QStringLiteral("The quantity %1 of supply %2 is too large.").arg(s.quantity.trimmed(), s.itemID));
        // Each supply is paired with its normalized quantity text, which is what the insert calls
        // send instead of the raw s.quantity.
        supplies.append({s, *q});
    }
    calls::ExamBuildArgs build{.RevenueID = e.revenueID,
                               .ExamID = e.examID,
                               .Name = e.name,
                               .SectionID = e.sectionID,
                               .Classes = {},
                               .Status = e.status,
                               .BuildType = e.buildType,
                               .FormatID = e.formatID,
                               .FilmID = e.filmID.trimmed(),
                               .ClassesAToH = e.arlo};
    // build.classCount() decides how many class slots are filled; QStringList::value gives an
    // empty string for any index past classValues, so a short list sends blanks instead of
    // failing.
    for (int i = 0; i < build.classCount(); ++i) build.Classes[i] = e.classValues.value(i);

    db::Transaction t(db::connection());
    const db::Recordset saved = db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveExamBuild"), build.toArgs());
    // The procedure's ItemID becomes the code for every later call; when the procedure returns no
    // row, the given examID is used.
    const QString code = saved.isEmpty() ? e.examID : saved.text(QStringLiteral("ItemID"));
    // Supplies are touched only when a list is given. A mode "2" call for the code comes first,
    // then one mode "1" call per checked supply. An empty list that is given still makes the mode
    // "2" call.
    if (e.supplies) {
        db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"), {QStringLiteral("2"), e.revenueID, code});
        for (const auto& [s, quantity] : supplies)
            db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"),
                     {QStringLiteral("1"), e.revenueID, code, s.department, s.itemID, s.description, quantity,
                      s.location, s.inventoryCode});
    }
    // The two booleans are sent as "1"/"0" text; maxQty goes as entered.
    db::call(QStringLiteral("Vizivedur..spRadio_UpdateExamQuantity"),
             {e.deptForm, e.revenueID, code, e.openQuantity ? QStringLiteral("1") : QStringLiteral("0"), e.maxQty,
              e.isSupply ? QStringLiteral("1") : QStringLiteral("0")});
    // This call gets e.filmID as given; only the build arguments above use the trimmed form.
    db::call(QStringLiteral("Vizivedur..Vizivedur_BuildInvDefaultFilm"),
             {QStringLiteral("2"), e.filmID, code, e.revenueID, e.filmRevenueID, e.inventoryCode, e.locationID});
    common::LogUserUpdate(actingEmployee, e.deptForm, QStringLiteral("SAVE/ADD/EDIT EXAM"));
    // Commit comes after the audit row, so the exam, its supplies, quantity, film and audit are
    // stored together; the code is returned only once the commit succeeds.
    t.commit();
    return code;
}

} // namespace setup
