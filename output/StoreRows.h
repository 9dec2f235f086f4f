#pragma once

#include "data/Table.h"

namespace orvella {

// The store rows dated from `firstDate` through `lastDate` (both whole days, inclusive): rows
// [first, end) of a store in key order, found by halving, so a range reads only its own rows.
// Rows with an empty key at the end of the store are left out.
struct StoreRows {
    int first = 1;
    int end = 1;
};
StoreRows storeRowsBetween(const Table& store, int firstDate, int lastDate);

// The date serial of a store row's key.
int storeRowDate(const Table& store, int row);

} // namespace orvella
