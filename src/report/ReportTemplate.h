#pragma once
// The report definition as read from a template file (format: Reports/README.md).
// Parsing only; no database, no painting.
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace report {

// Report-engine failures: a template that does not parse, an unknown
// sub-report, a parameter value of the wrong type, a failed data source.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

// A report's fill of work rows that another workstation's fill held beyond
// the bound (Report::kAnotherFillRuns): told to the user, never swallowed.
class FillRefused : public Error {
public:
    using Error::Error;
};

// Parameter value types, with the engine's codes (10 date, 16 date and time).
enum class ParamType : int { Number = 7, Date = 10, Text = 12, DateTime = 16 };

struct ParamDef {
    QString name;
    ParamType type = ParamType::Text;
};

// One drawn element of a section. Coordinates in twips from the section's
// top-left corner.
struct Item {
    enum Kind { Text, Line, Box, Subreport, Picture } kind = Text;
    int x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (w, h)
    QString content; // text with {placeholders}; sub-report name; picture source
    QString font; // empty: the template's font
    double size = 0; // points; 0: the template's size
    bool bold = false, italic = false, underline = false, wrap = false, border = false;
    Qt::Alignment align = Qt::AlignLeft;
    int penWidth = 15; // twips (lines and boxes)
    QString when, unless; // a placeholder: the text prints only when it expands to
        // something (when=) or to nothing (unless=)
};

struct Section {
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter } kind;
    int group = -1; // group level (0 = outermost) for group sections
    int height = 0; // twips; wrapped texts and sub-reports may make it taller
    QList<Item> items;
};

struct Group {
    QStringList by; // field names compared, upper-cased, row to row
};

struct Formula {
    QString name;
    QString expression;
};

struct TableDef {
    QString name; // table name as the data source uses it
    QString location; // "DATABASE.dbo.table"
};

struct ReportTemplate {
    QString path;
    QString title;
    QString hospitalName, hospitalAddress; // defaults of the two report texts
    int paperSize = 9; // platform::print::PaperSize
    int orientation = 1;
    int marginLeft = 720, marginTop = 720, marginRight = 720, marginBottom = 720;
    QString font = QStringLiteral("Arial");
    double fontSize = 9;

    enum class SourceKind { None, Sql, Procedure } sourceKind = SourceKind::None;
    QString source; // SQL text with ? or the procedure name
    QStringList bind; // one entry per ? / argument: a parameter name, optionally "+N" days,
        // a fixed text in apostrophes ('DAY'), or an optional field ("Name?")
    QList<TableDef> tables;
    QList<ParamDef> parameters;
    QList<Formula> formulas;
    QStringList exportColumns; // .xlsx columns; empty: every source column

    QList<Group> groups;
    QList<Section> sections;

    // Names of sub-reports placed in any section, in order of appearance.
    QStringList subreportNames() const;
    const Section* section(Section::Kind kind, int group = -1) const;

    static ReportTemplate parse(const QString& text, const QString& path = {});
    static ReportTemplate load(const QString& path); // throws Error
};

// A bind entry that is a fixed text in apostrophes ('DAY') rather than a parameter name.
bool isLiteralBind(const QString& entry);
// An optional bind entry ends in "?" ("CompanyID?"): a field given no value
// binds the empty text. Returns the entry without the mark (unchanged when
// it has none).
QString optionalBindName(const QString& entry);

} // namespace report
