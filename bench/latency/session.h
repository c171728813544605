#pragma once
// A user's session through the delaying proxy, as the program runs it: the
// log-in through the main window, the keys typed at once after it, the
// first saves after it beside later ones, a save beside a half-read list,
// and the program's wakes while it waits for the user (see session.cpp).
#include <db/connection.h>

namespace tst {
class DelayProxy;
}

namespace bench {

// Runs the session `runs` times at each delay (0, 1 and 5 ms a round trip)
// on the demo schema the settings name (reached through the proxy) and
// prints the figures; returns the process's exit code.
int runSession(tst::DelayProxy& proxy, const db::ConnectionSettings& settings, int runs);

} // namespace bench
