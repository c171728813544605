#pragma once
// The editing tools of the result window, attached in one call to the
// controls the window lays out: the formatting toolbar (into tbrFormatting),
// the "File" menu with Save As (Ctrl+S) and Open (Ctrl+O), the spell check,
// Insert Table, a symbol button beside it, the ruler above the editor,
// dictation and the page-line counter. The tools live as long as the window.
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
namespace richtext {
class RichTextBox;
}

namespace editor {

class FormattingToolbar;
class SpellChecker;
class Dictation;
class PageLineCounter;
class clsRTFtable;
class asRuler1;

struct ResultEditorControls {
    QWidget* window = nullptr;
    richtext::RichTextBox* txtInterpretation = nullptr;
    QWidget* tbrFormatting = nullptr; // filled with the toolbar's buttons
    QToolButton* mnuFile = nullptr; // given the Save As / Open menu
    QPushButton* Spellcheck = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdDictate = nullptr;
    QLabel* lblPageNum = nullptr;
    QLabel* lblLineBreaks = nullptr;
    std::function<QString()> revenueID; // the request's section (lines-per-page default)
};

class ResultEditorTools {
public:
    FormattingToolbar* toolbar = nullptr;
    SpellChecker* spelling = nullptr;
    Dictation* dictation = nullptr;
    PageLineCounter* counter = nullptr;
    clsRTFtable* table = nullptr; // the window's table builder
    asRuler1* ruler = nullptr; // asRuler11, above the editor
};

// Attaches the tools; the returned object belongs to the window.
ResultEditorTools* AttachResultTools(const ResultEditorControls& c);

} // namespace editor
