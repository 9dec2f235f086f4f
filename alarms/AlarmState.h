#pragma once

#include "alarms/AlarmText.h"

#include <string>

namespace orvella {

// The main window's alarm state: whether a panel is on show and what it shows.
struct AlarmState {
    // Set while a panel shows, and for good once the program closes.
    bool alarmShowing = false;
    AlarmKind shownKind = AlarmKind::Task;
    // 'd' when the alarm on show is a daily alarm or a repeat of one, else 'a'.
    char shownRepeatKind = 'a';
    // The first 40 characters of the alarm's text.
    std::string shownText;
    // The sound the alarm was raised with; empty for a task alarm.
    std::string shownSound;
};

// The file the sound player is given for the alarm on show: "AlarmPath" for a task alarm,
// else the alarm's own sound (an empty one falls back to "AlarmPath" in the player).
inline std::string alarmSoundFile(const AlarmState& state, const std::string& alarmPath) {
    return state.shownKind == AlarmKind::Task ? alarmPath : state.shownSound;
}

} // namespace orvella
