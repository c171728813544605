#pragma once
// The report engine: a report is a definition (ReportTemplate), a
// computation that yields plain rows in order (spool(), compute()), and
// renderers: paginate() lays the rows out once, keeping only where each page
// starts, and draws a page when it is asked for (the viewer, the printer, a
// PDF file); render() gives every page at once; .xlsx export.
//
// Paginating reads the rows twice from a spool (RowSpool.h): once to find
// the groups, once to measure the pages (so that group totals and "{Pages}"
// are right on the first page); a page drawn later reads only its own rows.
//
//   auto r = report::Report::open(path);           // throws report::Error
//   for (auto& t : r->Tables()) t.SetLogOnInfo(server, db, user, pass);
//   r->ParameterFields()[0].AddCurrentValue("3");
//   r->setHospitalTexts(name, address);
//   r->exportPdf(file);  r->PrintOut(2);
//
// Data comes from the session's one connection (db::connection()). A
// table's location and log-on are kept as set; on our single database they
// do not change where the rows come from.
//
// Threading: GUI thread only.
#include "ReportTemplate.h"
#include "RowSpool.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QImage>
#include <QRectF>
#include <QVariant>
#include <functional>
#include <memory>

class QPainter;

namespace report {

class ParameterField {
public:
    ParameterField() = default;
    explicit ParameterField(const ParamDef& def) : def_(def) {}
    QString Name() const { return def_.name; }
    ParamType type() const { return def_.type; }
    int ValueType() const { return static_cast<int>(def_.type); }
    bool HasCurrentValue() const { return has_; }
    QVariant CurrentValue() const { return value_; }
    // The field keeps the value as given; it is converted to the field's
    // type when the rows are computed.
    void AddCurrentValue(const QVariant& v) {
        value_ = v;
        has_ = true;
    }
    void SetCurrentValue(const QVariant& v) { AddCurrentValue(v); }
    void ClearCurrentValueAndRange() {
        value_ = QVariant();
        has_ = false;
    }

private:
    ParamDef def_;
    QVariant value_;
    bool has_ = false;
};

class DatabaseTable {
public:
    DatabaseTable() = default;
    explicit DatabaseTable(const TableDef& def) : Location(def.location), name_(def.name) {}
    QString Name() const { return name_; }
    QString Location; // "DATABASE.dbo.table"
    void SetLogOnInfo(const QString& server, const QString& database, const QString& user, const QString& password);
    QString LogOnServer() const { return server_; }
    QString LogOnDatabase() const { return database_; }
    QString LogOnUser() const { return user_; }

private:
    QString name_, server_, database_, user_, password_;
};

// The computed rows of a report: the data source's columns and values.
struct Rows {
    QStringList fields;
    QList<QVariantList> rows;
    int indexOf(const QString& field) const; // case-insensitive; -1 when absent
};

// One element drawn on a page, in twips from the page's top-left corner.
struct DrawOp {
    enum Kind { Text, Line, Box, Image } kind = Text;
    QRectF rect; // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    QString family;
    double points = 9;
    bool bold = false, italic = false, underline = false, border = false;
    int flags = 0; // Qt alignment and word-wrap flags
    int pen = 15;
    QImage image; // Image: drawn scaled into rect, keeping its proportions
};

struct Page {
    QList<DrawOp> ops;
    QString text() const; // the page's texts, one per line (tests, search)
};

// Draws one page's elements on a painter whose units are twips.
void paintOps(QPainter& p, const Page& page);

struct Document {
    int width = 0, height = 0; // twips
    QString title;
    QList<Page> pages;
    // Outermost group headers: their first text and the page (0-based) they start on.
    QList<QPair<QString, int>> groups;
    // Paints one page on a painter whose units are twips.
    void paintPage(QPainter& p, int index) const;
    int paperSize = 9, orientation = 1; // platform::print codes
    // Prints every page on the current printer without a dialog, `copies`
    // times. Throws platform::print::PrinterError when no printer is installed.
    void print(int copies = 1) const;
};

class Layout;
class Report;

// The fill of a report's work rows: `run` writes them (throws db::Error) in
// the tables named, which the fill keeps locked until the rows are read.
struct WorkRowsFill {
    QStringList tables;
    std::function<void()> run;
};

// A report laid out into pages that are drawn when asked for: memory stays
// flat in the number of rows. It keeps the report it came from; parameters
// changed after it was made count on pages drawn after the change.
class PagedDocument {
public:
    ~PagedDocument();
    // Size, title, paper and the group tree (no pages).
    const Document& outline() const { return outline_; }
    int pageCount() const;
    // One page (0-based); the last few drawn are kept.
    Page page(int index);
    void paintPage(QPainter& p, int index);
    // Prints every page on the current printer without a dialog, `copies`
    // times. Throws platform::print::PrinterError when no printer is installed.
    void print(int copies = 1);
    void exportPdf(const QString& file);

private:
    friend class Report;
    PagedDocument();
    Document outline_;
    std::shared_ptr<Report> report_;
    std::unique_ptr<RowSpool> rows_;
    std::unique_ptr<Layout> layout_;
    QList<QPair<int, Page>> recent_;
};

class Report : public std::enable_shared_from_this<Report> {
public:
    // Opens a template file; throws Error when it cannot be read or parsed.
    static std::shared_ptr<Report> open(const QString& path);
    static std::shared_ptr<Report> fromTemplate(const ReportTemplate& t);

    const ReportTemplate& definition() const { return def_; }
    QString FileName() const { return def_.path; }

    QList<DatabaseTable>& Tables() { return tables_; }
    QList<ParameterField>& ParameterFields() { return params_; }
    // Parameter field by bare name, compared upper-cased; nullptr when none.
    ParameterField* parameter(const QString& name);
    // Sets the i-th field (0-based) or the named field; throws Error when absent.
    void setParameter(int index, const QVariant& value);
    void setParameter(const QString& name, const QVariant& value);
    void clearParameters();

    // A sub-report placed in this report, opened once and kept; throws
    // Error("Invalid subreport name.") for a name the template does not hold.
    std::shared_ptr<Report> OpenSubreport(const QString& name);
    // The same, but null when it was never opened and its file is not there
    // (the layout leaves such a sub-report blank).
    std::shared_ptr<Report> subreport(const QString& name, bool mustExist);

    // The two report-level texts: hospital name and address.
    void setHospitalTexts(const QString& name, const QString& address);
    void setHospitalName(const QString& name) { hospitalName_ = name; }
    QString hospitalName() const { return hospitalName_; }
    QString hospitalAddress() const { return hospitalAddress_; }

    // Runs the data source with the current parameter values. Throws Error
    // when a bound parameter has no value or a value of the wrong type, or
    // when the database refuses the statement.
    Rows compute();
    // The same rows, written in order into a spool.
    void spool(RowSpool& into);
    // Computes and lays the report out; pages are drawn when asked for.
    std::unique_ptr<PagedDocument> paginate();
    // Computes and lays the report out into pages, all of them at once.
    Document render();

    // Prints on the current printer without a dialog, `copies` times.
    // Throws platform::print::PrinterError when no printer is installed.
    void PrintOut(int copies = 1);
    void exportPdf(const QString& file);
    void exportXlsx(const QString& file);

    // The value bound for a parameter, converted to its type (tests, SQL).
    QVariant boundValue(const ParameterField& f, int dayOffset = 0) const;

    // A report read from work rows that a fill writes under a key shared by
    // other jobs (the user's, the receipt's): each reading of the rows runs
    // the fill first, and the fill and the reading are one transaction that
    // keeps the other fills of its tables waiting, so the rows read are this
    // job's own, whatever other workstation fills them at once. The rows are
    // in the spool when the transaction ends: no lock outlives the reading
    // (the viewer, a dialog, never holds one).
    // A fill waits for another workstation's fill of the same tables (or
    // rows) no longer than db::Connection::workRowsWaitSeconds(), then gives
    // up with FillRefused (kAnotherFillRuns) and nothing of it is written.
    void fillFirst(WorkRowsFill fill) { fill_ = std::move(fill); }
    static constexpr const char* kAnotherFillRuns =
        "Another workstation is preparing the same report just now. Please try again in a moment.";

private:
    Report() = default;
    QStringList eachRow(const std::function<void(const QVariantList&)>& each);
    ReportTemplate def_;
    QList<DatabaseTable> tables_;
    QList<ParameterField> params_;
    QHash<QString, std::shared_ptr<Report>> subreports_; // upper-cased name
    QString hospitalName_, hospitalAddress_;
    WorkRowsFill fill_;
    friend class Layout;
};

// Creates an export's file empty and private to the user (0600) before it
// is written (the one rule for files of patient data, platform/os.h).
// Throws Error.
void privateFile(const QString& file);

} // namespace report
