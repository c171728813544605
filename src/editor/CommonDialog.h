#pragma once
// The common dialogs of the editing tools (file open and save, font, colour).
// Each returns nullopt when the user cancels. Production shows Qt's dialogs;
// tests install answers with the setters (an empty function restores Qt's).
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace editor {

struct FileDialogRequest {
    QString title;
    QString filter; // "Rich Text Documents(*.rtf)|*.rtf|..." as the tools give it
    QString fileName; // proposed name
};

struct FontChoice {
    QString name;
    float size = 10;
    bool bold = false, italic = false, underline = false, strikethru = false;
    std::optional<int> color; // blue-green-red; nullopt: not chosen
};

std::optional<QString> ShowOpen(QWidget* parent, const FileDialogRequest& ask);
std::optional<QString> ShowSave(QWidget* parent, const FileDialogRequest& ask);
std::optional<FontChoice> ShowFont(QWidget* parent);
std::optional<int> ShowColor(QWidget* parent); // blue-green-red

void setOpenAnswer(std::function<std::optional<QString>(const FileDialogRequest&)> f);
void setSaveAnswer(std::function<std::optional<QString>(const FileDialogRequest&)> f);
void setFontAnswer(std::function<std::optional<FontChoice>()> f);
void setColorAnswer(std::function<std::optional<int>()> f);

} // namespace editor
