#include "app/Navigation.h"

#include "data/DateTime.h"

#include <algorithm>

namespace orvella {

namespace {

long long rowDate(const Table& store, int row) {
    return parseStoreKey(store.cell(StoreCol::Key, row)).date;
}

// The first data row whose date is not below `date` (strictly above when `after`).
int boundRow(const Table& store, long long date, bool after) {
    int lo = 1;
    int hi = store.rowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const long long d = rowDate(store, mid);
        if (d < date || (after && d == date))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// A day is highlighted when one of its visible rows is done and done days are wanted, or not
// done and not-done days are wanted: what `dateTaskState` reports as a positive state.
bool rowHighlights(const Table& store, int row, Highlights highlights, const TaskVisibility& filter) {
    const std::string& done = store.cell(StoreCol::Done, row);
    const bool counts = (highlights.done && done == "Yes") || (highlights.notDone && done == "No");
    return counts && filter.visible(done, store.cell(StoreCol::Category, row));
}

int monthLength(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

} // namespace

int goForward(const Table& store, int date, Highlights highlights, const TaskVisibility& filter) {
    if (!highlights.done && !highlights.notDone)
        return date;
    for (int r = boundRow(store, date, true); r < store.rowCount(); ++r)
        if (rowHighlights(store, r, highlights, filter))
            return static_cast<int>(rowDate(store, r));
    return date;
}

int goBack(const Table& store, int date, Highlights highlights, const TaskVisibility& filter) {
    if (!highlights.done && !highlights.notDone)
        return date;
    for (int r = boundRow(store, date, false) - 1; r >= 1; --r)
        if (rowHighlights(store, r, highlights, filter))
            return static_cast<int>(rowDate(store, r));
    return date;
}

int addMonths(int date, int months) {
    int year = 0;
    int month = 0;
    int day = 0;
    decodeDate(date, year, month, day);
    const int index = year * 12 + (month - 1) + months;
    year = index / 12;
    month = index % 12 + 1;
    return encodeDate(year, month, std::min(day, monthLength(year, month)));
}

int addYears(int date, int years) {
    return addMonths(date, years * 12);
}

} // namespace orvella
