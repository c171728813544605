#include "uihost.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ui {

namespace {
UiHost* g_host = nullptr;

QtUiHost& productionHost() {
    static QtUiHost h;
    return h;
}

// Buttons of each style in the order the original showed them.
QList<int> buttonsOf(int style) {
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}
} // namespace

UiHost& host() { return g_host ? *g_host : productionHost(); }
void setHost(UiHost* h) { g_host = h; }

int answerOfButton(int style, int index) {
    const QList<int> b = buttonsOf(style);
    return b.value(index, b.first());
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    MessageBox box;
    box.text = prompt;
    box.title = title.isEmpty() ? QString::fromLatin1(kAppTitle) : title;
    box.style = style;
    return host().msgBox(box);
}

void Notice(const QString& prompt, int icon, const QString& title) {
    host().notice({prompt, title.isEmpty() ? QString::fromLatin1(kAppTitle) : title, (icon & 0x70) | vbOKOnly});
}

QString InputBox(const QString& prompt, const QString& title, const QString& deflt) {
    return host().inputBox(prompt, title.isEmpty() ? QString::fromLatin1(kAppTitle) : title, deflt);
}

// ---- production ----

namespace {
void setIconOf(QMessageBox& mb, int icon) {
    switch (icon) {
    case vbCritical: mb.setIcon(QMessageBox::Critical); break;
    case vbQuestion: mb.setIcon(QMessageBox::Question); break;
    case vbExclamation: mb.setIcon(QMessageBox::Warning); break;
    case vbInformation: mb.setIcon(QMessageBox::Information); break;
    default: break;
    }
}
} // namespace

namespace {

// The notices on the screen, in the order they were shown.
QList<QMessageBox*> shownNotices() {
    QList<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible() && m->property(kNoticeProperty).toBool())
            out << m;
    return out;
}

// A notice that would lie over another one goes below the lowest of them,
// so that each can be read; where the screen ends, it goes back up to the
// window's top, a step to the right of the first.
void placeApart(QMessageBox& mb, const QList<QMessageBox*>& others) {
    if (others.isEmpty()) return;
    QRect r = mb.frameGeometry();
    int lowest = 0;
    bool overlaps = false;
    for (const QMessageBox* o : others) {
        overlaps = overlaps || o->frameGeometry().intersects(r);
        lowest = std::max(lowest, o->frameGeometry().bottom());
    }
    if (!overlaps) return;
    constexpr int kGap = 4;
    r.moveTop(lowest + 1 + kGap);
    const QScreen* screen = mb.screen();
    if (screen && r.bottom() > screen->availableGeometry().bottom()) {
        const QRect first = others.first()->frameGeometry();
        r.moveTopLeft(QPoint(first.left() + 24 * int(others.size()), screen->availableGeometry().top()));
    }
    mb.move(r.topLeft());
}

} // namespace

void QtUiHost::notice(const MessageBox& box) {
    const QList<QMessageBox*> others = shownNotices();
    // The same words on the screen already: that notice comes forward, and
    // one OK clears them.
    for (QMessageBox* shown : others)
        if (shown->windowTitle() == box.title && shown->text() == box.text) {
            shown->raise();
            return;
        }
    // Over the window the user types in (a notice that the window system
    // made active stands for the window under it).
    QWidget* owner = QApplication::activeWindow();
    while (owner && owner->property(kNoticeProperty).toBool() && owner->parentWidget())
        owner = owner->parentWidget()->window();
    auto* mb = new QMessageBox(owner);
    mb->setProperty(kNoticeProperty, true);
    // Closed, it gives the keyboard back to the window it was shown over.
    if (owner) QObject::connect(mb, &QDialog::finished, owner, [owner] { owner->activateWindow(); });
    mb->setAttribute(Qt::WA_DeleteOnClose);
    // It never takes the keyboard: the window system is asked not to give
    // it, and the key router (platform/typeahead) hands on to the window
    // under it whatever keys reach it.
    // (QMessageBox::setWindowModality sets the window's flags anew: the
    // flag comes after it.)
    mb->setAttribute(Qt::WA_ShowWithoutActivating);
    mb->setWindowModality(Qt::NonModal);
    mb->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    mb->setWindowTitle(box.title);
    mb->setText(box.text);
    setIconOf(*mb, box.icon());
    mb->setStandardButtons(QMessageBox::Ok);
    mb->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* b : mb->buttons()) b->setFocusPolicy(Qt::NoFocus);
    mb->show();
    placeApart(*mb, others);
}

int QtUiHost::msgBox(const MessageBox& box) {
    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(box.title);
    mb.setText(box.text);
    setIconOf(mb, box.icon());
    const QList<int> answers = buttonsOf(box.style);
    QList<QPushButton*> buttons;
    for (int a : answers) {
        QMessageBox::StandardButton sb = QMessageBox::Ok;
        switch (a) {
        case vbOK: sb = QMessageBox::Ok; break;
        case vbCancel: sb = QMessageBox::Cancel; break;
        case vbAbort: sb = QMessageBox::Abort; break;
        case vbRetry: sb = QMessageBox::Retry; break;
        case vbIgnore: sb = QMessageBox::Ignore; break;
        case vbYes: sb = QMessageBox::Yes; break;
        case vbNo: sb = QMessageBox::No; break;
        }
        buttons.append(mb.addButton(sb));
    }
    const int def = qMin(box.defaultButton(), int(buttons.size()) - 1);
    mb.setDefaultButton(buttons.at(def));
    if (answers.contains(vbCancel)) mb.setEscapeButton(buttons.at(answers.indexOf(vbCancel)));
    else if (answers.size() == 1) mb.setEscapeButton(buttons.first());
    // A message box always shows the normal pointer, even during a busy spell.
    const bool restore = QApplication::overrideCursor() != nullptr;
    if (restore) QApplication::setOverrideCursor(Qt::ArrowCursor);
    mb.exec();
    if (restore) QApplication::restoreOverrideCursor();
    const int idx = buttons.indexOf(static_cast<QPushButton*>(mb.clickedButton()));
    return idx >= 0 ? answers.at(idx) : (answers.contains(vbCancel) ? vbCancel : answers.first());
}

QString QtUiHost::inputBox(const QString& prompt, const QString& title, const QString& deflt) {
    bool ok = false;
    const QString s = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, deflt, &ok);
    return ok ? s : QString();
}

void QtUiHost::setBusy(bool busy) {
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

void QtUiHost::doEvents() { QCoreApplication::processEvents(); }

int QtUiHost::showModal(QDialog* dialog) {
    // A modal window opened from a busy action shows the normal pointer.
    const bool restore = QApplication::overrideCursor() != nullptr;
    if (restore) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog->exec();
    if (restore) QApplication::restoreOverrideCursor();
    return result;
}

void QtUiHost::showModeless(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// ---- scripted ----

ScriptedUiHost::ScriptedUiHost() { setHost(this); }
ScriptedUiHost::~ScriptedUiHost() {
    if (g_host == this) setHost(nullptr);
}

void ScriptedUiHost::clear() {
    shown.clear();
    notices.clear();
    prompts.clear();
    modeless.clear();
    answers_.clear();
    inputs_.clear();
    modals_.clear();
}

int ScriptedUiHost::msgBox(const MessageBox& box) {
    shown.append(box);
    if (!answers_.isEmpty()) return answers_.takeFirst();
    return answerOfButton(box.style, box.defaultButton());
}

QString ScriptedUiHost::inputBox(const QString& prompt, const QString&, const QString& deflt) {
    prompts.append(prompt);
    return inputs_.isEmpty() ? deflt : inputs_.takeFirst();
}

void ScriptedUiHost::doEvents() { QCoreApplication::processEvents(); }

int ScriptedUiHost::showModal(QDialog* dialog) {
    if (modals_.isEmpty()) {
        qWarning("ScriptedUiHost: modal window '%s' shown with no scripted handler; rejected",
                 qPrintable(dialog->objectName()));
        dialog->reject();
        return QDialog::Rejected;
    }
    auto handler = modals_.takeFirst();
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    const int r = handler(dialog);
    dialog->hide();
    return r;
}

void ScriptedUiHost::showModeless(QWidget* window) {
    modeless.append(window);
    window->show();
}

} // namespace ui
