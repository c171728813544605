#pragma once
// The standard-operating-procedure viewer lives in the shell, above the
// charging windows: the shell installs how to open it, and the request
// windows call openSopWindow() from their "View/Print SOP" link and F12.
#include <functional>

namespace charging {
// Installs (or, with an empty function, removes) the viewer's opener.
void setSopWindowOpener(std::function<void()> opener);
// Shows the viewer modally; false, doing nothing, while no opener is installed.
bool openSopWindow();
}
