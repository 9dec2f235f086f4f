/*
 * Turns date-times into text, and text into dates and times, by the locale settings in
 * FormatSettings. Formatting splits the value into Parts and lets scanPattern walk the pattern,
 * calling back into TextSink for each element. Parsing trims blanks and scans numbers of bounded
 * length. It orders them by the first d, m or y of the short date format, windows two-digit years
 * and checks the result with isValidDate before encoding. fix2000 normalises a locale's formats,
 * and relativeDateText writes a date's distance from today.
 */
#include "data/DateFormat.h"

#include "data/DatePattern.h"
#include "data/DateTime.h"

#include <cstddef>

namespace orvella {

namespace {

using namespace datepattern;

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// Pads on the left with zeros up to digits but never cuts: 7 with 2 gives 07, 123 with 2 gives
// 123.
void appendNumber(std::string& out, int value, std::size_t digits) {
    const std::string text = std::to_string(value);
    if (text.size() < digits)
        out.append(digits - text.size(), '0');
    out += text;
}

struct Parts {
    int year, month, day, weekDay;
    int hour, minute, second, millisecond;
    // This is what showsTimeOfC reports, so the c pattern shows the date alone for a value at
    // exactly midnight.
    bool hasTime() const { return hour != 0 || minute != 0 || second != 0 || millisecond != 0; }
};

// Writes the elements of a pattern as the text of one date and time.
class TextSink final : public PatternSink {
public:
    TextSink(std::string& out, const Parts& t, const FormatSettings& fs) : out_(out), t_(t), fs_(fs) {}

    void literal(std::string_view text) override { out_.append(text); }
    void character(char c) override { out_ += c; }
    // One or two letters give the number (d gives 7, dd gives 07), three the short name and four
    // or more the long name; weekDay counts from 1, hence the minus one.
    void day(std::size_t count) override {
        if (count <= 2)
            appendNumber(out_, t_.day, count);
        else if (count == 3)
            out_ += fs_.shortDayNames[static_cast<std::size_t>(t_.weekDay - 1)];
        else
            out_ += fs_.longDayNames[static_cast<std::size_t>(t_.weekDay - 1)];
    }
    void month(std::size_t count) override {
        if (count <= 2)
            appendNumber(out_, t_.month, count);
        else if (count == 3)
            out_ += fs_.shortMonthNames[static_cast<std::size_t>(t_.month - 1)];
        else
            out_ += fs_.longMonthNames[static_cast<std::size_t>(t_.month - 1)];
    }
    // One or two letters print the year modulo 100, always padded to two digits (2005 gives 05);
    // more letters print at least four digits.
    void year(std::size_t count) override {
        if (count <= 2)
            appendNumber(out_, t_.year % 100, 2);
        else
            appendNumber(out_, t_.year, 4);
    }
    // In twelve-hour display 0 and 12 both show as 12, and 13 shows as 1.
    void hour(std::size_t width, bool twelveHour) override {
        int hour = t_.hour;
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        appendNumber(out_, hour, width);
    }
    void minute(std::size_t width) override { appendNumber(out_, t_.minute, width); }
    void second(std::size_t width) override { appendNumber(out_, t_.second, width); }
    void millisecond(std::size_t width) override { appendNumber(out_, t_.millisecond, width); }
    // A four-character marker uses the locale strings. A five-character one is read as two
    // two-letter halves around a separator, so am/pm gives pm from offset 3. Any other length is
    // read as single letters, so a/p gives p from offset 2.
    void amPm(std::string_view marker) override {
        const bool pm = t_.hour >= 12;
        if (marker.size() == 4)
            out_ += pm ? fs_.timePMString : fs_.timeAMString;
        else if (marker.size() == 5)
            out_.append(marker.substr(pm ? 3 : 0, 2));
        else
            out_.append(marker.substr(pm ? 2 : 0, 1));
    }
    bool showsTimeOfC() const override { return t_.hasTime(); }

private:
    std::string& out_;
    const Parts& t_;
    const FormatSettings& fs_;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks here and in skipBlanks.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

void skipBlanks(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
}

// Reads one to maxDigits digits at pos; more digits than that is no number.
bool scanNumber(std::string_view s, std::size_t& pos, int& value, std::size_t& digits,
                std::size_t maxDigits) {
    // The scan fails when a digit would go beyond maxDigits, so 12345 with four allowed is
    // rejected rather than split. On failure pos and value are left unchanged.
    std::size_t end = pos;
    int result = 0;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') {
        if (end - pos == maxDigits)
            return false;
        result = result * 10 + (s[end] - '0');
        ++end;
    }
    if (end == pos)
        return false;
    digits = end - pos;
    value = result;
    pos = end;
    return true;
}

bool scanNumber(std::string_view s, std::size_t& pos, int& value, std::size_t maxDigits) {
    std::size_t digits = 0;
    return scanNumber(s, pos, value, digits, maxDigits);
}

// The length of the AM/PM marker at pos, the longest that fits, or 0.
std::size_t scanMarker(std::string_view s, std::size_t pos, const FormatSettings& fs, bool& pm) {
    struct Marker {
        std::string_view text;
        bool pm;
    };
    const Marker markers[] = {{fs.timeAMString, false},
                              {fs.timePMString, true},
                              {"AM", false},
                              {"PM", true},
                              {"A", false},
                              {"P", true}};
    // Only a strictly longer match replaces the current best, so PM beats P, and an empty locale
    // string can never match; pm is written only on a match.
    std::size_t best = 0;
    for (const Marker& m : markers) {
        if (m.text.size() > best && hasNoCase(s, pos, m.text)) {
            best = m.text.size();
            pm = m.pm;
        }
    }
    return best;
}

enum class DateOrder { MDY, DMY, YMD };

// Quoted text is skipped. The first d, m or y letter, in either case, decides the order, and MDY
// is used when none appears.
DateOrder dateOrder(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (isQuote(format[i])) {
            i = quoteEnd(format, i);
            continue;
        }
        switch (lowerAscii(format[i])) {
        case 'd':
            return DateOrder::DMY;
        case 'm':
            return DateOrder::MDY;
        case 'y':
            return DateOrder::YMD;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

// The year ending in the given two digits that lies within currentYear-50 .. currentYear+49.
int windowYear(int twoDigits, int currentYear) {
    // With currentYear 2030, first is 1980 and century 1900, so 85 gives 1985 while 79 gives 1979
    // and, being below 1980, becomes 2079. The double modulo keeps the century right for negative
    // years.
    const int first = currentYear - 50;
    const int century = first - ((first % 100) + 100) % 100;
    const int year = century + twoDigits;
    return year < first ? year + 100 : year;
}

// Reads a date at pos and leaves pos after it.
bool scanDate(std::string_view s, std::size_t& pos, const FormatSettings& fs, int currentYear, int& serial) {
    // Numbers may be separated by the locale's separator, a slash, a dot or a hyphen, mixed freely
    // within one date; each number has at most four digits.
    const auto isSeparator = [&fs](char c) {
        return c == fs.dateSeparator || c == '/' || c == '.' || c == '-';
    };
    int numbers[3] = {};
    std::size_t digits[3] = {};
    int count = 0;
    if (!scanNumber(s, pos, numbers[0], digits[0], 4))
        return false;
    count = 1;
    while (count < 3 && pos < s.size() && isSeparator(s[pos])) {
        ++pos;
        if (!scanNumber(s, pos, numbers[count], digits[count], 4))
            return false;
        ++count;
    }
    if (count < 2)
        return false;

    const DateOrder order = dateOrder(fs.shortDateFormat);
    int year = currentYear;
    int month = 0;
    int day = 0;
    // With two numbers the year is the current one; only DMY puts the day first, so YMD reads
    // month then day like MDY.
    if (count == 2) {
        const bool dayFirst = order == DateOrder::DMY;
        day = numbers[dayFirst ? 0 : 1];
        month = numbers[dayFirst ? 1 : 0];
    } else {
        std::size_t yearIndex = 2;
        switch (order) {
        case DateOrder::MDY:
            month = numbers[0], day = numbers[1];
            break;
        case DateOrder::DMY:
            day = numbers[0], month = numbers[1];
            break;
        case DateOrder::YMD:
            yearIndex = 0;
            month = numbers[1], day = numbers[2];
            break;
        }
        year = numbers[yearIndex];
        // Only a year written with one or two digits is windowed; 0099 stays year 99.
        if (digits[yearIndex] <= 2)
            year = windowYear(year, currentYear);
    }
    if (!isValidDate(year, month, day))
        return false;
    serial = encodeDate(year, month, day);
    return true;
}

} // namespace

std::string formatDateTime(std::string_view pattern, double dateTime, const FormatSettings& fs) {
    Parts t{};
    const int serial = dateOf(dateTime);
    decodeDate(serial, t.year, t.month, t.day);
    t.weekDay = dayOfWeek(serial);
    decodeTime(dateTime, t.hour, t.minute, t.second, t.millisecond);
    std::string out;
    TextSink sink(out, t, fs);
    scanPattern(pattern.empty() ? std::string_view("c") : pattern, fs, sink);
    return out;
}

// A marker may stand before or after the time, but only once. With a marker the hour must be 1 to
// 12, and 12 AM becomes 0 while 12 PM stays 12. Minutes and seconds take one or two digits, and
// milliseconds up to three after a dot.
bool tryParseTime(std::string_view text, const FormatSettings& fs, double& time) {
    const std::string_view s = trim(text);
    const auto isSeparator = [&fs](char c) { return c == fs.timeSeparator || c == ':'; };
    std::size_t pos = 0;
    bool pm = false;
    bool marked = false;
    if (const std::size_t length = scanMarker(s, pos, fs, pm)) {
        marked = true;
        pos += length;
        skipBlanks(s, pos);
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (!scanNumber(s, pos, hour, 2))
        return false;
    if (pos < s.size() && isSeparator(s[pos])) {
        ++pos;
        if (!scanNumber(s, pos, minute, 2))
            return false;
        if (pos < s.size() && isSeparator(s[pos])) {
            ++pos;
            if (!scanNumber(s, pos, second, 2))
                return false;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                if (!scanNumber(s, pos, millisecond, 3))
                    return false;
            }
        }
    }
    skipBlanks(s, pos);
    if (!marked) {
        if (const std::size_t length = scanMarker(s, pos, fs, pm)) {
            marked = true;
            pos += length;
        }
    }
    // Leftover text, or minutes or seconds above 59, rejects the whole input.
    if (pos != s.size() || minute > 59 || second > 59)
        return false;
    if (marked) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    } else if (hour > 23) {
        return false;
    }
    time = encodeTime(hour, minute, second, millisecond);
    return true;
}

bool tryParseDate(std::string_view text, const FormatSettings& fs, int currentYear, int& serial) {
    const std::string_view s = trim(text);
    std::size_t pos = 0;
    int result = 0;
    if (!scanDate(s, pos, fs, currentYear, result) || pos != s.size())
        return false;
    serial = result;
    return true;
}

bool tryParseDateTime(std::string_view text, const FormatSettings& fs, int currentYear, double& dateTime) {
    const std::string_view s = trim(text);
    std::size_t pos = 0;
    int serial = 0;
    if (!scanDate(s, pos, fs, currentYear, serial))
        return false;
    double time = 0;
    // A time must follow the date after a blank, so a time joined directly to the date fails;
    // tryParseTime trims those leading blanks itself.
    if (pos < s.size() && (!isBlank(s[pos]) || !tryParseTime(s.substr(pos), fs, time)))
        return false;
    dateTime = serial + time;
    return true;
}

// Widens a two-letter year to four (d/M/yy becomes d/M/yyyy) and turns MMM into MM, changing only
// the first occurrence of each.
void fix2000(FormatSettings& fs) {
    std::string& date = fs.shortDateFormat;
    if (date.find("yyyy") == std::string::npos)
        if (const std::size_t at = date.find("yy"); at != std::string::npos)
            date.insert(at, "yy");
    if (const std::size_t at = date.find("MMM"); at != std::string::npos)
        date.replace(at, 3, "MM");

    // Times are shown, entered and stored to the minute, whatever the locale's formats carry.
    for (std::string* time : {&fs.longTimeFormat, &fs.shortTimeFormat}) {
        for (std::string_view seconds : {":ss", ".ss", "ss"}) {
            if (const std::size_t at = time->find(seconds); at != std::string::npos) {
                time->erase(at, seconds.size());
                break;
            }
        }
    }
}

double timeOrNow(std::string_view text, const FormatSettings& fs, const Clock& clock) {
    double time = 0;
    return tryParseTime(text, fs, time) ? time : clock.now();
}

std::string pluralS(int count) {
    return count > 1 ? "s" : "";
}

std::string relativeDateText(int date, const Clock& clock) {
    const int today = clock.today();
    // Dates from a damaged file may lie near either end of int: count apart in long long.
    const long long days =
        date > today ? static_cast<long long>(date) - today : static_cast<long long>(today) - date;
    const bool future = date > today;
    // Distances of zero and one day get words; longer ones go to days, weeks, months and then
    // years as each threshold is passed.
    if (days == 0)
        return "Today";
    if (days == 1)
        return future ? "Tomorrow" : "Yesterday";

    int year = 0, month = 0, day = 0;
    decodeDate(date, year, month, day);
    int thisYear = 0, thisMonth = 0, thisDay = 0;
    decodeDate(today, thisYear, thisMonth, thisDay);
    const int monthsApart = (year * 12 + month) - (thisYear * 12 + thisMonth);
    const std::string n = std::to_string(days);

    if (future) {
        // Weeks are counted from the start of today's week: 20 days ahead on week day 3 gives 22
        // over 7, that is 3, which is still at most five and so is shown as 20 days.
        const long long weeks = (days + dayOfWeek(today) - 1) / 7;
        const int months = monthsApart;
        const int years = year - thisYear;
        if (weeks <= 5)
            return n + " days";
        if (months <= 2)
            return std::to_string(weeks) + " wks";
        // years and months compare calendar fields, so a date two calendar years ahead still
        // prints months.
        if (years <= 2)
            return std::to_string(months) + " mon" + pluralS(months);
        // Beyond that the months split into years and months: 40 months gives 3 yrs 4 mons.
        const int y = months / 12;
        const int m = months % 12;
        std::string text = std::to_string(y) + " yrs";
        if (m > 0)
            text += " " + std::to_string(m) + " mon" + pluralS(m);
        return text;
    }

    // Past distances count from the start of the earlier date's week and stay in days up to six
    // weeks.
    const long long weeks = (dayOfWeek(date) + days - 1) / 7;
    const int months = -monthsApart;
    const int years = thisYear - year;
    if (weeks <= 6)
        return n + " days ago";
    if (months <= 2)
        return std::to_string(weeks) + " wks ago";
    if (years <= 2)
        return std::to_string(months) + " mon" + pluralS(months) + " ago";
    const int y = months / 12;
    const int m = months % 12;
    std::string text = std::to_string(y) + " yrs ";
    if (m > 0)
        text += std::to_string(m) + " mon" + pluralS(m) + " ";
    return text + "ago";
}

// Only the long month names are matched, ignoring ASCII case; an empty or unknown name gives 0.
int monthNumber(std::string_view name, const FormatSettings& fs) {
    if (name.empty())
        return 0;
    for (std::size_t i = 0; i < fs.longMonthNames.size(); ++i)
        if (equalNoCase(name, fs.longMonthNames[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

int daysInMonth(int month, int year) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months outside 1 to 12 give 0.
    if (month < 1 || month > 12)
        return 0;
    return lengths[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
}

} // namespace orvella
