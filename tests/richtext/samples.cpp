/*
 * Builds RTF inputs for the round-trip tests as strings: letterheads, patient and request blocks,
 * notices, logos, templates, pictures, Unicode text, tables and a long report. arialHead()
 * supplies an open header group, and callers append a body and the closing brace. Pictures are
 * drawn at run time with QPainter, encoded as BMP, PNG or JPG, and written as hex. tableFragment()
 * emits a table that is used alone, spliced into a paragraph and repeated in longDocument(). all()
 * pairs each text with a test name.
 */
#include "samples.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace samples {
namespace {

// QByteArray::toHex() gives lowercase hex digits with no separators, the form that follows a \pict
// or \objdata header.
QString hex(const QByteArray& data) { return QString::fromLatin1(data.toHex()); }

// Draws a red image with a blue rectangle half its size in the middle, e.g. 24x12 gets a 12x6
// rectangle at (6,3), and returns it encoded in the given format.
QByteArray imageBytes(int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QPainter p(&img);
    p.fillRect(w / 4, h / 4, w / 2, h / 2, QColor(20, 40, 220));
    // The painter is ended before saving so the drawing is complete when the image is encoded.
    p.end();
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

// Bytes standing in for a Windows metafile's records.
QString metafileHex() {
    // Kept as one hex string so it can follow a \pict header directly; several pictures reuse it.
    return QStringLiteral("010009000003c20000000600000000000000050000000b0200000000050000000c02e8030004"
                          "1000000026060f001600ffffffff000010000000000000000000ffffffff030000000000");
}

// A ruled line made of n underscores, drawn underlined under the letterhead.
QString rule(int n) { return QString(n, QChar(u'_')); }

const QString kName = QStringLiteral("GENERAL HOSPITAL AND MEDICAL CENTER");
const QString kAddress = QStringLiteral("123 Sample Avenue, Metro City");
const QString kPhone = QStringLiteral("Tel. Nos. 555-0100 to 555-0199");
// Shared opening for the signature and end-of-report samples. It sets centring and colour 1, then
// turns bold on.
const QString kOpening = QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 ");
// Header with a single Courier font and colour entry 1, which the bodies select with \cf1. The
// group is left open for the body to close.
const QString kGreyCourierHead = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}"
    "{\\colortbl ;\\red102\\green102\\blue102;}{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 ");

// Only "P4" and "XR" get their own section lines; any other code falls to the third heading. "P4"
// also skips the extra \par after the report title. printer picks a 99-character rule after one
// \par, and otherwise two \par precede a 104-character rule.
QString letterhead(const QString& dept, bool printer) {
    QString s = arialHead() + "\\viewkind4\\uc1\\pard\\qc\\f0\\fs22  \\cf1\\b  \\fs24 " + kName + "\\par \\fs4" +
                "\\par \\fs18 " + kAddress + "\\par " + kPhone;
    if (dept == u"P4")
        s += "\\par \\plain  \\b  \\fs20 POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY \\par (PET/CT) UNIT";
    else if (dept == u"XR") s += "\\par \\plain  \\b  \\fs20 DIAGNOSTIC X-RAY SECTION";
    else s += "\\par \\plain \\b   \\fs20 VIZIVEDUR DEPARTMENT";
    s += "\\par MEDICAL IMAGING REPORT";
    if (dept != u"P4") s += "\\par ";
    // \fs1 makes the paragraph before the rule one half-point high.
    s += "\\par \\plain\\fs1\\plain \\ul\\fs20\\B " + rule(104) + "\\par\\par\\par\\par";
    if (printer) s += "\\par \\plain\\ul\\fs20\\B\\qc " + rule(99) + "\\plain";
    else s += "\\par\\par \\plain\\ul\\fs20\\B\\qc " + rule(104) + "\\plain";
    // Closes the group that arialHead() opened.
    return s + "\\par }";
}

QString patientBlock(const QString& last, const QString& first, const QString& middle) {
    // The names are inserted as given, so all() can pass them as \'XX escapes or as raw non-ASCII
    // characters.
    return arialHead() + "\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : " + last + ", " + first +
           "\\par\\tab         " + middle + "\\par \\b DOB\\b0 \\tab       : 01/02/1980  \\b AGE:\\b0 44Y" +
           "\\par \\b SEX\\b0 \\tab       : M" + "\\par \\b REQUESTING\\b0 : DR. JUAN REYES\\par \\b PHYSICIAN\\b0 " +
           "\\plain\\par }";
}

QString requestBlock() {
    // Bold labels with \b0 values, separated by \tab runs and literal spaces, as a justified
    // block.
    return arialHead() +
           "\\qj \\plain \\fs16\\b HOSP.No.\\b0 \\tab : 123456 \\tab\\tab \\b DATE REQUESTED \\b0\\tab       : 03/04/2024" +
           "\\par \\b ACCESSION NO.\\b0 \\tab : XR12345678 \\tab \\b DATE OF PROCEDURE \\b0 : 03/04/2024" +
           "\\par \\b ROOM NO.\\b0 \\tab : 301-A \\tab\\tab \\b DATE FINALIZED \\b0\\tab       : 03/05/2024" +
           "\\par \\b PATIENT TYPE\\b0 \\tab : INPATIENT" + "\\plain\\par }";
}

QString signatures() {
    return arialHead() + kOpening + "MARIA SANTOS\\par\\b0 RESIDENT/FELLOW" + "\\par\\b\\fs18 JOSE RIZAL, M.D." +
           "\\par\\b0 RADIOLOGIST" + "\\par }";
}

QString disclaimer() {
    // Carries its own Arial header with no colour table, so only font and size are set here.
    return QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
               "{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 ") +
           "\\pard\\qc\\f0\\fs17 *The above mentioned report is subjective medical opinion only based on the objective imaging findings" +
           "\\par and should be correlated with the clinical, biochemical, microbiological and other parameters before it can be" +
           "\\par used as a basis for management.\\lang9" + "\\par}";
}

QString draftNotice() {
    // \sl276\slmult1 sets multiple line spacing and \sa200 space after, on a centred grey
    // paragraph.
    return kGreyCourierHead +
           "\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18 *Unofficial Result: This is a Draft Report and will not be " +
           "used for diagnostic study. \\par}";
}

QString printDate() {
    return arialHead() +
           "\\viewkind4\\uc1\\pard\\f0\\fs18 \\cf1 PRINT DATE: 03/05/2024 10:15:00 \\Tab\\Tab\\Tab\\Tab\\Tab\\B DOC-RAD-001 \\B0" +
           "\\par }";
}

QString logoMetafile() {
    // Declares both the picture size (\picw/\pich) and the goal size in twips, so a reader has two
    // sizes to choose between.
    return kGreyCourierHead +
           "\\pard\\sa200\\sl240\\slmult1\\cf1\\f0\\fs24{\\pict{\\*\\picprop}\\wmetafile8\\picw1879\\pich2170\\picwgoal1065\\pichgoal1230 " +
           metafileHex() + "}\\par" + "}";
}

QString logoObject() {
    // An \objdata payload built from a fixed hex header, then 66 as eight hex digits ("00000042"),
    // then the hex of an 8x8 BMP.
    const QString objdata = QStringLiteral("01050000020000000700000050427275736800000000000000000000") +
                            QString::number(66, 16).rightJustified(8, u'0') + hex(imageBytes(8, 8, "BMP"));
    // The object carries a \result group with a metafile picture of the same goal size as
    // \objw/\objh, 1140x1109.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}") +
           "\\viewkind4\\uc1\\pard\\lang13321\\f0\\fs17{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw1140\\objh1109{\\*\\objdata " +
           objdata + "}{\\result{\\pict\\wmetafile8\\picw2010\\pich1957\\picwgoal1140\\pichgoal1109 " + metafileHex() +
           "}}}" + "\\par }";
}

QString templateText() {
    // Each \pard line exercises paragraph properties that blockSig() records. They include
    // alignment, left and right indents with a negative first-line indent, space before and after,
    // and a right tab. They also include bullet paragraphs, exact spacing via a negative \sl with
    // \slmult0, multiple spacing, and super/subscript runs.
    return QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs24 CHEST PA VIEW\\b0\\par\n"
        "\\pard\\fs20 The lungs are clear. The \\i heart\\i0  is not enlarged. \\ul Costophrenic\\ulnone  sulci are sharp.\\par\n"
        "\\pard\\li720\\ri360\\fi-360\\sb120\\sa60 Indented paragraph with \\strike struck\\strike0  text and \\cf1 red\\cf0  words.\\par\n"
        "\\pard\\qr\\f1\\fs28 Right aligned in Times.\\par\n"
        "\\pard\\qj\\f0\\fs20\\tx1440\\tqr\\tx8640 Label\\tab Value\\tab 12.5\\par\n"
        "\\pard\\qc\\b\\cf2 IMPRESSION:\\cf0\\b0\\par\n"
        "\\pard{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 Normal chest.\\par\n"
        "{\\pntext\\f0\\'b7\\tab}No active disease.\\par\n"
        "\\pard\\sl-300\\slmult0 Exact spacing\\line second line\\par\n"
        "\\pard\\sl360\\slmult1 One and a half\\super 2\\nosupersub  and H\\sub 2\\nosupersub O\\par\n"
        "}");
}

QString pictures() {
    // mid(14) drops the 14-byte BMP file header and leaves the DIB that \dibitmap expects.
    const QByteArray bmp = imageBytes(24, 12, "BMP");
    // One paragraph holds PNG, DIB and scaled JPEG pictures. Further paragraphs hold a metafile,
    // and a \shppict/\nonshppict pair giving two forms of the same picture.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 Before ") +
           pngPictureRtf(40, 20, 1200, 600) + " between " +
           "{\\pict\\dibitmap0\\picw24\\pich12\\picwgoal720\\pichgoal360 " + hex(bmp.mid(14)) + "}" +
           " and {\\pict\\jpegblip\\picw30\\pich30\\picscalex50\\picscaley200 " + hex(imageBytes(30, 30, "JPG")) + "}" +
           "\\par {\\pict\\wmetafile8\\picw2540\\pich1270 " + metafileHex() + "} metafile\\par" +
           "{\\*\\shppict{\\pict\\pngblip\\picw10\\pich10\\picwgoal150\\pichgoal150 " + hex(imageBytes(10, 10, "PNG")) +
           "}}" + "{\\nonshppict{\\pict\\wmetafile8\\picw10\\pich10 " + metafileHex() + "}} word picture\\par}";
}

QString unicodeNames() {
    return QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\uc1"
        "\\pard\\f0\\fs20 Patient: NI\\u209?O, \\'d1A\\'d1EZ, Pe\\'f1a\\par\n"
        "{\\uc2 Euro \\u8364\\'80\\'80 and \\'80}, \\u321?ukasz \\u-3913? Ge\\'9f\\par\n"
        "Symbols: {\\f1 a\\'b1b\\'b7}\\emdash\\endash\\lquote x\\rquote\\ldblquote y\\rdblquote\\~z\\par}");
}

QString table3x4() {
    // Colour 2 is the header-row shading and colour 1 is never selected.
    QString s = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red0\\green0\\blue255;\\red230\\green230\\blue230;}\\pard\\f0\\fs20 Measurements\\par\n");
    const char* cells[3][4] = {{"Organ", "Length", "Width", "Remarks"},
                               {"Liver", "14.2 cm", "8.1 cm", "Normal"},
                               {"Spleen", "10.0 cm", "4.3 cm", "{\\b Enlarged}"}};
    for (int r = 0; r < 3; ++r) {
        // Each row repeats its full definition, because RTF rows do not inherit the previous
        // \trowd.
        s += "\\trowd\\trgaph108\\trleft-108";
        for (int c = 0; c < 4; ++c)
            s +=
                QStringLiteral(
                    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10%1\\cellx%2")
                    .arg(r == 0 ? QStringLiteral("\\clcbpat2") : QString())
                    .arg(-108 + (c + 1) * 2160);
        s += "\n\\pard\\intbl";
        // The last cell of the final row holds a bold group, so a run inside a cell keeps its own
        // format.
        for (int c = 0; c < 4; ++c) s += QStringLiteral(" %1\\cell").arg(QLatin1String(cells[r][c]));
        s += "\\row\n";
    }
    return s + "\\pard After the table.\\par}";
}

QString wordDocument() {
    // Word repeats a row's definition, borders included, before its \\row.
#define BORDERS                                                                                                        \
    "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 "
    // A full document header with style sheet, list table, overrides, info, revision table and
    // section setup. Its body has a header destination, bookmarks, a hyperlink field, an unknown
    // \* destination, an unknown control word and hidden text. It also has two list types, a page
    // break, and a 2x3 table with vertical and horizontal merges whose row definitions recur
    // inside groups before each \row.
    return QStringLiteral(
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\deflang1033\\deflangfe1033"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}"
        "{\\f3\\fbidi \\froman\\fcharset2\\fprq2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f0\\fs24 \\snext0 Normal;}{\\s1\\ql\\b\\f1\\fs32 \\sbasedon0 \\snext0 heading 1;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f3\\fi-360\\li720}"
        "{\\listname ;}\\listid100}{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid200}}"
        "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}{\\listoverride\\listid200\\listoverridecount0\\ls2}}"
        "{\\info{\\title Report}{\\author Someone}{\\creatim\\yr2024\\mo3\\dy4}}"
        "{\\*\\rsidtbl \\rsid123\\rsid456}{\\*\\generator Microsoft Word 11.0.0000;}"
        "\\paperw11906\\paperh16838\\margl1440\\margr1440\\widowctrl\\ftnbj\\sectd\\linex0\\endnhere"
        "{\\header \\pard\\plain Header text that is not shown\\par}"
        "\\pard\\plain \\s1\\ql \\li0\\ri0\\keepn\\widctlpar\\outlinelevel0\\b\\f1\\fs32 {\\rtlch\\fcs1 \\ltrch\\fcs0 Findings}{\\*\\bkmkstart f1}{\\*\\bkmkend f1}\\par "
        "\\pard\\plain \\ql\\f0\\fs24 The study {\\field{\\*\\fldinst { HYPERLINK \"http://x\" }}{\\fldrslt {\\ul\\cf2 reference}}} shows "
        "no {\\*\\unknowndest abc} abnormality \\unknownword12 here{\\v hidden} and a tab\\tab end\\par "
        "{\\listtext\\pard\\plain \\f3\\'b7\\tab}\\pard\\plain \\fi-360\\li720\\ls1\\f0\\fs24 first bullet\\par "
        "{\\listtext\\pard\\plain \\f3\\'b7\\tab}second bullet\\par "
        "{\\listtext\\pard\\plain 1.\\tab}\\pard\\plain \\fi-360\\li720\\ls2\\f0\\fs24 numbered one\\par "
        "{\\listtext\\pard\\plain 2.\\tab}numbered two\\par "
        "\\pard\\plain \\f0\\fs24 Before the break\\page\\par After the break\\par "
        "\\trowd \\irow0\\irowband0\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
        "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 \\clvmgf\\clvertalc\\cellx2000\\clmgf\\cellx4000\\clmrg\\cellx6000"
        "\\pard\\plain \\intbl A\\cell B\\cell \\cell \\pard\\plain \\intbl {\\trowd \\trgaph108\\trleft-108" BORDERS
        "\\clvmgf\\clvertalc\\cellx2000\\clmgf\\cellx4000\\clmrg\\cellx6000\\row }"
        "\\trowd \\trgaph108\\trleft-108" BORDERS "\\clvmrg\\cellx2000\\cellx4000\\cellx6000"
        "\\pard\\plain \\intbl \\cell C\\cell D\\cell \\pard\\plain \\intbl {\\trowd \\trgaph108\\trleft-108" BORDERS
        "\\clvmrg\\cellx2000\\cellx4000\\cellx6000\\row }"
        "\\pard\\plain \\f0\\fs24 Last paragraph.\\par }");
}
#undef BORDERS

QString richEditSplice() {
    // A rich text in which the table builder's marker was replaced by its fragment.
    QString doc = arialHead() + "\\viewkind4\\uc1\\pard\\f0\\fs20 Findings:\\'80 Impression follows.\\par }";
    // QString::replace() edits doc in place and returns it. The single \'80 marker becomes a
    // centred 2x2 table that starts with \par, ending "Findings:" before the table.
    return doc.replace(QStringLiteral("\\'80"), tableFragment(2, 2, 3500, true));
}

} // namespace

// The header group is left open with no body; each caller adds the body and the closing brace.
QString arialHead() {
    return QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss Arial;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}");
}

// The single \trowd before the rows defines every row. The rows then follow with only \intbl,
// empty \cell marks and \row, using CRLF line ends. The fragment ends with a \pard and an empty
// paragraph.
QString tableFragment(int rows, int cols, int width, bool centred) {
    const int left = 36;
    QString s = QStringLiteral("\\par \\trowd");
    if (centred) s += "\\trqc";
    s += QStringLiteral("\\trgaph108\\trleft%1").arg(left);
    // Right edges measured from a left of 36 twips, e.g. width 3500 with two columns gives 3536
    // and 7036.
    for (int c = 1; c <= cols; ++c) s += QStringLiteral("\\cellx%1").arg(left + c * width);
    s += "\\pard";
    for (int r = 0; r < rows; ++r) {
        s += "\\intbl";
        // The leading space in " \cell" is what longDocument() matches when it fills the cells
        // with text.
        for (int c = 0; c < cols; ++c) s += " \\cell";
        s += "\\row\r\n";
    }
    return s + "\\pard\r\n\\par\r\n";
}

QString pngPictureRtf(int w, int h, int goalW, int goalH) {
    // w and h are the pixel size of the PNG drawn to match; goalW and goalH are its display size
    // in twips.
    return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 ")
               .arg(w)
               .arg(h)
               .arg(goalW)
               .arg(goalH) +
           hex(imageBytes(w, h, "PNG")) + "}";
}

QString longDocument(int paragraphs) {
    // A second colour table follows arialHead()'s, defining entry 2 for the \cf2 runs below.
    QString s =
        arialHead() +
        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs24 REPORT\\b0\\par\n";
    for (int k = 0; k < paragraphs; ++k) {
        // Every 40th step, k = 39, 79 and so on, emits a filled 3x3 table in place of that
        // paragraph. With 60 steps this gives one table at k = 39 and 59 text paragraphs numbered
        // 1 to 39 and 41 to 60.
        if (k % 40 == 39) {
            s +=
                tableFragment(3, 3, 2500, true).replace(QStringLiteral(" \\cell"), QStringLiteral(" cell value\\cell"));
            continue;
        }
        // When k % 97 is 50 a picture paragraph precedes the text, which for 60 steps happens only
        // at k = 50.
        if (k % 97 == 50) s += "\\pard " + pngPictureRtf(64, 32, 2880, 1440) + "\\par\n";
        s +=
            QStringLiteral(
                "\\pard\\fs20 Paragraph %1: the \\b liver\\b0  measures 14 cm and shows \\i homogeneous\\i0  echotexture; "
                "the gallbladder is \\cf2 not distended\\cf0 , no stones. NI\\'d1O \\'d1A\\'d1EZ findings are "
                "within normal limits for age.\\par\n")
                .arg(k + 1);
    }
    return s + "}";
}

QList<Sample> all() {
    // Each entry is a test name and its RTF. The two patient blocks differ only in spelling the
    // same names as \'XX escapes or as raw characters.
    return {
        {QStringLiteral("letterhead XR preview"), letterhead(QStringLiteral("XR"), false)},
        {QStringLiteral("letterhead P4 printer"), letterhead(QStringLiteral("P4"), true)},
        {QStringLiteral("letterhead other dept"), letterhead(QStringLiteral("MM"), false)},
        {QStringLiteral("patient block"),
         patientBlock(QStringLiteral("DELA CRUZ-\\'d1A\\'d1EZ"), QStringLiteral("NI\\'d1O"), QStringLiteral("SANTOS"))},
        {QStringLiteral("patient block raw"),
         patientBlock(QStringLiteral("DELA CRUZ-ÑAÑEZ"), QStringLiteral("NIÑO"), QStringLiteral("SANTOS"))},
        {QStringLiteral("request block"), requestBlock()},
        {QStringLiteral("end of report"),
         arialHead() + kOpening + "-END OF REPORT-\\par **REPORT ELECTRONICALLY SIGNED OUT**\\par }"},
        {QStringLiteral("signatures"), signatures()},
        {QStringLiteral("disclaimer"), disclaimer()},
        {QStringLiteral("draft notice"), draftNotice()},
        {QStringLiteral("print date"), printDate()},
        {QStringLiteral("logo metafile"), logoMetafile()},
        {QStringLiteral("logo object"), logoObject()},
        {QStringLiteral("table fragment"), "{\\rtf1 " + tableFragment(2, 2, 3500, true) + "}"},
        {QStringLiteral("table fragment 22x22"), "{\\rtf1 " + tableFragment(22, 22, 400, false) + "}"},
        {QStringLiteral("table spliced"), richEditSplice()},
        {QStringLiteral("template"), templateText()},
        {QStringLiteral("pictures"), pictures()},
        {QStringLiteral("unicode names"), unicodeNames()},
        {QStringLiteral("table 3x4"), table3x4()},
        {QStringLiteral("word document"), wordDocument()},
        {QStringLiteral("long document"), longDocument(60)},
    };
}

} // namespace samples
