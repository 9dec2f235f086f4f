/*
 * Maps a date range to a span of store rows: it trims the keyless rows at the end, then calls
 * firstStoreRowFrom twice, the second search starting where the first ended.
 */
#include "output/StoreRows.h"

#include "data/TaskStore.h"

namespace orvella {

int storeRowDate(const Table& store, int row) {
    return static_cast<int>(parseStoreKey(store.cell(StoreCol::Key, row)).date);
}

StoreRows storeRowsBetween(const Table& store, int firstDate, int lastDate) {
    int rows = store.rowCount();
    while (rows > 1 && store.cell(StoreCol::Key, rows - 1).empty())
        --rows;
    // An empty store or a reversed range gives the empty span {1, 1}.
    if (rows <= 1 || lastDate < firstDate)
        return {1, 1};
    const int first = firstStoreRowFrom(store, firstDate, 1, rows);
    // lastDate + 1 is taken in long long, so the addition cannot overflow at INT_MAX.
    const int end = firstStoreRowFrom(store, static_cast<long long>(lastDate) + 1, first, rows);
    return {first, end};
}

} // namespace orvella
