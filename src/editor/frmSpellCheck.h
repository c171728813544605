#pragma once
// "QUORRA Spell Check": the spell check of a text of its own (txtText), the
// same scan as the result window's. "Check Spelling" runs it, showing each
// word under examination and whether the dictionary holds it; when the scan
// ends the window says "Spell Check done." and closes itself. "Options"
// opens the dictionary options without waiting for them. No window of the
// program opens it.
#include <common/Form.h>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
namespace richtext {
class RichTextBox;
}

namespace editor {

class SpellChecker;

class frmSpellCheck : public common::Form, public ui::SharedForm<frmSpellCheck> {
    Q_OBJECT
    friend class ui::SharedForm<frmSpellCheck>;

public:
    // The scan over txtText.
    void CheckSpelling();

private:
    frmSpellCheck();
    void build() override;
    void scanStarted();
    void scanEnded();

    SpellChecker* spell_ = nullptr;
    richtext::RichTextBox* txtText = nullptr;
    QPushButton *cmdCheckSpelling = nullptr, *cmdOptions = nullptr;
    QFrame *fraChecking = nullptr, *fraDone = nullptr;
    QLineEdit* txtCheckWord = nullptr;
    QLabel* lblFound = nullptr;
    QCheckBox* chkStop = nullptr;
    QTimer* tmrDone = nullptr;
};

} // namespace editor
