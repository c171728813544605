#pragma once
// RTF reader: RTF text into a QTextDocument.
//
// What it takes: font and colour tables, character formatting (bold, italic,
// underline, strike-through, size, font, colour, highlight, super/subscript),
// paragraphs (alignment, indents, spacing, line spacing, tab stops, page
// breaks), bulleted and numbered paragraphs (\pn and Word's \ls lists),
// tables (\trowd, \cellx, \intbl, \cell, \row, widths, alignment, borders,
// merged cells), pictures (\pict with PNG, JPEG, DIB and bitmaps; metafiles
// as placeholders of their size), Unicode (\u with \uc) and code-page
// escapes (\'hh, Windows-1252). Destinations that are not text ({\*...},
// headers, style sheets, field instructions) are skipped, and so is every
// control word the reader does not know: none ever shows as text. Malformed
// input (unbalanced braces, truncation) gives the text that could be read.
#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace richtext {

// True when the text starts, after blanks, with "{\rtf".
bool isRtf(QStringView text);
bool isRtf(const QByteArray& data);

// Replaces the whole document. Text that is not RTF is taken as plain text.
// A \par that ends the stream is the document's final paragraph mark and adds
// no empty paragraph.
void setRtf(QTextDocument* doc, const QString& rtf);
// The bytes of an RTF file (code page 1252; \bin data byte for byte).
void setRtf(QTextDocument* doc, const QByteArray& rtf);

// Inserts RTF at the cursor, replacing its selection, as the rich-text box
// streams RTF into a selection: a \par that ends the stream ends a paragraph
// there. The cursor is left after the inserted content. Text that is not RTF
// is inserted as plain text.
void insertRtf(QTextCursor& cursor, const QString& rtf);
// RTF bytes from a file or the clipboard (code page 1252).
void insertRtf(QTextCursor& cursor, const QByteArray& rtf);

} // namespace richtext
