#pragma once
// Forms runtime: most windows are single shared instances that are created
// and loaded on first touch (frmX::instance()) and destroyed by Unload.
//
//   class frmSearch : public QDialog, public ui::SharedForm<frmSearch> {
//       friend class ui::SharedForm<frmSearch>;
//       void Form_Load();   // builds controls, fills them, connects
//   };
//
// Openers set public properties, then call instance() (which loads the
// window on first touch), then show it through ui::host().
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

namespace detail {
// Lists a loaded shared window under `key` (its instance pointer's address).
// The entry goes when Unload forgets it or when the window is destroyed by
// any other way (with its parent window): a window that is gone is never
// unloaded again.
void registerLoaded(const void* key, std::function<void()> unload, QWidget* window);
void forgetLoaded(const void* key);
} // namespace detail

// Unloads the shared window `window` is the instance of; false when it is none.
bool unloadForm(QWidget* window);

// Unloads every loaded shared window (logout, program end, test clean-up),
// each once: an entry whose unload leaves it listed is dropped, so the
// loop always ends.
void unloadAllForms();
int loadedFormCount();

template <class T> class SharedForm {
public:
    static T& instance() {
        if (!s_instance) {
            T* w = new T();
            s_instance = w;
            detail::registerLoaded(
                &s_instance, [] { SharedForm<T>::Unload(); }, w);
            // Windows of the kit (common::Form) load through it: build, then load.
            if constexpr (requires { w->kitLoad(); }) w->kitLoad();
            else w->Form_Load();
            // A load that unloaded its window (a log-in given up) leaves it
            // to be destroyed by the event loop: the caller, who checks
            // isLoaded(), still gets the window it asked for meanwhile.
            if (!s_instance) return *w;
        }
        return *s_instance;
    }
    static bool isLoaded() { return s_instance != nullptr; }
    // Destroys the window; the next instance() loads a fresh one.
    static void Unload() {
        T* w = s_instance;
        if (!w) return;
        s_instance = nullptr;
        detail::forgetLoaded(&s_instance);
        w->hide();
        w->deleteLater();
    }

private:
    static inline QPointer<T> s_instance;
};

} // namespace ui
