#pragma once
// Reaching a window's controls from a test: by their object names, as a user
// finds them by their captions. A missing control stops the run at once.
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace tst {

template <class T> T* ctl(const QObject& window, const QString& name) {
    T* c = window.findChild<T*>(name);
    if (!c) qFatal("%s has no control %s of the expected kind", qPrintable(window.objectName()), qPrintable(name));
    return c;
}
template <class T> T* ctl(const QObject& window, const char* name) { return ctl<T>(window, QString::fromLatin1(name)); }

} // namespace tst
