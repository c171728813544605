/*
 * Patient classification, eligibility and doctor-name look-ups, each answering from one or a few
 * queries against the patient, room and doctor tables or from server functions. Most trim the
 * encounter number before binding it and map a missing row to a fixed answer. IsExamAllowed
 * combines the private helpers: sectionNumberOf finds the section of a revenue code, and
 * okeyColumn turns it into the patient's clearance column. stockLocationOf then decides whether
 * the item is looked up as stock or in an exam master table. It also reads session() settings and
 * may write the current revenue code back to its caller.
 */
#include "ModFunc_Patient.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

using platform::Trim;

namespace common {

namespace {
// Used where a null column must fail rather than read as empty; the error message names the
// column.
QString textOrThrow(const db::Recordset& r, const QString& column) {
    if (r.isNull(column)) throw db::Error(db::Error::Statement, QStringLiteral("Invalid use of Null (%1)").arg(column));
    return r.text(column);
}

// The clearance column of tbPatient2 for a section number.
QString okeyColumn(int gtype) {
    // Section numbers 1 to 7 each have a clearance column; any other number gives the empty text,
    // which IsExamAllowed treats as always cleared.
    switch (gtype) {
    case 1: return QStringLiteral("p2.OkeyCT");
    case 2: return QStringLiteral("p2.OkeyXRay");
    case 3: return QStringLiteral("p2.OkeyUltra");
    case 4: return QStringLiteral("p2.OkeyMRI");
    case 5: return QStringLiteral("p2.OkeyMM");
    case 6: return QStringLiteral("p2.OkeyOB");
    case 7: return QStringLiteral("p2.OkeyNU");
    default: return {};
    }
}

// The section number of a revenue code: its own row in the revenue table, or
// that of the section a supply revenue belongs to; else the current section's.
int sectionNumberOf(const QString& revenueID) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT Gtype FROM tbVizivedurRevenues WHERE RevenueID = ?"), {revenueID});
    // A code not in the revenue table is looked up as a supply revenue, whose DepartmentCode names
    // the owning section's revenue row.
    if (r.isEmpty())
        r = db::open(QStringLiteral("SELECT v.Gtype FROM tbCoRevenueCode c INNER JOIN tbVizivedurRevenues v "
                                    "ON v.RevenueID = c.DepartmentCode WHERE c.RevenueID = ?"),
                     {revenueID});
    const QString gtype = r.isEmpty() ? session().CurrentGtype : r.text("Gtype");
    return static_cast<int>(platform::Val(gtype));
}

// Stock revenue codes whose items are inventory items of a fixed location.
QString stockLocationOf(const QString& revenueID) {
    // Codes not listed give the empty text from QHash::value, which sends IsExamAllowed to the
    // exam master tables instead of tbInvent.
    static const QHash<QString, QString> locations = {
        {QStringLiteral("CX"), QStringLiteral("117")}, {QStringLiteral("CY"), QStringLiteral("22")},
        {QStringLiteral("WM"), QStringLiteral("236")}, {QStringLiteral("WS"), QStringLiteral("237")},
        {QStringLiteral("UP"), QStringLiteral("235")}, {QStringLiteral("XS"), QStringLiteral("233")}};
    return locations.value(revenueID);
}
} // namespace

QString GetPatientClass(const QString& IdNum, bool nullAsEmpty) {
    db::Recordset r = db::call(QStringLiteral("spRadio_CheckPatientClass"), {Trim(IdNum)});
    if (r.isEmpty()) return {};
    return nullAsEmpty ? r.text(QStringLiteral("PatientClass")) : textOrThrow(r, QStringLiteral("PatientClass"));
}

QString Check_IfHMO(const QString& IdNum) {
    try {
        db::Recordset r = db::call(QStringLiteral("Vizivedur_CheckIfHMO"), {Trim(IdNum)});
        return r.isEmpty() ? QString() : r.text("Class");
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("Check_IfHMO ") + e.description());
        return {};
    }
}

bool IsHMOByClass(const QString& IdNum) {
    return db::Recordset::textOf(db::callFunction(QStringLiteral("fn_RadIsHMObyClass"), {Trim(IdNum)})) ==
           QLatin1String("P");
}

bool IsVerbenaPatient(const QString& IdNum) {
    // With the check switched off no statement runs at all.
    if (!session().VerbenaCheckOn) return false;
    db::Recordset r = db::call(QStringLiteral("Lab_CheckVerbena"), {Trim(IdNum)});
    return !r.isEmpty() && Trim(r.text("IsVerbena")) == QLatin1String("1");
}

bool IsERPatient(const QString& IdNum) {
    const QVariant v = db::callFunction(QStringLiteral("fn_CheckIfERPatient"), {Trim(IdNum)});
    return Trim(db::Recordset::textOf(v)) == QLatin1String("1");
}

QString IsICUPatient(const QString& IdNum) {
    db::Recordset r = db::open(QStringLiteral("SELECT B.StationID FROM tbPatient A "
                                              "INNER JOIN tbCoRoom B ON A.RoomID = B.RoomID WHERE A.IdNum = ?"),
                               {IdNum});
    if (r.isEmpty()) return QStringLiteral("False");
    const QString station = r.text("StationID");
    const bool icu =
        station == QLatin1String("ICU") || station == QLatin1String("NUR") || station == QLatin1String("PICU");
    return icu ? QStringLiteral("True") : QStringLiteral("False");
}

bool IsExamAllowed(QString& RevenueID, const QString& ItemID, const QString& IdNum) {
    // The replacement happens before the setting check, so an empty code is written back even when
    // the answer is false.
    if (RevenueID.isEmpty()) RevenueID = session().CurrentRevenueID;
    if (platform::Val(session().RisSettings.Setting49) == 0) return false;

    // The patient's clearance for the section the item belongs to.
    const int gtype = sectionNumberOf(RevenueID);
    const QString column = okeyColumn(gtype);
    // COALESCE covers both a null column and a patient with no tbPatient2 row from the LEFT JOIN;
    // in either case the patient reads as cleared.
    const QString okey = column.isEmpty() ? QStringLiteral("'1'") : QStringLiteral("COALESCE(%1, '1')").arg(column);
    db::Recordset p = db::open(QStringLiteral("SELECT p.IdNum, p.HospNum, %1 AS Okey FROM tbPatient p "
                                              "LEFT JOIN tbPatient2 p2 ON p.IdNum = p2.IdNum "
                                              "WHERE p.IdNum = ? LIMIT 100")
                                   .arg(okey),
                               {IdNum});
    bool cleared = true;
    if (!p.isEmpty()) {
        const QString v = Trim(p.text("Okey"));
        // Only "0", or "False" in any case, withdraws clearance after trimming, and a missing
        // patient row leaves cleared true. For example, an Okey of " false " withdraws clearance,
        // so the item's Unrestricted flag decides.
        cleared = !(v == QLatin1String("0") || v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
    }

    db::Recordset item;
    const QString location = stockLocationOf(RevenueID);
    if (!location.isEmpty()) {
        item = db::open(QStringLiteral("SELECT im.Unrestricted FROM tbInvent i LEFT OUTER JOIN tbInvMaster im "
                                       "ON i.ItemID = im.ItemID WHERE i.LocationID = ? AND i.ItemID = ?"),
                        {location, ItemID});
    } else {
        // Other sections' master table is tbCoOtherRevenue keyed by the revenue code passed.
        QString sql, key2;
        if (RevenueID == QLatin1String("CT")) sql = "SELECT Unrestricted FROM tbCoCTExam WHERE CTExamID = ?";
        else if (RevenueID == QLatin1String("XR")) sql = "SELECT Unrestricted FROM tbCoXrayExam WHERE XrayExamID = ?";
        else if (RevenueID == QLatin1String("US")) sql = "SELECT Unrestricted FROM tbCoUltraExam WHERE UltraExamID = ?";
        else if (RevenueID == QLatin1String("NU")) sql = "SELECT Unrestricted FROM tbCoNucExam WHERE UltraExamID = ?";
        else
            sql = "SELECT Unrestricted FROM tbCoOtherRevenue WHERE OtherRevenueID = ? AND OtherSectionID = ?",
            key2 = RevenueID;
        // The else branch's comma expression sets both sql and key2, so only the tbCoOtherRevenue
        // query binds a second parameter; the four section tables bind ItemID alone.
        db::Params params{ItemID};
        if (!key2.isEmpty()) params << key2;
        item = db::open(sql, params);
    }
    // An item found nowhere is allowed only for revenue code "MD". When the item is found, a
    // cleared patient may take it. An uncleared patient may take it only if it is unrestricted or
    // ItemID is empty; for example, Okey "0" with Unrestricted "0" answers false.
    if (item.isEmpty()) return RevenueID == QLatin1String("MD");
    if (cleared) return true;
    return item.text("Unrestricted") == QLatin1String("1") || ItemID.isEmpty();
}

platform::Money GetRequestedAmount(const QString& IdNum, const QString& ItemID, const QString& RevenueID) {
    db::Recordset r = db::open(QStringLiteral("SELECT Amount FROM tbNurseCommunicationFile WHERE IdNum = ? "
                                              "AND ItemID = ? AND RevenueID = ? AND RecordStatus = ''"),
                               {Trim(IdNum), Trim(ItemID), Trim(RevenueID)});
    // Only rows with an empty RecordStatus count; with none the default Money is returned.
    if (r.isEmpty()) return {};
    return platform::Money::fromVariant(r.value(QStringLiteral("Amount")));
}

bool HasPendingRequest(const QString& IdNum) {
    return !db::call(QStringLiteral("spRadio_PendingRequestPatient"), {IdNum, session().CurrentRevenueID}).isEmpty();
}

bool HasVerificationRecord(const QString& RequestNum, const QString& sectionNumber) {
    return !db::call(QStringLiteral("spRadio_IsResultVerified"), {RequestNum, sectionNumber}).isEmpty();
}

QString GetAttendingDoctorID(const QString& IdNum) {
    // An encounter number ending in a digit, such as "12345", is read as an admission from
    // tbPatient; "12345B" or an empty number goes to tbOutPatient.
    const bool inPatient = !IdNum.isEmpty() && IdNum.back().isDigit();
    db::Recordset r =
        inPatient
            ? db::open(QStringLiteral(
                           "SELECT COALESCE(AttendingDR1, '') AS DoctorID FROM tbPatient WHERE IdNum = ? LIMIT 1"),
                       {IdNum})
            : db::open(QStringLiteral(
                           "SELECT COALESCE(DoctorID1, '') AS DoctorID FROM tbOutPatient WHERE IdNum = ? LIMIT 1"),
                       {IdNum});
    // LIMIT 1 caps the result, so any match gives exactly one row; COALESCE makes an encounter
    // without a doctor answer the empty text, the same as no encounter.
    return r.rowCount() == 1 ? r.text("DoctorID") : QString();
}

QString GetDoctorsName(const QString& DoctorID) {
    return db::Recordset::textOf(db::callFunction(QStringLiteral("fn_GetDoctorsName"), {DoctorID}));
}

QString GetDoctorFullName(const QString& DoctorID) {
    db::Recordset r = db::open(QStringLiteral("SELECT UPPER(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') "
                                              "|| ' ' || COALESCE(MiddleName, '')) AS Emp "
                                              "FROM tbCoDoctor WHERE DoctorID = ?"),
                               {DoctorID});
    return r.isEmpty() ? QString() : r.text("Emp");
}

QString DoctorPrintName(const QString& code, const QString& shown) {
    // A blank code returns `shown` without calling the server function.
    if (platform::Trim(code).isEmpty()) return shown;
    return db::Recordset::textOf(db::callFunction(QStringLiteral("fn_DoctorPrintName"), {code, shown}));
}

QString DoctorPrintName(const QString& code, const QString& shown, const QVariant& printed) {
    if (platform::Trim(code).isEmpty() || printed.isNull()) return shown;
    return printed.toString();
}

QString GetCivilStatus(const QString& CivilStatusID) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT civilStatus FROM tbCoCivilStatus WHERE civilStatusId = ?"), {CivilStatusID});
    // A row whose civilStatus is null throws through textOrThrow instead of answering "Unknown".
    return r.isEmpty() ? QStringLiteral("Unknown") : textOrThrow(r, QStringLiteral("civilStatus"));
}

QString TownAndProvince(const QString& town, const QString& province) {
    // Emptiness is judged on trimmed text, but the untrimmed parts are returned. For example, town
    // "T" with province "  " gives "T", and "T" with "P" gives "T, P".
    if (town.trimmed().isEmpty()) return province.trimmed().isEmpty() ? QString() : province;
    return province.trimmed().isEmpty() ? town : town + QStringLiteral(", ") + province;
}

QDate GetDateToday() { return db::serverNow().date(); }

QString GetOutPatientPhilhealthNum(const QString&) { return {}; }
QString GetInPatientPhilhealthNum(const QString&) { return {}; }

} // namespace common
