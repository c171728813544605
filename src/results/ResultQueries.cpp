/*
 * Query layer of the result windows: each function runs one SQL statement or stored procedure and
 * returns its recordset or a value read from its first row. The sections table is read once per
 * session into the session and serves all lookups from a revenue code or group type to a section's
 * keyword. StoreResult is the save path: in one transaction it reserves a new stamp, checks under
 * a row lock that the stored result is still the one the window loaded, stores any file number,
 * counts verifying edits against a limit, calls the save procedure and writes audit and log rows.
 * LockedResultSql, ResultStatements and ResultOpeningSql give the SQL texts of that check and of
 * the opening for a database dialect.
 */
#include "ResultQueries.h"

#include <calls/filmargs.h>
#include <db/like.h>

#include <common/clsFunction.h>
#include <common/modWindowPlacement.h>

#include <db/db.h>
#include <platform/backtick.h>
#include <platform/convert.h>
#include <printing/PrintQueries.h>
#include <server/procedures/procargs.h>
#include <server/procedures/resulttables.h>
#include <session/session.h>
#include <platform/richtext/rtfreader.h>

#include "storedtext.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace results {

namespace {
// The sections, read once a session.
const QList<RevenueSection>& sectionsOfSession() {
    // The flag is set only after all rows are copied, so a read that throws leaves the flag false
    // and the next call reads again.
    Session& s = session();
    if (!s.AllSectionsRead) {
        const db::Recordset r = db::open(
            QStringLiteral("SELECT RevenueID, Form, Gtype, SectionName FROM tbVizivedurRevenues ORDER BY RevenueID"));
        s.AllSections.clear();
        for (int i = 0; i < r.rowCount(); ++i) {
            RevenueSection x;
            x.RevenueID = r.textAt(i, QStringLiteral("RevenueID"));
            x.Form = r.textAt(i, QStringLiteral("Form"));
            x.Gtype = r.textAt(i, QStringLiteral("Gtype"));
            x.SectionName = r.textAt(i, QStringLiteral("SectionName"));
            s.AllSections << x;
        }
        s.AllSectionsRead = true;
    }
    return s.AllSections;
}
} // namespace

// The code is trimmed and matched exactly against RevenueID; no match gives an empty SectionInfo.
SectionInfo SectionOf(const QString& RevenueID) {
    const QString k = RevenueID.trimmed();
    for (const RevenueSection& x : sectionsOfSession())
        if (x.RevenueID == k) return {x.RevenueID, x.Form, x.Gtype, x.SectionName};
    return {};
}

// A revenue-code match wins over a group-type match: if key "10" is one section's RevenueID and
// another section's Gtype, the first section's Form is returned.
QString SectionKeywordOf(const QString& Key) {
    const QString k = Key.trimmed();
    const QList<RevenueSection>& all = sectionsOfSession();
    for (const RevenueSection& x : all)
        if (x.RevenueID == k) return x.Form;
    for (const RevenueSection& x : all)
        if (x.Gtype == k) return x.Form;
    return {};
}

db::Recordset OpenResultRead(const QString& RevenueID, const QString& GType, const QString& RequestNum,
                             const QString& HospNum, const QString& EmployeeID) {
    // The group type is turned into a keyword through SectionKeywordOf, which tries it as a
    // revenue code first.
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_OpenResult"),
                    {RevenueID, GType, RequestNum, HospNum, EmployeeID, SectionKeywordOf(GType),
                     SectionOf(RevenueID).keyword, common::TemplateEquipmentTable(RevenueID)});
}

QString ResultTableOf(const QString& keyword) { return server::resultTable(keyword); }

bool HasResultsRow(const QString& RequestNum, const QString& RevenueID) {
    return !db::open(QStringLiteral("SELECT RequestNum FROM tbVizivedurResults WHERE RequestNum = ? AND RevenueID = ?"),
                     {RequestNum, RevenueID})
                .isEmpty();
}

db::Recordset InquiryInterpret(const QString& GType, const QString& TransNo, const QString& HospNum) {
    // Only the transaction number is trimmed; the group type and hospital number go as given.
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_InquiryInterpret"), {GType, TransNo.trimmed(), HospNum});
}

db::Recordset EditCountRow(const QString& RequestNum, const QString& RevenueID) {
    // A result row with no count or code gives 0 and ""; no row gives an empty recordset.
    return db::open(
        QStringLiteral("SELECT COALESCE(EditCount, 0) AS Count, COALESCE(interpretationcode, '') AS instrumentcode "
                       "FROM tbVizivedurResults WHERE RequestNum = ? AND RevenueID = ?"),
        {RequestNum, RevenueID});
}

// Only database errors are caught and returned in read.error, with found false; any other
// exception reaches the caller. No row leaves found false and count at its default.
EditCountRead ReadEditCount(const QString& RequestNum, const QString& RevenueID) {
    EditCountRead read;
    try {
        const db::Recordset r = EditCountRow(RequestNum, RevenueID);
        read.found = !r.isEmpty();
        if (read.found) read.count = r.value("Count").toInt();
    } catch (const db::Error& e) {
        read.error = e.description();
    }
    return read;
}

db::Recordset InquiryResult(const QString& GType, const QString& TransNo) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_InquiryResult"), {GType, TransNo});
}

db::Recordset Technologist(const QString& keyword, const QString& TransNo) {
    // The transcriber counts as a technologist unless a doctor's user is his.
    const QString who = QStringLiteral(
        "CASE WHEN COALESCE((SELECT MIN(COALESCE(d.userid, '')) FROM tbCoDoctor d WHERE d.userid = Res.TranscribedByID), '') "
        "<> COALESCE(Res.TranscribedByID, '') THEN COALESCE(Res.RadTech, Res.TranscribedByID) "
        "ELSE COALESCE(Res.RadTech, Req.RequestedBy) END");
    // The CASE text goes in twice through %1, as the technologist column and inside the name
    // subquery, so both use the same choice; the table is the section's result table, and only the
    // first matching row is read.
    return db::open(
        QStringLiteral("SELECT %1 AS RadTech, "
                       "(SELECT COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') FROM tbPasswordMain p "
                       "WHERE p.EmployeeID = %1) AS RadTechName "
                       "FROM %2 Res LEFT OUTER JOIN tbVizivedurRequests Req ON Req.RequestNum = Res.RequestNum "
                       "WHERE Res.RequestNum = ? LIMIT 1")
            .arg(who, ResultTableOf(keyword)),
        {TransNo});
}

// Requests marked finished ('Y') or cancelled ('X') are left out. The name is built as "Last,
// First M."; with no middle name it ends in " .".
db::Recordset RequestedProfessional(const QString& RevenueID, const QString& RequestNum) {
    return db::open(
        QStringLiteral(
            "SELECT a.ProfID AS profID, COALESCE(b.LastName, '') || ', ' || COALESCE(b.FirstName, '') || ' ' || "
            "SUBSTR(COALESCE(b.MiddleName, ''), 1, 1) || '.' AS Name "
            "FROM tbVizivedurRequests a INNER JOIN tbCoDoctor b ON b.DoctorID = a.ProfID "
            "WHERE a.RevenueID = ? AND a.RequestNum = ? AND COALESCE(a.swfin, '') <> 'Y' "
            "AND COALESCE(a.Status, '') <> 'X'"),
        {RevenueID, RequestNum});
}

db::Recordset SiteTechnologist(const QString& RefNum, const QString& ItemID) {
    // A name only when the technologist has a password row; a missing middle
    // name leaves its initial out.
    return db::open(
        QStringLiteral("SELECT COALESCE(a.RadTech, '') AS RadTech, "
                       "CASE WHEN b.EmployeeID IS NULL THEN '' ELSE COALESCE(b.LastName, '') || ' ' || "
                       "COALESCE(b.FirstName, '') || ' ' || SUBSTR(COALESCE(b.MiddleName, ''), 1, 1) END AS RadName "
                       "FROM RadioRadTech a LEFT OUTER JOIN tbPasswordMain b ON b.EmployeeID = a.RadTech "
                       "WHERE a.RefNum = ? AND a.ItemID = ? LIMIT 1"),
        {RefNum, ItemID});
}

db::Recordset Classification(const QString& RequestNum, const QString& RevenueID, const QString& HospNum,
                             bool withNumCase) {
    // NumCase is added to the columns only when asked for, so callers must read it only in that
    // case.
    return db::open(
        QStringLiteral("SELECT MSSClassification%1 FROM tbVizivedurRequests WHERE RequestNum = ? AND RevenueID = ? "
                       "AND HospNum = ?")
            .arg(withNumCase ? QStringLiteral(", NumCase") : QString()),
        {RequestNum, RevenueID, HospNum});
}

// One code gives at most one entry, keyed by the trimmed code, so the first entry is the only one.
// On false the output arguments are left unchanged.
bool DoctorByCode(const QString& Code, QString& FoundCode, QString& Name) {
    const QHash<QString, QString> found = DoctorsByCode({Code});
    if (found.isEmpty()) return false;
    FoundCode = found.cbegin().key();
    Name = found.cbegin().value();
    return true;
}

// Codes are trimmed and each is kept once: {" D1", "D1", "D2"} becomes {D1, D2} and the statement
// gets "?, ?". An empty list returns an empty hash without a query. The name is "First Middle
// Last" with single spaces, so an empty middle name leaves two spaces.
QHash<QString, QString> DoctorsByCode(const QStringList& Codes) {
    QVariantList codes;
    for (const QString& code : Codes)
        if (!codes.contains(code.trimmed())) codes << code.trimmed();
    QHash<QString, QString> names;
    if (codes.isEmpty()) return names;
    QStringList marks;
    for (qsizetype i = 0; i < codes.size(); ++i) marks << QStringLiteral("?");
    const db::Recordset r = db::open(
        QStringLiteral("SELECT DoctorID, FirstName, MiddleName, LastName FROM tbCoDoctor WHERE DoctorID IN (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        codes);
    for (int i = 0; i < r.rowCount(); ++i)
        names.insert(r.textAt(i, QStringLiteral("DoctorID")),
                     r.textAt(i, QStringLiteral("FirstName")) + QLatin1Char(' ') +
                         r.textAt(i, QStringLiteral("MiddleName")) + QLatin1Char(' ') +
                         r.textAt(i, QStringLiteral("LastName")));
    return names;
}

db::Recordset LoadRequest(const QString& GType, const QString& RequestNum) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadRequest"), {GType, RequestNum});
}

QString NurseRemarks(const QString& RevenueID, const QString& IdNum, const QString& ExamID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(Remarks, '') AS Remarks FROM tbNurseCommunicationFile "
                                "WHERE RevenueID = ? AND IDNum = ? AND ItemID = ?"),
                 {RevenueID, IdNum, ExamID});
    // Only the first matching row's remarks are read; no row gives "".
    return r.isEmpty() ? QString() : r.text("Remarks");
}

db::Recordset PrintDiagnosis(const QString& TransNo, const QString& RevenueID) {
    return db::call(QStringLiteral("VIZIVEDUR..Rad_print_Diagnosis"), {TransNo, RevenueID});
}

QString PatientBirthDate(const QString& HospNum) {
    // Cash patients ("T" numbers) are rows of the same patient master here.
    const db::Recordset r = db::open(QStringLiteral("SELECT BirthDate FROM tbMaster WHERE HospNum = ?"), {HospNum});
    // A missing patient and a null birth date both give "".
    if (r.isEmpty() || r.isNull("BirthDate")) return QString();
    return platform::Format(r.value("BirthDate").toDate(), QStringLiteral("mm/dd/yyyy"));
}

QString PrintedRoom(const QString& RequestNum, const QString& HospNum, const QString& RoomID) {
    // The request and hospital numbers are trimmed; the room code goes as given.
    const db::Recordset r =
        db::call(QStringLiteral("spRadio_PrintedRoom"), {RequestNum.trimmed(), HospNum.trimmed(), RoomID});
    return r.isEmpty() ? QString() : r.text("RoomNo");
}

db::Recordset ViewAge(const QString& HospNum) {
    return db::call(QStringLiteral("VIZIVEDUR..spGlobal_ViewAge"), {HospNum.trimmed()});
}

QString MammogramNum(const QString& HospNum) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..spRadio_GetMammoGram"), {HospNum});
    return r.isEmpty() ? QString() : r.text("MAMMONum");
}

// Only active user-rights rows count; the left join lets a user without a verify-rights row return
// a row whose access is null. No active row gives "".
QString VerifyAccess(const QString& EmployeeID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT R.Access FROM tbRadioUserRights E LEFT JOIN tbVerifyRights R "
                                "ON E.EmployeeID = R.EmployeeId WHERE E.EmployeeID = ? AND E.isActive = '1'"),
                 {EmployeeID.trimmed()});
    return r.isEmpty() ? QString() : r.text("Access");
}

QString RevenueOfGType(const QString& GType) {
    // Exact, untrimmed match on Gtype; with several matches, the first in RevenueID order wins,
    // because the cache is read in that order.
    for (const RevenueSection& x : sectionsOfSession())
        if (x.Gtype == GType) return x.RevenueID;
    return {};
}

QString DoctorIDOfUser(const QString& EmployeeID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT DoctorID FROM tbCoDoctor WHERE userid = ? ORDER BY DoctorID"), {EmployeeID});
    return r.isEmpty() ? QString() : r.text("DoctorID");
}

QString XrayFindings(const QString& IdNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT XrayFindings FROM tbPhysicalExamination WHERE idNum = ? LIMIT 1"), {IdNum});
    return r.isEmpty() ? QString() : r.text("XrayFindings");
}

QString XrayFindingsNote(const QString& IdNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT XrayFindingsNote FROM tbPhysicalExamination WHERE idNum = ? LIMIT 1"), {IdNum});
    return r.isEmpty() ? QString() : r.text("XrayFindingsNote");
}

void AuditRow(const QString& SectionKeyword, const QString& Text) {
    // The audit row is written under the session's acting employee.
    AuditRowOf(session().actingEmployeeCode(), SectionKeyword, Text);
}

void AuditRowOf(const QString& EmployeeID, const QString& SectionKeyword, const QString& Text) {
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {EmployeeID, SectionKeyword, Text});
}

db::Recordset ResultHistory(const QString& RevenueID, const QString& HospNum, const QString& Kind,
                            const QString& RequestNum) {
    return db::call(QStringLiteral("Vizivedur..spRadio_ResultHistory"), {RevenueID, HospNum, Kind, RequestNum});
}

db::Recordset ResultHistoryEntry(const QString& RevenueID, const QString& HospNum, const QString& Key,
                                 const QString& RequestNum) {
    // The same procedure as ResultHistory, with kind "N" and a key naming one entry.
    return db::call(QStringLiteral("Vizivedur..spRadio_ResultHistory"),
                    {RevenueID, HospNum, QStringLiteral("N"), Key, RequestNum});
}

db::Recordset ListPreviousResults(const QString& Section, const QString& HospNum) {
    return db::call(QStringLiteral("Vizivedur..spRadio_ListPreviousResults"), {Section, HospNum});
}

db::Recordset PreviousResult(const QString& Section, const QString& HospNum, const QString& Mode, const QString& Key) {
    // The same procedure as ListPreviousResults, with a mode and key choosing one result.
    return db::call(QStringLiteral("Vizivedur..spRadio_ListPreviousResults"), {Section, HospNum, Mode, Key});
}

db::Recordset NormalTemplates(const QString& RevenueID, const QString& Search, const QString& ExamCode,
                              const QString& RadiologistID, const QString& Sex) {
    // A template for no particular sex ("N" or none) fits every patient; one
    // for no exam fits every exam of the section, as in the coded list.
    const QString exam = ExamCode.trimmed();
    // The trimmed exam code is bound three times: an empty code turns the exam test off, otherwise
    // it matches templates with that exam, with no exam, or linked to it in
    // tbBuildInterpretExamCode. The search text becomes a contains-pattern with the escape clause
    // of db::kLikeEscape.
    return db::open(
        QStringLiteral("SELECT I.Description, I.code, I.Interpretation FROM tbRadInterpretations I "
                       "WHERE I.RevenueID = ? AND I.Normal = '1' AND TRIM(COALESCE(I.code, '')) <> '' "
                       "AND UPPER(COALESCE(I.Description, '')) LIKE UPPER(?) ") +
            QLatin1String(db::kLikeEscape) +
            QStringLiteral(" AND (CAST(? AS VARCHAR(20)) = '' OR COALESCE(I.ExamCode, '') IN ('', ?) "
                           "     OR EXISTS (SELECT 1 FROM tbBuildInterpretExamCode L WHERE L.RevenueID = I.RevenueID "
                           "                AND L.InterpretCode = I.code AND L.ItemID = ?)) "
                           "AND (COALESCE(I.RadiologistID, '') = '' OR I.RadiologistID = ?) "
                           "AND (COALESCE(I.Sex, 'N') IN ('', 'N') OR I.Sex = ?) ORDER BY I.Description, I.code"),
        {RevenueID, db::likePattern(Search.trimmed(), db::LikeMatch::Contains), exam, exam, exam, RadiologistID, Sex});
}

db::Recordset CodedTemplates(const QString& RevenueID, const QString& Search, const QString& ExamCode,
                             const QString& RadiologistID, const QString& Sex) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_ViewInterpretationByRAdio"),
                    {RevenueID, Search.trimmed(), ExamCode.trimmed(), RadiologistID.trimmed(), Sex});
}

db::Recordset TemplateText(const QString& Code, const QString& RevenueID) {
    return db::open(QStringLiteral("SELECT Interpretation FROM tbRadInterpretations WHERE code = ? AND RevenueID = ?"),
                    {Code, RevenueID});
}

db::Recordset StaffPickList(const QString& Title, const QString& Text) {
    QString proc = QStringLiteral("Vizivedur..spRadio_SelectRadTech");
    // Any title other than these three, including an empty one, lists technologists.
    if (Title == QLatin1String("Anesthesia")) proc = QStringLiteral("Vizivedur..spRadio_SelectAnesthesiologist");
    else if (Title == QLatin1String("Nuclear Medicine Physician"))
        proc = QStringLiteral("Vizivedur..spRadio_SelectNucMed");
    else if (Title == QLatin1String("Quality Control")) proc = QStringLiteral("Vizivedur..spRadio_SelectQA");
    return db::call(proc, {Text});
}

db::Recordset BuildSupplies(const QString& RevenueID, const QString& ExamCode) {
    // The leading "0" is the procedure's first argument; only the section and exam vary.
    return db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"), {QStringLiteral("0"), RevenueID, ExamCode});
}

db::Recordset SupplyRevenues(const QString& keyword) {
    // The keyword is trimmed and upper-cased, so "ctscan " picks CTActive; any keyword not listed
    // picks NUCActive. Only one of these fixed column names is put into %1.
    const QString k = keyword.trimmed().toUpper();
    QString column = QStringLiteral("NUCActive");
    if (k == QLatin1String("XRAY")) column = QStringLiteral("XRActive");
    else if (k == QLatin1String("CTSCAN")) column = QStringLiteral("CTActive");
    else if (k == QLatin1String("ULTRA")) column = QStringLiteral("USActive");
    else if (k == QLatin1String("MRI")) column = QStringLiteral("MRIActive");
    else if (k == QLatin1String("MAMMO")) column = QStringLiteral("MAMMOActive");
    else if (k == QLatin1String("OBULTRA")) column = QStringLiteral("OBActive");
    return db::open(QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID, COALESCE(ItemName, '') AS Revenue "
                                   "FROM tbCoRevenueCode WHERE %1 = 'Y' AND StockCardRevenueID IN ('CS')")
                        .arg(column));
}

void UpdateFilmsUsed(const QString& GType, const QString& RequestNum, const std::array<int, 8>& Films) {
    // The eight film counts become texts through calls::FilmCountTextsOf before the call.
    const calls::FilmsUsedArgs args{GType, RequestNum, calls::FilmCountTextsOf(Films)};
    db::call(QStringLiteral("VIZIVEDUR..spRadio_UpdateFilmsUsed"), args.toArgs());
}

QString StudyUID(const QString& HospNum, const QString& RequestNum, const QString& RevenueID) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT StudyUID FROM tbVizivedurRequests WHERE HospNum = ? AND RequestNum = ? "
                                "AND RevenueID = ?"),
                 {HospNum, RequestNum, RevenueID});
    return r.isEmpty() ? QString() : r.text("StudyUID");
}

QString GeneratePACSURL(const calls::PacsUrlArgs& Args) {
    // Each row adds its urlstring and urlfldvalue in row order: rows ("a?x=", "1") and ("&y=",
    // "2") give "a?x=1&y=2". No rows give "".
    const db::Recordset r = db::call(QStringLiteral("vizivedur..spRadio_GenerateURL"), Args.toArgs());
    QString url;
    for (int i = 0; i < r.rowCount(); ++i)
        url += r.textAt(i, QStringLiteral("urlstring")) + r.textAt(i, QStringLiteral("urlfldvalue"));
    return url;
}

FileNumberSeries FileNumberSeriesOf(const QString& RevenueID) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..Sp_RadioFileNoSetup"), {RevenueID});
    // No setup row gives a default series; otherwise true marks it found, followed by the
    // procedure's FileNumber and FileNoPrefix.
    if (r.isEmpty()) return {};
    return {true, r.text("FileNumber"), r.text("FileNoPrefix")};
}

QString FileNumberHolder(const QString& RevenueID, const QString& FileNum) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT HospNum FROM tbRadFileNum WHERE RevenueID = ? AND FileNum = ? ORDER BY HospNum"),
        {RevenueID, FileNum});
    return r.isEmpty() ? QString() : r.text("HospNum");
}

void StoreFileNumber(const QString& RevenueID, const QString& FileNum, const QString& HospNum, const QString& LastName,
                     const QString& FirstName, const QString& MiddleName, bool advance) {
    // The number and, when advance is set, the series step are run in one transaction; the commit
    // is reached only if both calls return.
    db::Transaction t(db::connection());
    db::call(QStringLiteral("VIZIVEDUR..spRadio_FileNumUpdate"),
             {RevenueID.trimmed(), FileNum.trimmed(), HospNum.trimmed(), LastName.trimmed(), FirstName.trimmed(),
              MiddleName.trimmed()});
    if (advance) db::call(QStringLiteral("Vizivedur..Sp_RadioFileNoSetup"), {RevenueID, QStringLiteral("1")});
    t.commit();
}

namespace {
// No transaction of its own: it runs inside StoreResult's. Argument 1 is the file number and
// argument 0 the revenue code, in the order StoreFileNumber uses; no arguments or a blank file
// number store nothing and do not advance the series.
void storeFileNumberOfSave(const QStringList& fileNumArgs, bool advance) {
    if (fileNumArgs.isEmpty() || fileNumArgs.value(1).trimmed().isEmpty()) return;
    db::call(QStringLiteral("VIZIVEDUR..spRadio_FileNumUpdate"), fileNumArgs);
    if (advance)
        db::call(QStringLiteral("Vizivedur..Sp_RadioFileNoSetup"), {fileNumArgs.value(0), QStringLiteral("1")});
}
} // namespace

ResultStamp StoredResultStamp(const QString& RequestNum, const QString& RevenueID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT COALESCE(v.RowVersion, 0) AS RowVersion, v.SavedBy, v.SaveDate, "
                       "TRIM(COALESCE(p.FirstName, '') || ' ' || COALESCE(p.LastName, '')) AS SavedByName "
                       "FROM tbVizivedurResults v LEFT OUTER JOIN tbPasswordMain p ON p.EmployeeID = v.SavedBy "
                       "WHERE v.RequestNum = ? AND v.RevenueID = ?"),
        {RequestNum.trimmed(), RevenueID.trimmed()});
    // No result row gives a default stamp.
    if (r.isEmpty()) return {};
    const QString name = r.text("SavedByName");
    // When the saver has no name in tbPasswordMain, the trimmed name is empty and the stored
    // employee code is shown instead.
    return {r.value("RowVersion").toLongLong(), name.isEmpty() ? r.text("SavedBy") : name,
            r.value("SaveDate").toDateTime()};
}

bool MayVerifySection(const QString& EmployeeID, const QString& GType) {
    const QString access = VerifyAccess(EmployeeID);
    // Access is split on '|' and element 0 is skipped: with "X|CT|US", group type "US" or "CT" is
    // allowed, "X" is not. Blank pieces never match, so a blank group type is never allowed.
    const QStringList sections = access.split(QLatin1Char('|'));
    for (int i = 1; i < sections.size(); ++i)
        if (!sections[i].trimmed().isEmpty() && sections[i].trimmed() == GType.trimmed()) return true;
    return false;
}

namespace {
// The condition that picks the request's row in a section's table (the
// shared table holds several sections' rows).
QString sectionRowCondition(const QString& table) {
    return table == QLatin1String("tbResultMaster") ? QStringLiteral("RequestNum = ? AND RevenueID = ?")
                                                    : QStringLiteral("RequestNum = ?");
}
db::Params sectionRowParams(const QString& table, const QString& requestNum, const QString& revenueID) {
    // The parameters must follow sectionRowCondition for the same table: two for tbResultMaster,
    // one otherwise.
    return table == QLatin1String("tbResultMaster") ? db::Params{requestNum, revenueID} : db::Params{requestNum};
}
} // namespace

std::optional<ReadingDoctors> ReadingDoctorsOf(const QString& RequestNum, const QString& RevenueID,
                                               const QString& keyword) {
    // The first doctor comes from the newest result row (ResultDate descending).
    const db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(RadiologistID, '') AS Rad1 FROM tbVizivedurResults "
                                "WHERE RequestNum = ? AND RevenueID = ? ORDER BY ResultDate DESC"),
                 {RequestNum, RevenueID});
    // No result row means no reading doctors at all; a result without a row in the section's table
    // gives an empty second doctor.
    if (r.isEmpty()) return std::nullopt;
    const QString table = ResultTableOf(keyword);
    const db::Recordset second =
        db::open(QStringLiteral("SELECT COALESCE(CoRadiologistID, '') AS Rad2 FROM %1 WHERE %2")
                     .arg(table, sectionRowCondition(table)),
                 sectionRowParams(table, RequestNum, RevenueID));
    return ReadingDoctors{platform::Trim(r.text("Rad1")),
                          second.isEmpty() ? QString() : platform::Trim(second.text("Rad2"))};
}

// %1 is the tail of each result subquery, with one ? for the revenue code; with the name subquery
// there are five such ?, then the request number. The dialect's lock clause is added to the select
// on the request row, so the request is locked while the stamp is read. A request without a result
// gives null columns.
QString LockedResultSql(const db::Dialect& d) {
    const QString row =
        QStringLiteral("FROM tbVizivedurResults v WHERE v.RequestNum = q.RequestNum AND v.RevenueID = ?");
    return QStringLiteral(
               "SELECT (SELECT COALESCE(v.RowVersion, 0) %1) AS RowVersion, (SELECT v.SavedBy %1) AS SavedBy, "
               "(SELECT v.SaveDate %1) AS SaveDate, (SELECT TRIM(COALESCE(p.FirstName, '') || ' ' || "
               "COALESCE(p.LastName, '')) FROM tbVizivedurResults v LEFT OUTER JOIN tbPasswordMain p ON "
               "p.EmployeeID = v.SavedBy WHERE v.RequestNum = q.RequestNum AND v.RevenueID = ?) AS SavedByName, "
               "(SELECT COALESCE(v.VerifyByID, '') %1) AS VerifyByID "
               "FROM tbVizivedurRequests q WHERE q.RequestNum = ?")
               .arg(row) +
           d.lockRowsClause();
}

namespace {
// The opening's reading of a section's request, as the work-list opens it
// (under the section's own number).
QString openingOf(const db::Dialect& d, const RevenueSection& x) {
    // The keyword is passed as both keyword arguments, so the request opens under the section's
    // own number.
    return server::openResultSql(d, x.Form, x.Form, common::TemplateEquipmentTable(x.RevenueID));
}
} // namespace

QStringList ResultStatements(const db::Dialect& d) {
    const Session& s = session();
    QStringList out{LockedResultSql(d), server::resultSaveStateSql(d), server::logRemarkSql(true),
                    server::logRemarkSql(false), server::doctorPrintNameStatement()};
    // The room and the doctors as a print gives them (the opening reads them
    // with its row; the print and the staff picks by these).
    out << server::printedRoomStatement();
    // The opening's reading for each of the user's sections, as the
    // work-list opens their requests (under the section's own number).
    for (const RevenueSection& x : s.RevenueSections) {
        // Sections with an empty revenue code are skipped; two sections whose opening texts are
        // the same add it once.
        if (x.RevenueID.isEmpty()) continue;
        const QString sql = openingOf(d, x);
        if (!out.contains(sql)) out << sql;
    }
    return out;
}

// The current section's opening if the user has it, otherwise the first listed section with a
// revenue code, otherwise "".
QString ResultOpeningSql(const db::Dialect& d) {
    const Session& s = session();
    const RevenueSection* first = nullptr;
    for (const RevenueSection& x : s.RevenueSections) {
        if (x.RevenueID.isEmpty()) continue;
        if (x.RevenueID == s.CurrentRevenueID) return openingOf(d, x);
        if (!first) first = &x;
    }
    return first ? openingOf(d, *first) : QString();
}

namespace {
// Inside the save's transaction, after its stamp was drawn, one statement:
// the request's row locked with the stored result's stamp and verifier; then
// the stored result must be the one the window loaded.
void requireLoadedResult(const ResultSave& save) {
    const QString revenueID = save.revenueID.trimmed();
    const db::Recordset r =
        db::open(LockedResultSql(db::connection().dialect()),
                 {revenueID, revenueID, revenueID, revenueID, revenueID, save.requestNum.trimmed()});
    ResultStamp now;
    bool verified = false;
    // Three cases: no request row, so the stamp is read unlocked; a request with no result, so
    // RowVersion is null and now stays default; otherwise the stamp and verifier come from the
    // locked row.
    if (r.isEmpty()) {
        now = StoredResultStamp(save.requestNum, save.revenueID); // no request row to lock
    } else if (!r.isNull("RowVersion")) {
        const QString name = r.text("SavedByName");
        now = {r.value("RowVersion").toLongLong(), name.isEmpty() ? r.text("SavedBy") : name,
               r.value("SaveDate").toDateTime()};
        verified = !r.text("VerifyByID").isEmpty();
    }
    // The verified check comes before the version check, so a verified result is refused even when
    // its version matches.
    if (save.refuseVerified && verified) throw ResultVerified();
    // With loaded version 7, a stored 7 lets the save go on; a stored 8 throws ResultChanged
    // naming who saved it.
    if (now.version == save.loadedVersion) return;
    // A negative stamp version is reported as a removed result.
    if (now.version < 0)
        throw ResultChanged(QStringLiteral("This result was removed after you opened it. Your text was not saved."));
    throw ResultChanged(
        QStringLiteral("This result was saved by ") + SavedByText(now) +
        QStringLiteral(" after you opened it. Your text was not saved; please open the result again to see it."));
}
} // namespace

QString SavedByText(const ResultStamp& stamp) {
    // No name gives "another user"; a valid time adds " on " and the time as mm/dd/yyyy hh:mm:ss,
    // otherwise the name stands alone.
    const QString who = stamp.savedBy.isEmpty() ? QStringLiteral("another user") : stamp.savedBy;
    return stamp.savedAt.isValid()
               ? who + QStringLiteral(" on ") + platform::Format(stamp.savedAt, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
               : who;
}

QString DraftedMeanwhileQuestion(const QString& RequestNum, const QString& RevenueID) {
    // The stamp is read again at the time of asking, so the name shown is the latest saver's.
    return QStringLiteral("Result has already been drafted by ") +
           SavedByText(StoredResultStamp(RequestNum, RevenueID)) + QStringLiteral(".\n\nProceed on drafting?");
}

std::optional<qlonglong> StoreResult(const ResultSave& save) {
    const QString table = ResultTableOf(save.keyword);
    db::Connection& c = db::connection();
    db::Transaction t(c);
    db::SaveScope scope(c);
    // The result's new stamp, with the save's one time, which the save's
    // arguments carry. Drawn first: the counter's row stays locked until
    // the save ends, so a save of any result waits here for the one before
    // it to end, and then reads what that one stored.
    const qlonglong stored = scope.reserveKeys(QStringLiteral("ResultRowVersion"), 1);
    // Run after the reservation, inside the same transaction; a refusal throws before any file
    // number or result is written.
    requireLoadedResult(save);
    storeFileNumberOfSave(save.fileNumArgs, save.advanceFileNumber);
    // One server time for the save, written as a full date and time for a first result and as a
    // date only for a later save.
    const QDateTime now = c.serverNow();
    calls::FirstResultArgs firstArgs = save.firstArgs;
    calls::StoredResultArgs storedArgs = save.storedArgs;
    firstArgs.SaveDate = platform::Format(now, QStringLiteral("mm/dd/yyyy hh:mm:ss"));
    storedArgs.SaveDate = now.date().toString(QStringLiteral("MM/dd/yyyy"));
    // The edit count rises only when an existing result is saved while verifying.
    if (!save.firstResult && save.verifying) {
        // Raised in one statement on the row the limit is checked against.
        QString sql = QStringLiteral("UPDATE tbVizivedurResults SET EditCount = COALESCE(EditCount, 0) + 1 "
                                     "WHERE RequestNum = ? AND RevenueID = ?");
        db::Params params{save.requestNum, save.revenueID};
        // A negative limit means no limit. With limit 3, a count of 3 passes the test and becomes
        // 4; the next verifying save finds 4 and updates no row.
        if (save.editLimit >= 0) {
            sql += QStringLiteral(" AND COALESCE(EditCount, 0) <= ?");
            params << save.editLimit;
        }
        const db::Recordset n = db::open(sql + QStringLiteral(" RETURNING EditCount"), params);
        // No updated row means the limit is reached: nullopt is returned before the commit, so
        // nothing of this save is committed.
        if (n.isEmpty()) return std::nullopt;
        // The new count is copied to the section's own table through the connection's
        // appendUpdate, with that table's row condition.
        db::Params p{n.value("EditCount").toInt()};
        p << sectionRowParams(table, save.requestNum, save.revenueID);
        c.appendUpdate(QStringLiteral("UPDATE %1 SET EditCount = ? WHERE %2").arg(table, sectionRowCondition(table)),
                       p);
    }
    // The version keeps the text as stored before this save replaces it.
    if (save.version) db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveVersion"), save.version->toArgs());
    if (save.firstResult) db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveResult"), firstArgs.toArgs());
    else db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRetrieve"), storedArgs.toArgs());
    if (save.verifying) {
        // A verifying save sets both verifier columns of the section's row to empty texts.
        db::Params p{QString(), QString()};
        p << sectionRowParams(table, save.requestNum, save.revenueID);
        c.appendUpdate(QStringLiteral("UPDATE %1 SET Verifier1 = ?, Verifier2 = ? WHERE %2")
                           .arg(table, sectionRowCondition(table)),
                       p);
    }
    // The audit row goes under the save's employee, or the session's acting employee when none is
    // given.
    if (!save.auditText.isEmpty())
        AuditRowOf(save.auditEmployee.isEmpty() ? session().actingEmployeeCode() : save.auditEmployee,
                   save.auditKeyword, save.auditText);
    if (!save.remark.isEmpty()) ActivityLog().Update_LogFile(save.remarkEmployee, save.remark);
    t.commit();
    // Returns the stamp reserved at the start; nullopt comes only from the edit-limit refusal.
    return stored;
}

db::Recordset ResultVersions(const QString& RequestNum, const QString& RevenueID) {
    // Only history entries of kind 'Version', in entry-number order.
    return db::open(
        QStringLiteral("SELECT COALESCE(h.EntryNo, 0) AS Version, h.SaveDate AS VerifyDate, "
                       "COALESCE(p.FirstName, '') || ' ' || COALESCE(p.LastName, '') AS VerifiedBy "
                       "FROM tbRadioResultHistory h LEFT OUTER JOIN tbPasswordMain p ON p.EmployeeID = h.SavedBy "
                       "WHERE h.RequestNum = ? AND h.RevenueID = ? AND h.Kind = 'Version' ORDER BY h.EntryNo"),
        {RequestNum, RevenueID});
}

db::Recordset ResultVersion(const QString& RequestNum, const QString& RevenueID, const QString& Version) {
    bool ok = false;
    const int n = Version.trimmed().toInt(&ok);
    // A version text that is not a number binds -1, so "abc" is looked up as entry -1.
    return db::open(
        QStringLiteral("SELECT h.EntryNo AS Version, h.SaveDate AS VerifyDate, h.Interpretation, "
                       "COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') AS Resident, "
                       "COALESCE(h.Reason, '') AS Reason, COALESCE(h.ReasonCategory, '') AS ReasonCategory, "
                       "COALESCE(h.OtherCategory, '') AS OtherCategory "
                       "FROM tbRadioResultHistory h LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = h.RadiologistID "
                       "WHERE h.RequestNum = ? AND h.RevenueID = ? AND h.Kind = 'Version' AND h.EntryNo = ? LIMIT 1"),
        {RequestNum, RevenueID, ok ? QVariant(n) : QVariant(-1)});
}

bool HasResultOfPatient(const QString& RequestNum, const QString& RevenueID, const QString& HospNum) {
    // All three keys are trimmed before the lookup.
    return !db::open(
                QStringLiteral(
                    "SELECT RequestNum FROM tbVizivedurResults WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ?"),
                {RequestNum.trimmed(), RevenueID.trimmed(), HospNum.trimmed()})
                .isEmpty();
}

int DeleteWrongResult(const QString& RequestNum, const QString& RevenueID, const QString& HospNum,
                      const QString& EmployeeID, const QString& Reason, const QString& AuditKeyword,
                      const QString& AuditText) {
    db::Transaction t(db::connection());
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..Radio_DeleteWrongResult"),
                                     {RequestNum, RevenueID, HospNum, EmployeeID, Reason});
    // The procedure's Deleted count is read from its first row; no row counts as 0.
    const int n = r.isEmpty() ? 0 : r.value("Deleted").toInt();
    // Nothing deleted returns before the audit row and the commit, so no audit is written.
    if (n == 0) return 0;
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {EmployeeID, AuditKeyword, AuditText});
    t.commit();
    return n;
}

void FillResultPlainTexts(const QString& Table) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Only a plain identifier is put into the statement; any other table name leaves the function
    // doing nothing.
    if (!plainName.match(Table).hasMatch()) return;
    const db::Recordset r = db::open(
        QStringLiteral(
            "SELECT RequestNum, Interpretation FROM %1 WHERE InterpretationText IS NULL AND Interpretation IS NOT NULL")
            .arg(Table));
    if (r.isEmpty()) return;
    db::Transaction t(db::connection());
    QTextDocument document;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString stored = r.textAt(i, "Interpretation");
        // The stored text is un-backticked before it is read as RTF, and the plain text is
        // backticked again before it is stored.
        richtext::setRtf(&document, platform::Unbackticked(stored));
        QString plain = document.toPlainText();
        plain = platform::Backticked(plain);
        // The update also requires the interpretation read earlier, so a row whose text changed or
        // was filled meanwhile is left as it is.
        db::execute(
            QStringLiteral("UPDATE %1 SET InterpretationText = ? WHERE RequestNum = ? AND InterpretationText IS NULL "
                           "AND Interpretation = ?")
                .arg(Table),
            {plain, r.textAt(i, "RequestNum"), stored});
    }
    t.commit();
}

db::Recordset RequestFile(const QString& HospNum, const QString& RevenueID) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_RequestFile"), {HospNum, RevenueID});
}

db::Recordset GetRequest(const QString& RequestNum, const QString& RevenueID) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_GetRequest"), {RequestNum, RevenueID});
}

int CancelResult(const QString& RequestNum, const QString& RevenueID) {
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR..spRadio_CancelResult"), {RequestNum, RevenueID});
    // The first column of the first row; no row gives 0.
    return r.isEmpty() ? 0 : r.value(0).toInt();
}

} // namespace results
