/*
 * Keeps the completed-task list as a table whose row 0 holds the six headings and whose newest
 * record sits in row 1. An empty list is the header plus one empty row: adding a record fills that
 * row, and removing the last record leaves it. Also counts a deleted task's future repeats and
 * words the delete questions.
 */
#include "tasks/CompletedList.h"

#include "data/DateFormat.h"
#include "data/TaskStore.h"
#include "tasks/TaskFields.h"

#include <array>

namespace orvella {

namespace {

constexpr std::array<const char*, CompCol::Count> kHeadings{"Comp Date", "Time", "Category",
                                                            "Orig Date", "What", "Comp Notes"};

bool isRepeat(const Table& store, int row, int date, std::string_view category, std::string_view what,
              std::string_view done) {
    // A repeat lies strictly after `date` and matches all three texts exactly, so a row on `date`
    // itself never counts.
    return parseStoreKey(store.cell(StoreCol::Key, row)).date > date &&
           store.cell(StoreCol::Category, row) == category && store.cell(StoreCol::What, row) == what &&
           store.cell(StoreCol::Done, row) == done;
}

} // namespace

void normaliseCompletedTable(Table& list) {
    // At least two rows keep the header and one data row, and row 0 is overwritten with the
    // headings whatever the file held there.
    list.setSize(CompCol::Count, std::max(list.rowCount(), 2));
    for (int c = 0; c < CompCol::Count; ++c)
        list.setCell(c, 0, kHeadings[static_cast<std::size_t>(c)]);
}

Table newCompletedTable() {
    Table list(CompCol::Count, 2);
    normaliseCompletedTable(list);
    return list;
}

void addCompletionRecord(Table& list, const CompletionRecord& record, const FormatSettings& fs) {
    // A short list gains its data row. An occupied row 1 is pushed down so the record goes on top,
    // while an empty row 1 is filled in place.
    if (list.rowCount() < 2)
        list.setRowCount(2);
    else if (!list.isRowEmpty(1))
        list.insertRows(1, 1);
    list.setCell(CompCol::CompDate, 1, formatDateTime("ddddd", record.completed, fs));
    list.setCell(CompCol::Time, 1, formatDateTime("tt", record.time, fs));
    list.setCell(CompCol::Category, 1, record.category);
    list.setCell(CompCol::OrigDate, 1, record.origin);
    list.setCell(CompCol::What, 1, record.what);
    list.setCell(CompCol::CompNotes, 1, record.notes);
}

void clearCompletedList(Table& list) {
    // Cutting to two rows keeps the header and row 1; clearing row 1 removes any record left
    // there.
    list.setRowCount(2);
    list.clearRow(1);
}

void removeGridRow(Table& grid, int row) {
    // Row 0 is the header, so it and out-of-range rows are ignored.
    if (row <= 0 || row >= grid.rowCount())
        return;
    // With only the header and one data row, as at rowCount 2, row 1 is emptied rather than
    // removed.
    if (grid.rowCount() < 3)
        grid.clearRow(1);
    else
        grid.removeRow(row);
}

int countRepeats(const Table& store, int date, std::string_view category, std::string_view what,
                 std::string_view done) {
    int count = 0;
    for (int r = 1; r < store.rowCount(); ++r)
        count += isRepeat(store, r, date, category, what, done) ? 1 : 0;
    return count;
}

std::string deleteQuestion(std::string_view what) {
    return "Really delete \"" + cellPrefix(what, 50) + " ... \"?";
}

std::string repeatQuestion(int count) {
    return "This event appears to be repeated " + std::to_string(count) +
           " times in the future.  Delete all repeats?";
}

} // namespace orvella
