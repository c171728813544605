#pragma once
// "Check Word Spelling": the question the spell check asks about one word
// that is not in the dictionary. One instance serves the whole program: it
// is hidden (not destroyed) after each answer, so its lists and settings
// survive from word to word; its close box unloads it.
//
// Protocol: Spellcheck(word) looks the word up; on false the dialog is ready
// for it and the caller shows instance() modally, then reads
// ReplacementWord() ("" leaves the word as it is).
//
// Suggestions are the dictionary words of the flagged word's sound code,
// loaded 500 ms after the look-up (so the dialog shows first), narrowed by
// the edit-distance limit of the scroll bar LdVal and placed nearer words
// towards the top. "&Add to Dictionary" and "Dictionary" need right 50.
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

namespace editor {

// Set by "&Stop Spell Check"; a scan ends before its next word when set.
bool& StopSpellCheck();

class frmSpellCheckWord : public common::Form, public ui::SharedForm<frmSpellCheckWord> {
    Q_OBJECT
    friend class ui::SharedForm<frmSpellCheckWord>;

public:
    // True when the dictionary holds the word. Throws db::Error.
    bool Spellcheck(const QString& word);
    static QString ReplacementWord() { return s_replacement; }

    void LoadSuggestions();
    void LdVal_Change();
    void cmdChange_Click();
    void cmdIgnore_Click();
    void cmdAdd_Click();
    void cmdStopSpellCheck_Click();
    void cmdOptions_Click();
    void lstLdMatches_DblClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmSpellCheckWord();
    void build() override;
    void Form_Load() override;
    void answer();
    void applyRight50();

    QLineEdit *txtBadWord = nullptr, *txtReplace = nullptr;
    QLabel *lblSugg = nullptr, *lblSoundex = nullptr, *lblLDVal = nullptr;
    QListWidget *lstLdMatches = nullptr, *lstSuggestions = nullptr;
    QScrollBar* LdVal = nullptr;
    QPushButton *cmdChange = nullptr, *cmdIgnore = nullptr, *cmdStopSpellCheck = nullptr, *cmdAdd = nullptr,
                *cmdOptions = nullptr;
    QTimer* tmrSuggest = nullptr;
    bool stopLoading_ = false;

    static inline QString s_replacement;
};

} // namespace editor
