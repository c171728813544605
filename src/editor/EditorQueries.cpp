/*
 * Runs the editing tools' reads and writes: result templates and their exam links, the spelling
 * dictionary, reference ranges, form formats, measurement tables and lookup lists. Each function
 * is a db open, execute or callFunction call with ? parameters. Searches build a contains pattern
 * from the trimmed, upper-cased text and compare it with upper-cased columns under the shared LIKE
 * escape. Functions that check before writing, or that write more than once, hold a
 * db::Transaction and commit only at their end. An early return or a throw therefore leaves their
 * writes unsaved.
 */
#include "EditorQueries.h"

#include <db/db.h>
#include <db/like.h>
#include <platform/backtick.h>
#include <platform/wordcode/modSpellCheck.h>

namespace editor {

// ---- Result templates ------------------------------------------------------------------

db::Recordset TemplateList(const QString& RevenueID, const QString& Search, const QString& DoctorID) {
    // The text is upper-cased before the pattern is built, so that it matches the UPPER applied to
    // both columns.
    const QString pattern = db::likePattern(Search.trimmed().toUpper(), db::LikeMatch::Contains);
    // The trimmed doctor id is bound twice. An empty id passes every template; otherwise only
    // templates with no radiologist or with that one pass. The CAST gives the bare parameter a
    // text type for the comparison with ''. A null Normal counts as '0', which is Complicated.
    return db::open(
        QStringLiteral("SELECT I.code AS Code, I.Description, I.SectionID AS Section, "
                       "CASE WHEN COALESCE(I.Normal, '0') = '1' THEN 'Normal' ELSE 'Complicated' END "
                       "AS Classification, COALESCE(E.Description, '') AS Exam "
                       "FROM tbRadInterpretations I LEFT OUTER JOIN tbBillExamListing E "
                       "ON E.ItemID = I.ExamCode AND E.RevenueID = I.RevenueID "
                       "WHERE I.RevenueID = ? AND (UPPER(I.code) LIKE ? %1 OR UPPER(I.Description) LIKE ? %1) "
                       "AND (CAST(? AS VARCHAR(20)) = '' OR COALESCE(I.RadiologistID, '') IN ('', ?)) "
                       "ORDER BY I.code")
            .arg(QLatin1String(db::kLikeEscape)),
        {RevenueID, pattern, pattern, DoctorID.trimmed(), DoctorID.trimmed()});
}

bool TemplateCodeExists(const QString& RevenueID, const QString& Code) {
    // This lookup ignores case, so a code that differs only in case counts as existing.
    // LoadTemplate, UpdateTemplate and DeleteTemplate match the code exactly.
    return !db::open(
                QStringLiteral("SELECT code FROM tbRadInterpretations WHERE RevenueID = ? AND UPPER(code) = UPPER(?)"),
                {RevenueID, Code.trimmed()})
                .isEmpty();
}

QString DoctorName(const QString& DoctorID) {
    // A blank id gives an empty name without calling the database function.
    if (DoctorID.trimmed().isEmpty()) return QString();
    return db::callFunction(QStringLiteral("fn_GetDoctorsName"), {DoctorID.trimmed()}).toString();
}

std::optional<TemplateRow> LoadTemplate(const QString& RevenueID, const QString& Code) {
    const db::Recordset r =
        db::open(QStringLiteral(
                     "SELECT I.code, I.RevenueID, I.Description, I.SectionID, I.Interpretation, I.Normal, I.ExamCode, "
                     "I.RadiologistID, COALESCE(I.Sex, 'N') AS Gender, I.Equipment, "
                     "COALESCE(E.Description, '') AS ExamName, COALESCE(S.RadioSection, '') AS SectionName "
                     "FROM tbRadInterpretations I "
                     "LEFT OUTER JOIN tbBillExamListing E ON E.ItemID = I.ExamCode AND E.RevenueID = I.RevenueID "
                     "LEFT OUTER JOIN tbRadioSection S ON S.RadioSectionID = I.SectionID "
                     "WHERE I.RevenueID = ? AND I.code = ?"),
                 {RevenueID, Code.trimmed()});
    // No row for this revenue and exact trimmed code gives nullopt.
    if (r.isEmpty()) return std::nullopt;
    TemplateRow t;
    t.Code = r.text("code");
    t.RevenueID = r.text("RevenueID");
    t.Description = r.text("Description");
    t.SectionID = r.text("SectionID");
    t.SectionName = r.text("SectionName");
    // Only the loaded interpretation goes through Unbackticked. InsertTemplate and UpdateTemplate
    // write t.Interpretation unchanged.
    t.Interpretation = platform::Unbackticked(r.text("Interpretation"));
    // Anything other than '1', null included, reads as '0'.
    t.Normal = r.text("Normal") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    t.ExamCode = r.text("ExamCode");
    t.ExamName = r.text("ExamName");
    t.RadCode = r.text("RadiologistID");
    // Looking up the name is one more database call, skipped when the id is blank.
    t.RadName = DoctorName(t.RadCode);
    t.Gender = r.text("Gender");
    t.Equipment = r.text("Equipment");
    return t;
}

void InsertTemplate(const TemplateRow& t) {
    // Equipment is read by LoadTemplate but not among these columns.
    db::execute(
        QStringLiteral("INSERT INTO tbRadInterpretations (code, RevenueID, Description, SectionID, Interpretation, "
                       "Normal, ExamCode, RadiologistID, Sex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {t.Code.trimmed(), t.RevenueID, t.Description, t.SectionID, t.Interpretation, t.Normal, t.ExamCode.trimmed(),
         t.RadCode, t.Gender});
}

// Returns the number of rows changed. It is 0 when no template has this revenue and trimmed code,
// and SaveTemplate treats that as nothing saved.
int UpdateTemplate(const TemplateRow& t) {
    return db::execute(
        QStringLiteral("UPDATE tbRadInterpretations SET Description = ?, SectionID = ?, Interpretation = ?, "
                       "Normal = ?, ExamCode = ?, RadiologistID = ?, Sex = ? WHERE RevenueID = ? AND code = ?"),
        {t.Description, t.SectionID, t.Interpretation, t.Normal, t.ExamCode.trimmed(), t.RadCode, t.Gender, t.RevenueID,
         t.Code.trimmed()});
}

int DeleteTemplate(const QString& RevenueID, const QString& Code) {
    // The exam links are deleted first, then the template, both in one transaction. The count
    // returned covers template rows only.
    db::Transaction tx(db::connection());
    db::execute(QStringLiteral("DELETE FROM tbBuildInterpretExamCode WHERE RevenueID = ? AND InterpretCode = ?"),
                {RevenueID, Code.trimmed()});
    const int n = db::execute(QStringLiteral("DELETE FROM tbRadInterpretations WHERE RevenueID = ? AND code = ?"),
                              {RevenueID, Code.trimmed()});
    tx.commit();
    return n;
}

db::Recordset TemplateExamLinks(const QString& RevenueID, const QString& Code) {
    return db::open(QStringLiteral("SELECT ItemID, Description FROM tbBuildInterpretExamCode WHERE RevenueID = ? AND "
                                   "InterpretCode = ? ORDER BY ItemID"),
                    {RevenueID, Code.trimmed()});
}

bool AddTemplateExamLink(const QString& RevenueID, const QString& Code, const QString& ExamID,
                         const QString& ExamName) {
    db::Transaction tx(db::connection());
    // The check and the insert share the transaction. An existing link returns false before the
    // commit, so nothing is written.
    if (!db::open(
             QStringLiteral("SELECT ItemID FROM tbBuildInterpretExamCode WHERE ItemID = ? AND InterpretCode = ? AND "
                            "RevenueID = ?"),
             {ExamID.trimmed(), Code.trimmed(), RevenueID})
             .isEmpty())
        return false;
    db::execute(QStringLiteral("INSERT INTO tbBuildInterpretExamCode (ItemID, Description, InterpretCode, RevenueID) "
                               "VALUES (?, ?, ?, ?)"),
                {ExamID.trimmed(), ExamName, Code.trimmed(), RevenueID});
    tx.commit();
    return true;
}

int RemoveTemplateExamLink(const QString& RevenueID, const QString& Code, const QString& ExamID) {
    // Runs without a transaction and returns 0 when no such link exists.
    return db::execute(QStringLiteral("DELETE FROM tbBuildInterpretExamCode WHERE ItemID = ? AND InterpretCode = ? AND "
                                      "RevenueID = ?"),
                       {ExamID.trimmed(), Code.trimmed(), RevenueID});
}

// ---- Dictionary --------------------------------------------------------------------------

bool DictionaryHasWord(const QString& word) {
    // Ignores case, so "Heart" finds "heart". LIMIT 1 stops at the first match.
    return !db::open(QStringLiteral("SELECT Word FROM Dictionary WHERE UPPER(Word) = UPPER(?) LIMIT 1"), {word})
                .isEmpty();
}

QStringList WordsWithSoundex(const QString& soundex) {
    db::Recordset r = db::open(QStringLiteral("SELECT Word FROM Dictionary WHERE Soundex = ?"), {soundex});
    QStringList words;
    // Collects column 0 of each row until eof.
    for (; !r.eof(); r.moveNext()) words << r.text(0);
    return words;
}

bool AddDictionaryWord(const QString& word) {
    // Words are stored lower-case. The check runs inside the transaction, so a word already
    // present in any case returns false and writes nothing.
    const QString w = word.toLower();
    db::Transaction tx(db::connection());
    if (DictionaryHasWord(w)) return false;
    db::execute(QStringLiteral("INSERT INTO Dictionary (Word, Soundex) VALUES (?, ?)"),
                {w, modSpellCheck::GetSoundex(w)});
    tx.commit();
    return true;
}

namespace {
// Inserts words in batches of rows per statement.
class WordInserter {
public:
    void add(const QString& w) {
        words_ << w;
        // A full batch is written at once; fewer words wait for flush. Callers flush before
        // committing.
        if (words_.size() == kBatch) flush();
    }
    void flush() {
        if (words_.isEmpty()) return;
        // Builds one multi-row VALUES list with two parameters per word: three words give "(?, ?),
        // (?, ?), (?, ?)" and six parameters.
        QString sql = QStringLiteral("INSERT INTO Dictionary (Word, Soundex) VALUES ");
        db::Params params;
        for (int i = 0; i < words_.size(); ++i) {
            sql += i ? QStringLiteral(", (?, ?)") : QStringLiteral("(?, ?)");
            params << words_[i] << modSpellCheck::GetSoundex(words_[i]);
        }
        db::execute(sql, params);
        // Cleared only after the statement succeeds; when execute throws, the words stay.
        words_.clear();
    }

private:
    // 200 words per statement, which is 400 parameters.
    static constexpr int kBatch = 200;
    QStringList words_;
};
} // namespace

int RecreateDictionary(const QStringList& words, const LoadProgress& progress) {
    db::Transaction tx(db::connection());
    // Every word is removed first. The removal lasts only if the commit below is reached.
    db::execute(QStringLiteral("DELETE FROM Dictionary"));
    WordInserter ins;
    int added = 0;
    for (const QString& w : words) {
        // progress is called before each word, with the count so far as both arguments.
        if (progress && progress(added, added)) return -1; // rolled back: the old dictionary stays
        ins.add(w);
        ++added;
    }
    // Writes the last partial batch; without this, up to 199 words would be lost.
    ins.flush();
    tx.commit();
    return added;
}

UpdateCounts UpdateDictionary(const QStringList& words, const LoadProgress& progress) {
    UpdateCounts n;
    db::Transaction tx(db::connection());
    QSet<QString> seen;
    WordInserter ins;
    for (const QString& w : words) {
        // A cancel here breaks out of the loop instead of returning. The flush and commit below
        // then keep the words added so far, unlike RecreateDictionary.
        if (progress && progress(n.read, n.added)) break;
        const QString key = w.toUpper();
        // Words waiting in ins are not yet in the table, so seen catches repeats within the list,
        // ignoring case. DictionaryHasWord checks the table, also ignoring case. Words are
        // inserted as given, not lower-cased as in AddDictionaryWord.
        if (seen.contains(key) || DictionaryHasWord(w)) {
            ++n.exists;
        } else {
            seen.insert(key);
            ins.add(w);
            ++n.added;
        }
        ++n.read;
    }
    ins.flush();
    tx.commit();
    return n;
}

} // namespace editor

#include <common/CommonQueries.h>

namespace editor {
// A new template is inserted and n stays 1; an existing one is updated. An update that changed no
// row returns 0 before the log entry, so the transaction ends uncommitted. Otherwise the save and
// its log entry are committed together.
int SaveTemplate(const TemplateRow& t, bool isNew, const QString& actingUser, const QString& deptForm) {
    db::Transaction tx(db::connection());
    int n = 1;
    if (isNew) InsertTemplate(t);
    else n = UpdateTemplate(t);
    if (n == 0) return 0;
    common::LogUserUpdate(actingUser, deptForm,
                          isNew ? QStringLiteral("SAVE NEW INTERPRETATION")
                                : QStringLiteral("SAVE EDITED INTERPRETATION"));
    tx.commit();
    return n;
}
} // namespace editor

namespace editor {
qlonglong AddNucReference(const NucReference& r, const QString& actingUser, const QString& deptForm) {
    db::Transaction tx(db::connection());
    // Given the table and column, nextKey returns a value above both the counter and the largest
    // NucCode already in tbNucBuild. The counter row stays locked until this transaction ends.
    const qlonglong code =
        db::nextKey(QStringLiteral("NucCode"), QStringLiteral("tbNucBuild"), QStringLiteral("NucCode"));
    db::execute(QStringLiteral(
                    "INSERT INTO tbNucBuild (NucCode, ItemID, MinValue, MaxValue, NormalValue, Units, Gender, Guide) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {code, r.ItemID.trimmed(), r.MinValue.trimmed(), r.MaxValue.trimmed(), r.NormalValue.trimmed(),
                 r.Units.trimmed(), r.Gender, r.Guide.trimmed()});
    // The log text joins the trimmed values with blanks and ends with a blank.
    common::LogUserUpdate(actingUser, deptForm,
                          QStringLiteral("Add Refference; +") + r.MinValue.trimmed() + QLatin1Char(' ') +
                              r.MaxValue.trimmed() + QLatin1Char(' ') + r.NormalValue.trimmed() + QLatin1Char(' ') +
                              r.Units.trimmed() + QLatin1Char(' ') + r.Gender + QLatin1Char(' ') + r.Guide.trimmed() +
                              QLatin1Char(' '));
    tx.commit();
    return code;
}

db::Recordset NucReferences(const QString& ItemID) {
    // Ordered by NucCode, the key drawn when each reference was added.
    return db::open(
        QStringLiteral("SELECT NormalValue, Guide, Gender FROM tbNucBuild WHERE ItemID = ? ORDER BY NucCode"),
        {ItemID.trimmed()});
}
} // namespace editor

namespace editor {
db::Recordset FormFormats(const QString& RevenueID, const QString& Search) {
    // A null description is matched as '', so only the FormType can match it.
    const QString pattern = db::likePattern(Search.trimmed().toUpper(), db::LikeMatch::Contains);
    return db::open(QStringLiteral("SELECT RevenueID, FormType, FormDescription, "
                                   "CASE WHEN Active = '1' THEN 'Active' ELSE 'Inactive' END AS Status, Active "
                                   "FROM tbRadioFormFormats WHERE RevenueID = ? AND (UPPER(FormType) LIKE ? %1 OR "
                                   "UPPER(COALESCE(FormDescription, '')) LIKE ? %1) ORDER BY FormType")
                        .arg(QLatin1String(db::kLikeEscape)),
                    {RevenueID, pattern, pattern});
}

bool FormFormatExists(const QString& FormType) {
    // An exact match on FormType, looked up across every revenue.
    return !db::open(QStringLiteral("SELECT FormType FROM tbRadioFormFormats WHERE FormType = ?"), {FormType})
                .isEmpty();
}

void AddFormFormat(const QString& FormType, const QString& Description, const QString& RevenueID, bool active) {
    // Active is stored as '1' or '0', which FormFormats shows as Active or Inactive.
    db::execute(
        QStringLiteral(
            "INSERT INTO tbRadioFormFormats (FormType, FormDescription, Active, RevenueID) VALUES (?, ?, ?, ?)"),
        {FormType, Description, active ? QStringLiteral("1") : QStringLiteral("0"), RevenueID});
}

int UpdateFormFormat(const QString& FormType, const QString& Description, bool active) {
    return db::execute(
        QStringLiteral("UPDATE tbRadioFormFormats SET FormDescription = ?, Active = ? WHERE FormType = ?"),
        {Description, active ? QStringLiteral("1") : QStringLiteral("0"), FormType});
}

db::Recordset ExamFormFormat(const QString& ExamID, const QString& RevenueID) {
    // Only an exam with a non-empty FORMTYPE returns a row. The left join keeps that row with a
    // null description when no such format exists.
    return db::open(QStringLiteral("SELECT E.FORMTYPE, F.FormDescription FROM tbBillExamListing E "
                                   "LEFT OUTER JOIN tbRadioFormFormats F ON F.FormType = E.FORMTYPE "
                                   "WHERE E.ItemID = ? AND E.RevenueID = ? AND COALESCE(E.FORMTYPE, '') <> ''"),
                    {ExamID.trimmed(), RevenueID});
}

int SaveExamFormFormat(const QString& RevenueID, const QString& ExamID, const QString& FormType) {
    // The trimmed FormType is stored, so a blank one stores ''.
    return db::execute(QStringLiteral("UPDATE tbBillExamListing SET FORMTYPE = ? WHERE RevenueID = ? AND ItemID = ?"),
                       {FormType.trimmed(), RevenueID, ExamID.trimmed()});
}
} // namespace editor

namespace editor {
namespace {
// Lists FieldName1 to FieldName13, then Cell0 to Cell27, 41 columns. SaveMeasurementTable binds
// its values in this same order.
QString measurementColumns() {
    QStringList c;
    for (int i = 1; i <= 13; ++i) c << QStringLiteral("FieldName%1").arg(i);
    for (int i = 0; i < 28; ++i) c << QStringLiteral("Cell%1").arg(i);
    return c.join(QStringLiteral(", "));
}
} // namespace

std::optional<MeasurementTable> LoadMeasurementTable(const QString& RevenueID, const QString& Code) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT %1 FROM tbRadInterpretationTables WHERE Code = ? AND RevenueID = ?")
                     .arg(measurementColumns()),
                 {Code.trimmed(), RevenueID});
    if (r.isEmpty()) return std::nullopt;
    MeasurementTable t;
    // Texts[0] comes from FieldName1: the field columns are numbered from 1, the cells from 0.
    for (int i = 0; i < 13; ++i) t.Texts[i] = r.text(QStringLiteral("FieldName%1").arg(i + 1));
    for (int i = 0; i < 28; ++i) t.Cells[i] = r.text(QStringLiteral("Cell%1").arg(i));
    return t;
}

void SaveMeasurementTable(const QString& RevenueID, const QString& Code, const MeasurementTable& t) {
    // Code and RevenueID come first, then the texts, then the cells, matching the INSERT's column
    // order. placeholders makes one ? per value.
    QVariantList args{Code.trimmed(), RevenueID};
    for (const QString& s : t.Texts) args << s;
    for (const QString& s : t.Cells) args << s;
    db::Transaction tx(db::connection());
    // Deleting then inserting in one transaction replaces the table for this code and revenue,
    // whether or not one existed.
    db::execute(QStringLiteral("DELETE FROM tbRadInterpretationTables WHERE Code = ? AND RevenueID = ?"),
                {Code.trimmed(), RevenueID});
    db::execute(QStringLiteral("INSERT INTO tbRadInterpretationTables (Code, RevenueID, %1) VALUES (%2)")
                    .arg(measurementColumns(), db::placeholders(int(args.size()))),
                args);
    tx.commit();
}
} // namespace editor

namespace editor {
db::Recordset QuantitativeMeasurements() {
    // Every row, with no filter and no order.
    return db::open(QStringLiteral("SELECT ResultCaption, Val, Normal, ResultCaption2, Values2, Normal2 "
                                   "FROM tbResultQuantitativeMeasurements"));
}
} // namespace editor

namespace editor {
db::Recordset InterpretationSearch(const QString& RevenueID, const QString& Search, const QString& ExamID,
                                   const QString& RadioID, const QString& Gender) {
    const QString pattern = db::likePattern(Search.trimmed().toUpper(), db::LikeMatch::Contains);
    const QString exam = ExamID.trimmed(), radio = RadioID.trimmed(), sex = Gender.trimmed().toUpper();
    // Templates with a blank code are left out. The exam filter passes everything for an empty
    // exam id. Otherwise it passes templates with no exam, with that exam, or linked to it in
    // tbBuildInterpretExamCode; the radiologist filter works the same way. Only the first letter
    // of the upper-cased gender is bound: "female" gives 'F'. An empty gender or 'N' passes all;
    // otherwise only templates for '', 'N', null or that letter pass.
    return db::open(
        QStringLiteral("SELECT I.Description, I.code FROM tbRadInterpretations I "
                       "WHERE I.RevenueID = ? AND TRIM(COALESCE(I.code, '')) <> '' "
                       "AND (UPPER(COALESCE(I.Description, '')) LIKE ? %1 OR UPPER(I.code) LIKE ? %1) "
                       "AND (CAST(? AS VARCHAR(20)) = '' OR COALESCE(I.ExamCode, '') IN ('', ?) "
                       "     OR EXISTS (SELECT 1 FROM tbBuildInterpretExamCode L WHERE L.RevenueID = I.RevenueID "
                       "                AND L.InterpretCode = I.code AND L.ItemID = ?)) "
                       "AND (CAST(? AS VARCHAR(20)) = '' OR COALESCE(I.RadiologistID, '') IN ('', ?)) "
                       "AND (CAST(? AS VARCHAR(1)) IN ('', 'N') OR COALESCE(I.Sex, 'N') IN ('', 'N', ?)) "
                       "ORDER BY I.Description, I.code")
            .arg(QLatin1String(db::kLikeEscape)),
        {RevenueID, pattern, pattern, exam, exam, exam, radio, radio, sex.left(1), sex.left(1)});
}

db::Recordset SectionFilms(const QString& DeptForm, const QString& Search) {
    const QString pattern = db::likePattern(Search.trimmed().toUpper(), db::LikeMatch::Contains);
    // Films are limited to revenues whose Form equals the trimmed DeptForm, and are ordered by
    // code, then revenue.
    return db::open(
        QStringLiteral("SELECT F.revenue AS RevenueID, F.Code, F.Description, F.Used FROM tbBuildFilms F "
                       "WHERE F.revenue IN (SELECT R.RevenueID FROM tbVizivedurRevenues R WHERE R.Form = ?) "
                       "AND (UPPER(F.Code) LIKE ? %1 OR UPPER(COALESCE(F.Description, '')) LIKE ? %1) "
                       "ORDER BY F.Code, F.revenue")
            .arg(QLatin1String(db::kLikeEscape)),
        {DeptForm.trimmed(), pattern, pattern});
}

db::Recordset ResultFormatList() {
    // Ordered by Format, then Gtype.
    return db::open(QStringLiteral("SELECT Gtype, Format FROM tbRadioResultFormat ORDER BY Format, Gtype"));
}
} // namespace editor
