/*
 * Key-press filters take the typed character code and return either the code to let through or 0,
 * and the caller's handler decides what 0 means. Focus highlighting works through one event filter
 * per text box, which recolours the box when the focus changes. Grid sorting keeps its state on
 * the grid itself, in two dynamic properties holding the last sorted column and direction.
 * SortGridColumn reads them before sorting and rewrites them afterwards, together with the heading
 * markers.
 */
#include "modInputFilters.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QEvent>
#include <QLineEdit>

namespace common {

namespace {
// These are the names of the dynamic properties that carry each grid's sort state, so several
// grids sort independently of each other.
constexpr const char* kSortColumn = "GridSortColumn";
constexpr const char* kSortOrder = "GridSortOrder";

class FocusHighlighter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false lets the focus event go on to the box, so the highlight adds to its normal
    // focus handling.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (auto* box = qobject_cast<QLineEdit*>(o)) {
            if (e->type() == QEvent::FocusIn) HighlightField(box);
            else if (e->type() == QEvent::FocusOut) UnhighlightField(box);
        }
        return false;
    }
};
} // namespace

int UpperKeyAscii(int keyAscii) { return keyAscii >= 'a' && keyAscii <= 'z' ? keyAscii - 32 : keyAscii; }

QString Digits() { return QStringLiteral("1234567890"); }
QString Letters() { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }

QString UpperTrim(const QString& text) { return platform::Trim(text).toUpper(); }

bool IsAllLetters(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

int FilterKey(const QString& allowedChars, int& keyAscii) {
    // 97 to 122 are 'a' to 'z', lowered by 32 to 'A' to 'Z' before the comparison, so a set
    // written in upper case accepts both cases.
    if (keyAscii >= 97 && keyAscii <= 122) keyAscii -= 32;
    for (QChar c : allowedChars)
        if (platform::AnsiCode(c) == keyAscii) return keyAscii;
    // Backspace (8), Tab (9), Enter (13) and Escape (27) pass whatever set is given, so editing
    // and navigation keys keep working.
    if (keyAscii == 8 || keyAscii == 9 || keyAscii == 13 || keyAscii == 27) return keyAscii;
    return 0;
}

int FilterNameKey(const QString& text, int keyAscii) {
    if (platform::Trim(text).isEmpty()) return keyAscii == ',' || keyAscii == ' ' ? 0 : keyAscii;
    if (keyAscii == ',' && text.contains(QLatin1Char(','))) return 0;
    return keyAscii;
}

int IsKeyAllowed(int keyAscii, const QString& allowedChars, bool allowBackspace) {
    QString set = allowedChars.toUpper();
    if (allowBackspace) set += QChar(8);
    // Codes outside 1 to 255 have no single-byte character and are swallowed.
    if (keyAscii <= 0 || keyAscii > 255) return 0;
    const QChar key = platform::AnsiChar(keyAscii).toUpper();
    return set.contains(key) ? keyAscii : 0;
}

void SelectAllText(QLineEdit* box) { box->setSelection(0, box->text().size()); }
void HighlightField(QLineEdit* box) { ui::setBackColor(box, QColor(255, 255, 192)); }
void UnhighlightField(QLineEdit* box) { ui::setBackColor(box, QColor(255, 255, 255)); }

// The filter is parented to the box, so it is deleted together with the box.
void HighlightOnFocus(QLineEdit* box) { box->installEventFilter(new FocusHighlighter(box)); }

int GridSortColumn(const grid::FlexGrid& grid) {
    const QVariant v = grid.property(kSortColumn);
    return v.isValid() ? v.toInt() : -1;
}

void setGridSortColumn(grid::FlexGrid& grid, int col) { grid.setProperty(kSortColumn, col); }

int GridSortOrder(const grid::FlexGrid& grid) { return grid.property(kSortOrder).toInt(); }

void SortGridColumn(int col, grid::FlexGrid& grid) {
    // Painting is suspended instead of hiding the grid, so that the grid
    // keeps the focus while it sorts.
    grid.setRedraw(false);
    try {
        grid.setCol(col);
        grid.setColSel(col);
        grid.setRow(0);
        grid.setRowSel(0);
        // Example: a first click on column 3 finds no remembered column (-1) and sorts ascending
        // (1). A second click on 3 finds order 1 and sorts descending (2), and a third finds 2 and
        // goes back to 1. A click on another column always starts ascending.
        const int order = (col == GridSortColumn(grid) && GridSortOrder(grid) == 1) ? 2 : 1;
        grid.setProperty(kSortOrder, order);
        grid.Sort(order == 1 ? grid::flexSortGenericAscending : grid::flexSortGenericDescending);
        const int marked = GridSortColumn(grid);
        if (marked >= 0 && marked < grid.Cols()) {
            // Only a heading that carries a marker loses its first two
            // characters: a heading rewritten since the last sort stays whole.
            const QString h = grid.TextMatrix(0, marked);
            if (h.startsWith(QLatin1String("> ")) || h.startsWith(QLatin1String("< ")))
                grid.setTextMatrix(0, marked, h.mid(2));
        }
        setGridSortColumn(grid, col);
        grid.setTextMatrix(0, col,
                           (order == 1 ? QStringLiteral("> ") : QStringLiteral("< ")) + grid.TextMatrix(0, col));
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("There was a problem sorting the list. ") + QString::fromStdString(e.what()),
                   ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
    }
    // Painting resumes after a failure too, because the catch does not return.
    grid.setRedraw(true);
}

void SortFlexGridColumn(int col, grid::FlexGrid& grid) { SortGridColumn(col, grid); }

} // namespace common
