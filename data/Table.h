#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// A table of text cells: columns by rows, row 0 is the header row and never holds data.
// Cells are byte strings; the empty string is an empty cell. Each row is one block of cells
// and the table a vector of rows, so inserting, removing or reordering rows moves row
// handles, never cells: an edit of one day in a store of a million rows moves a few
// megabytes of handles at most, and a sort moves no string.
// Copies share: a copy of a table shares its vector of rows and the rows themselves, so it
// costs no more than a pointer, and a table that is written to first takes its own vector
// (when it is shared) and its own row (when that is shared). A copy can therefore be handed
// to another thread that reads it while this one goes on changing the table. A reference to
// a cell is good until the table is next copied or changed in its rows.
class Table {
public:
    Table() = default;
    Table(int cols, int rows);
    // A copy shares the rows (not a snapshot's spare row list).
    Table(const Table& other) : cols_(other.cols_), rows_(other.rows_), widths_(other.widths_) {}
    Table& operator=(const Table& other) {
        if (this != &other)
            *this = Table(other);
        return *this;
    }
    Table(Table&&) noexcept = default;
    Table& operator=(Table&&) noexcept = default;
    ~Table() = default;

    int colCount() const { return cols_; }
    int rowCount() const { return rows_ ? static_cast<int>(rows_->size()) : 0; }

    // Resizing keeps the cells that stay inside the new size.
    void setSize(int cols, int rows);
    void setColCount(int cols) { setSize(cols, rowCount()); }
    void setRowCount(int rows);
    // Room for `rows` rows without moving the cells again.
    void reserveRows(int rows);

    const std::string& cell(int col, int row) const { return (*rows_)[index(col, row)][sz(col)]; }
    std::string& cell(int col, int row) { return ownRow(index(col, row))[sz(col)]; }
    void setCell(int col, int row, std::string_view text) { cell(col, row).assign(text); }

    int colWidth(int col) const { return widths_[static_cast<std::size_t>(col)]; }
    void setColWidth(int col, int width) { widths_[static_cast<std::size_t>(col)] = width; }

    bool isRowEmpty(int row) const;
    void clearRow(int row);

    // Row operations shift the following rows; `at` may equal rowCount() to append.
    void insertRows(int at, int count);
    void removeRows(int at, int count);
    void removeRow(int row) { removeRows(row, 1); }
    int appendRow();
    // Appends row `row` of `other` (same column count) shared with it, as a copy of the table
    // shares its rows: no cell is copied, and a change to the row in either table reaches only
    // that table.
    void appendRowOf(const Table& other, int row);

    // Moves row `from` to position `to` (both data rows), shifting the rows in between.
    void moveRow(int from, int to);

    // Keeps of the rows from `first` on only those listed, in the listed order: new row
    // first+i is old row first+order[i], and the table ends after the last listed row.
    void selectRows(int first, const std::vector<int>& order);

    // Reorders rows from `first` on like selectRows with every row listed, for an order that
    // keeps rows first..first+prefix-1 in their order (the other rows merged in among them):
    // rows only move towards the end, so this walks the table once from the back.
    void mergeRows(int first, int prefix, const std::vector<int>& order);

    // Replaces rows [first, first+count) with the rows of `block` (same column count).
    void replaceRows(int first, int count, std::vector<std::string>&& block);

    // The cells of rows [first, first+count), row-major, moved out of the table.
    std::vector<std::string> takeRows(int first, int count);

    bool operator==(const Table& other) const;

    // A copy for another thread to read while this table goes on changing: like any copy it
    // shares the rows, and it can also make, on that thread, the row list this table takes
    // at its next change (`prepareRowList`), so that change copies no row handles here.
    Table snapshot();
    // On the snapshot's thread: a row list of the snapshot's rows for the table it was taken
    // from; that table takes it at its first change after the snapshot, when it is ready.
    void prepareRowList();
    // On the snapshot's thread, when it is done: a prepared list not taken by then is let go
    // here, so that the table does not free it on its own thread later.
    void withdrawRowList();

private:
    // One row's cells, colCount() of them.
    using Row = std::shared_ptr<std::string[]>;
    using Rows = std::vector<Row>;

    static std::size_t sz(int n) { return static_cast<std::size_t>(n); }
    // The row of a cell, checked in debug builds.
    std::size_t index([[maybe_unused]] int col, int row) const {
        assert(col >= 0 && col < cols_ && row >= 0 && row < rowCount());
        return sz(row);
    }
    Row newRow() const { return std::make_shared<std::string[]>(sz(cols_)); }
    Row copyRow(const Row& row) const;
    // Whether nothing else holds `block`; when a copy that held it has let it go, that copy
    // is done reading it.
    template <class Block>
    static bool unshared(const std::shared_ptr<Block>& block) {
        if (block.use_count() != 1)
            return false;
        std::atomic_thread_fence(std::memory_order_acquire);
        return true;
    }
    // The vector of rows, this table's own; and a row, its own, to write to.
    Rows& own() {
        if (!rows_ || !unshared(rows_))
            unshare();
        return *rows_;
    }
    Row& ownRow(std::size_t r) {
        Row& row = own()[r];
        if (!unshared(row))
            row = copyRow(row);
        return row;
    }
    void unshare();

    // A row list made on a snapshot's thread for the table it was taken from.
    struct SpareRows {
        enum State { Preparing, Ready, Taken, Withdrawn };
        std::atomic<int> state{Preparing};
        const Rows* of = nullptr; // the list it is a copy of
        std::shared_ptr<Rows> rows;
    };

    int cols_ = 0;
    std::shared_ptr<Rows> rows_;
    std::vector<int> widths_;
    std::shared_ptr<SpareRows> spare_;
};

// The pixel width a new column gets, as the grid component designs it.
inline constexpr int kDefaultColWidth = 64;

} // namespace orvella
