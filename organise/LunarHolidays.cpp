/*
 * Computes movable feast dates as eight-digit date codes that ruleKind reads as one-time rules.
 * Christian feasts are fixed day offsets from Easter Sunday. Jewish feasts come from converting
 * Hebrew calendar days through ICU. hebrewToDate opens a new ICU calendar on each call, and
 * CalendarCloser closes it when the unique_ptr goes out of scope.
 */
#include "organise/LunarHolidays.h"

#include "data/DateTime.h"

#include <unicode/ucal.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace orvella {

namespace {

std::string dateCode(int serial) {
    int y = 0, m = 0, d = 0;
    decodeDate(serial, y, m, d);
    char text[32];
    // %.4d pads the year to four digits, so year 800 prints as "0800" and the code keeps eight
    // characters.
    std::snprintf(text, sizeof text, "%.4d%.2d%.2d", y, m, d);
    return text;
}

// ICU's month numbers of the Hebrew calendar (Tishri 0 ... Elul 12, with Adar I at 5 and
// Adar, or Adar II in a leap year, at 6).
int icuMonth(HebrewMonth month) {
    switch (month) {
    case HebrewMonth::Tishri:
        return 0;
    case HebrewMonth::Kislev:
        return 2;
    case HebrewMonth::Adar:
        return 6;
    case HebrewMonth::Nisan:
        return 7;
    case HebrewMonth::Sivan:
        return 9;
    }
    return 0;
}

// 1 January 1970 as a date serial.
constexpr int kSerialOfUnixEpoch = 25569;

struct CalendarCloser {
    void operator()(UCalendar* c) const { ucal_close(c); }
};

} // namespace

int westernEaster(int year) {
    // The Gregorian computus (the anonymous algorithm published by Meeus).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return encodeDate(year, month, day);
}

std::vector<ImportEntry> christianFeasts(int year) {
    const int easter = westernEaster(year);
    // Date serials count whole days, so the offsets cross month ends. With Easter on 31 March
    // 2024, Ascension (+39) falls on 9 May.
    return {{dateCode(easter - 46), "Ash Wednesday"},
            {dateCode(easter - 2), "Good Friday"},
            {dateCode(easter), "Easter Sunday"},
            {dateCode(easter + 39), "Ascension"},
            {dateCode(easter + 49), "Pentecost"}};
}

std::optional<int> hebrewToDate(int hebrewYear, HebrewMonth month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    const UChar utc[] = {u'U', u'T', u'C', 0};
    std::unique_ptr<UCalendar, CalendarCloser> cal(
        ucal_open(utc, -1, "en@calendar=hebrew", UCAL_TRADITIONAL, &status));
    if (U_FAILURE(status) || !cal)
        return std::nullopt;
    // Strict mode makes ucal_getMillis fail for a day the month lacks, instead of rolling into the
    // next month. That failure becomes nothing.
    ucal_setAttribute(cal.get(), UCAL_LENIENT, 0);
    // Clearing first leaves only the fields set below, with midnight UTC, to decide the result.
    ucal_clear(cal.get());
    ucal_set(cal.get(), UCAL_ERA, 0);
    ucal_set(cal.get(), UCAL_YEAR, hebrewYear);
    ucal_set(cal.get(), UCAL_MONTH, icuMonth(month));
    ucal_set(cal.get(), UCAL_DATE, day);
    const UDate millis = ucal_getMillis(cal.get(), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Floor rounds a negative millisecond count (a day before 1970) down to its own day, where
    // truncation would move it a day later.
    return static_cast<int>(std::floor(millis / 86'400'000.0)) + kSerialOfUnixEpoch;
}

std::vector<ImportEntry> jewishFeasts(int year) {
    // The spring feasts belong to the Hebrew year that began in the autumn before.
    const int spring = year + 3760;
    // The autumn year is one above the spring year, and the Rosh Hashanah name carries the autumn
    // number.
    const int autumn = year + 3761;
    struct Feast {
        int hebrewYear;
        HebrewMonth month;
        int day;
        std::string name;
    };
    const Feast feasts[] = {
        {spring, HebrewMonth::Adar, 14, "Purim"},
        {spring, HebrewMonth::Nisan, 15, "Pesach"},
        {spring, HebrewMonth::Sivan, 6, "Shavuot"},
        {autumn, HebrewMonth::Tishri, 1, "Rosh Hashanah " + std::to_string(autumn)},
        {autumn, HebrewMonth::Tishri, 10, "Yom Kippur"},
        {autumn, HebrewMonth::Tishri, 15, "Sukkot"},
        {autumn, HebrewMonth::Tishri, 22, "Shemini Atzeret"},
        {autumn, HebrewMonth::Kislev, 25, "Hanukkah I"},
    };
    std::vector<ImportEntry> out;
    for (const Feast& f : feasts) {
        const std::optional<int> date = hebrewToDate(f.hebrewYear, f.month, f.day);
        // A single failed conversion empties the whole result, so callers never get a partial set
        // out of the table's order.
        if (!date)
            return {};
        out.push_back({dateCode(*date), f.name});
    }
    return out;
}

} // namespace orvella
