#include "forms.h"

#include <QList>
#include <utility>

namespace ui {

namespace {
QList<std::pair<const void*, std::function<void()>>>& loaded() {
    static QList<std::pair<const void*, std::function<void()>>> l;
    return l;
}
} // namespace

void detail::registerLoaded(const void* key, std::function<void()> unload) {
    loaded().append({key, std::move(unload)});
}

void detail::forgetLoaded(const void* key) {
    auto& l = loaded();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].first == key) {
            l.removeAt(i);
            return;
        }
}

void unloadAllForms() {
    // Unloading one window may unload others; take them one at a time.
    while (!loaded().isEmpty()) {
        auto f = loaded().last().second;
        f();
    }
}

int loadedFormCount() { return loaded().size(); }

} // namespace ui
