#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"

#include <string>

namespace orvella {

// One holiday as the edit dialog shows it.
struct HolidayEntry {
    enum class Type { OneTime, Annual };
    enum class Kind { Specific, Floating };

    std::string name;
    Type type = Type::OneTime;
    int date = 0;  // one-time: the date serial
    int month = 1; // annual: 1 to 12
    Kind kind = Kind::Specific;
    int day = 1;        // specific: the day of the month
    int occurrence = 1; // floating: 1 "First" to 5 "Last"
    int weekday = 1;    // floating: 1 Sunday to 7 Saturday

    bool operator==(const HolidayEntry&) const = default;
};

// A new holiday: no name, today's month and day, the first occurrence of Sunday, one-time on
// today.
HolidayEntry newHolidayEntry(int today);

// The holiday of a row: an eight-digit rule is one-time on that date; a rule with " : " is
// annual and floating, with the occurrence before it and the weekday after it; any other rule
// is annual on that day. The month is the Month column's, else the "Mo #" column's, else
// today's.
HolidayEntry holidayEntryOfRow(const Table& holidays, int row, const FormatSettings& fs, int today);

// Fills a row from the holiday: the name, "%.2d" of the month, the month's full name and the
// rule. A one-time holiday takes the month of its date.
void setHolidayRow(Table& holidays, int row, const HolidayEntry& entry, const FormatSettings& fs);

// The number of days the edit dialog offers for a month: its length in the leap year 1996.
int dayListLength(int month);

} // namespace orvella
