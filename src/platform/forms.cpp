#include "forms.h"

#include <QList>
#include <utility>

namespace ui {

namespace {
struct Loaded {
    const void* key;
    std::function<void()> unload;
    QPointer<QWidget> window;
};
QList<Loaded>& loaded() {
    static QList<Loaded> l;
    return l;
}
} // namespace

void detail::registerLoaded(const void* key, std::function<void()> unload, QWidget* window) {
    loaded().append({key, std::move(unload), window});
}

void detail::forgetLoaded(const void* key) {
    auto& l = loaded();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].key == key) {
            l.removeAt(i);
            return;
        }
}

void unloadAllForms() {
    // Unloading one window may unload others; take them one at a time.
    while (!loaded().isEmpty()) {
        auto f = loaded().last().unload;
        f();
    }
}

bool unloadForm(QWidget* window) {
    for (const Loaded& l : loaded())
        if (window && l.window == window) {
            auto f = l.unload;
            f();
            return true;
        }
    return false;
}

int loadedFormCount() { return loaded().size(); }

} // namespace ui
