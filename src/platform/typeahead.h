#pragma once
// Keys typed ahead across a change of window.
//
// When one window closes and the next opens (a pick list accepted with
// Enter and the charging window it opens, a message box answered with
// Enter), the window system goes on sending keys to the window that had the
// keyboard until the new window has taken it: to the closing window, which
// is hidden by then, or to a window that a modal window now blocks. Those
// keys would be lost. The router installed here holds them instead and
// hands them, in the order they were typed, to the focused control of the
// window that next has the keyboard, one key per turn of the event loop, so
// that whatever a key sets off (a window opened or closed, focus moved to
// the next cell) is done before the next key arrives. A typist who knows
// the next line's department and code loses none of them.
//
// Under X a key for a window that a modal window blocks (the window under
// the pointer, when no window manager moves the keyboard) is turned to the
// modal window as Qt reads it; Qt itself would drop it. Keys that Qt has
// queued for a window before a modal window opened over it are still lost:
// a key that opens a pick list should be followed by the typing only once
// the list shows.
//
// Keys for the window that has the keyboard take their usual way, unless
// keys typed before them are still held: then they wait behind those. Keys
// sent by a program straight to a widget are never held.
//
// A window that takes no keyboard (Qt::WindowDoesNotAcceptFocus: a notice
// shown over the window the user types in) never has it: keys the window
// system sends to it go, in order, to the window it stands over, and where
// the window system activates it all the same, the activation goes back to
// that window.
namespace platform {

// Installs the application-wide router once; later calls do nothing.
void routeTypeAhead();

} // namespace platform
