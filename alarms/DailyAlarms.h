#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace orvella {

// One of the ten daily alarms: a time of day, a description, an optional sound file and the
// weekdays (Sunday first) on which it rings.
struct DailyAlarm {
    bool enabled = false;
    int hour = 0;
    int minute = 0;
    std::string description;
    std::string sound;
    std::array<bool, 7> days{};
    bool operator==(const DailyAlarm&) const = default;
};

inline constexpr int kDailyAlarmCount = 10;
inline constexpr std::size_t kDailyDescriptionLength = 80;
inline constexpr std::size_t kDailySoundLength = 120;

using DailyAlarmRecords = std::array<DailyAlarm, kDailyAlarmCount>;

// The records of the settings section "DailyOptions". A record without a "Time" value keeps
// the defaults (no days ticked) for everything but its enabled flag.
DailyAlarmRecords ReadDailyAlarmSettings(const Settings& settings, const FormatSettings& formats,
                                         const Clock& clock);
// Writes every value of every record; false when a value could not be written.
bool SaveDailyAlarmSettings(Settings& settings, const DailyAlarmRecords& records,
                            const FormatSettings& formats);

// The first row (0-based) that the dialog's OK refuses, the field to focus and the message.
struct DailyAlarmProblem {
    enum class Field { Description, Time };
    int row = 0;
    Field field = Field::Description;
    std::string message;
    bool operator==(const DailyAlarmProblem&) const = default;
};
std::optional<DailyAlarmProblem> checkDailyAlarms(const DailyAlarmRecords& records);

inline constexpr const char* kDailyBlankMessage =
    "An alarm cannot be enabled and blank.  Fill in the description.";
inline constexpr const char* kDailyTimeMessage = "The alarm time must be set";

} // namespace orvella
