/*
 * Reads and writes the holiday list and turns each row's rule into a date. ruleKind sorts a rule
 * into one of three forms, and ruleDate resolves it for a year and month through nthWeekdayOfMonth
 * and dateOrEarlier. holidayName walks the list and uses holidayRowMonths to skip rows of other
 * months before asking ruleDate. Floating rules are matched by searching the lowered rule text for
 * the occurrence words and the locale's long day names, so the FormatSettings passed must name
 * days the way the rules were written. The display helpers reuse ruleDate, so a one-time rule
 * shows as a formatted date.
 */
#include "organise/HolidayRules.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/Utility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace orvella {

namespace {

// Only ASCII digits count, so a one-time rule must be exactly "yyyymmdd" with no spaces or sign.
// Seven digits such as "2003042" fall through to the fixed-day test instead.
bool isEightDigits(std::string_view rule) {
    return rule.size() == 8 &&
           std::all_of(rule.begin(), rule.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts surrounding spaces and one leading '+' or a minus sign, and nothing else. " +12 " gives
// 12, while "12a", an all-space text and a value beyond int's range give nothing.
std::optional<int> readInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A character left over after the number fails the whole text, so "5th" is not a fixed day.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An empty part never matches. Without this, a blank locale month name would be found in every
// Month cell and set its bit.
bool containsText(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

} // namespace

// The header row and one blank data row, the least the list row rules allow.
Table newHolidayTable() {
    Table t(HolCol::Count, 2);
    t.setCell(HolCol::Name, 0, "Holiday name");
    t.setCell(HolCol::MonthNo, 0, "Mo #");
    t.setCell(HolCol::Month, 0, "Month");
    t.setCell(HolCol::Rule, 0, "Day of month");
    return t;
}

Table loadHolidayFile(const std::string& folder) {
    Table t = newHolidayTable();
    const std::string path = joinPath(folder, kHolidayFile);
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked (ec set), gives the empty list
    // rather than an error.
    if (!std::filesystem::exists(path, ec))
        return t;
    loadGrid(t, path);
    // A shorter file is padded so that every HolCol column and at least one data row exist for the
    // code that reads the list.
    if (t.colCount() < HolCol::Count)
        t.setColCount(HolCol::Count);
    if (t.rowCount() < 2)
        t.setRowCount(2);
    return t;
}

void saveHolidayFile(const Table& holidays, const std::string& folder) {
    saveGrid(holidays, joinPath(folder, kHolidayFile));
}

// The order matters because an eight-digit rule also parses as an integer: "20030420" is one-time,
// not day 20030420. Any colon makes a rule floating, even when the words around it match nothing.
RuleKind ruleKind(std::string_view rule) {
    if (isEightDigits(rule))
        return RuleKind::OneTime;
    if (rule.find(':') != std::string_view::npos)
        return RuleKind::Floating;
    if (readInteger(rule))
        return RuleKind::Fixed;
    return RuleKind::None;
}

std::string occurrenceWord(int occurrence) {
    static const char* words[] = {"First", "Second", "Third", "Fourth", "Last"};
    // Index 5 is "Last". Anything outside 1 to 5 gives an empty word.
    return occurrence >= 1 && occurrence <= 5 ? words[occurrence - 1] : "";
}

// Counts forward for n 1 to 4 and backward from the month's end for n 5. Example: in a month whose
// 1st is a Tuesday (3), n 2 with weekday 2 (Monday) passes day 7 and returns 14.
int nthWeekdayOfMonth(int year, int month, int n, int weekday) {
    const int length = daysInMonth(month, year);
    // An invalid month (length 0) or a weekday outside 1 to 7 gives 0, which is no day of any
    // month.
    if (length == 0 || weekday < 1 || weekday > 7)
        return 0;
    const int first = encodeDate(year, month, 1);
    if (n >= 1 && n <= 4) {
        int seen = 0;
        for (int day = 1; day <= length; ++day)
            if (dayOfWeek(first + day - 1) == weekday && ++seen == n)
                return day;
    } else if (n == 5) {
        for (int day = length; day >= 1; --day)
            if (dayOfWeek(first + day - 1) == weekday)
                return day;
    }
    return 0;
}

// Steps back one day only. Day 31 of April gives 30 April. Day 30 of February gives 29 February in
// a leap year and nothing otherwise.
std::optional<int> dateOrEarlier(int year, int month, int day) {
    if (isValidDate(year, month, day))
        return encodeDate(year, month, day);
    if (isValidDate(year, month, day - 1))
        return encodeDate(year, month, day - 1);
    return std::nullopt;
}

double encodeDateOrEarlier(int year, int month, int day, const Clock& clock) {
    const std::optional<int> date = dateOrEarlier(year, month, day);
    // The fallback is now(), which can carry a time of day, while a found date is a whole number.
    return date ? static_cast<double>(*date) : clock.now();
}

std::optional<int> ruleDate(int year, int month, std::string_view rule, const FormatSettings& fs) {
    switch (ruleKind(rule)) {
    case RuleKind::OneTime:
        // The year and month arguments are ignored here and the date comes from the rule's own
        // digits, so "20030431" falls back to 30 April 2003.
        return dateOrEarlier(textToInt(rule.substr(0, 4)), textToInt(rule.substr(4, 2)),
                             textToInt(rule.substr(6, 2)));
    case RuleKind::Floating: {
        const std::string lower = lowerAZ(rule);
        int occurrence = 0;
        // The first word found in the order First to Last wins, so "last : monday" gives 5.
        for (int n = 1; n <= 5 && occurrence == 0; ++n)
            if (lower.find(lowerAZ(occurrenceWord(n))) != std::string::npos)
                occurrence = n;
        int weekday = 0;
        for (int w = 1; w <= 7 && weekday == 0; ++w) {
            const std::string name = lowerAZ(fs.longDayNames[static_cast<std::size_t>(w - 1)]);
            if (!name.empty() && lower.find(name) != std::string::npos)
                weekday = w;
        }
        // When either the occurrence or the weekday is missing, the rule falls back to day 1 of
        // the month instead of failing.
        const int day =
            occurrence != 0 && weekday != 0 ? nthWeekdayOfMonth(year, month, occurrence, weekday) : 1;
        return dateOrEarlier(year, month, day);
    }
    case RuleKind::Fixed:
        // ruleKind has already parsed the value. A day such as 40 gives nothing, because neither
        // 40 nor 39 exists.
        return dateOrEarlier(year, month, *readInteger(rule));
    case RuleKind::None:
        break;
    }
    return std::nullopt;
}

double holidayDate(int year, int month, std::string_view rule, const FormatSettings& fs, const Clock& clock) {
    const std::optional<int> date = ruleDate(year, month, rule, fs);
    return date ? static_cast<double>(*date) : clock.now();
}

unsigned holidayRowMonths(const Table& holidays, int row, const FormatSettings& fs) {
    const std::string month = lowerAZ(holidays.cell(HolCol::Month, row));
    unsigned mask = 0;
    // A Month cell can name several months, and each name found sets its bit.
    for (std::size_t i = 0; i < fs.longMonthNames.size(); ++i)
        if (containsText(month, lowerAZ(fs.longMonthNames[i])))
            mask |= 1u << i;
    if (mask != 0)
        return mask;
    // A list written under another language still names its days by the month number.
    const std::string& number = holidays.cell(HolCol::MonthNo, row);
    // Only a two-character number counts: "03" gives bit 2 (March), while "3" and "00" give no
    // month.
    const std::optional<int> m = number.size() == 2 ? readInteger(number) : std::nullopt;
    return m && *m >= 1 && *m <= 12 ? 1u << (*m - 1) : 0u;
}

std::string holidayName(const Table& holidays, int date, const FormatSettings& fs) {
    int year = 0, month = 0, day = 0;
    decodeDate(date, year, month, day);
    // Row 0 holds the headings. The first matching row wins, so a date that two holidays share
    // shows only the earlier row's name.
    for (int row = 1; row < holidays.rowCount(); ++row) {
        // The mask test skips rule parsing for rows of other months.
        if ((holidayRowMonths(holidays, row, fs) & (1u << (month - 1))) == 0)
            continue;
        if (ruleDate(year, month, holidays.cell(HolCol::Rule, row), fs) == date)
            return holidays.cell(HolCol::Name, row);
    }
    return std::string();
}

std::string ruleDisplayText(std::string_view rule, const FormatSettings& fs) {
    if (ruleKind(rule) != RuleKind::OneTime)
        return std::string(rule);
    // Year and month 0 are enough because a one-time rule ignores them. A rule whose day does not
    // exist even a day earlier is shown as written.
    const std::optional<int> date = ruleDate(0, 0, rule, fs);
    return date ? formatDateTime("ddddd", *date, fs) : std::string(rule);
}

Table holidayListAsShown(const Table& list, const FormatSettings& fs) {
    Table shown = list;
    // A list without a rule column is returned as an unchanged copy.
    if (shown.colCount() > HolCol::Rule)
        for (int r = 1; r < shown.rowCount(); ++r)
            shown.setCell(HolCol::Rule, r, ruleDisplayText(shown.cell(HolCol::Rule, r), fs));
    return shown;
}

} // namespace orvella
