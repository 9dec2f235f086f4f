#include "data/Table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvella {

Table::Table(int cols, int rows) {
    setSize(cols, rows);
}

Table::Table(const Table& other) : cols_(other.cols_), widths_(other.widths_) {
    rows_.reserve(other.rows_.size());
    for (const Row& row : other.rows_) {
        Row copy = newRow();
        std::copy(row.get(), row.get() + cols_, copy.get());
        rows_.push_back(std::move(copy));
    }
}

Table& Table::operator=(const Table& other) {
    if (this != &other)
        *this = Table(other);
    return *this;
}

bool Table::operator==(const Table& other) const {
    if (cols_ != other.cols_ || rows_.size() != other.rows_.size() || widths_ != other.widths_)
        return false;
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (!std::equal(rows_[r].get(), rows_[r].get() + cols_, other.rows_[r].get()))
            return false;
    return true;
}

void Table::setSize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols != cols_) {
        const int keepCols = std::min(cols, cols_);
        cols_ = cols;
        // Rows that go are not rebuilt first.
        if (sz(rows) < rows_.size())
            rows_.resize(sz(rows));
        for (Row& row : rows_) {
            Row resized = newRow();
            std::move(row.get(), row.get() + keepCols, resized.get());
            row = std::move(resized);
        }
        widths_.resize(sz(cols), kDefaultColWidth);
    }
    setRowCount(rows);
}

void Table::setRowCount(int rows) {
    rows = std::max(rows, 0);
    if (sz(rows) <= rows_.size()) {
        rows_.resize(sz(rows));
        return;
    }
    rows_.reserve(sz(rows));
    while (rows_.size() < sz(rows))
        rows_.push_back(newRow());
}

void Table::reserveRows(int rows) {
    rows_.reserve(sz(std::max(rows, 0)));
}

bool Table::isRowEmpty(int row) const {
    for (int c = 0; c < cols_; ++c)
        if (!cell(c, row).empty())
            return false;
    return true;
}

void Table::clearRow(int row) {
    for (int c = 0; c < cols_; ++c)
        cell(c, row).clear();
}

void Table::insertRows(int at, int count) {
    if (count <= 0)
        return;
    at = std::clamp(at, 0, rowCount());
    std::vector<Row> fresh;
    fresh.reserve(sz(count));
    for (int i = 0; i < count; ++i)
        fresh.push_back(newRow());
    rows_.insert(rows_.begin() + at, std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
}

void Table::removeRows(int at, int count) {
    if (at < 0 || count <= 0 || at >= rowCount())
        return;
    count = std::min(count, rowCount() - at);
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
}

int Table::appendRow() {
    rows_.push_back(newRow());
    return rowCount() - 1;
}

void Table::moveRow(int from, int to) {
    const int rows = rowCount();
    if (from == to || from < 0 || to < 0 || from >= rows || to >= rows)
        return;
    if (from < to)
        std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
    else
        std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
}

void Table::selectRows(int first, const std::vector<int>& order) {
    // Only row handles move; the cells stay where they are.
    std::vector<Row> picked;
    picked.reserve(order.size());
    for (const int old : order) {
        Row& row = rows_[sz(first + old)];
        // A row listed twice comes the second time as an empty row, as a moved-out row would.
        picked.push_back(row ? std::move(row) : newRow());
    }
    rows_.resize(sz(first));
    std::move(picked.begin(), picked.end(), std::back_inserter(rows_));
}

void Table::mergeRows(int first, int prefix, const std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    // The rows merged in are taken out first; the others move down into their places.
    std::vector<Row> taken;
    taken.reserve(sz(std::max(n - prefix, 0)));
    for (int r = prefix; r < n; ++r)
        taken.push_back(std::move(rows_[sz(first + r)]));
    for (int w = n - 1; w >= 0; --w) {
        const int from = order[sz(w)];
        if (from == w && from < prefix)
            continue;
        rows_[sz(first + w)] =
            from < prefix ? std::move(rows_[sz(first + from)]) : std::move(taken[sz(from - prefix)]);
    }
}

void Table::replaceRows(int first, int count, std::vector<std::string>&& block) {
    const int newRows = cols_ == 0 ? 0 : static_cast<int>(block.size() / sz(cols_));
    const int common = std::min(count, newRows);
    auto from = block.begin();
    for (int r = 0; r < common; ++r)
        for (int c = 0; c < cols_; ++c)
            rows_[sz(first + r)][sz(c)] = std::move(*from++);
    if (newRows > count) {
        std::vector<Row> fresh;
        fresh.reserve(sz(newRows - common));
        for (int r = common; r < newRows; ++r) {
            Row row = newRow();
            for (int c = 0; c < cols_; ++c)
                row[sz(c)] = std::move(*from++);
            fresh.push_back(std::move(row));
        }
        rows_.insert(rows_.begin() + first + common, std::make_move_iterator(fresh.begin()),
                     std::make_move_iterator(fresh.end()));
    } else if (newRows < count) {
        rows_.erase(rows_.begin() + first + common, rows_.begin() + first + count);
    }
}

std::vector<std::string> Table::takeRows(int first, int count) {
    std::vector<std::string> out;
    out.reserve(sz(count) * sz(cols_));
    for (int r = first; r < first + count; ++r)
        for (int c = 0; c < cols_; ++c)
            out.push_back(std::move(rows_[sz(r)][sz(c)]));
    return out;
}

} // namespace orvella
