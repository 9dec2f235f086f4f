#include "output/StoreRows.h"

#include "data/TaskStore.h"

namespace orvella {

int storeRowDate(const Table& store, int row) {
    return static_cast<int>(parseStoreKey(store.cell(StoreCol::Key, row)).date);
}

namespace {

// The first row in [low, high) whose date is at least `date`.
int lowerBound(const Table& store, int low, int high, long long date) {
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (storeRowDate(store, mid) < date)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

StoreRows storeRowsBetween(const Table& store, int firstDate, int lastDate) {
    int rows = store.rowCount();
    while (rows > 1 && store.cell(StoreCol::Key, rows - 1).empty())
        --rows;
    if (rows <= 1 || lastDate < firstDate)
        return {1, 1};
    const int first = lowerBound(store, 1, rows, firstDate);
    const int end = lowerBound(store, first, rows, static_cast<long long>(lastDate) + 1);
    return {first, end};
}

} // namespace orvella
