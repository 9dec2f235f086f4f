/*
 * Builds store and to-do tables for tests from rows of plain cells, and reads tables back into
 * rows so tests can compare them. Data rows start at row 1; row 0 is left as newStoreTable or
 * newTodoTable made it.
 */
#include "tests/support/StoreBuilder.h"

#include "data/TaskStore.h"

namespace orvella::test {

namespace {

// Rows are written downward from firstRow, and a row is appended only once the table runs out.
// Cells past the table's columns are dropped, and columns past the row's length keep their old
// values.
void fill(Table& table, const std::vector<StoreRowCells>& rows, int firstRow) {
    int r = firstRow;
    for (const StoreRowCells& row : rows) {
        if (r >= table.rowCount())
            table.appendRow();
        for (int c = 0; c < table.colCount() && c < static_cast<int>(row.size()); ++c)
            table.setCell(c, r, row[static_cast<std::size_t>(c)]);
        ++r;
    }
}

} // namespace

Table storeWith(const std::vector<StoreRowCells>& rows) {
    Table store = newStoreTable();
    fill(store, rows, 1);
    return store;
}

Table todoWith(const std::vector<StoreRowCells>& rows) {
    Table todo = newTodoTable();
    fill(todo, rows, 1);
    return todo;
}

Table storeOfTasks(const std::vector<DayTask>& tasks) {
    Table store = newStoreTable();
    // Sequence numbers count up from 101 whatever the dates are. For example, tasks on D, D and
    // D+1 get keys from makeStoreKey(D,101), (D,102) and (D+1,103).
    int seq = 101;
    for (const DayTask& task : tasks) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, makeStoreKey(task.date, seq++));
        store.setCell(StoreCol::Time, r, task.time);
        store.setCell(StoreCol::Category, r, task.category);
        store.setCell(StoreCol::What, r, task.what);
        store.setCell(StoreCol::Done, r, task.done);
        store.setCell(StoreCol::Alarm, r, task.alarm);
    }
    return store;
}

// Row 0 is skipped and every column is copied, so a table of 3 rows gives 2 vectors, each
// colCount() cells long.
std::vector<StoreRowCells> rowsOf(const Table& table) {
    std::vector<StoreRowCells> rows;
    for (int r = 1; r < table.rowCount(); ++r) {
        StoreRowCells row;
        for (int c = 0; c < table.colCount(); ++c)
            row.push_back(table.cell(c, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace orvella::test
