/*
 * Turns a report template into a Report, binds its parameter values into the data source and reads
 * the rows, then prints or writes PDF pages. compute() and spool() both go through eachRow(),
 * which converts each bind entry with boundValue() and hands the values to readRows() for the SQL
 * or procedure call. When a fill is set, the fill and the reading run inside one transaction.
 * Sub-reports are opened once, cached by upper-cased name, and take the parent's hospital texts.
 * Document and PagedDocument both print through printPages().
 */
#include "Report.h"

#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/os.h>
#include <platform/print/Printer.h>

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace report {

void DatabaseTable::SetLogOnInfo(const QString& server, const QString& database, const QString& user,
                                 const QString& password) {
    server_ = server;
    database_ = database;
    user_ = user;
    password_ = password;
}

// A linear, case-insensitive search where the first match wins: with fields {"ID","Name"}, "name"
// gives 1 and "code" gives -1.
int Rows::indexOf(const QString& field) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::shared_ptr<Report> Report::open(const QString& path) { return fromTemplate(ReportTemplate::load(path)); }

// Tables and parameters are appended in template order, so ParameterFields()[i] matches
// t.parameters[i], and setParameter(int) relies on that.
std::shared_ptr<Report> Report::fromTemplate(const ReportTemplate& t) {
    std::shared_ptr<Report> r(new Report());
    r->def_ = t;
    for (const TableDef& d : t.tables) r->tables_.append(DatabaseTable(d));
    for (const ParamDef& p : t.parameters) r->params_.append(ParameterField(p));
    r->hospitalName_ = t.hospitalName;
    r->hospitalAddress_ = t.hospitalAddress;
    return r;
}

ParameterField* Report::parameter(const QString& name) {
    // Only the requested name is trimmed, so " rate " finds a field named "Rate", but a stored
    // name with spaces around it never matches.
    const QString want = name.trimmed().toUpper();
    for (ParameterField& f : params_)
        if (f.Name().toUpper() == want) return &f;
    return nullptr;
}

void Report::setParameter(int index, const QVariant& value) {
    if (index < 0 || index >= params_.size())
        throw Error(QStringLiteral("Invalid parameter field index %1.").arg(index));
    // Replaces any earlier value without a type check; a wrong value only fails later, in
    // boundValue(), when rows are computed.
    params_[index].AddCurrentValue(value);
}

void Report::setParameter(const QString& name, const QVariant& value) {
    ParameterField* f = parameter(name);
    if (!f) throw Error(QStringLiteral("Invalid parameter field name %1.").arg(name));
    f->AddCurrentValue(value);
}

void Report::clearParameters() {
    for (ParameterField& f : params_) f.ClearCurrentValueAndRange();
}

std::shared_ptr<Report> Report::OpenSubreport(const QString& name) { return subreport(name, true); }

std::shared_ptr<Report> Report::subreport(const QString& name, bool mustExist) {
    // A sub-report is named by its file name, with or without ".rpt".
    QString held;
    // There is no break, so if the template lists a name twice the last match is kept. "Detail"
    // matches a held "DETAIL.RPT" through the ".rpt" form.
    for (const QString& n : def_.subreportNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0 || n.compare(name + ".rpt", Qt::CaseInsensitive) == 0) held = n;
    if (held.isEmpty()) throw Error(QStringLiteral("Invalid subreport name."));
    // The key is the template's own spelling upper-cased, so "detail" and "Detail.rpt" share one
    // cache entry.
    const QString key = held.toUpper();
    if (auto it = subreports_.find(key); it != subreports_.end()) return *it;
    // The sub-report's template sits beside its parent's; a customised
    // parent may use the standard sub-report of the folder above.
    const QFileInfo parent(def_.path);
    QString path = parent.dir().filePath(held);
    // The fallback applies only when nothing sits beside the parent and the parent's folder is
    // named "customised" in any case. For example, …/customised/a.rpt with sub x.rpt tries
    // …/customised/x.rpt, then …/x.rpt after cleanPath.
    if (!QFileInfo(path).isFile() && parent.dir().dirName().compare("customised", Qt::CaseInsensitive) == 0)
        path = QDir(parent.dir().filePath("..")).filePath(held);
    // A missing optional file returns null and caches nothing, so a later call looks on disk
    // again.
    if (!mustExist && !QFileInfo(path).isFile()) return nullptr;
    auto sub = Report::open(QDir::cleanPath(path));
    // The texts are copied once, when the sub-report is opened; a later setHospitalTexts() on the
    // parent does not reach a sub-report already cached.
    sub->hospitalName_ = hospitalName_;
    sub->hospitalAddress_ = hospitalAddress_;
    subreports_.insert(key, sub);
    return sub;
}

void Report::setHospitalTexts(const QString& name, const QString& address) {
    hospitalName_ = name;
    hospitalAddress_ = address;
}

QVariant Report::boundValue(const ParameterField& f, int dayOffset) const {
    if (!f.HasCurrentValue()) throw Error(QStringLiteral("The parameter field %1 has no value.").arg(f.Name()));
    const QVariant v = f.CurrentValue();
    const auto bad = [&](const char* kind) {
        return Error(QStringLiteral("The value \"%1\" of the parameter field %2 is not a %3.")
                         .arg(v.toString(), f.Name(), QLatin1String(kind)));
    };
    switch (f.type()) {
    case ParamType::Text:
        // A Text field given a date or date-time gets it formatted as text; any other value goes
        // through toString().
        if (v.typeId() == QMetaType::QDate) return platform::Format(v.toDate(), QStringLiteral("mm/dd/yyyy"));
        if (v.typeId() == QMetaType::QDateTime)
            return platform::Format(v.toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm:ss"));
        return v.toString();
    case ParamType::Number: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Non-string numerics pass straight through. A string is checked with platform::IsNumeric
        // and converted with CDbl rather than through QVariant's own conversion.
        if (ok && v.typeId() != QMetaType::QString) return d;
        if (!platform::IsNumeric(v.toString())) throw bad("number");
        return platform::CDbl(v.toString());
    }
    case ParamType::Date:
    case ParamType::DateTime: {
        QDateTime dt;
        // A plain date becomes midnight of that day before the offset is added.
        if (v.typeId() == QMetaType::QDate) dt = v.toDate().startOfDay();
        else if (v.typeId() == QMetaType::QDateTime) dt = v.toDateTime();
        else {
            try {
                dt = platform::CDate(v.toString());
            } catch (const platform::ConversionError&) {
                throw bad("date");
            }
        }
        // The offset is in days, so an offset of -1 gives the previous day; a Date field then
        // drops the time part.
        dt = dt.addDays(dayOffset);
        if (f.type() == ParamType::Date) return dt.date();
        return dt;
    }
    }
    // A field type outside the cases above returns its value unconverted.
    return v;
}

namespace {
QStringList readRows(const ReportTemplate& def_, const QVariantList& values,
                     const std::function<void(const QVariantList&)>& each);
} // namespace

// Runs the data source, handing each row in order to `each`; the source's fields.
QStringList Report::eachRow(const std::function<void(const QVariantList&)>& each) {
    // A template without a source yields no fields, and `each` is never called.
    if (def_.sourceKind == ReportTemplate::SourceKind::None) return {};
    // An entry is a name made of letters, digits, _ or @, optionally followed by + or - and a day
    // count. For example, "@from - 1" captures "@from", "-" and "1", giving offset -1.
    static const QRegularExpression bindRe(QStringLiteral("^([A-Za-z_@][A-Za-z0-9_@]*)\\s*(?:([+-])\\s*(\\d+))?$"));
    QVariantList values;
    for (const QString& b : def_.bind) {
        // A literal entry passes its text with the first and last characters dropped.
        if (isLiteralBind(b)) {
            values << b.mid(1, b.size() - 2);
            continue;
        }
        const QString name = optionalBindName(b);
        const auto m = bindRe.match(name);
        ParameterField* f = parameter(m.captured(1));
        // When optionalBindName() changed the entry, a field with no value contributes an empty
        // string instead of throwing.
        if (name != b && !f->HasCurrentValue()) {
            values << QString();
            continue;
        }
        // Without a sign, capture 3 is empty and toInt() gives 0, so the offset is 0.
        int offset = m.captured(3).toInt();
        if (m.captured(2) == QLatin1String("-")) offset = -offset;
        values << boundValue(*f, offset);
    }
    try {
        // The transaction opens before run() and commits only after every row has gone to `each`.
        // If reading throws, commit() is never reached.
        if (fill_.run) {
            db::Connection& c = db::connection();
            db::Transaction t(c, fill_.tables, db::Connection::workRowsWaitSeconds());
            fill_.run();
            const QStringList fields = readRows(def_, values, each);
            t.commit();
            return fields;
        }
        return readRows(def_, values, each);
    } catch (const db::Error& e) {
        // Another workstation's fill of these rows holds them (maybe stopped
        // midway): told within the bound in plain words, not after the
        // command's whole timeout in the database's own.
        if (fill_.run && e.kind() == db::Error::Conflict) throw FillRefused(QString::fromLatin1(kAnotherFillRuns));
        // Every other database error becomes an Error carrying the database's own description.
        throw Error(e.description());
    }
}

namespace {

// The rows of a template's data source with the bound values.
QStringList readRows(const ReportTemplate& def_, const QVariantList& values,
                     const std::function<void(const QVariantList&)>& each) {
    // SQL sources get the values as typed. Procedure arguments are strings, with dates in the same
    // mm/dd/yyyy form used for Text fields.
    if (def_.sourceKind == ReportTemplate::SourceKind::Sql) return db::forEachRow(def_.source, values, each);
    QStringList args;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::QDate) args << platform::Format(v.toDate(), QStringLiteral("mm/dd/yyyy"));
        else if (v.typeId() == QMetaType::QDateTime)
            args << platform::Format(v.toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm:ss"));
        else args << v.toString();
    }
    // A report procedure gives its statement, which is read forward
    // here: its rows go to the spool one by one, sorted by the database.
    return db::callEach(def_.source, args, each);
}

} // namespace

Rows Report::compute() {
    Rows out;
    // Every row is held in memory; spool() is the variant that keeps them out of it.
    out.fields = eachRow([&](const QVariantList& row) { out.rows.append(row); });
    return out;
}

void Report::spool(RowSpool& into) {
    into.fields = eachRow([&](const QVariantList& row) { into.append(row); });
    // finish() runs only when eachRow() returns normally, never after an exception.
    into.finish();
}

void Report::PrintOut(int copies) { paginate()->print(copies); }

// Any std::exception from the platform call becomes an Error naming the file.
void privateFile(const QString& file) {
    try {
        platform::os::makePrivateFile(file);
    } catch (const std::exception&) {
        throw Error(QStringLiteral("Cannot write the file %1.").arg(file));
    }
}

void Report::exportPdf(const QString& file) { paginate()->exportPdf(file); }

namespace {

// Prints `count` pages, `copies` times, drawing each through `paint`.
void printPages(const Document& d, int count, const std::function<void(QPainter&, int)>& paint, int copies) {
    auto& pr = platform::print::printer();
    pr.PaperSize = d.paperSize;
    pr.Orientation = d.orientation;
    // The printer gets one copy and the loops repeat the pages instead: 3 pages with copies 2 draw
    // 6 pages in one job. A copies value of 0 or less prints once.
    pr.Copies = 1;
    pr.DocumentName = d.title.isEmpty() ? QStringLiteral("Report") : d.title;
    try {
        bool first = true;
        for (int c = 0; c < qMax(1, copies); ++c) {
            for (int i = 0; i < count; ++i) {
                // A new page is started only between pages, so the job never opens with a blank
                // page.
                if (!first) pr.NewPage();
                first = false;
                paint(pr.painter(), i);
            }
        }
        pr.EndDoc();
    } catch (...) {
        // Any exception aborts the printer job and is rethrown unchanged.
        pr.KillDoc();
        throw;
    }
}

} // namespace

void Document::print(int copies) const {
    printPages(
        *this, pages.size(), [this](QPainter& p, int i) { paintPage(p, i); }, copies);
}

void PagedDocument::print(int copies) {
    // Paper, orientation and title come from the outline; each page is drawn only when the loop
    // reaches it.
    printPages(
        outline_, pageCount(), [this](QPainter& p, int i) { paintPage(p, i); }, copies);
}

void PagedDocument::exportPdf(const QString& file) {
    // The file is first created private, then QPdfWriter writes into it.
    privateFile(file);
    QPdfWriter w(file);
    w.setResolution(1200);
    w.setTitle(outline_.title);
    w.setCreator(QStringLiteral("Vizivedur"));
    // Twips divide by 1440 to give inches: 12240×15840 twips gives an 8.5×11 inch page.
    w.setPageSize(QPageSize(QSizeF(outline_.width / 1440.0, outline_.height / 1440.0), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&w)) throw Error(QStringLiteral("Cannot write the file %1.").arg(file));
    // Scaling makes painter units twips, the same units the print path uses, so paintPage() draws
    // identically in both.
    platform::print::scaleToTwips(p, w.resolution(), w.resolution());
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) w.newPage();
        paintPage(p, i);
    }
    p.end();
}

} // namespace report
