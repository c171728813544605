#pragma once
// Keys as the window system delivers them: each key of `keys` ('\r' is
// Enter, u'\u2193' the down arrow) is pressed and released for `window` at
// once, before any other event runs, whether or not that window has the
// keyboard.
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tst {

inline void typeIntoWindow(QWindow* window, const QString& keys) {
    for (const QChar c : keys) {
        const bool down = c == QChar(0x2193);
        const int key = c == '\r' ? int(Qt::Key_Return) : down ? int(Qt::Key_Down) : int(c.toUpper().unicode());
        const QString text = c == '\r' ? QStringLiteral("\r") : down ? QString() : QString(c);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
    }
}

// The typist in front of `w`: `w` becomes the active window, then `keys`
// come as above. False when the window never became active.
inline bool typeIntoActiveWindow(QWidget* w, const QString& keys) {
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return false;
    typeIntoWindow(w->windowHandle(), keys);
    return true;
}

} // namespace tst
