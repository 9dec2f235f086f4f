/*
 * Checks that sortGridRows puts the data rows of a day table in exactly the order a stable sort
 * driven by the pairwise cell comparisons gives. It does so for each column, in both directions,
 * and with column 0 read both as a time and as text. It also checks that a heading index outside
 * the grid leaves the table unchanged. Each row is named by its Alarm cell, so an order is
 * compared as a list of those names.
 */
#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/GridSort.h"
#include "data/TaskStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace orvella {
namespace {

// The order a heading sort must give, from the two cell comparisons one pair at a time.
std::vector<std::string> expectedOrder(const Table& grid, int column, bool ascending, bool timeColumnIsTime,
                                       const FormatSettings& fs, const Clock& clock) {
    // Row 0 is the heading and stays put, so the indices run from 1 to rowCount() - 1; with 13
    // rows that is 1 to 12.
    std::vector<int> rows(static_cast<std::size_t>(grid.rowCount() - 1));
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        // Only the chosen column and the ones after it take part; columns before it are never
        // compared.
        for (int c = column; c < grid.colCount(); ++c) {
            // Column 0 is read as a time only when timeColumnIsTime; every other cell goes through
            // compareCellsByLook.
            const int cmp = c == 0 && timeColumnIsTime
                                ? compareTimeCells(grid.cell(c, a), grid.cell(c, b), fs, clock)
                                : compareCellsByLook(grid.cell(c, a), grid.cell(c, b), fs, clock);
            // Descending flips the test instead of reversing the result, so rows that compare
            // equal keep their first order in both directions.
            if (cmp != 0)
                return ascending ? cmp < 0 : cmp > 0;
        }
        return false;
    });
    std::vector<std::string> ids;
    for (const int r : rows)
        ids.push_back(grid.cell(DayCol::Alarm, r));
    return ids;
}

std::vector<std::string> idsOf(const Table& grid) {
    std::vector<std::string> ids;
    for (int r = 1; r < grid.rowCount(); ++r)
        ids.push_back(grid.cell(DayCol::Alarm, r));
    return ids;
}

TEST(GridSort, EachCellReadOnceGivesTheOrderOfThePairwiseComparisons) {
    // Times, empty times and times that do not read; numbers, dates and text in one column,
    // ties broken by the columns after.
    const FormatSettings fs = FormatSettings::enUS();
    // A fixed clock, so any comparison that reads the current time gives the same answer on every
    // run.
    const FixedClock clock(encodeDate(2026, 12, 11) + 0.5);
    // Values repeat ("9:00 AM", "2:00 PM", "10", "plan" and "Plan"), so many comparisons tie and
    // fall through to later columns.
    const char* rows[][4] = {
        {"2:00 PM", "Work", "10", "No"},      {"9:00 AM", "Home", "9", "Yes"},
        {"soon", "Work", "12/1/2026", "No"},  {"", "Garden", "plan", "No"},
        {"10:30 AM", "Work", "2.5", "Yes"},   {"9:00 AM", "", "11/30/2026", "No"},
        {"11:59 PM", "Home", "plan", "No"},   {"", "Home", "Plan", "Yes"},
        {"12:00 AM", "Work", "10", "No"},     {"2:00 PM", "Work", "0", "Yes"},
        {"later", "Garden", "3:00 PM", "No"}, {"1:00 PM", "Car", "", "No"},
    };
    Table day = newDayTable();
    // One extra row for the heading.
    day.setRowCount(1 + static_cast<int>(std::size(rows)));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        for (int c = 0; c < 4; ++c)
            day.setCell(c, i + 1, rows[i][c]);
        day.setCell(DayCol::Alarm, i + 1, "row" + std::to_string(i)); // names the row, and ties last
    }
    for (int column = 0; column < DayCol::Count; ++column)
        for (const bool ascending : {true, false})
            for (const bool timeColumnIsTime : {true, false}) {
                SCOPED_TRACE("column " + std::to_string(column) + (ascending ? " ascending" : " descending") +
                             (timeColumnIsTime ? ", time column" : ", time as text"));
                // The sort works on a copy, so day stays unsorted as the input for expectedOrder.
                Table sorted = day;
                sortGridRows(sorted, column, ascending, timeColumnIsTime, fs, clock);
                EXPECT_EQ(idsOf(sorted), expectedOrder(day, column, ascending, timeColumnIsTime, fs, clock));
            }
}

TEST(GridSort, AHeadingOutsideTheGridChangesNothing) {
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(encodeDate(2026, 12, 11));
    Table day = newDayTable();
    day.setRowCount(4);
    for (int r = 1; r < 4; ++r)
        day.setCell(DayCol::Alarm, r, std::to_string(4 - r));
    // -1 is below the first column, and DayCol::Count and 99 lie past the last.
    for (const int column : {-1, static_cast<int>(DayCol::Count), 99}) {
        SCOPED_TRACE(column);
        Table sorted = day;
        sortGridRows(sorted, column, true, true, fs, clock);
        EXPECT_EQ(sorted, day);
    }
}

} // namespace
} // namespace orvella
