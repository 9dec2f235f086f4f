#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvella {

// The holiday list: "holiday.grd" in the data folder, one holiday a row.
inline constexpr const char* kHolidayFile = "holiday.grd";

// The columns of a holiday row.
namespace HolCol {
inline constexpr int Name = 0;    // never blank
inline constexpr int MonthNo = 1; // "01" to "12"; "00" when Month is none of the locale's names
inline constexpr int Month = 2;   // the locale's full month name
inline constexpr int Rule = 3;    // "yyyymmdd", "<occurrence> : <weekday>" or the day of the month
inline constexpr int Count = 4;
} // namespace HolCol

// An empty holiday list: the header row and one empty row.
Table newHolidayTable();

// Loads "holiday.grd" of `folder` into a new holiday list; the empty list when the file is
// missing. Raises the grid file errors.
Table loadHolidayFile(const std::string& folder);
// Writes the list to "holiday.grd" of `folder`. Raises the grid file errors.
void saveHolidayFile(const Table& holidays, const std::string& folder);

// The three forms of a rule.
enum class RuleKind { OneTime, Floating, Fixed, None };
RuleKind ruleKind(std::string_view rule);

// The occurrence words of a floating rule, 1 "First" to 5 "Last".
std::string occurrenceWord(int occurrence);

// The day of the month on which weekday `weekday` (1 Sunday to 7 Saturday) occurs for the
// `n`-th time (1 to 4), or for the last time (5); 0 when no day qualifies. The month's length
// comes from daysInMonth, where every fourth year is a leap year.
int nthWeekdayOfMonth(int year, int month, int n, int weekday);

// The date, or the day before when it does not exist; nothing when neither exists.
std::optional<int> dateOrEarlier(int year, int month, int day);
// The date, or the day before when it does not exist; when neither exists, the clock's
// current date and time.
double encodeDateOrEarlier(int year, int month, int day, const Clock& clock);

// The date a rule gives in a year and month (a one-time rule ignores both); nothing for a rule
// of none of the three forms and for a day that does not exist even a day earlier.
std::optional<int> ruleDate(int year, int month, std::string_view rule, const FormatSettings& fs);
// The date a rule falls on in that year and month, where a day that does not exist even a
// day earlier gives the clock's current date and time.
double holidayDate(int year, int month, std::string_view rule, const FormatSettings& fs, const Clock& clock);

// The months whose days a row can name, as bits (bit 0 January): the months whose locale full
// name the Month column contains (A to Z compared without case); when it contains none of them (a list
// written under another language), the month of the "Mo #" column; none for neither.
unsigned holidayRowMonths(const Table& holidays, int row, const FormatSettings& fs);

// The name of the first holiday of the list that falls on `date`; empty when none.
std::string holidayName(const Table& holidays, int date, const FormatSettings& fs);

// What the holiday dialog shows in the rule column: a one-time rule as the date in the short
// date format, any other rule as it is.
std::string ruleDisplayText(std::string_view rule, const FormatSettings& fs);

// The holiday list as the holiday dialog shows it, rules as `ruleDisplayText` gives them; for
// printing it.
Table holidayListAsShown(const Table& list, const FormatSettings& fs);

} // namespace orvella
