#pragma once
// Program entry of the shell: one running copy per workstation, then the main window.
#include <platform/os.h>

namespace shell {

// True when another copy holds the workstation's lock; the two-line message
// has then been shown and the caller ends.
bool AnotherCopyRunning(platform::os::SingleInstance& lock);

// Shows the main window, whose load logs the user in. False when the login
// was given up (the main window is then unloaded and the program ends).
bool Main();

// Registers the result windows and makes the work-list open each request it
// opens in a new result window (the program's opener, installed before Main).
void InstallResultWindows();

} // namespace shell
