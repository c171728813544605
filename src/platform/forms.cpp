#include "forms.h"

#include <QList>
#include <QObject>
#include <utility>

namespace ui {

namespace {
struct Loaded {
    quint64 id; // this loading's own number: a key is used again by the next load
    const void* key;
    std::function<void()> unload;
    QPointer<QWidget> window;
};
// Never destroyed: a window destroyed late in the program's end still finds it.
QList<Loaded>& loaded() {
    static auto* l = new QList<Loaded>;
    return *l;
}

void forgetEntry(quint64 id) {
    auto& l = loaded();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].id == id) {
            l.removeAt(i);
            return;
        }
}
} // namespace

void detail::registerLoaded(const void* key, std::function<void()> unload, QWidget* window) {
    static quint64 next = 0;
    const quint64 id = ++next;
    loaded().append({id, key, std::move(unload), window});
    // A window destroyed with its parent (or deleted outright) never went
    // through its Unload: its entry goes with it.
    if (window) QObject::connect(window, &QObject::destroyed, [id] { forgetEntry(id); });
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
    // Unloading one window may unload others; take them one at a time, the
    // last loaded first. Each entry is visited once: it is dropped after its
    // unload whether or not the unload forgot it.
    while (!loaded().isEmpty()) {
        const Loaded last = loaded().last();
        last.unload();
        forgetEntry(last.id);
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
