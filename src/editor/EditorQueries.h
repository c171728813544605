#pragma once
// The statements of the editing tools and the template maintenance, one named
// function each, so that no window holds SQL. Each runs on the session's
// connection and throws db::Error; windows run them through the guarded action.
#include <db/recordset.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace editor {

// ---- Result templates ------------------------------------------------------------------

// One template as the maintenance window edits it.
struct TemplateRow {
    QString Code, RevenueID, Description, SectionID, Interpretation, Normal, ExamCode, RadCode, Gender, Equipment;
    // Read only: names of the section, exam and radiologist.
    QString SectionName, ExamName, RadName;
};

// The department's templates whose code or description contains the search
// text (any letter case): columns Code, Description, Section, Classification,
// Exam. A doctor sees the templates of no radiologist and his own; anyone
// else (empty doctor code) sees them all. Ordered by code.
db::Recordset TemplateList(const QString& RevenueID, const QString& Search, const QString& DoctorID);
// True when the department holds a template with this code.
bool TemplateCodeExists(const QString& RevenueID, const QString& Code);
// The template with its section, exam and radiologist names; nullopt when none.
std::optional<TemplateRow> LoadTemplate(const QString& RevenueID, const QString& Code);
void InsertTemplate(const TemplateRow& t);
// Rows changed (0: no template has that code in the department).
int UpdateTemplate(const TemplateRow& t);
// Rows removed, exam links included.
int DeleteTemplate(const QString& RevenueID, const QString& Code);
// The exam links of a template: ItemID, Description.
db::Recordset TemplateExamLinks(const QString& RevenueID, const QString& Code);
// Adds the link unless it exists; false when it existed.
bool AddTemplateExamLink(const QString& RevenueID, const QString& Code, const QString& ExamID, const QString& ExamName);
int RemoveTemplateExamLink(const QString& RevenueID, const QString& Code, const QString& ExamID);
// The display name of a doctor (empty when unknown).
QString DoctorName(const QString& DoctorID);

// ---- Dictionary --------------------------------------------------------------------------

// True when the dictionary holds the word (letter case ignored).
bool DictionaryHasWord(const QString& word);
// The words whose sound code is `soundex`, in the order stored.
QStringList WordsWithSoundex(const QString& soundex);
// Stores the word in lower case with its sound code unless it is there;
// false when it was there already.
bool AddDictionaryWord(const QString& word);

// Progress of a dictionary load: called with the count so far; returns true
// to stop before the next word.
using LoadProgress = std::function<bool(int done, int added)>;
// Replaces the whole dictionary by the words, in one transaction: a failure
// or a stop asked by progress leaves the old dictionary whole. Returns the
// rows added, or -1 when stopped.
int RecreateDictionary(const QStringList& words, const LoadProgress& progress = {});
// Adds the words that are not in the dictionary yet (letter case ignored),
// one transaction. `exists` and `added` count the words read.
struct UpdateCounts {
    int read = 0, exists = 0, added = 0;
};
UpdateCounts UpdateDictionary(const QStringList& words, const LoadProgress& progress = {});

} // namespace editor

namespace editor {
// Saves a template (insert when isNew, else update) with its audit row
// ("SAVE NEW INTERPRETATION" / "SAVE EDITED INTERPRETATION" for the acting
// user and the department's form keyword) in one transaction. Returns the
// rows written: 0 when an update found no template of that code.
int SaveTemplate(const TemplateRow& t, bool isNew, const QString& actingUser, const QString& deptForm);
} // namespace editor

namespace editor {
// ---- Nuclear-medicine reference values ------------------------------------------------------
struct NucReference {
    QString ItemID, MinValue, MaxValue, NormalValue, Units, Gender, Guide;
};
// Stores a reference under the next free number (above every stored one)
// with its audit row, in one transaction. Returns its number.
qlonglong AddNucReference(const NucReference& r, const QString& actingUser, const QString& deptForm);
// The exam's references: NormalValue, Guide, Gender, in the order stored.
db::Recordset NucReferences(const QString& ItemID);
} // namespace editor

namespace editor {
// ---- Result form formats ---------------------------------------------------------------------
// The department's formats whose code or description contains the search
// text: RevenueID, FormType, FormDescription, Status, Active (by code).
db::Recordset FormFormats(const QString& RevenueID, const QString& Search);
// True when a format has this code (in any department).
bool FormFormatExists(const QString& FormType);
void AddFormFormat(const QString& FormType, const QString& Description, const QString& RevenueID, bool active);
// Changes the description and flag of every format with the code; rows changed.
int UpdateFormFormat(const QString& FormType, const QString& Description, bool active);
// The format of an exam of the department: FORMTYPE, FormDescription; no row
// when the exam has none.
db::Recordset ExamFormFormat(const QString& ExamID, const QString& RevenueID);
// Gives the exam the format (empty: none); rows changed (0: no such exam).
int SaveExamFormFormat(const QString& RevenueID, const QString& ExamID, const QString& FormType);
} // namespace editor

namespace editor {
// ---- Measurement tables of templates -----------------------------------------------------------
// Thirteen texts (two headings, four sub-headings, seven row labels) and 28
// cells, four to a row, in the order the template window shows them.
struct MeasurementTable {
    QString Texts[13];
    QString Cells[28];
};
// The table stored for the template code in the department; nullopt when none.
std::optional<MeasurementTable> LoadMeasurementTable(const QString& RevenueID, const QString& Code);
// Stores the table for the code, replacing any stored before, in one transaction.
void SaveMeasurementTable(const QString& RevenueID, const QString& Code, const MeasurementTable& t);
} // namespace editor

namespace editor {
// Every quantitative measurement row: ResultCaption, Val, Normal,
// ResultCaption2, Values2, Normal2.
db::Recordset QuantitativeMeasurements();
} // namespace editor

namespace editor {
// ---- Interpretation search --------------------------------------------------------------------
// The department's templates for the search dialog: Description, code. The
// search text is matched anywhere in the description or the code (any letter
// case); an exam, radiologist or sex given keeps the templates meant for it
// or for none in particular (an exam also through the template's exam links).
db::Recordset InterpretationSearch(const QString& RevenueID, const QString& Search, const QString& ExamID,
                                   const QString& RadioID, const QString& Gender);
} // namespace editor

namespace editor {
// ---- Films and result-format sections -----------------------------------------------------------
// The films of the sections with that form keyword ("XRAY", ...) whose code
// or name contains the search text: RevenueID, Code, Description, Used.
db::Recordset SectionFilms(const QString& DeptForm, const QString& Search);
// Every row of the result-format list, by its format text: Gtype, Format.
db::Recordset ResultFormatList();
} // namespace editor
