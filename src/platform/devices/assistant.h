#pragma once
// The animated assistant characters: an agent control loads characters from
// their files and each character performs, one after another, the requests
// it is given (play an animation, speak, move, show, hide). A character is a
// small always-on-top window showing its name, the animation it plays and
// the text it speaks. Requests are queued: the calls return at once.
//
// A character file is a text file of "key=value" lines; "Name" is required,
// "Color" (#rrggbb) is optional.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

class QLabel;
class QTimer;

namespace devices {

class AgentCharacter : public QObject {
    Q_OBJECT
public:
    AgentCharacter(const QString& name, const QColor& colour, QObject* parent = nullptr);
    ~AgentCharacter() override;

    QString name() const { return name_; }

    // Queued requests, performed in order. Show and Hide are queued only when
    // they change what the queue leaves shown.
    void Play(const QString& animation);
    void Speak(const QString& text);
    void MoveTo(int x, int y);
    void Show();
    void Hide();
    // Switches the character's idle animations on or off (queued like the rest).
    void setIdleOn(bool on);
    // Drops every request not yet performed.
    void Stop();

    // Requests waiting, as texts ("Play Wave", "Speak ...", "MoveTo 640,125", "Show", "Hide", "IdleOn").
    QStringList pending() const { return queue_; }
    // Every request performed so far, in order (the character's own log).
    QStringList performed() const { return done_; }
    // Performs the next request at once; false when none waits.
    bool step();
    bool isVisible() const { return visible_; }
    QPoint position() const { return pos_; }
    QString speaking() const { return speech_; }
    QWidget* window() const { return window_; }

    // Milliseconds between two requests; 0 performs them only through step().
    void setPace(int ms);

signals:
    // The user clicked the character's window.
    void clicked(const QString& name);

private:
    void enqueue(const QString& request);
    void enqueueVisibility(bool visible);
    void perform(const QString& request);
    bool eventFilter(QObject* o, QEvent* e) override;

    QString name_;
    QStringList queue_, done_;
    QString speech_, animation_;
    QPoint pos_;
    bool visible_ = false, idle_ = false;
    QPointer<QWidget> window_;
    QLabel* text_ = nullptr;
    QTimer* pace_ = nullptr;
};

// Thrown by Agent::Load when a character file is missing or unreadable.
class AgentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The agent control of a window: holds its loaded characters by name.
class Agent : public QObject {
    Q_OBJECT
public:
    explicit Agent(QObject* parent = nullptr) : QObject(parent) {}
    // Loads a character from its file under the given name; throws AgentError.
    AgentCharacter* Load(const QString& name, const QString& file);
    // The loaded character of that name (exact match), nullptr when none.
    AgentCharacter* Characters(const QString& name) const;
    void unloadAll();

signals:
    // A loaded character's window was clicked; carries the character's name.
    void characterClicked(const QString& name);

private:
    QList<AgentCharacter*> characters_;
};

} // namespace devices
