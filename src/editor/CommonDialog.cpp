/*
 * Shows the editing tools' file, font and colour dialogs through Qt, unless a process-wide answer
 * function is installed for that kind of dialog. In that case the installed function's result is
 * returned and no dialog appears. Otherwise Qt's result is converted: an empty file name, or a
 * cancelled font or colour dialog, becomes nullopt.
 */
#include "CommonDialog.h"

#include <platform/processstate.h>

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace editor {

namespace {
// One answer per dialog kind, held once for the whole process. An empty function means the Qt
// dialog is shown.
struct Answers {
    std::function<std::optional<QString>(const FileDialogRequest&)> open, save;
    std::function<std::optional<FontChoice>()> font;
    std::function<std::optional<int>()> color;
};
Answers& answers() { return platform::processWide<Answers>(); }

// "Name(*.a,*.b)|*.a;*.b|..." -> "Name(*.a,*.b) (*.a *.b);;..."
QString qtFilter(const QString& filter) {
    // Items pair up as name, then pattern. The i + 1 bound drops a trailing name that has no
    // pattern. An empty filter splits into one empty item, which gives an empty Qt filter.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}
// Qt returns an empty name when the user cancels, and that becomes nullopt.
std::optional<QString> nonEmpty(const QString& s) {
    if (s.isEmpty()) return std::nullopt;
    return s;
}
} // namespace

std::optional<QString> ShowOpen(QWidget* parent, const FileDialogRequest& ask) {
    if (answers().open) return answers().open(ask);
    return nonEmpty(QFileDialog::getOpenFileName(parent, ask.title, ask.fileName, qtFilter(ask.filter)));
}

std::optional<QString> ShowSave(QWidget* parent, const FileDialogRequest& ask) {
    if (answers().save) return answers().save(ask);
    return nonEmpty(QFileDialog::getSaveFileName(parent, ask.title, ask.fileName, qtFilter(ask.filter)));
}

std::optional<FontChoice> ShowFont(QWidget* parent) {
    if (answers().font) return answers().font();
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, parent);
    // ok is false when the user cancelled the dialog.
    if (!ok) return std::nullopt;
    FontChoice c;
    c.name = f.family();
    c.size = float(f.pointSizeF());
    c.bold = f.bold();
    c.italic = f.italic();
    c.underline = f.underline();
    c.strikethru = f.strikeOut();
    return c;
}

std::optional<int> ShowColor(QWidget* parent) {
    if (answers().color) return answers().color();
    const QColor c = QColorDialog::getColor(Qt::black, parent);
    if (!c.isValid()) return std::nullopt;
    // Red goes in the low byte, green in the next, blue in the third: red 255, green 128, blue 0
    // gives 255 + 32768 = 33023.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void setOpenAnswer(std::function<std::optional<QString>(const FileDialogRequest&)> f) { answers().open = std::move(f); }
void setSaveAnswer(std::function<std::optional<QString>(const FileDialogRequest&)> f) { answers().save = std::move(f); }
void setFontAnswer(std::function<std::optional<FontChoice>()> f) { answers().font = std::move(f); }
void setColorAnswer(std::function<std::optional<int>()> f) { answers().color = std::move(f); }

} // namespace editor
