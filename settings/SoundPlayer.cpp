/*
 * Plays alarm sounds and hour and half-hour chimes through an AudioBackend, choosing among the
 * given file, the alarm path from the live options and a built-in sound. playAlarmSound records
 * the current alarm in alarmFile_, alarmPlaying_ and alarmLoop_. When the backend later reports a
 * media failure, playbackFailed reads that state to tell the alarm from a chime or another file,
 * then falls back to a built-in sound or an outside program. externalStarted_ records that an
 * outside program took a file, so that stopping can hand that program a silent file.
 */
#include "settings/SoundPlayer.h"

#include "data/Prompter.h"
#include "data/Utility.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace orvella {

namespace {

// Lower-cases a copy and looks for ".wav" anywhere in the name, so "Ring.WAV" matches, and so does
// a name with ".wav" in the middle.
bool namesWaveFile(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(".wav") != std::string::npos;
}

} // namespace

std::string cannotLaunchPlayerText(const std::string& file) {
    return "Couldn't launch player for music sound file \"" + file +
           "\"  Are you sure you have a valid music file player installed?";
}

SoundPlayer::SoundPlayer(const OptionValues& options, std::string programFolder, AudioBackend& audio)
    : options_(options), folder_(std::move(programFolder)), audio_(audio) {
    // The backend reports playback failures through this handler, which captures this; the
    // destructor removes it again.
    audio_.setMediaFailureHandler([this](const std::string& path) { playbackFailed(path); });
}

SoundPlayer::~SoundPlayer() {
    // Cleared so the backend cannot call into a player that no longer exists.
    audio_.setMediaFailureHandler(nullptr);
}

bool SoundPlayer::fileExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void SoundPlayer::playAlarmSound(const std::string& file, bool play, bool loop) {
    if (options_.systemSound) {
        if (play)
            audio_.beep();
        return;
    }
    if (!play) {
        alarmPlaying_ = false;
        alarmFile_.clear();
        audio_.stopAll();
        const std::string blank = joinPath(folder_, "blank.mp3");
        // An outside player keeps playing until it is handed a silent file.
        if (externalStarted_ && fileExists(blank))
            audio_.openWithDefaultHandler(blank);
        return;
    }
    alarmPlaying_ = true;
    // Stored before any fallback is chosen, because playBuiltInAlarm reads it.
    alarmLoop_ = loop;
    alarmFile_.clear();
    // Example: file "" with alarmPath "/s/ring.mp3" present picks ring.mp3. A missing file also
    // drops back to alarmPath, and the built-in ring plays only when that is blank or missing too.
    std::string chosen = isBlank(file) ? options_.alarmPath : file;
    if (isBlank(chosen) || !fileExists(chosen))
        chosen = options_.alarmPath;
    if (isBlank(chosen) || !fileExists(chosen)) {
        playBuiltInAlarm(); // a new user has no "alarm.wav" yet
        return;
    }
    // Recorded so that a later failure report for this path is recognised as the alarm.
    alarmFile_ = chosen;
    if (namesWaveFile(chosen)) {
        audio_.playWave(chosen, loop);
        return;
    }
    // A false return from playMedia is handled exactly like a failure that the backend reports for
    // the same path.
    if (!audio_.playMedia(chosen, loop))
        playbackFailed(chosen);
}

void SoundPlayer::playBuiltInAlarm() {
    alarmFile_.clear();
    audio_.playBuiltIn(BuiltInSound::Alarm, alarmLoop_);
}

void SoundPlayer::playbackFailed(const std::string& path) {
    // Only a failure of the alarm playing now counts as the alarm; an empty alarmFile_, as left by
    // the built-in ring, never matches.
    const bool alarm = alarmPlaying_ && !alarmFile_.empty() && path == alarmFile_;
    if (namesWaveFile(path)) {
        // A damaged or unreadable wave: the built-in sound of its kind.
        if (alarm)
            playBuiltInAlarm();
        else if (path == joinPath(folder_, "hour.wav"))
            audio_.playBuiltIn(BuiltInSound::BigBen, false);
        else if (path == joinPath(folder_, "halfhour.wav"))
            audio_.playBuiltIn(BuiltInSound::Chimes, false);
        return;
    }
    if (alarm) {
        // Ring at once: the message below waits for the user.
        if (audio_.openWithDefaultHandler(path)) {
            externalStarted_ = true;
            return;
        }
        playBuiltInAlarm();
        errorBox(cannotLaunchPlayerText(path));
        return;
    }
    // A non-wave file that is not the current alarm goes straight to an outside program.
    openExternally(path);
}

void SoundPlayer::openExternally(const std::string& file) {
    if (audio_.openWithDefaultHandler(file))
        externalStarted_ = true;
    else
        errorBox(cannotLaunchPlayerText(file));
}

void SoundPlayer::playChime(bool hour) {
    const std::string file = joinPath(folder_, hour ? "hour.wav" : "halfhour.wav");
    if (fileExists(file))
        audio_.playWave(file, false);
    else
        audio_.playBuiltIn(hour ? BuiltInSound::BigBen : BuiltInSound::Chimes, false);
}

} // namespace orvella
