/*
 * Edits list tables in place while keeping the heading row and at least one data row.
 */
#include "organise/ListRows.h"

namespace orvella {

int rowForNewEntry(Table& list, int row, int keyCol) {
    if (!list.cell(keyCol, row).empty())
        list.insertRows(row, 1);
    return row;
}

void deleteListRow(Table& list, int row) {
    // With two rows only one data row is left, so it is blanked instead of removed.
    if (list.rowCount() <= 2)
        list.clearRow(row);
    else
        list.removeRow(row);
}

void cloneListRow(Table& list, int row) {
    list.insertRows(row, 1);
    for (int c = 0; c < list.colCount(); ++c)
        list.setCell(c, row, list.cell(c, row + 1));
}

} // namespace orvella
