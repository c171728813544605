#pragma once
// "Spell Check Options": fills the shared dictionary from word lists under
// the program folder's "dictionaries" folder. "Admin Settings" shows the
// panel to a user allowed to change settings. "Re-Create Dictionary" reads
// "wl.txt" first and then replaces the whole dictionary in one transaction
// (a missing file, a failure or "Stop" never leaves it empty or half
// loaded: after "Stop" the old dictionary stays); "Update
// Dictionary" adds the words of the chosen file that it lacks. Progress is
// shown every 1000 words; "Stop" is read once per word.
#include <common/Form.h>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace editor {

// The lines of a word list: each trimmed, its apostrophes removed.
// Throws std::runtime_error naming the file when it cannot be read.
QStringList ReadWordList(const QString& path);

class frmSpellCheckOptions : public common::Form, public ui::SharedForm<frmSpellCheckOptions> {
    Q_OBJECT
    friend class ui::SharedForm<frmSpellCheckOptions>;

public:
    void cmdAdmin_Click();
    void cmdSelectFile_Click();
    void cmdCreateDictionary_Click();
    void cmdUpdateDictionary_Click();
    void setFile(const QString& path);

protected:
    void reject() override;

private:
    frmSpellCheckOptions();
    void build() override;
    void Form_Load() override;

    QFrame* fraOptions = nullptr;
    QPushButton *cmdAdmin = nullptr, *cmdCreateDictionary = nullptr, *cmdSelectFile = nullptr,
                *cmdUpdateDictionary = nullptr;
    QCheckBox* chkStop = nullptr;
    QLabel *lblFile = nullptr, *lblStatus = nullptr;
};

} // namespace editor
