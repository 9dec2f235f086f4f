/*
 * Tests the calendar rules behind the panel on in-memory tables, with dates as integers from
 * encodeDate. The rules cover which dates the four calendars show, the colour flag a day gets from
 * its stored tasks, and the colours a day cell gets from its facts. They also cover the day and
 * to-do headings, the layout chosen for a panel size, sorting the day and to-do grids, and the
 * date under a calendar cell.
 */
#include "app/CalendarRules.h"
#include "data/DateTime.h"
#include "data/GridSort.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

int date(int y, int m, int d) {
    return encodeDate(y, m, d);
}

// The first argument is which of the four calendars holds the given date; the others take the
// months around it. A day missing from a month clips to that month's last day, and later months
// keep the clipped day. So 31 January 2024 gives 29 February, then 29 March and 29 April, not 31
// March.
TEST(CalendarRules, CalendarsShowConsecutiveMonthsKeepingTheDay) {
    EXPECT_EQ(
        alignedCalendarDates(0, date(2024, 1, 31)),
        (std::array<int, 4>{date(2024, 1, 31), date(2024, 2, 29), date(2024, 3, 29), date(2024, 4, 29)}));
    EXPECT_EQ(alignedCalendarDates(0, date(2023, 1, 31))[1], date(2023, 2, 28));
    // Here the date is in the fourth calendar, so the earlier ones count back. 31 March gives 29
    // February, and that clipped 29 carries on into January and December 2023.
    EXPECT_EQ(
        alignedCalendarDates(3, date(2024, 3, 31)),
        (std::array<int, 4>{date(2023, 12, 29), date(2024, 1, 29), date(2024, 2, 29), date(2024, 3, 31)}));
    EXPECT_EQ(
        alignedCalendarDates(1, date(2025, 1, 15)),
        (std::array<int, 4>{date(2024, 12, 15), date(2025, 1, 15), date(2025, 2, 15), date(2025, 3, 15)}));
    EXPECT_EQ(shiftMonths(date(2100, 3, 31), -1), date(2100, 2, 28)); // 2100 is no leap year
}

// Hides every task while reporting itself active, so a day with tasks must still get no colour
// through it.
class HideAll final : public TaskVisibility {
public:
    bool visible(const std::string&, const std::string&) const override { return false; }
    bool active() const override { return true; }
};

// One row per (day, Done) pair. Keys take sequence numbers from 101, so two tasks on the same day
// stay distinct, and every task gets the same time.
Table storeWith(std::initializer_list<std::pair<int, const char*>> rows) {
    Table t = newStoreTable();
    int seq = 101;
    for (const auto& [day, done] : rows) {
        const int r = t.appendRow();
        t.setCell(StoreCol::Key, r, makeStoreKey(day, seq++));
        t.setCell(StoreCol::Time, r, "9:00");
        t.setCell(StoreCol::Done, r, done);
    }
    return t;
}

TEST(CalendarRules, DayTaskColours) {
    const Table store = storeWith({{10, "Yes"}, {10, "No"}, {11, "Yes"}});
    OptionValues both;
    both.doneColor = both.notDoneColor = true;
    OptionValues doneOnly = both;
    doneOnly.notDoneColor = false;
    OptionValues neither;
    const AllTasksVisible all;
    // Per the cases, 2 is a day with an unfinished task while notDoneColor is on. 1 is a day
    // coloured as done: either all its tasks are done, or only the done colour is enabled. -1 is
    // no colour: a day without tasks, both colour options off, or every task hidden.
    struct Case {
        int day;
        const OptionValues& options;
        const TaskVisibility& filter;
        int colour;
    } cases[] = {
        {10, both, all, 2},  {10, doneOnly, all, 1}, {11, both, all, 1},
        {12, both, all, -1}, {10, neither, all, -1}, {10, both, HideAll(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayTaskColour(store, c.day, c.options, c.filter), c.colour) << c.day;
}

TEST(CalendarRules, DayCellColoursInTheirOrder) {
    OptionValues o;
    o.holidayColor = true;
    o.done = {1, 2};
    o.notDone = {3, 4};
    o.holiday = {5, 6};
    using R = CellColour::Role;
    // Stored entries carry their colour in the number; the other roles keep 0.
    const DayCellColours plain{{R::WindowText, 0}, {R::ButtonFace, 0}};
    const DayCellColours lime{{R::Stored, 0}, {R::Stored, 0x00FF00}};
    const DayCellColours highlight{{R::HighlightText, 0}, {R::Highlight, 0}};
    // The cases fix the precedence. A task colour beats the holiday colour, today beats both, and
    // selection counts only on the current calendar. A selected day elsewhere still shows its task
    // colour, and a selected today elsewhere stays lime.
    struct Case {
        DayCellFacts facts;
        DayCellColours colours;
    } cases[] = {
        {{}, plain},
        {{.holiday = true}, {{R::Stored, 5}, {R::Stored, 6}}},
        {{.holiday = true, .taskColour = 2}, {{R::Stored, 3}, {R::Stored, 4}}},
        {{.taskColour = 1}, {{R::Stored, 1}, {R::Stored, 2}}},
        {{.today = true, .holiday = true, .taskColour = 2}, lime},
        {{.today = true, .selected = true}, lime}, // selected, but on a calendar that is not current
        {{.today = true, .selected = true, .currentCalendar = true}, highlight},
        {{.selected = true, .taskColour = 1}, {{R::Stored, 1}, {R::Stored, 2}}},
    };
    for (const Case& c : cases) {
        // &c - cases is the case's index, so a failure names which row of the table it came from.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(dayCellColours(c.facts, o), c.colours);
    }
    // With the holiday colour option off, a holiday with no other facts falls back to the plain
    // colours.
    o.holidayColor = false;
    EXPECT_EQ(dayCellColours({.holiday = true}, o), plain);
}

TEST(CalendarRules, Headings) {
    const FormatSettings fs = FormatSettings::enUS();
    // Adding 0.5 to the date puts the clock at noon, as the time of day is the fraction of a date.
    const FixedClock clock(date(2026, 12, 11) + 0.5); // a Friday
    EXPECT_EQ(todoHeading(1), "To-do Tasks");
    EXPECT_EQ(todoHeading(3), "3 To-do Tasks");
    EXPECT_EQ(dayHeading(date(2026, 12, 11), 2, "", fs, clock).text, "2 tasks Fri 12/11/2026  Today");
    EXPECT_EQ(dayHeading(date(2026, 12, 12), 1, "", fs, clock).text, "Saturday 12/12/2026  Tomorrow");
    const DayHeading holiday = dayHeading(date(2026, 12, 25), 3, "Christmas Day", fs, clock);
    EXPECT_TRUE(holiday.holiday);
    EXPECT_EQ(holiday.text, "Christmas Day Fri 12/25/2026  14 days");
}

// With width and the last two arguments fixed, one step from 2 * 107 + 30 + 1 to 2 * 106 + 30 + 1
// in panel height is where the week-day header goes. The month labels stay until a height as small
// as 100.
TEST(CalendarRules, CalendarLayoutThresholds) {
    struct Case {
        int panelHeight;
        bool header, labels;
    } cases[] = {{2 * 107 + 30 + 1, true, true}, {2 * 106 + 30 + 1, false, true}, {2 * 50, false, false}};
    for (const Case& c : cases) {
        const CalendarLayout l = calendarLayout(600, c.panelHeight, 30, 200);
        EXPECT_EQ(l.weekDayHeader, c.header) << c.panelHeight;
        EXPECT_EQ(l.monthLabels, c.labels) << c.panelHeight;
    }
    // At 600 by 500 each calendar gets 296 by 234, with dayFontPoints 0 and lowered cells. At 100
    // by 80 navigation is hidden, the calendar height is 40 (half of 80) and the day font is
    // forced to 4 points.
    const CalendarLayout big = calendarLayout(600, 500, 30, 200);
    EXPECT_EQ(big.width, 296);
    EXPECT_EQ(big.height, 234);
    EXPECT_EQ(big.dayFontPoints, 0);
    EXPECT_TRUE(big.loweredCells);
    const CalendarLayout tiny = calendarLayout(100, 80, 30, 200);
    EXPECT_FALSE(tiny.navigationVisible);
    EXPECT_EQ(tiny.height, 40);
    EXPECT_EQ(tiny.dayFontPoints, 4);
}

TEST(CalendarRules, SortingTheDayGridByTime) {
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(date(2026, 12, 11) + 0.5);
    // Only rows 1 to 4 get data and only they are read back, so the sort is checked on the rows
    // from 1 up.
    Table day = newDayTable();
    day.setRowCount(5);
    const char* times[] = {"2:00 PM", "9:00 AM", "soon", "10:30 AM"};
    for (int i = 0; i < 4; ++i) {
        day.setCell(DayCol::Time, i + 1, times[i]);
        day.setCell(DayCol::What, i + 1, times[i]);
    }
    sortGridRows(day, DayCol::Time, true, true, fs, clock);
    // A time that does not read stands for now, after every time of day.
    EXPECT_EQ(day.cell(DayCol::What, 1), "9:00 AM");
    EXPECT_EQ(day.cell(DayCol::What, 2), "10:30 AM");
    EXPECT_EQ(day.cell(DayCol::What, 3), "2:00 PM");
    EXPECT_EQ(day.cell(DayCol::What, 4), "soon");
    // Sorting by What with the third argument false puts "soon" first, the reverse of its place in
    // the time order.
    sortGridRows(day, DayCol::What, false, true, fs, clock);
    EXPECT_EQ(day.cell(DayCol::What, 1), "soon");

    Table todo = newTodoTable();
    todo.setRowCount(4);
    const char* cats[][2] = {{"b", "2"}, {"a", "9"}, {"b", "10"}};
    for (int i = 0; i < 3; ++i) {
        todo.setCell(TodoCol::Category, i + 1, cats[i][0]);
        todo.setCell(TodoCol::What, i + 1, cats[i][1]);
    }
    // Category "a" comes first. The two "b" rows then order by What as numbers, so 2 precedes 10,
    // where text order would put 10 first.
    sortGridRows(todo, TodoCol::Category, true, false, fs, clock);
    // Equal categories are ordered by What, which reads as numbers.
    EXPECT_EQ(todo.cell(TodoCol::What, 1), "9");
    EXPECT_EQ(todo.cell(TodoCol::What, 2), "2");
    EXPECT_EQ(todo.cell(TodoCol::What, 3), "10");
}

// Per the cases, firstWeekDay 1 is Sunday and 2 is Monday, and row 0 is the first week row. When
// the month starts in the first column, that whole row belongs to the month before. Sunday-first
// February 2026 starts on a Sunday, so row 0 column 0 is 25 January and 1 February opens row 1.
// Monday-first, row 5 column 6 is 35 days after 1 February: 8 March.
TEST(CalendarRules, TheDateOfADayCellCountsTheNeighbouringMonths) {
    struct Case {
        const char* name;
        int year, month, firstWeekDay, row, column;
        int expected;
    };
    const Case cases[] = {
        // 1 February 2026 is a Sunday.
        {"the first in the first column: a week of January first", 2026, 2, 1, 0, 0, encodeDate(2026, 1, 25)},
        {"the first in the second row", 2026, 2, 1, 1, 0, encodeDate(2026, 2, 1)},
        {"Monday first: the first in the last column", 2026, 2, 2, 0, 6, encodeDate(2026, 2, 1)},
        {"the last cell is in March", 2026, 2, 2, 5, 6, encodeDate(2026, 3, 8)},
        // 1 June 2026 is a Monday.
        {"Sunday first", 2026, 6, 1, 0, 1, encodeDate(2026, 6, 1)},
        {"Monday first: a week of May first", 2026, 6, 2, 0, 0, encodeDate(2026, 5, 25)},
        {"a leap February", 2004, 2, 2, 4, 6, encodeDate(2004, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calendarCellDate(c.year, c.month, c.firstWeekDay, c.row, c.column), c.expected);
    }
}

} // namespace
} // namespace orvella
