/*
 * Implements the window base's lifecycle. kitLoad builds the window, paints it, restores its
 * placement, logs the opening and runs Form_Load, once. unloadForm runs the matching steps once
 * and destroys the window. Closing passes through reject and closeEvent into unloadForm when
 * unload-on-close is set, and CloseWindowsIfAllAgree asks every window before it closes any.
 */
#include "Form.h"

#include "clsFunction.h"
#include "modColorLookup.h"
#include "modScreenFit.h"
#include "modWindowPlacement.h"

#include <platform/controls.h>
#include <session/session.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QCloseEvent>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

namespace common {

Form::Form(const QString& name, const QString& caption) {
    setObjectName(name);
    setWindowTitle(caption);
}

void Form::kitLoad() {
    // Set before build, so a second call, even one made from inside a load step, does nothing.
    if (loaded_) return;
    loaded_ = true;
    build();
    applyScheme();
    if (!placementKey_.isEmpty()) RestoreFormPlacement(this, placementKey_);
    if (!activityName_.isEmpty()) LogActivity(QStringLiteral("Open ") + activityName_ + QStringLiteral("; "));
    action([this] { Form_Load(); });
}

void Form::unloadForm() {
    if (unloaded_) return;
    // Set first so that closing or rejecting during Form_Unload cannot unload the window again.
    unloaded_ = true;
    action([this] { Form_Unload(); });
    if (!placementKey_.isEmpty()) SaveFormPlacement(this, placementKey_);
    if (!activityName_.isEmpty()) LogActivity(QStringLiteral("Exit ") + activityName_ + QStringLiteral("; "));
    // When the kit did not unload the window itself, the window is hidden and deleted once control
    // returns to the event loop.
    if (!ui::unloadForm(this)) {
        hide();
        deleteLater();
    }
}

void Form::setScheme(const QList<QWidget*>& bands, const QList<QWidget*>& labels, bool paintWindow) {
    bands_ = bands;
    labels_ = labels;
    paintWindow_ = paintWindow;
}

void Form::applyScheme() { PaintWithScheme(paintWindow_ ? this : nullptr, bands_, labels_); }

void Form::onClick(QAbstractButton* button, std::function<void()> fn) {
    on(button, &QAbstractButton::clicked, std::move(fn));
}

void Form::addDepartmentOptions(QWidget* parent, QHBoxLayout* row, QRadioButton** options, int count,
                                const std::function<void(int)>& clicked) {
    for (int i = 0; i < count; ++i) {
        options[i] = ui::make<QRadioButton>(parent, ui::arrayName(QStringLiteral("optDepartment"), i));
        options[i]->hide();
        row->addWidget(options[i]);
        onClick(options[i], [clicked, i] { clicked(i); });
    }
    row->addStretch();
}

void Form::setCloseOnEscape() {
    auto* sc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    sc->setContext(Qt::WindowShortcut);
    connect(sc, &QShortcut::activated, this, [this] { close(); });
}

void Form::reject() {
    QDialog::reject();
    if (unloadOnClose_) unloadForm();
}

void Form::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    // An ignored close keeps the window loaded.
    if (e->isAccepted() && unloadOnClose_) unloadForm();
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shows sent by the window system are skipped; only a show the program asks for fits the
    // window to the screen.
    if (e->spontaneous()) return;
    FitToScreen(this, size());
    // The frame is known only once the window system has decorated the window.
    if (frameGeometry() == geometry())
        QTimer::singleShot(200, this, [this] {
            if (isVisible() && frameGeometry() != geometry()) FitToScreen(this, size());
        });
}

void Form::closeAsAgreed() {
    // close may destroy the window, so the flag is reset only while the QPointer shows the window
    // still exists.
    const QPointer<Form> self(this);
    closeAgreed_ = true;
    close();
    if (self) closeAgreed_ = false;
}

bool CloseWindowsIfAllAgree(const QList<QWidget*>& windows) {
    QList<QPointer<QWidget>> open;
    // Guarded pointers are used because closing one window may destroy another one in the list.
    for (QWidget* w : windows) open << w;
    // The first pass only asks; one refusal returns before any window is closed.
    for (const QPointer<QWidget>& w : open) {
        auto* form = qobject_cast<Form*>(w.data());
        if (form && form->isVisible() && !form->askToClose()) return false;
    }
    for (const QPointer<QWidget>& w : open) {
        if (!w || !w->isVisible()) continue; // closed with an earlier one
        if (auto* form = qobject_cast<Form*>(w.data())) form->closeAsAgreed();
        else w->close();
        // A window that is still visible after close refused to close (its close event was
        // ignored), so the remaining windows stay open.
        if (w && w->isVisible()) return false;
    }
    return true;
}

void LogActivity(const QString& remark) { ActivityLog().Update_LogFile(session().UserEmployeeCode, remark); }

} // namespace common
