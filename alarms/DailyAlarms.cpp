/*
 * Moves the ten daily alarm records between the settings store and memory, and checks them before
 * the dialog accepts them. Record n (1-based) uses keys indexed by n: the enabled flag, the time,
 * the description, the sound and one flag per weekday. Times are written as text in the "tt"
 * format and read back through timeOrNow. Only hour and minute survive the round trip.
 */
#include "alarms/DailyAlarms.h"

#include "alarms/AlarmText.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"

namespace orvella {

namespace {

// Index d lines up with DailyAlarm::days[d], with Sunday at 0, so reading and saving use the same
// day order.
const std::array<BooleanKey, 7> kDayKeys{keys::DailySun, keys::DailyMon, keys::DailyTue, keys::DailyWed,
                                         keys::DailyThu, keys::DailyFri, keys::DailySat};

} // namespace

DailyAlarmRecords ReadDailyAlarmSettings(const Settings& settings, const FormatSettings& formats,
                                         const Clock& clock) {
    DailyAlarmRecords records;
    for (int i = 0; i < kDailyAlarmCount; ++i) {
        const int n = i + 1;
        DailyAlarm& record = records[static_cast<std::size_t>(i)];
        record.enabled = settings.read(keys::Daily.at(n));
        const std::string time = settings.read(keys::DailyTime.at(n));
        // A record without a time keeps its default hour, minute, text, sound and days; only its
        // enabled flag was read.
        if (time.empty())
            continue;
        int hour = 0, minute = 0, second = 0, ms = 0;
        decodeTime(timeOrNow(time, formats, clock), hour, minute, second, ms);
        record.hour = hour;
        record.minute = minute;
        // These are cut to 80 and 120 characters, the same limits the dialog applies, so a saved
        // record reads back equal.
        record.description = firstCharacters(settings.read(keys::DailyEdit.at(n)), kDailyDescriptionLength);
        record.sound = firstCharacters(settings.read(keys::DailySound.at(n)), kDailySoundLength);
        for (std::size_t d = 0; d < 7; ++d)
            record.days[d] = settings.read(kDayKeys[d].at(n));
    }
    return records;
}

bool SaveDailyAlarmSettings(Settings& settings, const DailyAlarmRecords& records,
                            const FormatSettings& formats) {
    // Every value is written even after a failure; the result is false if any single write failed.
    bool ok = true;
    for (int i = 0; i < kDailyAlarmCount; ++i) {
        const int n = i + 1;
        const DailyAlarm& record = records[static_cast<std::size_t>(i)];
        ok &= settings.write(keys::Daily.at(n), record.enabled);
        ok &= settings.write(keys::DailyTime.at(n),
                             formatDateTime("tt", encodeTime(record.hour, record.minute), formats));
        ok &= settings.write(keys::DailyEdit.at(n), record.description);
        ok &= settings.write(keys::DailySound.at(n), record.sound);
        for (std::size_t d = 0; d < 7; ++d)
            ok &= settings.write(kDayKeys[d].at(n), record.days[d]);
    }
    return ok;
}

std::optional<DailyAlarmProblem> checkDailyAlarms(const DailyAlarmRecords& records) {
    for (int i = 0; i < kDailyAlarmCount; ++i) {
        const DailyAlarm& record = records[static_cast<std::size_t>(i)];
        // Disabled rows are never checked, so a blank or 00:00 row is accepted while its box is
        // unticked.
        if (!record.enabled)
            continue;
        if (isBlank(record.description))
            return DailyAlarmProblem{i, DailyAlarmProblem::Field::Description, kDailyBlankMessage};
        // 00:00 counts as an unset time, so an enabled alarm is refused at exactly midnight.
        if (record.hour == 0 && record.minute == 0)
            return DailyAlarmProblem{i, DailyAlarmProblem::Field::Time, kDailyTimeMessage};
    }
    return std::nullopt;
}

} // namespace orvella
