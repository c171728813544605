/*
 * Drives the dictation button. The button's caption is the state: a click on "Dictate" creates the
 * recogniser on first use, connects its phrases, starts it and sets the caption to "Stop". A click
 * on "Stop" stops it and sets the caption back.
 */
#include "Dictation.h"

#include "Recognizer.h"

#include <platform/kit.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QPushButton>

namespace editor {

Dictation::Dictation(QPushButton* cmdDictate, richtext::RichTextBox* box)
    : QObject(cmdDictate), button_(cmdDictate), box_(box) {
    // Parented to the button, so Qt deletes it along with the button.
    connect(cmdDictate, &QPushButton::clicked, this, [this] { cmdDictate_Click(); });
}

Dictation::~Dictation() = default;

void Dictation::SetDictationState(bool on) {
    button_->setText(on ? QStringLiteral("Stop") : QStringLiteral("Dictate"));
}

void Dictation::cmdDictate_Click() {
    ui::guard(button_, [this] {
        // A caption other than these two makes the click do nothing.
        if (button_->text() == QLatin1String("Dictate")) {
            if (!context_) {
                context_ = MakeRecognizer();
                connect(context_.get(), &Recognizer::Recognition, this, &Dictation::RecoContext_Recognition);
            }
            context_->start();
            SetDictationState(true);
        } else if (button_->text() == QLatin1String("Stop")) {
            if (context_) context_->stop();
            SetDictationState(false);
        }
    });
}

void Dictation::RecoContext_Recognition(const QString& phrase) {
    const int p = box_->SelStart();
    box_->setSelStart(p);
    box_->setSelText(QLatin1Char(' ') + phrase);
    // The caret lands past the blank and the phrase: caret 10 and "chest" (5) gives 16.
    box_->setSelStart(p + int(phrase.size()) + 1);
}

} // namespace editor
