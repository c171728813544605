// Export of a report's rows to an .xlsx workbook (libxlsxwriter): one sheet,
// a bold heading row with the column names, then one row per data row.
// Numbers are written as numbers and dates as dates; everything else as text.
//
// Memory stays flat in the number of rows: the rows go through a spool
// (RowSpool.h) and the workbook is written in the library's constant-memory
// mode, each row to a temporary file as soon as it is complete, texts inline
// in their cells (a table of shared texts would hold every distinct one).
#include "Report.h"

#include <db/recordset.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

namespace report {

namespace {

// A date or date-and-time value, from either backend's representation.
bool asDateTime(const QVariant& v, QDateTime* out) {
    if (v.typeId() == QMetaType::QDateTime) {
        *out = v.toDateTime();
        return out->isValid();
    }
    if (v.typeId() == QMetaType::QDate) {
        *out = v.toDate().startOfDay();
        return out->isValid();
    }
    if (v.typeId() != QMetaType::QString) return false;
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    const QString s = v.toString();
    if (!iso.match(s).hasMatch()) return false;
    *out = s.size() == 10 ? QDate::fromString(s, Qt::ISODate).startOfDay()
                          : QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return out->isValid();
}

QByteArray sheetName(const QString& title) {
    QString s = title;
    s.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\']")), QStringLiteral(" "));
    s = s.simplified().left(31);
    return (s.isEmpty() ? QStringLiteral("Report") : s).toUtf8();
}

} // namespace

void Report::exportXlsx(const QString& file) {
    RowSpool rows;
    spool(rows);
    QList<int> cols;
    QStringList names;
    if (def_.exportColumns.isEmpty()) {
        for (int i = 0; i < rows.fields.size(); ++i) {
            cols << i;
            names << rows.fields[i];
        }
    } else {
        for (const QString& c : def_.exportColumns) {
            const int k = rows.indexOf(c);
            if (k < 0) throw Error(QStringLiteral("The field %1 is not in the data of %2.").arg(c, def_.path));
            cols << k;
            names << c;
        }
    }

    privateFile(file);
    const QByteArray path = QFileInfo(file).absoluteFilePath().toUtf8();
    QByteArray tmpdir = QDir::tempPath().toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
    if (!wb) throw Error(QStringLiteral("Cannot write the file %1.").arg(file));
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(def_.title).constData());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "mm/dd/yyyy hh:mm:ss");
    lxw_format* dayFmt = workbook_add_format(wb);
    format_set_num_format(dayFmt, "mm/dd/yyyy");

    for (int c = 0; c < names.size(); ++c) {
        worksheet_write_string(ws, 0, lxw_col_t(c), names[c].toUtf8().constData(), bold);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 16, nullptr);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows.row(r);
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = row.value(cols[c]);
            const lxw_row_t xr = lxw_row_t(r + 1);
            const lxw_col_t xc = lxw_col_t(c);
            QDateTime dt;
            if (v.isNull()) continue;
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float: worksheet_write_number(ws, xr, xc, v.toDouble(), nullptr); continue;
            default: break;
            }
            if (asDateTime(v, &dt)) {
                lxw_datetime x{dt.date().year(), dt.date().month(),  dt.date().day(),
                               dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                const bool dayOnly = dt.time() == QTime(0, 0);
                worksheet_write_datetime(ws, xr, xc, &x, dayOnly ? dayFmt : dateFmt);
                continue;
            }
            // A cell holds at most 32,767 characters.
            worksheet_write_string(ws, xr, xc, db::Recordset::textOf(v).left(32767).toUtf8().constData(), nullptr);
        }
    }
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw Error(QStringLiteral("Cannot write the file %1: %2").arg(file, QString::fromUtf8(lxw_strerror(err))));
}

} // namespace report
