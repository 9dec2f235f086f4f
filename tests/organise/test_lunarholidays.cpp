/*
 * Tests the computed lunar holidays: Western Easter, the Christian feasts for 2001 to 2007 against
 * the built-in table, Hebrew-to-civil date conversion, and the Jewish feasts against the table's
 * dates. countryHolidays must give a lunar country's table entries first, then computed entries in
 * strictly increasing date order, ending ten years after the given year.
 */
#include "data/DateTime.h"
#include "organise/HolidayImport.h"
#include "organise/HolidayTable.h"
#include "organise/LunarHolidays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

// Collects one country's entries in table order as code/name pairs, the same shape the computed
// lists have.
std::vector<ImportEntry> listed(int country) {
    std::vector<ImportEntry> out;
    for (const HolidayStructure& h : holidayTable())
        if (h.country == country)
            out.push_back({h.code, h.name});
    return out;
}

// Reads an eight-digit yyyymmdd code as a serial date: 20031220 gives year 2003, month 12, day 20.
int serialOf(const std::string& code) {
    const int n = std::stoi(code);
    return encodeDate(n / 10000, n / 100 % 100, n % 100);
}

TEST(WesternEaster, KnownSundays) {
    struct Case {
        int year, month, day;
    } cases[] = {{1818, 3, 22}, {1943, 4, 25}, {2001, 4, 15}, {2007, 4, 8},  {2008, 3, 23},
                 {2011, 4, 24}, {2019, 4, 21}, {2024, 3, 31}, {2025, 4, 20}, {2038, 4, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(westernEaster(c.year), encodeDate(c.year, c.month, c.day));
        // Day 1 is Sunday, the same numbering nthWeekdayOfMonth uses.
        EXPECT_EQ(dayOfWeek(westernEaster(c.year)), 1);
    }
}

TEST(ChristianLunar, ComputedFeastsEqualTheBuiltInTable) {
    std::vector<ImportEntry> computed;
    for (int year = 2001; year <= 2007; ++year)
        for (const ImportEntry& e : christianFeasts(year))
            computed.push_back(e);
    // The year lists, joined in order, must equal the table exactly, order included.
    EXPECT_EQ(computed, listed(kChristianLunar));
}

TEST(JewishLunar, HebrewCalendarGivesThePublishedDates) {
    struct Case {
        const char* what;
        int hebrewYear;
        HebrewMonth month;
        int day;
        int y, m, d;
    } cases[] = {
        {"Yom Kippur 5762", 5762, HebrewMonth::Tishri, 10, 2001, 9, 27},
        {"Pesach 5785", 5785, HebrewMonth::Nisan, 15, 2025, 4, 13},
        {"Rosh Hashanah 5786", 5786, HebrewMonth::Tishri, 1, 2025, 9, 23},
        {"Purim 5784, in Adar II of a leap year", 5784, HebrewMonth::Adar, 14, 2024, 3, 24},
        {"Hanukkah I 5785", 5785, HebrewMonth::Kislev, 25, 2024, 12, 26},
        {"Shavuot 5785", 5785, HebrewMonth::Sivan, 6, 2025, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hebrewToDate(c.hebrewYear, c.month, c.day), encodeDate(c.y, c.m, c.d));
    }
}

TEST(JewishLunar, ComputedFeastsMatchTheTableWhereItNamesTheFirstDay) {
    // The table gives many feasts a day late (their second day); each is the computed first
    // day or the day after, under the same name and year number.
    const std::vector<ImportEntry> table = listed(kJewishLunar);
    std::vector<ImportEntry> computed;
    for (int year = 2001; year <= 2006; ++year)
        for (const ImportEntry& e : jewishFeasts(year))
            computed.push_back(e);
    for (const ImportEntry& t : table) {
        SCOPED_TRACE(t.name + " " + t.code);
        bool found = false;
        for (const ImportEntry& c : computed) {
            // Entries pair up by name and by the first four characters of the code, the year.
            if (c.name != t.name || c.code.substr(0, 4) != t.code.substr(0, 4))
                continue;
            // The table date may equal the computed first day or be one day later, never earlier.
            const int diff = serialOf(t.code) - serialOf(c.code);
            EXPECT_TRUE(diff == 0 || diff == 1) << c.code;
            found = true;
        }
        EXPECT_TRUE(found);
    }
}

TEST(LunarCountries, GoOnUpToTenYearsAfterTheCurrentOne) {
    struct Case {
        int country;
        std::size_t listed;
        const char* firstComputed;
        const char* lastCode;
        const char* lastName;
    } cases[] = {
        {kChristianLunar, 35, "20080206", "20360601", "Pentecost"},
        {kJewishLunar, 40, "20060923", "20361214", "Hanukkah I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        [&] { // an ASSERT ends only this case
            const std::vector<ImportEntry> entries = countryHolidays(c.country, 2026);
            // More entries than the table lists means some were computed.
            ASSERT_GT(entries.size(), c.listed);
            EXPECT_EQ(
                std::vector<ImportEntry>(entries.begin(), entries.begin() + static_cast<long>(c.listed)),
                listed(c.country));
            EXPECT_EQ(entries[c.listed].code, c.firstComputed);
            EXPECT_EQ(entries.back().code, c.lastCode);
            EXPECT_EQ(entries.back().name, c.lastName);
            // Only the computed tail is checked for strictly increasing codes, which as yyyymmdd
            // text sort like dates.
            for (std::size_t i = c.listed + 1; i < entries.size(); ++i)
                EXPECT_LT(entries[i - 1].code, entries[i].code) << entries[i].name;
        }();
    }
    // Index 40 is the first computed Jewish entry, 20060923 above.
    EXPECT_EQ(countryHolidays(kJewishLunar, 2026)[40].name, "Rosh Hashanah 5767");
}

} // namespace
} // namespace orvella
