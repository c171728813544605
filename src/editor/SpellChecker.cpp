/*
 * Runs a word-by-word spell check over an editor box, started either by a button through a 200 ms
 * single-shot timer or by calling CheckSpelling directly. The scan walks the live text from a
 * moving start index, selects and highlights each run of letters, asks frmSpellCheckWord whether
 * it is known and shows that dialog modally for unknown words, splicing in any replacement. A
 * running_ flag keeps scans from nesting, and one finish step restores the box and the window's
 * controls however the scan ends.
 */
#include "SpellChecker.h"

#include "frmSpellCheckWord.h"

#include <platform/kit.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace editor {

namespace {
// Only ASCII letters count, so digits, apostrophes and accented letters split words: "café" is
// taken as "caf".
bool isWordLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Puts `w` right after `anchor` in the layout that holds it (or just into
// the anchor's parent when no layout holds it).
bool insertAfter(QLayout* layout, QWidget* anchor, QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == anchor) {
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                box->insertWidget(i + 1, w);
                return true;
            }
            return false;
        }
        if (item->layout() && insertAfter(item->layout(), anchor, w)) return true;
    }
    return false;
}
} // namespace

SpellChecker::SpellChecker(QPushButton* spellButton, richtext::RichTextBox* box) : QObject(spellButton), box_(box) {
    QWidget* parent = spellButton->parentWidget();
    chkStop = ui::make<QCheckBox>(parent, QStringLiteral("chkStop"), QStringLiteral("Stop"));
    chkStop->hide();
    insertAfter(parent->layout(), spellButton, chkStop);
    txtCheckWord = ui::make<QLineEdit>(parent, QStringLiteral("txtCheckWord"));
    txtCheckWord->hide();
    makeTimer();
    connect(spellButton, &QPushButton::clicked, this, [this] { Spellcheck_Click(); });
}

SpellChecker::SpellChecker(richtext::RichTextBox* box, QCheckBox* stop, QLineEdit* wordBox)
    : QObject(box), box_(box), chkStop(stop), txtCheckWord(wordBox) {
    makeTimer();
}

// The 200 ms start timer: its tick stops it and runs the scan.
void SpellChecker::makeTimer() {
    tmrStartSpell = new QTimer(this);
    tmrStartSpell->setObjectName(QStringLiteral("tmrStartSpell"));
    tmrStartSpell->setInterval(200);
    tmrStartSpell->setSingleShot(true);
    connect(tmrStartSpell, &QTimer::timeout, this, [this] {
        tmrStartSpell->stop();
        CheckSpelling();
    });
}

void SpellChecker::Spellcheck_Click() {
    // A second start while a scan runs (its dialog is up) is refused.
    if (!running_) tmrStartSpell->start();
}

// Splits the text as the scan does: "Don't stop" gives "Don", "t" and "stop".
QStringList SpellChecker::Words(const QString& text) {
    QStringList words;
    QString w;
    for (const QChar c : text) {
        if (isWordLetter(c)) {
            w += c;
        } else if (!w.isEmpty()) {
            words << w;
            w.clear();
        }
    }
    if (!w.isEmpty()) words << w;
    return words;
}

void SpellChecker::highlight(int start, int length) {
    QList<QTextEdit::ExtraSelection> marks;
    if (length > 0) {
        QTextEdit::ExtraSelection s;
        // The mark covers the box's current selection, which CheckSpelling has just set to the
        // word; a zero length clears all marks.
        s.cursor = box_->textCursor();
        s.format.setForeground(QColor(0, 0, 255));
        s.format.setBackground(QColor(220, 230, 255));
        marks << s;
    }
    (void)start;
    box_->setExtraSelections(marks);
}

void SpellChecker::CheckSpelling() {
    // doEvents inside the scan can deliver another click or timer tick, so a nested call returns
    // at once.
    if (running_) return;
    running_ = true;
    // The flag returned by StopSpellCheck() is cleared so that a stop left over from an earlier
    // scan does not end this one at once.
    StopSpellCheck() = false;
    ui::host().setBusy(true);
    chkStop->setChecked(false);
    chkStop->show();
    if (onStart) onStart();
    ui::host().doEvents();
    // Every way out (end of text, Stop, a failure) ends here.
    auto finish = [this] {
        box_->setExtraSelections({});
        box_->setSelStart(0);
        txtCheckWord->clear();
        ui::host().setBusy(false);
        chkStop->hide();
        running_ = false;
        if (onEnd) onEnd();
    };
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [&] {
        int start = 0;
        // Length and text are read again on each pass because a replacement changes them.
        while (start < box_->TextLength() && !StopSpellCheck() && !chkStop->isChecked()) {
            const QString text = box_->Text();
            int end = start;
            while (end < text.size() && isWordLetter(text.at(end))) ++end;
            // `end` is the 0-based position of the delimiter (the word's
            // 1-based end position minus one).
            const QString word = text.mid(start, end - start);
            box_->setSelStart(start);
            box_->setSelLength(end - start);
            highlight(start, end - start);
            txtCheckWord->setText(word);
            if (!word.isEmpty()) {
                ui::host().doEvents();
                if (beforeLookUp) beforeLookUp();
                const bool known = frmSpellCheckWord::instance().Spellcheck(word);
                if (afterLookUp) afterLookUp(known);
                ui::host().doEvents();
                if (!known) {
                    ui::host().showModal(&frmSpellCheckWord::instance());
                    const QString replacement = frmSpellCheckWord::ReplacementWord();
                    if (!replacement.isEmpty()) {
                        box_->setSelStart(start);
                        box_->setSelLength(end - start);
                        box_->setSelText(replacement);
                        // Moves end by the length difference so the next word starts after the
                        // replacement: replacing "Helo" (0..4) with "Hello" makes end 5 and the
                        // next start 6.
                        end += int(replacement.size()) - int(word.size());
                    }
                }
            }
            // Skips exactly one character after the word; with two delimiters in a row the next
            // pass finds an empty word and just moves on by one.
            start = end + 1;
        }
    });
    finish();
}

} // namespace editor
