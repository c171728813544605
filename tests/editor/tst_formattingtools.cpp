// The formatting toolbar and its tools on a rich-text box, Save As and
// Open, and the page-line counter.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/CommonDialog.h>
#include <editor/FormattingToolbar.h>
#include <editor/PageLineCounter.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using editor::EditorKind;
using editor::FormattingToolbar;

namespace {
// A window with an empty bar for the toolbar's buttons above a rich-text box. The caption is what
// Save As proposes a file name from.
struct ToolEditor {
    QWidget window;
    QWidget* bar = new QWidget(&window);
    richtext::RichTextBox* box = new richtext::RichTextBox(&window);
    // Built in the constructor's initialiser, after bar and box, which are declared earlier and so
    // already exist.
    FormattingToolbar* tools;
    explicit ToolEditor(EditorKind kind = EditorKind::ResultWindow) : tools(new FormattingToolbar(bar, box, kind)) {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(bar);
        l->addWidget(box);
        window.setWindowTitle("Result Form: Juan Dela Cruz");
    }
    void select(int start, int length) {
        box->setSelStart(start);
        box->setSelLength(length);
    }
    // Buttons are named tbrFormatting_1, tbrFormatting_2 and so on. A missing one gives null.
    QToolButton* button(int n) { return window.findChild<QToolButton*>(QStringLiteral("tbrFormatting_%1").arg(n)); }
};
// "unset" is the fallback, so it tells that nothing was stored under the key.
QString fontSetting(const char* key) {
    return platform::GetSetting("VIZIVEDUR", "ResultEntry_Font_Settings", QLatin1String(key), "unset");
}
} // namespace

class TstFormattingTools : public QObject {
    Q_OBJECT
private slots:
    void init() { et::fresh(); }

    // Separators use up numbers without having buttons. Font is 1 and a separator takes 2, so Bold
    // is 3 and Image is 7.
    void buttonsCountSeparatorsInTheirNumbers() {
        ToolEditor e;
        const QStringList keys{"Font", "",          "Bold",        "Italic",     "Underline",
                               "",     "Image",     "Color",       "Lowercase",  "Uppercase",
                               "",     "AlignLeft", "AlignCenter", "AlignRight", "Bullets"};
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i].isEmpty()) continue;
            QVERIFY2(e.button(i + 1), qPrintable(keys[i]));
            QCOMPARE(e.button(i + 1)->property("key").toString(), keys[i]);
        }
    }

    void toggles_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("bold") << "Bold";
        QTest::newRow("italic") << "Italic";
        QTest::newRow("underline") << "Underline";
    }
    // A click on a plain selection turns the style on and checks the button, and a second click
    // undoes it. The style is then put on characters 0–4. A click on 3–7, which is only partly on,
    // must leave the RTF unchanged.
    void toggles() {
        QFETCH(QString, key);
        ToolEditor e;
        e.box->setText("plain words");
        e.select(0, 5);
        e.tools->button(key)->click();
        QVERIFY(e.tools->button(key)->isChecked());
        e.tools->button(key)->click();
        QVERIFY(!e.tools->button(key)->isChecked());
        // A selection that is partly on changes nothing.
        e.select(0, 5);
        e.tools->button(key)->click();
        const QString before = e.box->TextRTF();
        e.select(3, 5);
        e.tools->button(key)->click();
        QCOMPARE(e.box->TextRTF(), before);
    }

    // One alignment button at a time: pressing one releases the others and sets the paragraph's
    // alignment.
    void alignmentButtonsReleaseEachOther() {
        ToolEditor e;
        e.box->setText("line");
        e.tools->button("AlignCenter")->click();
        QCOMPARE(e.box->SelAlignment(), std::optional<int>(richtext::rtfCenter));
        e.tools->button("AlignLeft")->click();
        QVERIFY(e.tools->button("AlignLeft")->isChecked());
        QVERIFY(!e.tools->button("AlignCenter")->isChecked());
        QVERIFY(!e.tools->button("AlignRight")->isChecked());
        e.tools->button("AlignRight")->click();
        QCOMPARE(e.box->SelAlignment(), std::optional<int>(richtext::rtfRight));
    }

    // The picture is put at 5, after "Mild ". Upper- and lower-casing must keep it and keep
    // "Cardiomegaly" bold. With no selection, Lowercase changes nothing.
    void caseChangeKeepsFormattingAndPictures() {
        ToolEditor e;
        e.box->setTextRTF("{\\rtf1\\ansi Mild {\\b Cardiomegaly} seen.\\par}");
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        e.box->setSelStart(5);
        e.box->InsertPicture(img);
        e.select(0, e.box->TextLength());
        e.tools->button("Uppercase")->click();
        QVERIFY(e.box->Text().startsWith("MILD "));
        QVERIFY(e.box->Text().contains("CARDIOMEGALY SEEN."));
        QVERIFY(e.box->TextRTF().contains("\\pict")); // the picture survives
        const int at = e.box->Text().indexOf("CARDIOMEGALY");
        e.select(at, 12);
        QCOMPARE(e.box->SelBold(), std::optional<bool>(true));
        e.tools->button("Lowercase")->click();
        QVERIFY(e.box->Text().contains("cardiomegaly"));
        QCOMPARE(e.box->SelBold(), std::optional<bool>(true));
        // Nothing selected: nothing changes.
        const QString text = e.box->Text();
        e.box->setSelStart(0);
        e.tools->button("Lowercase")->click();
        QCOMPARE(e.box->Text(), text);
    }

    void fontDialogAndItsSettings_data() {
        QTest::addColumn<bool>("resultWindow");
        QTest::newRow("result window stores the font") << true;
        QTest::newRow("template window stores nothing") << false;
    }
    // The dialog's answer is stubbed. It is applied to the selection in both kinds of window. Only
    // the result window saves the name and size, with 10.5 stored as "10.5".
    void fontDialogAndItsSettings() {
        QFETCH(bool, resultWindow);
        ToolEditor e(resultWindow ? EditorKind::ResultWindow : EditorKind::TemplateWindow);
        e.box->setText("text");
        e.select(0, 4);
        editor::setFontAnswer([] {
            editor::FontChoice c;
            c.name = "Liberation Serif";
            c.size = 10.5f;
            c.bold = true;
            c.color = 0x0000FF;
            return std::optional<editor::FontChoice>(c);
        });
        e.tools->button("Font")->click();
        QCOMPARE(e.box->SelFontName(), std::optional<QString>("Liberation Serif"));
        QCOMPARE(e.box->SelBold(), std::optional<bool>(true));
        QCOMPARE(e.box->SelColor(), std::optional<int>(0x0000FF));
        QCOMPARE(fontSetting("FontName"), resultWindow ? QString("Liberation Serif") : QString("unset"));
        QCOMPARE(fontSetting("FontSize"), resultWindow ? QString("10.5") : QString("unset"));
    }

    // Each stubbed dialog gives no answer, so Font, Color and Image must leave the RTF unchanged
    // and show no message.
    void cancelledDialogsChangeNothing() {
        ui::ScriptedUiHost host;
        ToolEditor e;
        e.box->setText("text");
        e.select(0, 4);
        const QString before = e.box->TextRTF();
        editor::setFontAnswer([] { return std::nullopt; });
        editor::setColorAnswer([] { return std::nullopt; });
        editor::setOpenAnswer([](const editor::FileDialogRequest&) { return std::nullopt; });
        for (const char* key : {"Font", "Color", "Image"}) e.tools->button(key)->click();
        QCOMPARE(e.box->TextRTF(), before);
        QVERIFY(host.shown.isEmpty());
    }

    // The chosen file does not exist, so exactly one message is expected, with this title and
    // text.
    void pictureErrorIsReported() {
        ui::ScriptedUiHost host;
        ToolEditor e;
        editor::setOpenAnswer(
            [](const editor::FileDialogRequest&) { return std::optional<QString>("/no/such/picture.bmp"); });
        e.tools->button("Image")->click();
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown.first().title, QString("Select Picture Error"));
        QCOMPARE(host.shown.first().text, QString("The following error has occurred:\nError # 53 - File not found"));
    }

    void saveAsChoosesTheFormatByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("rtf") << "r.rtf" << true;
        QTest::newRow("RTF in capitals") << "r.RTF" << true;
        QTest::newRow("txt") << "r.txt" << false;
        QTest::newRow("other") << "r.doc" << false;
    }
    // An extension of rtf, in any case, saves RTF, and anything else saves plain text. The
    // proposed name is the caption from its 14th character: "Result Form: " is 13 characters,
    // which leaves "Juan Dela Cruz". Open must read either kind back.
    void saveAsChoosesTheFormatByExtension() {
        QFETCH(QString, name);
        QFETCH(bool, rtf);
        ToolEditor e;
        e.box->setTextRTF("{\\rtf1\\ansi {\\b IMPRESSION:} Normal.\\par}");
        const QString path = tst::TestDb::tempDir() + '/' + name;
        QString proposed;
        editor::setSaveAnswer([&](const editor::FileDialogRequest& s) {
            proposed = s.fileName;
            return std::optional<QString>(path);
        });
        e.tools->SaveAs();
        QCOMPARE(proposed, QString("Juan Dela Cruz")); // the caption from its 14th character
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().startsWith("{\\rtf"), rtf);
        // Open reads it back whatever its kind.
        ToolEditor other;
        editor::setOpenAnswer([&](const editor::FileDialogRequest&) { return std::optional<QString>(path); });
        other.tools->Open();
        QCOMPARE(other.box->Text().trimmed(), QString("IMPRESSION: Normal."));
        QCOMPARE(other.tools->FileName(), path);
    }

    void pageOfTheCaret_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("page");
        QTest::newRow("first line") << 0 << 1;
        QTest::newRow("last line of page 1") << 33 << 1;
        QTest::newRow("first line of page 2") << 34 << 2;
        QTest::newRow("last line of page 2") << 67 << 2;
        QTest::newRow("first line of page 3") << 68 << 3;
    }
    void pageOfTheCaret() {
        QFETCH(int, line);
        QFETCH(int, page);
        QWidget w;
        auto* box = new richtext::RichTextBox(&w);
        auto* lblPage = new QLabel(&w);
        auto* lblLine = new QLabel(&w);
        // Wide enough that no short number wraps, so each of the 80 numbers is one line.
        box->resize(2000, 800);
        QStringList lines;
        for (int i = 0; i < 80; ++i) lines << QString::number(i);
        box->setText(lines.join('\n'));
        editor::PageLineCounter counter(box, lblPage, lblLine, [] { return editor::ResultWindowDefaultLines("XR"); });
        box->setSelStart(line == 0 ? 0 : box->Text().indexOf(QStringLiteral("\n%1\n").arg(line)) + 1);
        counter.Update();
        QCOMPARE(lblLine->text(), QString::number(line));
        QCOMPARE(lblPage->text(), QString::number(page));
    }

    // Default lines are 36 for P4 and RI and 34 for XR. A saved value of 40 overrides the default
    // of 36. "abc" and "0" fall back to 36, with one message over two calls.
    void linesPerPageSetting() {
        QCOMPARE(editor::ResultWindowDefaultLines("P4"), QString("36"));
        QCOMPARE(editor::ResultWindowDefaultLines("RI"), QString("36"));
        QCOMPARE(editor::ResultWindowDefaultLines("XR"), QString("34"));
        ui::ScriptedUiHost host;
        richtext::RichTextBox box;
        QLabel page, line;
        editor::PageLineCounter counter(&box, &page, &line, [] { return QString("36"); });
        QCOMPARE(counter.LinesPerPage(), 36);
        platform::SaveSetting("QUORRAVIZIVEDUR", "RESULTENTRY", "TOTALLINEBREAKSPERPAGE", "40");
        QCOMPARE(counter.LinesPerPage(), 40);
        // A bad value is reported once and the default is used.
        for (const char* bad : {"abc", "0"}) {
            platform::SaveSetting("QUORRAVIZIVEDUR", "RESULTENTRY", "TOTALLINEBREAKSPERPAGE", bad);
            // Clears earlier messages, so the count covers only this bad value.
            host.clear();
            QCOMPARE(counter.LinesPerPage(), 36);
            QCOMPARE(counter.LinesPerPage(), 36);
            QCOMPARE(host.shown.size(), 1);
            QCOMPARE(host.shown.first().title, QString(ui::kMsgTitle));
        }
    }
};

RIS_TEST(TstFormattingTools)
#include "tst_formattingtools.moc"
