#pragma once
// The speech recogniser behind dictation: a shared recognition context with
// a dictation grammar. start() activates dictation, stop() deactivates it;
// each recognised phrase arrives as Recognition(text) on the GUI thread,
// between other events, and only while dictation is active.
//
// The production recogniser is PocketSphinx with its US English model,
// listening to the default audio input. start() throws RecognizerError with
// a description when no recogniser or no audio input is available.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace editor {

class RecognizerError : public std::runtime_error {
public:
    explicit RecognizerError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

class Recognizer : public QObject {
    Q_OBJECT
public:
    virtual void start() = 0;
    virtual void stop() = 0;
signals:
    void Recognition(const QString& phrase);
};

// PocketSphinx. `wavFile` empty: the default audio input; otherwise the
// phrases of that file (16-bit PCM WAV, mono or stereo, any sample rate)
// are recognised once dictation is started, as if spoken into the input.
// Throws RecognizerError when the recogniser or its model is missing.
std::unique_ptr<Recognizer> MakeSphinxRecognizer(const QString& wavFile = {});

// The recogniser dictation creates; tests install their own maker (an empty
// function restores MakeSphinxRecognizer on the audio input).
std::unique_ptr<Recognizer> MakeRecognizer();
void setRecognizerMaker(std::function<std::unique_ptr<Recognizer>()> maker);

} // namespace editor
