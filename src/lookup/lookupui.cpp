/*
 * Small stateless helpers: a colour scheme read from stored settings on every call, recordset
 * binding through the common grid binder, data-row checks and upper-case typing.
 */
#include "lookupui.h"

#include <common/gridbind.h>
#include <platform/colors.h>
#include <platform/convert.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <session/session.h>

#include <QWidget>

namespace lookup {

void ApplyColorScheme(QWidget* window, QWidget* band, QWidget* title) {
    if (!session().DeptSetup.ColorScheme) return;
    auto colour = [](const char* key, const QColor& fallback) {
        const QString v = platform::GetSetting(QStringLiteral("QuorraColor"), QStringLiteral("FormColor"),
                                               QString::fromLatin1(key), QString::number(platform::OleValue(fallback)));
        bool ok = false;
        // A stored value that does not parse as an integer, such as "abc", falls back to the
        // widget's current colour; a negative number is read by OleColor as a system colour.
        const qint32 n = v.trimmed().toInt(&ok);
        return ok ? platform::OleColor(n) : fallback;
    };
    if (window) ui::setBackColor(window, colour("BackColor", ui::BackColor(window)));
    if (band) ui::setBackColor(band, colour("BandColor", ui::BackColor(band)));
    if (title) ui::setForeColor(title, colour("OtherColor", ui::ForeColor(title)));
}

void Bind(grid::FlexGrid& grid, const db::Recordset& rs) { common::BindRecordset(grid, rs); }

int DataRows(const grid::FlexGrid& grid) { return grid.Rows() - grid.FixedRows(); }

// False on an empty grid even when Row points at a fixed row; for example, Rows 1 and FixedRows 1
// give no data rows.
bool OnDataRow(const grid::FlexGrid& grid) { return DataRows(grid) > 0 && grid.Row() >= grid.FixedRows(); }

void UpperCaseTyping(QWidget* box) {
    ui::onKeyPress(box, [](int& k) {
        const QChar c = platform::AnsiChar(k);
        const QChar u = c.toUpper();
        // Only characters whose capital still fits below 256 are replaced, so a character whose
        // capital lies outside that range is kept as typed.
        if (u != c && u.unicode() < 256) k = platform::AnsiCode(u);
    });
}

} // namespace lookup
