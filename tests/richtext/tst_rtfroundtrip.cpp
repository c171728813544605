// Reading and writing RTF: what the result window's builders and a word
// processor write is read with its text, formatting, tables and pictures,
// and reading what the writer wrote gives the same document again.
#include "docsig.h"
#include "samples.h"
#include "support/testrunner.h"

#include <platform/richtext/rtfpicture.h>
#include <platform/richtext/rtfreader.h>
#include <platform/richtext/rtfwriter.h>

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace richtext;

namespace {

// Returns the format of the first character of the first match of text. The cursor is set one past
// the match start because QTextCursor::charFormat reports the character before the cursor, not the
// one after it. When text is not found, a default format comes back, so the checks that use it
// fail instead of crashing.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& text) {
    const QTextCursor found = doc.find(text);
    if (found.isNull()) return {};
    QTextCursor c(found);
    // For a match at position 5, the cursor goes to 6, so the format read is that of the matched
    // character at 5.
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

// The block format of the paragraph that holds the first match of text, or a default block format
// when there is no match.
QTextBlockFormat blockOf(const QTextDocument& doc, const QString& text) {
    const QTextCursor found = doc.find(text);
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}

// Walks the blocks from the start and returns the table at the earliest block that lies inside
// one. Returns nullptr when the document has no table.
QTextTable* firstTable(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (QTextTable* t = QTextCursor(b).currentTable()) return t;
    return nullptr;
}

// Selects from the cell's first to its last cursor position and returns the selection. An empty
// cell gives an empty string, and paragraph breaks inside a cell come back as U+2029.
QString cellText(QTextTable* t, int r, int c) {
    const QTextTableCell cell = t->cellAt(r, c);
    QTextCursor cur = cell.firstCursorPosition();
    cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cur.selectedText();
}

// Converts the reader's pixel values back to twips at 15 twips per pixel, which is 1440 twips per
// inch at 96 pixels per inch. Rounding absorbs fractional pixels: 200 twips read as 13.333 px
// gives qRound(199.99) = 200.
int pxToTwips(double px) { return qRound(px * 15); }

} // namespace

// The data-driven slots run once per sample from samples::all(). The other slots each look up one
// sample by name and check what docsig::read makes of it.
class tst_rtfroundtrip : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("rtf");
        // One row per sample, named after the sample, so a failure reports which sample broke.
        for (const samples::Sample& s : samples::all()) QTest::newRow(qPrintable(s.name)) << s.rtf;
    }

    // read -> write -> read gives the same text, formatting, table cells and
    // picture sizes; writing that again gives the same RTF.
    void roundTrip() {
        QFETCH(QString, rtf);
        // The first read. Its write and re-read must match it in plain text, character and block
        // signature, table cells and picture sizes.
        const auto first = docsig::read(rtf);
        const QString written = toRtf(first.get());
        QVERIFY(isRtf(written));
        // Every character of the writer's output must be below 128, so anything outside ASCII has
        // to reach the RTF as an escape.
        for (QChar c : written) QVERIFY2(c.unicode() < 128, "the writer writes 7-bit RTF");
        const auto second = docsig::read(written);
        QCOMPARE(second->toPlainText(), first->toPlainText());
        QCOMPARE(docsig::signature(*second), docsig::signature(*first));
        QCOMPARE(docsig::tables(*second), docsig::tables(*first));
        QCOMPARE(docsig::pictures(*second), docsig::pictures(*first));
        // Writing the re-read document must give back exactly the same RTF, so one read/write pass
        // is a fixed point.
        QCOMPARE(toRtf(second.get()), written);
    }

    void letterheadPieces() {
        // Relies on the letterhead preview being the first entry of samples::all().
        const auto doc = docsig::read(samples::all().at(0).rtf); // letterhead XR preview
        // toPlainText turns paragraph ends into '\n', so each list entry is one paragraph; value()
        // yields an empty string past the end instead of asserting.
        const QStringList lines = doc->toPlainText().split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("  GENERAL HOSPITAL AND MEDICAL CENTER"));
        QCOMPARE(lines.value(1), QString()); // the 2-point spacer line
        QCOMPARE(lines.value(4), QStringLiteral("  DIAGNOSTIC X-RAY SECTION"));
        QCOMPARE(lines.value(5), QStringLiteral("MEDICAL IMAGING REPORT"));
        QVERIFY(!doc->toPlainText().contains(u'\\')); // no control word shows as text
        // Masked to the horizontal bits so that any vertical alignment flag does not spoil the
        // comparison.
        QCOMPARE(blockOf(*doc, QStringLiteral("GENERAL")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat name = formatAt(*doc, QStringLiteral("GENERAL"));
        QCOMPARE(name.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QCOMPARE(name.fontPointSize(), 12.0);
        // A weight test rather than an equality test, so any weight from Bold upwards passes.
        QVERIFY(name.fontWeight() >= QFont::Bold);
        QCOMPARE(formatAt(*doc, QStringLiteral("123 Sample")).fontPointSize(), 9.0);
        const QTextCharFormat section = formatAt(*doc, QStringLiteral("DIAGNOSTIC"));
        QCOMPARE(section.fontPointSize(), 10.0);
        QVERIFY(section.fontWeight() >= QFont::Bold);
        // The spacer paragraph keeps its 2-point mark, which sets its height.
        QCOMPARE(doc->findBlockByNumber(1).charFormat().fontPointSize(), 2.0);
        // "\B" is no control word of RTF (words are lower case): the rules are
        // underlined, not bold.
        const QTextCharFormat ruleFmt = formatAt(*doc, QStringLiteral("_____"));
        // The rule lines must be underlined, and a weight below DemiBold shows that "\B" did not
        // switch on bold.
        QVERIFY(ruleFmt.fontUnderline());
        QVERIFY(ruleFmt.fontWeight() < QFont::DemiBold);
        // find matches a substring, so this locates the paragraph holding a run of at least 104
        // underscores.
        QCOMPARE(blockOf(*doc, QString(104, u'_')).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // The row name describes the case, the sample column selects the sample by name, and the text
    // column holds the whole expected plain text.
    void builderBlocks_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("text");
        QTest::newRow("patient block")
            << "patient block"
            << "NAME\t      : DELA CRUZ-ÑAÑEZ, NIÑO\n\t        SANTOS\nDOB\t      : 01/02/1980  AGE:44Y\nSEX\t      : M\n"
               "REQUESTING: DR. JUAN REYES\nPHYSICIAN";
        // The raw variant must read to the same text as the built patient block.
        QTest::newRow("patient block raw")
            << "patient block raw"
            << "NAME\t      : DELA CRUZ-ÑAÑEZ, NIÑO\n\t        SANTOS\nDOB\t      : 01/02/1980  AGE:44Y\nSEX\t      : M\n"
               "REQUESTING: DR. JUAN REYES\nPHYSICIAN";
        QTest::newRow("end of report") << "end of report"
                                       << "-END OF REPORT-\n**REPORT ELECTRONICALLY SIGNED OUT**";
        QTest::newRow("signatures") << "signatures"
                                    << "MARIA SANTOS\nRESIDENT/FELLOW\nJOSE RIZAL, M.D.\nRADIOLOGIST";
        // The expected text keeps its trailing space and contains no stray words from "\Tab" or
        // "\B".
        QTest::newRow("print date, \\Tab and \\B are no RTF words") << "print date"
                                                                    << "PRINT DATE: 03/05/2024 10:15:00 DOC-RAD-001 ";
        QTest::newRow("draft notice")
            << "draft notice"
            << "*Unofficial Result: This is a Draft Report and will not be used for diagnostic study. ";
        // The logo object reads as exactly one object replacement character, which is its result
        // picture.
        QTest::newRow("logo object shows its result picture")
            << "logo object" << QString(QChar::ObjectReplacementCharacter);
    }

    // Compares the full plain text of every sample whose name equals the row's sample column.
    void builderBlocks() {
        QFETCH(QString, sample);
        QFETCH(QString, text);
        for (const samples::Sample& s : samples::all())
            if (s.name == sample) QCOMPARE(docsig::read(s.rtf)->toPlainText(), text);
    }

    void signatureAndNotices() {
        // Each string stays empty unless a sample with that exact name exists.
        QString sig, draft, disclaimer;
        for (const samples::Sample& s : samples::all()) {
            if (s.name == u"signatures") sig = s.rtf;
            if (s.name == u"draft notice") draft = s.rtf;
            if (s.name == u"disclaimer") disclaimer = s.rtf;
        }
        auto doc = docsig::read(sig);
        QVERIFY(formatAt(*doc, QStringLiteral("MARIA")).fontWeight() >= QFont::Bold);
        // Bold is on for the name line only; the title under it stays below DemiBold.
        QVERIFY(formatAt(*doc, QStringLiteral("RESIDENT")).fontWeight() < QFont::DemiBold);
        QCOMPARE(formatAt(*doc, QStringLiteral("MARIA")).fontPointSize(), 9.0);
        doc = docsig::read(draft);
        const QTextCharFormat grey = formatAt(*doc, QStringLiteral("Unofficial"));
        // The draft notice is grey (102, 102, 102) and set in Courier.
        QCOMPARE(grey.foreground().color(), QColor(102, 102, 102));
        QCOMPARE(grey.fontFamilies().toStringList().value(0), QStringLiteral("Courier"));
        const QTextBlockFormat spacing = blockOf(*doc, QStringLiteral("Unofficial"));
        // The spacing after the notice must come back as 200 twips, held in pixels as about 13.33.
        QCOMPARE(pxToTwips(spacing.bottomMargin()), 200);
        QCOMPARE(spacing.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // Proportional line height is stored as a percentage: 115 means 1.15 times single spacing.
        QCOMPARE(spacing.lineHeight(), 115.0);
        doc = docsig::read(disclaimer);
        // Half-point sizes survive: 8.5 pt must not be rounded to 8 or 9.
        QCOMPARE(formatAt(*doc, QStringLiteral("subjective")).fontPointSize(), 8.5);
        // This string must not show up anywhere in the text of the disclaimer.
        QVERIFY(!doc->toPlainText().contains(QStringLiteral("Riched20")));
    }

    // The table builder's fragment, inserted whole or spliced into a text.
    void tableFragment_data() {
        // Each row gives the RTF, the expected table size, the width of each column in twips and
        // whether the table is centred.
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("centred");
        // The numbers passed to tableFragment are repeated as the expected rows, columns, width
        // and centring, and the fragment is wrapped in a minimal {\rtf1 ...} group.
        QTest::newRow("default dialog") << "{\\rtf1 " + samples::tableFragment(2, 2, 3500, true) + "}" << 2 << 2 << 3500
                                        << true;
        QTest::newRow("not centred") << "{\\rtf1 " + samples::tableFragment(2, 3, 1000, false) + "}" << 2 << 3 << 1000
                                     << false;
        QTest::newRow("22 by 22") << "{\\rtf1 " + samples::tableFragment(22, 22, 400, true) + "}" << 22 << 22 << 400
                                  << true;
    }

    void tableFragment() {
        QFETCH(QString, rtf);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, width);
        QFETCH(bool, centred);
        const auto doc = docsig::read(rtf);
        QTextTable* t = firstTable(*doc);
        QVERIFY(t);
        QCOMPARE(t->rows(), rows);
        QCOMPARE(t->columns(), cols);
        const QTextTableFormat f = t->format();
        QCOMPARE(bool(f.alignment() & Qt::AlignHCenter), centred);
        // The left offset of 36 twips is kept in a custom property; the written RTF must carry the
        // matching \trleft36.
        QCOMPARE(f.intProperty(prop::TableLeft), 36);
        // Every column width constraint converts back to the requested width in twips.
        for (const QTextLength& l : f.columnWidthConstraints()) QCOMPARE(pxToTwips(l.rawValue()), width);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) QCOMPARE(cellText(t, r, c), QString());
        const QString out = toRtf(doc.get());
        QCOMPARE(out.contains(QStringLiteral("\\trqc")), centred);
        QVERIFY(out.contains(QStringLiteral("\\trleft36")));
        // \cellx values are absolute right edges counted from the same origin as \trleft. For
        // example, 2 columns of 3500 give \cellx3536 for the first cell and \cellx7036 for the
        // last.
        QVERIFY(out.contains(QStringLiteral("\\cellx%1").arg(36 + width)));
        QVERIFY(out.contains(QStringLiteral("\\cellx%1").arg(36 + cols * width)));
        // "\trowd" has no backslash directly before "row", so only the \row words are counted, one
        // per row.
        QCOMPARE(out.count(QStringLiteral("\\row")), rows);
    }

    void splicedTable() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"table spliced") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        const QString text = doc->toPlainText();
        // The text around the table survives: the heading before it and the sentence after it.
        QVERIFY(text.startsWith(QStringLiteral("Findings:\n")));
        QVERIFY(text.endsWith(QStringLiteral(" Impression follows.")));
        QTextTable* t = firstTable(*doc);
        QVERIFY(t);
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 2);
        // The text after the table keeps the formatting in force before it.
        QCOMPARE(formatAt(*doc, QStringLiteral("Impression")).fontPointSize(), 10.0);
    }

    void templateFormatting() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"template") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        // A single sample covers the character, paragraph, tab, list, spacing and script
        // formatting.
        const QTextCharFormat title = formatAt(*doc, QStringLiteral("CHEST PA"));
        QVERIFY(title.fontWeight() >= QFont::Bold);
        QCOMPARE(title.fontPointSize(), 12.0);
        QCOMPARE(blockOf(*doc, QStringLiteral("CHEST PA")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(formatAt(*doc, QStringLiteral("heart")).fontItalic());
        QVERIFY(!formatAt(*doc, QStringLiteral("is not")).fontItalic());
        QVERIFY(formatAt(*doc, QStringLiteral("Costophrenic")).fontUnderline());
        QVERIFY(formatAt(*doc, QStringLiteral("struck")).fontStrikeOut());
        QCOMPARE(formatAt(*doc, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
        // \cf0 means the automatic colour, so the foreground must stay unset (NoBrush) rather than
        // be forced to black.
        QCOMPARE(formatAt(*doc, QStringLiteral("words")).foreground().style(), Qt::NoBrush); // \cf0: auto
        const QTextBlockFormat indented = blockOf(*doc, QStringLiteral("Indented"));
        // Indents in twips: 720 left, 360 right, a first-line indent of -360 (a hanging indent),
        // 120 before and 60 after.
        QCOMPARE(pxToTwips(indented.leftMargin()), 720);
        QCOMPARE(pxToTwips(indented.rightMargin()), 360);
        QCOMPARE(pxToTwips(indented.textIndent()), -360);
        QCOMPARE(pxToTwips(indented.topMargin()), 120);
        QCOMPARE(pxToTwips(indented.bottomMargin()), 60);
        QCOMPARE(blockOf(*doc, QStringLiteral("Right aligned")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(formatAt(*doc, QStringLiteral("Right aligned")).fontFamilies().toStringList().value(0),
                 QStringLiteral("Times New Roman"));
        QCOMPARE(formatAt(*doc, QStringLiteral("Right aligned")).fontPointSize(), 14.0);
        const QList<QTextOption::Tab> tabs = blockOf(*doc, QStringLiteral("Label")).tabPositions();
        QCOMPARE(tabs.size(), 2);
        // Tab stops at 1440 and 8640 twips, in order, with their left and right kinds kept.
        QCOMPARE(pxToTwips(tabs[0].position), 1440);
        QCOMPARE(tabs[0].type, QTextOption::LeftTab);
        QCOMPARE(pxToTwips(tabs[1].position), 8640);
        QCOMPARE(tabs[1].type, QTextOption::RightTab);
        // Two bulleted paragraphs in one list; the bullet text itself is not text.
        const QTextBlock b1 = doc->find(QStringLiteral("Normal chest")).block();
        const QTextBlock b2 = doc->find(QStringLiteral("No active")).block();
        QVERIFY(b1.textList());
        // Both paragraphs must point to the same QTextList object, not to two lists with equal
        // formats.
        QCOMPARE(b1.textList(), b2.textList());
        QCOMPARE(b1.textList()->format().style(), QTextListFormat::ListDisc);
        // The block text starts at "Normal", which shows that no bullet character was added to the
        // text.
        QCOMPARE(b1.text(), QStringLiteral("Normal chest."));
        // The list paragraph keeps its own left margin of 720 twips.
        QCOMPARE(pxToTwips(b1.blockFormat().leftMargin()), 720);
        const QTextBlockFormat exact = blockOf(*doc, QStringLiteral("Exact"));
        QCOMPARE(exact.lineHeightType(), int(QTextBlockFormat::FixedHeight));
        // A fixed line height of 300 twips, which is 20 px.
        QCOMPARE(pxToTwips(exact.lineHeight()), 300);
        QVERIFY(doc->toPlainText().contains(QStringLiteral("Exact spacing\nsecond line"))); // \line: one character
        // 150 is a percentage, as for the 115 of the draft notice.
        QCOMPARE(blockOf(*doc, QStringLiteral("One and a half")).lineHeight(), 150.0);
        QCOMPARE(formatAt(*doc, QStringLiteral("2 and")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        // "2" in "2O" is subscript, while "2" in "2 and" is superscript.
        QCOMPARE(formatAt(*doc, QStringLiteral("2O")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    }

    void picturesAndSizes() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"pictures") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        const QChar obj = QChar::ObjectReplacementCharacter;
        // Five pictures, each one object replacement character, spread over three paragraphs.
        QCOMPARE(doc->toPlainText(),
                 QStringLiteral("Before %1 between %1 and %1\n%1 metafile\n%1 word picture").arg(obj));
        // PNG by goal size; DIB by goal; JPEG 30 px scaled 50 % x 200 %;
        // metafile 2540 x 1270 hundredths of a millimetre; Word's PNG (its
        // metafile alternative is skipped).
        QCOMPARE(docsig::pictures(*doc), QStringList({"1200x600", "720x360", "225x900", "1440x720", "150x150"}));
        // Decodes each image fragment in document order, so the list lines up with
        // docsig::pictures above.
        QStringList decoded;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QImage img = pictureImage(it.fragment().charFormat().toImageFormat(), doc.get());
                    decoded << QStringLiteral("%1x%2").arg(img.width()).arg(img.height());
                }
        // Bitmaps decode to their pixels; the metafile is a placeholder of its size.
        QCOMPARE(decoded, QStringList({"40x20", "24x12", "30x30", "96x48", "10x10"}));
        const QImage png = pictureImage(
            doc->find(QStringLiteral("between")).block().begin().fragment().charFormat().toImageFormat(), doc.get());
        Q_UNUSED(png);
        const QString out = toRtf(doc.get());
        // The writer writes each picture again in its own kind: PNG and JPEG as blips, and the
        // metafile with its size in hundredths of a millimetre.
        QVERIFY(out.contains(QStringLiteral("\\pngblip")));
        QVERIFY(out.contains(QStringLiteral("\\jpegblip")));
        QVERIFY(out.contains(QStringLiteral("\\wmetafile8\\picw2540\\pich1270")));
    }

    void metafileLogoKeepsItsData() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"logo metafile") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        // The reported size is the goal size in twips, 1065 by 1230.
        QCOMPARE(docsig::pictures(*doc), QStringList({"1065x1230"}));
        const QString out = toRtf(doc.get());
        // Both the stored size (picw/pich) and the goal size must be written back.
        QVERIFY(out.contains(QStringLiteral("\\wmetafile8\\picw1879\\pich2170\\picwgoal1065\\pichgoal1230")));
        // The hex data of the source: everything after "pichgoal1230 " up to the group's closing
        // brace.
        QString data = rtf.section(QStringLiteral("pichgoal1230 "), 1).section(u'}', 0, 0);
        QString written = out.section(QStringLiteral("pichgoal1230"), 1).section(u'}', 0, 0);
        // Line breaks the writer puts into the hex are removed, so the data must then match the
        // source character for character.
        written.remove(u'\r').remove(u'\n');
        QCOMPARE(written, data);
    }

    void unicodeNames() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"unicode names") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        // toRawText is used because toPlainText would turn the non-breaking space checked below
        // into an ordinary space; U+2029 separates the paragraphs.
        const QStringList lines = doc->toRawText().split(QChar(0x2029));
        QCOMPARE(lines.value(0), QStringLiteral("Patient: NIÑO, ÑAÑEZ, Peña"));
        // The private-use character U+F0B7 is kept as read, not dropped or replaced.
        QCOMPARE(lines.value(1), QStringLiteral("Euro € and €, Łukasz %1 GeŸ").arg(QChar(0xF0B7)));
        QCOMPARE(lines.value(2), QStringLiteral("Symbols: a±b•—–‘x’“y”%1z").arg(QChar(0x00A0)));
        const QString out = toRtf(doc.get());
        // Ñ is inside code page 1252 and is written as the hex escape \'d1.
        QVERIFY(out.contains(QStringLiteral("NI\\'d1O")));
        QVERIFY(out.contains(QStringLiteral("\\'80"))); // the euro sign as the box writes it
        QVERIFY(out.contains(QStringLiteral("\\u321?ukasz"))); // outside code page 1252
    }

    void table3x4() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"table 3x4") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        QTextTable* t = firstTable(*doc);
        QVERIFY(t);
        // A 3 by 4 table; cells are checked at the corner, on the first row and in the middle.
        QCOMPARE(t->rows(), 3);
        QCOMPARE(t->columns(), 4);
        QCOMPARE(cellText(t, 0, 3), QStringLiteral("Remarks"));
        QCOMPARE(cellText(t, 2, 0), QStringLiteral("Spleen"));
        QCOMPARE(cellText(t, 1, 2), QStringLiteral("8.1 cm"));
        // Every column is 2160 twips wide, which is 144 px.
        for (const QTextLength& l : t->format().columnWidthConstraints()) QCOMPARE(pxToTwips(l.rawValue()), 2160);
        const QTextTableCellFormat head = t->cellAt(0, 0).format().toTableCellFormat();
        // The header cell keeps its light grey shading and a top border of 10 twips.
        QCOMPARE(head.background().color(), QColor(230, 230, 230));
        QCOMPARE(pxToTwips(head.topBorder()), 10);
        QVERIFY(formatAt(*doc, QStringLiteral("Enlarged")).fontWeight() >= QFont::Bold);
        // Text after the table must still follow it.
        QVERIFY(doc->toPlainText().endsWith(QStringLiteral("After the table.")));
    }

    void wordProcessorRtf() {
        QString rtf;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"word document") rtf = s.rtf;
        const auto doc = docsig::read(rtf);
        const QString text = doc->toPlainText();
        // None of these strings may appear in the body text.
        for (const char* hidden :
             {"Header text", "HYPERLINK", "abc", "hidden", "Report", "Someone", "Normal;", "panose", "Helvetica"})
            QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
        // The double space before "abnormality" and the literal tab are part of the expected text.
        QVERIFY(text.startsWith(
            QStringLiteral("Findings\nThe study reference shows no  abnormality here and a tab\tend\n")));
        const QTextCharFormat heading = formatAt(*doc, QStringLiteral("Findings"));
        QVERIFY(heading.fontWeight() >= QFont::Bold);
        QCOMPARE(heading.fontPointSize(), 16.0);
        QCOMPARE(heading.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        const QTextCharFormat link = formatAt(*doc, QStringLiteral("reference"));
        QVERIFY(link.fontUnderline());
        QCOMPARE(link.foreground().color(), QColor(192, 0, 0));
        const QTextBlock bullet = doc->find(QStringLiteral("first bullet")).block();
        QVERIFY(bullet.textList());
        QCOMPARE(bullet.textList()->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(doc->find(QStringLiteral("second bullet")).block().textList(), bullet.textList());
        const QTextBlock numbered = doc->find(QStringLiteral("numbered one")).block();
        QVERIFY(numbered.textList());
        QCOMPARE(numbered.textList()->format().style(), QTextListFormat::ListDecimal);
        QCOMPARE(doc->find(QStringLiteral("numbered two")).block().textList(), numbered.textList());
        QVERIFY(text.contains(QStringLiteral("Before the break\nAfter the break\n"))); // \page\par: one break
        // The paragraph after the page break carries the always-before page break flag.
        QVERIFY(blockOf(*doc, QStringLiteral("After the break")).pageBreakPolicy() &
                QTextFormat::PageBreak_AlwaysBefore);
        // Merged cells: A spans two rows, B two columns.
        QTextTable* t = firstTable(*doc);
        QVERIFY(t);
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 3);
        // A two-row span at (0,0) and a two-column span at (0,1) make a 2 by 3 grid.
        QCOMPARE(t->cellAt(0, 0).rowSpan(), 2);
        QCOMPARE(t->cellAt(0, 1).columnSpan(), 2);
        QCOMPARE(cellText(t, 0, 0), QStringLiteral("A"));
        QCOMPARE(cellText(t, 0, 1), QStringLiteral("B"));
        QCOMPARE(cellText(t, 1, 1), QStringLiteral("C"));
        QCOMPARE(cellText(t, 1, 2), QStringLiteral("D"));
        // The merged cell keeps its vertical centring.
        QCOMPARE(t->cellAt(0, 0).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
        // Borders of the row (\trbrdr*) where the cells give none.
        QCOMPARE(pxToTwips(t->cellAt(0, 1).format().toTableCellFormat().topBorder()), 10);
        // These cells take their width of 10 twips from the row's borders.
        QCOMPARE(pxToTwips(t->cellAt(1, 2).format().toTableCellFormat().rightBorder()), 10);
        QCOMPARE(pxToTwips(t->cellAt(1, 2).format().toTableCellFormat().topBorder()), 10);
        QVERIFY(text.endsWith(QStringLiteral("Last paragraph.")));
    }

    // Input without an RTF header is taken as plain text: CRLF becomes one paragraph break, while
    // braces and "\par" stay literal.
    void plainTextIsNotRtf() {
        QTextDocument doc;
        setRtf(&doc, QStringLiteral("Line one\r\nLine {two} \\par three"));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Line one\nLine {two} \\par three"));
    }

    void escapeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("specials") << "a\\b{c}"
                                  << "a\\\\b\\{c\\}";
        // Characters inside code page 1252 become \'hh escapes: Ñ as d1, € as 80.
        QTest::newRow("code page") << "NIÑO PEÑA €"
                                   << "NI\\'d1O PE\\'d1A \\'80";
        QTest::newRow("beyond code page") << "Łódź"
                                          << "\\u321?\\'f3d\\u378?";
        QTest::newRow("tab") << "a\tb"
                             << "a\\tab b";
        // A supplementary character is written as its two UTF-16 halves, each a signed 16-bit
        // number: 0xD83D is 55357, and 55357 - 65536 gives -10179; 0xDE00 gives -8704.
        QTest::newRow("supplementary") << QString::fromUtf8("x\xF0\x9F\x98\x80") << "x\\u-10179?\\u-8704?";
    }

    // Text from outside (names, addresses) written into RTF by hand reads back unchanged.
    void escapeText() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(richtext::escapeText(text), escaped);
        // The escaped text is wrapped in a minimal document; the check requires the closing \par
        // to add no empty line to the text.
        const auto doc = docsig::read("{\\rtf1\\ansi\\fs20 " + richtext::escapeText(text) + "\\par }");
        QCOMPARE(doc->toPlainText(), text);
    }
};

RIS_TEST(tst_rtfroundtrip)
#include "tst_rtfroundtrip.moc"
