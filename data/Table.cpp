/*
 * A copy-on-write table: every write goes through own(), which gives this table its own vector of
 * row handles, and ownRow(), which also copies a row another holder shares, so copies keep what
 * they saw. Row edits move shared_ptr handles, not strings. snapshot() gives the copy a SpareRows
 * record, which the copy's thread fills with prepareRowList for the next unshare() to adopt or
 * drops with withdrawRowList. An atomic exchange from Ready lets only one of the two take it.
 */
#include "data/Table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvella {

Table::Table(int cols, int rows) {
    setSize(cols, rows);
}

Table::Row Table::copyRow(const Row& row) const {
    Row copy = newRow();
    std::copy(row.get(), row.get() + cols_, copy.get());
    return copy;
}

void Table::unshare() {
    // A row list made ready by a snapshot's thread is this list's copy: taken, it costs nothing.
    const std::shared_ptr<SpareRows> spare = std::move(spare_);
    int ready = SpareRows::Ready;
    // The spare list is adopted only when it copies the very list this table still holds and the
    // exchange from Ready to Taken succeeds. While the state is Preparing or Withdrawn the
    // exchange fails and the vector is copied below.
    if (rows_ && spare && spare->of == rows_.get() &&
        spare->state.compare_exchange_strong(ready, SpareRows::Taken, std::memory_order_acq_rel)) {
        rows_ = std::move(spare->rows);
        return;
    }
    // A copied vector still shares every row handle; a row itself is copied only when it is
    // written.
    rows_ = rows_ ? std::make_shared<Rows>(*rows_) : std::make_shared<Rows>();
}

Table Table::snapshot() {
    Table copy = *this;
    if (rows_) {
        // A new record each time replaces any earlier one here, so only the latest snapshot's list
        // can be adopted.
        spare_ = std::make_shared<SpareRows>();
        spare_->of = rows_.get();
        copy.spare_ = spare_;
    }
    return copy;
}

void Table::prepareRowList() {
    // Not wanted any more when the table took a list of its own already.
    if (!spare_ || !rows_ || spare_.use_count() == 1)
        return;
    // The handles are copied before Ready is stored with release, so the acquire exchange in
    // unshare sees the full vector.
    spare_->rows = std::make_shared<Rows>(*rows_);
    spare_->state.store(SpareRows::Ready, std::memory_order_release);
}

void Table::withdrawRowList() {
    const std::shared_ptr<SpareRows> spare = std::move(spare_);
    int ready = SpareRows::Ready;
    // Once the table has taken the list the state is Taken, so the exchange fails and the rows
    // stay with the table.
    if (spare && spare->state.compare_exchange_strong(ready, SpareRows::Withdrawn, std::memory_order_acq_rel))
        spare->rows.reset();
}

bool Table::operator==(const Table& other) const {
    if (cols_ != other.cols_ || rowCount() != other.rowCount() || widths_ != other.widths_)
        return false;
    for (int r = 0; r < rowCount(); ++r) {
        const Row& mine = (*rows_)[sz(r)];
        const Row& theirs = (*other.rows_)[sz(r)];
        // A row shared by both tables is equal by pointer, with no cell read.
        if (mine != theirs && !std::equal(mine.get(), mine.get() + cols_, theirs.get()))
            return false;
    }
    return true;
}

void Table::setSize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols != cols_) {
        const int keepCols = std::min(cols, cols_);
        cols_ = cols;
        Rows& all = own();
        // Rows that go are not rebuilt first.
        if (sz(rows) < all.size())
            all.resize(sz(rows));
        // Every row gets a block of the new width: shrinking 3 columns to 2 keeps cells 0 and 1,
        // and growing adds empty cells. A row held only here has its strings moved; a shared row
        // is copied, so its other holder keeps them.
        for (Row& row : all) {
            Row resized = newRow();
            if (unshared(row))
                std::move(row.get(), row.get() + keepCols, resized.get());
            else
                std::copy(row.get(), row.get() + keepCols, resized.get());
            row = std::move(resized);
        }
        // Existing widths stay, and each added column gets kDefaultColWidth.
        widths_.resize(sz(cols), kDefaultColWidth);
    }
    setRowCount(rows);
}

void Table::setRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows == rowCount() && rows_)
        return;
    Rows& all = own();
    if (sz(rows) <= all.size()) {
        all.resize(sz(rows));
        return;
    }
    all.reserve(sz(rows));
    while (all.size() < sz(rows))
        all.push_back(newRow());
}

void Table::reserveRows(int rows) {
    own().reserve(sz(std::max(rows, 0)));
}

bool Table::isRowEmpty(int row) const {
    for (int c = 0; c < cols_; ++c)
        if (!cell(c, row).empty())
            return false;
    return true;
}

void Table::clearRow(int row) {
    if (isRowEmpty(row))
        return;
    Row& cells = ownRow(sz(row));
    for (int c = 0; c < cols_; ++c)
        cells[sz(c)].clear();
}

void Table::insertRows(int at, int count) {
    if (count <= 0)
        return;
    at = std::clamp(at, 0, rowCount());
    Rows fresh;
    fresh.reserve(sz(count));
    for (int i = 0; i < count; ++i)
        fresh.push_back(newRow());
    Rows& all = own();
    all.insert(all.begin() + at, std::make_move_iterator(fresh.begin()),
               std::make_move_iterator(fresh.end()));
}

void Table::removeRows(int at, int count) {
    if (at < 0 || count <= 0 || at >= rowCount())
        return;
    // The count is clipped to the end: removeRows(5, 10) on 8 rows removes rows 5, 6 and 7.
    count = std::min(count, rowCount() - at);
    Rows& all = own();
    all.erase(all.begin() + at, all.begin() + at + count);
}

int Table::appendRow() {
    own().push_back(newRow());
    return rowCount() - 1;
}

void Table::appendRowOf(const Table& other, int row) {
    assert(other.cols_ == cols_);
    own().push_back((*other.rows_)[other.index(0, row)]);
}

void Table::moveRow(int from, int to) {
    const int rows = rowCount();
    if (from == to || from < 0 || to < 0 || from >= rows || to >= rows)
        return;
    Rows& all = own();
    // Example: moveRow(1, 3) rotates [1, 4) around 2, which moves rows 2 and 3 up one and puts old
    // row 1 in place 3.
    if (from < to)
        std::rotate(all.begin() + from, all.begin() + from + 1, all.begin() + to + 1);
    else
        std::rotate(all.begin() + to, all.begin() + from, all.begin() + from + 1);
}

void Table::selectRows(int first, const std::vector<int>& order) {
    // Only row handles move; the cells stay where they are.
    Rows& all = own();
    Rows picked;
    picked.reserve(order.size());
    for (const int old : order) {
        Row& row = all[sz(first + old)];
        // A row listed twice comes the second time as an empty row, as a moved-out row would.
        picked.push_back(row ? std::move(row) : newRow());
    }
    all.resize(sz(first));
    std::move(picked.begin(), picked.end(), std::back_inserter(all));
}

void Table::mergeRows(int first, int prefix, const std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    Rows& all = own();
    // The rows merged in are taken out first; the others move down into their places.
    Rows taken;
    taken.reserve(sz(std::max(n - prefix, 0)));
    for (int r = prefix; r < n; ++r)
        taken.push_back(std::move(all[sz(first + r)]));
    // The walk must go from the back: a prefix row only moves to a place at or after its own, so
    // each source is read before its place is written. Example: with prefix 2 and order {0, 2, 1},
    // taken holds old row 2, place 2 gets old row 1, place 1 gets old row 2, and place 0 stays.
    for (int w = n - 1; w >= 0; --w) {
        const int from = order[sz(w)];
        if (from == w && from < prefix)
            continue;
        all[sz(first + w)] =
            from < prefix ? std::move(all[sz(first + from)]) : std::move(taken[sz(from - prefix)]);
    }
}

void Table::replaceRows(int first, int count, std::vector<std::string>&& block) {
    // The block holds whole rows of cols_ strings: 3 columns and 6 strings give 2 new rows, and
    // with no columns nothing is written.
    const int newRows = cols_ == 0 ? 0 : static_cast<int>(block.size() / sz(cols_));
    const int common = std::min(count, newRows);
    auto from = block.begin();
    Rows& all = own();
    // A row that is written whole needs no copy of what it held.
    for (int r = 0; r < common; ++r) {
        Row& row = all[sz(first + r)];
        if (!unshared(row))
            row = newRow();
        for (int c = 0; c < cols_; ++c)
            row[sz(c)] = std::move(*from++);
    }
    // Leftover block rows are inserted after the overwritten ones, and leftover old rows are
    // erased: count 3 with 1 new row erases first+1 and first+2.
    if (newRows > count) {
        Rows fresh;
        fresh.reserve(sz(newRows - common));
        for (int r = common; r < newRows; ++r) {
            Row row = newRow();
            for (int c = 0; c < cols_; ++c)
                row[sz(c)] = std::move(*from++);
            fresh.push_back(std::move(row));
        }
        all.insert(all.begin() + first + common, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    } else if (newRows < count) {
        all.erase(all.begin() + first + common, all.begin() + first + count);
    }
}

std::vector<std::string> Table::takeRows(int first, int count) {
    std::vector<std::string> out;
    out.reserve(sz(count) * sz(cols_));
    Rows& all = own();
    for (int r = first; r < first + count; ++r) {
        Row& row = all[sz(r)];
        // The strings of a row held only here are moved; a shared row's strings are copied.
        const bool mine = unshared(row);
        for (int c = 0; c < cols_; ++c)
            out.push_back(mine ? std::move(row[sz(c)]) : row[sz(c)]);
        if (!mine) // emptied, as cells moved out of a row of its own would be
            row = newRow();
    }
    return out;
}

} // namespace orvella
