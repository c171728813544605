// The rich-text box: content and selection properties with the positions the
// windows count, selection formatting with its undetermined state, RTF at the
// selection (the table insertion), search, lines, files, locking and events.
#include "samples.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <platform/richtext/rtfreader.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

using namespace richtext;

namespace {

// One paragraph of runs, each with its own format (bold, italic, underline, strike, colour 1 of
// the colour table, font 1, size 28 half-points), separated by plain spaces, then a centred and a
// right-aligned paragraph. The text reads "plain bold italic under gone red mono big", "centred",
// "right", so every formatted word can be found by indexOf and is preceded by unformatted text.
const QString kThree = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\f0\\fs20 plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\strike gone\\strike0  \\cf1 red\\cf0  \\f1 mono\\f0  \\fs28 big\\fs20\\par"
    "\\pard\\qc centred\\par\\pard\\qr right\\par}");

// Walks the blocks in document order and returns the table of the first block that sits inside
// one, or nullptr when the document has no table.
QTextTable* tableIn(RichTextBox& box) {
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        if (QTextTable* t = QTextCursor(b).currentTable()) return t;
    return nullptr;
}

// Every cell block of one table yields the same QTextTable pointer, so collecting the pointers in
// a set counts distinct tables rather than cells.
int tables(RichTextBox& box) {
    QSet<QTextTable*> seen;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        if (QTextTable* t = QTextCursor(b).currentTable()) seen.insert(t);
    return int(seen.size());
}

} // namespace

class tst_richtextbox : public QObject {
    Q_OBJECT

private slots:
    // "first\r\nsecond\rthird": CRLF and a lone CR each become one paragraph end, so the length is
    // 5+1+6+1+5 = 18, "second" spans 6 to 12 and a length of 8 also takes the end at 12 and the
    // 't' at 13.
    void textAndPositions() {
        RichTextBox box;
        box.setText(QStringLiteral("first\r\nsecond\rthird"));
        QCOMPARE(box.Text(), QStringLiteral("first\nsecond\nthird")); // a paragraph end is one character
        QCOMPARE(box.TextLength(), 18);
        box.setSelStart(6);
        box.setSelLength(6);
        QCOMPARE(box.SelText(), QStringLiteral("second"));
        box.setSelLength(8);
        QCOMPARE(box.SelText(), QStringLiteral("second\nt"));
        // Positions past either end are clamped: 500 becomes the text length 18, -3 becomes 0.
        box.setSelStart(500); // held to the text, selection collapsed
        QCOMPARE(box.SelStart(), 18);
        QCOMPARE(box.SelLength(), 0);
        box.setSelStart(-3);
        QCOMPARE(box.SelStart(), 0);
        // Tables count their start, each cell end and their end as one character each.
        box.setTextRTF("{\\rtf1 ab\\par " + samples::tableFragment(1, 2, 1000, false).mid(5) + "cd\\par}");
        // Text and TextLength agree even with a table present, so each table marker also shows as
        // one character in Text.
        QCOMPARE(box.Text().size(), box.TextLength());
        QCOMPARE(box.Text(), QStringLiteral("ab\n\n\n\ncd"));
    }

    // Loading RTF replaces the content, moves the caret back to 0 and starts a fresh undo history;
    // input that is not RTF is shown as plain text.
    void textRtfReplacesAndResets() {
        RichTextBox box;
        box.setText(QStringLiteral("old text"));
        box.setSelStart(3);
        box.setTextRTF(kThree);
        QCOMPARE(box.SelStart(), 0);
        QVERIFY(!box.document()->isUndoAvailable());
        QVERIFY(box.Text().startsWith(QStringLiteral("plain bold italic")));
        box.setTextRTF(QStringLiteral("not rtf {at all}"));
        QCOMPARE(box.Text(), QStringLiteral("not rtf {at all}"));
        box.setText(QStringLiteral("x"));
        // The lookahead skips control words that merely begin with "par", such as \pard, so only
        // real paragraph ends are counted: one for the single line "x".
        QCOMPARE(box.TextRTF().count(QRegularExpression(QStringLiteral("\\\\par(?![a-z])"))), 1);
    }

    // Each formatting property reads the run it was set on and is undetermined
    // across two runs.
    void selectionFormatting_data() {
        // Each row names a word of kThree, the property read on it and the expected value as a
        // string.
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("bold") << "bold"
                              << "SelBold"
                              << "true";
        QTest::newRow("italic") << "italic"
                                << "SelItalic"
                                << "true";
        QTest::newRow("underline") << "under"
                                   << "SelUnderline"
                                   << "true";
        QTest::newRow("strike") << "gone"
                                << "SelStrikeThru"
                                << "true";
        // Colours are read in blue-green-red order with red in the lowest byte, so
        // \red255\green0\blue0 reads as 255.
        QTest::newRow("colour, blue-green-red") << "red"
                                                << "SelColor"
                                                << "255";
        QTest::newRow("font") << "mono"
                              << "SelFontName"
                              << "Courier New";
        // \fs28 is in half-points, so the size reads 14 points.
        QTest::newRow("size") << "big"
                              << "SelFontSize"
                              << "14";
    }

    void selectionFormatting() {
        QFETCH(QString, word);
        QFETCH(QString, property);
        QFETCH(QString, value);
        RichTextBox box;
        box.setTextRTF(kThree);
        // Turns each optional result into a string; an empty optional, meaning the selection holds
        // more than one state, becomes "mixed".
        auto read = [&]() -> QString {
            if (property == u"SelBold") return box.SelBold() ? (*box.SelBold() ? "true" : "false") : "mixed";
            if (property == u"SelItalic") return box.SelItalic() ? (*box.SelItalic() ? "true" : "false") : "mixed";
            if (property == u"SelUnderline")
                return box.SelUnderline() ? (*box.SelUnderline() ? "true" : "false") : "mixed";
            if (property == u"SelStrikeThru")
                return box.SelStrikeThru() ? (*box.SelStrikeThru() ? "true" : "false") : "mixed";
            if (property == u"SelColor") return box.SelColor() ? QString::number(*box.SelColor()) : "mixed";
            if (property == u"SelFontName") return box.SelFontName() ? *box.SelFontName() : "mixed";
            return box.SelFontSize() ? QString::number(*box.SelFontSize()) : "mixed";
        };
        // indexOf returns the first occurrence; "red" also ends "centred", but the run comes
        // first.
        const int at = int(box.Text().indexOf(word));
        box.setSelStart(at);
        box.setSelLength(int(word.size()));
        QCOMPARE(read(), value);
        // The selection from 0 covers the unformatted "plain " and the formatted word, so every
        // property must read as undetermined.
        box.setSelStart(0); // "plain " and the word: two states
        box.setSelLength(at + int(word.size()));
        QCOMPARE(read(), QStringLiteral("mixed"));
        box.setSelStart(at + 1); // the caret inside the word: the format typed next
        QCOMPARE(read(), value);
    }

    // Setters with a selection change only that range; with a bare caret they set the format the
    // next typed characters take.
    void settersActOnSelectionOrTypedText() {
        RichTextBox box;
        box.setText(QStringLiteral("alpha beta"));
        box.setSelStart(0);
        box.setSelLength(5);
        box.setSelBold(true);
        // 0xFF0000 in blue-green-red order is pure blue, which the RTF writes as
        // \red0\green0\blue255.
        box.setSelColor(0xFF0000); // blue
        box.setSelFontName(QStringLiteral("Times New Roman"));
        // 10.5 points is stored as 21 half-points, checked below as \fs21.
        box.setSelFontSize(10.5f);
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
        QCOMPARE(box.SelColor(), std::optional<int>(0xFF0000));
        QCOMPARE(box.SelFontSize(), std::optional<float>(10.5f));
        box.setSelStart(6);
        box.setSelLength(4);
        // "beta" was outside the range, so it reads a determined false, not undetermined.
        QCOMPARE(box.SelBold(), std::optional<bool>(false));
        // Nothing selected: the text typed next takes the formatting.
        box.setSelStart(10);
        box.setSelItalic(true);
        QTest::keyClicks(&box, QStringLiteral("xy"));
        box.setSelStart(10);
        box.setSelLength(2);
        QCOMPARE(box.SelText(), QStringLiteral("xy"));
        QCOMPARE(box.SelItalic(), std::optional<bool>(true));
        box.setSelStart(6);
        box.setSelLength(4);
        QCOMPARE(box.SelItalic(), std::optional<bool>(false));
        // The RTF carries it.
        const QString rtf = box.TextRTF();
        QVERIFY(rtf.contains(QStringLiteral("\\b")));
        QVERIFY(rtf.contains(QStringLiteral("\\red0\\green0\\blue255")));
        QVERIFY(rtf.contains(QStringLiteral("\\fs21")));
    }

    void paragraphFormatting() {
        RichTextBox box;
        box.setTextRTF(kThree);
        box.setSelStart(int(box.Text().indexOf(QStringLiteral("centred"))));
        QCOMPARE(box.SelAlignment(), std::optional<int>(rtfCenter));
        // From the start of "centred", 10 characters are "centred", its paragraph end and "ri", so
        // the range spans two alignments.
        box.setSelLength(10); // into "right": two alignments
        QCOMPARE(box.SelAlignment(), std::nullopt);
        box.setSelAlignment(rtfLeft);
        QCOMPARE(box.SelAlignment(), std::optional<int>(rtfLeft));
        box.setSelStart(0);
        // SelIndent is the first line's position and SelHangingIndent the further indent of the
        // following lines, both in twips.
        box.setSelIndent(720);
        box.setSelHangingIndent(360);
        box.setSelRightIndent(1440);
        QCOMPARE(box.SelIndent(), std::optional<int>(720));
        QCOMPARE(box.SelHangingIndent(), std::optional<int>(360));
        QCOMPARE(box.SelRightIndent(), std::optional<int>(1440));
        const QTextBlockFormat f = box.document()->firstBlock().blockFormat();
        // Layout units are pixels at 96 dpi, 15 twips each: the left margin is 720 + 360 = 1080
        // twips and the first line sits 360 twips to its left.
        QCOMPARE(qRound(f.leftMargin() * 15), 1080); // \li is the first line plus the hang
        QCOMPARE(qRound(f.textIndent() * 15), -360);
        QVERIFY(box.TextRTF().contains(QStringLiteral("\\fi-360\\li1080\\ri1440")));
        // The whole text takes in paragraphs with other indents, so the indent is undetermined.
        box.setSelLength(box.TextLength());
        QCOMPARE(box.SelIndent(), std::nullopt);
    }

    // Bullets toggle on the paragraphs of the selection; a selection that is
    // partly bulleted reads undetermined.
    void bullets() {
        RichTextBox box;
        box.setText(QStringLiteral("one\ntwo\nthree"));
        box.setSelStart(0);
        // Five characters are "one", its paragraph end and "tw", which touches the first two
        // paragraphs but not "three".
        box.setSelLength(5);
        QCOMPARE(box.SelBullet(), std::optional<bool>(false));
        box.setSelBullet(true);
        QCOMPARE(box.SelBullet(), std::optional<bool>(true));
        QTextList* l = box.document()->firstBlock().textList();
        QVERIFY(l);
        QCOMPARE(box.document()->firstBlock().next().textList(), l);
        QVERIFY(!box.document()->lastBlock().textList());
        box.setSelLength(box.TextLength());
        QCOMPARE(box.SelBullet(), std::nullopt);
        QCOMPARE(box.Text(), QStringLiteral("one\ntwo\nthree")); // the bullet is no text
        const QString rtf = box.TextRTF();
        // Each bulleted paragraph writes one \pnlvlblt, so two paragraphs give two.
        QCOMPARE(rtf.count(QStringLiteral("\\pnlvlblt")), 2);
        RichTextBox again;
        again.setTextRTF(rtf);
        again.setSelStart(0);
        QCOMPARE(again.SelBullet(), std::optional<bool>(true));
        // Read back from RTF, a bullet paragraph has indent 0 and a 360-twip hang.
        QCOMPARE(again.SelIndent(), std::optional<int>(0));
        QCOMPARE(again.SelHangingIndent(), std::optional<int>(360));
        box.setSelStart(0);
        box.setSelLength(5);
        box.setSelBullet(false);
        QCOMPARE(box.SelBullet(), std::optional<bool>(false));
        // Removing the bullet also clears the list's left margin.
        QCOMPARE(qRound(box.document()->firstBlock().blockFormat().leftMargin()), 0);
    }

    void selTextTakesTheFirstCharactersFormat() {
        RichTextBox box;
        box.setTextRTF(kThree);
        const int at = int(box.Text().indexOf(QStringLiteral("bold")));
        box.setSelStart(at);
        box.setSelLength(4);
        // The replacement, including its paragraph end, takes the bold of the first replaced
        // character; nine characters are "BOLD", the end and "TEXT".
        box.setSelText(QStringLiteral("BOLD\nTEXT"));
        QCOMPARE(box.Text().mid(at, 9), QStringLiteral("BOLD\nTEXT"));
        box.setSelStart(at);
        box.setSelLength(9);
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
        QCOMPARE(box.SelStart(), at);
    }

    // RTF at the selection: the table lands where the caret is, the euro signs
    // already in the text stay, and a selection is replaced.
    void selRtfInsertsATable_data() {
        QTest::addColumn<int>("selLength");
        QTest::newRow("at the caret") << 0;
        QTest::newRow("replacing a selection") << 3;
    }

    void selRtfInsertsATable() {
        QFETCH(int, selLength);
        RichTextBox box;
        box.setText(QStringLiteral("Cost € 10. XYZ After € 20."));
        // Position 11 in "Cost € 10. XYZ After € 20." is the 'X'; a selection length of 3 covers
        // "XYZ".
        const int caret = 11;
        box.setSelStart(caret);
        box.setSelLength(selLength);
        box.setSelRTF("{\\rtf1 " + samples::tableFragment(2, 2, 3500, true) + "}");
        QCOMPARE(tables(box), 1);
        QCOMPARE(box.Text().count(QChar(0x20AC)), 2);
        const QString text = box.Text();
        QVERIFY(text.startsWith(QStringLiteral("Cost € 10. ")));
        QVERIFY(text.endsWith(selLength ? QStringLiteral(" After € 20.") : QStringLiteral("XYZ After € 20.")));
        QTextTable* t = tableIn(box);
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 2);
        // The table's start marker takes the caret position 11, so the first cell begins at 12.
        QCOMPARE(t->firstPosition(), caret + 1); // the first cell
        QVERIFY(t->format().alignment() & Qt::AlignHCenter);
        // Two insertions give two tables.
        box.setSelStart(0);
        // A second insertion at 0 must build a separate table, not join the first, so tables()
        // counts two.
        box.setSelRTF("{\\rtf1 " + samples::tableFragment(2, 2, 3500, false) + "}");
        QCOMPARE(tables(box), 2);
    }

    void selRtfReadsTheSelection() {
        RichTextBox box;
        box.setTextRTF(kThree);
        const int at = int(box.Text().indexOf(QStringLiteral("bold")));
        box.setSelStart(at);
        box.setSelLength(4);
        const QString rtf = box.SelRTF();
        QVERIFY(rtf.contains(QStringLiteral("\\b ")));
        // The selected word lies inside a paragraph, so its RTF carries the bold but no paragraph
        // end.
        QVERIFY(!rtf.contains(QRegularExpression(QStringLiteral("\\\\par(?![a-z])")))); // part of a paragraph
        box.setSelStart(box.TextLength());
        // Inserted at the very end, the fragment joins the last paragraph, giving "rightbold",
        // still bold.
        box.setSelRTF(rtf);
        QVERIFY(box.Text().endsWith(QStringLiteral("rightbold")));
        box.setSelStart(box.TextLength() - 4);
        box.setSelLength(4);
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
    }

    void find_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("found");
        // "The liver. LIVER size: liverish\nliver"
        QTest::newRow("any case") << "LIVER" << 0 << -1 << 0 << 4;
        QTest::newRow("match case") << "LIVER" << 0 << -1 << int(rtfMatchCase) << 11;
        QTest::newRow("from a start") << "liver" << 5 << -1 << 0 << 11;
        QTest::newRow("whole word") << "liver" << 12 << -1 << int(rtfWholeWord) << 32;
        QTest::newRow("within an end") << "liver" << 12 << 30 << int(rtfWholeWord) << -1;
        QTest::newRow("across a paragraph end") << "ish\nliv" << 0 << -1 << 0 << 28;
        QTest::newRow("absent") << "spleen" << 0 << -1 << 0 << -1;
    }

    void find() {
        QFETCH(QString, what);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, options);
        QFETCH(int, found);
        RichTextBox box;
        box.setText(QStringLiteral("The liver. LIVER size: liverish\nliver"));
        // Find returns the match position and selects the match; -1 means no match.
        QCOMPARE(box.Find(what, start, end, options), found);
        if (found >= 0) {
            QCOMPARE(box.SelStart(), found);
            QCOMPARE(box.SelLength(), int(what.size()));
        }
        box.setSelStart(0);
        if (found >= 0) {
            // With rtfNoHighlight the same position is returned but the collapsed selection is
            // left alone.
            QCOMPARE(box.Find(what, start, end, options | rtfNoHighlight), found);
            QCOMPARE(box.SelLength(), 0);
        }
    }

    // GetLineFromChar counts lines as laid out on screen, so one paragraph wrapped at 200 pixels
    // counts as several lines.
    void linesAsDisplayed() {
        RichTextBox box;
        box.resize(300, 200);
        box.setLineWrapMode(QTextEdit::FixedPixelWidth);
        box.setLineWrapColumnOrWidth(200);
        QString longPara;
        for (int k = 0; k < 20; ++k) longPara += QStringLiteral("word%1 ").arg(k);
        box.setText(QStringLiteral("short\n") + longPara + QStringLiteral("\nlast"));
        QCOMPARE(box.GetLineFromChar(0), 0);
        QCOMPARE(box.GetLineFromChar(5), 0); // the paragraph end
        QCOMPARE(box.GetLineFromChar(6), 1);
        const int wrapped = box.document()->findBlockByNumber(1).layout()->lineCount();
        QVERIFY(wrapped > 2);
        QCOMPARE(box.GetLineFromChar(int(box.Text().indexOf(QStringLiteral("last")))), 1 + wrapped);
        // "word19" is the long paragraph's last word, so it sits on its last line, 1 + wrapped -
        // 1.
        QCOMPARE(box.GetLineFromChar(int(box.Text().indexOf(QStringLiteral("word19")))), wrapped);
    }

    void files() {
        QTemporaryDir dir;
        RichTextBox box;
        box.setTextRTF(kThree);
        const QString rtfPath = dir.filePath(QStringLiteral("result.rtf"));
        const QString txtPath = dir.filePath(QStringLiteral("result.txt"));
        box.SaveFile(rtfPath);
        box.setText(box.Text() + QStringLiteral("\nŁódź NIÑO"));
        // rtfText saves plain text; the added line checks that letters outside ASCII survive the
        // round trip.
        box.SaveFile(txtPath, rtfText);
        // A saved text may be a patient's result: the user's alone.
        for (const QString& saved : {rtfPath, txtPath})
            QCOMPARE(QFile::permissions(saved) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        RichTextBox other;
        other.LoadFile(rtfPath);
        other.setSelStart(int(other.Text().indexOf(QStringLiteral("bold"))));
        other.setSelLength(4);
        QCOMPARE(other.SelBold(), std::optional<bool>(true));
        // A text file opened as RTF (the default) shows as text.
        other.LoadFile(txtPath);
        QCOMPARE(other.Text(), box.Text());
        QFile f(txtPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Plain text is written with CRLF paragraph ends.
        QVERIFY(f.readAll().contains("\r\n"));
        // Windows-1252 text.
        QFile ansi(dir.filePath(QStringLiteral("ansi.txt")));
        QVERIFY(ansi.open(QIODevice::WriteOnly));
        ansi.write("NI\xD1O \x80 5\r\nnext");
        ansi.close();
        // The bytes are read as Windows-1252 and CRLF becomes a single paragraph end.
        other.LoadFile(ansi.fileName(), rtfText);
        QCOMPARE(other.Text(), QStringLiteral("NIÑO € 5\nnext"));
        // Errors carry the numbers the windows report.
        try {
            other.LoadFile(dir.filePath(QStringLiteral("missing.rtf")));
            QFAIL("no error");
        } catch (const FileError& e) {
            // A missing file, a folder that does not exist and a file that is no picture each
            // raise FileError with its own number.
            QCOMPARE(e.number(), 53);
        }
        try {
            box.SaveFile(dir.filePath(QStringLiteral("no/such/folder/x.rtf")));
            QFAIL("no error");
        } catch (const FileError& e) {
            QCOMPARE(e.number(), 76);
        }
        try {
            other.InsertPictureFile(txtPath);
            QFAIL("no error");
        } catch (const FileError& e) {
            QCOMPARE(e.number(), 481);
        }
    }

    void picturesTravelInTheRtf() {
        QTemporaryDir dir;
        // 30 by 20 pixels at 15 twips each gives the 450 by 300 twip goal size checked below.
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::green);
        const QString bmp = dir.filePath(QStringLiteral("pic.bmp"));
        QVERIFY(img.save(bmp));
        RichTextBox box;
        box.setText(QStringLiteral("ab"));
        box.setSelStart(1);
        box.InsertPictureFile(bmp);
        // A picture takes one object replacement character, and the caret lands right after it at
        // 2.
        QCOMPARE(box.Text(), QStringLiteral("a%1b").arg(QString(QChar::ObjectReplacementCharacter)));
        QCOMPARE(box.SelStart(), 2);
        box.setSelText(QStringLiteral("x")); // text typed after a picture is text
        QCOMPARE(box.Text(), QStringLiteral("a%1xb").arg(QString(QChar::ObjectReplacementCharacter)));
        // Deleting the file and rebuilding from TextRTF shows the picture data travels inside the
        // RTF.
        QFile::remove(bmp); // the picture is inside the document now
        RichTextBox other;
        other.setTextRTF(box.TextRTF());
        QCOMPARE(other.Text(), box.Text());
        QVERIFY(other.TextRTF().contains(QStringLiteral("\\picwgoal450\\pichgoal300")));
        // A pasted picture lands at the caret.
        other.setSelStart(0);
        // The clipboard image is pasted at the caret (0), making two pictures.
        QApplication::clipboard()->setImage(img);
        QVERIFY(other.canPaste());
        other.paste();
        QCOMPARE(other.Text().count(QChar::ObjectReplacementCharacter), 2);
    }

    // Copy and paste between boxes keeps formatting and pictures (as RTF).
    void copyPasteKeepsFormatting() {
        RichTextBox a, b;
        // An 8 by 8 picture with a 600-twip goal size after a bold word, so the paste must keep
        // both formatting and picture size.
        a.setTextRTF("{\\rtf1 \\b bold\\b0  " + samples::pngPictureRtf(8, 8, 600, 600) + " end\\par}");
        a.selectAll();
        a.copy();
        const QMimeData* m = QApplication::clipboard()->mimeData();
        // The copy must offer RTF on the clipboard, which the other box's paste reads back.
        QVERIFY(m && m->hasFormat(QStringLiteral("text/rtf")));
        b.paste();
        QCOMPARE(b.Text(), a.Text());
        b.setSelStart(0);
        b.setSelLength(4);
        QCOMPARE(b.SelBold(), std::optional<bool>(true));
        QVERIFY(b.TextRTF().contains(QStringLiteral("\\picwgoal600")));
    }

    // Locking blocks typing but not keyboard selection or changes made by code.
    void lockedStillSelects() {
        RichTextBox box;
        box.setText(QStringLiteral("read only"));
        box.setLocked(true);
        QVERIFY(box.Locked());
        box.setSelStart(0);
        QTest::keyClicks(&box, QStringLiteral("zz"));
        QCOMPARE(box.Text(), QStringLiteral("read only"));
        QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box.SelLength(), 1); // keyboard selection works
        box.setTextRTF(QStringLiteral("{\\rtf1 changed by code}"));
        QCOMPARE(box.Text(), QStringLiteral("changed by code"));
        box.setLocked(false);
        box.setSelStart(0);
        QTest::keyClicks(&box, QStringLiteral("ok "));
        QCOMPARE(box.Text(), QStringLiteral("ok changed by code"));
    }

    void events() {
        RichTextBox box;
        box.resize(400, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy change(&box, &RichTextBox::Change);
        QSignalSpy selChange(&box, &RichTextBox::SelChange);
        QSignalSpy click(&box, &RichTextBox::Click);
        QSignalSpy move(&box, &RichTextBox::MouseMove);
        QStringList typed;
        // KeyPress passes the key by reference: setting it to 0 drops the key, setting another
        // code types that character instead.
        connect(&box, &RichTextBox::KeyPress, this, [&](int& key) {
            typed << QString(QChar(key));
            if (key == 'x') key = 0; // dropped
            if (key == 'a') key = 'A'; // changed
        });
        QTest::keyClicks(&box, QStringLiteral("bxa"));
        QCOMPARE(box.Text(), QStringLiteral("bA"));
        QCOMPARE(typed, QStringList({"b", "x", "a"}));
        // Only "b" and "A" changed the text, so Change fires twice; the dropped 'x' fires nothing.
        QCOMPARE(change.count(), 2);
        QVERIFY(selChange.count() >= 2);
        const int before = selChange.count();
        box.setSelStart(0);
        QCOMPARE(selChange.count(), before + 1);
        // Setting the same position fires no SelChange; only a real move does.
        box.setSelStart(0); // no move, no event
        QCOMPARE(selChange.count(), before + 1);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(click.count(), 1);
        QMouseEvent ev(QEvent::MouseMove, QPointF(10, 4), QPointF(10, 4), Qt::NoButton, Qt::NoButton,
                       Qt::ShiftModifier);
        QApplication::sendEvent(box.viewport(), &ev);
        QVERIFY(!move.isEmpty());
        const QList<QVariant> args = move.last();
        QCOMPARE(args.at(1).toInt(), 1); // shift
        // Mouse positions are reported from the box's corner, not the viewport's, in twips: pixels
        // times 15.
        QCOMPARE(args.at(2).toInt(), (10 + box.viewport()->geometry().left()) * 15);
        QCOMPARE(args.at(3).toInt(), (4 + box.viewport()->geometry().top()) * 15);
    }
};

RIS_TEST(tst_richtextbox)
#include "tst_richtextbox.moc"
