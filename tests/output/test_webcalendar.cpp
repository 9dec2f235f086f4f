/*
 * Tests the web calendar's HTML output, built from a small task store, a holiday table, a filter
 * and a fixed clock. A Fixture holds these inputs and builds a WebCalendar with the options a test
 * chooses. Tests compare whole pages with stored golden files and check that in-page anchors and
 * page links resolve. They count marked lines to check the grid's shape and the details columns,
 * and they call the day-cell, link-conversion and write methods directly. Pages are vectors of
 * lines that pageBytes turns into file bytes, each line ending in CRLF.
 */
#include "data/DateTime.h"
#include "organise/HolidayRules.h"
#include "output/WebCalendar.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace orvella {
namespace {

using test::storeWith;

// Hides the category "Private" and, when asked, every done task.
class TestFilter final : public TaskVisibility {
public:
    // Off by default, so done tasks stay visible unless a test sets it before building the
    // calendar.
    bool hideDone = false;
    bool visible(const std::string& done, const std::string& category) const override {
        // Only the exact done value "Yes" counts as done, and the category match is exact.
        return category != "Private" && !(hideDone && done == "Yes");
    }
    bool active() const override { return true; }
};

// Tasks on the same day differ only by the sequence number, as with 101, 102 and 103 on 2 March
// below.
std::string key(int y, int m, int d, int seq) {
    return makeStoreKey(encodeDate(y, m, d), seq);
}

// March 2026 begins on a Sunday; the 17th is a holiday.
Table sampleStore() {
    // Each row gives key, time, category, text, done flag and alarm flag. The 1:00 PM task on 2
    // March is the one done, and the 8:30 AM task is the one with an alarm. March holds four
    // tasks, one in the filtered Private category, so March shows three.
    return storeWith({
        {key(2026, 2, 10, 101), "9:00 AM", "Work", "February task", "No", "No"},
        {key(2026, 3, 2, 101), "8:30 AM", "Work",
         "Call http://example.com/a. then\r\nmail mailto:x@example.com", "No", "Yes"},
        {key(2026, 3, 2, 102), "10:00 AM", "Private", "Hidden by the filter", "No", "No"},
        {key(2026, 3, 2, 103), "1:00 PM", "Home", "Caf\xE9 <b>bold</b>", "Yes", "No"},
        {key(2026, 3, 31, 101), "11:00 PM", "", "Last day", "No", "No"},
        {key(2026, 12, 25, 101), "12:00 PM", "Home", "Dinner", "Yes", "No"},
    });
}

// Row 1 holds the only holiday; its rule "17" puts it on 17 March, as the holiday-only case below
// expects.
Table sampleHolidays() {
    Table h = newHolidayTable();
    h.setCell(HolCol::Name, 1, "St Patrick's Day");
    h.setCell(HolCol::MonthNo, 1, "03");
    h.setCell(HolCol::Month, 1, "March");
    h.setCell(HolCol::Rule, 1, "17");
    return h;
}

// Each test gets fresh inputs. A change to the filter made before calling calendar() is seen by
// the calendar built from it.
struct Fixture {
    Table store = sampleStore();
    Table holidays = sampleHolidays();
    TestFilter filter;
    FormatSettings fs = FormatSettings::enUS();
    // Noon on 5 April 2026 (the day serial plus half a day), so anything the pages take from the
    // clock is the same on every run, as the golden files need.
    FixedClock clock{encodeDate(2026, 4, 5) + 0.5};

    WebCalendar calendar(WebCalOptions o = {}) const {
        return WebCalendar(store, filter, holidays, fs, clock, o);
    }
};

// Turns on within-day text, the alarm and done columns and a home link, so the details golden page
// has the widest table.
WebCalOptions fullOptions() {
    WebCalOptions o;
    o.withinDay = true;
    o.includeAlarm = true;
    o.includeDone = true;
    o.homePage = "https://home.example/";
    o.homeDesc = "Home";
    return o;
}

// Read in binary so CRLF line ends compare byte for byte; a missing file gives an empty string and
// the comparison fails.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORVELLA_FIXTURES) + "/webcal/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with the golden page; ORVELLA_WRITE_GOLDEN=1 writes it afresh (then look at it).
void expectGolden(const std::string& name, const std::vector<std::string>& lines) {
    const std::string bytes = WebCalendar::pageBytes(lines);
    if (std::getenv("ORVELLA_WRITE_GOLDEN")) {
        std::ofstream(std::string(ORVELLA_FIXTURES) + "/webcal/" + name, std::ios::binary) << bytes;
        return;
    }
    EXPECT_EQ(bytes, fixture(name)) << name;
}

// Collects capture group 1 of each match in order, so every pattern passed here needs exactly one
// group.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

// Every in-page link has its anchor ("#Top" reaches the page top as browsers do), and every
// page link names a file of `files`.
void expectLinksResolve(const std::string& page, const std::set<std::string>& files) {
    // Both spellings are accepted because the page writes attributes in upper and in lower case.
    const auto names = matches(page, R"re((?:NAME|name)="([^"]*)")re");
    const std::set<std::string> anchors(names.begin(), names.end());
    for (const std::string& target : matches(page, R"re((?:HREF|href)="#([^"]*)")re")) {
        SCOPED_TRACE(target);
        std::string lower = target;
        // "Top" is matched in any letter case.
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_TRUE(anchors.count(target) || lower == "top");
    }
    // Only lower-case links made of digits and underscores, such as "3_2026.htm", count as page
    // links.
    for (const std::string& file : matches(page, R"re(href="([0-9_]+\.htm)")re")) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(files.count(file));
    }
}

TEST(WebCalendar, MonthPageWithDetailsMatchesGolden) {
    Fixture f;
    // Any date in the month selects it; here 9 March gives the March page.
    const auto page = f.calendar(fullOptions()).monthPage(encodeDate(2026, 3, 9), "Orvella");
    expectGolden("month_details.htm", page);
    // With an empty file set, the month page on its own must link to no other .htm page.
    expectLinksResolve(WebCalendar::pageBytes(page), {});
}

TEST(WebCalendar, YearPagesMatchGoldenAndLinkEveryWrittenFile) {
    Fixture f;
    test::TempFolder folder;
    const WebCalendar cal = f.calendar();
    const std::string index = cal.writeYear(2026, "Orvella", folder.path());
    ASSERT_EQ(index, folder.file("2026.htm"));
    std::set<std::string> files;
    // The twelve month pages and the index form the set that every written page may link to.
    for (int m = 1; m <= 12; ++m)
        files.insert(cal.monthPageName(2026, m));
    files.insert("2026.htm");
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        [&] { // an ASSERT ends only this case
            ASSERT_TRUE(folder.exists(name));
            const std::string page = folder.read(name);
            expectLinksResolve(page, files);
            // Only month pages carry the list of months checked below.
            if (name == "2026.htm")
                return;
            // Every month page lists the twelve months with their counts.
            for (const char* link : {"1_2026.htm\">January 2026 (0)", "2_2026.htm\">February 2026 (1)",
                                     "3_2026.htm\">March 2026 (3)", "12_2026.htm\">December 2026 (1)"}) {
                EXPECT_NE(page.find(link), std::string::npos) << link;
            }
        }();
    }
    // The index written to disk must equal the page built in memory.
    const std::string year = WebCalendar::pageBytes(cal.yearIndexPage(2026, "Orvella"));
    expectGolden("year_index.htm", cal.yearIndexPage(2026, "Orvella"));
    EXPECT_EQ(folder.read("2026.htm"), year);
    // With the year's counts passed in, the month page gets the month list as written by
    // writeYear; the details golden page was built without them.
    const std::array<int, 12> counts = cal.monthlyCounts(2026);
    expectGolden("year_march.htm", cal.monthPage(encodeDate(2026, 3, 1), "Orvella", &counts));
}

TEST(WebCalendar, EveryLineEndsWithCrLf) {
    Fixture f;
    const std::string bytes = WebCalendar::pageBytes(f.calendar().monthPage(encodeDate(2026, 3, 1), "T"));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "at " << i;
        }
    // 16 is the length of "</body></html>\r\n", so the page ends with that closing line and its
    // CRLF.
    EXPECT_EQ(bytes.substr(bytes.size() - 16), "</body></html>\r\n");
}

// Counts lines that contain the text, not occurrences, since each cell is one line.
int countOf(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(WebCalendar, WeekRowsAndWeekStart) {
    struct Case {
        const char* name;
        int year, month;
        bool sunday;
        int weekRows;
        std::string firstNumberCell; // the line of day 1
        std::string firstHeading;
    };
    const Case cases[] = {
        {"28-day February from column 1", 2026, 2, true, 5,
         "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#D9FFFF><A "
         "NAME=\"C1\">1</A></td>",
         "dayheader>Sunday</td>"},
        {"August reaching a sixth row", 2026, 8, true, 6,
         "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#D9FFFF><A "
         "NAME=\"C1\">1</A></td>",
         "dayheader>Sunday</td>"},
        {"Monday start, day 1 a Sunday in column 7", 2026, 3, false, 6,
         "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#D9FFFF><A "
         "NAME=\"C1\">1</A></td>",
         "dayheader>Monday</td>"},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            WebCalOptions o;
            o.weekStartsSunday = c.sunday;
            const auto page = f.calendar(o).monthPage(encodeDate(c.year, c.month, 1), "T");
            // Every grid cell is a numbered day or a filler, so together they make 7 per row.
            // August 2026 begins on a Saturday, so day 1 takes column 7 and its 31 days need six
            // rows.
            EXPECT_EQ(countOf(page, "class=numbercell") + countOf(page, "class=FillDay"), 7 * c.weekRows);
            // The spacer cell appears once, at the start of the first row, so the line distance
            // from it to day 1 is day 1's column.
            EXPECT_EQ(countOf(page, "rowspan=12"), 1);
            const auto row1 =
                std::find(page.begin(), page.end(), "<td width=1 class=rightcell rowspan=12>&nbsp;</td>");
            ASSERT_NE(row1, page.end());
            const auto day1 = std::find(page.begin(), page.end(), c.firstNumberCell);
            ASSERT_NE(day1, page.end());
            // Day 1 stands in column (distance from the spacer cell).
            const auto column = day1 - row1;
            // Starting on Sunday puts 1 February (a Sunday) in column 1 and 1 August (a Saturday)
            // in column 7; starting on Monday puts Sunday 1 March in column 7.
            EXPECT_EQ(column, c.sunday ? (c.month == 8 ? 7 : 1) : 7);
            EXPECT_NE(std::find_if(
                          page.begin(), page.end(),
                          [&](const std::string& l) { return l.find(c.firstHeading) != std::string::npos; }),
                      page.end());
        }();
    }
}

TEST(WebCalendar, DayContentByOptions) {
    struct Case {
        const char* name;
        bool details, within, cat, truncate;
        int length;
        int date;
        std::string expected;
    };
    const int d2 = encodeDate(2026, 3, 2);
    // With details on, times link to the day's anchor, and without them they are bold. Times come
    // out in lower case, such as "8:30 am". The Private task never shows, and the single-byte
    // character in the store comes out as a two-byte UTF-8 sequence. A truncation length of 0
    // keeps the category and its space but no text, and a day with nothing shows "&nbsp;".
    const Case cases[] = {
        {"categories only, linked", true, false, true, false, 50, d2,
         "<A HREF=\"#2\">8:30 am</A> Work<br><A HREF=\"#2\">1:00 pm</A> Home<br>"},
        {"strong without details", false, false, true, false, 50, d2,
         "<strong>8:30 am</strong> Work<br><strong>1:00 pm</strong> Home<br>"},
        {"whole text with links and UTF-8", false, true, true, false, 50, d2,
         "<strong>8:30 am</strong> Work Call <A HREF=http://example.com/a.>http://example.com/a.</A> "
         "then<br>mail "
         "<A HREF=mailto:x@example.com>mailto:x@example.com</A><br><strong>1:00 pm</strong> Home Caf\xC3\xA9 "
         "<b>bold</b><br>"},
        {"truncated to 4 characters, no category", false, true, false, true, 4, d2,
         "<strong>8:30 am</strong> Call<br><strong>1:00 pm</strong> Caf\xC3\xA9<br>"},
        {"truncation 0", false, true, true, true, 0, d2,
         "<strong>8:30 am</strong> Work <br><strong>1:00 pm</strong> Home <br>"},
        {"empty day", true, true, true, false, 50, encodeDate(2026, 3, 3), "&nbsp;"},
        {"holiday only", true, true, true, false, 50, encodeDate(2026, 3, 17),
         "<font color=\"Blue\"><strong>St Patrick's Day</strong></font><br>"},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebCalOptions o;
        o.details = c.details;
        o.withinDay = c.within;
        o.category = c.cat;
        o.truncate = c.truncate;
        o.truncLength = c.length;
        EXPECT_EQ(f.calendar(o).HTMLDumpEventDay(c.date), c.expected);
    }
}

// Hiding done tasks drops the 1:00 PM task from the cell, the details and the counts. March falls
// from 3 to 2, and December's only task is done, so it shows 0. Counts are indexed from 0, so [2]
// is March.
TEST(WebCalendar, FilterHidesTasksInCellsDetailsAndCounts) {
    Fixture f;
    f.filter.hideDone = true;
    const WebCalendar cal = f.calendar();
    const int d2 = encodeDate(2026, 3, 2);
    EXPECT_EQ(cal.HTMLDumpEventDay(d2), "<A HREF=\"#2\">8:30 am</A> Work<br>");
    const auto details = cal.HTMLDumpEventDetails(d2);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].alarm, "Yes");
    const auto counts = cal.monthlyCounts(2026);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[11], 0);
}

// Each added column takes 5% from the notes width and widens the title's colspan by one.
TEST(WebCalendar, DetailsTableColumns) {
    struct Case {
        const char* name;
        bool alarm, done;
        const char* colspan;
        const char* notes;
        int cellsPerRow;
    };
    const Case cases[] = {
        {"neither", false, false, "colspan=\"4\"", "<td width=65% class=dayheader", 4},
        {"alarm", true, false, "colspan=\"5\"", "<td width=60% class=dayheader", 5},
        {"both", true, true, "colspan=\"6\"", "<td width=55% class=dayheader", 6},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebCalOptions o;
        o.includeAlarm = c.alarm;
        o.includeDone = c.done;
        const auto page = f.calendar(o).monthPage(encodeDate(2026, 3, 1), "T");
        EXPECT_EQ(countOf(page, c.colspan), 1);
        EXPECT_EQ(countOf(page, c.notes), 1);
        EXPECT_EQ(countOf(page, ">Alarm?</td>"), c.alarm ? 1 : 0);
        EXPECT_EQ(countOf(page, ">Done?</td>"), c.done ? 1 : 0);
        // Three detail rows (the private task hidden), each with its centred cells.
        EXPECT_EQ(countOf(page, "<td class=detail valign=\"top\" align=\"center\">"),
                  3 * (c.cellsPerRow - 1));
    }
    WebCalOptions none;
    none.details = false;
    // Turning details off leaves out the whole details table, title included.
    EXPECT_EQ(countOf(f.calendar(none).monthPage(encodeDate(2026, 3, 1), "T"), "Details</td>"), 0);
}

TEST(WebCalendar, ConvertToHref) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // A full stop at a link's end stays inside it, while a space, a tab or CRLF ends it, and CRLF
    // becomes <br>. A link that begins another is wrapped once without breaking the longer one,
    // and existing HTML is left as it is.
    const Case cases[] = {
        {"full stop kept", "See http://a.example/x. Bye",
         "See <A HREF=http://a.example/x.>http://a.example/x.</A> Bye"},
        {"https and line break", "https://s.example\r\nnext",
         "<A HREF=https://s.example>https://s.example</A><br>next"},
        {"repeated link wrapped once each", "http://a http://a",
         "<A HREF=http://a>http://a</A> <A HREF=http://a>http://a</A>"},
        {"link containing another", "http://a.example http://a.example/more",
         "<A HREF=http://a.example>http://a.example</A> <A "
         "HREF=http://a.example/more>http://a.example/more</A>"},
        {"tab ends a link", "mailto:me@x\tok", "<A HREF=mailto:me@x>mailto:me@x</A>\tok"},
        {"no link", "plain <i>text</i>", "plain <i>text</i>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertToHref(c.text), c.expected);
    }
}

TEST(WebCalendar, HeadChangesFollowTheOptions) {
    Fixture f;
    WebCalOptions o;
    o.fontName = "Verdana";
    o.fontSize = 12;
    o.backColour = 0x123456; // blue 12, green 34, red 56
    const auto page = f.calendar(o).monthPage(encodeDate(2026, 3, 1), "T");
    EXPECT_EQ(countOf(page, "\tcolor : #563412;"), 1);
    // The size appears twice in the style block, while the font name goes only into the font tag.
    EXPECT_EQ(countOf(page, "\tfont-size : 12pt;"), 2);
    EXPECT_EQ(countOf(page, "Arial"), 1); // only the credit line below the head
    EXPECT_EQ(countOf(page, "<font face=\"Verdana\" size=\"-1\">"), 1);
    // The same byte swap: 0xFFFFD9 gives #D9FFFF, the bgcolor of the numbered cells above.
    EXPECT_EQ(webColour(0xFFFFD9), "#D9FFFF");
}

TEST(WebCalendar, AFailedWriteIsReported) {
    Fixture f;
    test::ScriptedPrompter prompter;
    test::TempFolder folder;
    // The folder "missing" does not exist, so the write fails. writeMonth returns false and raises
    // one error box, which the prompter created here records, naming the path.
    EXPECT_FALSE(f.calendar().writeMonth(encodeDate(2026, 3, 1), "T", folder.file("missing/page.htm")));
    ASSERT_EQ(prompter.texts(BoxKind::Error).size(), 1u);
    EXPECT_NE(prompter.texts(BoxKind::Error)[0].find("missing/page.htm"), std::string::npos);
}

} // namespace
} // namespace orvella
