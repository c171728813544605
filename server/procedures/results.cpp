// Procedures behind the result window and its neighbours: the stored result
// and the request it belongs to, the patient's previous results, the staff
// pick lists, templates, supplies and films of an exam, the PACS address,
// the request-file list and the cancelling of a result.
//
// A section argument may be a group type ("1".."7") or a revenue code: both
// name one row of tbVizivedurRevenues, whose Form keyword chooses the
// section's result table. Every result read is keyed by the patient as well
// as the request, so that no call returns another patient's result.
#include "procargs.h"
#include "registrations.h"
#include "resulttables.h"

#include <calls/filmargs.h>
#include <calls/resultargs.h>
#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>

#include <QDate>
#include <array>
#include <optional>
#include <QRegularExpression>
#include <QUrl>

namespace server {

namespace {
// The sections' own result tables by keyword; any other keyword: tbResultMaster.
const std::array<std::pair<const char*, const char*>, 7> kSectionTables{{{"XRAY", "tbXRResult"},
                                                                         {"CTSCAN", "tbCTResult"},
                                                                         {"ULTRA", "tbULResult"},
                                                                         {"MRI", "tbMRIResult"},
                                                                         {"MAMMO", "tbMammoResult"},
                                                                         {"OBULTRA", "tbOBULResult"},
                                                                         {"NUCLEAR", "tbNucLogBook"}}};
} // namespace

QString resultTable(const QString& keyword) {
    const QString k = keyword.trimmed().toUpper();
    for (const auto& [key, table] : kSectionTables)
        if (k == QLatin1String(key)) return QLatin1String(table);
    return QStringLiteral("tbResultMaster");
}

QString sectionRowValue(const QString& keywordSql, const QString& what, const QString& requestSql,
                        const QString& revenueSql) {
    QString sql = QStringLiteral("CASE UPPER(TRIM(COALESCE(%1, '')))").arg(keywordSql);
    for (const auto& [key, table] : kSectionTables)
        sql += QStringLiteral(" WHEN '%1' THEN (SELECT %2 FROM %3 t WHERE t.RequestNum = %4 LIMIT 1)")
                   .arg(QLatin1String(key), what, QLatin1String(table), requestSql);
    return sql + QStringLiteral(" ELSE (SELECT %1 FROM tbResultMaster t WHERE t.RequestNum = %2 AND t.RevenueID = %3 "
                                "LIMIT 1) END")
                     .arg(what, requestSql, revenueSql);
}

QString openResultSql(const db::Dialect& dialect, const QString& resultKeyword, const QString& sectionKeyword,
                      const QString& templateTable) {
    const QString resultTbl = resultTable(resultKeyword), sectionTbl = resultTable(sectionKeyword);
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString templates = templateTable.trimmed();
    const QString equipment =
        plainName.match(templates).hasMatch()
            ? QStringLiteral("(SELECT e.Equipment FROM %1 e WHERE e.code = COALESCE(v.interpretationcode, '') LIMIT 1)")
                  .arg(templates)
            : QStringLiteral("NULL");
    const auto fullName = [](const QString& alias) {
        return QStringLiteral("COALESCE(%1.FirstName, '') || ' ' || COALESCE(%1.MiddleName, '') || ' ' || "
                              "COALESCE(%1.LastName, '')")
            .arg(alias);
    };
    const auto doctorOf = [&](const QString& column) {
        return QStringLiteral("(SELECT %1 FROM tbCoDoctor x WHERE x.DoctorID = TRIM(r.%2))").arg(fullName("x"), column);
    };
    const auto printedName = [](const QString& code) { return doctorPrintNameSql(code, QStringLiteral("NULL")); };
    // The technologist: the transcriber unless a doctor's user is his.
    const QString tech = QStringLiteral(
        "CASE WHEN COALESCE((SELECT MIN(COALESCE(d.userid, '')) FROM tbCoDoctor d WHERE d.userid = tr.TranscribedByID), "
        "'') <> COALESCE(tr.TranscribedByID, '') THEN COALESCE(tr.RadTech, tr.TranscribedByID) "
        "ELSE COALESCE(tr.RadTech, q.RequestedBy) END");
    return QStringLiteral(
               "SELECT q.RequestNum, q.RefNum, q.HospNum, q.IdNum, q.ItemID AS examid, q.Description AS Exam, "
               "q.MSSClassification, q.NumCase, CASE WHEN q.HospNum = ? THEN 1 ELSE 0 END AS OfPatient, "
               "q.ChiefComplaint, q.Diagnosis, q.BriefHistory, q.ImagingReason AS RequestImagingReason, "
               "q.SurgicalReason AS RequestSurgicalReason, "
               "(SELECT COALESCE(n.Remarks, '') FROM tbNurseCommunicationFile n WHERE n.RevenueID = q.RevenueID AND "
               "n.IDNum = q.IdNum AND n.ItemID = q.ItemID LIMIT 1) AS NurseRemarks, "
               "q.ProfID AS profID, CASE WHEN COALESCE(q.swfin, '') <> 'Y' AND COALESCE(q.Status, '') <> 'X' THEN "
               "(SELECT COALESCE(b.LastName, '') || ', ' || COALESCE(b.FirstName, '') || ' ' || "
               "SUBSTR(COALESCE(b.MiddleName, ''), 1, 1) || '.' FROM tbCoDoctor b WHERE b.DoctorID = q.ProfID) END "
               "AS ProfName, "
               // The stored result.
               "v.RequestNum AS Stored, COALESCE(v.RowVersion, 0) AS RowVersion, v.SavedBy, v.SaveDate, "
               "TRIM(COALESCE(sp.FirstName, '') || ' ' || COALESCE(sp.LastName, '')) AS SavedByName, "
               "COALESCE(v.EditCount, 0) AS EditCount, COALESCE(v.interpretationcode, '') AS instrumentcode, "
               "%10 AS Equipment, "
               "(SELECT s.VerifyByID FROM tbVizivedurResults s INNER JOIN tbVizivedurRevenues sr ON sr.RevenueID = "
               "s.RevenueID WHERE s.RequestNum = q.RequestNum AND sr.Gtype = ? LIMIT 1) AS VerifiedBy, "
               "(SELECT COUNT(*) FROM %1 i WHERE i.RequestNum = q.RequestNum AND i.HospNum = q.HospNum) AS Interpreted, "
               "(SELECT i.Interpretation FROM %1 i WHERE i.RequestNum = q.RequestNum AND i.HospNum = q.HospNum LIMIT 1) "
               "AS Interpretation, "
               "r.RequestNum AS ResultRow, r.ControlNum, r.Examination, r.ResultDate, r.DoctorID, "
               "UPPER(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' ' || COALESCE(d.MiddleName, '')) "
               "AS Doctor, r.DoctorName, r.RadiologistID, %3 AS Radiologist, r.FileNum, r.RoomID, r.ExamDate, "
               "q.TransDate, r.TranscribedByID, r.VerifyByID, r.Resultcode, r.CoRadiologistID, r.CoRadiologistID3, "
               "r.CoRadiologistID4, COALESCE(r.ImagingReason, q.ImagingReason) AS ImagingReason, "
               "COALESCE(r.SurgicalReason, q.SurgicalReason) AS SurgicalReason, "
               "(SELECT UPPER(COALESCE(x.LastName, '') || ', ' || COALESCE(x.FirstName, '') || ' ' || "
               "COALESCE(x.MiddleName, '')) FROM tbCoDoctor x WHERE x.DoctorID = r.CoRadiologistID) AS CoRadiologistName, "
               "%4 AS CoRadiologist3Name, %5 AS CoRadiologist4Name, %6 AS DoctorFullName, %7 AS RadiologistFullName, "
               // The section's technologist.
               "tr.RequestNum AS TechRow, %8 AS RadTech, (SELECT COALESCE(p.LastName, '') || ', ' || "
               "COALESCE(p.FirstName, '') FROM tbPasswordMain p WHERE p.EmployeeID = %8) AS RadTechName, "
               // The patient.
               "m.HospNum AS Patient, m.LastName, m.FirstName, m.MiddleName, "
               "COALESCE(cs.civilStatus, m.CivilStatus) AS CivilStatus, m.Sex, m.BirthDate, m.TelNum, m.HouseStreet, "
               "m.Barangay, m.ZipCode, m.Town, m.Province, "
               "(SELECT f.FileNum FROM tbRadFileNum f WHERE f.HospNum = m.HospNum AND UPPER(f.RevenueID) = ? LIMIT 1) "
               "AS SectionFileNum, "
               // The employee's verify rights.
               "(SELECT vr.Access FROM tbRadioUserRights ve LEFT JOIN tbVerifyRights vr ON ve.EmployeeID = "
               "vr.EmployeeId WHERE ve.EmployeeID = ? AND ve.isActive = '1' LIMIT 1) AS VerifyAccess, "
               // The employee's doctor record.
               "ud.DoctorID AS UserDoctorID, ud.isRadiologist AS UserIsRadiologist, ud.LastName AS UserDoctorLast, "
               "ud.FirstName AS UserDoctorFirst, ud.MiddleName AS UserDoctorMiddle, "
               "(SELECT COUNT(*) FROM tbRadioExamSupplies e WHERE e.RevenueID = q.RevenueID AND e.ExamCode = q.ItemID) "
               "AS Supplies, "
               "(SELECT COUNT(*) FROM tbRadioResultHistory h WHERE h.RequestNum = q.RequestNum AND h.RevenueID = "
               "q.RevenueID AND h.Kind = 'Version') AS Versions, %9 AS ServerNow, "
               // The room and the doctors as the result's paper names them
               // (null: the code is no doctor's, the name shown stands).
               "%11 AS PrintedRoom, %12 AS RadiologistPrintName, %13 AS UserDoctorPrintName, %14 AS ProfPrintName "
               "FROM tbVizivedurRequests q "
               "LEFT OUTER JOIN tbVizivedurResults v ON v.RequestNum = q.RequestNum AND v.RevenueID = q.RevenueID "
               "LEFT OUTER JOIN tbPasswordMain sp ON sp.EmployeeID = v.SavedBy "
               "LEFT OUTER JOIN %1 r ON r.RequestNum = q.RequestNum "
               "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = r.DoctorID "
               "LEFT OUTER JOIN tbCoDoctor g ON g.DoctorID = r.RadiologistID "
               "LEFT OUTER JOIN %2 tr ON tr.RequestNum = q.RequestNum "
               "LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum "
               "LEFT OUTER JOIN tbCoCivilStatus cs ON cs.civilStatusId = m.CivilStatus "
               "LEFT OUTER JOIN (SELECT DoctorID, LastName, FirstName, MiddleName, CASE WHEN COALESCE(radiologist, '') = "
               "'Y' THEN 1 ELSE 0 END AS isRadiologist FROM tbCoDoctor WHERE userid = ? ORDER BY DoctorID LIMIT 1) ud "
               "ON 1 = 1 "
               "WHERE q.RequestNum = ? AND q.RevenueID = ? AND COALESCE(q.swfin, '') <> 'C' LIMIT 1")
        .arg(resultTbl, sectionTbl, doctorNameSql(QStringLiteral("g")), doctorOf(QStringLiteral("CoRadiologistID3")),
             doctorOf(QStringLiteral("CoRadiologistID4")), doctorOf(QStringLiteral("DoctorID")),
             doctorOf(QStringLiteral("RadiologistID")), tech, dialect.nowExpression(), equipment)
        .arg(printedRoomSql(QStringLiteral("r.RoomID"), QStringLiteral("q.RequestNum"), QStringLiteral("q.HospNum")),
             printedName(QStringLiteral("r.RadiologistID")), printedName(QStringLiteral("ud.DoctorID")),
             printedName(QStringLiteral("q.ProfID")));
}

QString resultSaveStateSql(const db::Dialect& d) {
    // sectionOf's reading: the revenue code's own section, else the first of that group type.
    const QString section =
        QStringLiteral("COALESCE((SELECT s.Form FROM tbVizivedurRevenues s WHERE s.RevenueID = q.RevenueID), "
                       "(SELECT s.Form FROM tbVizivedurRevenues s WHERE s.Gtype = q.RevenueID ORDER BY s.RevenueID "
                       "LIMIT 1))");
    const auto lastEntry = [](const char* kind) {
        return QStringLiteral("(SELECT COALESCE(MAX(h.EntryNo), 0) FROM tbRadioResultHistory h WHERE h.RequestNum = "
                              "q.RequestNum AND h.RevenueID = q.RevenueID AND h.Kind = '%1')")
            .arg(QLatin1String(kind));
    };
    const QString resultRow = QStringLiteral("FROM tbVizivedurResults v WHERE v.RequestNum = q.RequestNum AND "
                                             "v.RevenueID = q.RevenueID");
    return QStringLiteral("SELECT q.RevenueID, %1 AS Form, (SELECT v.HospNum %2) AS StoredHospNum, "
                          "(SELECT COUNT(*) %2) AS Stored, %3 AS SectionRow, %4 AS SectionText, %5 AS LastDraft, "
                          "%6 AS LastVersion FROM tbVizivedurRequests q WHERE q.RequestNum = ?")
               .arg(section, resultRow,
                    sectionRowValue(section, QStringLiteral("1"), QStringLiteral("q.RequestNum"),
                                    QStringLiteral("q.RevenueID")),
                    sectionRowValue(section, QStringLiteral("t.Interpretation"), QStringLiteral("q.RequestNum"),
                                    QStringLiteral("q.RevenueID")),
                    lastEntry("Draft "), lastEntry("Version")) +
           d.lockRowsClause();
}

namespace {

using db::Connection;
using db::Recordset;

struct Section {
    QString revenueID, keyword;
};

// The section a group type or revenue code names; empty when none. A
// revenue code names its own section even where it is another section's
// group type too; a group type names the first of its sections. One
// statement for both readings.
Section sectionOf(Connection& c, const QString& key) {
    const QString k = key.trimmed();
    const Recordset r =
        c.open(QStringLiteral("SELECT RevenueID, Form FROM tbVizivedurRevenues WHERE RevenueID = ? OR Gtype = ? "
                              "ORDER BY CASE WHEN RevenueID = ? THEN 0 ELSE 1 END, RevenueID"),
               {k, k, k});
    if (r.isEmpty()) return {};
    return {r.text("RevenueID"), r.text("Form")};
}

// The request's row follows its result: the work-list and the request-status
// list read the status, the dates and the staff from it. A draft is "Y", a
// verified result "V" with its verification time; swfin "Y" marks the result
// as written; ResultDate is when it was saved. Called inside the save's transaction.
void moveRequest(Connection& c, const QString& requestNum, const QString& revenueID, const QString& verifier,
                 const QVariant& savedAt, const QString& radiologist, const QString& co1, const QString& co2,
                 const QString& acting, bool firstResult) {
    auto orNull = [](const QString& v) { return v.trimmed().isEmpty() ? QVariant() : QVariant(v.trimmed()); };
    const bool verified = !verifier.trimmed().isEmpty();
    c.appendUpdate(
        QStringLiteral("UPDATE tbVizivedurRequests SET Status = ?, swfin = 'Y', VerifyDate = ?, VerifiedBy = ?, "
                       "ResultDate = ?, RadCode = ?, CoRadiologist1 = ?, CoRadiologist2 = ?, %1 = ? "
                       "WHERE RequestNum = ? AND RevenueID = ?")
            .arg(firstResult ? QStringLiteral("TranscribedBy") : QStringLiteral("EditedBy")),
        {verified ? QStringLiteral("V") : QStringLiteral("Y"), verified ? savedAt : QVariant(), orNull(verifier),
         savedAt, orNull(radiologist), orNull(co1), orNull(co2), orNull(acting), requestNum, revenueID});
}

// The request's row back to pending once its result is removed.
void reopenRequest(Connection& c, const QString& requestNum, const QString& revenueID) {
    c.execute(QStringLiteral(
                  "UPDATE tbVizivedurRequests SET Status = 'X', swfin = NULL, VerifyDate = NULL, VerifiedBy = NULL, "
                  "ResultDate = NULL, EditedBy = NULL, TranscribedBy = NULL, isReleased = NULL "
                  "WHERE RequestNum = ? AND RevenueID = ?"),
              {requestNum, revenueID});
}

// spRadio_InquiryInterpret(section, request number, hospital number): the
// stored report text of the request.
Recordset inquiryInterpret(Connection& c, const QStringList& a) {
    const Section s = sectionOf(c, a.value(0));
    return c.open(QStringLiteral("SELECT Interpretation FROM %1 WHERE RequestNum = ? AND HospNum = ?")
                      .arg(resultTable(s.keyword)),
                  {a.value(1).trimmed(), a.value(2).trimmed()});
}

// spRadio_InquiryResult(section, request number): the result row with the
// names of its doctors and the request's dates and reasons.
Recordset inquiryResult(Connection& c, const QStringList& a) {
    const Section s = sectionOf(c, a.value(0));
    return c.open(
        QStringLiteral(
            "SELECT r.ControlNum, r.Examination, r.ResultDate, r.DoctorID, "
            "UPPER(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' ' || COALESCE(d.MiddleName, '')) AS Doctor, "
            "r.DoctorName, r.RadiologistID, "
            "%2 AS Radiologist, "
            "r.FileNum, r.RoomID, r.ExamDate, q.TransDate, r.TranscribedByID, r.VerifyByID, r.Resultcode, "
            "r.CoRadiologistID, r.CoRadiologistID3, r.CoRadiologistID4, "
            "COALESCE(r.ImagingReason, q.ImagingReason) AS ImagingReason, "
            "COALESCE(r.SurgicalReason, q.SurgicalReason) AS SurgicalReason "
            "FROM %1 r LEFT OUTER JOIN tbVizivedurRequests q ON q.RequestNum = r.RequestNum "
            "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = r.DoctorID "
            "LEFT OUTER JOIN tbCoDoctor g ON g.DoctorID = r.RadiologistID "
            "WHERE r.RequestNum = ?")
            .arg(resultTable(s.keyword), doctorNameSql(QStringLiteral("g"))),
        {a.value(1).trimmed()});
}

// The file-number section of a section keyword (tbRadFileNum.RevenueID), as
// the patient's file numbers are listed; "" for a section without one.
QString fileSectionOf(const QString& keyword) {
    const QString k = keyword.trimmed().toUpper();
    if (k == QLatin1String("CTSCAN")) return QStringLiteral("CT");
    if (k == QLatin1String("XRAY")) return QStringLiteral("XR");
    if (k == QLatin1String("ULTRA")) return QStringLiteral("US");
    if (k == QLatin1String("MRI") || k == QLatin1String("MS")) return QStringLiteral("MR");
    if (k == QLatin1String("MAMMO") || k == QLatin1String("MG")) return QStringLiteral("MM");
    if (k == QLatin1String("OBULTRA")) return QStringLiteral("OB");
    if (k == QLatin1String("NUCLEAR")) return QStringLiteral("NU");
    return {};
}

// spRadio_OpenResult(revenue code, section number, request number, hospital
// number, employee, keyword of the section number's section, keyword of the
// revenue code's section): what the result window shows of a request, in
// one statement and one row (none when the request is not one of the
// section's or was cancelled): the request (its patient's keys, exam,
// classification, clinical data, nurse's remarks, requested professional),
// the stored result's stamp, edit count, template code and the template's
// equipment, its verifier (by
// section number), its text (kept under the patient) and row with the
// names of its doctors, the section's technologist, the employee's verify
// rights, the patient with the
// age at the server's date and the file number of the section, the
// employee's doctor record, and how many supplies the exam's build lists and
// versions the result has. The two keywords choose the tables (the caller
// reads the sections once a session).
Recordset openResult(Connection& c, const QStringList& a) {
    const QString revenueID = a.value(0).trimmed(), gtype = a.value(1).trimmed(), requestNum = a.value(2).trimmed();
    const QString fileSection = fileSectionOf(a.value(6));
    const QString sql = openResultSql(c.dialect(), a.value(5), a.value(6), a.value(7));
    const Recordset r =
        c.open(sql, {a.value(3), gtype, fileSection, a.value(4).trimmed(), a.value(4), requestNum, revenueID});
    if (r.isEmpty()) return r;
    // The age at the server's date and the employee's doctor's name, as the
    // patient look-up and fn_GetDoctorsName give them.
    QStringList fields = r.fieldNames();
    QVariantList row = r.rows().first();
    const int age = ageAt(r.value("BirthDate"), c.serverNowFrom(r.value("ServerNow")).date());
    fields << QStringLiteral("Age") << QStringLiteral("UserDoctorName");
    row << (age >= 0 ? QVariant(QString::number(age)) : QVariant())
        << (r.isNull("UserDoctorID") ? QVariant()
                                     : QVariant(server::doctorsName(r.text("UserDoctorLast"), r.text("UserDoctorFirst"),
                                                                    r.text("UserDoctorMiddle"))));
    return Recordset(fields, {row});
}

// spRadio_LoadRequest(section, request number): the request with its patient,
// doctor and file number, for a request that has no result yet. ControlNum is
// the number of results the section holds.
Recordset loadRequest(Connection& c, const QStringList& a) {
    const QString requestNum = a.value(1).trimmed();
    Recordset head =
        c.open(QStringLiteral("SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = ?"), {requestNum});
    if (head.isEmpty()) return c.open(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests WHERE 1 = 0"));
    const QString revenueID = head.text("RevenueID");
    const Section s = sectionOf(c, revenueID);
    const Recordset count = c.open(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(resultTable(s.keyword)));
    return withAge(
        c,
        c.open(QStringLiteral(
                   "SELECT q.ItemID AS Code, m.LastName, m.FirstName, m.MiddleName, q.HospNum, q.IdNum, "
                   "q.TransDate AS AdmDate, q.RoomID, q.RequestNum, q.TransDate, f.FileNum, m.BirthDate, m.Sex, "
                   "m.CivilStatus, q.Description, q.RequestDoctorCode AS DoctorID, q.RequestDoctorName AS DoctorName, "
                   "d.FirstName AS DrFirstName, d.MiddleName AS DrMiddleName, d.LastName AS DrLastName, "
                   "CAST(? AS VARCHAR(20)) AS ControlNum, q.ImagingReason, q.SurgicalReason, q.RefNum, "
                   "u.Film1, u.Film2, u.Film3, u.Film4, u.Film5, u.Film6, u.Film7, u.Film8 "
                   "FROM tbVizivedurRequests q LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum "
                   "LEFT OUTER JOIN tbRadioFilms u ON u.RequestNum = q.RequestNum AND u.Kind = 'U' "
                   "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = q.RequestDoctorCode "
                   "LEFT OUTER JOIN tbRadFileNum f ON f.HospNum = q.HospNum AND f.RevenueID = q.RevenueID "
                   "WHERE q.RequestNum = ?"),
               {count.text("N"), requestNum}));
}

// Rad_print_Diagnosis(request number, revenue code): the request's clinical data.
Recordset printDiagnosis(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT ChiefComplaint, Diagnosis, BriefHistory, ImagingReason, SurgicalReason "
                                 "FROM tbVizivedurRequests WHERE RequestNum = ? AND RevenueID = ?"),
                  {a.value(0).trimmed(), a.value(1).trimmed()});
}

// spGlobal_ViewAge(hospital number): the patient's age in whole years at the
// server's date; empty without a birth date.
Recordset viewAge(Connection& c, const QStringList& a) {
    const Recordset r =
        c.open(QStringLiteral("SELECT BirthDate FROM tbMaster WHERE HospNum = ?"), {a.value(0).trimmed()});
    if (r.isEmpty()) return r;
    const QDate b = r.value("BirthDate").toDate();
    QVariant age;
    if (b.isValid()) {
        const QDate today = c.serverNow().date();
        int y = today.year() - b.year();
        if (today < b.addYears(y)) --y;
        age = QString::number(y);
    }
    return db::singleValue(QStringLiteral("Age"), age);
}

// spRadio_GetMammoGram(hospital number): the patient's mammography file number.
Recordset getMammogram(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT FileNum AS MAMMONum FROM tbRadFileNum WHERE HospNum = ? AND RevenueID = 'MM'"),
                  {a.value(0).trimmed()});
}

// spRadio_ListPreviousResults(section, hospital number [, mode, key]): the
// patient's results (all sections for a blank section), twenty columns of
// which the 18th is the request number and the 20th the reader's code; with a
// key, that one result of the same patient in the same columns, its text
// (Interpretation) after them.
Recordset listPreviousResults(Connection& c, const QStringList& a) {
    const QString section = a.value(0).trimmed(), hospNum = a.value(1).trimmed();
    // Bound below a fixed column: field 17 is grid column 18 (the key), field
    // 19 grid column 20 (the reader's code).
    QString columns = QStringLiteral(
        "SELECT v.ResultDate, q.Description AS Examination, v.RevenueID AS Section, "
        "COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') AS Reader, "
        "CASE WHEN COALESCE(v.VerifyByID, '') = '' THEN 'DRAFT' ELSE 'VERIFIED' END AS Status, "
        "q.RefNum, q.IdNum, q.ItemID, v.VerifyDate, q.TransDate, v.HospNum, v.StatusColor, v.EditCount, "
        "v.interpretationcode, q.SectionID, v.RevenueID AS RevenueCode, v.VerifyByID AS Verifier, v.RequestNum, "
        "q.Status AS RequestStatus, v.RadiologistID");
    QString from = QStringLiteral(
        " FROM tbVizivedurResults v JOIN tbVizivedurRequests q ON q.RequestNum = v.RequestNum AND q.HospNum = "
        "v.HospNum LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = v.RadiologistID");
    QString where = QStringLiteral(" WHERE v.HospNum = ? ");
    QVariantList args{hospNum};
    if (a.size() >= 4) {
        const QString key = a.value(3).trimmed();
        const Recordset q =
            c.open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRequests WHERE RequestNum = ? AND HospNum = ?"),
                   {key, hospNum});
        const QString revenueID = q.isEmpty() ? section : q.text("RevenueID").trimmed();
        const Section s = sectionOf(c, revenueID);
        columns += QStringLiteral(", t.Interpretation");
        from += QStringLiteral(" LEFT OUTER JOIN %1 t ON t.RequestNum = v.RequestNum AND t.HospNum = v.HospNum")
                    .arg(resultTable(s.keyword));
        where += QStringLiteral("AND v.RequestNum = ? AND v.RevenueID = ? ");
        args << key << revenueID;
        return c.open(columns + from + where, args);
    }
    if (!section.isEmpty()) {
        where += QStringLiteral("AND v.RevenueID = ? ");
        args << section;
    }
    return c.open(columns + from + where + QStringLiteral("ORDER BY v.ResultDate DESC, v.RequestNum"), args);
}

// spRadio_ViewInterpretationByRAdio(revenue code, search text, exam code,
// radiologist, sex): the section's coded templates whose description holds
// the search text and that fit the exam, the radiologist and the sex (a
// template for no exam, radiologist or sex fits every one).
Recordset codedTemplates(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT Description, code, Interpretation FROM tbRadInterpretations "
                       "WHERE RevenueID = ? AND TRIM(COALESCE(code, '')) <> '' "
                       "AND %1 "
                       "AND (COALESCE(ExamCode, '') = '' OR ? = '' OR ExamCode = ?) "
                       "AND (COALESCE(RadiologistID, '') = '' OR RadiologistID = ?) "
                       "AND (COALESCE(Sex, 'N') IN ('', 'N') OR ? = '' OR Sex = ?) ORDER BY Description, code")
            .arg(likeColumn(QStringLiteral("Description"))),
        {a.value(0).trimmed(), containsPattern(a.value(1)), a.value(2).trimmed(), a.value(2).trimmed(),
         a.value(3).trimmed(), a.value(4).trimmed(), a.value(4).trimmed()});
}

// Staff pick lists: Code and Name of the doctors of one kind whose name holds the text.
Recordset doctorsOfKind(Connection& c, const QString& kindColumn, const QString& text) {
    const QString p = containsPattern(text);
    return c.open(
        QStringLiteral("SELECT DoctorID AS Code, COALESCE(FirstName, '') || ' ' || COALESCE(LastName, '') AS Name "
                       "FROM tbCoDoctor WHERE UPPER(COALESCE(%1, '')) = 'Y' AND (%2 OR %3) "
                       "ORDER BY LastName, FirstName")
            .arg(kindColumn, likeColumn(QStringLiteral("LastName")), likeColumn(QStringLiteral("FirstName"))),
        {p, p});
}
Recordset selectAnesthesiologist(Connection& c, const QStringList& a) {
    return doctorsOfKind(c, "anesthesiologist", a.value(0));
}
Recordset selectNucMed(Connection& c, const QStringList& a) { return doctorsOfKind(c, "nucmed", a.value(0)); }

// spRadio_SelectQA(text): the quality-control staff whose name holds the text.
Recordset selectQA(Connection& c, const QStringList& a) {
    const QString p = containsPattern(a.value(0));
    return c.open(
        QStringLiteral(
            "SELECT p.EmployeeID AS Code, COALESCE(p.FirstName, '') || ' ' || COALESCE(p.LastName, '') AS Name "
            "FROM tbRadTechnologist t JOIN tbPasswordMain p ON p.EmployeeID = t.EmployeeID "
            "WHERE UPPER(COALESCE(t.QualityControl, '')) = 'Y' AND (%1 OR %2) ORDER BY p.LastName, p.FirstName")
            .arg(likeColumn(QStringLiteral("p.LastName")), likeColumn(QStringLiteral("p.FirstName"))),
        {p, p});
}

// spRadio_UpdateFilmsUsed (calls::FilmsUsedArgs): replaces the request's
// films used by the counts given.
Recordset updateFilmsUsed(Connection& c, const QStringList& values) {
    const calls::FilmsUsedArgs a = calls::FilmsUsedArgs::fromArgs(values);
    const QString kind = QStringLiteral("U");
    QVariantList args{a.RequestNum.trimmed(), a.GType.trimmed(), kind};
    for (const QString& count : a.Counts) {
        bool ok = false;
        const int n = count.trimmed().toInt(&ok);
        if (!ok && !count.trimmed().isEmpty())
            throw db::Error(db::Error::Statement, QStringLiteral("Film count '%1' is not a whole number.").arg(count));
        args << n;
    }
    args << c.serverNow();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioFilms WHERE RequestNum = ? AND Kind = ?"), {args[0], kind});
    c.execute(
        QStringLiteral("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film2, Film3, Film4, Film5, Film6, "
                       "Film7, Film8, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        args);
    t.commit();
    return {};
}

// spRadio_GenerateURL (calls::PacsUrlArgs): the viewer's address as
// (urlstring, urlfldvalue) rows. The credential is used by the
// server only and never becomes part of the address.
Recordset generateURL(Connection& c, const QStringList& args) {
    const calls::PacsUrlArgs a = calls::PacsUrlArgs::fromArgs(args);
    const Recordset base = c.open(QStringLiteral("SELECT BaseURL FROM tbRadioPACS"));
    if (base.isEmpty() || base.text("BaseURL").trimmed().isEmpty()) return Recordset({"urlstring", "urlfldvalue"}, {});
    QList<QVariantList> rows;
    rows << QVariantList{base.text("BaseURL").trimmed() + QStringLiteral("?accession="),
                         QString::fromLatin1(QUrl::toPercentEncoding(a.RequestNum))};
    rows << QVariantList{QStringLiteral("&patient="), QString::fromLatin1(QUrl::toPercentEncoding(a.HospNum))};
    rows << QVariantList{QStringLiteral("&action="), QString::fromLatin1(QUrl::toPercentEncoding(a.Action))};
    if (a.StudyUID && !a.StudyUID->isEmpty())
        rows << QVariantList{QStringLiteral("&study="), QString::fromLatin1(QUrl::toPercentEncoding(*a.StudyUID))};
    return Recordset({"urlstring", "urlfldvalue"}, rows);
}

// spRadio_RequestFile(hospital number, revenue code): the patient's requests
// in the section that are not cancelled, the request number first (grid
// column 1).
Recordset requestFile(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT RequestNum, RefNum, TransDate, Description FROM tbVizivedurRequests "
                                 "WHERE HospNum = ? AND RevenueID = ? AND COALESCE(swfin, '') <> 'C' "
                                 "ORDER BY TransDate DESC, RequestNum"),
                  {a.value(0).trimmed(), a.value(1).trimmed()});
}

// spRadio_GetRequest(request number, revenue code): the request's details.
Recordset getRequest(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral(
            "SELECT q.TransDate, q.Description, "
            "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') "
            "AS PatientName, q.RefNum FROM tbVizivedurRequests q "
            "LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum WHERE q.RequestNum = ? AND q.RevenueID = ?"),
        {a.value(0).trimmed(), a.value(1).trimmed()});
}

// spRadio_CancelResult(request number, revenue code): removes the request's
// stored result (both rows) so that a new one can be written, and marks the
// request's result as not done; one row (Cancelled) counts what was removed.
Recordset cancelResult(Connection& c, const QStringList& a) {
    const QString requestNum = a.value(0).trimmed(), revenueID = a.value(1).trimmed();
    const Section s = sectionOf(c, revenueID);
    db::Transaction t(c);
    const int n = c.execute(QStringLiteral("DELETE FROM tbVizivedurResults WHERE RequestNum = ? AND RevenueID = ?"),
                            {requestNum, revenueID});
    if (!s.revenueID.isEmpty())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE RequestNum = ?").arg(resultTable(s.keyword)), {requestNum});
    reopenRequest(c, requestNum, revenueID);
    t.commit();
    return db::singleValue(QStringLiteral("Cancelled"), n);
}

// Radio_SaveBuildSupplies('0', revenue code, exam code): the exam's standard supplies.
Recordset buildSupplies(Connection& c, const QStringList& a) {
    if (a.value(0).trimmed() != QLatin1String("0"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Radio_SaveBuildSupplies: mode '%1' is not supported.").arg(a.value(0)));
    return c.open(
        QStringLiteral("SELECT SupplyRevenueID AS RevenueID, ItemID, Itemdesc, Quantity, Location, InventoryCode, "
                       "ExamCode FROM tbRadioExamSupplies WHERE RevenueID = ? AND ExamCode = ? ORDER BY ItemID"),
        {a.value(1).trimmed(), a.value(2).trimmed()});
}

// spRadio_ResultHistory(revenue code, hospital number, kind, request number):
// the earlier texts of one request of one patient, 18 columns (bound below a
// fixed column: entry number in grid column 1, request number in 2, save date
// in 4, who saved it in 5, kind in 10, the entry's key in 12, radiologist in
// 17); with 'N' and the key and request number as 4th and 5th arguments, that
// entry with its Interpretation.
Recordset resultHistory(Connection& c, const QStringList& a) {
    const QString revenueID = a.value(0).trimmed(), hospNum = a.value(1).trimmed();
    if (a.size() >= 5 && a.value(2).trimmed() == QLatin1String("N")) {
        return c.open(QStringLiteral("SELECT HistoryID, RequestNum, Interpretation, SaveDate FROM tbRadioResultHistory "
                                     "WHERE RevenueID = ? AND HospNum = ? AND HistoryID = ? AND RequestNum = ?"),
                      {revenueID, hospNum, a.value(3).trimmed().toLongLong(), a.value(4).trimmed()});
    }
    return c.open(
        QStringLiteral(
            "SELECT h.EntryNo, h.RequestNum, h.RevenueID, h.SaveDate, "
            "COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') AS SavedByName, "
            "h.Reason, h.ReasonCategory, h.OtherCategory, h.SavedBy, h.Kind, h.HospNum, h.HistoryID, "
            "'' AS Reserved1, '' AS Reserved2, '' AS Reserved3, '' AS Reserved4, h.RadiologistID, "
            "'' AS Reserved5 FROM tbRadioResultHistory h LEFT OUTER JOIN tbPasswordMain p ON p.EmployeeID = h.SavedBy "
            "WHERE h.RevenueID = ? AND h.HospNum = ? AND h.Kind = ? AND h.RequestNum = ? ORDER BY h.EntryNo"),
        {revenueID, hospNum, a.value(2), a.value(3).trimmed()});
}

// Sp_RadioFileNoSetup(revenue code [, '1']): the section's file-number series
// (FileNumber, FileNoPrefix); with '1' the counter moves up by one, read and
// written in one transaction so that two workstations never take one number.
Recordset fileNoSetup(Connection& c, const QStringList& a) {
    const QString code = a.value(0).trimmed();
    if (a.value(1).trimmed() != QLatin1String("1"))
        return c.open(QStringLiteral("SELECT FileNumber, FileNoPrefix FROM tbRadioSetup WHERE Department = ?"), {code});
    db::Transaction t(c);
    const Recordset r = c.open(QStringLiteral("SELECT FileNumber FROM tbRadioSetup WHERE Department = ?"), {code});
    if (r.isEmpty()) return {};
    bool ok = false;
    const qint64 n = r.text("FileNumber").trimmed().toLongLong(&ok);
    if (!ok && !r.text("FileNumber").trimmed().isEmpty())
        throw db::Error(db::Error::Statement,
                        QStringLiteral("The file-number counter of %1 is not a number.").arg(code));
    const int changed = c.execute(QStringLiteral("UPDATE tbRadioSetup SET FileNumber = ? WHERE Department = ? AND "
                                                 "COALESCE(FileNumber, '') = ?"),
                                  {QString::number(n + 1), code, r.text("FileNumber")});
    if (changed != 1)
        throw db::Error(db::Error::Conflict,
                        QStringLiteral("The file-number counter of %1 changed meanwhile.").arg(code));
    t.commit();
    return {};
}

// spRadio_FileNumUpdate(revenue code, file number, hospital number, names):
// the patient's one file number in the section.
Recordset fileNumUpdate(Connection& c, const QStringList& a) {
    const QString code = a.value(0).trimmed(), fileNum = a.value(1).trimmed(), hospNum = a.value(2).trimmed();
    if (fileNum.isEmpty()) return {}; // an empty number never replaces a stored one
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadFileNum WHERE RevenueID = ? AND HospNum = ?"), {code, hospNum});
    // Each stored number takes the register's next running control number.
    const qlonglong control =
        c.nextKey(QStringLiteral("FileNumControlNum"), QStringLiteral("tbRadFileNum"), QStringLiteral("ControlNum"));
    c.execute(QStringLiteral("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum, ControlNum) VALUES (?, ?, ?, ?)"),
              {code, hospNum, fileNum, control});
    t.commit();
    return {};
}

// A date-time written by the result window ("MM/dd/yyyy HH:mm:ss" or
// "MM/dd/yyyy"); null when empty or unreadable.
QVariant windowDateTime(const QString& text) {
    const QString t = text.trimmed();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    if (!d.isValid()) d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    return d.isValid() ? QVariant(d) : QVariant();
}

// A save's own transaction when its caller has none; inside the caller's
// (the result window's save) it is part of that one, which rolls back whole
// when anything of it fails: no savepoint of its own is sent.
class SaveTransaction {
public:
    explicit SaveTransaction(Connection& c) {
        if (c.transactionDepth() == 0) own_.emplace(c);
    }
    void commit() {
        if (own_) own_->commit();
    }

private:
    std::optional<db::Transaction> own_;
};

// What a save of a request's result reads before it writes, in one
// statement that locks the request's row (inside a transaction the row stays
// locked until it ends): the request's revenue code, its section's keyword,
// the stored result's hospital number (none: no stored result), the section
// table's row of the request and its text, and the last entry numbers of its
// drafts and versions. The statement reads what was stored when it began, so
// a save draws its stamp first (the counter's row serialises the saves of
// results) and reads after every earlier save ended. A request that does not
// exist is refused.
struct SaveState {
    QString revenueID, keyword, storedHospNum, sectionText;
    bool stored = false, sectionRow = false;
    int lastDraft = 0, lastVersion = 0;
};

SaveState lockForSave(Connection& c, const QString& requestNum) {
    const Recordset r = c.open(resultSaveStateSql(c.dialect()), {requestNum});
    if (r.isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("Request %1 does not exist.").arg(requestNum));
    SaveState st;
    st.revenueID = r.text("RevenueID");
    st.keyword = r.text("Form");
    st.storedHospNum = r.text("StoredHospNum");
    st.stored = r.value("Stored").toInt() > 0;
    st.sectionRow = !r.isNull("SectionRow");
    st.sectionText = r.text("SectionText");
    st.lastDraft = r.value("LastDraft").toInt();
    st.lastVersion = r.value("LastVersion").toInt();
    return st;
}

// A new stamp of a stored result: a value of one counter, so that no two
// stores (of any result, even one removed and entered again) share one.
qlonglong nextRowVersion(Connection& c) { return c.nextKey(QStringLiteral("ResultRowVersion")); }

QVariant orNull(const QString& v) { return v.trimmed().isEmpty() ? QVariant() : QVariant(v); }

// One more draft row of the request's text history, after `last`.
void addDraft(Connection& c, const QString& requestNum, const QString& revenueID, const QString& hospNum, int last,
              const QString& text, const QString& radiologist, const QString& savedBy) {
    c.appendRow(QStringLiteral(
                    "INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation, "
                    "RadiologistID, SavedBy, SaveDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {requestNum, revenueID, hospNum, QStringLiteral("Draft "), last + 1, text, radiologist, savedBy,
                 c.serverNow()});
}

// spRadio_SaveResult (calls::FirstResultArgs): the first result of a request:
// the all-section row and the section's result row (a request that already
// has a result is refused, so a repeated save never makes a second one: the
// request's row is locked before the check, and the all-section row is keyed
// by request and section). The plain text is kept for searches. Inside a
// save (db::SaveScope) its rows wait to be written with the save's others.
Recordset saveResult(Connection& c, const QStringList& args) {
    const calls::FirstResultArgs a = calls::FirstResultArgs::fromArgs(args);
    const QString requestNum = a.RequestNum.trimmed(), verifier = a.VerifyByID.trimmed();
    SaveTransaction t(c);
    // The new stamp first: its counter's row stays locked until the
    // transaction ends, so that every save of a result waits for the one
    // before it to end before it reads what is stored.
    const qlonglong version = nextRowVersion(c);
    const SaveState st = lockForSave(c, requestNum);
    const QString& revenueID = st.revenueID;
    if (st.stored)
        throw db::Error(db::Error::Conflict, QStringLiteral("Request %1 already has a result.").arg(requestNum));
    const QVariant saved = c.serverNow();
    c.appendRow(
        QStringLiteral(
            "INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, RadiologistID, VerifyByID, VerifyDate, "
            "ResultDate, StatusColor, EditCount, interpretationcode, RowVersion, SavedBy, SaveDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {requestNum, revenueID, a.HospNum, a.RadiologistID, verifier.isEmpty() ? QVariant() : QVariant(verifier),
         verifier.isEmpty() ? QVariant() : saved, windowDateTime(a.ResultDate), verifier.isEmpty() ? 1 : 2, 0,
         QVariant(), version, orNull(a.UserID.trimmed()), saved});
    c.appendRow(
        QStringLiteral(
            "INSERT INTO %1 (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, DoctorID, "
            "RadiologistID, CoRadiologistID, CoRadiologistID3, CoRadiologistID4, FileNum, RoomID, ExamDate, "
            "TranscribedByID, VerifyByID, Resultcode, RadTech, Interpretation, InterpretationText) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(resultTable(st.keyword)),
        {requestNum,
         a.HospNum,
         a.IdNum,
         revenueID,
         a.ControlNum,
         a.Examination,
         windowDateTime(a.ResultDate),
         a.DoctorID,
         a.RadiologistID,
         a.CoRadiologistID,
         a.CoRadiologistID3,
         a.CoRadiologistID4,
         a.FileNum,
         a.RoomID,
         windowDateTime(a.ExamDate),
         a.UserID,
         verifier.isEmpty() ? QVariant() : QVariant(verifier),
         a.ResultCode,
         a.RadTechID,
         a.Interpretation,
         orNull(a.InterpretationText)});
    if (verifier.isEmpty())
        addDraft(c, requestNum, revenueID, a.HospNum, st.lastDraft, a.Interpretation, a.RadiologistID, a.UserID);
    moveRequest(c, requestNum, revenueID, verifier, saved, a.RadiologistID, a.CoRadiologistID, a.CoRadiologistID3,
                a.UserID, true);
    t.commit();
    return {};
}

// spRadio_SaveRetrieve (calls::StoredResultArgs): replaces the stored result
// of a request; the plain text is kept for searches. Inside a save its
// rows wait to be written with the save's others.
Recordset saveRetrieve(Connection& c, const QStringList& args) {
    const calls::StoredResultArgs a = calls::StoredResultArgs::fromArgs(args);
    const QString requestNum = a.RequestNum.trimmed(), verifier = a.VerifyByID.trimmed();
    SaveTransaction t(c);
    // The new stamp first: its counter's row stays locked until the
    // transaction ends, so that every save of a result waits for the one
    // before it to end before it reads what is stored.
    const qlonglong version = nextRowVersion(c);
    const SaveState st = lockForSave(c, requestNum);
    const QString& revenueID = st.revenueID;
    if (!st.stored)
        throw db::Error(db::Error::Statement, QStringLiteral("Request %1 has no stored result.").arg(requestNum));
    const QVariant saved = c.serverNow();
    const QVariant verifiedBy = verifier.isEmpty() ? QVariant() : QVariant(verifier);
    c.appendUpdate(
        QStringLiteral(
            "UPDATE tbVizivedurResults SET RadiologistID = ?, VerifyByID = ?, VerifyDate = ?, ResultDate = ?, "
            "StatusColor = ?, RowVersion = ?, SavedBy = ?, SaveDate = ? WHERE RequestNum = ? AND RevenueID = ?"),
        {a.RadiologistID, verifiedBy, verifier.isEmpty() ? QVariant() : saved, windowDateTime(a.ResultDate),
         verifier.isEmpty() ? 1 : 2, version, orNull(a.UserID.trimmed()), saved, requestNum, revenueID});
    const QString table = resultTable(st.keyword);
    if (st.sectionRow)
        c.appendUpdate(
            QStringLiteral(
                "UPDATE %1 SET RadiologistID = ?, DoctorID = ?, Interpretation = ?, CoRadiologistID = ?, "
                "ResultDate = ?, ExamDate = ?, TranscribedByID = ?, VerifyByID = ?, CoRadiologistID3 = ?, "
                "CoRadiologistID4 = ?, Resultcode = ?, RadTech = ?, InterpretationText = ? WHERE RequestNum = ?")
                .arg(table),
            {a.RadiologistID, a.DoctorID, a.Interpretation, a.CoRadiologistID, windowDateTime(a.ResultDate),
             windowDateTime(a.ExamDate), a.UserID, verifiedBy, a.CoRadiologistID3, a.CoRadiologistID4, a.ResultCode,
             a.RadTechID, orNull(a.InterpretationText), requestNum});
    else
        c.appendRow(
            QStringLiteral("INSERT INTO %1 (RequestNum, HospNum, RevenueID, RadiologistID, DoctorID, Interpretation, "
                           "CoRadiologistID, ResultDate, ExamDate, TranscribedByID, VerifyByID, CoRadiologistID3, "
                           "CoRadiologistID4, Resultcode, RadTech, InterpretationText) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {requestNum, st.storedHospNum, revenueID, a.RadiologistID, a.DoctorID, a.Interpretation, a.CoRadiologistID,
             windowDateTime(a.ResultDate), windowDateTime(a.ExamDate), a.UserID, verifiedBy, a.CoRadiologistID3,
             a.CoRadiologistID4, a.ResultCode, a.RadTechID, orNull(a.InterpretationText)});
    if (verifier.isEmpty())
        addDraft(c, requestNum, revenueID, st.storedHospNum, st.lastDraft, a.Interpretation, a.RadiologistID, a.UserID);
    moveRequest(c, requestNum, revenueID, verifier, saved, a.RadiologistID, a.CoRadiologistID, a.CoRadiologistID3,
                a.UserID, false);
    t.commit();
    return {};
}

// spRadio_SaveVersion (calls::ResultVersionArgs): one more version row of a
// verified result: the text as it is stored when the version is taken (the
// window's previous text only when the section holds no text of the
// request), the reading doctor, who verified this save, the reason of the
// edit, its category flags and other category, at server time. Called
// before the edited text is stored, in the same transaction.
Recordset saveVersion(Connection& c, const QStringList& args) {
    const calls::ResultVersionArgs a = calls::ResultVersionArgs::fromArgs(args);
    const QString requestNum = a.RequestNum.trimmed();
    const SaveState st = lockForSave(c, requestNum);
    if (!st.stored)
        throw db::Error(db::Error::Statement, QStringLiteral("Request %1 has no stored result.").arg(requestNum));
    c.appendRow(QStringLiteral(
                    "INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation, "
                    "RadiologistID, SavedBy, SaveDate, Reason, ReasonCategory, OtherCategory) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {requestNum, st.revenueID, st.storedHospNum, QStringLiteral("Version"), st.lastVersion + 1,
                 st.sectionRow ? QVariant(st.sectionText) : QVariant(a.PreviousText), a.RadiologistID,
                 a.VerifyByID.trimmed(), c.serverNow(), a.Reason, a.ReasonCategories, a.OtherCategory});
    return {};
}

// spRadio_ReleaseResult(result table, request number, hospital number, mark):
// marks the patient's result of the request released, "1" (printed for the
// patient, or e-mailed with an e-mail charge) or "2" (e-mailed without one),
// in the section's result table and on the request's row, in one
// transaction; a "2" never replaces a "1". The table is the section's (it
// cannot be bound, so only a plain name is accepted). One row (Released)
// counts the result rows marked.
int markReleased(Connection& c, const char* proc, const QStringList& a) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString table = a.value(0).trimmed().section(QStringLiteral(".."), -1);
    const QString requestNum = a.value(1).trimmed(), hospNum = a.value(2).trimmed(), mark = a.value(3).trimmed();
    if (!plainName.match(table).hasMatch())
        throw db::Error(db::Error::Statement, QStringLiteral("Invalid result table name."));
    if (mark != QLatin1String("1") && mark != QLatin1String("2"))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("%1: mark '%2' is not 1 or 2.").arg(QLatin1String(proc), mark));
    const QString keep =
        mark == QLatin1String("2") ? QStringLiteral(" AND COALESCE(isReleased, '') <> '1'") : QString();
    const int n =
        c.execute(QStringLiteral("UPDATE %1 SET isReleased = ? WHERE RequestNum = ? AND HospNum = ?").arg(table) + keep,
                  {mark, requestNum, hospNum});
    c.execute(QStringLiteral("UPDATE tbVizivedurRequests SET isReleased = ? WHERE RequestNum = ? AND HospNum = ?") +
                  keep,
              {mark, requestNum, hospNum});
    return n;
}

Recordset releaseResult(Connection& c, const QStringList& a) {
    db::Transaction t(c);
    const int n = markReleased(c, "spRadio_ReleaseResult", a);
    t.commit();
    return db::singleValue(QStringLiteral("Released"), n);
}

// spRadio_ResultEmailed(result table, request number, hospital number, mark,
// ID number, revenue code, employee): the result that the mail server took
// is marked released as spRadio_ReleaseResult marks it, and the e-mail is
// recorded (tbRISResultEmails) with the server's time, in one transaction.
Recordset resultEmailed(Connection& c, const QStringList& a) {
    db::Transaction t(c);
    const int n = markReleased(c, "spRadio_ResultEmailed", a);
    c.execute(QStringLiteral("INSERT INTO tbRISResultEmails (RequestNum, HospNum, IdNum, RevenueID, SentBy, SentDate) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {a.value(1).trimmed(), a.value(2).trimmed(), a.value(4).trimmed(), a.value(5).trimmed(),
               a.value(6).trimmed(), c.serverNow()});
    t.commit();
    return db::singleValue(QStringLiteral("Released"), n);
}

// Radio_DeleteWrongResult(accession, revenue code, hospital number, employee,
// reason): removes the one result of that request of that patient in that
// section (both rows) so that a new one can be entered; a request of another
// patient or section is left alone. One row (Deleted) counts the results removed.
Recordset deleteWrongResult(Connection& c, const QStringList& a) {
    const QString requestNum = a.value(0).trimmed(), revenueID = a.value(1).trimmed(), hospNum = a.value(2).trimmed();
    const Section s = sectionOf(c, revenueID);
    db::Transaction t(c);
    const int n = c.execute(
        QStringLiteral("DELETE FROM tbVizivedurResults WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ?"),
        {requestNum, revenueID, hospNum});
    if (n > 0 && !s.revenueID.isEmpty()) {
        const bool shared = resultTable(s.keyword) == QLatin1String("tbResultMaster");
        c.execute(QStringLiteral("DELETE FROM %1 WHERE RequestNum = ? AND HospNum = ?%2")
                      .arg(resultTable(s.keyword), shared ? QStringLiteral(" AND RevenueID = ?") : QString()),
                  shared ? db::Params{requestNum, hospNum, revenueID} : db::Params{requestNum, hospNum});
        reopenRequest(c, requestNum, revenueID);
    }
    t.commit();
    return db::singleValue(QStringLiteral("Deleted"), n);
}

} // namespace

void registerResultProcedures() {
    using db::procedures::add;
    add(QStringLiteral("spRadio_InquiryInterpret"), inquiryInterpret);
    add(QStringLiteral("spRadio_InquiryResult"), inquiryResult);
    add(QStringLiteral("spRadio_LoadRequest"), loadRequest);
    add(QStringLiteral("spRadio_OpenResult"), openResult);
    add(QStringLiteral("Rad_print_Diagnosis"), printDiagnosis);
    add(QStringLiteral("spGlobal_ViewAge"), viewAge);
    add(QStringLiteral("spRadio_GetMammoGram"), getMammogram);
    add(QStringLiteral("spRadio_ListPreviousResults"), listPreviousResults);
    add(QStringLiteral("spRadio_ViewInterpretationByRAdio"), codedTemplates);
    add(QStringLiteral("spRadio_SelectAnesthesiologist"), selectAnesthesiologist);
    add(QStringLiteral("spRadio_SelectNucMed"), selectNucMed);
    add(QStringLiteral("spRadio_SelectQA"), selectQA);
    add(QStringLiteral("spRadio_UpdateFilmsUsed"), updateFilmsUsed);
    add(QStringLiteral("spRadio_GenerateURL"), generateURL);
    add(QStringLiteral("spRadio_RequestFile"), requestFile);
    add(QStringLiteral("spRadio_GetRequest"), getRequest);
    add(QStringLiteral("spRadio_CancelResult"), cancelResult);
    add(QStringLiteral("spRadio_ResultHistory"), resultHistory);
    add(QStringLiteral("spRadio_SaveResult"), saveResult);
    add(QStringLiteral("spRadio_SaveRetrieve"), saveRetrieve);
    add(QStringLiteral("spRadio_SaveVersion"), saveVersion);
    add(QStringLiteral("Radio_DeleteWrongResult"), deleteWrongResult);
    add(QStringLiteral("spRadio_ReleaseResult"), releaseResult);
    add(QStringLiteral("spRadio_ResultEmailed"), resultEmailed);
    // The exam set-up may register the full procedure (all its modes); the
    // result window needs only the reading mode.
    if (!db::procedures::find(QStringLiteral("Radio_SaveBuildSupplies")))
        add(QStringLiteral("Radio_SaveBuildSupplies"), buildSupplies);
    // Likewise the file-number series of the request windows.
    if (!db::procedures::find(QStringLiteral("Sp_RadioFileNoSetup")))
        add(QStringLiteral("Sp_RadioFileNoSetup"), fileNoSetup);
    if (!db::procedures::find(QStringLiteral("spRadio_FileNumUpdate")))
        add(QStringLiteral("spRadio_FileNumUpdate"), fileNumUpdate);
}

} // namespace server
