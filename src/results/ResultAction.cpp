/*
 * Keeps window actions from letting an exception leave their handler, and routes the two
 * user-facing side effects, opening an address and choosing a picture file, through replaceable
 * functions. Each replaceable function is a function-local static, empty until its setter is
 * called; while empty the desktop service or the file dialog is used.
 */
#include "ResultAction.h"

#include <platform/kit.h>

#include <db/error.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <exception>

namespace results {

bool Guarded(const std::function<void()>& action, const QString& suffix) {
    // The kit's guard shows failures in an OK-only box with the suffix added; its return value is
    // passed through.
    return ui::guardAs({}, ui::vbOKOnly, {}, suffix, action);
}

namespace {
// A function-local static, created on first use whatever the order of static initialisation;
// setUrlOpener fills it.
std::function<void(const QString&)>& opener() {
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

void OpenURL(const QString& url) {
    if (opener()) opener()(url);
    else QDesktopServices::openUrl(QUrl(url));
}
std::function<QString()>& chooser() {
    static std::function<QString()> f;
    return f;
}

QString PickPictureFile(QWidget* parent) {
    // A chooser that is set answers instead of the dialog; setting an empty function brings the
    // dialog back.
    if (chooser()) return chooser()();
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Insert Picture"), QString(),
        QStringLiteral(
            "All Supported Pictures (*.bmp *.dib *.gif *.jpg *.ico *.wmf);;Bitmap (*.bmp *.dib);;GIF (*.gif);;"
            "JPEG (*.jpg);;Icon (*.ico);;MetaFile (*.wmf)"));
}
void setPictureChooser(std::function<QString()> c) { chooser() = std::move(c); }

void setUrlOpener(std::function<void(const QString&)> o) { opener() = std::move(o); }

} // namespace results
