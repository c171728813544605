/*
 * Thin database look-ups that each run one procedure or query and turn the first answer into a
 * string, flag or date. Each look-up answers an empty string or a fixed boolean when no row comes
 * back. Two writers post stock-card movements through the session's drug library. Each posting
 * builds a positional QVariantList, stamps it with the server's clock rather than the
 * workstation's, and hands it to AppendStockCard. Both need session().DrugInfo loaded first, or
 * they throw before anything is written.
 */
#include "ModFunc_Lookups.h"

#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace common {

namespace {
// Shared by the three account look-ups, and each of them runs its own call. Reading the number and
// the company separately costs two round trips, while GetAccountDisplay needs only one.
db::Recordset account(const QString& IdNum) { return db::call(QStringLiteral("spRadio_SearchAccount"), {IdNum}); }

// Guards both postings: with no drug library loaded it throws an Unavailable db::Error, so the
// stock-card list is never built and nothing is posted.
suite::clsDrug& drugLibrary() {
    Session& s = session();
    if (!s.DrugInfo) throw db::Error(db::Error::Unavailable, QStringLiteral("The drug library is not loaded."));
    return *s.DrugInfo;
}

} // namespace

QDateTime GetServerDate() { return db::serverNow(); }

void LoadServerDate() { session().ServerDateTime = db::serverNow(); }

QString GetAccountDisplay(const QString& IdNum) {
    db::Recordset r = account(IdNum);
    return r.isEmpty() ? QString() : r.text("AccountNum") + QStringLiteral(" - ") + r.text("company");
}

QString GetAccountNum(const QString& IdNum) {
    db::Recordset r = account(IdNum);
    return r.isEmpty() ? QString() : r.text("AccountNum");
}

QString GetAccountCompany(const QString& IdNum) {
    db::Recordset r = account(IdNum);
    return r.isEmpty() ? QString() : r.text("company");
}

QString GetFileNum(const QString& HospNum) {
    db::Recordset r =
        db::call(QStringLiteral("spRadio_SearchFileNum"), {session().CurrentRevenueID, QStringLiteral("2"), HospNum});
    return r.isEmpty() ? QString() : r.text("FileNum");
}

QString GetExecutivePackage(const QString& IdNum) {
    db::Recordset r = db::call(QStringLiteral("sp_Build_GetExecutivePackage"), {IdNum});
    return r.isEmpty() ? QString() : r.text("Package");
}

bool IsCoDoctor(const QString& DoctorID) {
    return !db::open(QStringLiteral("SELECT DoctorID FROM tbCoDoctor WHERE DoctorID = ?"), {DoctorID}).isEmpty();
}

bool CheckSectionID(const QString& ItemID) {
    db::Recordset r = db::call(QStringLiteral("spRadio_CheckSectionID"), {ItemID});
    // The match is exact and case-sensitive: a SectionID of "h" or " H" answers false, as does a
    // missing row.
    return !r.isEmpty() && r.text("SectionID") == QLatin1String("H");
}

bool CheckOPDClassification(const QString& IdNum) {
    db::Recordset r = db::call(QStringLiteral("sp_Get_OPD_Classification"), {IdNum});
    return r.isEmpty() || r.text("RateType") != QLatin1String("A");
}

bool IsFixRateExam(const QString& ExamID, const QString&) {
    db::Recordset r = db::call(QStringLiteral("spRadio_LoadExamEntry"), {session().CurrentRevenueID, ExamID});
    if (r.isEmpty()) return false; // not this department's exam: no fixed rate
    return r.text("FixRate") != QLatin1String("N");
}

void AppendStockCardOut(const QString& DeptCode, const QString& HospNum, const QString& IdNum, const QString& ItemID,
                        const QString& RefNum, double Quantity, platform::Money Amount, const QString& RequestedByID,
                        const QString& LocationID, const QString& RoomID) {
    suite::clsDrug& lib = drugLibrary();
    const Session& s = session();
    // Issue postings record the acting employee, while returns below record the current employee.
    const QString actor = s.actingEmployeeCode();
    // The list is positional with 22 slots; slots not assigned below, such as 18 to 20, stay null
    // QVariants.
    QVariantList v(22);
    v[0] = HospNum;
    v[1] = IdNum;
    v[2] = ItemID;
    // The timestamp comes from the server clock, formatted month first with a 24-hour time, so a
    // workstation with a wrong clock still posts the server's time.
    v[3] = GetServerDate().toString(QStringLiteral("MM/dd/yyyy HH:mm"));
    v[4] = RefNum;
    v[5] = Quantity;
    v[6] = 0;
    v[7] = Amount.toVariant();
    v[8] = actor;
    v[9] = QStringLiteral("PRN");
    v[10] = RequestedByID;
    v[11] = LocationID;
    v[12] = QString();
    v[13] = RoomID;
    v[14] = 0;
    v[15] = DeptCode;
    v[16] = DeptCode;
    v[17] = QString();
    v[21] = QStringLiteral("O");
    lib.Drug.AppendStockCard(v);
}

void AppendStockCardReturn(const QString& DeptCode, const QString& HospNum, const QString& IdNum, const QString& ItemID,
                           const QString& RefNum, double Quantity, platform::Money Amount, const QString& RequestedByID,
                           const QString& LocationID, const QString& RoomID, const QString& MovementCode,
                           platform::Money ExtraAmount) {
    suite::clsDrug& lib = drugLibrary();
    // A return carries 31 slots, and three of them differ from an issue. Slot 17 holds "*" where
    // the issue leaves it empty, slot 21 holds the caller's movement code instead of "O", and slot
    // 30 holds the extra amount as text.
    QVariantList v(31);
    v[0] = HospNum;
    v[1] = IdNum;
    v[2] = ItemID;
    v[3] = GetServerDate().toString(QStringLiteral("MM/dd/yyyy HH:mm"));
    v[4] = RefNum;
    v[5] = Quantity;
    v[6] = 0;
    v[7] = Amount.toVariant();
    v[8] = session().currentEmployeeCode();
    v[9] = QStringLiteral("PRN");
    v[10] = RequestedByID;
    v[11] = LocationID;
    v[12] = QString();
    v[13] = RoomID;
    v[14] = 0;
    v[15] = DeptCode;
    v[16] = DeptCode;
    v[17] = QStringLiteral("*");
    v[21] = MovementCode;
    v[30] = ExtraAmount.toString();
    lib.Drug.AppendStockCard(v);
}

} // namespace common
