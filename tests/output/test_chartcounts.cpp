/*
 * Exercises countChartTasks, which walks a task store over an inclusive date range, drops tasks
 * the TaskVisibility filter hides, and tallies each remaining task by weekday, half-hour slot,
 * chart period and category, split into done and not done. The first test checks that in its data
 * these four tallies add up to the same total. Other tests cover how topCategories and chartTitle
 * read the results, how chartPeriodStart and chartPeriodFor pick and align periods, and how the
 * previous-range helpers clamp month ends. The YearView tests drive keyboard moves, year changes
 * and the year calendar's layout thresholds.
 */
#include "data/DateTime.h"
#include "output/ChartCounts.h"
#include "output/YearView.h"
#include "tests/support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orvella {
namespace {

using test::storeWith;

// Hides only tasks whose category is exactly "Private", so "private" would still be charted; the
// first argument is ignored.
class HidePrivate final : public TaskVisibility {
public:
    bool visible(const std::string&, const std::string& category) const override {
        return category != "Private";
    }
    bool active() const override { return true; }
};

// Store keys pair an encoded date with a sequence number, so tasks on one day stay distinct as
// long as their numbers differ.
std::string key(int y, int m, int d, int seq) {
    return makeStoreKey(encodeDate(y, m, d), seq);
}

// Accumulates from an int 0, so the fixed-size count arrays are summed as int.
int sum(const auto& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}
// Adds only each point's count and ignores its date.
int sumPoints(const std::vector<ChartPoint>& points) {
    int n = 0;
    for (const auto& p : points)
        n += p.count;
    return n;
}

struct Fixture {
    FormatSettings fs = FormatSettings::enUS();
    // The fraction 15/24 of a day past the date puts the clock at 15:00; a task whose time can't
    // be read is charted at this hour.
    FixedClock clock{encodeDate(2026, 3, 31) + 15.0 / 24}; // 15:00
    HidePrivate filter;
};

TEST(ChartCounts, RangeEndsAreIncludedAndTheFourTotalsAgree) {
    Fixture f;
    // 1 March 2026 is a Sunday.
    const Table store = storeWith({
        {key(2026, 2, 28, 101), "9:00 AM", "Work", "before", "No", "No"},
        {key(2026, 3, 1, 101), "9:29 AM", "Work", "start", "Yes", "No"},
        {key(2026, 3, 1, 102), "9:30 AM", "work", "case differs", "No", "No"},
        {key(2026, 3, 1, 103), "10:00 AM", "Private", "hidden", "No", "No"},
        {key(2026, 3, 4, 101), "not a time", "", "blank category", "No", "No"},
        {key(2026, 3, 10, 101), "11:45 PM", "Work", "end", "Yes", "No"},
        {key(2026, 3, 11, 101), "9:00 AM", "Work", "after", "No", "No"},
    });
    // Of the seven rows, 28 February and 11 March fall outside 1–10 March and the Private one is
    // hidden, leaving four charted, so both range ends count.
    const ChartCounts c =
        countChartTasks(store, f.filter, encodeDate(2026, 3, 1), encodeDate(2026, 3, 10), f.fs, f.clock);
    EXPECT_EQ(c.charted, 4);
    // Weekday index 0 is Sunday: 1 March lands in slot 0 and Tuesday 10 March in slot 2.
    EXPECT_EQ(c.weekDone, (std::array<int, 7>{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(c.weekNotDone, (std::array<int, 7>{1, 0, 0, 1, 0, 0, 0}));
    // Hour slots are half hours: 9:29 is 9×2+0 = 18, 9:30 is 19, 15:00 is 30 and 23:45 is 47.
    EXPECT_EQ(c.hourDone[18], 1);    // 9:29
    EXPECT_EQ(c.hourNotDone[19], 1); // 9:30
    EXPECT_EQ(c.hourNotDone[30], 1); // no time: the clock's 15:00
    EXPECT_EQ(c.hourDone[47], 1);    // 23:45
    // A ten-day range is charted by day, with points only on the dates that have tasks.
    EXPECT_EQ(c.period, ChartPeriod::Day);
    EXPECT_EQ(c.periodDone,
              (std::vector<ChartPoint>{{encodeDate(2026, 3, 1), 1}, {encodeDate(2026, 3, 10), 1}}));
    EXPECT_EQ(c.periodNotDone,
              (std::vector<ChartPoint>{{encodeDate(2026, 3, 1), 1}, {encodeDate(2026, 3, 4), 1}}));
    const int total = sum(c.weekDone) + sum(c.weekNotDone);
    EXPECT_EQ(total, sum(c.hourDone) + sum(c.hourNotDone));
    EXPECT_EQ(total, sumPoints(c.periodDone) + sumPoints(c.periodNotDone));
    // Row 0 is the header; padding rows are blank and atoi turns their empty totals into 0.
    int tableTotal = 0;
    for (int r = 1; r < c.categories.rowCount(); ++r)
        tableTotal += std::atoi(c.categories.cell(CatCol::Total, r).c_str());
    EXPECT_EQ(total, tableTotal);
    // Case-different categories get their own rows; the blank one is named.
    const std::vector<std::vector<std::string>> expected = {
        {"Work", "2", "0", "2"}, {"work", "0", "1", "1"}, {"BLANK CATEGORY", "0", "1", "1"}};
    // The table is padded to kCategoryTableRows rows below the header, so row 4 exists but is
    // empty.
    EXPECT_EQ(c.categories.rowCount(), 1 + kCategoryTableRows);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < CatCol::Count; ++col)
            EXPECT_EQ(c.categories.cell(col, r + 1), expected[r][col]) << r << "," << col;
    EXPECT_TRUE(c.categories.isRowEmpty(4));
}

TEST(ChartCounts, AnEmptyRangeGivesZerosAndAnEmptyTable) {
    Fixture f;
    const Table store = storeWith({{key(2026, 3, 1, 101), "9:00 AM", "Work", "x", "No", "No"}});
    // No task falls in 2027, so every tally is zero while the header row keeps its labels.
    const ChartCounts c =
        countChartTasks(store, f.filter, encodeDate(2027, 1, 1), encodeDate(2027, 2, 1), f.fs, f.clock);
    EXPECT_EQ(sum(c.weekDone) + sum(c.weekNotDone) + sum(c.hourDone) + sum(c.hourNotDone), 0);
    EXPECT_TRUE(c.periodDone.empty());
    EXPECT_TRUE(c.periodNotDone.empty());
    EXPECT_TRUE(topCategories(c.categories).empty());
    EXPECT_EQ(c.categories.cell(CatCol::NotDone, 0), "Not done");
    // The title uses the format settings' short dates; passing true swaps the "All tasks" opening
    // for "Filtered tasks ".
    EXPECT_EQ(chartTitle(false, encodeDate(2027, 1, 1), encodeDate(2027, 2, 1), f.fs),
              "All tasks from 1/1/2027 through 2/1/2027");
    EXPECT_EQ(chartTitle(true, encodeDate(2027, 1, 1), encodeDate(2027, 2, 1), f.fs).substr(0, 15),
              "Filtered tasks ");
}

TEST(ChartCounts, TopTenFollowsTheDoneCounts) {
    Fixture f;
    Table store = storeWith({});
    // seq keeps every key on 1 March unique.
    int seq = 101;
    // Eleven categories with done tasks (C0 has the most), and one with many not-done only.
    for (int c = 0; c < 11; ++c)
        for (int n = 0; n < 12 - c; ++n) {
            // C0 gets 12 done tasks and each later category one fewer, down to C10 with 2.
            const int row = store.appendRow();
            const std::vector<std::string> cells = {
                key(2026, 3, 1, seq++), "9:00 AM", "C" + std::to_string(c), "x", "Yes", "No"};
            for (int col = 0; col < 6; ++col)
                store.setCell(col, row, cells[static_cast<std::size_t>(col)]);
        }
    // Busy gets 30 not-done tasks on 2 March, more than any other category, but none done.
    for (int n = 0; n < 30; ++n) {
        const int row = store.appendRow();
        const std::vector<std::string> cells = {key(2026, 3, 2, 101 + n), "9:00 AM", "Busy", "x", "No", "No"};
        for (int col = 0; col < 6; ++col)
            store.setCell(col, row, cells[static_cast<std::size_t>(col)]);
    }
    // storeWith({}) keeps its blank row first: take it out.
    if (store.cell(0, 1).empty())
        store.removeRow(1);
    const ChartCounts c =
        countChartTasks(store, f.filter, encodeDate(2026, 3, 1), encodeDate(2026, 3, 2), f.fs, f.clock);
    // Header plus one row for each of the twelve categories.
    EXPECT_EQ(c.categories.rowCount(), 1 + 12);
    const auto top = topCategories(c.categories);
    ASSERT_EQ(top.size(), 10u);
    // The bars are expected to start at C0 with 12 done and end at C9 with 3 done.
    EXPECT_EQ(top.front(), (CategoryBar{"C0", 12, 0}));
    EXPECT_EQ(top.back().category, "C9");
    EXPECT_EQ(c.categories.cell(CatCol::Category, 12), "Busy"); // listed, not charted
}

TEST(ChartCounts, ShortWeeksForLongRanges) {
    struct Case {
        int day;
        int plotted;
    };
    // Weeks are counted from the 1st of the month in blocks of seven, so days 29–31 form a short
    // last week plotted on the 29th.
    const Case cases[] = {{1, 1},   {7, 1},   {8, 8},   {14, 8},  {15, 15},
                          {21, 15}, {22, 22}, {28, 22}, {29, 29}, {31, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(chartPeriodStart(encodeDate(2026, 1, c.day), ChartPeriod::Week),
                  encodeDate(2026, 1, c.plotted));
    }
    // These calls probe a threshold of 100: lowering either the first or the third argument to 99
    // gives Day instead of Week.
    EXPECT_EQ(chartPeriodFor(100, 0, 100), ChartPeriod::Week);
    EXPECT_EQ(chartPeriodFor(99, 0, 100), ChartPeriod::Day);
    EXPECT_EQ(chartPeriodFor(100, 0, 99), ChartPeriod::Day);
}

TEST(ChartCounts, PreviousRanges) {
    // One day back from 31 March starts on 30 March, and the range keeps its end date.
    EXPECT_EQ(previousDaysRange(encodeDate(2026, 3, 31), 1),
              (ChartRange{encodeDate(2026, 3, 30), encodeDate(2026, 3, 31)}));
    // One month back from 31 March clamps to the month's last day: 28 February in 2026, 29
    // February in the leap year 2024.
    EXPECT_EQ(previousMonthsRange(encodeDate(2026, 3, 31), 1),
              (ChartRange{encodeDate(2026, 2, 28), encodeDate(2026, 3, 31)}));
    EXPECT_EQ(previousMonthsRange(encodeDate(2024, 3, 31), 1).start, encodeDate(2024, 2, 29));
    EXPECT_EQ(previousMonthsRange(encodeDate(2026, 1, 15), 12).start, encodeDate(2025, 1, 15));
}

TEST(YearView, Keys) {
    struct Case {
        const char* name;
        int from;
        YearKey key;
        int expected;
        int currentMonth;
    };
    // Ctrl+Home is expected to jump to this date.
    const int today = encodeDate(2026, 6, 10);
    // Left and Right stop at the year's ends, Up and Down move seven days across month borders,
    // and Page Down from 17 December lands on 1 December of the next year.
    const Case cases[] = {
        {"Page Up from March keeps February's 21st", encodeDate(2026, 3, 9), YearKey::PageUp,
         encodeDate(2026, 2, 21), 2},
        {"Right on 31 December does nothing", encodeDate(2026, 12, 31), YearKey::Right,
         encodeDate(2026, 12, 31), 12},
        {"Left on 1 January does nothing", encodeDate(2026, 1, 1), YearKey::Left, encodeDate(2026, 1, 1), 1},
        {"Down from 28 January", encodeDate(2026, 1, 28), YearKey::Down, encodeDate(2026, 2, 4), 2},
        {"Up across a month", encodeDate(2026, 5, 3), YearKey::Up, encodeDate(2026, 4, 26), 4},
        {"Page Down in December", encodeDate(2026, 12, 17), YearKey::PageDown, encodeDate(2027, 12, 1), 12},
        {"Page Down in May", encodeDate(2026, 5, 17), YearKey::PageDown, encodeDate(2026, 6, 1), 6},
        {"Page Up in January", encodeDate(2026, 1, 9), YearKey::PageUp, encodeDate(2025, 1, 9), 1},
        {"Ctrl+Home", encodeDate(2025, 1, 9), YearKey::CtrlHome, today, 6},
        {"another key", encodeDate(2026, 1, 9), YearKey::Other, encodeDate(2026, 1, 9), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh view, so moves never carry over between cases.
        YearView view(c.from);
        view.key(c.key, today);
        EXPECT_EQ(view.selectedDate(), c.expected);
        EXPECT_EQ(view.currentMonth(), c.currentMonth);
    }
}

TEST(YearView, YearsKeepMonthAndDay) {
    YearView view(encodeDate(2024, 2, 29));
    // Moving a year from 29 February 2024 clamps to 28 February 2025.
    view.moveYears(1);
    EXPECT_EQ(view.selectedDate(), encodeDate(2025, 2, 28));
    EXPECT_EQ(view.selectedDay(7), 21);
    EXPECT_EQ(yearCaption(view.year()), "Yearly calendar for 2025");
}

TEST(YearView, LayoutThresholds) {
    struct Case {
        int height;
        bool names, labels, raised;
        int font;
    };
    // Thresholds on the cell height: font 4 below 50 and 6 from 50, month labels from 51, raised
    // labels with font 0 from 75, day names from 107.
    const Case cases[] = {{49, false, false, false, 4}, {50, false, false, false, 6},
                          {51, false, true, false, 6},  {74, false, true, false, 6},
                          {75, false, true, true, 0},   {106, false, true, true, 0},
                          {107, true, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The second argument is height×3+40 so that the layout's height comes back as the case's
        // value, e.g. 49×3+40 = 187 gives 49.
        const YearCalendarLayout l = yearCalendarLayout(400, c.height * 3 + 40, 40);
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.width, 101);
        EXPECT_EQ(l.dayNames, c.names);
        EXPECT_EQ(l.monthLabels, c.labels);
        EXPECT_EQ(l.raisedLabels, c.raised);
        EXPECT_EQ(l.fontPoints, c.font);
    }
    int x = 0, y = 0;
    // 340 is 100×3+40, so this layout has height 100.
    yearCalendarPosition(yearCalendarLayout(400, 340, 40), 5, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 101);
}

} // namespace
} // namespace orvella
