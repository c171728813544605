#pragma once
// "Commonly Used Symbols ": a modal picker of seventeen characters a
// keyboard does not offer. Pointing at a cell selects it; a double click
// takes it and closes; "&Select " closes keeping the symbol last pointed at;
// "&Close" closes with none. The caller reads Symbol() afterwards (empty:
// nothing chosen). Arrow keys move the highlight and Enter takes it.
#include <common/Form.h>

class QLabel;
class QPushButton;
namespace richtext {
class RichTextBox;
}

namespace editor {

class frmSymbols : public common::Form, public ui::SharedForm<frmSymbols> {
    Q_OBJECT
    friend class ui::SharedForm<frmSymbols>;

public:
    static QString Symbol() { return s_symbol; }
    static QString SymbolAt(int index);
    static constexpr int kCount = 17;
    void Label1_MouseMove(int index);
    void Label1_DblClick(int index);
    void cmdSelect_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    frmSymbols();
    void build() override;
    void Form_Load() override;
    void paintCell(int index, bool highlighted);

    QLabel* Label1[kCount] = {};
    QPushButton *cmdSelect = nullptr, *Command1 = nullptr;
    int current_ = 0;
    static inline QString s_symbol;
};

// Shows the picker and inserts the chosen symbol at the caret of `box`
// (replacing its selection); nothing happens when none was chosen.
void InsertSymbolCommand(richtext::RichTextBox& box);

} // namespace editor
