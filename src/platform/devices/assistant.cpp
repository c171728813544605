/*
 * Gives each assistant character a queue of request texts, which a timer performs one at a time on
 * a small frameless window; Agent loads characters from key=value files and keeps them by name.
 * Play, Speak, MoveTo, Show, Hide and setIdleOn only append a text such as "MoveTo 640,125" to the
 * queue. Each tick of the pace timer, or each call to step(), takes the oldest text, parses it in
 * perform() and appends it to the performed log. A double-click on a character's window is relayed
 * through the character's clicked signal to the Agent's characterClicked signal.
 */
#include "assistant.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace devices {

AgentCharacter::AgentCharacter(const QString& name, const QColor& colour, QObject* parent)
    : QObject(parent), name_(name) {
    // The window has no parent, so the destructor deletes it; it floats above other windows and
    // does not take focus when shown.
    auto* w = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("agent_") + name);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* face = new QLabel(name, w);
    face->setAlignment(Qt::AlignCenter);
    QFont f = face->font();
    f.setBold(true);
    face->setFont(f);
    text_ = new QLabel(w);
    text_->setWordWrap(true);
    text_->setMaximumWidth(220);
    layout->addWidget(face);
    layout->addWidget(text_);
    w->setStyleSheet(QStringLiteral("background:%1; border:1px solid #404040;").arg(colour.name()));
    // The character filters its own window's events only to see double-clicks; it lets every event
    // through.
    w->installEventFilter(this);
    window_ = w;
    pace_ = new QTimer(this);
    // The default pace is one request every 1.5 seconds; setPace changes it.
    pace_->setInterval(1500);
    // The pace stops with the last request, so an empty queue never wakes
    // the program.
    connect(pace_, &QTimer::timeout, this, [this] {
        step();
        if (queue_.isEmpty()) pace_->stop();
    });
}

AgentCharacter::~AgentCharacter() { delete window_.data(); }

// The running timer is stopped; the next enqueue restarts it when ms is above 0, while with 0
// requests wait until step() is called.
void AgentCharacter::setPace(int ms) {
    pace_->stop();
    pace_->setInterval(ms);
}

void AgentCharacter::Play(const QString& animation) { enqueue(QStringLiteral("Play ") + animation); }
void AgentCharacter::Speak(const QString& text) { enqueue(QStringLiteral("Speak ") + text); }
void AgentCharacter::MoveTo(int x, int y) { enqueue(QStringLiteral("MoveTo %1,%2").arg(x).arg(y)); }
void AgentCharacter::Show() { enqueueVisibility(true); }
void AgentCharacter::Hide() { enqueueVisibility(false); }
void AgentCharacter::setIdleOn(bool on) { enqueue(on ? QStringLiteral("IdleOn") : QStringLiteral("IdleOff")); }

void AgentCharacter::Stop() {
    queue_.clear();
    pace_->stop();
}

void AgentCharacter::enqueue(const QString& request) {
    queue_.append(request);
    // A zero interval leaves the timer stopped, so queued requests are performed only through
    // step().
    if (pace_->interval() > 0 && !pace_->isActive()) pace_->start();
}

// A show or hide that leaves the character as its queue leaves it is not
// queued: a poll that hides a hidden character has nothing to perform.
void AgentCharacter::enqueueVisibility(bool visible) {
    // The visibility the queue will leave is found by replaying it from the current state; for
    // example, hidden with "Show" queued, a Hide is queued but a second Show is dropped.
    bool willBeVisible = visible_;
    for (const QString& r : queue_) {
        if (r == QLatin1String("Show")) willBeVisible = true;
        else if (r == QLatin1String("Hide")) willBeVisible = false;
    }
    if (willBeVisible == visible) return;
    enqueue(visible ? QStringLiteral("Show") : QStringLiteral("Hide"));
}

bool AgentCharacter::step() {
    if (queue_.isEmpty()) return false;
    // Requests are taken oldest first and are logged only after they have been performed.
    const QString r = queue_.takeFirst();
    perform(r);
    done_.append(r);
    return true;
}

void AgentCharacter::perform(const QString& r) {
    if (r == QLatin1String("Show")) {
        visible_ = true;
        if (window_) window_->show();
    } else if (r == QLatin1String("Hide")) {
        visible_ = false;
        if (window_) window_->hide();
    } else if (r == QLatin1String("IdleOn") || r == QLatin1String("IdleOff")) {
        idle_ = r == QLatin1String("IdleOn");
    } else if (r.startsWith(QLatin1String("MoveTo "))) {
        // For "MoveTo 640,125", mid(7) leaves "640,125", giving the point (640,125); a missing or
        // non-numeric part gives 0.
        const QStringList xy = r.mid(7).split(QLatin1Char(','));
        pos_ = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        if (window_) window_->move(pos_);
    } else if (r.startsWith(QLatin1String("Play "))) {
        animation_ = r.mid(5);
        if (text_) text_->setText(QStringLiteral("[") + animation_ + QStringLiteral("]"));
    } else if (r.startsWith(QLatin1String("Speak "))) {
        speech_ = r.mid(6);
        if (text_) text_->setText(speech_);
    }
    // The window is resized to fit the new text or animation label, but only while it is shown.
    if (window_ && visible_) window_->adjustSize();
}

bool AgentCharacter::eventFilter(QObject* o, QEvent* e) {
    // The character's name is sent with the signal, so one Agent slot can tell the characters
    // apart.
    if (o == window_ && e->type() == QEvent::MouseButtonDblClick) emit clicked(name_);
    return QObject::eventFilter(o, e);
}

// Lines without '=' or with an empty key are skipped, and an invalid Color keeps the default. The
// Name value only has to be present: the character is keyed and labelled by the name argument.
AgentCharacter* Agent::Load(const QString& name, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AgentError("Cannot read the character file " + file.toStdString());
    QString shownName;
    QColor colour(QStringLiteral("#ffffe1"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) shownName = value;
        else if (key.compare(QLatin1String("Color"), Qt::CaseInsensitive) == 0 && QColor::isValidColorName(value))
            colour = QColor(value);
    }
    if (shownName.isEmpty()) throw AgentError("The character file " + file.toStdString() + " names no character");
    // Loading under a name already in use deletes the earlier character and its window before the
    // new one is added.
    if (AgentCharacter* old = Characters(name)) {
        characters_.removeOne(old);
        delete old;
    }
    auto* c = new AgentCharacter(name, colour, this);
    connect(c, &AgentCharacter::clicked, this, &Agent::characterClicked);
    characters_.append(c);
    return c;
}

AgentCharacter* Agent::Characters(const QString& name) const {
    for (AgentCharacter* c : characters_)
        if (c->name() == name) return c;
    return nullptr;
}

void Agent::unloadAll() {
    qDeleteAll(characters_);
    characters_.clear();
}

} // namespace devices
