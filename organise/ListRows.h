#pragma once

#include "data/Table.h"

namespace orvella {

// The row rules the holiday and abbreviation lists share. Such a list is a table whose row 0
// holds the headings and which keeps at least one data row, blank when the list is empty; a
// row is blank when its cell in `keyCol` (the name or the code) is empty.

// The row a new entry goes to at the current row `row`: that row when it is blank, otherwise a
// blank row inserted before it.
int rowForNewEntry(Table& list, int row, int keyCol);

// Deletes data row `row`; the last data row is blanked instead, so that the list keeps one.
void deleteListRow(Table& list, int row);

// Inserts a copy of data row `row` before it; the copy is then row `row`.
void cloneListRow(Table& list, int row);

} // namespace orvella
