/*
 * Plays the program's sounds through Qt Multimedia. Wave files and built-in chimes each get a new
 * QSoundEffect, kept in effects_ until a later sound finds it finished. Other files go to one
 * shared QMediaPlayer when canDecode finds a decoder for their extension. Built-in sounds are
 * synthesised on first use, written to a temporary folder and then played from there like wave
 * files. Failures of files the user chose reach reportMediaFailure.
 */
#include "platform/QtAudioBackend.h"

#include "data/ChimeSynth.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QFile>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QSoundEffect>
#include <QUrl>

namespace orvella {

QtAudioBackend::QtAudioBackend(QObject* parent) : QObject(parent) {}

// Stops and releases every effect, and stops the player, before the object goes.
QtAudioBackend::~QtAudioBackend() {
    stopAll();
}

void QtAudioBackend::beep() {
    QApplication::beep();
}

// Keeps effects that are still playing or loading. Finished or failed ones are deleted later, not
// at once, since this can run while one of them is still emitting a signal.
void QtAudioBackend::dropFinishedEffects() {
    std::erase_if(effects_, [](QSoundEffect* e) {
        if (e->isPlaying() || e->status() == QSoundEffect::Loading)
            return false;
        e->deleteLater();
        return true;
    });
}

void QtAudioBackend::playWaveUrl(const QString& file, bool loop, bool reportFailure) {
    // Pruning here keeps effects_ from growing with every sound played.
    dropFinishedEffects();
    auto* effect = new QSoundEffect(this);
    if (reportFailure)
        connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
            if (effect->status() != QSoundEffect::Error)
                return;
            const std::string failed = fromQt(effect->source().toLocalFile());
            // Reported once: the effect is dropped with the others on the next sound.
            disconnect(effect, &QSoundEffect::statusChanged, this, nullptr);
            reportMediaFailure(failed);
        });
    effect->setSource(QUrl::fromLocalFile(file));
    // One play, or repeat until stopAll stops it.
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
    effects_.push_back(effect);
}

void QtAudioBackend::playWave(const std::string& path, bool loop) {
    playWaveUrl(toQt(path), loop, true);
}

void QtAudioBackend::playBuiltIn(BuiltInSound sound, bool loop) {
    // The cache is filled only after a complete write, so a failed write is tried again on the
    // next call.
    auto found = builtInFiles_.find(sound);
    if (found == builtInFiles_.end()) {
        if (!builtInDir_)
            builtInDir_ = std::make_unique<QTemporaryDir>();
        // Any sound other than BigBen or Chimes uses the alarm file.
        const QString name = sound == BuiltInSound::BigBen   ? QStringLiteral("BIGBENWAV.wav")
                             : sound == BuiltInSound::Chimes ? QStringLiteral("CHIMES.wav")
                                                             : QStringLiteral("ALARMWAV.wav");
        const QString file = builtInDir_->filePath(name);
        QFile out(file);
        const std::string wave = synthesiseChime(sound);
        if (!builtInDir_->isValid() || !out.open(QIODevice::WriteOnly) ||
            out.write(wave.data(), static_cast<qint64>(wave.size())) != static_cast<qint64>(wave.size()))
            return; // no place to keep it: the sound stays silent
        out.close();
        found = builtInFiles_.emplace(sound, file).first;
    }
    playWaveUrl(found->second, loop, false);
}

bool QtAudioBackend::canDecode(const QString& path) {
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QMediaFormat any;
    // Matching is by file extension only, so a file whose name claims a decodable type is accepted
    // before its content is read.
    for (const QMediaFormat::FileFormat format : any.supportedFileFormats(QMediaFormat::Decode)) {
        const QMimeType decodable = QMediaFormat(format).mimeType();
        if (decodable.isValid() && mime.inherits(decodable.name()))
            return true;
    }
    return false;
}

bool QtAudioBackend::playMedia(const std::string& path, bool loop) {
    const QString file = toQt(path);
    if (!canDecode(file))
        return false;
    // The player and its output are made once, on the first media file, and reused for every later
    // one.
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
        connect(player_, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error, const QString&) {
                    // The error is first reported by the player's source, so the path is read
                    // before stop.
                    if (error == QMediaPlayer::NoError)
                        return;
                    const std::string failed = fromQt(player_->source().toLocalFile());
                    player_->stop();
                    reportMediaFailure(failed);
                });
    }
    // One player plays one file at a time, so a new file ends the previous one.
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(file));
    player_->setLoops(loop ? QMediaPlayer::Infinite : 1);
    player_->play();
    return true;
}

bool QtAudioBackend::openWithDefaultHandler(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
}

// The player is kept for reuse and only stopped.
void QtAudioBackend::stopAll() {
    for (QSoundEffect* e : effects_) {
        e->stop();
        e->deleteLater();
    }
    effects_.clear();
    if (player_)
        player_->stop();
}

} // namespace orvella
