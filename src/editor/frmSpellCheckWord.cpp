/*
 * Runs the spell check's question about one word. Spellcheck clears the last answer and either
 * reports the word known or loads it into the dialog and starts a timer that LoadSuggestions stops
 * on its first tick. LoadSuggestions fills a hidden list with the dictionary words of the word's
 * sound code. LdVal_Change then copies into the visible list those within the scroll bar's edit
 * distance. Each answer sets or clears the static replacement and ends the modal show. The Stop
 * button also raises a process-wide flag, and every answer sets stopLoading_, which ends the
 * suggestion loop when seen.
 */
#include "frmSpellCheckWord.h"

#include "EditorQueries.h"
#include "frmSpellCheckOptions.h"

#include <platform/wordcode/modSpellCheck.h>
#include <platform/processstate.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace editor {

namespace {
// One flag for the whole process; StopSpellCheck returns it by reference, so callers both read and
// set it through that call.
struct StopFlag {
    bool on = false;
};
} // namespace

bool& StopSpellCheck() { return platform::processWide<StopFlag>().on; }

frmSpellCheckWord::frmSpellCheckWord()
    : Form(QStringLiteral("frmSpellCheckWord"), QStringLiteral("Check Word Spelling")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSpellCheckWord::build() {
    txtBadWord = ui::make<QLineEdit>(this, QStringLiteral("txtBadWord"));
    txtBadWord->setToolTip(QStringLiteral("Word not found in dictionary"));
    txtBadWord->setReadOnly(true);
    txtReplace = ui::make<QLineEdit>(this, QStringLiteral("txtReplace"));
    txtReplace->setToolTip(QStringLiteral("Enter the new word to use"));
    lblSugg = ui::make<QLabel>(this, QStringLiteral("lblSugg"), QStringLiteral("Loading Suggestions. please wait."));
    lstLdMatches = ui::make<QListWidget>(this, QStringLiteral("lstLdMatches"));
    LdVal = ui::make<QScrollBar>(this, QStringLiteral("LdVal"));
    LdVal->setOrientation(Qt::Horizontal);
    LdVal->setRange(0, 0);
    cmdChange = ui::make<QPushButton>(this, QStringLiteral("cmdChange"), QStringLiteral("&Change"));
    cmdIgnore = ui::make<QPushButton>(this, QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    cmdStopSpellCheck =
        ui::make<QPushButton>(this, QStringLiteral("cmdStopSpellCheck"), QStringLiteral("&Stop Spell Check"));
    cmdAdd = ui::make<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add to Dictionary"));
    cmdOptions = ui::make<QPushButton>(this, QStringLiteral("cmdOptions"), QStringLiteral("Dictionary"));
    cmdAdd->setEnabled(false);
    cmdOptions->setEnabled(false);
    // The working lists, never shown.
    auto* hidden = ui::make<QFrame>(this, QStringLiteral("fraHidden"));
    hidden->hide();
    lstSuggestions = ui::make<QListWidget>(hidden, QStringLiteral("lstSuggestions"));
    lblSoundex = ui::make<QLabel>(hidden, QStringLiteral("lblSoundex"));
    lblLDVal = ui::make<QLabel>(hidden, QStringLiteral("lblLDVal"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Not in Dictionary:"), this));
    left->addWidget(txtBadWord);
    left->addWidget(new QLabel(QStringLiteral("Replace With (edit below):"), this));
    left->addWidget(txtReplace);
    left->addWidget(lblSugg);
    left->addWidget(lstLdMatches, 1);
    left->addWidget(new QLabel(QStringLiteral("scroll bar to load more suggestions"), this));
    left->addWidget(LdVal);
    auto* right = new QVBoxLayout;
    right->addWidget(cmdChange);
    right->addWidget(cmdIgnore);
    right->addWidget(cmdStopSpellCheck);
    auto* hint = new QLabel(QStringLiteral("Double click suggestion to replace word"), this);
    hint->setWordWrap(true);
    right->addWidget(hint);
    right->addStretch(1);
    right->addWidget(cmdAdd);
    right->addWidget(cmdOptions);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    layout->addWidget(hidden);
    resize(460, 320);

    tmrSuggest = new QTimer(this);
    tmrSuggest->setObjectName(QStringLiteral("tmrSuggest"));
    tmrSuggest->setInterval(500);
    // LoadSuggestions stops the timer itself, so each start gives a single load.
    on(tmrSuggest, &QTimer::timeout, [this] { LoadSuggestions(); });
    connect(LdVal, &QScrollBar::valueChanged, this, [this] { action([this] { LdVal_Change(); }); });
    // A single click only copies the suggestion into the replace box; a double click answers with
    // it.
    on(lstLdMatches, &QListWidget::itemClicked, [this] {
        if (lstLdMatches->currentItem()) txtReplace->setText(lstLdMatches->currentItem()->text());
    });
    on(lstLdMatches, &QListWidget::itemDoubleClicked, [this] { lstLdMatches_DblClick(); });
    onClick(cmdChange, [this] { cmdChange_Click(); });
    onClick(cmdIgnore, [this] { cmdIgnore_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdStopSpellCheck, [this] { cmdStopSpellCheck_Click(); });
    onClick(cmdOptions, [this] { cmdOptions_Click(); });
}

void frmSpellCheckWord::Form_Load() { tmrSuggest->start(); }

void frmSpellCheckWord::applyRight50() {
    // Read at each load and at close, so a change in right 50 reaches the two buttons the next
    // time suggestions load.
    const bool right = session().Right50;
    cmdAdd->setEnabled(right);
    cmdOptions->setEnabled(right);
}

bool frmSpellCheckWord::Spellcheck(const QString& word) {
    // Cleared first so that a word found in the dictionary leaves ReplacementWord empty.
    s_replacement.clear();
    if (DictionaryHasWord(word)) return true;
    txtBadWord->setText(word);
    // The replace box starts as the flagged word itself, ready for a small edit.
    txtReplace->setText(word);
    tmrSuggest->start();
    return false;
}

void frmSpellCheckWord::LoadSuggestions() {
    tmrSuggest->stop();
    lstSuggestions->clear();
    lstLdMatches->clear();
    // Reset for each load; the loop below stops adding words once it is set.
    stopLoading_ = false;
    lblSoundex->setText(modSpellCheck::GetSoundex(txtBadWord->text()));
    applyRight50();
    const QStringList words = WordsWithSoundex(lblSoundex->text());
    if (!words.isEmpty()) {
        int longest = 0;
        for (const QString& w : words) {
            if (stopLoading_) break;
            lstSuggestions->addItem(w);
            // The longest suggestion sets the scroll bar's range: with 12 letters the limit starts
            // at 12 / 5 = 2.
            longest = std::max(longest, int(w.size()));
        }
        // Signals are blocked while the range and value change, so LdVal_Change runs only once,
        // from the explicit call below, rather than once for each setter.
        const QSignalBlocker block(LdVal);
        LdVal->setMaximum(longest);
        LdVal->setMinimum(0);
        LdVal->setValue(longest / 5);
        LdVal_Change();
    }
    lblSugg->setText(QStringLiteral("Suggestions:"));
}

void frmSpellCheckWord::LdVal_Change() {
    // Both sides are uppercased before the distance is taken, so letter case never adds distance.
    const QString target = txtBadWord->text().trimmed().toUpper();
    const int limit = LdVal->value();
    lstLdMatches->clear();
    for (int i = 0; i < lstSuggestions->count(); ++i) {
        const QString s = lstSuggestions->item(i)->text().trimmed();
        if (s.isEmpty()) continue;
        const int d = modSpellCheck::WordDistance(target, s.toUpper());
        if (d > limit) continue;
        // A word at distance d goes in at row d when the list is long enough, otherwise at the
        // end: words a, b, c at distances 2, 0, 1 end up as b, c, a.
        if (d < lstLdMatches->count()) lstLdMatches->insertItem(d, s);
        else lstLdMatches->addItem(s);
    }
    // The hidden label keeps the limit that was last applied.
    lblLDVal->setText(QString::number(limit));
}

// Every answer hides the dialog, which ends its modal show.
void frmSpellCheckWord::answer() { done(QDialog::Accepted); }

void frmSpellCheckWord::lstLdMatches_DblClick() {
    if (!lstLdMatches->currentItem()) return;
    stopLoading_ = true;
    // The suggestion's text is taken as it stands, without trimming.
    s_replacement = lstLdMatches->currentItem()->text();
    answer();
}

void frmSpellCheckWord::cmdChange_Click() {
    stopLoading_ = true;
    const QString s = txtReplace->text().trimmed();
    // An empty replacement gives no answer: the dialog stays up, although suggestion loading has
    // already been told to stop.
    if (s.isEmpty()) return;
    s_replacement = s;
    txtReplace->clear();
    answer();
}

void frmSpellCheckWord::cmdIgnore_Click() {
    stopLoading_ = true;
    // An empty replacement tells the caller to leave the word unchanged.
    s_replacement.clear();
    txtReplace->clear();
    answer();
}

void frmSpellCheckWord::cmdAdd_Click() {
    stopLoading_ = true;
    // The word is stored in lower case; the answer is then an Ignore, so the word in the text
    // stays as it was typed.
    AddDictionaryWord(txtBadWord->text().toLower());
    cmdIgnore_Click();
}

void frmSpellCheckWord::cmdStopSpellCheck_Click() {
    // The flag is set before the answer, so the scan sees it before its next word.
    StopSpellCheck() = true;
    cmdIgnore_Click();
}

// Shown modally, so the question waits until the dictionary options close.
void frmSpellCheckWord::cmdOptions_Click() { ui::host().showModal(&frmSpellCheckOptions::instance()); }

void frmSpellCheckWord::closeEvent(QCloseEvent* e) {
    stopLoading_ = true;
    // The close box counts as Ignore, so nothing is replaced.
    s_replacement.clear();
    applyRight50();
    e->accept();
    // Ends the modal show as an answer does, but as rejected, and then unloads the form.
    QDialog::reject();
    unloadForm();
}

} // namespace editor
