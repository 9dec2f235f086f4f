/*
 * Runs the minute check: remembers the last minute examined, walks the missed minutes and queues
 * every alarm found in a deque, one shown at a time. Timer1Timer works out the walk range and
 * examines each missed minute. It puts the task catch-up result ahead of the current minute's
 * alarms. raiseNext and btSnoozeClick move the showing state on and off, and a "Repeat" adds an
 * entry to the repeat list that later checks read through lbSnooze. After shutDown, closed_ stops
 * every check, raise and repeat.
 */
#include "alarms/AlarmScheduler.h"

#include <algorithm>

namespace orvella {

namespace {

constexpr long long kMinutesPerDay = 24 * 60;

bool refreshMinute(long long minute) {
    // Keeps negative minutes in 0 to 1439: -1 gives 1439.
    const long long ofDay = ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return ofDay == 0 || ofDay == 1 || ofDay == 60 || ofDay == 61;
}

} // namespace

AlarmScheduler::CheckResult AlarmScheduler::Timer1Timer(const AlarmSources& sources, double now) {
    CheckResult result;
    if (closed_)
        return result;
    const long long current = minuteOf(now);
    long long from = current;
    if (lastMinute_) {
        // A second trigger in the same minute examines nothing, so no alarm is queued twice.
        if (current == *lastMinute_)
            return result;
        if (current > *lastMinute_) {
            // Last 600 and current 603 start a catch-up; current 602 only walks minute 601, tasks
            // included.
            if (current - *lastMinute_ > 2 && !catchUpPending_) {
                // A sleeping machine or a clock moved forward: catch up on the task alarms
                // of the missed minutes as the first check does.
                catchUpPending_ = true;
                // Only tasks after the last examined minute's target count in the catch-up.
                catchUpAfter_ = lastMinute_;
            }
            // The walk is capped at kLongestWalk minutes: last 0 and current 3000 give from max(1,
            // 1561) = 1561.
            from = std::max(*lastMinute_ + 1, current - kLongestWalk + 1);
        }
        // A clock moved back examines just the current minute.
    }
    lastMinute_ = current;

    for (long long minute = from; minute < current; ++minute)
        examine(sources, minute, !catchUpPending_, result);
    if (catchUpPending_) {
        bool examined = false;
        const std::optional<PendingAlarm> found = taskAlarmCatchUp(sources, current, catchUpAfter_, examined);
        // With no visible task today the catch-up and its lower bound stay for the next check.
        if (examined) {
            catchUpPending_ = false;
            catchUpAfter_.reset();
        }
        if (found) {
            waiting_.push_back(*found);
            ++result.alarmsFound;
        }
    }
    // The current minute always tests tasks, after any catch-up alarm is queued.
    examine(sources, current, true, result);
    return result;
}

void AlarmScheduler::examine(const AlarmSources& sources, long long minute, bool tasks, CheckResult& result) {
    ++result.minutesExamined;
    if (refreshMinute(minute))
        result.refreshTray = true;
    // Alarms are queued in the order repeats, daily, tasks, each in its source's order.
    auto queue = [&](std::vector<PendingAlarm>&& due) {
        result.alarmsFound += static_cast<int>(due.size());
        for (PendingAlarm& alarm : due)
            waiting_.push_back(std::move(alarm));
    };
    queue(repeatAlarmsDue(sources, minute));
    queue(dailyAlarmsDue(sources.daily, minute));
    if (tasks)
        queue(taskAlarmsDue(sources, minute));
}

std::optional<PendingAlarm> AlarmScheduler::raiseNext() {
    if (closed_ || state_.alarmShowing || waiting_.empty())
        return std::nullopt;
    PendingAlarm alarm = std::move(waiting_.front());
    waiting_.pop_front();
    state_.alarmShowing = true;
    state_.shownKind = alarm.kind;
    state_.shownRepeatKind = alarm.repeatKind;
    // The cut text is what a "Repeat" stores, and what a task repeat is later matched against.
    state_.shownText = firstCharacters(alarm.text, kAlarmTextLength);
    state_.shownSound = alarm.sound;
    return alarm;
}

void AlarmScheduler::btSnoozeClick(bool repeat, int choice, double now, const FormatSettings& formats) {
    if (closed_)
        return;
    // Both buttons leave the showing state; only "Repeat" goes on to add an entry.
    TurnOffAlarm();
    if (!repeat)
        return;
    const RepeatChoice& chosen = kRepeatChoices[static_cast<std::size_t>(repeatChoiceIndex(choice))];
    repeats_.add(state_.shownRepeatKind, now, chosen.minutes, state_.shownText, state_.shownSound, formats);
}

void AlarmScheduler::shutDown() {
    closed_ = true;
    // Left set for good, so raiseNext and the controller treat an alarm as already on show.
    state_.alarmShowing = true;
    waiting_.clear();
}

} // namespace orvella
