#pragma once
// RTF writer: a QTextDocument (or the selected part of one) as RTF, in the
// shape the rich-text box wrote: font and colour tables, "\pard" paragraphs
// ending in "\par", characters above 127 as \'hh (Windows-1252) or \uN?, and
// tables as "\trowd ... \cellx ... \intbl ... \cell ... \row". The euro sign
// is written "\'80". Pictures are written back as they were read (metafiles
// with their data); other images as PNG.
#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace richtext {

QString toRtf(const QTextDocument* doc);

// The cursor's selection as an RTF document. A selection that does not end
// with a paragraph end gives no final \par, so that inserting it again adds
// no paragraph.
QString selectionToRtf(const QTextCursor& cursor);

// Text as RTF text: "\", "{" and "}" escaped, a tab as "\tab ", characters
// above 127 as \'hh or \uN?. For RTF built by hand around values (names,
// addresses, dates) that may hold any character.
QString escapeText(QStringView text);

} // namespace richtext
