#pragma once

#include "alarms/AlarmReadiness.h"
#include "alarms/AlarmState.h"
#include "alarms/RepeatList.h"

#include <deque>
#include <optional>

namespace orvella {

// The minute check behind `Timer1Timer`. Each check examines every whole minute since the
// minute the previous check examined, so a late or early trigger loses no minute; a check
// more than two minutes after the previous one catches up on task alarms as the first check
// after start-up does (`catchUpPending`). Every alarm found waits in order; one is raised
// at a time and the next when its panel is closed. The minutes 00:00, 00:01, 01:00 and
// 01:01 ask for the tray icon and the day labels to be refreshed and test alarms as well.
class AlarmScheduler {
public:
    struct CheckResult {
        bool refreshTray = false; // a minute of 00:00, 00:01, 01:00 or 01:01 was examined
        int minutesExamined = 0;
        int alarmsFound = 0;
    };

    // Examines the minutes up to the one `now` falls in and queues the alarms found. After
    // shutDown it does nothing.
    CheckResult Timer1Timer(const AlarmSources& sources, double now);

    // When no alarm is on show and one waits: takes it, enters the showing state (the
    // text cut to 40 characters, the repeat kind and the sound) and returns it.
    std::optional<PendingAlarm> raiseNext();

    // "Repeat" (with the repeat choice `choice`) or "Do not repeat" on the alarm on show:
    // leaves the showing state and, for "Repeat", adds the entry due `choice`'s minutes after
    // `now` with the shown kind, text and sound. The caller saves the choice as "SnoozeIndex".
    void btSnoozeClick(bool repeat, int choice, double now, const FormatSettings& formats);
    // Leaves the showing state without a repeat.
    void TurnOffAlarm() { state_.alarmShowing = false; }
    // The program closes: no check and no alarm from now on.
    void shutDown();

    const AlarmState& state() const { return state_; }
    bool catchUpPending() const { return catchUpPending_; }
    const std::deque<PendingAlarm>& waiting() const { return waiting_; }
    RepeatList& lbSnooze() { return repeats_; }
    const RepeatList& lbSnooze() const { return repeats_; }

    // The longest stretch of missed minutes walked for repeats and daily alarms (a day).
    static constexpr long long kLongestWalk = 24 * 60;

private:
    void examine(const AlarmSources& sources, long long minute, bool tasks, CheckResult& result);

    AlarmState state_;
    RepeatList repeats_;
    std::deque<PendingAlarm> waiting_;
    std::optional<long long> lastMinute_;
    bool catchUpPending_ = true;
    std::optional<long long> catchUpAfter_;
    bool closed_ = false;
};

} // namespace orvella
