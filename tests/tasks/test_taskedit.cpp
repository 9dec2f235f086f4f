/*
 * Unit tests of the task-editing and completed-list helpers, which work on plain Table grids with
 * no window involved. They cover yearly date series, filing to-do and day rows, cloning,
 * character-based prefixes, counting repeats, removing grid rows, the delete questions, and adding
 * and clearing completion records. The helpers day and storeOf build expected dates and store
 * tables. Each test makes its own fresh table, so no state passes between tests. Row 0 of every
 * table is the header, so task rows start at 1.
 */
#include "data/DateTime.h"
#include "data/TaskStore.h"
#include "tasks/CompletedList.h"
#include "tasks/TaskFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

// Wraps encodeDate so that expected serial dates read as year, month, day.
int day(int y, int m, int d) {
    return encodeDate(y, m, d);
}

// Appends one row per inner vector and writes its cells from column 0 onward. The cells must
// therefore follow the store's column order: key, time, category, what, done, alarm. A shorter
// vector leaves the remaining columns as newStoreTable made them.
Table storeOf(const std::vector<std::vector<std::string>>& rows) {
    Table t = newStoreTable();
    for (const auto& cells : rows) {
        const int r = t.appendRow();
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            t.setCell(c, r, cells[static_cast<std::size_t>(c)]);
    }
    return t;
}

// The expected list has one date per year from 2005 to 2014, ten in all, and leaves out the start
// date itself. Each entry is 29 February in the leap years 2008 and 2012 and 28 February
// otherwise. The second check shows that an ordinary date keeps its day and month: the tenth entry
// for 12 May 2003 is 12 May 2013.
TEST(TaskEdit, TenYearlyDatesFromTheTwentyNinthOfFebruaryFallBackInCommonYears) {
    std::vector<int> expected;
    for (int y = 2005; y <= 2014; ++y)
        expected.push_back(isLeapYear(y) ? day(y, 2, 29) : day(y, 2, 28));
    EXPECT_EQ(tenYearlyDates(day(2004, 2, 29)), expected);
    EXPECT_EQ(tenYearlyDates(day(2003, 5, 12)).back(), day(2013, 5, 12));
}

// Filing returns the row it used. A blank category still counts as a held task, so the second
// filing goes to row 2 instead of overwriting row 1. The header row 0 and row 3, beyond the two
// filed tasks, hold none.
TEST(TaskEdit, AToDoWithAnEmptyCategoryHoldsATaskAndIsNotOverwritten) {
    Table todo = newTodoTable();
    EXPECT_EQ(fileTodoTask(todo, {"", "", "call Anna", "No", "No"}), 1);
    EXPECT_TRUE(rowHoldsTask(todo, 1, false));
    EXPECT_EQ(fileTodoTask(todo, {"", "Home", "water plants", "No", "No"}), 2);
    EXPECT_EQ(todo.cell(TodoCol::What, 1), "call Anna");
    EXPECT_EQ(todo.cell(TodoCol::Category, 2), "Home");
    EXPECT_FALSE(rowHoldsTask(todo, 0, false));
    EXPECT_FALSE(rowHoldsTask(todo, 3, false));
}

// The copy of row 2 lands at row 3, giving the header plus three rows, and every column matches
// the source row. Row 1 is left untouched.
TEST(TaskEdit, CloningCopiesTheRowAboveItself) {
    Table day = newDayTable();
    fileDayTask(day, {"9:00 AM", "Work", "first", "No", "Yes"});
    fileDayTask(day, {"10:00 AM", "Home", "second", "Yes", "No"});
    cloneRow(day, 2);
    ASSERT_EQ(day.rowCount(), 4);
    for (int c = 0; c < DayCol::Count; ++c)
        EXPECT_EQ(day.cell(c, 2), day.cell(c, 3));
    EXPECT_EQ(day.cell(DayCol::What, 1), "first");
}

// The length counts characters. Each character of the first string takes two bytes, so its
// two-character prefix is four bytes long. In the single-byte string two characters are two bytes.
// A limit longer than the text returns the whole text.
TEST(TaskEdit, PrefixesCountCharactersNotBytes) {
    EXPECT_EQ(cellPrefix("\xc3\xa4\xc3\xb6\xc3\xbc", 2), "\xc3\xa4\xc3\xb6");
    EXPECT_EQ(cellPrefix("\xe4\xf6\xfc", 2), "\xe4\xf6"); // Windows-1252
    EXPECT_EQ(cellPrefix("short", 50), "short");
}

// Only rows dated after d count, and category, what and done must match exactly, with case
// mattering. Traced: d-1 is earlier and d is the task itself, so neither counts. d+1 counts
// although its time and alarm differ. d+2 (done), d+3 (category case) and d+4 (what case) differ.
// d+7 counts. That gives 2.
TEST(Deletion, RepeatsAreLaterRowsWithTheSameCategoryWhatAndDone) {
    const int d = 1000;
    const Table store = storeOf({
        {makeStoreKey(d - 1, 101), "9:00 AM", "Work", "gym", "No", "No"},  // earlier: never
        {makeStoreKey(d, 101), "9:00 AM", "Work", "gym", "No", "No"},      // the task itself
        {makeStoreKey(d + 1, 101), "7:00 AM", "Work", "gym", "No", "Yes"}, // time, alarm ignored
        {makeStoreKey(d + 2, 101), "9:00 AM", "Work", "gym", "Yes", "No"}, // done differs
        {makeStoreKey(d + 3, 101), "9:00 AM", "work", "gym", "No", "No"},  // case differs
        {makeStoreKey(d + 4, 101), "9:00 AM", "Work", "Gym", "No", "No"},
        {makeStoreKey(d + 7, 101), "9:00 AM", "Work", "gym", "No", "No"},
    });
    // The count over the whole store, with which the task book's indexed count is compared.
    EXPECT_EQ(countRepeats(store, d, "Work", "gym", "No"), 2);
}

// In the traced cases the grid keeps one data row. Removing the only task leaves an empty row 1.
// With two tasks, removing row 1 moves task2 up, and removing row 2 leaves task1. All three cases
// end with two rows.
TEST(Deletion, TheLastRowOfAGridIsEmptiedAndKept) {
    struct Case {
        int rows;
        int remove;
        int rowsAfter;
        std::string firstWhat;
    };
    for (const Case& c : {Case{1, 1, 2, ""}, Case{2, 1, 2, "task2"}, Case{2, 2, 2, "task1"}}) {
        Table day = newDayTable();
        for (int i = 1; i <= c.rows; ++i)
            fileDayTask(day, {"9:00 AM", "", "task" + std::to_string(i), "No", "No"});
        removeGridRow(day, c.remove);
        EXPECT_EQ(day.rowCount(), c.rowsAfter);
        EXPECT_EQ(day.cell(DayCol::What, 1), c.firstWhat);
    }
}

// The subject is cut to its first 50 characters, so 60 x's become 50. " ... " follows it even when
// nothing was cut, as with the short name.
TEST(Deletion, Questions) {
    EXPECT_EQ(deleteQuestion("Dentist"), "Really delete \"Dentist ... \"?");
    EXPECT_EQ(deleteQuestion(std::string(60, 'x')), "Really delete \"" + std::string(50, 'x') + " ... \"?");
    EXPECT_EQ(repeatQuestion(3),
              "This event appears to be repeated 3 times in the future.  Delete all repeats?");
}

// Each record goes in at row 1 and pushes older ones down. The first call fills the single empty
// row, so the count stays 2, and the second call adds a row, giving 3. The time fraction 0.625 of
// a day is 15:00, shown in US format beginning with "3:00". The date serial is shown as m/d/yyyy.
TEST(CompletedList, RecordsGoOnTopNewestFirst) {
    const FormatSettings fs = FormatSettings::enUS();
    Table list = newCompletedTable();
    addCompletionRecord(list, {double(day(2003, 5, 12)), 0.625, "Work", "Mon 5/12/2003", "first", "done"},
                        fs);
    ASSERT_EQ(list.rowCount(), 2);
    addCompletionRecord(list, {double(day(2003, 5, 13)), 0.5, "Home", "To-do task", "second", ""}, fs);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(CompCol::What, 1), "second");
    EXPECT_EQ(list.cell(CompCol::What, 2), "first");
    EXPECT_EQ(list.cell(CompCol::CompDate, 2), "5/12/2003");
    EXPECT_EQ(list.cell(CompCol::OrigDate, 2), "Mon 5/12/2003");
    EXPECT_EQ(list.cell(CompCol::CompNotes, 2), "done");
    EXPECT_EQ(list.cell(CompCol::Time, 2).substr(0, 4), "3:00");
    EXPECT_EQ(list.cell(CompCol::CompDate, 0), "Comp Date");
    EXPECT_EQ(list.cell(CompCol::CompNotes, 0), "Comp Notes");
}

// Run from both an empty list and a list of three records. Either way, clearing leaves the header
// text and exactly one empty data row.
TEST(CompletedList, ClearingLeavesTheHeaderAndOneEmptyRow) {
    for (int records : {0, 3}) {
        Table list = newCompletedTable();
        for (int i = 0; i < records; ++i)
            addCompletionRecord(list, {1.0, 0.5, "", "", "x", ""}, FormatSettings::enUS());
        clearCompletedList(list);
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.isRowEmpty(1));
        EXPECT_EQ(list.cell(CompCol::What, 0), "What");
    }
}

} // namespace
} // namespace orvella
