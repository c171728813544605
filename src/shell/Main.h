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
// opens in a new result window (the program's opener, installed before Main);
// wires the cash patient picker's "Add Walkin" to the walk-in registration.
void InstallResultWindows();

// The program's end, while the application still runs: every window still
// open is closed without a question (the user chose to end), then what the
// session holds (the user's connection, the search and library objects) is
// released, then the process-wide objects the session used. Nothing is left
// for the process's exit to destroy after the application is gone.
void EndSession();

} // namespace shell
