#pragma once
// Operating-system services the windows use: user name, program and data
// folders, single instance, starting a process, input idle time and ticks.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

namespace platform::os {

// The workstation user's name (USERNAME, else USER).
QString userName();

// The program's folder (App.Path): where Reports/, the client-update script
// and the assistant files live. VIZIVEDUR_HOME names it; without it, the
// first folder that holds the program's files (findProgramFolder) from the
// executable's folder; tests set it.
QString programFolder();
void setProgramFolder(const QString& folder);
// The folder that holds the program's files (its Reports/ folder and the
// assistant characters): `executableFolder` itself, else the nearest folder
// above it (a build folder inside the checkout), else `sourceTree`, the
// checkout the program was built from; `executableFolder` when none does.
QString findProgramFolder(const QString& executableFolder, const QString& sourceTree);
// The checkout the program was built from, as the build recorded it.
QString builtFromFolder();

// The user's data folder (embedded database, cached pictures).
QString dataFolder();

// Files of patient data (exports, printed and e-mailed PDFs) follow one rule:
// they go to a folder of the data folder that only the user can open (0700),
// or to a file the user picked, and each file is readable and writable by the
// user only (0600), never in the program folder.
//
// The data folder's folder `name`, made when missing and kept private (0700)
// on every call, whatever its mode was.
QString privateFolder(const QString& name);
// Creates `file` empty (or empties it) with mode 0600 before it is written,
// so that its content is never readable by others; a writer that opens it
// again keeps that mode. Its folder must exist. Throws std::runtime_error.
void makePrivateFile(const QString& file);

bool fileExists(const QString& path);

// Starts a program without waiting for it; false when it could not start.
bool startDetached(const QString& program, const QStringList& args = {});

// One running copy per workstation. tryAcquire() is false when another copy
// holds the lock; the lock is released when the object is destroyed.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name = QStringLiteral("vizivedur"));
    ~SingleInstance();
    bool tryAcquire();

private:
    std::unique_ptr<QLockFile> lock_;
};

// Milliseconds since an arbitrary start (the original's tick count).
qint64 tickCount();
// Whole seconds since the last keyboard or mouse input of the application.
qint64 idleSeconds();
// The same in milliseconds.
qint64 idleMilliseconds();
// Installs the application-wide input watcher that idleSeconds() reads. It
// also rests the text cursor: the cursor stops blinking (shown steadily) once
// no input came for ten seconds, and blinks again at the next input.
void watchInput();
// Rests the text cursor now when the input has been idle that long (the
// watcher's own check does it when due; tests call it).
void restCaretIfIdle();
bool caretResting();
// Marks input now (the watcher calls it; tests may too).
void noteInput();
// Replaces the clock that tickCount() and idleSeconds() read (tests).
void setClock(std::function<qint64()> msClock);

} // namespace platform::os
