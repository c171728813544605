#pragma once
// The formatting toolbar `tbrFormatting` of the two editor windows (the result
// window and the template window) and the tools its buttons run on the
// window's rich-text box, with Save As and Open of the editor's content.
//
// The toolbar fills a container widget with its buttons, each named
// "tbrFormatting_<n>" where n counts the buttons and separators from 1
// (Font 1, Bold 3, Italic 4, Underline 5, Image 7, Color 8, Lowercase 9,
// Uppercase 10, AlignLeft 12, AlignCenter 13, AlignRight 14, Bullets 15),
// and carrying its key in the property "key". A button shows pressed only
// when a tool sets it so; the three alignment buttons release each other.
#include <QHash>
#include <QObject>
#include <QString>

class QToolButton;
class QWidget;
namespace richtext {
class RichTextBox;
}

namespace editor {

enum class EditorKind { ResultWindow, TemplateWindow };

class FormattingToolbar : public QObject {
    Q_OBJECT
public:
    // Builds the buttons into `bar` (any buttons it held are removed).
    FormattingToolbar(QWidget* bar, richtext::RichTextBox* box, EditorKind kind);

    QToolButton* button(const QString& key) const { return buttons_.value(key); }
    // Runs the tool of a key (exact, letter case counts); another key does nothing.
    void ButtonClick(const QString& key);

    // The tools.
    void ChangeFont();
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleBullets();
    void InsertPicture();
    void SetSelectionColor();
    void ChangeToLowerCase();
    void ChangeToUpperCase();
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();
    // Save As and Open of the editor's content. Save As proposes the window's
    // caption from its fourteenth character on.
    void SaveAs();
    void Open();
    QString FileName() const { return fileName_; }

private:
    void setPressed(const QString& key, bool on);
    void changeCase(bool upper);

    QWidget* bar_;
    richtext::RichTextBox* box_;
    EditorKind kind_;
    QHash<QString, QToolButton*> buttons_;
    QString fileName_;
};

} // namespace editor
