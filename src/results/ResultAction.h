#pragma once
// Runs one window action so that no exception leaves its event handler: a
// database or conversion failure (or any other std::exception) is shown in a
// message box with its description (and the suffix given) and the action
// ends; the window and the session go on. Returns false after a failure.
// The kit's guarded action in the result windows' wording.
#include <QString>
#include <functional>

class QWidget;

namespace results {

bool Guarded(const std::function<void()>& action, const QString& suffix = {});

// Opens an address with the desktop's browser; tests may replace the opener.
void OpenURL(const QString& url);
void setUrlOpener(std::function<void(const QString&)> opener);

// The picture file the user chooses for the report, "" when cancelled; tests
// may replace the chooser.
QString PickPictureFile(QWidget* parent);
void setPictureChooser(std::function<QString()> chooser);

} // namespace results
