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

} // namespace orvella
