#pragma once
// The page-line counter of an editor: after every move of the caret it shows
// on which printed page (lblPageNum) and on which displayed line
// (lblLineBreaks, counted from 0) the caret stands, from the workstation's
// lines per page ("QUORRAVIZIVEDUR"\"RESULTENTRY"\"TOTALLINEBREAKSPERPAGE").
//
// Page k holds the line indexes (k-1)*P .. k*P-1. A stored value that is not
// a whole number from 1 to 32767 is reported once (information icon) and the
// window's default is used instead, so the editor stays usable.
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
namespace richtext {
class RichTextBox;
}

namespace editor {

class PageLineCounter : public QObject {
    Q_OBJECT
public:
    // `defaultLines`: the window's default ("34", "36" or "43"), asked at each count.
    PageLineCounter(richtext::RichTextBox* box, QLabel* lblPageNum, QLabel* lblLineBreaks,
                    std::function<QString()> defaultLines);
    // Recomputes both labels from the caret (the SelChange handler).
    void Update();
    // The page of a 0-based line index for P lines per page.
    static int PageOfLine(int line, int linesPerPage);
    int LinesPerPage();

private:
    richtext::RichTextBox* box_;
    QLabel *page_, *line_;
    std::function<QString()> default_;
    QString reportedBad_; // the stored value already reported
};

// The default lines per page of the result window for a request's section.
QString ResultWindowDefaultLines(const QString& revenueID);

} // namespace editor
