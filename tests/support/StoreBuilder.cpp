#include "tests/support/StoreBuilder.h"

#include "data/TaskStore.h"

namespace orvella::test {

namespace {

void fill(Table& table, std::initializer_list<StoreRowCells> rows, int firstRow) {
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

Table storeWith(std::initializer_list<StoreRowCells> rows) {
    Table store = newStoreTable();
    fill(store, rows, 1);
    return store;
}

Table todoWith(std::initializer_list<StoreRowCells> rows) {
    Table todo = newTodoTable();
    fill(todo, rows, 1);
    return todo;
}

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
