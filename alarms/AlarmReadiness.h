#pragma once

#include "alarms/AlarmText.h"
#include "alarms/DailyAlarms.h"
#include "alarms/RepeatList.h"
#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskStore.h"

#include <optional>
#include <string>
#include <vector>

namespace orvella {

// An alarm that is due: its kind, the letter a repeat of it gets ('a' or 'd'), its text,
// the second text of its test (the sound of a repeat or daily alarm, the Time cell of a
// task) and the sound it is raised with.
struct PendingAlarm {
    AlarmKind kind = AlarmKind::Task;
    char repeatKind = 'a';
    std::string text;
    std::string second;
    std::string sound;
    bool operator==(const PendingAlarm&) const = default;
};

// What the readiness tests read: today's tasks through the filter, the daily records, the
// repeat list and the alarm options.
struct AlarmSources {
    const Table& store;
    const TaskVisibility& filter;
    const DailyAlarmRecords& daily;
    const RepeatList& repeats;
    const FormatSettings& formats;
    bool playAlarm = true; // "PlayAlarm"
    int leadMinutes = 0;   // "AlarmMin"
};

// Minutes counted from the date serial 0: the whole minute a date-time falls in.
long long minuteOf(double dateTime);

// Every alarm of each source that is due in the minute `minute`, in the source's order.
// Tasks are today's rows (found by halving) that pass the filter, with Alarm "Yes", whose
// Time equals the minute plus the lead time (hour and minute only); nothing unless
// "PlayAlarm" is on. A task repeat is due only while its task still has the alarm on and the
// same text.
std::vector<PendingAlarm> repeatAlarmsDue(const AlarmSources& sources, long long minute);
std::vector<PendingAlarm> dailyAlarmsDue(const DailyAlarmRecords& records, long long minute);
std::vector<PendingAlarm> taskAlarmsDue(const AlarmSources& sources, long long minute);

// The catch-up task test at `minute`: the first task in day order with Alarm "Yes" whose
// time has passed (before the minute plus the lead time) and, given `after`, lies after that
// earlier target minute of the same day; the exact minute is left to taskAlarmsDue. Sets `examined` when
// today had visible tasks and "PlayAlarm" was on, as the test then counts as done.
std::optional<PendingAlarm> taskAlarmCatchUp(const AlarmSources& sources, long long minute,
                                             std::optional<long long> after, bool& examined);

// The three readiness tests at the clock's current minute; each yields the first due alarm.
bool IsASnoozeAlarmReady(const AlarmSources& sources, const Clock& clock, PendingAlarm& alarm);
bool IsADailyAlarmReady(const DailyAlarmRecords& records, const Clock& clock, PendingAlarm& alarm);
// With `catchUpPending` the first past alarm of today is ready; the flag is cleared once
// today's tasks were examined.
bool isThereAnAlarmReady(const AlarmSources& sources, const Clock& clock, bool& catchUpPending,
                         PendingAlarm& alarm);

} // namespace orvella
