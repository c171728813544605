// The spell check over a result text: words flagged and highlighted, the
// suggestions of the sound code ranked by edit distance, and the answers
// Change, Ignore, Add to Dictionary and Stop.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/SpellChecker.h>
#include <editor/frmSpellCheck.h>
#include <editor/frmSpellCheckWord.h>
#include <platform/richtext/richtextbox.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using editor::frmSpellCheckWord;
using editor::SpellChecker;

namespace {
// Lower-case words for init to load; "clear", "heart", "enlarged" and "pleural" are the right
// forms the scan tests change to, so they must be present.
const QStringList kWords{"the",   "lungs", "are",    "clear",    "heart", "is",      "not", "enlarged", "liver",
                         "lover", "lever", "livery", "effusion", "no",    "pleural", "and", "sound"};

// A window with an editor and its Spell Check button.
struct SpellEditor {
    QWidget window;
    richtext::RichTextBox* box;
    QPushButton* button;
    SpellChecker* checker;
    // The button and the editor are children of the window; the checker is built over both once
    // they exist.
    SpellEditor() {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(button = new QPushButton("Spell Check", &window));
        l->addWidget(box = new richtext::RichTextBox(&window));
        checker = new SpellChecker(button, box);
    }
};

// One question of the scan: what was flagged and highlighted, then the answer given.
struct Asked {
    // word is txtBadWord's text, highlighted the text under the box's first extra selection, and
    // suggestions the list's items joined with commas.
    QString word, highlighted, suggestions;
};

// Answers each question with `answer` (the button's name, or "dbl:<n>" for
// a double click on suggestion n), after the suggestions have loaded.
void answerAll(ui::ScriptedUiHost& host, SpellEditor& e, QList<Asked>& asked,
               const std::function<QString(const QString&)>& answer, int times) {
    // One handler is queued for each expected question, in order.
    for (int i = 0; i < times; ++i)
        host.onModal([&, answer](QDialog* d) {
            auto* lbl = d->findChild<QLabel*>("lblSugg");
            // The suggestions load after the dialog opens; reading the list before the label says
            // "Suggestions:" would record an empty or partial list.
            if (!QTest::qWaitFor([lbl] { return lbl->text() == "Suggestions:"; }))
                QTest::qFail("the suggestions were never shown", __FILE__, __LINE__);
            Asked a;
            a.word = d->findChild<QLineEdit*>("txtBadWord")->text();
            const QList<QTextEdit::ExtraSelection> marks = e.box->extraSelections();
            a.highlighted = marks.isEmpty() ? QString() : marks.first().cursor.selectedText();
            auto* list = d->findChild<QListWidget*>("lstLdMatches");
            QStringList s;
            for (int k = 0; k < list->count(); ++k) s << list->item(k)->text();
            a.suggestions = s.join(',');
            asked << a;
            const QString what = answer(a.word);
            // "dbl:n" double-clicks row n, "replace:x" types x into txtReplace and presses
            // cmdChange, and any other answer is taken as the object name of the button to press.
            if (what.startsWith("dbl:")) {
                list->setCurrentRow(what.mid(4).toInt());
                emit list->itemDoubleClicked(list->currentItem());
            } else {
                if (what.startsWith("replace:")) d->findChild<QLineEdit*>("txtReplace")->setText(what.mid(8));
                d->findChild<QPushButton*>(what.startsWith("replace:") ? QString("cmdChange") : what)->click();
            }
            // Setting the label back to its loading text makes the next question's wait depend on
            // a fresh load instead of this question's text.
            lbl->setText("Loading Suggestions. please wait.");
            return int(QDialog::Accepted);
        });
}
} // namespace

class TstSpellChecker : public QObject {
    Q_OBJECT
private slots:
    void init() {
        et::fresh();
        et::dictionary(kWords);
    }
    // The word dialog is unloaded after each test so the next one starts without its state.
    void cleanup() { frmSpellCheckWord::Unload(); }

    void wordsAsTheScanTakesThem() {
        // Every character that is not a letter ends a word: the hyphen, the digit and the
        // apostrophe each split, so "T2W" gives "T" and "W".
        QCOMPARE(SpellChecker::Words("x-ray T2W don't"), (QStringList{"x", "ray", "T", "W", "don", "t"}));
        // Separators alone give no words at all, not empty ones.
        QCOMPARE(SpellChecker::Words(",,  ;\n"), QStringList{});
    }

    void misspeltWordsAreFlaggedHighlightedAndChanged() {
        ui::ScriptedUiHost host;
        SpellEditor e;
        e.box->setTextRTF("{\\rtf1\\ansi\\deff0{\\colortbl;\\red255\\green0\\blue0;}"
                          "The lungs are cleer.\\par The \\cf1 hert\\cf0  is not enlargd, no plueral effusion.\\par}");
        QList<Asked> asked;
        answerAll(
            host, e, asked,
            [](const QString& w) {
                if (w == "cleer") return QString("replace:clear");
                if (w == "hert") return QString("replace:heart");
                if (w == "enlargd") return QString("replace:enlarged");
                return QString("replace:pleural");
            },
            4);
        e.checker->CheckSpelling();
        QCOMPARE(asked.size(), 4);
        QStringList flagged, marked;
        // The comma operator appends to both lists in one statement.
        for (const Asked& a : asked) flagged << a.word, marked << a.highlighted;
        QCOMPARE(flagged, (QStringList{"cleer", "hert", "enlargd", "plueral"}));
        QCOMPARE(marked, flagged); // the word under question is highlighted
        // Change replaces just the word, and the paragraph break reads back as "\n".
        QCOMPARE(e.box->Text(), QString("The lungs are clear.\nThe heart is not enlarged, no pleural effusion."));
        // The highlight is gone and the document's own colours are as they were.
        QVERIFY(e.box->extraSelections().isEmpty());
        e.box->setSelStart(e.box->Text().indexOf("heart"));
        e.box->setSelLength(5);
        // The red table entry reads as 0x0000FF through SelColor, while "The" keeps colour 0.
        QCOMPARE(e.box->SelColor(), std::optional<int>(0x0000FF));
        e.box->setSelStart(0);
        e.box->setSelLength(3);
        QCOMPARE(e.box->SelColor(), std::optional<int>(0));
        // The scan wrote no colour entry with blue 255 into the document.
        QVERIFY(!e.box->TextRTF().contains("\\red0\\green0\\blue255"));
        QCOMPARE(e.box->SelStart(), 0);
        QCOMPARE(host.busy, 0);
        // The window's chkStop is hidden once the scan is over.
        QVERIFY(e.window.findChild<QCheckBox*>("chkStop")->isHidden());
    }

    // The standalone window: each word is reported found or not while the
    // scan runs; at the end it says so and closes itself.
    void standaloneWindowReportsEachWordAndCloses() {
        ui::ScriptedUiHost host;
        auto& w = editor::frmSpellCheck::instance();
        QCOMPARE(w.windowTitle(), QString("QUORRA Spell Check"));
        auto* text = w.findChild<richtext::RichTextBox*>("txtText");
        auto* found = w.findChild<QLabel*>("lblFound");
        auto* checking = w.findChild<QWidget*>("fraChecking");
        QVERIFY(text && found && checking);
        text->setText("The hert is clear.");
        QStringList reports; // lblFound as each question is asked
        bool checkingShown = false, buttonDisabled = false;
        // Only "hert" is misspelt, so this runs once; it records the window's state mid-scan and
        // then changes the word.
        host.onModal([&](QDialog* d) {
            reports << found->text();
            checkingShown = checking->isVisibleTo(&w);
            buttonDisabled = !w.findChild<QPushButton*>("cmdCheckSpelling")->isEnabled();
            d->findChild<QLineEdit*>("txtReplace")->setText("heart");
            d->findChild<QPushButton*>("cmdChange")->click();
            return int(QDialog::Accepted);
        });
        w.findChild<QPushButton*>("cmdCheckSpelling")->click();
        QCOMPARE(reports, QStringList{"Not Found"});
        QVERIFY(checkingShown);
        QVERIFY(buttonDisabled);
        QCOMPARE(found->text(), QString("Found")); // "clear", the last word
        QCOMPARE(text->Text(), QString("The heart is clear."));
        // When the scan ends the checking frame is hidden and the done frame shown.
        QVERIFY(!checking->isVisibleTo(&w));
        QVERIFY(w.findChild<QWidget*>("fraDone")->isVisibleTo(&w));
        QCOMPARE(host.busy, 0);
        // The window closes itself through posted events, so these are delivered before isLoaded
        // is checked.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!editor::frmSpellCheck::isLoaded());
    }

    void suggestionsRankedByDistanceWithinTheLimit() {
        // "livr": sound code L18, as "liver", "lover", "lever" and "livery".
        ui::ScriptedUiHost host;
        SpellEditor e;
        e.box->setText("livr");
        QList<Asked> asked;
        answerAll(
            host, e, asked, [](const QString&) { return QString("cmdIgnore"); }, 1);
        e.checker->CheckSpelling();
        QCOMPARE(asked.size(), 1);
        // The longest suggestion has 6 letters: the limit starts at 6 \ 5 = 1.
        QCOMPARE(asked.first().suggestions, QString("liver"));
        // Ignore leaves the text as it was.
        QCOMPARE(e.box->Text(), QString("livr"));
    }

    void suggestionsOfMisspeltWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("suggestions"); // at the limit the loading sets
        QTest::newRow("dropped letter") << "efusion"
                                        << "effusion";
        QTest::newRow("wrong last letter") << "lungz"
                                           << "lungs";
        // "lver" is one edit from each of "liver", "lever" and "lover".
        QTest::newRow("three at one, the later placed by distance") << "lver"
                                                                    << "liver,lever,lover";
        QTest::newRow("transposed letters beyond the limit") << "haert"
                                                             << "";
        // No dictionary word shares the sound code of "qqq", so the list stays empty.
        QTest::newRow("no word of its sound") << "qqq"
                                              << "";
    }
    void suggestionsOfMisspeltWords() {
        QFETCH(QString, word);
        QFETCH(QString, suggestions);
        et::dictionary(kWords);
        frmSpellCheckWord& d = frmSpellCheckWord::instance();
        // Spellcheck returns false for a word not in the dictionary; LoadSuggestions then fills
        // the list.
        QVERIFY(!d.Spellcheck(word));
        d.LoadSuggestions();
        auto* list = d.findChild<QListWidget*>("lstLdMatches");
        QStringList got;
        for (int i = 0; i < list->count(); ++i) got << list->item(i)->text();
        QCOMPARE(got.join(','), suggestions);
        // The replacement box starts out holding the bad word itself.
        QCOMPARE(d.findChild<QLineEdit*>("txtReplace")->text(), word);
        QCOMPARE(d.findChild<QLabel*>("lblSugg")->text(), QString("Suggestions:"));
    }

    void distanceFilterPlacesNearerWordsFirst() {
        // Distances 2, 2, 2, 1 in list order with a limit of 2 give the
        // first, the fourth, the second and the third.
        et::dictionary({"ab", "cd", "ef", "xb"});
        // Giving every word the same code makes all four candidates for "xy", so only the distance
        // decides what is listed.
        db::execute("UPDATE Dictionary SET Soundex = 'X   '");
        frmSpellCheckWord& d = frmSpellCheckWord::instance();
        QVERIFY(!d.Spellcheck("xy"));
        d.findChild<QLineEdit*>("txtBadWord")->setText("xy");
        d.LoadSuggestions();
        // Moving LdVal to 2 raises the limit and reloads the list; lblLDVal follows the new value.
        d.findChild<QScrollBar*>("LdVal")->setValue(2);
        auto* list = d.findChild<QListWidget*>("lstLdMatches");
        QStringList got;
        for (int i = 0; i < list->count(); ++i) got << list->item(i)->text();
        QCOMPARE(got, (QStringList{"ab", "xb", "cd", "ef"}));
        QCOMPARE(d.findChild<QLabel*>("lblLDVal")->text(), QString("2"));
    }

    void ignoreAddAndStop() {
        // Right50 enables Add to Dictionary, which addAndDictionaryNeedRight50 shows is disabled
        // without it.
        session().Right50 = true;
        ui::ScriptedUiHost host;
        SpellEditor e;
        e.box->setText("Liverr is clr and hert sound.");
        QList<Asked> asked;
        answerAll(
            host, e, asked,
            [](const QString& w) {
                // Add stores the word, Ignore only passes over it, and Stop ends the scan.
                if (w == "Liverr") return QString("cmdAdd");
                if (w == "clr") return QString("cmdIgnore");
                return QString("cmdStopSpellCheck");
            },
            3);
        e.checker->CheckSpelling();
        QStringList flagged;
        for (const Asked& a : asked) flagged << a.word;
        QCOMPARE(flagged, (QStringList{"Liverr", "clr", "hert"})); // "sound" never asked: stopped
        // None of the three answers changes the text.
        QCOMPARE(e.box->Text(), QString("Liverr is clr and hert sound."));
        const db::Recordset added = db::open("SELECT Word, Soundex FROM Dictionary WHERE Word = 'liverr'");
        QCOMPARE(added.rowCount(), 1);
        // The added word is stored in lower case with its padded sound code "L18 ".
        QCOMPARE(added.text("Soundex"), QString("L18 "));
        // Ignore stores nothing.
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary WHERE UPPER(Word) = 'CLR'"), 0);
        // The added word is known from now on, whatever its letter case.
        QVERIFY(frmSpellCheckWord::instance().Spellcheck("LIVERR"));
    }

    void addAndDictionaryNeedRight50() {
        ui::ScriptedUiHost host;
        SpellEditor e;
        e.box->setText("hert");
        bool addEnabled = true, optionsEnabled = true;
        host.onModal([&](QDialog* d) {
            if (!QTest::qWaitFor([d] { return d->findChild<QLabel*>("lblSugg")->text() == "Suggestions:"; }))
                QTest::qFail("the suggestions were never shown", __FILE__, __LINE__);
            // Without Right50 set, Add and Options are both disabled when the question is asked.
            addEnabled = d->findChild<QPushButton*>("cmdAdd")->isEnabled();
            optionsEnabled = d->findChild<QPushButton*>("cmdOptions")->isEnabled();
            d->findChild<QPushButton*>("cmdIgnore")->click();
            return 1;
        });
        e.checker->CheckSpelling();
        QVERIFY(!addEnabled);
        QVERIFY(!optionsEnabled);
    }

    void emptyTextAndDatabaseFailure() {
        ui::ScriptedUiHost host;
        SpellEditor e;
        // With no text the scan asks nothing and shows no message.
        e.checker->CheckSpelling();
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(host.busy, 0);
        // A failing look-up is reported and ends the scan without a highlight left behind.
        db::execute("DROP TABLE Dictionary");
        e.box->setText("some words here");
        e.checker->CheckSpelling();
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown.first().title, QString(ui::kMsgTitle));
        QVERIFY(e.box->extraSelections().isEmpty());
        QCOMPARE(e.box->Text(), QString("some words here"));
        QVERIFY(!e.checker->running());
    }
};

RIS_TEST(TstSpellChecker)
#include "tst_spellchecker.moc"
