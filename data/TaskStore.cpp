/*
 * Keeps the store of date tasks as a table sorted by key, where row 0 is a header and each later
 * row is a task keyed "date.sequence", and moves rows between it and the day grid. Keys are read
 * into (date, sequence) pairs. sortStore restores key order, and firstStoreRowFrom halves over
 * that order to find where a date begins, which every day lookup, copy and range relies on.
 * copyDayFromStore and copyDayToStore take and put back only the rows the visibility filter shows,
 * leaving hidden rows in the store, so a day read out, edited and written back keeps the store
 * sorted.
 */
#include "data/TaskStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

namespace orvella {

namespace {

// Digits as a number that stops growing instead of overflowing.
long long saturatingDigits(std::string_view digits) {
    long long v = 0;
    for (const char ch : digits) {
        // The check comes before the multiply, so v * 10 + 9 can never pass LLONG_MAX; callers
        // pass only digit strings, as the subtraction of '0' needs.
        if (v > (LLONG_MAX - 9) / 10)
            return LLONG_MAX;
        v = v * 10 + (ch - '0');
    }
    return v;
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

long long rowDate(const Table& table, int row) {
    return parseStoreKey(table.cell(StoreCol::Key, row)).date;
}

bool rowVisible(const Table& table, int row, const TaskVisibility& filter) {
    return filter.visible(table.cell(StoreCol::Done, row), table.cell(StoreCol::Category, row));
}

// The rows [first, last) of `date` in a sorted table; first == last when there are none.
std::pair<int, int> dateRange(const Table& table, int date) {
    const int first = firstStoreRowFrom(table, date);
    // An empty range sits at `first`, where the date's rows would go, so a caller can insert there
    // and keep the order; the second search starts at `first` because the date's rows cannot begin
    // earlier.
    if (first >= table.rowCount() || rowDate(table, first) != date)
        return {first, first};
    return {first, firstStoreRowFrom(table, static_cast<long long>(date) + 1, first, table.rowCount())};
}

struct KeyedRow {
    StoreKey key;
    int index;
};

// Store order: by key, then the following columns as text.
bool storeLess(const Table& table, const KeyedRow& a, const KeyedRow& b) {
    // Keys compare as numbers, not as text; only rows with equal (date, sequence) fall back to the
    // other cells.
    if (a.key != b.key)
        return a.key < b.key;
    for (int c = StoreCol::Key + 1; c < table.colCount(); ++c) {
        const int cmp = table.cell(c, a.index).compare(table.cell(c, b.index));
        if (cmp != 0)
            return cmp < 0;
    }
    return false;
}

void setHeader(Table& table, std::initializer_list<const char*> titles) {
    int c = 0;
    for (const char* title : titles)
        table.setCell(c++, 0, title);
}

} // namespace

StoreKey parseStoreKey(std::string_view key) {
    StoreKey k;
    std::string_view s = key;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The fraction may be empty, so "45000" and "45000." both read as (45000, 0); the sign applies
    // to the date only, so "-3.5" reads as (-3, 5). An empty whole part, as in ".5" or "", falls
    // through to the number parse below.
    const std::size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    if (!whole.empty() && allDigits(whole) && allDigits(fraction)) {
        k.date = saturatingDigits(whole) * (negative ? -1 : 1);
        k.sequence = saturatingDigits(fraction);
        return k;
    }
    // Any other number, such as "4.5e4", counts by its whole part; other text is date 0.
    double value = 0;
    const std::string_view text = key;
    // The parse covers the whole key, sign included; the bound keeps the cast to long long in
    // range, so a key such as "1e300" stays date 0 with sequence 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
        std::fabs(value) < 9.0e18)
        k.date = static_cast<long long>(std::trunc(value));
    return k;
}

std::string makeStoreKey(int date, int sequence) {
    return std::to_string(date) + "." + std::to_string(sequence);
}

Table newStoreTable() {
    return Table(StoreCol::Count, 1);
}

Table newDayTable() {
    Table day(DayCol::Count, 2);
    setHeader(day, {"Time", "Category", "What", "Done?", "Alarm?"});
    return day;
}

Table newTodoTable() {
    Table todo(TodoCol::Count, 2);
    setHeader(todo, {"Category", "What", "Done?"});
    return todo;
}

void normaliseStoreTable(Table& store) {
    // The store keeps only row 0 as a header, cleared rather than titled; data rows start at row
    // 1, which the default low bound of firstStoreRowFrom assumes.
    store.setSize(StoreCol::Count, std::max(store.rowCount(), 1));
    store.clearRow(0);
}

void normaliseDayTable(Table& day) {
    day.setSize(DayCol::Count, std::max(day.rowCount(), 2));
    setHeader(day, {"Time", "Category", "What", "Done?", "Alarm?"});
}

void normaliseTodoTable(Table& todo) {
    todo.setSize(TodoCol::Count, std::max(todo.rowCount(), 2));
    setHeader(todo, {"Category", "What", "Done?"});
}

int findFirstDateRow(const Table& table, int date, const TaskVisibility& filter) {
    // Fewer than two rows means only the header is there.
    if (table.rowCount() < 2)
        return -1;
    // Halving finds the first row of the date; the lowest visible row is at or after it.
    const auto [first, last] = dateRange(table, date);
    for (int r = first; r < last; ++r)
        if (rowVisible(table, r, filter))
            return r;
    return -1;
}

int countDateRows(const Table& table, int startRow, const TaskVisibility& filter) {
    const long long date = rowDate(table, startRow);
    // `startRow` counts whether or not the filter shows it; each later row of the same date adds
    // its rowVisible result as 0 or 1.
    int count = 1;
    for (int r = startRow + 1; r < table.rowCount() && rowDate(table, r) == date; ++r)
        count += rowVisible(table, r, filter);
    return count;
}

int dateTaskState(const Table& table, int date, bool wantDone, bool wantNotDone, const TaskVisibility& filter,
                  int* firstRow) {
    if (firstRow)
        *firstRow = -1;
    if (!wantDone && !wantNotDone)
        return -1;
    const int first = findFirstDateRow(table, date, filter);
    if (firstRow)
        *firstRow = first;
    if (first < 0)
        return -1;
    // Rows whose Done? cell is neither "Yes" nor "No", or holds a state not wanted, are passed
    // over, so the result comes from the first visible row that matches a wanted state.
    for (int r = first; r < table.rowCount() && rowDate(table, r) == date; ++r) {
        if (!rowVisible(table, r, filter))
            continue;
        const std::string& done = table.cell(StoreCol::Done, r);
        if (wantDone && done == "Yes")
            return 1;
        if (wantNotDone && done == "No")
            return 2;
    }
    return -1;
}

void copyDayFromStore(const Table& store, int date, Table& day, const TaskVisibility& filter) {
    const int first = findFirstDateRow(store, date, filter);
    // findFirstDateRow gives -1 or a row from 1 on, so first <= 0 means no visible row; the day
    // then gets one blank row after its header.
    const int count = first > 0 ? countDateRows(store, first, filter) : 1;
    day.setRowCount(1 + count);
    for (int r = 1; r < day.rowCount(); ++r)
        day.clearRow(r);
    if (first <= 0)
        return;
    int target = 1;
    for (int r = first; r < store.rowCount() && rowDate(store, r) == date; ++r) {
        if (!rowVisible(store, r, filter))
            continue;
        // Store column c + 1 goes to day column c, as the day grid is the store row without its
        // key.
        for (int c = 0; c < DayCol::Count; ++c)
            day.setCell(c, target, store.cell(c + 1, r));
        ++target;
    }
}

void copyDayToStore(Table& store, int date, const Table& day, const TaskVisibility& filter) {
    const auto [first, last] = dateRange(store, date);

    // The day's new block: the rows the filter hides, untouched, and the day grid's rows.
    Table block = newStoreTable();
    // Hidden rows go into the block with their keys unchanged, so the filter's hidden tasks
    // survive a write of the day grid.
    for (int r = first; r < last; ++r) {
        if (rowVisible(store, r, filter))
            continue;
        const int row = block.appendRow();
        for (int c = 0; c < StoreCol::Count; ++c)
            block.setCell(c, row, store.cell(c, r));
    }
    for (int i = 1; i < day.rowCount(); ++i) {
        if (day.cell(DayCol::Time, i).empty())
            continue;
        const int row = block.appendRow();
        // The sequence comes from the grid row, not from a counter, so a row without a Time leaves
        // a gap: with rows 1, 2 and 4 filled the keys end in 101, 102 and 104.
        block.setCell(StoreCol::Key, row, makeStoreKey(date, kFirstSequence + i));
        for (int c = 0; c < DayCol::Count; ++c)
            block.setCell(c + 1, row, day.cell(c, i));
    }
    sortStore(block);
    // Row 0 of the block is its blank header and is left behind; when the date had no rows, first
    // == last marks where they belong.
    store.replaceRows(first, last - first, block.takeRows(1, block.rowCount() - 1));
}

bool sortStore(Table& store) {
    std::vector<KeyedRow> rows;
    rows.reserve(static_cast<std::size_t>(std::max(store.rowCount() - 1, 0)));
    bool blanks = false;
    // Rows with an empty key are only noted, so they are missing from `order` below and drop out
    // of the store.
    for (int r = 1; r < store.rowCount(); ++r) {
        const std::string& key = store.cell(StoreCol::Key, r);
        if (key.empty()) {
            blanks = true;
            continue;
        }
        rows.push_back({parseStoreKey(key), r});
    }
    auto less = [&store](const KeyedRow& a, const KeyedRow& b) { return storeLess(store, a, b); };
    // Rows put straight into the store are appended to a sorted store: sort just the tail
    // and merge it in, instead of sorting everything again.
    const auto sortedEnd = std::is_sorted_until(rows.begin(), rows.end(), less);
    if (!blanks && sortedEnd == rows.end())
        return false;
    const int prefix = static_cast<int>(sortedEnd - rows.begin());
    std::sort(sortedEnd, rows.end(), less);
    std::inplace_merge(rows.begin(), sortedEnd, rows.end(), less);
    std::vector<int> order;
    order.reserve(rows.size());
    for (const KeyedRow& row : rows)
        order.push_back(row.index - 1);
    if (blanks)
        store.selectRows(1, order);
    else
        store.mergeRows(1, prefix, order);
    return true;
}

int firstStoreRowFrom(const Table& store, long long date, int low, int high) {
    while (low < high) {
        // The middle is taken as low + (high - low) / 2 so it cannot overflow. With dates 3, 3, 5,
        // 5, 7 in rows 1 to 5, a date of 5 gives row 3, 6 gives row 5 and 8 gives 6.
        const int middle = low + (high - low) / 2;
        if (rowDate(store, middle) < date)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace orvella
