#pragma once
// The spell check of an editor: walks the text word by word (a word is a run
// of the letters A-Z and a-z), looks each up in the dictionary and asks about
// each one that is not there in "Check Word Spelling" (frmSpellCheckWord).
//
// The word under examination is highlighted over the text (blue on a light
// ground) without changing the document's own colours, so nothing of the
// highlight can be saved or printed, whatever ends the scan. The scan ends
// when the text is used up, when the window's "Stop" box is ticked or when
// "&Stop Spell Check" is pressed; a database failure is reported and ends it.
#include <QObject>
#include <functional>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
namespace richtext {
class RichTextBox;
}

namespace editor {

class SpellChecker : public QObject {
    Q_OBJECT
public:
    // Adds the hidden "Stop" box chkStop, the hidden word box txtCheckWord
    // and the 200 ms timer tmrStartSpell to the window of `spellButton`;
    // the button starts the scan through the timer.
    SpellChecker(QPushButton* spellButton, richtext::RichTextBox* box);
    // A scan over `box` that uses the window's own "Stop" box and word box
    // (the standalone spell check window); its timer is never started.
    SpellChecker(richtext::RichTextBox* box, QCheckBox* stop, QLineEdit* wordBox);
    void Spellcheck_Click();
    void CheckSpelling();
    // Run around the scan: when it starts, before and after each look-up
    // (whether the dictionary holds the word) and when it has ended.
    std::function<void()> onStart, beforeLookUp, onEnd;
    std::function<void(bool known)> afterLookUp;
    bool running() const { return running_; }
    // The words of a text as the scan takes them (for the scan and its tests).
    static QStringList Words(const QString& text);

private:
    void makeTimer();
    void highlight(int start, int length);
    richtext::RichTextBox* box_;
    QCheckBox* chkStop = nullptr;
    QLineEdit* txtCheckWord = nullptr;
    QTimer* tmrStartSpell = nullptr;
    bool running_ = false;
};

} // namespace editor
