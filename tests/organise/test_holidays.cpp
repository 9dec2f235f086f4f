/*
 * Tests the holiday list from rule text to named days. It covers parsing the three rule forms into
 * dates, naming each day of a year, the lookup over a span of months, file load and save, display
 * text, the round trip through the edit dialog, the built-in country table, and importing its
 * codes. The helpers put the given rows below the heading row of a fresh holiday table and read
 * rows back. namedDays scans a whole year day by day, so each case compares a complete
 * date-to-name map rather than single days.
 */
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/GridFile.h"
#include "organise/HolidayEntry.h"
#include "organise/HolidayImport.h"
#include "organise/HolidayLookup.h"
#include "organise/HolidayRules.h"
#include "organise/HolidayTable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvella {
namespace {

using Row = std::vector<std::string>;

// Row 0 keeps the headings from newHolidayTable and each given row goes one row lower, so two rows
// give a three-row table with data in rows 1 and 2.
Table holidaysOf(const std::vector<Row>& rows) {
    Table t = newHolidayTable();
    t.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

// Reads every column of one row in column order, so a whole row can be compared at once.
Row rowOf(const Table& t, int row) {
    Row out;
    for (int c = 0; c < t.colCount(); ++c)
        out.push_back(t.cell(c, row));
    return out;
}

// Every date of a year that the list names, with its name.
std::map<int, std::string> namedDays(const Table& holidays, int year, const FormatSettings& fs) {
    std::map<int, std::string> out;
    // The end bound is 1 January of the next year, exclusive, so a leap year gets 366 days. Days
    // whose name comes back empty are left out of the map.
    for (int d = encodeDate(year, 1, 1); d < encodeDate(year + 1, 1, 1); ++d)
        if (std::string name = holidayName(holidays, d, fs); !name.empty())
            out[d] = name;
    return out;
}

// Weekdays count from 1 for Sunday (2 is Monday, 5 Thursday, 7 Saturday). An n of 5 means the last
// one: May 2003 has only four Mondays, yet 5 gives the 26th, while May 2004 has five and gives the
// 31st. An n, weekday or month out of range gives 0.
TEST(NthWeekdayOfMonth, CountsFromEitherEnd) {
    struct Case {
        const char* what;
        int year, month, n, weekday, day;
    } cases[] = {
        {"4th Thursday of November 2003", 2003, 11, 4, 5, 27},
        {"1st Sunday of a month starting on Sunday", 2003, 6, 1, 1, 1},
        {"last Monday of May 2003", 2003, 5, 5, 2, 26},
        {"last Monday of May 2004", 2004, 5, 5, 2, 31},
        {"last Sunday of February in a leap year", 2004, 2, 5, 1, 29},
        {"4th Saturday of February 2003", 2003, 2, 4, 7, 22},
        {"occurrence out of range", 2003, 5, 6, 2, 0},
        {"weekday out of range", 2003, 5, 1, 8, 0},
        {"month out of range", 2003, 13, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nthWeekdayOfMonth(c.year, c.month, c.n, c.weekday), c.day);
    }
}

// The clock stands half a day into 12 December 2026. A missing day falls back one day (31 April
// gives 30 April). If that day is missing too (30 February falls back to 29 February, which 2003
// lacks), or the month is invalid, the result is the clock's now, fraction included.
TEST(EncodeDateOrEarlier, FallsBackToTheDayBeforeThenToNow) {
    const FixedClock clock(encodeDate(2026, 12, 12) + 0.5);
    EXPECT_EQ(encodeDateOrEarlier(2003, 4, 20, clock), encodeDate(2003, 4, 20));
    EXPECT_EQ(encodeDateOrEarlier(2003, 4, 31, clock), encodeDate(2003, 4, 30));
    EXPECT_EQ(encodeDateOrEarlier(2003, 2, 29, clock), encodeDate(2003, 2, 28));
    EXPECT_EQ(encodeDateOrEarlier(2003, 2, 30, clock), clock.now());
    EXPECT_EQ(encodeDateOrEarlier(2003, 13, 1, clock), clock.now());
}

// An eight-digit rule is a one-time date, "occurrence : weekday" is floating and a plain number is
// a fixed day. Weekday names are matched without regard to case and in the given locale's
// language. An unknown weekday lands on the 1st, and a rule of no form gives now.
TEST(HolidayDate, ReadsTheThreeRuleForms) {
    const FormatSettings en = FormatSettings::enUS();
    const FormatSettings de = FormatSettings::deDE();
    const FixedClock clock(encodeDate(2026, 12, 12));
    struct Case {
        const char* what;
        int year, month;
        const char* rule;
        const FormatSettings& fs;
        std::optional<int> date; // nothing: the clock's now
    } cases[] = {
        {"one-time ignores year and month", 1999, 1, "20030420", en, encodeDate(2003, 4, 20)},
        {"floating, English", 2003, 5, "Last : Monday", en, encodeDate(2003, 5, 26)},
        {"floating, lower case", 2003, 11, "fourth : thursday", en, encodeDate(2003, 11, 27)},
        {"floating, German weekday", 2003, 11, "Fourth : Donnerstag", de, encodeDate(2003, 11, 27)},
        {"floating without a weekday falls on the 1st", 2003, 11, "Fourth : Thorsday", en,
         encodeDate(2003, 11, 1)},
        {"fixed", 2003, 12, "25", en, encodeDate(2003, 12, 25)},
        {"fixed 31 in April", 2003, 4, "31", en, encodeDate(2003, 4, 30)},
        {"fixed 29 February in 2003", 2003, 2, "29", en, encodeDate(2003, 2, 28)},
        {"no day even a day earlier gives now", 2003, 2, "31", en, std::nullopt},
        {"none of the forms gives now", 2003, 2, "Easter", en, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(holidayDate(c.year, c.month, c.rule, c.fs, clock), c.date ? *c.date : clock.now());
    }
}

// Each row is Name, Mo #, Month, Rule. These cases show that the Month name column, not Mo #,
// picks the month. A one-time rule names its day only when Month agrees with the date. When two
// rows fall on one day, the earlier row wins.
TEST(HolidayName, EdgeCases) {
    const FormatSettings en = FormatSettings::enUS();
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int year;
        std::map<int, std::string> named;
    } cases[] = {
        {"last Monday of May every year",
         {{"Memorial Day", "05", "May", "Last : Monday"}},
         2004,
         {{encodeDate(2004, 5, 31), "Memorial Day"}}},
        {"day 31 of April on 30 April",
         {{"Late", "04", "April", "31"}},
         2003,
         {{encodeDate(2003, 4, 30), "Late"}}},
        {"one-time on its day",
         {{"Easter", "04", "April", "20030420"}},
         2003,
         {{encodeDate(2003, 4, 20), "Easter"}}},
        {"one-time not a year later", {{"Easter", "04", "April", "20030420"}}, 2004, {}},
        {"two on one day: the first",
         {{"First", "12", "December", "25"}, {"Second", "12", "December", "Last : Thursday"}},
         2003,
         {{encodeDate(2003, 12, 25), "First"}}},
        {"a rule of none of the forms names nothing", {{"Odd", "12", "December", "Christmas"}}, 2003, {}},
        {"a day that does not exist names nothing", {{"Odd", "02", "February", "31"}}, 2003, {}},
        {"an empty row names nothing", {{"", "", "", ""}}, 2003, {}},
        {"Month column decides over Mo #",
         {{"Mixed", "01", "March", "3"}},
         2003,
         {{encodeDate(2003, 3, 3), "Mixed"}}},
        {"a one-time rule needs its Month", {{"Wrong month", "05", "May", "20030420"}}, 2003, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the whole year's map also catches days named that the case does not expect.
        EXPECT_EQ(namedDays(holidaysOf(c.rows), c.year, en), c.named);
    }
}

// The fixture's month names are German, yet deDE and enUS settings both give the same five named
// days.
TEST(HolidayName, ListWrittenUnderGermanStillNamesItsDaysUnderEnglish) {
    const Table holidays = [] {
        Table t = newHolidayTable();
        loadGrid(t, ORVELLA_FIXTURES "/holidays/holiday-de-DE.grd");
        return t;
    }();
    const std::map<int, std::string> expected{{encodeDate(2003, 3, 3), "Rosenmontag 2003"},
                                              {encodeDate(2003, 5, 1), "Maifeiertag"},
                                              {encodeDate(2003, 10, 3), "Tag der deutschen Einheit"},
                                              {encodeDate(2003, 11, 1), "Allerheiligen"},
                                              {encodeDate(2003, 12, 24), "Heiligabend"}};
    for (const auto& [name, fs] :
         {std::pair{"de-DE", FormatSettings::deDE()}, {"en-US", FormatSettings::enUS()}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(namedDays(holidays, 2003, fs), expected);
    }
}

// Built for November 2003 over four months, the lookup covers 1 November 2003 to 29 February 2004,
// a leap day. Three days either side are checked as well: inside the span it must answer exactly
// as holidayName, and outside it must answer empty.
TEST(HolidayLookup, AnswersAsHolidayNameForEveryDayOfItsMonths) {
    const FormatSettings en = FormatSettings::enUS();
    Table holidays = holidaysOf({{"Memorial Day", "05", "May", "Last : Monday"},
                                 {"Christmas", "12", "December", "25"},
                                 {"Nameless", "12", "December", "Last : Thursday"},
                                 {"Boxing", "12", "December", "26"},
                                 {"Shadowed", "12", "December", "25"},
                                 {"Once", "01", "January", "20040101"},
                                 {"", "12", "December", "24"},
                                 {"Eve", "12", "December", "24"},
                                 {"Broken", "02", "February", "30"},
                                 {"Leap", "02", "February", "29"},
                                 {"Weihnachten", "12", "Dezember", "23"}});
    const HolidayLookup lookup(holidays, 2003, 11, 4, en);
    EXPECT_EQ(lookup.firstDate(), encodeDate(2003, 11, 1));
    EXPECT_EQ(lookup.lastDate(), encodeDate(2004, 2, 29));
    for (int d = lookup.firstDate() - 3; d <= lookup.lastDate() + 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(lookup.name(d), lookup.covers(d) ? holidayName(holidays, d, en) : std::string());
    }
    // "Christmas" wins over the later "Shadowed" row on the same day.
    EXPECT_EQ(lookup.name(encodeDate(2003, 12, 25)), "Christmas");
    // The row with an empty name comes before "Eve", so 24 December stays unnamed.
    EXPECT_EQ(lookup.name(encodeDate(2003, 12, 24)), "");
    // The month is written "Dezember", yet the day is still found under English settings.
    EXPECT_EQ(lookup.name(encodeDate(2003, 12, 23)), "Weihnachten");
    EXPECT_EQ(lookup.name(encodeDate(2004, 1, 1)), "Once");
}

// A folder with no holiday file loads as a fresh table. After saving, loading the file again gives
// back an equal table.
TEST(HolidayFile, MissingFileIsAnEmptyListAndSavingCreatesIt) {
    test::TempFolder folder;
    const Table empty = loadHolidayFile(folder.path());
    EXPECT_EQ(empty, newHolidayTable());
    Table holidays = holidaysOf({{"Christmas", "12", "December", "25"}});
    saveHolidayFile(holidays, folder.path());
    EXPECT_EQ(loadHolidayFile(folder.path()), holidays);
}

TEST(RuleDisplayText, OneTimeRulesShowAsShortDates) {
    // Only eight-digit one-time rules are rewritten, as the locale's short date (month first for
    // enUS, day first with dots for deDE). Floating and fixed rules pass through unchanged.
    EXPECT_EQ(ruleDisplayText("20030420", FormatSettings::enUS()), "4/20/2003");
    EXPECT_EQ(ruleDisplayText("20030420", FormatSettings::deDE()), "20.04.2003");
    EXPECT_EQ(ruleDisplayText("Last : Monday", FormatSettings::enUS()), "Last : Monday");
    EXPECT_EQ(ruleDisplayText("31", FormatSettings::enUS()), "31");
}

// holidayEntryOfRow reads a table row into a dialog entry and setHolidayRow writes the entry back.
// Each case checks both directions, so the written row may differ from the row read.
TEST(HolidayEntry, RowsReadIntoTheEditDialogAndBack) {
    const FormatSettings en = FormatSettings::enUS();
    const FormatSettings de = FormatSettings::deDE();
    const int today = encodeDate(2003, 11, 12);
    // Type is left as newHolidayEntry sets it, which the one-time cases expect to equal what
    // reading a one-time row gives.
    auto oneTime = [](int date, int month) {
        HolidayEntry e = newHolidayEntry(encodeDate(2003, 11, 12));
        e.name = "Once";
        e.date = date;
        e.month = month;
        return e;
    };
    auto annual = [](int month, HolidayEntry::Kind kind, int day, int occurrence, int weekday) {
        HolidayEntry e = newHolidayEntry(encodeDate(2003, 11, 12));
        e.name = "Yearly";
        e.type = HolidayEntry::Type::Annual;
        e.month = month;
        e.kind = kind;
        // A specific day sets only day, and a floating day sets only occurrence and weekday. The
        // unused arguments leave the other fields as newHolidayEntry set them, so specific cases
        // pass 1, 1 for those.
        if (kind == HolidayEntry::Kind::Specific)
            e.day = day;
        else {
            e.occurrence = occurrence;
            e.weekday = weekday;
        }
        return e;
    };
    struct Case {
        const char* what;
        Row row;
        const FormatSettings& fs;
        HolidayEntry entry;
        Row written; // the row the entry fills
    } cases[] = {
        {"one-time",
         {"Once", "04", "April", "20030420"},
         en,
         oneTime(encodeDate(2003, 4, 20), 4),
         {"Once", "04", "April", "20030420"}},
        {"one-time with a wrong month takes its date's",
         {"Once", "05", "May", "20030420"},
         en,
         oneTime(encodeDate(2003, 4, 20), 5),
         {"Once", "04", "April", "20030420"}},
        {"floating",
         {"Yearly", "05", "May", "Last : Monday"},
         en,
         annual(5, HolidayEntry::Kind::Floating, 0, 5, 2),
         {"Yearly", "05", "May", "Last : Monday"}},
        {"floating, German",
         {"Yearly", "11", "November", "Fourth : Donnerstag"},
         de,
         annual(11, HolidayEntry::Kind::Floating, 0, 4, 5),
         {"Yearly", "11", "November", "Fourth : Donnerstag"}},
        {"specific",
         {"Yearly", "12", "December", "25"},
         en,
         annual(12, HolidayEntry::Kind::Specific, 25, 1, 1),
         {"Yearly", "12", "December", "25"}},
        {"a German month under English by its number",
         {"Yearly", "12", "Dezember", "24"},
         en,
         annual(12, HolidayEntry::Kind::Specific, 24, 1, 1),
         {"Yearly", "12", "December", "24"}},
        {"day 31 in February is cut to the list",
         {"Yearly", "02", "February", "31"},
         en,
         annual(2, HolidayEntry::Kind::Specific, 29, 1, 1),
         {"Yearly", "02", "February", "29"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Table t = holidaysOf({c.row});
        const HolidayEntry e = holidayEntryOfRow(t, 1, c.fs, today);
        // With a wrong Month, the entry keeps the row's month 5, but the row written back takes
        // its date's month 4.
        EXPECT_EQ(e, c.entry);
        Table out = newHolidayTable();
        setHolidayRow(out, 1, e, c.fs);
        EXPECT_EQ(rowOf(out, 1), c.written);
    }
}

// The built-in table.

TEST(HolidayTable, HoldsEveryCountryWithItsNumberOfEntries) {
    const int counts[kHolidayCountries] = {6, 9, 9, 14, 8,  8,  5, 7,  8, 11, 9,  9, 13,
                                           5, 7, 5, 10, 10, 30, 9, 11, 9, 24, 35, 40};
    int seen[kHolidayCountries] = {};
    int previous = 0;
    for (const HolidayStructure& h : holidayTable()) {
        SCOPED_TRACE(h.name);
        [&] { // an ASSERT ends only this case
            // Country numbers must never decrease along the table, so each country's entries are
            // contiguous, and each must be below kHolidayCountries before it indexes seen.
            ASSERT_GE(h.country, previous);
            ASSERT_LT(h.country, kHolidayCountries);
            previous = h.country;
            ++seen[h.country];
            // Every built-in code must parse as one of the code forms.
            EXPECT_NE(parseHolidayCode(h.code).kind, HolidayCode::Kind::None) << h.code;
        }();
    }
    for (int c = 0; c < kHolidayCountries; ++c) {
        SCOPED_TRACE(holidayCountryNames()[static_cast<std::size_t>(c)]);
        EXPECT_EQ(seen[c], counts[c]);
    }
    // These indices are the same ones countryHolidays takes; 22 is also checked there to give 24
    // entries.
    EXPECT_STREQ(holidayCountryNames()[22], "United States");
    EXPECT_STREQ(holidayCountryNames()[24], "JEWISH LUNAR");
}

TEST(HolidayImport, DescribesTheThreeCodeForms) {
    const FormatSettings en = FormatSettings::enUS();
    const FormatSettings de = FormatSettings::deDE();
    struct Case {
        const char* code;
        const FormatSettings& fs;
        const char* description;
    } cases[] = {
        {"Jan01", en, "Jan 1st"},         {"Jun22", en, "Jun 22nd"},        {"May23", en, "May 23rd"},
        {"Dec31", en, "Dec 31st"},        {"Aug15", en, "Aug 15th"},        {"Feb11", en, "Feb 11th"},
        {"45Nov", en, "4th Thu in Nov"},  {"52May", en, "Last Mon in May"}, {"12Sep", en, "1st Mon in Sep"},
        {"22Oct", en, "2nd Mon in Oct"},  {"37May", en, "3rd Sat in May"},  {"45Nov", de, "4th Do in Nov"},
        {"20030420", en, "20 Apr 2003:"}, {"20031006", de, "06 Okt 2003:"}, {"Xyz12", en, "Xyz12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codeDescription(c.code, c.fs), c.description);
    }
    // importLine joins the description and the holiday name with a tab.
    EXPECT_EQ(importLine({"45Nov", "Thanksgiving"}, en), "4th Thu in Nov\tThanksgiving");
}

// importedRow gives Name, a two-digit month, the locale's month name and a rule in the locale's
// words. A fixed day drops its leading zero ("Jun08" gives "8").
TEST(HolidayImport, RowsUseTheLocaleNamesWhateverTheCodesLanguage) {
    struct Case {
        ImportEntry entry;
        const char* locale;
        Row row;
    } cases[] = {
        {{"45Nov", "Thanksgiving"}, "en-US", {"Thanksgiving", "11", "November", "Fourth : Thursday"}},
        {{"45Nov", "Thanksgiving"}, "de-DE", {"Thanksgiving", "11", "November", "Fourth : Donnerstag"}},
        {{"Jun08", "Queen's Birthday"}, "en-US", {"Queen's Birthday", "06", "June", "8"}},
        {{"Oct03", "Tag der deutschen Einheit"},
         "de-DE",
         {"Tag der deutschen Einheit", "10", "Oktober", "3"}},
        {{"52May", "Spring Bank Holiday"}, "en-US", {"Spring Bank Holiday", "05", "May", "Last : Monday"}},
        {{"20031220", "Hanukkah I"}, "de-DE", {"Hanukkah I", "12", "Dezember", "20031220"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.code + std::string(" ") + c.locale);
        const FormatSettings fs =
            std::string(c.locale) == "de-DE" ? FormatSettings::deDE() : FormatSettings::enUS();
        EXPECT_EQ(importedRow(c.entry, fs), c.row);
        // What is imported names its day.
        Table t = newHolidayTable();
        importHolidays(t, {c.entry}, fs);
        const HolidayCode code = parseHolidayCode(c.entry.code);
        // A one-time code is checked in its own year and the others in 2003, so each imported row
        // must name at least one day there.
        const int year = code.kind == HolidayCode::Kind::Date ? code.year : 2003;
        EXPECT_FALSE(namedDays(t, year, fs).empty());
    }
}

// Each imported entry is inserted at row 1, so the last in the list ends up first. The blank data
// row of a fresh table is dropped: three entries give four rows, headings included.
TEST(HolidayImport, LastSelectedEndsUpFirstAndTheEmptyRowGoes) {
    const FormatSettings en = FormatSettings::enUS();
    Table t = newHolidayTable();
    importHolidays(t, {{"Jan01", "New Year's Day"}, {"45Nov", "Thanksgiving"}, {"Dec25", "Christmas"}}, en);
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cell(HolCol::Name, 1), "Christmas");
    EXPECT_EQ(t.cell(HolCol::Name, 2), "Thanksgiving");
    EXPECT_EQ(t.cell(HolCol::Name, 3), "New Year's Day");

    // A second import adds its entry on top without dropping any existing row.
    importHolidays(t, {{"Jul04", "Independence Day"}}, en);
    ASSERT_EQ(t.rowCount(), 5);
    EXPECT_EQ(rowOf(t, 1), (Row{"Independence Day", "07", "July", "4"}));
    EXPECT_EQ(t.cell(HolCol::Name, 4), "New Year's Day");
}

TEST(HolidayImport, CountryListsFollowTheTable) {
    // Country 22 gives its 24 table entries in table order, from New Year's Day to Thanksgiving at
    // index 21. Country 0 gives 6, as the counts table above says.
    const std::vector<ImportEntry> us = countryHolidays(22, 2026);
    ASSERT_EQ(us.size(), 24u);
    EXPECT_EQ(us.front(), (ImportEntry{"Jan01", "New Year's Day"}));
    EXPECT_EQ(us[21], (ImportEntry{"45Nov", "Thanksgiving"}));
    EXPECT_EQ(countryHolidays(0, 2026).size(), 6u);
}

} // namespace
} // namespace orvella
