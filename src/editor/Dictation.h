#pragma once
// Dictation of the result window: the "Dictate" button starts the
// recogniser (created on the first start and kept for the window's life)
// and reads "Stop" while dictating; pressed again it stops and reads
// "Dictate". Each recognised phrase goes into the text at the caret,
// preceded by a blank, keeping the formatting around it; a selection is not
// replaced (the phrase goes in before it). A recogniser or audio input that
// is missing is reported in a message box and the caption stays.
#include <QObject>
#include <memory>

class QPushButton;
namespace richtext {
class RichTextBox;
}

namespace editor {

class Recognizer;

class Dictation : public QObject {
    Q_OBJECT
public:
    Dictation(QPushButton* cmdDictate, richtext::RichTextBox* box);
    ~Dictation() override;
    void cmdDictate_Click();
    void SetDictationState(bool on);
    // Puts a recognised phrase at the caret.
    void RecoContext_Recognition(const QString& phrase);
    bool hasContext() const { return bool(context_); }

private:
    QPushButton* button_;
    richtext::RichTextBox* box_;
    std::unique_ptr<Recognizer> context_;
};

} // namespace editor
