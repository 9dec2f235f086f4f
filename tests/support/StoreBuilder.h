#pragma once

#include "data/Table.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace orvella::test {

// Store rows as cells: key, Time, Category, What, Done?, Alarm?.
using StoreRowCells = std::vector<std::string>;

// A store with these rows in the order given (not sorted).
Table storeWith(std::initializer_list<StoreRowCells> rows);
// A to-do table with these rows (Category, What, Done?) and its headings.
Table todoWith(std::initializer_list<StoreRowCells> rows);
// The data rows of a table as cells, for comparing with EXPECT_EQ.
std::vector<StoreRowCells> rowsOf(const Table& table);

} // namespace orvella::test
