/*
 * Checks the date and time text routines against fixed values: formatDateTime over pattern strings
 * in the en-US and de-DE settings, tryParseTime, tryParseDate and tryParseDateTime on accepted and
 * rejected texts, the fix2000 rewrite of stored formats, and relativeDateText driven by a
 * FixedClock. A date-time is a day serial plus a time fraction, so every expected value is built
 * from encodeDate and encodeTime rather than written as a number. Failing parses must leave the
 * output argument at the sentinel -1, which each failure suite checks after the call.
 */
#include "data/DateFormat.h"

#include "data/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvella {
namespace {

// Wednesday 5 March 2003.
const int kDay = encodeDate(2003, 3, 5);
// Each part differs from its padded form (hour 14, minute 7, second 9, millisecond 45), so this
// one value tells "n" from "nn", "s" from "ss" and "z" from "zzz". Its hour is past noon, so it
// also exercises the 12-hour clock.
const double kAfternoon = kDay + encodeTime(14, 7, 9, 45);
// Hour 9 has one digit, so "h" and "hh" differ, and it falls before noon, so it reads as AM.
const double kMorning = kDay + encodeTime(9, 5, 0, 0);
// A zero fraction reads as 12 AM on the 12-hour clock, and "c" prints only the date for it.
const double kMidnight = kDay;
// Noon must read as 12 pm, the other edge of the 12-hour conversion.
const double kNoon = kDay + encodeTime(12, 0);

struct FormatCase {
    const char* pattern;
    double dateTime;
    const char* expected;
};

// GoogleTest finds this overload to print a parameter, so a failing case is reported by its
// pattern alone.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

class FormatEnUS : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatEnUS, Formats) {
    const FormatCase& c = GetParam();
    // Five and six d select the locale's short and long date formats, and t and tt its short and
    // long time formats. Each of these is expanded again as a pattern, which is why "c" gives the
    // short date followed by the long time.
    EXPECT_EQ(formatDateTime(c.pattern, c.dateTime, FormatSettings::enUS()), c.expected);
}

// "m" means minutes only when the nearest date or time element before it is an hour, and literal
// text in between does not count. So "hh:nn mm" prints the month 03, because nn comes in between,
// while "mm/dd hh:mm" prints the month and then the minute. A quoted piece is copied without its
// quotes, and two adjacent pieces simply join, so "'o''clock'" gives "oclock". An unclosed quote
// runs to the end. Am/pm keeps the case written in the pattern ("Am/pM" prints "pM"), while "ampm"
// prints the locale's texts. An empty pattern formats like "c".
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatEnUS,
    testing::Values(
        FormatCase{"d", kAfternoon, "5"}, FormatCase{"dd", kAfternoon, "05"},
        FormatCase{"ddd", kAfternoon, "Wed"}, FormatCase{"dddd", kAfternoon, "Wednesday"},
        FormatCase{"DDDD", kAfternoon, "Wednesday"}, FormatCase{"ddddd", kAfternoon, "3/5/2003"},
        FormatCase{"dddddd", kAfternoon, "Wednesday, March 5, 2003"}, FormatCase{"m", kAfternoon, "3"},
        FormatCase{"mm", kAfternoon, "03"}, FormatCase{"mmm", kAfternoon, "Mar"},
        FormatCase{"MMMM", kAfternoon, "March"}, FormatCase{"yy", kAfternoon, "03"},
        FormatCase{"yyyy", kAfternoon, "2003"}, FormatCase{"yyyy-mm-dd", kAfternoon, "2003-03-05"},
        // Hours are 24-hour without an am/pm element.
        FormatCase{"h", kMorning, "9"}, FormatCase{"hh", kMorning, "09"}, FormatCase{"hh", kAfternoon, "14"},
        FormatCase{"n", kMorning, "5"}, FormatCase{"nn", kMorning, "05"}, FormatCase{"s", kAfternoon, "9"},
        FormatCase{"ss", kAfternoon, "09"}, FormatCase{"z", kAfternoon, "45"},
        FormatCase{"zzz", kAfternoon, "045"}, FormatCase{"hh:nn:ss.zzz", kAfternoon, "14:07:09.045"},
        // m after an hour is minutes, whatever lies between; mmm never is.
        FormatCase{"h:m", kAfternoon, "14:7"}, FormatCase{"hh:mm", kAfternoon, "14:07"},
        FormatCase{"hh 'o''clock' mm", kAfternoon, "14 oclock 07"}, FormatCase{"h mmm", kAfternoon, "14 Mar"},
        FormatCase{"mm/dd hh:mm", kAfternoon, "03/05 14:07"}, FormatCase{"hh:nn mm", kAfternoon, "14:07 03"},
        // 12-hour clock once an am/pm element appears anywhere.
        FormatCase{"h:nn am/pm", kAfternoon, "2:07 pm"}, FormatCase{"h:nn AM/PM", kMorning, "9:05 AM"},
        FormatCase{"Am/pM h", kAfternoon, "pM 2"}, FormatCase{"h a/p", kAfternoon, "2 p"},
        FormatCase{"h A/P", kMorning, "9 A"}, FormatCase{"h ampm", kAfternoon, "2 PM"},
        FormatCase{"hh AMPM", kMidnight, "12 AM"}, FormatCase{"h am/pm", kNoon, "12 pm"},
        FormatCase{"'am/pm' h", kAfternoon, "am/pm 14"},
        // Quotes, separators and other characters.
        FormatCase{"'dd' \"mm\" x", kAfternoon, "dd mm x"}, FormatCase{"'open", kAfternoon, "open"},
        FormatCase{"d/m:y", kAfternoon, "5/3:03"},
        // Whole formats.
        FormatCase{"t", kAfternoon, "2:07 PM"}, FormatCase{"tt", kAfternoon, "2:07:09 PM"},
        FormatCase{"c", kAfternoon, "3/5/2003 2:07:09 PM"}, FormatCase{"c", kMidnight, "3/5/2003"},
        FormatCase{"", kAfternoon, "3/5/2003 2:07:09 PM"}));

class FormatDeDE : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDeDE, Formats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatDateTime(c.pattern, c.dateTime, FormatSettings::deDE()), c.expected);
}

// In de-DE a "/" in the pattern prints the locale's date separator, so "d/m/yyyy" gives
// "5.3.2003", and the time formats are 24-hour. An am/pm element still switches to the 12-hour
// clock even with empty AM and PM texts, which leaves "2 " for 14:07.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatDeDE,
                         testing::Values(FormatCase{"ddd", kAfternoon, "Mi"},
                                         FormatCase{"dddd", kAfternoon, "Mittwoch"},
                                         FormatCase{"mmm", kAfternoon, "M\xC3\xA4r"},
                                         FormatCase{"mmmm", kAfternoon, "M\xC3\xA4rz"},
                                         FormatCase{"ddddd", kAfternoon, "05.03.2003"},
                                         FormatCase{"dddddd", kAfternoon, "Mittwoch, 5. M\xC3\xA4rz 2003"},
                                         FormatCase{"d/m/yyyy", kAfternoon, "5.3.2003"},
                                         FormatCase{"t", kAfternoon, "14:07"},
                                         FormatCase{"tt", kMorning, "09:05:00"},
                                         FormatCase{"c", kAfternoon, "05.03.2003 14:07:09"},
                                         FormatCase{"hh:mm", kAfternoon, "14:07"},
                                         // The locale has no AM/PM texts; the clock still turns 12-hour.
                                         FormatCase{"h ampm", kAfternoon, "2 "}));

// The short date format refers back to "ddddd", which expands to that same format. The expansion
// must stop rather than recurse without end.
TEST(FormatDateTime, FormatThatNamesItselfEnds) {
    FormatSettings fs;
    fs.shortDateFormat = "ddddd-";
    const std::string text = formatDateTime("ddddd", kAfternoon, fs);
    EXPECT_FALSE(text.empty());
    // npos means every character is a dash, so the nested ddddd produced only trailing dashes at
    // whatever depth it stopped.
    EXPECT_EQ(text.find_first_not_of('-'), std::string::npos);
}

struct TimeCase {
    const char* text;
    int hour, minute, second, millisecond;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseTime : public testing::TestWithParam<TimeCase> {};

TEST_P(ParseTime, EnUS) {
    const TimeCase& c = GetParam();
    double time = -1;
    ASSERT_TRUE(tryParseTime(c.text, FormatSettings::enUS(), time));
    EXPECT_DOUBLE_EQ(time, encodeTime(c.hour, c.minute, c.second, c.millisecond));
}

// Accepted forms: an hour alone, minutes with one or two digits, seconds, and up to three
// millisecond digits after a dot. Surrounding spaces are allowed, as is an AM or PM marker in any
// case, shortened to its first letter or not, placed before or after the time, with or without a
// space. 12 AM maps to hour 0 and 12 PM to hour 12, so "12:30 am" is 0:30.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTime,
                         testing::Values(TimeCase{"9:30", 9, 30, 0, 0}, TimeCase{"9:5", 9, 5, 0, 0},
                                         TimeCase{"7", 7, 0, 0, 0}, TimeCase{"0:00", 0, 0, 0, 0},
                                         TimeCase{" 23:59:59 ", 23, 59, 59, 0},
                                         TimeCase{"9:30:15.250", 9, 30, 15, 250},
                                         TimeCase{"12:00 AM", 0, 0, 0, 0}, TimeCase{"12:00 PM", 12, 0, 0, 0},
                                         TimeCase{"12:30 am", 0, 30, 0, 0}, TimeCase{"9PM", 21, 0, 0, 0},
                                         TimeCase{"9:30 p", 21, 30, 0, 0}, TimeCase{"9:30a", 9, 30, 0, 0},
                                         TimeCase{"pm 9:30", 21, 30, 0, 0}, TimeCase{"PM9", 21, 0, 0, 0}));

class ParseTimeFails : public testing::TestWithParam<const char*> {};

TEST_P(ParseTimeFails, EnUS) {
    double time = -1;
    EXPECT_FALSE(tryParseTime(GetParam(), FormatSettings::enUS(), time));
    // A failed parse must not write to the output, so the sentinel survives.
    EXPECT_EQ(time, -1);
}

// Rejected forms: hours of 24 or more, minutes or seconds of 60, and a marker beside an hour of 0
// or above 12. Also rejected are empty or blank text, a marker alone or given twice, a separator
// with one side missing or spaces around it, and a dot in place of the colon. So are three digits
// without a separator, an unknown marker and four millisecond digits.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTimeFails,
                         testing::Values("25:00", "24:00", "10:60", "10:30:60", "13:00 PM", "0:30 AM", "",
                                         "   ", "abc", "PM", "9:", ":30", "9.30", "123", "9:30 XM", "AM 9 PM",
                                         "9:30:15.1234", "9 : 30"));

// With the time separator set to a dot, both the dot and the colon split hours, minutes and
// seconds, so "9:30.15" reads as 9:30:15. The markers come from the settings and match in any
// case, and 13 with a PM marker is still out of range.
TEST(ParseTime, UsesTheLocaleSeparatorAndMarkers) {
    FormatSettings fs;
    fs.timeSeparator = '.';
    fs.timeAMString = "vorm.";
    fs.timePMString = "nachm.";
    double time = 0;
    ASSERT_TRUE(tryParseTime("9.30 nachm.", fs, time));
    EXPECT_DOUBLE_EQ(time, encodeTime(21, 30));
    ASSERT_TRUE(tryParseTime("VORM. 9:30.15", fs, time));
    EXPECT_DOUBLE_EQ(time, encodeTime(9, 30, 15));
    EXPECT_FALSE(tryParseTime("13 nachm.", fs, time));
}

struct DateCase {
    const char* shortDateFormat;
    const char* text;
    // Supplies the year for dates written without one, and sets the centre of the window for one-
    // and two-digit years.
    int currentYear;
    int year, month, day;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.shortDateFormat << " \"" << c.text << '"';
}

class ParseDate : public testing::TestWithParam<DateCase> {};

TEST_P(ParseDate, InTheShortDateOrder) {
    const DateCase& c = GetParam();
    FormatSettings fs;
    // Only the short date format changes here; its order of M, d and y fixes which field is which.
    fs.shortDateFormat = c.shortDateFormat;
    int serial = -1;
    ASSERT_TRUE(tryParseDate(c.text, fs, c.currentYear, serial));
    EXPECT_EQ(serial, encodeDate(c.year, c.month, c.day));
}

// The field order follows the short date format: month-day-year for "M/d/yyyy", day-month-year for
// "dd.MM.yyyy" and year-month-day for "yyyy-MM-dd", with quoted text such as 'Day' ignored. Any of
// "/", "-" and "." separates fields, and a missing year takes currentYear. Three or four year
// digits are taken as written, so "003" is year 3. For 2003 the window maps 52 to 2052 and 53 to
// 1953; for 2050 it maps 99 to 2099 and 00 to 2000.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDate,
                         testing::Values(DateCase{"M/d/yyyy", "3/26/2003", 2003, 2003, 3, 26},
                                         DateCase{"M/d/yyyy", " 3/26 ", 2003, 2003, 3, 26},
                                         DateCase{"M/d/yyyy", "3-26-03", 2003, 2003, 3, 26},
                                         DateCase{"M/d/yyyy", "12.31.1999", 2003, 1999, 12, 31},
                                         DateCase{"M/d/yyyy", "1/2/003", 2003, 3, 1, 2},
                                         DateCase{"M/d/yyyy", "1/1/0", 2003, 2000, 1, 1},
                                         // The window runs from 50 years before to 49 after the current year.
                                         DateCase{"M/d/yyyy", "12/31/52", 2003, 2052, 12, 31},
                                         DateCase{"M/d/yyyy", "1/1/53", 2003, 1953, 1, 1},
                                         DateCase{"M/d/yyyy", "1/1/99", 2050, 2099, 1, 1},
                                         DateCase{"M/d/yyyy", "1/1/00", 2050, 2000, 1, 1},
                                         DateCase{"M/d/yyyy", "2/29/2004", 2003, 2004, 2, 29},
                                         DateCase{"dd.MM.yyyy", "26.3.2003", 2003, 2003, 3, 26},
                                         DateCase{"dd.MM.yyyy", "26.3", 2003, 2003, 3, 26},
                                         DateCase{"dd.MM.yyyy", "26/03/03", 2003, 2003, 3, 26},
                                         DateCase{"dd.MM.yyyy", "1-2-98", 2003, 1998, 2, 1},
                                         DateCase{"yyyy-MM-dd", "2003-3-26", 2003, 2003, 3, 26},
                                         DateCase{"yyyy-MM-dd", "3-26", 2003, 2003, 3, 26},
                                         DateCase{"'Day' M/d/yyyy", "3/4", 2003, 2003, 3, 4}));

struct BadDate {
    const char* shortDateFormat;
    const char* text;
};

void PrintTo(const BadDate& c, std::ostream* os) {
    *os << c.shortDateFormat << " \"" << c.text << '"';
}

class ParseDateFails : public testing::TestWithParam<BadDate> {};

TEST_P(ParseDateFails, InTheShortDateOrder) {
    FormatSettings fs;
    fs.shortDateFormat = GetParam().shortDateFormat;
    int serial = -1;
    EXPECT_FALSE(tryParseDate(GetParam().text, fs, 2003, serial));
    EXPECT_EQ(serial, -1);
}

// Rejected: 29 February in 2003, written out or supplied as the current year; month 13; day 32; a
// single field; an empty field; a trailing separator; a fourth field; a five-digit year; trailing
// text; and zeros. In day-month order "3.26.2003" fails because 26 is not a month.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDateFails,
                         testing::Values(BadDate{"M/d/yyyy", "2/29/2003"}, BadDate{"M/d/yyyy", "2/29"},
                                         BadDate{"M/d/yyyy", "13/1/2003"}, BadDate{"M/d/yyyy", "3/32"},
                                         BadDate{"M/d/yyyy", "3"}, BadDate{"M/d/yyyy", ""},
                                         BadDate{"M/d/yyyy", "3//26"}, BadDate{"M/d/yyyy", "3/26/"},
                                         BadDate{"M/d/yyyy", "3/26/2003/1"},
                                         BadDate{"M/d/yyyy", "3/26/12345"}, BadDate{"M/d/yyyy", "3/26 x"},
                                         BadDate{"M/d/yyyy", "0/0"}, BadDate{"dd.MM.yyyy", "3.26.2003"}));

// The locale's own separator, here a comma, is accepted alongside the fixed ones.
TEST(ParseDate, UsesTheLocaleSeparator) {
    FormatSettings fs = FormatSettings::deDE();
    fs.dateSeparator = ',';
    int serial = 0;
    ASSERT_TRUE(tryParseDate("26,3,2003", fs, 2003, serial));
    EXPECT_EQ(serial, encodeDate(2003, 3, 26));
}

struct DateTimeCase {
    const char* text;
    double expected;
};

const double kMarch26 = encodeDate(2003, 3, 26);

// The date is required, and a time may follow after one or more spaces. Trailing text, a bad time,
// or a time on its own fail the whole parse, and the output is left unwritten.
TEST(ParseDateTime, DateWithOptionalTime) {
    const DateTimeCase cases[] = {{"3/26/2003", kMarch26},
                                  {"3/26/2003 9:30 PM", kMarch26 + encodeTime(21, 30)},
                                  {" 3/26  21:30:15 ", kMarch26 + encodeTime(21, 30, 15)}};
    for (const DateTimeCase& c : cases) {
        double dateTime = -1;
        EXPECT_TRUE(tryParseDateTime(c.text, FormatSettings::enUS(), 2003, dateTime)) << c.text;
        EXPECT_DOUBLE_EQ(dateTime, c.expected) << c.text;
    }
    for (const char* text : {"3/26/2003 25:00", "3/26/2003x", "3/26/2003 x", "9:30", ""}) {
        double dateTime = -1;
        EXPECT_FALSE(tryParseDateTime(text, FormatSettings::enUS(), 2003, dateTime)) << text;
        EXPECT_EQ(dateTime, -1) << text;
    }
}

struct Fix2000Case {
    const char* shortDate;
    const char* longTime;
    const char* fixedShortDate;
    const char* fixedLongTime;
};

class Fix2000 : public testing::TestWithParam<Fix2000Case> {};

TEST_P(Fix2000, Rewrites) {
    const Fix2000Case& c = GetParam();
    FormatSettings fs;
    fs.shortDateFormat = c.shortDate;
    fs.longTimeFormat = c.longTime;
    // Setting the short time equal to the long time lets one expected string check the rewrite of
    // both.
    fs.shortTimeFormat = c.longTime; // as in the C locale, whose short time has seconds
    fix2000(fs);
    EXPECT_EQ(fs.shortDateFormat, c.fixedShortDate);
    EXPECT_EQ(fs.longTimeFormat, c.fixedLongTime);
    EXPECT_EQ(fs.shortTimeFormat, c.fixedLongTime);
}

// The seconds are removed from the stored formats that "t" and "tt" expand to. So "t" shows
// 12:53:06 before fix2000, and both show 12:53 afterwards.
TEST(Fix2000Times, StoredTimesHaveNoSecondsWhenTheShortTimeCarriesThem) {
    FormatSettings fs;
    fs.shortTimeFormat = "HH:mm:ss";
    fs.longTimeFormat = "HH:mm:ss";
    const double time = encodeTime(12, 53, 6, 0);
    EXPECT_EQ(formatDateTime("t", time, fs), "12:53:06");
    fix2000(fs);
    EXPECT_EQ(formatDateTime("t", time, fs), "12:53");
    EXPECT_EQ(formatDateTime("tt", time, fs), "12:53");
}

// Per these cases, the first lower-case "yy" is widened to "yyyy" while a later one stays, and
// "MMM" narrows to "MM". One seconds element is dropped together with the separator before it, so
// "h:mm:ss:ss" keeps one ":ss". Upper-case "YY" is left alone.
INSTANTIATE_TEST_SUITE_P(Formats, Fix2000,
                         testing::Values(Fix2000Case{"M/d/yy", "h:mm:ss tt", "M/d/yyyy", "h:mm tt"},
                                         Fix2000Case{"dd-MMM-yy", "HH.mm.ss", "dd-MM-yyyy", "HH.mm"},
                                         Fix2000Case{"dd.MM.yyyy", "hhmmss", "dd.MM.yyyy", "hhmm"},
                                         Fix2000Case{"yy/MM/dd yy", "h:mm:ss:ss", "yyyy/MM/dd yy", "h:mm:ss"},
                                         Fix2000Case{"M/d/YY", "h:mm", "M/d/YY", "h:mm"}));

// A text that parses yields only its time fraction. An unparsable one yields the clock's whole
// now, date part included.
TEST(TimeOrNow, ParsedTimeElseTheFullNow) {
    const FixedClock clock(kAfternoon);
    EXPECT_DOUBLE_EQ(timeOrNow("9:30", FormatSettings::enUS(), clock), encodeTime(9, 30));
    EXPECT_DOUBLE_EQ(timeOrNow("soon", FormatSettings::enUS(), clock), kAfternoon);
}

struct RelativeCase {
    int today[3];
    int date[3];
    const char* expected;
};

void PrintTo(const RelativeCase& c, std::ostream* os) {
    *os << c.date[0] << '-' << c.date[1] << '-' << c.date[2] << " from " << c.today[0] << '-' << c.today[1]
        << '-' << c.today[2];
}

class RelativeDate : public testing::TestWithParam<RelativeCase> {};

// Today, Wednesday 26 March 2003, has its week starting on Sunday 23 March. So 3 May, 38 days from
// today and 41 from that Sunday, still reads in days, while 4 May is 42 days from that Sunday and
// reads "6 wks". In the past, 9 February is 45 days back, while 8 February and the Wednesday 5
// February before it both read "7 wks ago". Beyond weeks come months, then years with leftover
// months, and "3 yrs" alone when no months remain.
TEST_P(RelativeDate, Text) {
    const RelativeCase& c = GetParam();
    // The time of day must not count.
    const FixedClock clock(encodeDate(c.today[0], c.today[1], c.today[2]) + 0.75);
    // The clock adds 0.75, which is 18:00, so the result must come from whole days to match the
    // expected text.
    EXPECT_EQ(relativeDateText(encodeDate(c.date[0], c.date[1], c.date[2]), clock), c.expected);
}

// Today is Wednesday 26 March 2003 unless a case says otherwise.
INSTANTIATE_TEST_SUITE_P(Dates, RelativeDate,
                         testing::Values(RelativeCase{{2003, 3, 26}, {2003, 3, 26}, "Today"},
                                         RelativeCase{{2003, 3, 26}, {2003, 3, 27}, "Tomorrow"},
                                         RelativeCase{{2003, 3, 26}, {2003, 3, 25}, "Yesterday"},
                                         RelativeCase{{2002, 12, 31}, {2003, 1, 1}, "Tomorrow"},
                                         RelativeCase{{2003, 3, 26}, {2003, 3, 28}, "2 days"},
                                         RelativeCase{{2003, 3, 26}, {2003, 3, 24}, "2 days ago"},
                                         RelativeCase{{2003, 3, 26}, {2003, 4, 5}, "10 days"},
                                         // Future weeks count from the start of this week.
                                         RelativeCase{{2003, 3, 26}, {2003, 5, 3}, "38 days"},
                                         RelativeCase{{2003, 3, 26}, {2003, 5, 4}, "6 wks"},
                                         RelativeCase{{2003, 3, 26}, {2003, 5, 31}, "9 wks"},
                                         RelativeCase{{2003, 3, 26}, {2003, 6, 1}, "3 mons"},
                                         RelativeCase{{2003, 3, 26}, {2003, 7, 26}, "4 mons"},
                                         RelativeCase{{2003, 3, 26}, {2005, 12, 1}, "33 mons"},
                                         RelativeCase{{2003, 3, 26}, {2006, 1, 1}, "2 yrs 10 mons"},
                                         RelativeCase{{2003, 3, 26}, {2006, 3, 1}, "3 yrs"},
                                         RelativeCase{{2003, 3, 26}, {2006, 4, 1}, "3 yrs 1 mon"},
                                         // Past weeks count to the end of that date's week.
                                         RelativeCase{{2003, 3, 26}, {2003, 2, 9}, "45 days ago"},
                                         RelativeCase{{2003, 3, 26}, {2003, 2, 8}, "7 wks ago"},
                                         RelativeCase{{2003, 3, 26}, {2003, 2, 5}, "7 wks ago"},
                                         RelativeCase{{2003, 3, 26}, {2003, 1, 1}, "12 wks ago"},
                                         RelativeCase{{2003, 3, 26}, {2002, 12, 31}, "3 mons ago"},
                                         RelativeCase{{2003, 3, 26}, {2002, 2, 26}, "13 mons ago"},
                                         RelativeCase{{2003, 3, 26}, {2001, 1, 1}, "26 mons ago"},
                                         RelativeCase{{2003, 1, 15}, {2000, 12, 15}, "2 yrs 1 mon ago"},
                                         RelativeCase{{2003, 3, 26}, {2000, 1, 10}, "3 yrs 2 mons ago"},
                                         RelativeCase{{2003, 3, 26}, {2000, 3, 1}, "3 yrs ago"}));

// Dates from a damaged file can lie anywhere in int: the count of days between them and today
// must not overflow (the sanitizer build stops at a signed overflow).
TEST(RelativeDateLimits, DatesNearTheEndsOfInt) {
    struct Case {
        const char* name;
        int date;
        double today;
        bool ago;
    };
    // Each today carries a half-day fraction. The last case pairs the smallest int date with a
    // today near the largest int, so the gap is about twice the int range.
    const Case cases[] = {
        {"largest date", std::numeric_limits<int>::max(), 45000.5, false},
        {"smallest date", std::numeric_limits<int>::min(), 45000.5, true},
        {"largest from a negative today", std::numeric_limits<int>::max(), -100000.5, false},
        {"smallest from the largest today", std::numeric_limits<int>::min(),
         std::numeric_limits<int>::max() - 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FixedClock clock(c.today);
        const std::string text = relativeDateText(c.date, clock);
        // Every one of these gaps is far past months, so the text must be in years, ending with
        // "ago" only when the date lies before today.
        EXPECT_NE(text.find(" yrs"), std::string::npos) << text;
        EXPECT_EQ(text.ends_with("ago"), c.ago) << text;
    }
}

// Gives "s" only for counts of two and up; zero and one get none.
TEST(PluralS, OnlyAboveOne) {
    EXPECT_EQ(pluralS(0), "");
    EXPECT_EQ(pluralS(1), "");
    EXPECT_EQ(pluralS(2), "s");
}

// Only full month names from the given settings match, with ASCII letters compared regardless of
// case. An abbreviation, a trailing space, an empty text or another locale's name all give 0, and
// bytes outside ASCII must match exactly.
TEST(MonthNumber, FoldsOnlyAsciiLetters) {
    const FormatSettings us = FormatSettings::enUS();
    EXPECT_EQ(monthNumber("March", us), 3);
    EXPECT_EQ(monthNumber("mARCH", us), 3);
    EXPECT_EQ(monthNumber("December", us), 12);
    EXPECT_EQ(monthNumber("Mar", us), 0);
    EXPECT_EQ(monthNumber("March ", us), 0);
    EXPECT_EQ(monthNumber("", us), 0);
    const FormatSettings de = FormatSettings::deDE();
    EXPECT_EQ(monthNumber("m\xC3\xA4rz", de), 3);
    EXPECT_EQ(monthNumber("M\xC3\x84RZ", de), 0);
    EXPECT_EQ(monthNumber("March", de), 0);
}

// Any year divisible by four is treated as leap, so both 1900 and 2000 get a 29-day February.
// Months outside 1 to 12 give 0.
TEST(DaysInMonth, EveryFourthYearIsLeap) {
    struct {
        int month, year, days;
    } const cases[] = {{1, 2003, 31}, {2, 2003, 28},  {2, 2004, 29}, {2, 1900, 29}, {2, 2000, 29},
                       {4, 2003, 30}, {12, 2003, 31}, {0, 2003, 0},  {13, 2003, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(daysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

} // namespace
} // namespace orvella
