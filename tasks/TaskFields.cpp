/*
 * Reads and writes single tasks in the day grid and the to-do grid, as used by the edit dialogs.
 * Row 0 of each grid is its heading, so only rows from 1 up hold tasks. The file also derives the
 * yearly repeat dates, copies a row in place, builds the day texts a completion record and the
 * edit dialog show, and cuts cell text without splitting a UTF-8 character.
 */
#include "tasks/TaskFields.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/TaskStore.h"
#include "data/TextEncoding.h"
#include "data/Utility.h"
#include "tasks/Recurrence.h"

namespace orvella {

bool rowHoldsTask(const Table& grid, int row, bool dayGrid) {
    // Row 0 is the heading row and is never a task; rows past the end hold none either.
    if (row <= 0 || row >= grid.rowCount())
        return false;
    const int what = dayGrid ? int{DayCol::What} : int{TodoCol::What};
    const int category = dayGrid ? int{DayCol::Category} : int{TodoCol::Category};
    return !grid.cell(what, row).empty() || !grid.cell(category, row).empty();
}

TaskFields dayRowTask(const Table& day, int row) {
    return {day.cell(DayCol::Time, row), day.cell(DayCol::Category, row), day.cell(DayCol::What, row),
            day.cell(DayCol::Done, row), day.cell(DayCol::Alarm, row)};
}

TaskFields todoRowTask(const Table& todo, int row) {
    // A to-do row has no Time or Alarm cell, so the task gets an empty Time and Alarm "No".
    return {std::string(), todo.cell(TodoCol::Category, row), todo.cell(TodoCol::What, row),
            todo.cell(TodoCol::Done, row), "No"};
}

void updateDayRow(Table& day, int row, const TaskFields& task) {
    day.setCell(DayCol::Time, row, task.time);
    day.setCell(DayCol::Category, row, task.category);
    day.setCell(DayCol::What, row, task.what);
    day.setCell(DayCol::Done, row, task.done);
    day.setCell(DayCol::Alarm, row, task.alarm);
}

void updateTodoRow(Table& todo, int row, const TaskFields& task) {
    todo.setCell(TodoCol::Category, row, task.category);
    todo.setCell(TodoCol::What, row, task.what);
    todo.setCell(TodoCol::Done, row, task.done);
}

int fileDayTask(Table& day, const TaskFields& task) {
    // The row `firstFreeRow` picks is overwritten with all five fields.
    const int row = firstFreeRow(day);
    updateDayRow(day, row, task);
    return row;
}

int fileTodoTask(Table& todo, const TaskFields& task) {
    const int row = firstFreeRow(todo);
    updateTodoRow(todo, row, task);
    return row;
}

std::vector<int> tenYearlyDates(int date) {
    int year = 0, month = 0, day = 0;
    decodeDate(date, year, month, day);
    std::vector<int> dates;
    // For a date in 2024 this yields ten dates, in 2025 through 2034, each placed in its year by
    // `dateInYear`.
    for (int n = 1; n <= 10; ++n)
        dates.push_back(dateInYear(date, year + n));
    return dates;
}

void cloneRow(Table& grid, int row) {
    // The inserted empty row takes index `row` and the source moves to `row + 1`, so each cell is
    // copied up from the row below. Cloning row 3 leaves two equal rows, 3 and 4.
    grid.insertRows(row, 1);
    for (int c = 0; c < grid.colCount(); ++c)
        grid.setCell(c, row, grid.cell(c, row + 1));
}

std::string originDayText(int date, const FormatSettings& fs) {
    return formatDateTime("ddd ddddd", date, fs);
}

std::string editDayHeading(int date, const FormatSettings& fs, const Clock& clock) {
    return originDayText(date, fs) + " " + relativeDateText(date, clock);
}

std::string cellPrefix(std::string_view text, std::size_t count) {
    // Text that is not valid UTF-8 is cut by bytes.
    if (!isValidUtf8(text))
        return std::string(text.substr(0, count)); // one byte per character
    std::size_t end = 0;
    for (std::size_t chars = 0; end < text.size() && chars < count; ++chars) {
        ++end;
        // Skips continuation bytes (10xxxxxx), so a character's bytes stay together. For "aéb"
        // with count 2 this ends after the two bytes of "é" and returns "aé".
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return std::string(text.substr(0, end));
}

} // namespace orvella
