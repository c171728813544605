/*
 * Shows the caret's printed page and 0-based line in two labels, recomputed on every SelChange of
 * the editor box. The lines per page are read from the workstation setting at each update, falling
 * back to the window's default.
 */
#include "PageLineCounter.h"

#include <platform/convert.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QLabel>

namespace editor {

PageLineCounter::PageLineCounter(richtext::RichTextBox* box, QLabel* lblPageNum, QLabel* lblLineBreaks,
                                 std::function<QString()> defaultLines)
    : QObject(box), box_(box), page_(lblPageNum), line_(lblLineBreaks), default_(std::move(defaultLines)) {
    connect(box, &richtext::RichTextBox::SelChange, this, &PageLineCounter::Update);
}

QString ResultWindowDefaultLines(const QString& revenueID) {
    return revenueID == QLatin1String("RI") || revenueID == QLatin1String("P4") ? QStringLiteral("36")
                                                                                : QStringLiteral("34");
}

int PageLineCounter::PageOfLine(int line, int linesPerPage) { return line / linesPerPage + 1; }

int PageLineCounter::LinesPerPage() {
    const QString stored = platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                                                QStringLiteral("TOTALLINEBREAKSPERPAGE"), default_());
    QString problem;
    int p = 0;
    try {
        p = platform::CInt(stored);
        // Zero or a negative count would make PageOfLine divide by zero or count backwards, so it
        // is rejected like an unreadable value.
        if (p < 1) problem = QStringLiteral("Division by zero");
    } catch (const platform::ConversionError& e) {
        problem = e.description();
    }
    if (problem.isEmpty()) return p;
    // Each distinct bad value is reported once; the same value stays quiet on later caret moves
    // until a different bad value is stored.
    if (reportedBad_ != stored) {
        reportedBad_ = stored;
        ui::MsgBox(problem + QStringLiteral(" (lines per page \"") + stored + QStringLiteral("\"; ") + default_() +
                       QStringLiteral(" is used)"),
                   ui::vbInformation, QLatin1String(ui::kMsgTitle));
    }
    return platform::CInt(default_());
}

void PageLineCounter::Update() {
    const int n = box_->GetLineFromChar(box_->SelStart());
    const int p = LinesPerPage();
    if (page_) page_->setText(QString::number(PageOfLine(n, p)));
    if (line_) line_->setText(QString::number(n));
}

} // namespace editor
