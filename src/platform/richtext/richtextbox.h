#pragma once
// The rich-text box: a QTextEdit with the properties, methods and events the
// windows were written against.
//
// Positions (SelStart, Find, GetLineFromChar, FormatRange) count characters
// of Text(), where a paragraph end is one character ("\n"), a picture is one
// character, and a table's start, each cell's end and the table's end are one
// character each. Text() is exactly as long as TextLength().
//
// Selection formatting reads std::nullopt when the selection mixes two
// states ("undetermined"). With nothing selected, the Sel* setters set the
// formatting of the text typed next at the caret; the paragraph setters act
// on the caret's paragraph.
//
// Lengths (SelIndent, SelHangingIndent, SelRightIndent, mouse positions) are
// twips. Colours are blue-green-red numbers (0xFF0000 is blue).
//
// Threading: GUI thread only, like every widget.
#include "pageformat.h"

#include <QImage>
#include <QString>
#include <QTextEdit>
#include <memory>
#include <optional>
#include <stdexcept>

namespace richtext {

// LoadFile / SaveFile types.
enum FileType : int { rtfRTF = 0, rtfText = 1 };
// Find options.
enum FindOptions : int { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };
// SelAlignment values.
enum Alignment : int { rtfLeft = 0, rtfRight = 1, rtfCenter = 2, rtfJustify = 3 };

// A file or picture that could not be read or written: the run-time error
// number the windows report (53 file not found, 75 path/file access error,
// 76 path not found, 481 invalid picture) and its description.
class FileError : public std::runtime_error {
public:
    FileError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // Whole content. Writing Text drops all formatting; writing either
    // replaces the document, clears the undo history and puts the caret at
    // the start. TextRTF given text that is not RTF takes it as plain text.
    QString Text() const;
    void setText(const QString& text);
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    int TextLength() const;

    // Selection. Writing SelStart collapses the selection there; writing
    // SelLength selects from SelStart. Values are held to the text.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    // Writing SelText replaces the selection by plain text that takes the
    // formatting of the selection's first character.
    QString SelText() const;
    void setSelText(const QString& text);
    // Writing SelRTF inserts RTF at the selection (replacing it); the caret
    // ends after the inserted content.
    QString SelRTF() const;
    void setSelRTF(const QString& rtf);

    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString& name);
    std::optional<float> SelFontSize() const;
    void setSelFontSize(float points);
    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<int> SelColor() const;
    void setSelColor(int bgr);
    std::optional<int> SelAlignment() const; // rtfLeft, rtfRight, rtfCenter, rtfJustify
    void setSelAlignment(int alignment);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    // First line's distance from the left margin; later lines' distance from
    // the first line (positive: hanging); distance from the right margin.
    std::optional<int> SelIndent() const;
    void setSelIndent(int twips);
    std::optional<int> SelHangingIndent() const;
    void setSelHangingIndent(int twips);
    std::optional<int> SelRightIndent() const;
    void setSelRightIndent(int twips);

    // Searches from `start` (-1: the caret) to `end` (-1: the end of the
    // text); returns the position found or -1. Selects what it found unless
    // rtfNoHighlight is given. Case-insensitive unless rtfMatchCase.
    int Find(const QString& text, int start = -1, int end = -1, int options = 0);

    // 0-based index of the displayed line that holds the position, wrapped
    // lines counted as displayed.
    int GetLineFromChar(int position) const;

    // Replaces the document with the file. As RTF (the default) unless the
    // file is not RTF, then as plain text (UTF-8 or Windows-1252). Throws
    // FileError.
    void LoadFile(const QString& path, int type = rtfRTF);
    // Writes the document as RTF or as plain text (CR LF line ends; Windows-
    // 1252 when every character has a code there, else UTF-8). Throws FileError.
    void SaveFile(const QString& path, int type = rtfRTF) const;

    // Read-only for the user; the text still scrolls, selects and copies, and
    // code may still change it.
    bool Locked() const;
    void setLocked(bool locked);

    // Embeds a picture at the caret (replacing the selection): the picture
    // travels inside the document's RTF. The file form throws FileError.
    void InsertPicture(const QImage& image);
    void InsertPictureFile(const QString& path);

    // Page formatting of this box's text (see pageformat.h).
    FormatResult FormatRange(QPainter* painter, QPaintDevice* target, const QRect& rectTwips, int from, int to = -1);
    void ReleaseFormatCache();

signals:
    void Change(); // after every change of the text or its formatting
    void SelChange(); // after every move of the caret or selection
    void KeyPress(int& keyAscii); // a typed character; set it to 0 to drop the key
    void Click();
    void MouseMove(int button, int shift, int x, int y); // x, y in twips from the box's edges

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    template <typename T, typename Get> std::optional<T> charAttribute(Get get) const;
    template <typename T, typename Get> std::optional<T> blockAttribute(Get get) const;
    void mergeFormat(const QTextCharFormat& f);
    void selectionChangedCheck();

    std::unique_ptr<PageFormatter> formatter_;
    int lastAnchor_ = 0, lastPosition_ = 0;
    bool pressed_ = false;
};

} // namespace richtext
