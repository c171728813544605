// PocketSphinx behind the Recognizer interface (this file alone sees the
// library's headers). The audio input's blocking reads run on a reader
// thread that only hands samples over; the decoder and every phrase live on
// the GUI thread.
#include "Recognizer.h"

#include <platform/processstate.h>

#include <QFile>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#ifdef VIZIVEDUR_HAVE_SPHINX
#include <pocketsphinx.h>
#include <sphinxbase/ad.h>
#include <sphinxbase/err.h>
#endif

namespace editor {

namespace {

// 16-bit PCM samples of a WAV file, mixed to mono and resampled to 16 kHz.
std::vector<qint16> readWav16k(const QString& path) {
    // Reads the whole file into memory and walks its RIFF chunks; the last fmt and data chunks
    // seen win.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw RecognizerError(QStringLiteral("Cannot read the audio file ") + path);
    const QByteArray all = f.readAll();
    if (all.size() < 12 || all.left(4) != "RIFF" || all.mid(8, 4) != "WAVE")
        throw RecognizerError(QStringLiteral("Not a WAV file: ") + path);
    int channels = 0, rate = 0, bits = 0;
    QByteArray data;
    for (int pos = 12; pos + 8 <= all.size();) {
        const QByteArray id = all.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(all.constData() + pos + 4);
        const int body = pos + 8;
        if (id == "fmt " && body + 16 <= all.size()) {
            channels = qFromLittleEndian<quint16>(all.constData() + body + 2);
            rate = int(qFromLittleEndian<quint32>(all.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(all.constData() + body + 14);
        } else if (id == "data") {
            // A data chunk whose declared size runs past the end of the file is cut to the bytes
            // actually present.
            data = all.mid(body, int(std::min<qint64>(size, all.size() - body)));
        }
        // Chunks are padded to an even size, so an odd size skips one extra byte: a 7-byte chunk
        // at 12 moves pos to 28.
        pos = body + int(size) + int(size & 1);
    }
    if (bits != 16 || channels < 1 || rate <= 0 || data.isEmpty())
        throw RecognizerError(QStringLiteral("Not 16-bit PCM audio: ") + path);
    // Frames are mixed to mono by averaging their channels; a trailing partial frame is dropped.
    const int frames = data.size() / (2 * channels);
    std::vector<double> mono(frames);
    for (int i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += qFromLittleEndian<qint16>(data.constData() + 2 * (i * channels + c));
        mono[i] = sum / channels;
    }
    // The output length scales by 16000/rate: 8000 frames at 8 kHz give 16000 frames.
    const int outFrames = int(qint64(frames) * 16000 / rate);
    std::vector<qint16> out(outFrames);
    for (int i = 0; i < outFrames; ++i) {
        // Linear interpolation between neighbouring input frames: at 8 kHz, output frame 3 sits at
        // x = 1.5, halfway between mono[1] and mono[2].
        const double x = double(i) * rate / 16000.0;
        const int k = int(x);
        const double t = x - k;
        // Indexes are clamped to the last frame so the tail never reads past mono.
        const double a = mono[std::min(k, frames - 1)], b = mono[std::min(k + 1, frames - 1)];
        out[i] = qint16(std::clamp(a + (b - a) * t, -32768.0, 32767.0));
    }
    return out;
}

#ifdef VIZIVEDUR_HAVE_SPHINX

class SphinxRecognizer : public Recognizer {
public:
    explicit SphinxRecognizer(QString wavFile) : wavFile_(std::move(wavFile)) {
        // The model directory holds the acoustic model in en-us/en-us, the language model and the
        // pronunciation dictionary.
        const QByteArray model = QByteArrayLiteral(VIZIVEDUR_SPHINX_MODEL) + "/en-us";
        if (!QFile::exists(QString::fromLocal8Bit(model + "/en-us.lm.bin")))
            throw RecognizerError(QStringLiteral("The speech recogniser's English model is not installed"));
        err_set_logfp(nullptr);
        config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", (model + "/en-us").constData(), "-lm",
                              (model + "/en-us.lm.bin").constData(), "-dict",
                              (model + "/cmudict-en-us.dict").constData(), "-logfn", "/dev/null", nullptr);
        if (!config_) throw RecognizerError(QStringLiteral("The speech recogniser could not be configured"));
        ps_ = ps_init(config_);
        if (!ps_) throw RecognizerError(QStringLiteral("The speech recogniser could not be started"));
    }
    // The reader thread is joined before the audio device it reads is closed, and the decoder is
    // freed before its configuration.
    ~SphinxRecognizer() override {
        stopReader();
        closeInput();
        if (ps_) ps_free(ps_);
        if (config_) cmd_ln_free_r(config_);
    }

    void start() override {
        // A second start while active does nothing, so no second reader thread or utterance is
        // begun.
        if (active_) return;
        if (wavFile_.isEmpty()) {
            ad_ = ad_open_dev(nullptr, 16000);
            if (!ad_) throw RecognizerError(QStringLiteral("No audio input is available for dictation"));
            if (ad_start_rec(ad_) < 0) {
                closeInput();
                throw RecognizerError(QStringLiteral("The audio input could not be started"));
            }
            ps_start_utt(ps_);
            inSpeech_ = false;
            active_ = true;
            // The audio device's reads block, so they run on a reader thread;
            // decoding and every phrase stay on the GUI thread.
            reading_ = true;
            reader_ = std::thread([this] { readInput(); });
        } else {
            const std::vector<qint16> samples = readWav16k(wavFile_);
            // The samples are copied into the queued call; if stop() runs before it, decodeFile
            // sees active_ false and delivers nothing.
            active_ = true;
            // The file's phrase is delivered as an event, like a spoken one.
            QTimer::singleShot(0, this, [this, samples] { decodeFile(samples); });
        }
    }

    void stop() override {
        if (!active_) return;
        active_ = false;
        if (ad_) {
            // Joining first means no reader call is still inside ad_read when the device is
            // closed; chunks already queued are dropped by decodeChunk because active_ is then
            // false.
            stopReader();
            ps_end_utt(ps_);
            closeInput();
        }
    }

private:
    void decodeFile(const std::vector<qint16>& samples) {
        if (!active_) return;
        ps_start_utt(ps_);
        // The whole file is processed as one full utterance (the last argument), so at most one
        // phrase is delivered.
        ps_process_raw(ps_, samples.data(), samples.size(), FALSE, TRUE);
        ps_end_utt(ps_);
        deliver();
    }
    // Reader thread: 100 ms of audio at a time, handed to the GUI thread.
    void readInput() {
        std::vector<qint16> buf(1600);
        while (reading_) {
            const int n = ad_read(ad_, buf.data(), int(buf.size()));
            // A read error stops dictation through a queued call on the GUI thread; the reader
            // thread itself never touches the decoder.
            if (n < 0) {
                QMetaObject::invokeMethod(
                    this, [this] { stop(); }, Qt::QueuedConnection);
                return;
            }
            if (n == 0) {
                // No samples yet: waits 20 ms instead of spinning on the device.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            // Only the n samples actually read are copied into the queued call.
            std::vector<qint16> chunk(buf.begin(), buf.begin() + n);
            QMetaObject::invokeMethod(
                this, [this, chunk] { decodeChunk(chunk); }, Qt::QueuedConnection);
        }
    }
    void stopReader() {
        reading_ = false;
        if (reader_.joinable()) reader_.join();
    }
    void decodeChunk(const std::vector<qint16>& samples) {
        if (!active_ || !ad_) return;
        ps_process_raw(ps_, samples.data(), samples.size(), FALSE, FALSE);
        // A phrase ends on the first chunk without speech that follows chunks with speech; silence
        // before any speech changes nothing.
        const bool speech = ps_get_in_speech(ps_) != 0;
        if (speech) inSpeech_ = true;
        else if (inSpeech_) {
            // The end of a spoken phrase.
            inSpeech_ = false;
            ps_end_utt(ps_);
            deliver();
            // Recognition's handlers may call stop(), which ends the utterance itself, so a new
            // one is opened only while still active.
            if (active_) ps_start_utt(ps_);
        }
    }
    void deliver() {
        qint32 score = 0;
        const char* hyp = ps_get_hyp(ps_, &score);
        // Phrases that are null or only whitespace after trimming are not emitted.
        const QString phrase = hyp ? QString::fromUtf8(hyp).trimmed() : QString();
        if (!phrase.isEmpty()) emit Recognition(phrase);
    }
    void closeInput() {
        if (!ad_) return;
        ad_stop_rec(ad_);
        ad_close(ad_);
        ad_ = nullptr;
    }

    QString wavFile_;
    cmd_ln_t* config_ = nullptr;
    ps_decoder_t* ps_ = nullptr;
    ad_rec_t* ad_ = nullptr;
    std::thread reader_;
    std::atomic<bool> reading_{false};
    bool active_ = false, inSpeech_ = false;
};

#endif

struct MakerHolder {
    std::function<std::unique_ptr<Recognizer>()> maker;
};
MakerHolder& holder() { return platform::processWide<MakerHolder>(); }

} // namespace

std::unique_ptr<Recognizer> MakeSphinxRecognizer(const QString& wavFile) {
#ifdef VIZIVEDUR_HAVE_SPHINX
    return std::make_unique<SphinxRecognizer>(wavFile);
#else
    (void)wavFile;
    (void)&readWav16k;
    // Built without PocketSphinx, every request fails with RecognizerError, so callers see the
    // same error type as for a missing model.
    throw RecognizerError(QStringLiteral("No speech recogniser is installed on this workstation"));
#endif
}

std::unique_ptr<Recognizer> MakeRecognizer() {
    // An installed maker takes precedence; an empty one falls through to PocketSphinx on the
    // default audio input.
    if (holder().maker) return holder().maker();
    return MakeSphinxRecognizer();
}

void setRecognizerMaker(std::function<std::unique_ptr<Recognizer>()> maker) { holder().maker = std::move(maker); }

} // namespace editor
