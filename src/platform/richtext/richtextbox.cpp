/*
 * RichTextBox is a QTextEdit with a rich-text-box style interface: whole text and RTF, selection
 * start, length and text, selection formatting, search, line lookup, file load and save, pictures
 * and page formatting. Getters for selection formatting return an optional that is empty when the
 * selected text or paragraphs disagree. RTF goes through toRtf, setRtf, insertRtf and
 * selectionToRtf, and measures cross between twips and Qt units via kTwipsPerPixel and twips().
 * Events come out as KeyPress (whose code a handler may change), Click, MouseMove in twips, and
 * SelChange only when the selection really moved. The clipboard carries RTF alongside plain text
 * and HTML.
 */
#include "richtextbox.h"

#include "rtfpicture.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <platform/convert.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <cmath>

namespace richtext {
namespace {

// 360 twips in Qt units, added to the left margin when a plain paragraph becomes a bullet and
// taken off again when it stops being one.
constexpr double kBulletIndentPx = 360 / kTwipsPerPixel; // text offset given to a new bullet

// CRLF is replaced before lone CR, so "\r\n" becomes one break and not two.
QString plainBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

// The plain text of a stretch of the document, one character per position.
QString plainOf(QString text) {
    // The paragraph separator U+2029, the line separator U+2028 and U+FDD0/U+FDD1 each become one
    // "\n", so the string keeps exactly one character per document position; e.g. "ab" plus a
    // paragraph end gives "ab\n", three characters.
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x2029:
        case 0x2028:
        case 0xFDD0:
        case 0xFDD1: c = QChar(u'\n'); break;
        default: break;
        }
    }
    return text;
}

bool isBold(const QTextCharFormat& f, const QFont& def) {
    // A weight at or above DemiBold counts as bold; with no weight in the format, the document's
    // default font decides.
    return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : def.bold();
}

QString familyOf(const QTextCharFormat& f, const QFont& def) {
    // The first family listed wins; a format naming none falls back to the default font's family.
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList fams = f.fontFamilies().toStringList();
        if (!fams.isEmpty()) return fams.first();
    }
    return def.family();
}

float sizeOf(const QTextCharFormat& f, const QFont& def) {
    if (f.hasProperty(QTextFormat::FontPointSize)) return float(f.fontPointSize());
    // The format's point size, else the default font's; 12 when the default font reports no point
    // size (pointSizeF() not above 0).
    return float(def.pointSizeF() > 0 ? def.pointSizeF() : 12.0);
}

// Packs the colour as 0xBBGGRR, red in the low byte: pure red gives 255, pure blue 0xFF0000.
// setSelColor unpacks the same layout.
int bgrOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// First-line offset of a paragraph in twips (negative: hanging).
int firstLineOffset(const QTextBlock& b) {
    const QTextBlockFormat bf = b.blockFormat();
    // A list paragraph keeps its offset in the BulletHang property, -360 (a 360-twip hang) when
    // the property is unset; any other paragraph uses its text indent, in twips.
    if (b.textList()) return bf.hasProperty(prop::BulletHang) ? bf.intProperty(prop::BulletHang) : -360;
    return twips(bf.textIndent());
}

// List paragraphs store the offset in BulletHang with the text indent forced to 0; others store it
// as the text indent, converted from twips by kTwipsPerPixel.
void setFirstLineOffset(QTextBlockFormat& bf, bool inList, int twipsOffset) {
    if (inList) {
        bf.setProperty(prop::BulletHang, twipsOffset);
        bf.setTextIndent(0);
    } else {
        bf.setTextIndent(twipsOffset / kTwipsPerPixel);
    }
}

// Only disc, circle and square lists count as bullets; numbered styles return false, as does a
// paragraph in no list.
bool isBullet(const QTextList* l) {
    if (!l) return false;
    const auto s = l->format().style();
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare;
}

// A UTF-8 byte order mark decides at once. Otherwise the bytes are tried as UTF-8, and if any
// sequence is invalid every byte is mapped one for one through platform::AnsiChar, so one stray
// byte makes the whole file read as ANSI.
QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QString plain;
    plain.reserve(bytes.size());
    for (char ch : bytes) plain.append(platform::AnsiChar(uchar(ch)));
    return plain;
}

} // namespace

// Tabs every 720 twips; mouse tracking on the viewport lets MouseMove fire with no button held.
// Cursor and selection signals both feed selectionChangedCheck, which drops repeats.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabStopDistance(720 / kTwipsPerPixel);
    viewport()->setMouseTracking(true);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selectionChangedCheck);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selectionChangedCheck);
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::selectionChangedCheck() {
    const QTextCursor c = textCursor();
    // One move can raise both signals; SelChange goes out only when the anchor or position differs
    // from the pair last seen.
    if (c.anchor() == lastAnchor_ && c.position() == lastPosition_) return;
    lastAnchor_ = c.anchor();
    lastPosition_ = c.position();
    emit SelChange();
}

// ---- whole content ----------------------------------------------------------

QString RichTextBox::Text() const { return document()->toPlainText(); }

void RichTextBox::setText(const QString& text) {
    setPlainText(plainBreaks(text));
    // The cursor goes to position 0 with no selection after the new text.
    setTextCursor(QTextCursor(document()));
}

QString RichTextBox::TextRTF() const { return toRtf(document()); }

void RichTextBox::setTextRTF(const QString& rtf) {
    QTextDocument* d = document();
    const bool undo = d->isUndoRedoEnabled();
    // Undo is switched off while the document is replaced, so the load is not an undoable step,
    // and is then restored to what it was.
    d->setUndoRedoEnabled(false);
    setRtf(d, rtf);
    d->setUndoRedoEnabled(undo);
    setTextCursor(QTextCursor(d));
}

// characterCount includes the final paragraph end that cannot be selected; an empty document
// counts 1, giving length 0.
int RichTextBox::TextLength() const { return std::max(0, document()->characterCount() - 1); }

// ---- selection --------------------------------------------------------------

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }

void RichTextBox::setSelStart(int start) {
    QTextCursor c = textCursor();
    // Clamped to 0..TextLength(); setting the position also drops any selection.
    c.setPosition(std::clamp(start, 0, TextLength()));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

// The selection is rebuilt from its current start: a negative length counts as 0 and the end is
// clamped to the text, e.g. start 5, length 100 in a 20-character text selects 5 to 20.
void RichTextBox::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(length, 0), 0, TextLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const { return plainOf(textCursor().selectedText()); }

void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    QTextCharFormat f = currentCharFormat();
    // With a selection the format comes from its first character; charFormat at a position
    // describes the character before it, hence start + 1. The new text thus looks like what it
    // replaces.
    if (c.hasSelection()) {
        QTextCursor first(document());
        first.setPosition(c.selectionStart() + 1);
        f = first.charFormat();
    }
    if (f.isImageFormat()) { // next to a picture: its character formatting, not the picture
        for (int p : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                      int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality), int(prop::PictKind),
                      int(prop::PictData), int(prop::PictExtX), int(prop::PictExtY), int(prop::PictMapMode)})
            f.clearProperty(p);
    }
    // Removal and insertion in one edit block undo as one step.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(plainBreaks(text), f);
    c.endEditBlock();
    setTextCursor(c);
}

QString RichTextBox::SelRTF() const { return selectionToRtf(textCursor()); }

void RichTextBox::setSelRTF(const QString& rtf) {
    QTextCursor c = textCursor();
    insertRtf(c, rtf);
    // The cursor that insertRtf moved becomes the widget's cursor.
    setTextCursor(c);
}

// ---- selection formatting ---------------------------------------------------

template <typename T, typename Get> std::optional<T> RichTextBox::charAttribute(Get get) const {
    const QTextCursor c = textCursor();
    // With no selection, the answer is the format that typing would use.
    if (!c.hasSelection()) return get(currentCharFormat());
    const int a = c.selectionStart(), b = c.selectionEnd();
    std::optional<T> v;
    // Every fragment overlapping the range start..end is compared; the first value that differs
    // gives nullopt. E.g. "ab" selected with only "a" bold makes SelBold() return nullopt.
    for (QTextBlock blk = document()->findBlock(a); blk.isValid() && blk.position() < b; blk = blk.next()) {
        for (auto it = blk.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.position() + f.length() <= a || f.position() >= b) continue;
            const T x = get(f.charFormat());
            if (!v) v = x;
            else if (!(*v == x)) return std::nullopt;
        }
    }
    if (!v) return get(c.charFormat()); // only paragraph ends selected
    return v;
}

template <typename T, typename Get> std::optional<T> RichTextBox::blockAttribute(Get get) const {
    const QTextCursor c = textCursor();
    // The last paragraph counted is the one holding the character before selectionEnd(), so a
    // selection ending just after a paragraph end leaves the next paragraph out; with no selection
    // only the cursor's paragraph counts.
    const int a = c.selectionStart(), b = std::max(c.selectionStart(), c.selectionEnd() - 1);
    std::optional<T> v;
    for (QTextBlock blk = document()->findBlock(a); blk.isValid() && blk.position() <= b; blk = blk.next()) {
        const T x = get(blk);
        if (!v) v = x;
        else if (!(*v == x)) return std::nullopt;
    }
    return v;
}

// Merges into the selection, or into the format of the next typed text when nothing is selected;
// only the properties set in f change.
void RichTextBox::mergeFormat(const QTextCharFormat& f) { mergeCurrentCharFormat(f); }

std::optional<QString> RichTextBox::SelFontName() const {
    const QFont def = document()->defaultFont();
    return charAttribute<QString>([&](const QTextCharFormat& f) { return familyOf(f, def); });
}

void RichTextBox::setSelFontName(const QString& name) {
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeFormat(f);
}

std::optional<float> RichTextBox::SelFontSize() const {
    const QFont def = document()->defaultFont();
    return charAttribute<float>([&](const QTextCharFormat& f) { return sizeOf(f, def); });
}

void RichTextBox::setSelFontSize(float points) {
    // Written as !(points > 0) so that zero, negative sizes and NaN are all ignored.
    if (!(points > 0)) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

std::optional<bool> RichTextBox::SelBold() const {
    const QFont def = document()->defaultFont();
    return charAttribute<bool>([&](const QTextCharFormat& f) { return isBold(f, def); });
}

void RichTextBox::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const {
    return charAttribute<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return charAttribute<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

std::optional<bool> RichTextBox::SelStrikeThru() const {
    return charAttribute<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on) {
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeFormat(f);
}

std::optional<int> RichTextBox::SelColor() const {
    return charAttribute<int>([](const QTextCharFormat& f) {
        // A format without a foreground brush reports 0, the packed value of black.
        return f.foreground().style() != Qt::NoBrush ? bgrOf(f.foreground().color()) : 0;
    });
}

void RichTextBox::setSelColor(int bgr) {
    QTextCharFormat f;
    f.setForeground(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    mergeFormat(f);
}

std::optional<int> RichTextBox::SelAlignment() const {
    return blockAttribute<int>([](const QTextBlock& b) {
        // Center is tested before justify and right; left, leading or no horizontal bits all give
        // rtfLeft.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) return int(rtfCenter);
        if (a & Qt::AlignJustify) return int(rtfJustify);
        if (a & (Qt::AlignRight | Qt::AlignTrailing)) return int(rtfRight);
        return int(rtfLeft);
    });
}

void RichTextBox::setSelAlignment(int alignment) {
    QTextBlockFormat f;
    switch (alignment) {
    case rtfRight: f.setAlignment(Qt::AlignRight); break;
    case rtfCenter: f.setAlignment(Qt::AlignHCenter); break;
    case rtfJustify: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft); break;
    }
    // The temporary copy of the widget's cursor edits the same document, so every paragraph the
    // selection touches is changed.
    textCursor().mergeBlockFormat(f);
}

std::optional<bool> RichTextBox::SelBullet() const {
    return blockAttribute<bool>([](const QTextBlock& b) { return isBullet(b.textList()); });
}

// Works on each paragraph from the selection's start to the one holding its last character, all in
// one edit block so one undo reverts it.
void RichTextBox::setSelBullet(bool on) {
    QTextCursor c = textCursor();
    const int a = c.selectionStart(), z = std::max(c.selectionStart(), c.selectionEnd() - 1);
    c.beginEditBlock();
    QTextList* list = nullptr;
    for (QTextBlock b = document()->findBlock(a); b.isValid() && b.position() <= z; b = b.next()) {
        QTextCursor bc(b);
        QTextBlockFormat bf = b.blockFormat();
        QTextList* current = b.textList();
        if (on) {
            // A paragraph already in a bullet list stays as it is, and its list is reused for the
            // following paragraphs, so the selection ends in one list.
            if (isBullet(current)) {
                list = current;
                continue;
            }
            if (current) current->remove(b); // a numbered paragraph keeps its indent
            // Re-read after the paragraph has left its numbered list, so the format written back
            // is the current one.
            bf = b.blockFormat();
            if (!current) bf.setLeftMargin(bf.leftMargin() + kBulletIndentPx);
            setFirstLineOffset(bf, true, -360);
            bc.setBlockFormat(bf);
            // Later paragraphs join the list found or made for an earlier one; the first paragraph
            // with no bullet list creates it.
            if (list) {
                list->add(b);
            } else {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                // Indent 0: the text offset comes from the left margin and BulletHang, not from
                // the list's own indent.
                lf.setIndent(0);
                list = bc.createList(lf);
            }
        } else if (current) {
            // Turning off: the paragraph leaves its list, loses the object index that tied it to
            // the list, gives back the bullet margin (never below 0) and drops its hang.
            current->remove(b);
            bf = b.blockFormat();
            bf.setObjectIndex(-1);
            bf.setLeftMargin(std::max(0.0, bf.leftMargin() - kBulletIndentPx));
            bf.setTextIndent(0);
            bf.clearProperty(prop::BulletHang);
            bc.setBlockFormat(bf);
        }
    }
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelIndent() const {
    // Reports where the first line starts: left margin plus first-line offset, in twips. E.g. a
    // bullet with a 720-twip margin and the default hang of -360 reports 360.
    return blockAttribute<int>(
        [](const QTextBlock& b) { return twips(b.blockFormat().leftMargin()) + firstLineOffset(b); });
}

void RichTextBox::setSelIndent(int value) {
    QTextCursor c = textCursor();
    const int a = c.selectionStart(), z = std::max(c.selectionStart(), c.selectionEnd() - 1);
    c.beginEditBlock();
    for (QTextBlock b = document()->findBlock(a); b.isValid() && b.position() <= z; b = b.next()) {
        // Each paragraph keeps its hang and its margin becomes value + hang, so the first line
        // lands at value; e.g. value 360 with a 360 hang gives a 720-twip margin.
        const int hang = -firstLineOffset(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setLeftMargin((value + hang) / kTwipsPerPixel);
        QTextCursor(b).setBlockFormat(bf);
    }
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelHangingIndent() const {
    return blockAttribute<int>([](const QTextBlock& b) { return -firstLineOffset(b); });
}

void RichTextBox::setSelHangingIndent(int value) {
    QTextCursor c = textCursor();
    const int a = c.selectionStart(), z = std::max(c.selectionStart(), c.selectionEnd() - 1);
    c.beginEditBlock();
    for (QTextBlock b = document()->findBlock(a); b.isValid() && b.position() <= z; b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        // The margin becomes first + value and the first-line offset -value; e.g. a first line at
        // 360 and value 360 give a 720 margin and offset -360.
        const int first = twips(bf.leftMargin()) + firstLineOffset(b); // the first line stays
        bf.setLeftMargin((first + value) / kTwipsPerPixel);
        setFirstLineOffset(bf, b.textList() != nullptr, -value);
        QTextCursor(b).setBlockFormat(bf);
    }
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelRightIndent() const {
    return blockAttribute<int>([](const QTextBlock& b) { return twips(b.blockFormat().rightMargin()); });
}

void RichTextBox::setSelRightIndent(int value) {
    QTextBlockFormat f;
    f.setRightMargin(value / kTwipsPerPixel);
    textCursor().mergeBlockFormat(f);
}

// ---- search and lines -------------------------------------------------------

int RichTextBox::Find(const QString& text, int start, int end, int options) {
    // An empty search text never matches and returns -1.
    if (text.isEmpty()) return -1;
    const QString all = Text();
    const int len = int(all.size());
    // A negative start searches from the current selection start.
    if (start < 0) start = SelStart();
    // A negative end or one past the text means the text's end; a match must end at or before end.
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    const Qt::CaseSensitivity cs = (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto wordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; };
    int from = start;
    while (true) {
        const int at = int(all.indexOf(text, from, cs));
        if (at < 0 || at + text.size() > end) return -1;
        // A whole-word hit needs no letter, digit or "_" on either side. A failed hit resumes one
        // past its start, so overlapping candidates are tried: "ab" whole-word in "xab ab" skips 1
        // and returns 4.
        const bool whole = !(options & rtfWholeWord) || ((at == 0 || !wordChar(all[at - 1])) &&
                                                         (at + text.size() >= len || !wordChar(all[at + text.size()])));
        if (whole) {
            // Unless rtfNoHighlight is given, the match becomes the selection.
            if (!(options & rtfNoHighlight)) {
                setSelStart(at);
                setSelLength(int(text.size()));
            }
            return at;
        }
        from = at + 1;
    }
}

int RichTextBox::GetLineFromChar(int position) const {
    QTextDocument* d = document();
    // Counts laid-out lines, not paragraphs: each earlier paragraph adds its line count (at least
    // 1), then the line inside the target is added, zero-based. E.g. earlier paragraphs of 3 and 1
    // lines and a position on the target's second line give 5.
    position = std::clamp(position, 0, TextLength());
    const QTextBlock target = d->findBlock(position);
    if (!target.isValid()) return 0;
    d->documentLayout()->blockBoundingRect(target); // lays the text out up to there
    int line = 0;
    for (QTextBlock b = d->begin(); b.isValid() && b != target; b = b.next())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    if (const QTextLayout* tl = target.layout()) {
        const QTextLine l = tl->lineForTextPosition(position - target.position());
        if (l.isValid()) line += l.lineNumber();
    }
    return line;
}

// ---- files ------------------------------------------------------------------

void RichTextBox::LoadFile(const QString& path, int type) {
    QFile f(path);
    // A missing file and a file that cannot be opened throw different FileError numbers.
    if (!f.exists()) throw FileError(53, QStringLiteral("File not found"));
    if (!f.open(QIODevice::ReadOnly)) throw FileError(75, QStringLiteral("Path/File access error"));
    const QByteArray bytes = f.readAll();
    // rtfText forces plain text even for RTF bytes; otherwise RTF is chosen only when isRtf
    // recognises the content, so a non-RTF file loads as text whatever type says.
    if (type != rtfText && isRtf(bytes)) {
        QTextDocument* d = document();
        const bool undo = d->isUndoRedoEnabled();
        d->setUndoRedoEnabled(false);
        setRtf(d, bytes);
        d->setUndoRedoEnabled(undo);
        setTextCursor(QTextCursor(d));
    } else {
        setText(decodeText(bytes));
    }
}

void RichTextBox::SaveFile(const QString& path, int type) const {
    QByteArray bytes;
    if (type == rtfText) {
        QString text = Text();
        // Plain text is written with CRLF line ends.
        text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
        bool ansi = true;
        for (QChar c : text)
            if (c != u'?' && platform::AnsiCode(c) == 63) {
                ansi = false;
                break;
            }
        if (ansi) {
            bytes.reserve(text.size());
            for (QChar c : text) bytes.append(char(platform::AnsiCode(c)));
        } else {
            bytes = "\xEF\xBB\xBF" + text.toUtf8();
        }
    } else {
        // The RTF text is turned into bytes as Latin-1.
        bytes = TextRTF().toLatin1();
    }
    // A missing folder is reported on its own before any writing starts.
    if (!QFileInfo(path).absoluteDir().exists()) throw FileError(76, QStringLiteral("Path not found"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file as it was.
    QSaveFile f(path);
    // The text may be a patient's result: the file is the user's alone (0600).
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(bytes) != bytes.size() || !f.commit())
        throw FileError(75, QStringLiteral("Path/File access error"));
}

// ---- locking, pictures, page formatting -------------------------------------

bool RichTextBox::Locked() const { return isReadOnly(); }

void RichTextBox::setLocked(bool locked) {
    setReadOnly(locked);
    // After setReadOnly, selection by keyboard is allowed along with the mouse, so a locked box
    // can still be selected and copied.
    if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::InsertPicture(const QImage& image) {
    const QTextImageFormat f = addImage(document(), image);
    // An empty name from addImage means the picture was not taken, and nothing is inserted.
    if (f.name().isEmpty()) return;
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

void RichTextBox::InsertPictureFile(const QString& path) {
    if (!QFileInfo::exists(path)) throw FileError(53, QStringLiteral("File not found"));
    QString error;
    const QTextImageFormat f = addPictureFile(document(), path, &error);
    // A file that exists but gives no picture throws a different FileError from a missing file.
    if (f.name().isEmpty()) throw FileError(481, QStringLiteral("Invalid picture"));
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

FormatResult RichTextBox::FormatRange(QPainter* painter, QPaintDevice* target, const QRect& rectTwips, int from,
                                      int to) {
    // The formatter is made on first use and kept, so its cached layout serves the following
    // pages; ReleaseFormatCache drops that cache.
    if (!formatter_) formatter_ = std::make_unique<PageFormatter>(document());
    return formatter_->format(painter, target, rectTwips, from, to);
}

void RichTextBox::ReleaseFormatCache() {
    if (formatter_) formatter_->release();
}

// ---- events -----------------------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // Only a key with exactly one character of text goes through KeyPress, where a handler may
    // change key.
    if (t.size() == 1) {
        const int original = t[0].unicode();
        int key = original;
        emit KeyPress(key);
        // A handler setting key to 0 swallows the key.
        if (key == 0) {
            e->accept();
            return;
        }
        // A changed code is replayed as a new event: 13, 8 and 9 become Return, Backspace and Tab
        // so QTextEdit acts on them, anything else an unknown key whose text is the new character.
        // The code must fit one UTF-16 unit.
        if (key != original && key > 0 && key <= 0xFFFF) {
            const int qtKey = key == 13  ? Qt::Key_Return
                              : key == 8 ? Qt::Key_Backspace
                              : key == 9 ? Qt::Key_Tab
                                         : Qt::Key_unknown;
            QKeyEvent changed(e->type(), qtKey, e->modifiers(), QString(QChar(char16_t(key))));
            QTextEdit::keyPressEvent(&changed);
            return;
        }
    }
    QTextEdit::keyPressEvent(e);
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
    // Click fires only for a left press followed by a left release in this widget; pressed_
    // records the press.
    pressed_ = e->button() == Qt::LeftButton;
    QTextEdit::mousePressEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    QTextEdit::mouseReleaseEvent(e);
    if (pressed_ && e->button() == Qt::LeftButton) {
        pressed_ = false;
        emit Click();
    }
}

void RichTextBox::mouseMoveEvent(QMouseEvent* e) {
    QTextEdit::mouseMoveEvent(e);
    const Qt::MouseButtons b = e->buttons();
    // Button and shift are bit sets of 1, 2 and 4: left, right, middle and Shift, Ctrl, Alt; e.g.
    // left button with Ctrl gives button 1, shift 2.
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = e->modifiers();
    const int shift =
        (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    // The event position is on the viewport; adding the viewport's offset gives widget
    // coordinates, which are then turned into twips.
    const QPointF p = e->position() + QPointF(viewport()->geometry().topLeft());
    emit MouseMove(button, shift, int(std::lround(p.x() * kTwipsPerPixel)), int(std::lround(p.y() * kTwipsPerPixel)));
}

namespace {
// RTF clipboard formats, tried in this order; the first present is pasted.
const char* const kRtfMime[] = {"text/rtf", "application/rtf", "text/richtext"};
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    for (const char* m : kRtfMime)
        if (source->hasFormat(QLatin1String(m))) return true;
    // RTF or an image makes a paste possible even where QTextEdit alone would refuse.
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    // Paste order: RTF first, then an image, then QTextEdit's own handling.
    for (const char* m : kRtfMime) {
        if (!source->hasFormat(QLatin1String(m))) continue;
        QTextCursor c = textCursor();
        insertRtf(c, source->data(QLatin1String(m)));
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    if (source->hasImage()) {
        InsertPicture(qvariant_cast<QImage>(source->imageData()));
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    // QTextEdit's own mime data lists a fixed set of formats; ours carries
    // its plain text and HTML and, first choice for any rich-text box, RTF.
    const std::unique_ptr<QMimeData> base(QTextEdit::createMimeDataFromSelection());
    // The new object goes back to the caller; the base object is freed by the unique_ptr.
    auto* m = new QMimeData;
    m->setText(base->text());
    m->setHtml(base->html());
    m->setData(QStringLiteral("text/rtf"), SelRTF().toLatin1());
    return m;
}

} // namespace richtext
