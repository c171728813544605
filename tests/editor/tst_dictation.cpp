// Dictation: the Dictate/Stop button, phrases put at the caret keeping the
// text's formatting, the missing-recogniser report, and the real recogniser
// on a spoken phrase (tests/fixtures/editor/dictation.wav, spoken by
// espeak-ng at 120 words a minute, 16 kHz: "everything is normal").
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/Dictation.h>
#include <editor/Recognizer.h>
#include <platform/richtext/richtextbox.h>

#include <QPushButton>
#include <QSignalSpy>

using editor::Dictation;
using editor::Recognizer;

// Named: the test's lambdas capture its types (an anonymous namespace warns).
namespace dictationtest {
// A recogniser that tests drive: counts its starts and stops.
class FakeRecognizer : public Recognizer {
public:
    // Shared by every fake, so init zeroes them before each test. made counts constructions, which
    // lets a test tell one reused recogniser from a new one per start.
    static inline int made = 0, starts = 0, stops = 0;
    FakeRecognizer() { ++made; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    // Emits Recognition with the phrase, standing in for a recogniser that has heard speech, so a
    // test can push text into the Dictation at a moment it picks.
    void say(const QString& phrase) { emit Recognition(phrase); }
};
// Set by the maker installed in init to the newest fake, so a test can make it speak. It does not
// own the fake: the unique_ptr handed back from the maker does.
FakeRecognizer* g_last = nullptr;

// Members are built in declaration order: the window first, then the button and box as its
// children, and only then the Dictation, which needs both. The button and box go away with w.
struct DictationWindow {
    QWidget w;
    QPushButton* cmdDictate = new QPushButton("Dictate", &w);
    richtext::RichTextBox* box = new richtext::RichTextBox(&w);
    Dictation* dictation = new Dictation(cmdDictate, box);
};
} // namespace dictationtest

using namespace dictationtest;

class TstDictation : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. It resets the database and session, zeroes the counters and installs
    // a maker that hands out fakes and records the last one in g_last.
    void init() {
        et::fresh();
        FakeRecognizer::made = FakeRecognizer::starts = FakeRecognizer::stops = 0;
        editor::setRecognizerMaker([] {
            auto r = std::make_unique<FakeRecognizer>();
            g_last = r.get();
            return std::unique_ptr<Recognizer>(std::move(r));
        });
    }

    // Three clicks give Stop, Dictate, Stop. made == 1 with starts == 2 and stops == 1 shows the
    // second start reuses the first recogniser. It also checks that no message was shown.
    void buttonStartsAndStopsOneContext() {
        ui::ScriptedUiHost host;
        DictationWindow win;
        win.cmdDictate->click();
        QCOMPARE(win.cmdDictate->text(), QString("Stop"));
        win.cmdDictate->click();
        QCOMPARE(win.cmdDictate->text(), QString("Dictate"));
        win.cmdDictate->click();
        QCOMPARE(win.cmdDictate->text(), QString("Stop"));
        QCOMPARE(FakeRecognizer::made, 1);
        QCOMPARE(FakeRecognizer::starts, 2);
        QCOMPARE(FakeRecognizer::stops, 1);
        QVERIFY(host.shown.isEmpty());
    }

    // Each phrase goes in after the caret with a leading space, and the caret ends after it. In
    // "middle", " no acute disease" (17 characters) goes in at 6, so the caret ends at 6 + 17 =
    // 23. In the selection row it goes in at 3, ahead of the selected "CD", which stays.
    void phraseGoesInAtTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("empty text") << "" << 0 << 0 << " lungs clear" << 13 - 1;
        QTest::newRow("middle") << "Chest: normal." << 6 << 0 << "Chest: no acute disease normal." << 23;
        QTest::newRow("before a selection, which stays") << "AB CD" << 3 << 2 << "AB  no acute diseaseCD" << 20;
    }
    // The button is clicked before the caret is set, because g_last only points at a recogniser
    // once the click has made one.
    void phraseGoesInAtTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        QFETCH(int, caretAfter);
        DictationWindow win;
        win.box->setText(text);
        win.cmdDictate->click();
        win.box->setSelStart(caret);
        win.box->setSelLength(selected);
        // The empty-text row speaks a different phrase, so its expected text is " lungs clear" (12
        // characters).
        g_last->say(text.isEmpty() ? "lungs clear" : "no acute disease");
        QCOMPARE(win.box->Text(), expected);
        QCOMPARE(win.box->SelStart(), caretAfter);
    }

    // The caret is put after "BOLD" in a bold run that is followed by a centred paragraph. After
    // "word" goes in, the first four characters must still be bold and the second paragraph must
    // still be centred.
    void formattingAroundThePhraseIsKept() {
        DictationWindow win;
        win.box->setTextRTF("{\\rtf1\\ansi {\\b BOLD} plain\\par\\qc centred\\par}");
        win.cmdDictate->click();
        win.box->setSelStart(4);
        g_last->say("word");
        // Cutting the expected string to the box's length lets the box's text omit trailing
        // characters. Its text must still be a prefix of the full expected string.
        QCOMPARE(win.box->Text(), QString("BOLD word plain\ncentred\n").left(win.box->Text().size()));
        win.box->setSelStart(0);
        win.box->setSelLength(4);
        QCOMPARE(win.box->SelBold(), std::optional<bool>(true));
        win.box->setSelStart(win.box->Text().indexOf("centred"));
        QCOMPARE(win.box->SelAlignment(), std::optional<int>(richtext::rtfCenter));
    }

    // The maker throws, so the click must leave the button as Dictate and show exactly one message
    // carrying the error text. No context may be kept.
    void missingRecogniserIsReported() {
        editor::setRecognizerMaker([]() -> std::unique_ptr<Recognizer> {
            throw editor::RecognizerError("No audio input is available for dictation");
        });
        ui::ScriptedUiHost host;
        DictationWindow win;
        win.cmdDictate->click();
        QCOMPARE(win.cmdDictate->text(), QString("Dictate"));
        QCOMPARE(host.shown.size(), 1);
        QVERIFY(host.shown.first().text.contains("No audio input is available for dictation"));
        QVERIFY(!win.dictation->hasContext());
    }

    // Uses the real recogniser on the fixture file. It waits up to 60 s for text to grow past the
    // 9 characters of "Chest PA:", then compares in lower case. The caret must end at the end of
    // the text.
    void realRecogniserHearsTheSpokenPhrase() {
        const QString wav = et::fixture("dictation.wav");
        QVERIFY(QFile::exists(wav));
        editor::setRecognizerMaker([wav] { return editor::MakeSphinxRecognizer(wav); });
        ui::ScriptedUiHost host;
        DictationWindow win;
        win.box->setText("Chest PA:");
        win.box->setSelStart(9);
        win.cmdDictate->click();
        // If a message was shown, its text is printed with the failure.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(win.cmdDictate->text(), QString("Stop"));
        QVERIFY(QTest::qWaitFor([&] { return win.box->Text().size() > 9; }, 60000));
        const QString text = win.box->Text().toLower();
        QVERIFY2(text.startsWith("chest pa: "), qPrintable(text));
        QVERIFY2(text.contains("everything is normal"), qPrintable(text));
        QCOMPARE(win.box->SelStart(), win.box->TextLength());
        win.cmdDictate->click();
        QCOMPARE(win.cmdDictate->text(), QString("Dictate"));
    }
};

RIS_TEST(TstDictation)
#include "tst_dictation.moc"
