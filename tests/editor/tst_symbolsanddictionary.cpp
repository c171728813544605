// The symbol picker's answers, and the dictionary maintenance: re-creating
// and updating the dictionary from word lists, and the demo dictionary.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/frmSpellCheckOptions.h>
#include <editor/frmSymbols.h>
#include <platform/os.h>
#include <server/wordlist/demodictionary.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using editor::frmSpellCheckOptions;
using editor::frmSymbols;

namespace {
// Creates the parent folder first; a failed QVERIFY here only returns from this helper, and the
// calling test goes on.
void writeList(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
// Label1_i is the i-th symbol cell of the picker.
QLabel* cell(QDialog* d, int i) { return d->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i)); }
} // namespace

class TstSymbolsAndDictionary : public QObject {
    Q_OBJECT
private slots:
    void init() { et::fresh(); }
    void cleanup() { frmSpellCheckOptions::Unload(); }

    void symbolAnswers_data() {
        QTest::addColumn<int>("pointAt"); // -1: no pointing
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("double click one half") << 2 << "double"
                                               << "\u00BD";
        QTest::newRow("point at copyright, Select") << 10 << "cmdSelect"
                                                    << "\u00A9";
        // Command1 closes without a choice, so nothing is inserted even though a cell was pointed
        // at.
        QTest::newRow("point at copyright, Close") << 10 << "Command1"
                                                   << "";
        // Select with no cell pointed at inserts nothing.
        QTest::newRow("Select without pointing") << -1 << "cmdSelect"
                                                 << "";
    }
    void symbolAnswers() {
        QFETCH(int, pointAt);
        QFETCH(QString, how);
        QFETCH(QString, symbol);
        ui::ScriptedUiHost host;
        int highlighted = 0;
        host.onModal([&](QDialog* d) {
            // The Enter event is what moves the highlight onto a cell.
            if (pointAt >= 0) QCoreApplication::sendEvent(cell(d, pointAt), new QEvent(QEvent::Enter));
            for (int i = 0; i < frmSymbols::kCount; ++i)
                highlighted += cell(d, i)->property("highlighted").toBool() ? 1 : 0;
            if (how == "double") QTest::mouseDClick(cell(d, pointAt), Qt::LeftButton);
            else d->findChild<QPushButton*>(how)->click();
            return d->result();
        });
        richtext::RichTextBox box;
        box.setText("Grade ");
        // The caret at 6 is the end of "Grade ", so the symbol is appended.
        box.setSelStart(6);
        editor::InsertSymbolCommand(box);
        QCOMPARE(frmSymbols::Symbol(), symbol);
        QCOMPARE(highlighted, 1); // one cell highlighted at a time
        QCOMPARE(box.Text(), "Grade " + symbol);
        richtext::RichTextBox copy;
        // The symbol must survive a write and re-read of the RTF.
        copy.setTextRTF(box.TextRTF());
        QCOMPARE(copy.Text(), box.Text());
    }

    void recreateAndUpdateFromWordLists() {
        const QString folder = tst::TestDb::tempDir();
        platform::os::setProgramFolder(folder);
        // Five lines: "  Liver  ", "don't", an empty one, "liver" and "lungs" ending in CRLF;
        // trimming, dropping the apostrophe and the CR give the five rows checked below.
        writeList(folder + "/dictionaries/wl.txt", "  Liver  \ndon't\n\nliver\nlungs\r\n");
        et::dictionary({"old"});
        // Logging in as ADMIN is what lets cmdAdmin show the hidden options panel.
        tst::TestDb::loginAs("ADMIN", "admin");
        ui::ScriptedUiHost host;
        frmSpellCheckOptions& w = frmSpellCheckOptions::instance();
        auto* panel = w.findChild<QWidget*>("fraOptions");
        QVERIFY(panel->isHidden());
        w.findChild<QPushButton*>("cmdAdmin")->click();
        QVERIFY(!panel->isHidden());
        w.findChild<QPushButton*>("cmdCreateDictionary")->click();
        QCOMPARE(w.findChild<QLabel*>("lblStatus")->text(), QString("Database created! 5 words were added."));
        // Every line, duplicates and the empty one included; trimmed, apostrophes gone.
        db::Recordset r = db::open("SELECT Word, Soundex FROM Dictionary ORDER BY Word");
        QStringList rows;
        for (; !r.eof(); r.moveNext()) rows << r.text("Word") + '=' + r.text("Soundex");
        // "old" is gone, so creation replaces the whole table; the empty word has an empty code,
        // and "Liver" sorts before "dont" in this ordering.
        QCOMPARE(rows, (QStringList{"=", "Liver=L18 ", "dont=D53 ", "liver=L18 ", "lungs=L52 "}));
        // The update adds only what is missing, letter case ignored.
        writeList(folder + "/extra.txt", "LUNGS\nfemur\nfemur\n");
        w.setFile(folder + "/extra.txt");
        w.findChild<QPushButton*>("cmdUpdateDictionary")->click();
        QCOMPARE(w.findChild<QLabel*>("lblStatus")->text(), QString("Database Updated! "));
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary"), 6);
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary WHERE Word = 'femur'"), 1);
        QVERIFY(host.shown.isEmpty());
    }

    void missingListLeavesTheDictionary() {
        // The program folder has no dictionaries/wl.txt.
        platform::os::setProgramFolder(tst::TestDb::tempDir() + "/nowhere");
        et::dictionary({"kept", "words"});
        ui::ScriptedUiHost host;
        frmSpellCheckOptions& w = frmSpellCheckOptions::instance();
        w.findChild<QPushButton*>("cmdCreateDictionary")->click();
        QCOMPARE(host.shown.size(), 1);
        // The message names wl.txt, and the two words already there are kept.
        QVERIFY(host.shown.first().text.contains("wl.txt"));
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary"), 2);
        w.setFile(tst::TestDb::tempDir() + "/none.txt");
        w.findChild<QPushButton*>("cmdUpdateDictionary")->click();
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary"), 2);
    }

    void stoppedRecreationKeepsTheOldDictionary() {
        et::dictionary({"kept", "words"});
        int asked = 0;
        // The callback is called as the work proceeds; returning true on its third call stops it,
        // the result is -1 and the old words stay.
        QCOMPARE(editor::RecreateDictionary({"a", "b", "c", "d"}, [&](int, int) { return ++asked == 3; }), -1);
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary"), 2);
        QVERIFY(editor::DictionaryHasWord("kept"));
    }

    void adminSettingsNeedTheSettingsRight() {
        ui::ScriptedUiHost host;
        frmSpellCheckOptions& w = frmSpellCheckOptions::instance();
        w.findChild<QPushButton*>("cmdAdmin")->click();
        // init's fresh state has no admin login, so cmdAdmin leaves the panel hidden.
        QVERIFY(w.findChild<QWidget*>("fraOptions")->isHidden());
    }

    void demoDictionaryFromAHunspellList() {
        const QString dic = tst::TestDb::tempDir() + "/en_US.dic";
        // The first line, a count, is not a word; flags after "/" are dropped, "don't" loses its
        // apostrophe, the entry with bytes outside ASCII is left out and "Liver" is kept beside
        // "liver".
        writeList(dic, "5\nliver/MS\ndon't\nCaf\xc3\xa9/M\nlung/S\nartery/S\nLiver\n");
        QCOMPARE(server::readHunspellWords(dic), (QStringList{"liver", "dont", "lung", "artery", "Liver"}));
        // With the affix file beside it, the suffix flags make their forms.
        writeList(tst::TestDb::tempDir() + "/en_US.aff",
                  "SET UTF-8\nSFX S Y 3\nSFX S   y     ies        [^aeiou]y\nSFX S   0     s          [aeiou]y\n"
                  "SFX S   0     s          [^sxzhy]\nSFX M Y 1\nSFX M   0     's         .\n");
        // liver/MS gives "livers" from S and "liver's" from M, which loses its apostrophe and so
        // reads "livers" again; artery takes the y-to-ies rule because its y follows a consonant.
        QCOMPARE(server::readHunspellWords(dic),
                 (QStringList{"liver", "livers", "livers", "dont", "lung", "lungs", "artery", "arteries", "Liver"}));
        db::execute("DELETE FROM Dictionary");
        const int added = server::loadDemoDictionary(db::connection(), dic);
        QVERIFY(added > 3);
        // Look-ups ignore letter case; "cardiomegaly" is not in the list, so the loader adds words
        // of its own.
        QVERIFY(editor::DictionaryHasWord("LIVER"));
        QVERIFY(editor::DictionaryHasWord("cardiomegaly")); // the department's report words
        // "liver" and "Liver" from the list are stored once.
        QCOMPARE(et::count("SELECT COUNT(*) FROM Dictionary WHERE UPPER(Word) = 'LIVER'"), 1);
        QCOMPARE(db::open("SELECT Soundex FROM Dictionary WHERE Word = 'lungs'").text(0), QString("L52 "));
    }

    void demoDictionaryFromTheInstalledEnglishList() {
        const QString dic = "/usr/share/hunspell/en_US.dic";
        // The test needs the system word list and is skipped when it is absent.
        if (!QFile::exists(dic)) QSKIP("hunspell-en-us is not installed");
        db::execute("DELETE FROM Dictionary");
        QVERIFY(server::loadDemoDictionary(db::connection(), dic) > 40000);
        for (const char* w : {"The", "lungs", "are", "clear", "heart", "enlarged", "effusion", "hepatomegaly"})
            QVERIFY2(editor::DictionaryHasWord(QLatin1String(w)), w);
        QVERIFY(!editor::DictionaryHasWord("lungz"));
        // "lungs" is found under the padded code "L52 ".
        QVERIFY(editor::WordsWithSoundex("L52 ").contains("lungs"));
    }
};

RIS_TEST(TstSymbolsAndDictionary)
#include "tst_symbolsanddictionary.moc"
