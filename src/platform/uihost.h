#pragma once
// The one door through which windows show message boxes, input boxes and
// modal windows. Production shows Qt dialogs; tests install a ScriptedUiHost
// that answers from a script and records what was shown.
#include <QString>
#include <QList>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Message-box style flags and answers, with the values the original used.
enum : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application's own title, used by message boxes given no title.
inline constexpr const char* kAppTitle = "Vizivedur";
// The title most of the system's messages carry.
inline constexpr const char* kMsgTitle = "Viderurize Rerudev Odazoz";
// The property that marks a notice's window (QtUiHost::notice).
inline constexpr const char* kNoticeProperty = "vizivedurNotice";

struct MessageBox {
    QString text;
    QString title;
    int style = 0;
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return (style >> 8) & 3; } // 0 = first
};

class UiHost {
public:
    virtual ~UiHost() = default;
    virtual int msgBox(const MessageBox& box) = 0;
    // A message that informs without stopping: shown over the active window
    // without taking the keyboard (what is typed goes on into that window),
    // closed by the user with its OK button. A notice whose words are on the
    // screen already is not shown twice; notices shown together lie apart,
    // each where it can be read.
    virtual void notice(const MessageBox& box) = 0;
    // Returns the typed text, or an empty text when the user cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& deflt) = 0;
    virtual void setBusy(bool busy) = 0; // hourglass pointer
    virtual void doEvents() = 0; // let pending events run once
    virtual int showModal(QDialog* dialog) = 0; // returns the dialog's result
    virtual void showModeless(QWidget* window) = 0;
};

UiHost& host();
// Installs a host (not owned); nullptr restores the production host.
void setHost(UiHost* h);

// MsgBox(prompt, style, title): an empty title shows the application's title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
// Notice(prompt, icon, title): the same box, shown without stopping (UiHost::notice).
void Notice(const QString& prompt, int icon, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {}, const QString& deflt = {});

// The first button's answer for a style, and the answer of its n-th button.
int answerOfButton(int style, int index);

class QtUiHost : public UiHost {
public:
    int msgBox(const MessageBox& box) override;
    void notice(const MessageBox& box) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& deflt) override;
    void setBusy(bool busy) override;
    void doEvents() override;
    int showModal(QDialog* dialog) override;
    void showModeless(QWidget* window) override;

private:
    int busyDepth_ = 0;
};

// Test host: answers message and input boxes from queues, runs a scripted
// handler inside each modal window, and records every box shown.
class ScriptedUiHost : public UiHost {
public:
    ScriptedUiHost();
    ~ScriptedUiHost() override;

    void answer(int vbAnswer) { answers_.append(vbAnswer); }
    void answerInput(const QString& text) { inputs_.append(text); }
    // The next modal window shown runs this handler instead of an event loop;
    // the handler acts on the dialog as a user would and returns its result.
    void onModal(std::function<int(QDialog*)> handler) { modals_.append(std::move(handler)); }

    QList<MessageBox> shown; // every message box, in order
    QList<MessageBox> notices; // every notice, in order
    QStringList prompts; // every input-box prompt
    QList<QWidget*> modeless; // windows shown modeless
    int busy = 0;
    int pendingAnswers() const { return answers_.size(); }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear();

    int msgBox(const MessageBox& box) override;
    void notice(const MessageBox& box) override { notices.append(box); }
    QString inputBox(const QString& prompt, const QString& title, const QString& deflt) override;
    void setBusy(bool b) override { busy += b ? 1 : -1; }
    void doEvents() override;
    int showModal(QDialog* dialog) override;
    void showModeless(QWidget* window) override;

private:
    QList<int> answers_;
    QStringList inputs_;
    QList<std::function<int(QDialog*)>> modals_;
};

} // namespace ui
