/*
 * Decides which alarms are due in a given minute, counted from date serial 0, with one test per
 * source. Repeat entries match on date and hour:minute, daily records on weekday and hour:minute,
 * and the day's task rows on a Time equal to the minute plus the lead time. Task rows start at the
 * first visible row of the date and run to the first row of another date, and each row still
 * passes the filter. taskAlarmCatchUp finds at most one task whose time has already passed. The
 * Is…Ready wrappers run a test at the clock's current minute and hand back its first alarm.
 */
#include "alarms/AlarmReadiness.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"

#include <cmath>

namespace orvella {

namespace {

constexpr long long kMinutesPerDay = 24 * 60;

// Floor division, so negative minutes fall on the earlier day: minute -1 gives (-1 - 1440 + 1) /
// 1440 = -1, not 0.
int dayOf(long long minute) {
    return static_cast<int>(minute >= 0 ? minute / kMinutesPerDay
                                        : (minute - kMinutesPerDay + 1) / kMinutesPerDay);
}

int minuteOfDay(long long minute) {
    // Always 0 to 1439: minute -1 gives -1 - (-1440) = 1439.
    return static_cast<int>(minute - dayOf(minute) * kMinutesPerDay);
}

// Hour * 60 + minute of a Time cell; nothing when the cell holds no time.
std::optional<int> cellMinute(const std::string& cell, const FormatSettings& formats) {
    double time = 0;
    if (cell.empty() || !tryParseTime(cell, formats, time))
        return std::nullopt;
    int h = 0, m = 0, s = 0, ms = 0;
    // Seconds and milliseconds are dropped; only hour and minute count.
    decodeTime(time, h, m, s, ms);
    return h * 60 + m;
}

// The rows [first, end) of `date` from its first visible row (found by halving) to the
// first row of another date; hidden rows among them are left to the caller.
std::pair<int, int> dayRows(const AlarmSources& sources, int date) {
    const int first = findFirstDateRow(sources.store, date, sources.filter);
    // No visible row on that date gives an empty range.
    if (first < 0)
        return {0, 0};
    int end = first + 1;
    // The scan relies on the rows being ordered by the key's date.
    while (end < sources.store.rowCount() &&
           parseStoreKey(sources.store.cell(StoreCol::Key, end)).date == date)
        ++end;
    return {first, end};
}

bool rowVisible(const AlarmSources& sources, int row) {
    return sources.filter.visible(sources.store.cell(StoreCol::Done, row),
                                  sources.store.cell(StoreCol::Category, row));
}

PendingAlarm taskAlarm(const Table& store, int row) {
    // A task alarm has an empty sound, so alarmSoundFile gives it "AlarmPath".
    return {AlarmKind::Task, 'a', store.cell(StoreCol::What, row), store.cell(StoreCol::Time, row), ""};
}

bool firstOf(const std::vector<PendingAlarm>& due, PendingAlarm& alarm) {
    if (due.empty())
        return false;
    alarm = due.front();
    return true;
}

} // namespace

long long minuteOf(double dateTime) {
    // The 1e-6 keeps a time stored a hair below a whole minute in it: 599.9999999 floors to 600
    // instead of 599.
    return static_cast<long long>(std::floor(dateTime * static_cast<double>(kMinutesPerDay) + 1e-6));
}

std::vector<PendingAlarm> repeatAlarmsDue(const AlarmSources& sources, long long minute) {
    std::vector<PendingAlarm> due;
    const int today = dayOf(minute);
    const int now = minuteOfDay(minute);
    for (const std::string& line : sources.repeats.entries()) {
        RepeatEntry entry;
        // Entries that fail to parse or belong to another day are skipped.
        if (!RepeatList::parse(line, sources.formats, entry) || entry.date != today)
            continue;
        int h = 0, m = 0, s = 0, ms = 0;
        decodeTime(entry.time, h, m, s, ms);
        if (h * 60 + m != now)
            continue;
        // A daily repeat ('d') is never checked against the tasks. A task repeat needs a visible
        // row of today with a Time, Alarm "Yes" and the same text, cut as the shown text was.
        if (entry.kind != 'd') {
            bool stillOn = false;
            const auto [first, end] = dayRows(sources, today);
            for (int row = first; row < end && !stillOn; ++row) {
                stillOn =
                    rowVisible(sources, row) && !sources.store.cell(StoreCol::Time, row).empty() &&
                    sources.store.cell(StoreCol::Alarm, row) == "Yes" &&
                    firstCharacters(sources.store.cell(StoreCol::What, row), kAlarmTextLength) == entry.text;
            }
            if (!stillOn)
                continue;
        }
        due.push_back({AlarmKind::Repeated, entry.kind, entry.text, entry.sound, entry.sound});
    }
    return due;
}

std::vector<PendingAlarm> dailyAlarmsDue(const DailyAlarmRecords& records, long long minute) {
    std::vector<PendingAlarm> due;
    // dayOfWeek is taken as counting from 1, so subtracting 1 gives the index into days.
    const int weekday = dayOfWeek(dayOf(minute)) - 1;
    const int now = minuteOfDay(minute);
    for (const DailyAlarm& record : records) {
        if (record.enabled && !isBlank(record.description) &&
            record.days[static_cast<std::size_t>(weekday)] && record.hour * 60 + record.minute == now)
            due.push_back({AlarmKind::Daily, 'd', record.description, record.sound, record.sound});
    }
    return due;
}

std::vector<PendingAlarm> taskAlarmsDue(const AlarmSources& sources, long long minute) {
    std::vector<PendingAlarm> due;
    if (!sources.playAlarm)
        return due;
    // At 09:50 with a lead of 10 the target is 600, 10:00. Past midnight it wraps: 23:55 with lead
    // 10 gives 5, still tested against today's rows.
    const int target = minuteOfDay(minute + sources.leadMinutes);
    const auto [first, end] = dayRows(sources, dayOf(minute));
    for (int row = first; row < end; ++row) {
        if (!rowVisible(sources, row) || sources.store.cell(StoreCol::Alarm, row) != "Yes")
            continue;
        const std::optional<int> at = cellMinute(sources.store.cell(StoreCol::Time, row), sources.formats);
        if (at && *at == target)
            due.push_back(taskAlarm(sources.store, row));
    }
    return due;
}

std::optional<PendingAlarm> taskAlarmCatchUp(const AlarmSources& sources, long long minute,
                                             std::optional<long long> after, bool& examined) {
    examined = false;
    if (!sources.playAlarm)
        return std::nullopt;
    const auto [first, end] = dayRows(sources, dayOf(minute));
    // This happens only when the date has no visible row, and examined then stays false, so the
    // catch-up remains pending.
    if (first == end)
        return std::nullopt;
    examined = true;
    const long long targetMinute = minute + sources.leadMinutes;
    const int target = minuteOfDay(targetMinute);
    // An earlier target counts only on the same day as this one and not after it.
    int lower = -1;
    if (after) {
        const long long afterTarget = *after + sources.leadMinutes;
        // Example: after 600 and minute 630 with lead 0 give lower 600 and target 630. Tasks
        // strictly after 10:00 and before 10:30 qualify; 10:30 itself is left to taskAlarmsDue.
        if (dayOf(afterTarget) == dayOf(targetMinute) && afterTarget <= targetMinute)
            lower = minuteOfDay(afterTarget);
    }
    for (int row = first; row < end; ++row) {
        if (!rowVisible(sources, row) || sources.store.cell(StoreCol::Alarm, row) != "Yes")
            continue;
        const std::optional<int> at = cellMinute(sources.store.cell(StoreCol::Time, row), sources.formats);
        // Returns only the first qualifying row in store order, however many have passed.
        if (at && *at<target&& * at> lower)
            return taskAlarm(sources.store, row);
    }
    return std::nullopt;
}

bool IsASnoozeAlarmReady(const AlarmSources& sources, const Clock& clock, PendingAlarm& alarm) {
    return firstOf(repeatAlarmsDue(sources, minuteOf(clock.now())), alarm);
}

bool IsADailyAlarmReady(const DailyAlarmRecords& records, const Clock& clock, PendingAlarm& alarm) {
    return firstOf(dailyAlarmsDue(records, minuteOf(clock.now())), alarm);
}

bool isThereAnAlarmReady(const AlarmSources& sources, const Clock& clock, bool& catchUpPending,
                         PendingAlarm& alarm) {
    const long long minute = minuteOf(clock.now());
    // The start-up catch-up has no lower bound, so any earlier task of today qualifies.
    if (catchUpPending) {
        bool examined = false;
        const std::optional<PendingAlarm> found = taskAlarmCatchUp(sources, minute, std::nullopt, examined);
        // Cleared once today was examined, even when nothing was found.
        if (examined)
            catchUpPending = false;
        if (found) {
            alarm = *found;
            return true;
        }
    }
    // The exact-minute test runs only when the catch-up found nothing.
    return firstOf(taskAlarmsDue(sources, minute), alarm);
}

} // namespace orvella
