#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "output/PrintRange.h"

namespace orvella {

// Columns of the print table.
namespace PrintCol {
enum { Date = 0, Time, Category, What, Done, Alarm, Count };
}

// The Date cell of a to-do task in the print table.
inline constexpr const char* kTodoDateText = "To-do";

// The print table between uses: the six headings and one empty row.
Table newPrintTable();
void emptyPrintTable(Table& gridPrint);

// Whether the date task in store row `row`, whose whole-day date is `date`, is selected:
// inside the range when one is chosen, and shown by the task filter.
bool okToPrintDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& store, int row,
                       int date);
// Whether the to-do task in row `row` of the to-do table is selected: only when the to-do
// tasks are wanted, and then when the task filter shows it.
bool okToPrintNonDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& todo, int row);

// Fills the print table: the headings, then every store row with a key that is selected,
// in store order, the date in the short date format. When `todo` is given and the to-do
// tasks are wanted, the selected to-do rows follow in their order (a row with every cell
// empty is skipped). The table ends after the last row written.
void TransfertoGridPrint(Table& gridPrint, const Table& store, const Table* todo, const PrintRange& range,
                         const TaskVisibility& filter, const FormatSettings& fs);

} // namespace orvella
